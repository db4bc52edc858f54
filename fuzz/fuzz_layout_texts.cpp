// Feeds arbitrary bytes to the readers of the hotkey and palette-layout
// settings and checks that what they read survives being written back: the
// hotkeys (but a brush name holding a brace, which is dropped) and the pane
// descriptions between the bars.
#include "shell/core/hotkey_slot.h"
#include "shell/core/palette_layout_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

HotkeySlot asWrittenBack(const HotkeySlot& slot)
{
    const bool unwritable =
        slot.getKind() == HotkeySlot::BRUSH && slot.getBrushName().find_first_of("{}") != std::string::npos;
    return unwritable ? HotkeySlot() : slot;
}

void checkHotkeys(const std::string& text)
{
    const HotkeySlots slots = hotkeysFromText(text);
    const HotkeySlots again = hotkeysFromText(hotkeysToText(slots));
    for (int index = 0; index < HOTKEY_COUNT; ++index) {
        if (!(again[index] == asWrittenBack(slots[index]))) {
            std::abort();
        }
    }
}

void checkPaletteLayout(const std::string& text)
{
    const auto descriptions = splitPaletteLayout(text);
    if (splitPaletteLayout(joinPaletteLayout(descriptions)) != descriptions) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t maxInput = 64 * 1024;
    if (size > maxInput) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkHotkeys(text);
    checkPaletteLayout(text);
    return 0;
}
