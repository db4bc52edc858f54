/*
 * Keeps the system's argument list and merges it with the toolkit's, walking both in step to tell
 * which arguments the toolkit took.
 */
#include "shell/core/program_arguments.h"

#include <wx/string.h>

namespace {

std::vector<std::string>& keptArguments()
{
    static std::vector<std::string> arguments;
    return arguments;
}

bool isUtf8(const std::string& text)
{
    // FromUTF8 gives an empty string for invalid bytes, so text that is really empty is tested
    // apart.
    return !wxString::FromUTF8(text.data(), text.size()).empty() || text.empty();
}

} // namespace

std::vector<std::string> programArguments(const std::vector<std::string>& systemArguments,
                                          const std::vector<std::string>& toolkitArguments)
{
    std::vector<std::string> arguments;
    size_t kept = 0;
    for (size_t index = 0; index < systemArguments.size(); ++index) {
        const std::string& argument = systemArguments[index];
        if (kept < toolkitArguments.size() && toolkitArguments[kept] == argument) {
            arguments.push_back(argument);
            ++kept;
        } else if (!isUtf8(argument)) {
            arguments.push_back(argument);
            // Under a locale that could read it, the toolkit kept it as other text.
            const bool next = index + 1 < systemArguments.size();
            // Decides whether the toolkit kept this argument in another form. With X unreadable,
            // system {X, a} and toolkit {a} skip nothing, while toolkit {y, a} skips y.
            if (kept < toolkitArguments.size() && (!next || toolkitArguments[kept] != systemArguments[index + 1])) {
                ++kept;
            }
        }
    }
    return arguments;
}

void keepSystemArguments(int count, char** arguments)
{
    // With a count of zero the range is empty.
    keptArguments().assign(arguments + (count > 0 ? 1 : 0), arguments + count);
}

const std::vector<std::string>& systemArguments()
{
    return keptArguments();
}
