// The import map dialog's decisions: its choices and the merge behaviours
// they stand for, and the checks of OK in their order with their messages.
#include "gui/core/import_map_form.h"

#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

// Hands the raw text of the import dialog's fields to checkImportMapInput and compares the
// caption, the error and the parsed options it returns, so no window is opened. The mapping from
// list rows to merge modes is pinned first, then the order in which OK refuses an input, then one
// complete input whose rows must arrive as modes. The files named in accepted inputs are really
// written to a temporary folder, because the check looks at the disk.
TEST(ImportMapForm, ChoicesGiveTheMergeBehaviours)
{
    EXPECT_EQ(houseImportLabels(), (std::vector<std::string>{"Smart Merge", "Insert", "Merge", "Don't import"}));
    EXPECT_EQ(spawnImportLabels(), (std::vector<std::string>{"Merge", "Don't import"}));
    const HouseImport modes[] = {HouseImport::SmartMerge, HouseImport::Insert, HouseImport::Merge,
                                 HouseImport::DontImport};
    // A choice is the row in the label list, so the labels and this mapping must change together.
    // A row moved in one of them alone would import with another mode than the one the user reads.
    for (int choice = 0; choice < 4; ++choice) {
        EXPECT_EQ(houseImportOfChoice(choice), modes[choice]) << choice;
    }
    // The enum values do not follow the rows: Smart Merge is row 0 but has the value 2, and a
    // plain cast of row 0 would give DontImport.
    EXPECT_EQ(int(HouseImport::SmartMerge), 2);
    EXPECT_EQ(int(HouseImport::Insert), 1);
    EXPECT_EQ(int(HouseImport::Merge), 3);
    EXPECT_EQ(int(HouseImport::DontImport), 0);
    EXPECT_EQ(spawnImportOfChoice(0), SpawnImport::Merge);
    EXPECT_EQ(spawnImportOfChoice(1), SpawnImport::DontImport);
}

TEST(ImportMapForm, OkChecksTheFieldsInOrder)
{
    TempDir folder;
    const std::string map = folder.file("other.otbm");
    // The rows that get as far as the offsets need a file under this name, while missing.otbm is
    // only named and never written.
    writeFile(map, std::string("OTBM"));
    const std::string missing = folder.file("missing.otbm");
    const std::string xRange = "The specified x offset needs to be in the range -65000 to 65000";
    const std::string yRange = "The specified y offset needs to be in the range -65000 to 65000";
    struct Case {
        std::string fileName;
        std::string x;
        std::string y;
        std::string caption;
        std::string error;
        int offsetX;
        int offsetY;
    };
    // Both bounds are allowed: -65000 and 65000 pass, 65001 is refused. A text with no leading
    // digits reads as 0 and is accepted, so "e5" and "-" import without an offset.
    const Case cases[] = {
        {map, "0", "0", "", "", 0, 0},
        {map, "-65000", "65000", "", "", -65000, 65000},
        {map, "65001", "0", "Error", xRange, 0, 0},
        {map, "0", "-65001", "Error", yRange, 0, 0},
        // Only the leading integer counts: an exponent does not scale it.
        {map, "12e3", "7.9", "", "", 12, 7},
        {map, "", "+40", "", "", 0, 40},
        {map, "e5", "-", "", "", 0, 0},
        // Too large for 32 bits: held at the end of the range, then refused.
        {map, "99999999999999999999", "0", "Error", xRange, 0, 0},
        {map, "0", "-99999999999999999999", "Error", yRange, 0, 0},
        // The file is looked at before the offsets.
        {missing, "70000", "0", "Error", "The specified map file doesn't exist", 0, 0},
        {"", "0", "0", "Error", "The specified map file doesn't exist", 0, 0},
        {folder.path().string(), "0", "0", "Error", "The specified map file doesn't exist", 0, 0},
        // The character filters come first of all.
        {folder.file("kart\xc3\xa9.otbm"), "0", "0", "Validation conflict",
         "'" + folder.file("kart\xc3\xa9.otbm") + "' contains invalid character(s)", 0, 0},
        {missing, "1 2", "0", "Validation conflict", "'1 2' contains invalid character(s)", 0, 0},
        {map, "0", "0x10", "Validation conflict", "'0x10' contains invalid character(s)", 0, 0},
    };
    for (const Case& c : cases) {
        ImportMapInput input;
        input.fileName = c.fileName;
        input.offsetX = c.x;
        input.offsetY = c.y;
        const ImportMapCheck check = checkImportMapInput(input);
        EXPECT_EQ(check.caption, c.caption) << c.fileName << " " << c.x << " " << c.y;
        EXPECT_EQ(check.error, c.error) << c.fileName << " " << c.x << " " << c.y;
        // The offsets are compared only for accepted input; the zeros in the refused rows are
        // filler.
        if (c.error.empty()) {
            EXPECT_EQ(check.options.offsetX, c.offsetX) << c.x;
            EXPECT_EQ(check.options.offsetY, c.offsetY) << c.y;
        }
    }
}

TEST(ImportMapForm, OkHandsTheChoicesToTheMerge)
{
    TempDir folder;
    ImportMapInput input;
    input.fileName = folder.file("other.otbm");
    writeFile(input.fileName, std::string("OTBM"));
    input.offsetX = "-300";
    input.offsetY = "25";
    // Row 2 means Merge, but the enum value 2 is SmartMerge, so a row stored without the mapping
    // would fail here.
    input.houseChoice = 2;
    input.spawnChoice = 1;
    const ImportMapCheck check = checkImportMapInput(input);
    EXPECT_EQ(check.error, "");
    EXPECT_EQ(check.options.offsetX, -300);
    EXPECT_EQ(check.options.offsetY, 25);
    EXPECT_EQ(check.options.houses, HouseImport::Merge);
    EXPECT_EQ(check.options.spawns, SpawnImport::DontImport);
}
