// The map properties window as a user works it through the Map menu: a new
// description saved into the map file, a map converted to another release
// and back, and the refusal to switch releases with two maps open.
#include "editor_session.h"

#include "editing/map_document.h"
#include "files/map_dump.h"
#include "files/map_open_file.h"
#include "gui/map_properties_window.h"
#include "model/loaded_release.h"
#include "model/render_lock.h"
#include "model/map.h"
#include "sample/sample_client.h"
#include "sample/sample_creatures.h"
#include "sample/sample_items.h"
#include "sample/sample_materials.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "support/file_contents.h"

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using namespace MenuAction;
namespace fs = std::filesystem;

namespace {

// The id under which the properties window's OK button is pressed; the other dialogs in these
// tests are answered with wxID_OK or its kin.
constexpr int OK_BUTTON = 5100;

// Looks the map up on each call, so a test can go on after a conversion without holding a
// reference to a document that may have been replaced. A document must be open, since the pointer
// is not checked; the tests assert that first where it could be gone.
Map& currentMap()
{
    return workbench().maps().getCurrentDocument()->getMap();
}

// Fills the properties window when it comes to the front, then presses OK.
void fillProperties(EditorSession& editor, std::function<void(wxDialog&)> fill)
{
    // Returning false leaves a dialog of another type to the queued answers; returning true says
    // this one has been dealt with. The function is captured by value because it runs only later,
    // when the menu command opens the window.
    editor.dialogs.fillers.push_back([fill](DialogAnswerer& answerer, wxDialog& dialog) {
        if (!dynamic_cast<MapPropertiesWindow*>(&dialog)) {
            return false;
        }
        fill(dialog);
        answerer.press(dialog, OK_BUTTON);
        return true;
    });
}

template <typename Control>
Control& control(wxDialog& dialog, const char* name)
{
    auto* found = dynamic_cast<Control*>(wxWindow::FindWindowByName(name, &dialog));
    // An ASSERT is not possible in a function that returns a value. A wrong name is reported here,
    // just before the null pointer is used.
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

void chooseClient(wxDialog& dialog, const char* name)
{
    auto& client = control<wxChoice>(dialog, "clientVersion");
    // The second argument asks for a match of upper and lower case.
    const int entry = client.FindString(name, true);
    ASSERT_NE(entry, wxNOT_FOUND) << name;
    // wxWidgets sends no choice event for a selection made by code, so the window sees the new
    // entry only when it reads the control.
    client.SetSelection(entry);
}

// A second sample release (8.54) beside the session's 8.60, with its client
// folder in the portable settings.
void addRelease854(const EditorSession& editor)
{
    // Id 17 is the 8.54 release, the number the tests compare with getLoadedClientReleaseId(). To
    // take effect this function has to run before editor.start(), and it relies on the session
    // having already written qiv.cfg with a [Version] section.
    const SampleRelease& release = *findSampleRelease(17);
    const fs::path base = editor.folder().path();
    const fs::path client = base / "client854";
    const fs::path data = base / "data" / release.dataFolder;
    fs::create_directories(client);
    fs::create_directories(data);
    ASSERT_TRUE(writeSampleDatAndSpr(client.string(), release, 0));
    ASSERT_TRUE(writeSampleItems(data.string(), release.id));
    ASSERT_TRUE(writeSampleCreaturesXml((data / "creatures.xml").string()));
    ASSERT_TRUE(writeSampleMaterialsXml((data / "materials.xml").string()));
    const fs::path config = base / "qiv.cfg";
    std::string text = readFile(config);
    const std::string section = "[Version]\n";
    const size_t at = text.find(section);
    ASSERT_NE(at, std::string::npos) << text;
    // The key must stand below its section header, so it goes in directly after it: the header
    // with its line break has 10 characters, so a header at position 0 puts the key at position
    // 10.
    text.insert(at + section.size(), "TIBIA_DATA_DIR_854=" + client.string() + "/\n");
    std::ofstream(config, std::ios::binary | std::ios::trunc) << text;
}

} // namespace

TEST(MapProperties, ANewDescriptionIsSavedIntoTheMapFileByteForByte)
{
    EditorSession editor;
    const std::string path = editor.sampleMap("described.otbm");
    editor.start({path});
    // The dash takes three bytes and the accented letter two, so a conversion through a
    // single-byte character set would show. The space after each escape matters as well: a hex
    // escape runs on over any hex digit that follows, such as the c of the next word.
    const std::string description = "North coast \xe2\x80\x94 caf\xc3\xa9 quarter";
    fillProperties(editor, [&](wxDialog& dialog) {
        control<wxTextCtrl>(dialog, "description").SetValue(wxString::FromUTF8(description));
    });
    editor.choose(MAP_PROPERTIES);
    // An empty list means the properties window did appear and was filled in; otherwise the test
    // could go on without any edit.
    EXPECT_TRUE(editor.dialogs.fillers.empty());
    EXPECT_EQ(currentMap().getDescription(), description);
    // The edit is a change worth a save question.
    EXPECT_TRUE(currentMap().hasChanged());
    ASSERT_TRUE(workbench().maps().saveCurrentMap(false, std::string()));
    // Reading the file into a separate map checks what was written to disk, not what the editor
    // still has in memory.
    Map saved;
    ASSERT_TRUE(openMapFile(saved, path, false)) << saved.getError();
    EXPECT_EQ(saved.getDescription(), description);
}

TEST(MapProperties, AMapConvertedToAnOlderReleaseAndBackKeepsEveryItem)
{
    EditorSession editor;
    addRelease854(editor);
    editor.start({editor.sampleMap("converted.otbm")});
    ASSERT_EQ(getLoadedClientReleaseId(), 20);
    // The dump is the yardstick for both conversions: the map must give the same text under
    // release 17 and again under 20.
    const std::string before = dumpMap(currentMap());

    fillProperties(editor, [](wxDialog& dialog) { chooseClient(dialog, "8.54"); });
    // One Yes for the notice about the downgrade. Nothing is queued for the way back, which should
    // ask nothing.
    editor.dialogs.answers = {wxID_YES};
    editor.choose(MAP_PROPERTIES);
    ASSERT_TRUE(editor.dialogs.fillers.empty());
    ASSERT_NE(workbench().maps().getCurrentDocument(), nullptr);
    EXPECT_EQ(getLoadedClientReleaseId(), 17);
    EXPECT_EQ(currentMap().getVersion().clientReleaseId, 17u);
    EXPECT_EQ(dumpMap(currentMap()), before);

    fillProperties(editor, [](wxDialog& dialog) { chooseClient(dialog, "8.60"); });
    editor.choose(MAP_PROPERTIES);
    ASSERT_NE(workbench().maps().getCurrentDocument(), nullptr);
    EXPECT_EQ(getLoadedClientReleaseId(), 20);
    EXPECT_EQ(currentMap().getVersion().clientReleaseId, 20u);
    EXPECT_EQ(dumpMap(currentMap()), before);
    // Only the downgrade asked; no error of any kind was shown.
    const std::vector<std::string> titles = editor.dialogs.titles();
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front(), "Notice");
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Notice"), 1) << titles.size();
    for (const char* error : {"Error", "Map Loader Error", "Conversion Error", "Warnings"}) {
        EXPECT_EQ(std::find(titles.begin(), titles.end(), error), titles.end()) << error;
    }
    // Each lock on rendering taken during the two switches must have been given back, or the count
    // would stay above zero.
    EXPECT_EQ(renderLockCount(), 0);
}

TEST(MapProperties, TwoOpenMapsRefuseAReleaseChangeAndTheWindowStaysUntilCancelled)
{
    EditorSession editor;
    const std::string second = editor.sampleMap("second.otbm");
    editor.start({editor.sampleMap("first.otbm")});
    // The second map becomes the current one, so the dump and the properties window below concern
    // it.
    ASSERT_TRUE(workbench().maps().loadMap(second));
    ASSERT_EQ(workbench().maps().countOpenMaps(), 2);
    const std::string before = dumpMap(currentMap());
    fillProperties(editor, [](wxDialog& dialog) { chooseClient(dialog, "8.40"); });
    // The "Error" box is answered, then the window still open is cancelled.
    editor.dialogs.answers = {wxID_OK, wxID_CANCEL};
    editor.choose(MAP_PROPERTIES);
    // The filler handled the window's first appearance without an entry in this list. "Map
    // Properties" after "Error" is therefore the same window still waiting after the refusal.
    EXPECT_EQ(editor.dialogs.titles(), (std::vector<std::string>{"Error", "Map Properties"}));
    ASSERT_FALSE(editor.dialogs.shown.empty());
    EXPECT_EQ(editor.dialogs.shown[0].message, "You can not change editor version with multiple maps open");
    EXPECT_EQ(getLoadedClientReleaseId(), 20);
    EXPECT_EQ(currentMap().getVersion().clientReleaseId, 20u);
    EXPECT_EQ(dumpMap(currentMap()), before);
    EXPECT_EQ(workbench().maps().countOpenMaps(), 2);
}

TEST(MapProperties, AFailedReleaseSwitchClosesTheMapWithoutOfferingToSave)
{
    EditorSession editor;
    editor.start({editor.sampleMap("lost-client.otbm")});
    // The map needs unsaved changes, as otherwise the absence of a "Save changes" box below would
    // prove nothing.
    editor.changeCurrentMap();
    // 8.54 has no client folder here: the folder question is cancelled.
    fillProperties(editor, [](wxDialog& dialog) { chooseClient(dialog, "8.54"); });
    // The Yes accepts the downgrade; no answer is queued for the folder question that follows.
    editor.dialogs.answers = {wxID_YES};
    editor.choose(MAP_PROPERTIES);
    // The map may close in a later event, so the test waits for it. From here on currentMap() must
    // not be called, as there is no document behind it.
    ASSERT_TRUE(EditorSession::runEventsUntil([] { return workbench().maps().getCurrentDocument() == nullptr; }));
    const std::vector<std::string> titles = editor.dialogs.titles();
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Conversion Error"), titles.end());
    EXPECT_EQ(std::find(titles.begin(), titles.end(), "Save changes"), titles.end());
    // Id 0 means that no release is loaded: the old one is not brought back after the failure. The
    // failing path must release its render locks just as the successful one does.
    EXPECT_EQ(getLoadedClientReleaseId(), 0);
    EXPECT_EQ(renderLockCount(), 0);
}
