// What a key on the map canvas does, and the steps of the keys that scroll,
// zoom and change the variation.
#include "view/core/canvas_key_command.h"

#include <wx/defs.h>

#include <gtest/gtest.h>

using C = CanvasKeyCommand;

// Each row is one key press with its modifiers and the whole action expected. An empty action
// means the canvas leaves the key to others. The same key can appear on both sides: Z alone steps
// the variation back, while Ctrl+Z must come out empty so that undo still works.
TEST(CanvasKeys, EachKeyHasItsCommandAndEveryCtrlOrAltCombinationItDoesNotUseIsPassedOn)
{
    // For hotkeys the second value is the digit itself, 3 for '3', not its character code. Letters
    // are listed in both cases because either may arrive. Arrows scroll with or without Ctrl, but
    // Alt overrules Ctrl: Ctrl+5 assigns a hotkey, Ctrl+Alt+5 does nothing.
    const struct {
        int key;
        bool ctrl;
        bool alt;
        CanvasKeyAction action;
    } cases[] = {
        {WXK_TAB, false, false, {C::CYCLE_MAP_TAB, 0, true}},
        {WXK_SPACE, false, false, {C::TOGGLE_EDIT_MODE}},
        {WXK_SPACE, true, false, {C::NEW_DOODAD_PREVIEW}},
        {'3', false, false, {C::USE_HOTKEY, 3}},
        {'0', false, false, {C::USE_HOTKEY, 0}},
        {'5', true, false, {C::ASSIGN_HOTKEY, 5}},
        {'9', true, false, {C::ASSIGN_HOTKEY, 9}},
        {'Q', false, false, {C::PREVIOUS_BRUSH}},
        {'q', false, false, {C::PREVIOUS_BRUSH}},
        {'X', false, false, {C::NEXT_VARIATION}},
        {'x', false, false, {C::NEXT_VARIATION}},
        {'Z', false, false, {C::PREVIOUS_VARIATION}},
        {'z', false, false, {C::PREVIOUS_VARIATION}},
        {'[', false, false, {C::LARGER_BRUSH}},
        {']', false, false, {C::SMALLER_BRUSH}},
        {WXK_DELETE, false, false, {C::DELETE_SELECTION}},
        {WXK_LEFT, false, false, {C::SCROLL_LEFT}},
        {WXK_NUMPAD_LEFT, false, false, {C::SCROLL_LEFT}},
        {WXK_UP, true, false, {C::SCROLL_UP}},
        {WXK_NUMPAD_UP, false, false, {C::SCROLL_UP}},
        {WXK_RIGHT, false, false, {C::SCROLL_RIGHT}},
        {WXK_NUMPAD_DOWN, true, false, {C::SCROLL_DOWN}},
        {WXK_DOWN, false, false, {C::SCROLL_DOWN}},
        {WXK_PAGEUP, false, false, {C::FLOOR_UP}},
        {WXK_NUMPAD_ADD, false, false, {C::FLOOR_UP}},
        {WXK_PAGEDOWN, false, false, {C::FLOOR_DOWN}},
        {WXK_NUMPAD_SUBTRACT, false, false, {C::FLOOR_DOWN}},
        {WXK_NUMPAD_MULTIPLY, false, false, {C::ZOOM_IN}},
        {WXK_NUMPAD_DIVIDE, false, false, {C::ZOOM_OUT}},
        // Keys the canvas does not use.
        {'A', false, false, {}},
        {WXK_ESCAPE, false, false, {}},
        {WXK_NUMPAD5, false, false, {}},
        {WXK_F1, false, false, {}},
        // The clipboard and undo accelerators reach the menus.
        {'Z', true, false, {}},
        {'Y', true, false, {}},
        {'X', true, false, {}},
        {'C', true, false, {}},
        {'V', true, false, {}},
        {'Q', true, false, {}},
        {'[', true, false, {}},
        {WXK_DELETE, true, false, {}},
        {WXK_TAB, true, false, {}},
        {WXK_PAGEUP, true, false, {}},
        {WXK_NUMPAD_MULTIPLY, true, false, {}},
        // Alt belongs to the menus.
        {'3', false, true, {}},
        {WXK_SPACE, false, true, {}},
        {WXK_LEFT, false, true, {}},
        {'S', true, true, {}},
        {'5', true, true, {}},
    };
    for (const auto& c : cases) {
        const CanvasKeyAction action = canvasKeyAction(c.key, c.ctrl, c.alt);
        // The key is an int, so a failure prints its code: 81 for 'Q'.
        EXPECT_EQ(action, c.action) << c.key << (c.ctrl ? " ctrl" : "") << (c.alt ? " alt" : "");
    }
}

TEST(CanvasKeys, ScrollStepsZoomStepsAndVariationsWrap)
{
    EXPECT_DOUBLE_EQ(keyScrollStep(1.0, false), 96.0);
    EXPECT_DOUBLE_EQ(keyScrollStep(0.5, true), 160.0);
    // A key press changes the zoom by 0.3, and true zooms in. From 0.3 that would reach 0, so the
    // result stops at the lower limit of 0.125.
    EXPECT_DOUBLE_EQ(keyZoom(0.3, true).zoom, 0.125);
    // The difference is the change really made after limiting, 0.125 - 0.3, not the full step of
    // -0.3.
    EXPECT_NEAR(keyZoom(0.3, true).diff, -0.175, 1e-12);
    EXPECT_DOUBLE_EQ(keyZoom(1.0, true).zoom, 0.7);
    EXPECT_DOUBLE_EQ(keyZoom(1.0, false).zoom, 1.3);
    // The upper limit: 24.9 + 0.3 would be 25.2.
    EXPECT_DOUBLE_EQ(keyZoom(24.9, false).zoom, 25.0);
    // A brush of four variations.
    EXPECT_EQ(nextVariation(3, 4), 0);
    EXPECT_EQ(nextVariation(1, 4), 2);
    // Going back from the first variation leads to the last, never to -1.
    EXPECT_EQ(previousVariation(0, 4), 3);
    EXPECT_EQ(previousVariation(2, 4), 1);
    // No variations (or no brush).
    EXPECT_EQ(nextVariation(0, 0), 0);
    // A count of 0 needs its own answer, since wrapping by remainder would divide by zero.
    EXPECT_EQ(previousVariation(0, 0), 0);
}

