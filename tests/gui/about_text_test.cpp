// What the About window says and the licence text it offers.
#include "gui/core/about_text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

// Builds an AboutFacts by hand and compares the text made from it with the expected one, in full
// for known facts and by search for an unknown driver and a padded date. The licence cases each
// get a fresh temporary folder, put COPYING.txt in one state there, and read it back through
// licenceText.
TEST(AboutText, NamesTheProgramItsSystemToolkitDriverAndBuild)
{
    const AboutFacts facts{"3.2.2", "4.5 (Compatibility Profile) Mesa 22.3.6", "Aug 27 2010", "14:15:54"};
    EXPECT_EQ(aboutText(facts), "This is an OpenTibia Map Editor created by Ostrel.\n"
                                "Version 2.1 for Linux\n\n"
                                "Using wxWidgets 3.2.2 interface\n"
                                "OpenGL version 4.5 (Compatibility Profile) Mesa 22.3.6\n"
                                "\n"
                                "Compiled Aug 27 2010 : 14:15:54");
    AboutFacts withoutContext = facts;
    withoutContext.openGlVersion.clear();
    // A one-digit day is padded with a second blank, as __DATE__ does; the text below must have a
    // single one.
    withoutContext.buildDate = "Aug  7 2010";
    const std::string text = aboutText(withoutContext);
    EXPECT_NE(text.find("OpenGL version not known\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Compiled Aug 7 2010 : "), std::string::npos) << text;
}

TEST(AboutText, TheLicenceIsTheFileBesideTheProgramOrASentenceSayingItIsMissing)
{
    const std::string missing = "The COPYING.txt file is not available.";
    struct Case {
        const char* contents;
        bool asFolder;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, false, missing.c_str()},
        {"", false, missing.c_str()},
        {nullptr, true, missing.c_str()},
        {"GNU GENERAL PUBLIC LICENSE\n\xc3\xa9\n", false, "GNU GENERAL PUBLIC LICENSE\n\xc3\xa9\n"},
    };
    for (const Case& c : cases) {
        // With neither branch taken the folder stays empty, which is the case of the missing file.
        TempDir folder;
        if (c.asFolder) {
            std::filesystem::create_directory(folder.path() / "COPYING.txt");
        } else if (c.contents) {
            std::ofstream(folder.file("COPYING.txt"), std::ios::binary) << c.contents;
        }
        EXPECT_EQ(licenceText(folder.path().string()), c.expected);
        // A trailing slash on the folder must not change which file is found.
        EXPECT_EQ(licenceText(folder.path().string() + "/"), c.expected);
    }
}
