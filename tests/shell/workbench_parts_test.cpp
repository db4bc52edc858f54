// The Workbench's parts stand on their own: each shows what it has to say
// through the reporter it was given and works on the windows and pane it was
// handed, with no Workbench behind it.
#include "workbench_with_maps.h"

#include "editing/copy_buffer.h"
#include "shell/core/front_end_reporter.h"
#include "shell/core/minimap.h"
#include "shell/core/minimap_pane.h"
#include "shell/core/numeric_hotkeys.h"
#include "shell/core/open_maps.h"
#include "support/scripted_front_end.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class WorkbenchParts : public WorkbenchWithMaps {
protected:
    WorkbenchParts()
    {
        auto script = std::make_unique<ScriptedFrontEnd>();
        script_ = script.get();
        reporter_.setFrontEnd(std::move(script));
    }

    FrontEndReporter reporter_;
    ScriptedFrontEnd* script_ = nullptr; // owned by reporter_
};

class CountingPane : public MinimapPane {
public:
    void show() override { shown = true; }
    bool exists() const override { return shown; }
    bool isShown() const override { return shown; }
    void refresh(bool) override { ++refreshes; }
    void destroy() override { shown = false; }
    void saveLayout() override {}
    void restoreLayout() override {}

    bool shown = false;
    int refreshes = 0;
};

} // namespace

TEST_F(WorkbenchParts, OpenMapsOpenTabsOnTheWindowsAndTellTheirOwnReporter)
{
    CopyBuffer copyBuffer;
    const EditMode mode = DRAWING_MODE;
    OpenMaps maps(reporter_, copyBuffer, mode);
    FakeWindows windows;
    maps.setWindows(&windows);

    ASSERT_TRUE(maps.newMap());
    EXPECT_EQ(windows.pages.size(), 1u);
    EXPECT_EQ(maps.getCurrentDocument(), windows.pages[0].document.get());
    EXPECT_EQ(&maps.getCurrentDocument()->getCopyBuffer(), &copyBuffer);
    EXPECT_EQ(script_->statusTexts, std::vector<std::string>{"Created new map"});
    // The Workbench's own front end heard nothing of it.
    EXPECT_TRUE(frontEnd_->statusTexts.empty());
    maps.setWindows(nullptr);
}

TEST_F(WorkbenchParts, HotkeysAndTheMinimapWorkWithoutAWorkbench)
{
    NumericHotkeys hotkeys(reporter_);
    hotkeys.set(4, HotkeySlot::atPosition(10, 20, 7));
    EXPECT_EQ(hotkeys.get(4), HotkeySlot::atPosition(10, 20, 7));
    EXPECT_EQ(script_->statusTexts, std::vector<std::string>{"Set hotkey 4."});

    Minimap minimap;
    CountingPane pane;
    minimap.refresh(true);
    minimap.setPane(&pane);
    minimap.refresh(true);
    EXPECT_EQ(pane.refreshes, 0) << "a pane that is not shown is not repainted";
    minimap.show();
    minimap.refresh(false);
    EXPECT_TRUE(minimap.isVisible());
    EXPECT_EQ(pane.refreshes, 1);
}
