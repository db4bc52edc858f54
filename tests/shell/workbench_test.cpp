#include "support/scripted_front_end.h"

#include <gtest/gtest.h>

TEST(Workbench, EmptyMessageShowsNothingAndAnswersMinusOne)
{
    ScopedScriptedFrontEnd frontEnd;
    EXPECT_EQ(workbench().popupDialog("Error", "", DIALOG_STYLE_OK), DIALOG_NONE);
    EXPECT_TRUE(frontEnd->messages.empty());
    frontEnd->messageAnswers.push_back(DIALOG_YES);
    EXPECT_EQ(workbench().popupDialog("Question", "Sure?", DIALOG_STYLE_YES_NO), DIALOG_YES);
    ASSERT_EQ(frontEnd->messages.size(), 1u);
    EXPECT_EQ(frontEnd->messages[0].caption, "Question");
}

TEST(Workbench, EmptyListShowsNothing)
{
    ScopedScriptedFrontEnd frontEnd;
    workbench().showListDialog("Warnings", {});
    workbench().showListDialog("Warnings", {"one"});
    ASSERT_EQ(frontEnd->lists.size(), 1u);
    EXPECT_EQ(frontEnd->lists[0].lines[0], "one");
}

TEST(Workbench, LoadBarMapsPercentagesIntoItsScale)
{
    ScopedScriptedFrontEnd frontEnd;
    workbench().setLoadDone(50, "ignored while closed");
    EXPECT_TRUE(frontEnd->loadBarValues.empty());
    workbench().createLoadBar("Loading map");
    EXPECT_EQ(frontEnd->loadBarTexts.back(), "Loading map(0%)");
    workbench().setLoadScale(20, 60);
    workbench().setLoadDone(50);
    EXPECT_EQ(frontEnd->loadBarTexts.back(), "Loading map (40%)");
    EXPECT_EQ(frontEnd->loadBarValues.back(), 40);
    workbench().setLoadScale(90, 120);
    workbench().setLoadDone(100, "Almost");
    EXPECT_EQ(frontEnd->loadBarTexts.back(), "Almost (120%)");
    EXPECT_EQ(frontEnd->loadBarValues.back(), 100);
    workbench().destroyLoadBar();
    workbench().destroyLoadBar();
    EXPECT_EQ(frontEnd->loadBarsClosed, 1);
}
