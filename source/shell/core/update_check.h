#pragma once
// Asks the update endpoint whether a newer release exists, on a worker
// thread of its own, so that start-up never waits for the network.
#include <functional>
#include <string>

// The build number the request names (release 2.1.0).
constexpr int UPDATE_BUILD_NUMBER = 20100000;
// The longest answer read; a longer one is no answer.
constexpr std::size_t UPDATE_ANSWER_LIMIT = 4096;
constexpr int UPDATE_TIMEOUT_MILLISECONDS = 10000;

// The endpoint's "update.php" with the system and the build number; empty
// when the endpoint is not an http:// or https:// address (no check).
std::string updateRequestUrl(const std::string& endpoint);

// One GET of the address, following no redirection: false when it cannot be
// reached, fails, takes longer than the timeout or answers more than
// UPDATE_ANSWER_LIMIT bytes.
bool fetchUpdateAnswer(const std::string& url, int timeoutMilliseconds, std::string& answer);

// Starts the check of the endpoint; the worker hands the answer to deliver
// (on the worker's thread) and nothing when there is none. False, and no
// thread, when the endpoint is empty or no web address.
bool startUpdateCheck(const std::string& endpoint, std::function<void(const std::string&)> deliver);
