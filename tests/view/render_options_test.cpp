// The drawing switches of a frame: from the settings, their defaults, and
// the screenshot's look.
#include "view/core/render_options.h"

#include "model/settings.h"

#include <gtest/gtest.h>

namespace {

// Puts the switches into one list so that a single comparison covers them. The expected lists
// below have no names and depend on this order, so a switch inserted here shifts the values after
// it.
std::vector<bool> switches(const RenderOptions& o)
{
    return {o.transparentFloors, o.transparentItems, o.ingameBox, o.hideExtras, o.boxSelecting, o.grid,
            o.allFloors,         o.creatures,        o.spawns,    o.houses,     o.shade,        o.specialTiles,
            o.items,             o.highlightItems,   o.blocking,  o.onlyTileFlags, o.hideItemsWhenZoomed};
}

} // namespace

TEST(RenderOptions, SettingsDefaultsPresetAndSwitches)
{
    // The settings are shared by the whole process, so they are put back to defaults before the
    // comparison and again at the end.
    settings().reset();
    EXPECT_EQ(switches(RenderOptions::fromSettings(false)), switches(RenderOptions()));
    EXPECT_EQ(switches(RenderOptions()), (std::vector<bool>{false, false, false, false, false, false, true, true, true,
                                                            true, true, true, true, false, false, false, true}));
    EXPECT_EQ(switches(RenderOptions::screenshotPreset()),
              (std::vector<bool>{false, false, false, true, false, false, true, true, false, false, false, false, true,
                                 false, false, false, false}));

    // This setting has the opposite sense of its switch: 0 turns hideExtras on. The grid is on for
    // 2 as well, not just for 1, and box selecting comes from the argument.
    settings().setInteger(SettingId::SHOW_EXTRA, 0);
    settings().setInteger(SettingId::SHOW_GRID, 2);
    const RenderOptions options = RenderOptions::fromSettings(true);
    EXPECT_TRUE(options.hideExtras);
    EXPECT_TRUE(options.grid);
    EXPECT_TRUE(options.boxSelecting);
    settings().reset();
}
