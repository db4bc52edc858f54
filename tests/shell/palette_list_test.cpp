// The palette list: the active palette in front, brushes offered through it,
// the brush size shown by every palette.
#include "support/recording_palette.h"

#include "editing/flag_brush.h"
#include "model/loaded_release.h"
#include "shell/core/workbench.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The palette list and brush belong to the shared workbench(), so whatever a test changes there
// would reach the next test. The destructor therefore puts back the brush, its size and shape, the
// edit mode, the window maker and the release id.
class PaletteListTest : public ::testing::Test {
protected:
    // A release id other than 0 stands for loaded client data, without which no palette is made on
    // demand.
    PaletteListTest() { setLoadedClientReleaseId(20); }
    ~PaletteListTest() override
    {
        // Loops over a copy, because removePalette changes the list being walked.
        for (PaletteView* palette : std::vector<PaletteView*>(list().palettes())) {
            list().removePalette(palette);
        }
        list().setWindowMaker(nullptr, nullptr);
        // Must happen here: the brushes are members and are destroyed right after this destructor
        // body, so the workbench must not keep pointing at one.
        workbench().brush().selectBrush(nullptr);
        workbench().brush().setBrushSize(0);
        workbench().brush().setBrushShape(BrushShape::SQUARE);
        workbench().brush().switchToSelectionMode();
        setLoadedClientReleaseId(0);
    }
    static PaletteList& list() { return workbench().palettes(); }

    FlagBrush zone{0x01};
    FlagBrush noLogout{0x08};
};

} // namespace

TEST_F(PaletteListTest, TheTouchedPaletteComesToTheFront)
{
    RecordingPalette first, second;
    list().activatePalette(&first);
    list().activatePalette(&second);
    EXPECT_EQ(list().getActivePalette(), &second);
    list().activatePalette(&first);
    // Activating a palette already in the list moves it to the front and does not add it a second
    // time.
    EXPECT_EQ(list().palettes(), (std::vector<PaletteView*>{&first, &second}));
    list().removePalette(&first);
    EXPECT_EQ(list().getActivePalette(), &second);
}

TEST_F(PaletteListTest, AnOfferedBrushBecomesCurrentOnlyWhenTheActivePaletteShowsIt)
{
    RecordingPalette offering({&zone}), other({&zone, &noLogout});
    list().activatePalette(&other);
    // The offering palette is not in the list yet. The offer puts it in front, and the brush is
    // then selected through it, which also switches to drawing mode.
    list().offerBrush(&offering, &zone, PaletteKind::None);
    EXPECT_EQ(list().getActivePalette(), &offering);
    EXPECT_EQ(workbench().brush().getCurrentBrush(), &zone);
    EXPECT_EQ(workbench().brush().getEditMode(), DRAWING_MODE);
    // A brush no page of the active palette offers: false, nothing changes.
    EXPECT_FALSE(list().selectBrushInPalette(&noLogout, PaletteKind::Terrain));
    EXPECT_EQ(workbench().brush().getCurrentBrush(), &zone);
}

TEST_F(PaletteListTest, WithoutPalettesOneIsMadeWhileClientDataAreLoaded)
{
    RecordingPalette made({&zone});
    int madeCount = 0;
    // The lambda refers to locals of this test; the fixture's destructor takes it out of the list
    // again.
    list().setWindowMaker([&](const std::string&) -> PaletteView* {
        ++madeCount;
        return &made;
    }, nullptr);
    // With no client data the selection fails before the maker is even called.
    setLoadedClientReleaseId(0);
    EXPECT_FALSE(list().selectBrushInPalette(&zone, PaletteKind::None));
    EXPECT_EQ(madeCount, 0);
    setLoadedClientReleaseId(8);
    EXPECT_TRUE(list().selectBrushInPalette(&zone, PaletteKind::None));
    EXPECT_EQ(madeCount, 1);
    EXPECT_EQ(list().getActivePalette(), &made);
    list().selectPalettePage(PaletteKind::Raw);
    // Only the explicit page choice is recorded; the brush selection before it left no page.
    EXPECT_EQ(made.pages, std::vector<PaletteKind>{PaletteKind::Raw});
}

TEST_F(PaletteListTest, SizeAndShapeAreShownByEveryPalette)
{
    RecordingPalette first, second;
    list().activatePalette(&first);
    list().activatePalette(&second);
    workbench().brush().setBrushSize(11);
    workbench().brush().setBrushShape(BrushShape::CIRCLE);
    // Each setter sends the pair as it stands at that moment: size 11 with the square still in
    // use, then the circle with size 11. The test thus relies on starting with the square shape.
    const std::vector<std::pair<BrushShape, int>> shown{{BrushShape::SQUARE, 11}, {BrushShape::CIRCLE, 11}};
    EXPECT_EQ(first.sizes, shown);
    EXPECT_EQ(second.sizes, shown);
    // A page that keeps its own size applies it without telling anyone.
    workbench().brush().applyBrushSize(4);
    EXPECT_EQ(first.sizes.size(), 2u);
}

TEST_F(PaletteListTest, AnActivePaletteWithoutBrushClearsTheCurrentBrush)
{
    RecordingPalette empty;
    workbench().brush().selectBrush(&zone);
    list().activatePalette(&empty);
    list().selectPaletteBrush();
    // Neither the current nor the previous brush may keep zone, although it was selected just
    // before.
    EXPECT_EQ(workbench().brush().getCurrentBrush(), nullptr);
    EXPECT_EQ(workbench().brush().getPreviousBrush(), nullptr);
}

TEST_F(PaletteListTest, ChoosingAPageShowsTheFirstPaletteOnlyWhenEveryPaneIsHidden)
{
    RecordingPalette first({&zone}), second({&noLogout});
    list().activatePalette(&second);
    // Activated last, so first is in front and is the one that can be brought back.
    list().activatePalette(&first);
    struct Case {
        bool firstShown, secondShown;
        bool firstAfter, secondAfter;
    };
    const Case cases[] = {
        {false, false, true, false}, // every pane hidden: the first one comes back
        {false, true, false, true},  // one shown: nothing changes
        {true, false, true, false},
    };
    for (const Case& c : cases) {
        first.paneShown = c.firstShown;
        second.paneShown = c.secondShown;
        // The page choice takes the brush from the active palette, so it needs one for the last
        // check of the round.
        first.selected = &zone;
        list().selectPalettePage(PaletteKind::Terrain);
        EXPECT_EQ(first.paneShown, c.firstAfter) << c.firstShown << c.secondShown;
        EXPECT_EQ(second.paneShown, c.secondAfter) << c.firstShown << c.secondShown;
        EXPECT_EQ(first.pages.back(), PaletteKind::Terrain);
        EXPECT_EQ(workbench().brush().getCurrentBrush(), &zone);
    }
}
