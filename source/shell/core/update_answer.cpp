/*
 * Splits the endpoint's answer into its fields, tests the address against the endpoint's host and
 * turns an acceptable offer into a question. askAboutUpdate runs these steps in that order and
 * gives an empty string as soon as one fails, so its caller sees a bad answer and a No alike. No
 * state is kept between calls.
 */
#include "shell/core/update_answer.h"

#include "model/text_helpers.h"
#include "model/reporter.h"

#include <algorithm>

std::optional<UpdateAnswer> parseUpdateAnswer(const std::string& text)
{
    const std::size_t first = text.find(':');
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t second = text.find(':', first + 1);
    if (second == std::string::npos) {
        return std::nullopt;
    }
    return UpdateAnswer{text.substr(0, first), text.substr(first + 1, second - first - 1), text.substr(second + 1)};
}

std::string addressHost(const std::string& address)
{
    const std::size_t scheme = address.find("://");
    if (scheme == std::string::npos) {
        return {};
    }
    const std::string prefix = address.substr(0, scheme);
    if (prefix != "http" && prefix != "https") {
        return {};
    }
    const std::size_t start = scheme + 3;
    const std::size_t end = address.find_first_of("/?#", start);
    const std::string authority = address.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.find('@') != std::string::npos) {
        return {};
    }
    // An IPv6 host has colons of its own, so it is kept up to its bracket: "[::1]:80" gives
    // "[::1]".
    if (!authority.empty() && authority[0] == '[') {
        const std::size_t close = authority.find(']');
        return close == std::string::npos ? std::string() : toLowerCopy(authority.substr(0, close + 1));
    }
    return toLowerCopy(authority.substr(0, authority.find(':')));
}

bool isOfferedDownloadAddress(const std::string& address, const std::string& endpoint)
{
    const bool plain = std::none_of(address.begin(), address.end(), [](char c) {
        // Where char is signed, the bytes of UTF-8 letters are negative and would pass for control
        // characters without the cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
    const std::string host = addressHost(address);
    // Two addresses without a host would compare equal, hence the test for an empty one.
    return plain && address.rfind("https://", 0) == 0 && !host.empty() && host == addressHost(endpoint);
}

std::string askAboutUpdate(const std::string& answerText, const std::string& endpoint)
{
    const std::optional<UpdateAnswer> answer = parseUpdateAnswer(answerText);
    if (!answer || answer->word != "yes" || !isOfferedDownloadAddress(answer->address, endpoint)) {
        return {};
    }
    const int choice = reporter().popupDialog(
        "Update Notice",
        "There is a newd update available (" + answer->version +
            "). Do you want to go to the website and download it?\n\n" + answer->address,
        DIALOG_STYLE_YES_NO, "I don't want any update notices");
    return choice == DIALOG_YES ? answer->address : std::string();
}
