/*
 * Drives the shared workbench through its front end and brush state. Dialogs, lists and load bar
 * steps end in a scripted front end that records what would be shown and supplies the answers. The
 * brush state outlasts a test, so the brush tests set the sizes and ratios they start from, and
 * the spawn test puts back the square shape that another one expects.
 */
#include "support/scripted_front_end.h"

#include "editing/spawn_brush.h"

#include <gtest/gtest.h>

TEST(Workbench, EmptyMessageShowsNothingAndAnswersMinusOne)
{
    ScopedScriptedFrontEnd frontEnd;
    EXPECT_EQ(workbench().frontEnd().popupDialog("Error", "", DIALOG_STYLE_OK), DIALOG_NONE);
    EXPECT_TRUE(frontEnd->messages.empty());
    // Queued only now: the empty message above must return DIALOG_NONE without needing an answer.
    frontEnd->messageAnswers.push_back(DIALOG_YES);
    EXPECT_EQ(workbench().frontEnd().popupDialog("Question", "Sure?", DIALOG_STYLE_YES_NO), DIALOG_YES);
    ASSERT_EQ(frontEnd->messages.size(), 1u);
    EXPECT_EQ(frontEnd->messages[0].caption, "Question");
}

TEST(Workbench, EmptyListShowsNothing)
{
    ScopedScriptedFrontEnd frontEnd;
    workbench().frontEnd().showListDialog("Warnings", {});
    workbench().frontEnd().showListDialog("Warnings", {"one"});
    // One list, not two: the empty one was dropped.
    ASSERT_EQ(frontEnd->lists.size(), 1u);
    EXPECT_EQ(frontEnd->lists[0].lines[0], "one");
}

TEST(Workbench, LoadBarMapsPercentagesIntoItsScale)
{
    ScopedScriptedFrontEnd frontEnd;
    workbench().frontEnd().setLoadDone(50, "ignored while closed");
    EXPECT_TRUE(frontEnd->loadBarValues.empty());
    workbench().frontEnd().createLoadBar("Loading map");
    EXPECT_EQ(frontEnd->loadBarTexts.back(), "Loading map(0%)");
    // Steps are mapped onto 20..60, so 50 percent gives 20 + 40 x 0.5 = 40. With no text given,
    // the bar keeps its title.
    workbench().frontEnd().setLoadScale(20, 60);
    workbench().frontEnd().setLoadDone(50);
    EXPECT_EQ(frontEnd->loadBarTexts.back(), "Loading map (40%)");
    EXPECT_EQ(frontEnd->loadBarValues.back(), 40);
    // The scale may run past 100: the text shows the computed 120, while the bar's value is capped
    // at 100.
    workbench().frontEnd().setLoadScale(90, 120);
    workbench().frontEnd().setLoadDone(100, "Almost");
    EXPECT_EQ(frontEnd->loadBarTexts.back(), "Almost (120%)");
    EXPECT_EQ(frontEnd->loadBarValues.back(), 100);
    workbench().frontEnd().destroyLoadBar();
    // Closing a closed bar does nothing, so the count stays at 1.
    workbench().frontEnd().destroyLoadBar();
    EXPECT_EQ(frontEnd->loadBarsClosed, 1);
}

TEST(Workbench, LoadBarTextsAndTruncation)
{
    ScopedScriptedFrontEnd frontEnd;
    workbench().frontEnd().createLoadBar("Loading OTBM map...");
    EXPECT_EQ(frontEnd->loadBarTexts.back(), "Loading OTBM map...(0%)");
    workbench().frontEnd().setLoadDone(50);
    EXPECT_EQ(frontEnd->loadBarTexts.back(), "Loading OTBM map... (50%)");
    // (to - from) x (p / 100.0): 29 / 100.0 is a little below 0.29.
    for (const auto& [percent, shown] : {std::pair{29, 28}, {57, 56}, {58, 57}, {100, 100}}) {
        // The product is truncated, not rounded: a result just under 29 shows as 28, while 100 is
        // exact.
        workbench().frontEnd().setLoadDone(percent);
        EXPECT_EQ(frontEnd->loadBarValues.back(), shown) << percent;
    }
    workbench().frontEnd().setLoadScale(50, 100);
    // Halfway through 50..100 is 50 + 50 x 0.5 = 75.
    workbench().frontEnd().setLoadDone(50);
    EXPECT_EQ(frontEnd->loadBarValues.back(), 75);
    workbench().frontEnd().destroyLoadBar();
}

TEST(Workbench, LoadBarSkipsStepsThatChangeNothing)
{
    ScopedScriptedFrontEnd frontEnd;
    workbench().frontEnd().createLoadBar("Saving");
    workbench().frontEnd().setLoadScale(0, 10);
    // These 101 steps fall on 11 values: percent 0 to 9 give 0, and 100 gives 10. A step that
    // changes neither value nor text is skipped.
    for (int percent = 0; percent <= 100; ++percent) {
        workbench().frontEnd().setLoadDone(percent);
    }
    // 0..10 shown once each (the first step's text differs from the new
    // bar's, which has no space before its parenthesis).
    EXPECT_EQ(frontEnd->loadBarValues.size(), 11u);
    // The value is still 10 but the text is new, so this is shown as the twelfth step.
    workbench().frontEnd().setLoadDone(100, "Saving houses");
    EXPECT_EQ(frontEnd->loadBarTexts.back(), "Saving houses (10%)");
    workbench().frontEnd().destroyLoadBar();
    // A new bar shows its first step again.
    workbench().frontEnd().createLoadBar("Saving");
    workbench().frontEnd().setLoadScale(0, 10);
    workbench().frontEnd().setLoadDone(10);
    // Eleven steps, the changed text and the new bar's step at 1 percent make 13.
    EXPECT_EQ(frontEnd->loadBarValues.size(), 13u);
    workbench().frontEnd().destroyLoadBar();
}

TEST(Workbench, BrushSizeStepsThroughTheWorkbench)
{
    // 11 is the top step and 0 the bottom one, so stepping past either end leaves the size alone.
    workbench().brush().setBrushSize(11);
    workbench().brush().increaseBrushSize();
    EXPECT_EQ(workbench().brush().getBrushSize(), 11);
    workbench().brush().decreaseBrushSize();
    EXPECT_EQ(workbench().brush().getBrushSize(), 8);
    workbench().brush().setBrushSize(0);
    workbench().brush().decreaseBrushSize();
    EXPECT_EQ(workbench().brush().getBrushSize(), 0);
    EXPECT_EQ(workbench().brush().getBrushShape(), BrushShape::SQUARE);
}

TEST(Workbench, TheSpawnBrushPaintsSquaresWhateverTheShape)
{
    BrushState& brush = workbench().brush();
    SpawnBrush spawn;
    brush.setBrushShape(BrushShape::CIRCLE);
    brush.selectBrush(&spawn);
    const BrushShape whileSpawning = brush.getBrushShape();
    // The local spawn must be deselected before it goes out of scope. The circle then shows again:
    // the spawn brush overrides the reported shape without overwriting the stored one.
    brush.selectBrush(nullptr);
    const BrushShape afterwards = brush.getBrushShape();
    brush.setBrushShape(BrushShape::SQUARE);
    brush.switchToSelectionMode();
    EXPECT_EQ(whileSpawning, BrushShape::SQUARE);
    EXPECT_EQ(afterwards, BrushShape::CIRCLE);
}

TEST(Workbench, CustomThicknessSetsTheRatioAsItsArgumentsSay)
{
    struct Case {
        bool on;
        int numerator;
        int denominator;
        float ratio;
    };
    // From a ratio of 0.5: a numerator sets it, a denominator alone makes
    // one over it, neither keeps it; zero and negative values count as 1.
    const Case cases[] = {
        {true, 35, 100, 0.35f}, {true, 0, 100, 0.01f},  {true, 3, 0, 3.0f},
        {false, -1, 4, 0.25f},  {false, -1, -1, 0.5f}, {true, -1, 0, 1.0f},
    };
    for (const Case& c : cases) {
        // Back to 0.5 before each row, or the previous row's ratio would carry over into the one
        // that keeps it.
        workbench().brush().setCustomThickness(false, 1, 2);
        workbench().brush().setCustomThickness(c.on, c.numerator, c.denominator);
        EXPECT_EQ(workbench().brush().brushContext().customThickness, c.on) << c.numerator << "/" << c.denominator;
        EXPECT_FLOAT_EQ(workbench().brush().brushContext().thicknessRatio, c.ratio) << c.numerator << "/" << c.denominator;
    }
    // The slider's percentages: at least 1 %, the flag untouched.
    workbench().brush().setCustomThickness(true, -1, -1);
    workbench().brush().setBrushThickness(0);
    EXPECT_FLOAT_EQ(workbench().brush().brushContext().thicknessRatio, 0.01f);
    workbench().brush().setBrushThickness(80);
    EXPECT_FLOAT_EQ(workbench().brush().brushContext().thicknessRatio, 0.8f);
    EXPECT_TRUE(workbench().brush().brushContext().customThickness);
    // Clears the flag for later tests; with neither number given the ratio stays at 0.8.
    workbench().brush().setCustomThickness(false, -1, -1);
}
