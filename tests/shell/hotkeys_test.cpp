// The numeric hotkeys: their lines in the settings, storing one from a view
// and bringing it back.
#include "support/recording_palette.h"
#include "workbench_with_maps.h"

#include "editing/brush_registry.h"
#include "editing/eraser_brush.h"
#include "editing/spawn_brush.h"
#include "model/settings.h"
#include "shell/core/hotkey_commands.h"

#include <gtest/gtest.h>

#include <sstream>

// Failures show a slot as its line.
void PrintTo(const HotkeySlot& slot, std::ostream* stream)
{
    writeHotkey(slot, *stream);
}

namespace {

std::string lineOf(const HotkeySlot& slot)
{
    std::ostringstream line;
    writeHotkey(slot, line);
    return line.str();
}

// The slot starts as none and the result of readHotkey is not looked at, so a line it cannot
// understand comes back as whatever it left in the slot.
HotkeySlot slotOf(const std::string& line)
{
    std::istringstream stream(line);
    HotkeySlot slot;
    readHotkey(stream, slot);
    return slot;
}

std::string lines(int count, const std::string& line)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += line + "\n";
    }
    return text;
}

} // namespace

TEST(HotkeyText, EachLineReadsAsItsSlotAndMalformedOnesAsNoneOrTheOrigin)
{
    const struct {
        std::string line;
        HotkeySlot slot;
        std::string writtenBack;
    } cases[] = {
        {"none:{}", HotkeySlot(), "none:{}"},
        {"pos:{100:200:7}", HotkeySlot::atPosition(100, 200, 7), "pos:{100:200:7}"},
        {"pos:{-3:70000:99}", HotkeySlot::atPosition(-3, 70000, 99), "pos:{-3:70000:99}"},
        {"brush:{grass}", HotkeySlot::forBrushName("grass"), "brush:{grass}"},
        {"brush:{}", HotkeySlot::forBrushName(""), "brush:{}"},
        // Only the position is not understood: the origin.
        {"pos:{12:x:7}", HotkeySlot::atPosition(0, 0, 0), "pos:{0:0:0}"},
        {"pos:{99999999999:1:7}", HotkeySlot::atPosition(0, 0, 0), "pos:{0:0:0}"},
        {"pos:", HotkeySlot::atPosition(0, 0, 0), "pos:{0:0:0}"},
        {"pos", HotkeySlot::atPosition(0, 0, 0), "pos:{0:0:0}"},
        // Nothing is understood: the slot stays none.
        {"ground:{grass}", HotkeySlot(), "none:{}"},
        {"", HotkeySlot(), "none:{}"},
        {"none", HotkeySlot(), "none:{}"},
    };
    for (const auto& c : cases) {
        const HotkeySlot slot = slotOf(c.line);
        EXPECT_EQ(slot, c.slot) << c.line;
        EXPECT_EQ(lineOf(slot), c.writtenBack) << c.line;
    }
}

TEST(HotkeyText, ABrushNamedWithABraceComesBackAsNoneAndTheOtherLinesKeepTheirPlace)
{
    HotkeySlots slots;
    slots[1] = HotkeySlot::forBrushName("odd}name");
    slots[2] = HotkeySlot::atPosition(1, 2, 3);
    const std::string text = hotkeysToText(slots);
    // A "}" ends the field in this format, so the name in slot 1 cannot be stored and its line is
    // left empty. The line end is kept, which holds pos:{1:2:3} on the third line for slot 2;
    // seven more lines make up the ten slots.
    EXPECT_EQ(text, "none:{}\n\npos:{1:2:3}\n" + lines(7, "none:{}"));
    const HotkeySlots back = hotkeysFromText(text);
    EXPECT_EQ(back[1], HotkeySlot());
    EXPECT_EQ(back[2], HotkeySlot::atPosition(1, 2, 3));
}

TEST(HotkeyText, TwelveLinesFillTenSlotsAndThreeLinesLeaveTheRestNone)
{
    const HotkeySlots twelve = hotkeysFromText(lines(11, "brush:{a}") + "brush:{b}");
    for (const HotkeySlot& slot : twelve) {
        EXPECT_EQ(slot, HotkeySlot::forBrushName("a"));
    }
    // The last line needs no line end.
    const HotkeySlots three = hotkeysFromText("pos:{1:1:1}\nbrush:{b}\npos:{2:2:2}");
    EXPECT_EQ(three[2], HotkeySlot::atPosition(2, 2, 2));
    EXPECT_EQ(hotkeysToText(three), "pos:{1:1:1}\nbrush:{b}\npos:{2:2:2}\n" + lines(7, "none:{}"));
}

TEST(HotkeyView, TheMiddleTileOfTheViewIsStoredWithoutTheFloorShift)
{
    EraserBrush eraser;
    // 800 x 600 at zoom 1 from scroll (1000, 2000): 12.5 + 31 and 9.375 + 62.
    const HotkeyView view{1000, 2000, 800, 600, 1.0, 4};
    EXPECT_EQ(hotkeyToAssign(false, &eraser, view), HotkeySlot::atPosition(43, 71, 4));
    // At zoom 2 the view shows twice as much: 25 + 31 and 18.75 + 62.
    EXPECT_EQ(hotkeyToAssign(false, nullptr, {1000, 2000, 800, 600, 2.0, 9}), HotkeySlot::atPosition(56, 80, 9));
    // In drawing mode the brush is what gets stored; with none chosen there is nothing to assign,
    // so the result is empty rather than a none slot.
    EXPECT_EQ(hotkeyToAssign(true, &eraser, view), HotkeySlot::forBrush(eraser));
    EXPECT_EQ(hotkeyToAssign(true, nullptr, view), std::nullopt);
}

class Hotkeys : public WorkbenchWithMaps {
protected:
    Hotkeys()
    {
        brushRegistry().initBuiltinBrushes();
        workbench().hotkeys().load();
    }

    // workbench() is not part of the fixture, so what a test put into it is taken out here. The
    // palette goes before palette_ is destroyed, the brush choice before the registry is cleared,
    // and the pages release their documents before that too.
    ~Hotkeys() override
    {
        workbench().palettes().removePalette(&palette_);
        workbench().brush().selectBrush(nullptr);
        workbench().hotkeys().load();
        windows_.pages.clear();
        brushRegistry().clear();
    }

    // The editor's parts a hotkey reaches.
    static HotkeyTargets targets()
    {
        Workbench& bench = workbench();
        return {bench.hotkeys(), bench.brush(), bench.maps(), bench.palettes(), bench.frontEnd()};
    }

    RecordingPalette palette_;
};

TEST_F(Hotkeys, SetHotkeySaysSoAndTheSlotsGoThroughTheSetting)
{
    workbench().hotkeys().set(4, HotkeySlot::atPosition(100, 200, 7));
    EXPECT_EQ(frontEnd_->statusTexts.back(), "Set hotkey 4.");
    workbench().hotkeys().save();
    // Slots 0 to 3, slot 4, then 5 to 9: save writes a line for each of the ten.
    EXPECT_EQ(settings().getString(SettingId::NUMERICAL_HOTKEYS),
              lines(4, "none:{}") + "pos:{100:200:7}\n" + lines(5, "none:{}"));
    settings().setString(SettingId::NUMERICAL_HOTKEYS, "brush:{grass}\n");
    // load replaces all ten slots and not just those with a line: the single line fills slot 0,
    // and slot 4 loses its position.
    workbench().hotkeys().load();
    EXPECT_EQ(workbench().hotkeys().get(0), HotkeySlot::forBrushName("grass"));
    EXPECT_EQ(workbench().hotkeys().get(4), HotkeySlot());
}

TEST_F(Hotkeys, AnUnassignedHotkeySaysSo)
{
    ASSERT_TRUE(workbench().maps().newMap());
    useHotkey(3, targets());
    EXPECT_EQ(frontEnd_->statusTexts.back(), "Unassigned hotkey 3");
}

TEST_F(Hotkeys, APositionHotkeyCentresItsTileOnItsFloorInSelectionMode)
{
    ASSERT_TRUE(workbench().maps().newMap());
    // Starts in drawing mode so that the switch made by the hotkey can be seen.
    workbench().brush().switchToDrawingMode();
    workbench().hotkeys().set(5, HotkeySlot::atPosition(100, 200, 4));
    useHotkey(5, targets());
    EXPECT_EQ(workbench().brush().getEditMode(), SELECTION_MODE);
    ASSERT_FALSE(windows_.centred.empty());
    // A tile is 32 pixels wide and high, so tile (100, 200) is centred at 3200, 6400.
    EXPECT_EQ(windows_.centred.back(), std::make_pair(3200, 6400));
    EXPECT_EQ(windows_.pages[windows_.selected].floor, 4);
    EXPECT_EQ(frontEnd_->statusTexts.back(), "Used hotkey 5");
}

TEST_F(Hotkeys, APositionOffTheMapFromTheSettingsIsKeptOnTheMap)
{
    ASSERT_TRUE(workbench().maps().newMap());
    const Map& map = workbench().maps().getCurrentDocument()->getMap();
    // Each coordinate is held to the map's own range: x 2147483647 becomes the width less 1, y
    // 70000 the height less 1, negative ones 0, and floor 40 becomes 15. This has to happen before
    // the multiplication by 32, since 2147483647 * 32 does not fit an int.
    const struct {
        std::string line;
        int x, y, z;
    } cases[] = {
        {"pos:{2147483647:-2147483648:40}", map.getWidth() - 1, 0, 15},
        {"pos:{-5:70000:-1}", 0, map.getHeight() - 1, 0},
    };
    for (const auto& c : cases) {
        settings().setString(SettingId::NUMERICAL_HOTKEYS, c.line);
        workbench().hotkeys().load();
        useHotkey(0, targets());
        EXPECT_EQ(windows_.centred.back(), std::make_pair(c.x * 32, c.y * 32)) << c.line;
        EXPECT_EQ(windows_.pages[windows_.selected].floor, c.z) << c.line;
    }
}

// Three outcomes in turn: no brush has the name, the brush exists but no palette offers it, and
// the palette offers it. Only the last selects the brush.
TEST_F(Hotkeys, ABrushHotkeyNeedsItsBrushInAPalette)
{
    ASSERT_TRUE(workbench().maps().newMap());
    Brush* eraser = brushRegistry().builtins().eraser;
    workbench().hotkeys().set(1, HotkeySlot::forBrushName("no such brush"));
    workbench().hotkeys().set(2, HotkeySlot::forBrush(*eraser));
    useHotkey(1, targets());
    EXPECT_EQ(frontEnd_->statusTexts.back(), "Brush \"no such brush\" not found");
    // The lookup failed, yet the editor ends in drawing mode.
    EXPECT_EQ(workbench().brush().getEditMode(), DRAWING_MODE);
    workbench().palettes().activatePalette(&palette_);
    useHotkey(2, targets());
    EXPECT_EQ(frontEnd_->statusTexts.back(), "Brush \"" + eraser->getName() + "\" is not in any palette");
    EXPECT_EQ(workbench().brush().getCurrentBrush(), nullptr);
    // From here the palette offers the eraser, and the same slot that failed now works.
    palette_.offered.push_back(eraser);
    useHotkey(2, targets());
    EXPECT_EQ(frontEnd_->statusTexts.back(), "Used hotkey 2");
    EXPECT_EQ(workbench().brush().getCurrentBrush(), eraser);
}

TEST_F(Hotkeys, QTakesThePreviousBrushBackThroughThePalette)
{
    Brush* eraser = brushRegistry().builtins().eraser;
    Brush* spawn = brushRegistry().builtins().spawn;
    // With no previous brush the call leaves nothing selected.
    workbench().brush().selectPreviousBrush();
    EXPECT_EQ(workbench().brush().getCurrentBrush(), nullptr);
    workbench().palettes().activatePalette(&palette_);
    palette_.offered = {eraser, spawn};
    workbench().brush().selectBrush(eraser);
    workbench().brush().selectBrush(spawn);
    workbench().brush().selectPreviousBrush();
    EXPECT_EQ(workbench().brush().getCurrentBrush(), eraser);
    // The brush comes back by way of the palette, which must end up on the eraser too and not only
    // the editor's current brush.
    EXPECT_EQ(palette_.selected, eraser);
}
