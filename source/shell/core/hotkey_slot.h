#pragma once
// One of the ten numeric hotkeys: none, a map position or a brush by name.
// Each is kept in the settings as one line of text: "none:{}",
// "pos:{x:y:z}" or "brush:{name}".
#include <array>
#include <iosfwd>
#include <string>

class Brush;

class HotkeySlot {
public:
    enum Kind { NONE = 0, POSITION = 1, BRUSH = 2 };

    HotkeySlot() = default;

    static HotkeySlot atPosition(int x, int y, int z);
    static HotkeySlot forBrush(const Brush& brush);
    static HotkeySlot forBrushName(const std::string& name);

    Kind getKind() const { return kind_; }
    int getX() const { return x_; }
    int getY() const { return y_; }
    int getZ() const { return z_; }
    std::string getBrushName() const { return brushName_; }

    bool operator==(const HotkeySlot& other) const = default;

private:
    Kind kind_ = NONE;
    int x_ = 0;
    int y_ = 0;
    int z_ = 0;
    std::string brushName_;
};

constexpr int HOTKEY_COUNT = 10;
using HotkeySlots = std::array<HotkeySlot, HOTKEY_COUNT>;

// The slot's line, without its line end. A brush name holding a brace
// cannot be written back, so such a slot writes nothing (and reads back as
// none).
void writeHotkey(const HotkeySlot& slot, std::ostream& stream);
// Reads one line into the slot; a line that is not understood leaves the
// slot as it was, a position that is not understood reads as 0:0:0.
void readHotkey(std::istream& stream, HotkeySlot& slot);

// The setting's text: one line per slot, in order. Reading fills the slots
// from at most the first ten lines.
std::string hotkeysToText(const HotkeySlots& slots);
HotkeySlots hotkeysFromText(const std::string& text);
