/*
 * Turns the hotkey slots into settings text and back, one line for each slot. A slot's place in
 * the array is its line number, so hotkeysToText ends a line even for a slot that wrote nothing.
 * hotkeysFromText starts from empty slots and lets readHotkey fill in the lines it understands.
 */
#include "shell/core/hotkey_slot.h"

#include "editing/brush.h"
#include "model/position.h"

#include <istream>
#include <ostream>
#include <sstream>

HotkeySlot HotkeySlot::atPosition(int x, int y, int z)
{
    HotkeySlot slot;
    slot.kind_ = POSITION;
    slot.x_ = x;
    slot.y_ = y;
    slot.z_ = z;
    return slot;
}

HotkeySlot HotkeySlot::forBrush(const Brush& brush)
{
    return forBrushName(brush.getName());
}

HotkeySlot HotkeySlot::forBrushName(const std::string& name)
{
    HotkeySlot slot;
    slot.kind_ = BRUSH;
    slot.brushName_ = name;
    return slot;
}

void writeHotkey(const HotkeySlot& slot, std::ostream& stream)
{
    switch (slot.getKind()) {
    case HotkeySlot::POSITION:
        stream << "pos:{" << slot.getX() << ':' << slot.getY() << ':' << slot.getZ() << '}';
        break;
    case HotkeySlot::BRUSH:
        // The reader ends the name at the first closing brace, so a name with one would come back
        // cut short.
        if (slot.getBrushName().find_first_of("{}") == std::string::npos) {
            stream << "brush:{" << slot.getBrushName() << '}';
        }
        break;
    default:
        stream << "none:{}";
        break;
    }
}

void readHotkey(std::istream& stream, HotkeySlot& slot)
{
    std::string kind;
    // Takes the colon as well, so the next character is the opening brace that ignore(1) skips:
    // "brush:{grass}" gives the kind "brush" and then the name "grass".
    std::getline(stream, kind, ':');
    if (kind == "pos") {
        stream.ignore(1);
        Position position;
        readPosition(stream, position);
        slot = HotkeySlot::atPosition(position.x, position.y, position.z);
    } else if (kind == "brush") {
        stream.ignore(1);
        std::string name;
        std::getline(stream, name, '}');
        slot = HotkeySlot::forBrushName(name);
    }
}

std::string hotkeysToText(const HotkeySlots& slots)
{
    std::ostringstream text;
    for (const HotkeySlot& slot : slots) {
        writeHotkey(slot, text);
        text << '\n';
    }
    return text.str();
}

HotkeySlots hotkeysFromText(const std::string& text)
{
    HotkeySlots slots;
    std::istringstream lines(text);
    std::string line;
    for (HotkeySlot& slot : slots) {
        // Slots beyond the last line stay unassigned.
        if (!std::getline(lines, line)) {
            break;
        }
        // A stream of its own for each line keeps a malformed one from reading into the next
        // slot's text.
        std::istringstream stream(line);
        readHotkey(stream, slot);
    }
    return slots;
}
