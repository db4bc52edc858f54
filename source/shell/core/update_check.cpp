/*
 * Builds the request address, fetches it with libcurl and hands the text over from a detached
 * thread. startUpdateCheck rejects a bad endpoint before any thread exists; the worker then blocks
 * in fetchUpdateAnswer, while collectAnswer gathers the bytes. The answer lives on the worker's
 * own stack, so it needs no lock.
 */
#include "shell/core/update_check.h"

#include "shell/core/update_answer.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <thread>

namespace {

// libcurl may call this several times for one transfer, so the limit applies to the sum: with 4000
// bytes held, a piece of 97 makes 4097 and is refused whole.
std::size_t collectAnswer(char* bytes, std::size_t size, std::size_t count, void* target)
{
    auto& answer = *static_cast<std::string*>(target);
    const std::size_t length = size * count;
    if (answer.size() + length > UPDATE_ANSWER_LIMIT) {
        return 0; // ends the transfer as failed
    }
    answer.append(bytes, length);
    return length;
}

// Both entry points call this, from different threads; call_once lets one run the set-up and makes
// the others wait for it.
void initialiseTransfers()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

std::string updateRequestUrl(const std::string& endpoint)
{
    if (addressHost(endpoint).empty()) {
        return {};
    }
    // back() needs a non-empty text, which the host test above ensures.
    const std::string folder = endpoint.back() == '/' ? endpoint : endpoint + "/";
    return folder + "update.php?os=linux&verid=" + std::to_string(UPDATE_BUILD_NUMBER);
}

bool fetchUpdateAnswer(const std::string& url, int timeoutMilliseconds, std::string& answer)
{
    initialiseTransfers();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> transfer(curl_easy_init(), &curl_easy_cleanup);
    if (!transfer) {
        return false;
    }
    answer.clear();
    CURL* handle = transfer.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    // Without this, libcurl may use signals for its timeouts, which does not suit a process with
    // several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // A status of 400 or above counts as a failure, so an error page is never taken for an answer.
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMilliseconds));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &collectAnswer);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer);
    return curl_easy_perform(handle) == CURLE_OK;
}

bool startUpdateCheck(const std::string& endpoint, std::function<void(const std::string&)> deliver)
{
    const std::string url = updateRequestUrl(endpoint);
    if (url.empty()) {
        return false;
    }
    initialiseTransfers();
    // The worker outlives this call, so it holds its own url and deliver; whatever deliver refers
    // to must live until the worker is done.
    std::thread([url, deliver = std::move(deliver)] {
        std::string answer;
        if (fetchUpdateAnswer(url, UPDATE_TIMEOUT_MILLISECONDS, answer)) {
            deliver(answer);
        }
    }).detach();
    return true;
}
