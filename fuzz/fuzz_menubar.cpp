// Feeds arbitrary bytes to the menubar.xml reader, with a hotkey check that
// takes short texts of letters, digits and "+".
#include "fuzz_input_file.h"
#include "shell/core/menu_bar_file.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

bool shortHotkey(const std::string& hotkey)
{
    if (hotkey.empty() || hotkey.size() > 16) {
        return false;
    }
    for (const char c : hotkey) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+') {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t maxInput = 64 * 1024;
    if (size > maxInput) {
        return 0;
    }
    const FuzzInputFile input("fuzz_menubar", data, size, ".xml");
    if (!input.written()) {
        return 0;
    }
    std::vector<MenuEntry> menus;
    std::string errorText;
    std::vector<std::string> warnings;
    loadMenuBarFile(input.name(), shortHotkey, menus, errorText, warnings);
    return 0;
}
