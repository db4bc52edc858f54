/*
 * Turns printf-style arguments into a string of exactly the needed length, which setError stores
 * over the old error and warning adds to the list.
 */
#include "files/iomap.h"

#include <cstdarg>
#include <cstdio>

namespace {

std::string formatText(const char* format, va_list arguments)
{
    va_list sizing;
    // Measuring uses up a va_list, so it works on a copy.
    va_copy(sizing, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    if (length <= 0) {
        return std::string();
    }
    std::string text(static_cast<size_t>(length), '\0');
    // For "abc" length is 3 and 4 bytes are written, the last being the terminating zero.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

} // namespace

void IOMap::setError(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    error_ = formatText(format, arguments);
    va_end(arguments);
}

void IOMap::warning(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    warnings_.add(formatText(format, arguments));
    va_end(arguments);
}
