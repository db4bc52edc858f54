// Feeds arbitrary bytes to the update check's readers: the first line is the
// endpoint's address, the rest the endpoint's answer. Checks that the answer
// splits without losing a byte and that only an https:// address on the
// endpoint's own host is ever offered to the browser.
#include "shell/core/update_answer.h"
#include "shell/core/update_check.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t maxInput = 2 * UPDATE_ANSWER_LIMIT;
    if (size > maxInput) {
        return 0;
    }
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    const std::string endpoint = input.substr(0, lineEnd);
    const std::string text = lineEnd == std::string::npos ? std::string() : input.substr(lineEnd + 1);

    if (!updateRequestUrl(endpoint).empty() && addressHost(endpoint).empty()) {
        std::abort();
    }
    const std::optional<UpdateAnswer> answer = parseUpdateAnswer(text);
    if (!answer) {
        return 0;
    }
    if (answer->word + ":" + answer->version + ":" + answer->address != text ||
        answer->word.find(':') != std::string::npos || answer->version.find(':') != std::string::npos) {
        std::abort();
    }
    if (isOfferedDownloadAddress(answer->address, endpoint)) {
        const std::string host = addressHost(answer->address);
        if (answer->address.rfind("https://", 0) != 0 || host.empty() || host != addressHost(endpoint)) {
            std::abort();
        }
    }
    return 0;
}
