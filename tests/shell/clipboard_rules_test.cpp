// Cut, copy and paste in and out of selection mode: when the enable pass
// offers them, and when choosing them acts.
#include "shell/core/menu_action.h"
#include "shell/core/menu_enable_rules.h"

#include <gtest/gtest.h>

#include <map>

using namespace MenuAction;

TEST(ClipboardRules, CutCopyAndPasteInAndOutOfSelectionMode)
{
    struct Case {
        bool mapCurrent;
        bool selectionMode;
        bool bufferHasTiles;
        bool cutCopyEnabled;
        bool cutCopyRuns;
        bool pasteEnabled;
    };
    const Case cases[] = {
        // map  select buffer  cut/copy on  acts   paste
        {false, true, true, false, false, false},
        {false, false, true, false, false, false},
        {true, true, false, true, true, false},
        {true, true, true, true, true, true},
        // Drawing mode: cut and copy stay offered but take no selection;
        // paste switches to selection mode itself.
        {true, false, false, true, false, false},
        {true, false, true, true, false, true},
    };
    for (const Case& c : cases) {
        MenuConditions conditions;
        conditions.mapCurrent = c.mapCurrent;
        conditions.selectionMode = c.selectionMode;
        conditions.copyBufferHasTiles = c.bufferHasTiles;
        conditions.clientDataLoaded = true;
        std::map<int, bool> enabled;
        for (const auto& [id, on] : menuEnableStates(conditions)) {
            enabled[id] = on;
        }
        const std::string row = std::string(c.mapCurrent ? "map" : "no map") +
                                (c.selectionMode ? ", selecting" : ", drawing") +
                                (c.bufferHasTiles ? ", buffer filled" : ", buffer empty");
        EXPECT_EQ(enabled.at(CUT), c.cutCopyEnabled) << row;
        EXPECT_EQ(enabled.at(COPY), c.cutCopyEnabled) << row;
        EXPECT_EQ(cutOrCopyRuns(conditions), c.cutCopyRuns) << row;
        EXPECT_EQ(enabled.at(PASTE), c.pasteEnabled) << row;
        EXPECT_EQ(pasteRuns(conditions), c.pasteEnabled) << row;
    }
}
