#pragma once
// The update endpoint's answer: three fields separated by ":" (the answer
// word, the version text, the download address, which keeps any further
// colons), and the question it may lead to.
#include <optional>
#include <string>

struct UpdateAnswer {
    std::string word;
    std::string version;
    std::string address;
};

// None when the text has fewer than two colons.
std::optional<UpdateAnswer> parseUpdateAnswer(const std::string& text);

// The host of an http:// or https:// address, in lower case, without the
// port; empty when the address has none or names a user ("user@host").
std::string addressHost(const std::string& address);

// Only an https:// address on the update endpoint's own host, without white
// space or control characters, is ever offered to the browser: the answer
// cannot send the user anywhere else.
bool isOfferedDownloadAddress(const std::string& address, const std::string& endpoint);

// Asks the user about an update the answer announces ("yes" with an offered
// address), showing the version and the address. The address to open when
// the user answered Yes, else empty.
std::string askAboutUpdate(const std::string& answerText, const std::string& endpoint);
