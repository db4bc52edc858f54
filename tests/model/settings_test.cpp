/*
 * Follows the settings store from its built-in defaults through load, version upgrade and save to
 * the next load. The fixture gives each test its own folders and a front end that records
 * messages, so a test prepares its files, loads, and then looks at values, files and messages. A
 * file in the working folder makes the store portable; otherwise the user's own file is used,
 * which is why files are put in place before load(). The store is one global object, so a restart
 * is played by saving, resetting and loading. upgradeSettings() works on the loaded version number
 * and therefore comes after load().
 */
#include "model/settings.h"

#include "support/file_contents.h"
#include "support/scoped_environment.h"
#include "support/scoped_settings.h"
#include "support/scripted_front_end.h"

#include <gtest/gtest.h>

#include <map>
#include <variant>

#include <wx/fileconf.h>
#include <wx/wfstream.h>

namespace {

using S = SettingId;
using Expected = std::variant<int, float, const char*>;

// Both layouts are compared as whole strings, so a change to a single field of a default shows up
// as a failure.
const char* const PALETTE_LAYOUT =
    "name=02c30f6048629894000011bc00000002;caption=Palette;state=2099148;dir=4;layer=0;row=0;pos=0;"
    "prop=100000;bestw=245;besth=100;minw=-1;minh=-1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1";
const char* const MINIMAP_LAYOUT =
    "name=066e2bc8486298990000259a00000003;caption=Minimap;state=2099151;dir=4;layer=0;row=0;pos=0;"
    "prop=100000;bestw=170;besth=130;minw=-1;minh=-1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=221;floath=164";

// Every keyed setting with its built-in default, except the two the start-up
// migration sets: VERSION_ID and SCREENSHOT_DIRECTORY.
const std::map<S, Expected> DEFAULTS = {
    {S::TRANSPARENT_FLOORS, 0}, {S::TRANSPARENT_ITEMS, 0}, {S::SHOW_ALL_FLOORS, 1}, {S::SHOW_INGAME_BOX, 0},
    {S::SHOW_GRID, 0}, {S::SHOW_EXTRA, 1}, {S::SHOW_SHADE, 1}, {S::SHOW_SPECIAL_TILES, 1}, {S::SHOW_SPAWNS, 1},
    {S::SHOW_ITEMS, 1}, {S::HIGHLIGHT_ITEMS, 0}, {S::SHOW_CREATURES, 1}, {S::SHOW_HOUSES, 1},
    {S::SHOW_BLOCKING, 0}, {S::SHOW_ONLY_TILEFLAGS, 0},
    {S::TIBIA_DATA_DIR_740, ""}, {S::TIBIA_DATA_DIR_760, ""}, {S::TIBIA_DATA_DIR_800, ""},
    {S::TIBIA_DATA_DIR_810, ""}, {S::TIBIA_DATA_DIR_820, ""}, {S::TIBIA_DATA_DIR_840, ""},
    {S::TIBIA_DATA_DIR_850, ""}, {S::TIBIA_DATA_DIR_854, ""}, {S::TIBIA_DATA_DIR_860, ""},
    {S::CHECK_SIGNATURES, 1}, {S::USE_CUSTOM_DATA_DIRECTORY, 0}, {S::DATA_DIRECTORY, ""},
    {S::EXTENSIONS_DIRECTORY, ""},
    {S::RECENT_FILES, ""}, {S::WORKER_THREADS, 1}, {S::MERGE_MOVE, 0}, {S::MERGE_PASTE, 0}, {S::UNDO_SIZE, 400},
    {S::UNDO_MEM_SIZE, 40}, {S::GROUP_ACTIONS, 1}, {S::SELECTION_TYPE, 0}, {S::COMPENSATED_SELECT, 1},
    {S::SCROLL_SPEED, 3.5f}, {S::ZOOM_SPEED, 1.4f}, {S::SWITCH_MOUSEBUTTONS, 0}, {S::DOUBLECLICK_PROPERTIES, 1},
    {S::LISTBOX_EATS_ALL_EVENTS, 1}, {S::BORDER_IS_GROUND, 1}, {S::BORDERIZE_PASTE, 1}, {S::BORDERIZE_DRAG, 1},
    {S::BORDERIZE_DRAG_THRESHOLD, 6000}, {S::BORDERIZE_PASTE_THRESHOLD, 10000}, {S::ALWAYS_MAKE_BACKUP, 0},
    {S::USE_AUTOMAGIC, 1}, {S::HOUSE_BRUSH_REMOVE_ITEMS, 0}, {S::AUTO_ASSIGN_DOORID, 1},
    {S::ERASER_LEAVE_UNIQUE, 1}, {S::WARN_FOR_DUPLICATE_ID, 1}, {S::JUMP_USE_RAW, 0},
    {S::ALLOW_CREATURES_WITHOUT_SPAWN, 0}, {S::DEFAULT_SPAWNTIME, 60}, {S::MAX_SPAWN_RADIUS, 30},
    {S::CURRENT_SPAWN_RADIUS, 5}, {S::CREATE_MAP_ON_STARTUP, 1}, {S::DEFAULT_CLIENT_VERSION, 20},
    {S::RAW_LIKE_NERODA, 1}, {S::USE_UPDATER, -1}, {S::UPDATE_URL, ""}, {S::ONLY_ONE_INSTANCE, 1}, {S::USE_760_HOUSES, 0},
    {S::LIVE_SCRAMBLE_KEY, 0x5A},
    {S::TEXTURE_MANAGEMENT, 1}, {S::TEXTURE_CLEAN_PULSE, 15}, {S::TEXTURE_LONGEVITY, 20},
    {S::TEXTURE_CLEAN_THRESHOLD, 2500}, {S::SOFTWARE_CLEAN_THRESHOLD, 1800}, {S::SOFTWARE_CLEAN_SIZE, 500},
    {S::ICON_BACKGROUND, 0}, {S::HARD_REFRESH_RATE, 200}, {S::HIDE_ITEMS_WHEN_ZOOMED, 1},
    {S::SCREENSHOT_FORMAT, "png"}, {S::USE_MEMCACHED_SPRITES, 0}, {S::MINIMAP_UPDATE_DELAY, 333},
    {S::MINIMAP_VIEW_BOX, 1}, {S::CURSOR_RED, 0}, {S::CURSOR_GREEN, 166}, {S::CURSOR_BLUE, 0},
    {S::CURSOR_ALPHA, 128}, {S::CURSOR_ALT_RED, 0}, {S::CURSOR_ALT_GREEN, 166}, {S::CURSOR_ALT_BLUE, 0},
    {S::CURSOR_ALT_ALPHA, 128},
    {S::USE_LARGE_CONTAINER_ICONS, 1}, {S::USE_LARGE_CHOOSE_ITEM_ICONS, 1}, {S::USE_LARGE_TERRAIN_TOOLBAR, 0},
    {S::USE_LARGE_DOODAD_SIZEBAR, 1}, {S::USE_LARGE_ITEM_SIZEBAR, 1}, {S::USE_LARGE_HOUSE_SIZEBAR, 1},
    {S::USE_LARGE_RAW_SIZEBAR, 1}, {S::USE_GUI_SELECTION_SHADOW, 0}, {S::PALETTE_COL_COUNT, 8},
    {S::PALETTE_TERRAIN_STYLE, "large icons"}, {S::PALETTE_DOODAD_STYLE, "large icons"},
    {S::PALETTE_ITEM_STYLE, "listbox"}, {S::PALETTE_RAW_STYLE, "listbox"},
    {S::PALETTE_LAYOUT, PALETTE_LAYOUT}, {S::MINIMAP_VISIBLE, 0}, {S::MINIMAP_LAYOUT, MINIMAP_LAYOUT},
    {S::WINDOW_HEIGHT, 500}, {S::WINDOW_WIDTH, 700}, {S::WINDOW_MAXIMIZED, 0},
    {S::NUMERICAL_HOTKEYS, "none:{}\nnone:{}\nnone:{}\nnone:{}\nnone:{}\nnone:{}\nnone:{}\nnone:{}\nnone:{}\nnone:{}\n"},
    {S::GOTO_WEBSITE_ON_BOOT, 0}, {S::PRODUCT_WEBSITE, "https://ostrel-map-editor.example.org/"},
};

// The type held by the expected value picks the accessor, so a slot that changed its type fails as
// well: the wrong accessor returns an empty value. Floats are compared exactly, because a default
// does not pass through any calculation. The slot number in the message tells which id failed.
void expectDefault(S id, const Expected& expected)
{
    const SettingsStore& store = settings();
    const int index = static_cast<int>(id);
    if (const int* value = std::get_if<int>(&expected)) {
        EXPECT_EQ(store.getInteger(id), *value) << "slot " << index;
    } else if (const float* number = std::get_if<float>(&expected)) {
        EXPECT_EQ(store.getFloat(id), *number) << "slot " << index;
    } else {
        EXPECT_EQ(store.getString(id), std::get<const char*>(expected)) << "slot " << index;
    }
}

// Every test runs with its own user folders and working directory, and
// leaves the global settings as it found them.
class Settings : public ::testing::Test {
protected:
    std::filesystem::path userSettingsFile() const
    {
        return folders_.configHome() / "Ostrel's Map Editor" / "settings.cfg";
    }
    // Built from the fixture's folder rather than the current one, so it still names the same file
    // after a test has moved elsewhere.
    std::filesystem::path portableFile() const { return workingFolder_.path() / "qiv.cfg"; }

    // EXPECT records the error text but cannot stop the test, so callers that depend on the load
    // wrap the result in ASSERT_TRUE.
    bool load()
    {
        std::string error;
        const bool ok = settings().load(error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    bool save()
    {
        std::string error;
        const bool ok = settings().save(error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    // Saves, forgets everything and loads again, as a restart does.
    void restart()
    {
        save();
        // Without the reset, a value the file lost would still be in memory and look as if it had
        // been saved.
        settings().reset();
        load();
    }

    // The order of these members matters. The working folder must exist before the process can
    // enter it, and destruction runs backwards, so the process leaves the folder before it is
    // deleted.
    ScopedUserFolders folders_;
    TempDir workingFolder_;
    ScopedWorkingDirectory working_{workingFolder_.path()};
    ScopedDefaultSettings defaults_;
    ScopedScriptedFrontEnd frontEnd_;
};

} // namespace

TEST_F(Settings, AccessorsKeepEachSlotToItsType)
{
    SettingsStore& store = settings();
    // Reading a slot as another type gives that type's empty value, not a conversion.
    EXPECT_EQ(store.getString(S::UNDO_SIZE), "");
    EXPECT_EQ(store.getFloat(S::UNDO_SIZE), 0.0f);
    EXPECT_EQ(store.getInteger(S::SCREENSHOT_FORMAT), 0);
    EXPECT_FALSE(store.getBoolean(S::SCROLL_SPEED));

    // A write of the wrong type is dropped: the slot keeps both its value and its type. Even the
    // text "12" does not become a number.
    store.setInteger(S::SCREENSHOT_FORMAT, 5);
    store.setFloat(S::SCREENSHOT_FORMAT, 5.0f);
    EXPECT_EQ(store.getString(S::SCREENSHOT_FORMAT), "png");
    store.setString(S::UNDO_SIZE, "12");
    EXPECT_EQ(store.getInteger(S::UNDO_SIZE), 400);
    store.setInteger(S::SCROLL_SPEED, 2);
    EXPECT_EQ(store.getFloat(S::SCROLL_SPEED), 3.5f);

    store.setInteger(S::UNDO_SIZE, -3);
    EXPECT_EQ(store.getInteger(S::UNDO_SIZE), -3);
    // Any number other than zero reads as true, negative ones included.
    EXPECT_TRUE(store.getBoolean(S::UNDO_SIZE));
    store.setString(S::SCREENSHOT_FORMAT, "bmp");
    EXPECT_EQ(store.getString(S::SCREENSHOT_FORMAT), "bmp");

    // An unset slot takes the type of its first set.
    EXPECT_EQ(store.getInteger(S::UNUSED), 0);
    store.setString(S::UNUSED, "first");
    store.setInteger(S::UNUSED, 1);
    EXPECT_EQ(store.getString(S::UNUSED), "first");
    EXPECT_EQ(store.getInteger(S::UNUSED), 0);
}

TEST_F(Settings, IdsOutsideTheStoreReadEmptyAndWriteNothing)
{
    SettingsStore& store = settings();
    // One past the last slot, one before the first, and one far outside.
    for (int index : {SETTING_COUNT, -1, 1000}) {
        const auto id = static_cast<SettingId>(index);
        store.setString(id, "x");
        store.setInteger(id, 4);
        store.setFloat(id, 4.0f);
        EXPECT_EQ(store.getInteger(id), 0);
        EXPECT_EQ(store.getString(id), "");
        EXPECT_EQ(store.getFloat(id), 0.0f);
    }
    // The strings written above must not have landed in a real slot either.
    EXPECT_EQ(store.getString(S::RECENT_FILES), "");
}

TEST_F(Settings, FreshStartYieldsEveryDefault)
{
    // A map silently drops an entry whose key is already there, so the count catches a doubled
    // line in the table as well as a lost one.
    EXPECT_EQ(DEFAULTS.size(), 109u);
    // Defaults from construction on, before any configuration is read.
    for (const auto& [id, value] : DEFAULTS) {
        expectDefault(id, value);
    }
    // These two are still unset here; the upgrade below fills them.
    EXPECT_EQ(settings().getInteger(S::VERSION_ID), 0);
    EXPECT_EQ(settings().getString(S::SCREENSHOT_DIRECTORY), "");
    // No file exists yet, and that is no error: the load succeeds and the defaults stay.
    ASSERT_TRUE(load());
    upgradeSettings();
    // The upgrade must not disturb any other default on its way.
    for (const auto& [id, value] : DEFAULTS) {
        expectDefault(id, value);
    }
    EXPECT_EQ(settings().getInteger(S::VERSION_ID), 20100000);
    EXPECT_EQ(settings().getInteger(S::PORTABLE_MODE), 0);
    EXPECT_FALSE(settings().isPortable());
    EXPECT_EQ(settings().getInteger(S::USE_MEMCACHED_SPRITES_TO_SAVE), 0);
    EXPECT_EQ(settings().getString(S::SCREENSHOT_DIRECTORY),
              folders_.home().string() + "/My Pictures/QIV/"); // no desktop documents folder is set up
    // A first start without a configuration file is no reason for a message.
    EXPECT_TRUE(frontEnd_->messages.empty());
}

TEST_F(Settings, SaveWritesEveryKeyInItsGroup)
{
    ASSERT_TRUE(load());
    ASSERT_TRUE(save());
    ASSERT_TRUE(std::filesystem::exists(userSettingsFile()));
    EXPECT_FALSE(std::filesystem::exists(portableFile()));

    // Reads the file with the toolkit's own class, so a mistake shared by the store's load and
    // save cannot hide.
    wxFileInputStream stream(userSettingsFile().string());
    wxFileConfig saved(stream);
    const std::map<std::string, int> keysPerGroup = {
        {"/View", 15}, {"/Version", 14}, {"/Editor", 39}, {"/Graphics", 22},
        {"/UI", 13},   {"/Window", 6},   {"/Hotkeys", 1}, {"/", 1},
    };
    // The counts add up to 111: the 109 defaults of the table plus VERSION_ID and
    // SCREENSHOT_DIRECTORY. A new setting has to be added to its group here.
    for (const auto& [group, count] : keysPerGroup) {
        saved.SetPath(group);
        EXPECT_EQ(saved.GetNumberOfEntries(false), static_cast<size_t>(count)) << group;
    }
    // The number of groups is counted from the current path, so it has to return to the root
    // first. Seven groups remain, as the eighth row above is the root itself.
    saved.SetPath("/");
    EXPECT_EQ(saved.GetNumberOfGroups(false), 7u);
    // The fallback of -5 differs from each expected value, so a key that was not written fails the
    // check.
    EXPECT_EQ(saved.Read("/Editor/USE_AUTOMAGIC", -5L), 1L);
    EXPECT_EQ(saved.Read("/Graphics/USE_MEMCACHED_SPRITES", -5L), 0L);
    EXPECT_EQ(saved.Read("/GOTO_WEBSITE_ON_BOOT", -5L), 0L);
    // These two exist only in memory: one is saved under the name of the setting in use, the other
    // follows from where the file was found.
    EXPECT_FALSE(saved.Exists("/Graphics/USE_MEMCACHED_SPRITES_TO_SAVE"));
    EXPECT_FALSE(saved.Exists("/PORTABLE_MODE"));
}

TEST_F(Settings, ValuesSurviveARestartInTheUserFile)
{
    ASSERT_TRUE(load());
    SettingsStore& store = settings();
    // Holds what a text format or the toolkit might alter: a letter outside ASCII, a variable name
    // that could be expanded, a percent sign, quotes, and spaces at the end.
    const std::string folder = "/srv/\xC3\xA4 client $HOME %s \"quoted\" ";
    // Line breaks inside a value must not end its line in the file.
    const std::string hotkeys = "ground:{grass}\nnone:{}\n";
    store.setInteger(S::UNDO_SIZE, -250);
    store.setInteger(S::WINDOW_WIDTH, 2147483647);
    // Takes more digits than the six that printing a float gives by default, so a shortened number
    // would come back different.
    store.setFloat(S::SCROLL_SPEED, 0.1234567f);
    store.setFloat(S::ZOOM_SPEED, 1.4f);
    store.setString(S::TIBIA_DATA_DIR_860, folder);
    store.setString(S::NUMERICAL_HOTKEYS, hotkeys);
    // An empty string is a value too and must come back empty.
    store.setString(S::RECENT_FILES, "");
    restart();
    EXPECT_EQ(store.getInteger(S::UNDO_SIZE), -250);
    EXPECT_EQ(store.getInteger(S::WINDOW_WIDTH), 2147483647);
    EXPECT_EQ(store.getFloat(S::SCROLL_SPEED), 0.1234567f);
    EXPECT_EQ(store.getFloat(S::ZOOM_SPEED), 1.4f);
    EXPECT_EQ(store.getString(S::TIBIA_DATA_DIR_860), folder);
    EXPECT_EQ(store.getString(S::NUMERICAL_HOTKEYS), hotkeys);
    EXPECT_EQ(store.getString(S::RECENT_FILES), "");
    EXPECT_EQ(store.getInteger(S::PORTABLE_MODE), 0);
}

TEST_F(Settings, PortableFileIsReadAndRewrittenWhereItWas)
{
    // Only two keys are given, so the others have to keep their defaults.
    writeFile(portableFile(), "[Editor]\nUNDO_SIZE=123\n[Version]\nTIBIA_DATA_DIR_740=/games/old\n");
    ASSERT_TRUE(load());
    SettingsStore& store = settings();
    EXPECT_TRUE(store.isPortable());
    EXPECT_EQ(store.getInteger(S::PORTABLE_MODE), 1);
    EXPECT_EQ(store.getInteger(S::UNDO_SIZE), 123);
    EXPECT_EQ(store.getString(S::TIBIA_DATA_DIR_740), "/games/old");
    EXPECT_EQ(store.getInteger(S::UNDO_MEM_SIZE), 40);

    store.setFloat(S::ZOOM_SPEED, 2.75f);
    store.setString(S::SCREENSHOT_FORMAT, "jpg");
    store.setInteger(S::UNDO_MEM_SIZE, -7);
    {
        // The save goes to the file that was read, wherever the program is now.
        TempDir elsewhere;
        // The store has to remember the full path from the load; a relative name would now point
        // into this folder.
        ScopedWorkingDirectory moved(elsewhere.path());
        ASSERT_TRUE(save());
        EXPECT_FALSE(std::filesystem::exists(elsewhere.path() / "qiv.cfg"));
    }
    EXPECT_FALSE(std::filesystem::exists(userSettingsFile()));
    // 2.75 has an exact binary form, so its text in the file is predictable.
    EXPECT_NE(readFile(portableFile()).find("ZOOM_SPEED=2.75"), std::string::npos);

    // The inner scope has ended and the process is back in the first folder, where load() finds
    // the portable file again.
    settings().reset();
    ASSERT_TRUE(load());
    EXPECT_TRUE(store.isPortable());
    EXPECT_EQ(store.getFloat(S::ZOOM_SPEED), 2.75f);
    EXPECT_EQ(store.getString(S::SCREENSHOT_FORMAT), "jpg");
    EXPECT_EQ(store.getInteger(S::UNDO_MEM_SIZE), -7);
    // A value that came from the file and was not touched survives the rewrite.
    EXPECT_EQ(store.getInteger(S::UNDO_SIZE), 123);
}

TEST_F(Settings, MemoryCacheChoiceTakesEffectAtTheNextStart)
{
    // The current version number keeps the upgrade from clearing the choice, which it does for
    // older files.
    writeFile(userSettingsFile(), "[Graphics]\nUSE_MEMCACHED_SPRITES=1\n[Version]\nVERSION_ID=20100000\n");
    ASSERT_TRUE(load());
    upgradeSettings();
    SettingsStore& store = settings();
    EXPECT_EQ(store.getInteger(S::USE_MEMCACHED_SPRITES), 1);
    EXPECT_EQ(store.getInteger(S::USE_MEMCACHED_SPRITES_TO_SAVE), 1);

    // The running program goes by USE_MEMCACHED_SPRITES, while this slot holds the choice for the
    // next start. The save writes it under the other one's key, so the value in use stays 1 until
    // the reload reads 0.
    store.setInteger(S::USE_MEMCACHED_SPRITES_TO_SAVE, 0);
    ASSERT_TRUE(save());
    EXPECT_EQ(store.getInteger(S::USE_MEMCACHED_SPRITES), 1);
    settings().reset();
    ASSERT_TRUE(load());
    EXPECT_EQ(store.getInteger(S::USE_MEMCACHED_SPRITES), 0);
}

TEST_F(Settings, UpgradeDependsOnTheStoredVersion)
{
    // The rows sit on both sides of two limits. Below 10005000 the memory cache choice is cleared,
    // below 20000000 the client version goes back to 20. So 10004999 loses both, 10005000 and
    // 19999999 lose only the client version, and 20000000 keeps both. A file without a version
    // counts as older than all of them.
    const struct {
        const char* version; // empty: no VERSION_ID stored
        int clientVersion;
        int memoryCache;
    } cases[] = {
        {"", 20, 0},
        {"10004999", 20, 0},
        {"10005000", 20, 1},
        {"19999999", 20, 1},
        {"20000000", 31, 1},
        {"20100000", 31, 1},
    };
    for (const auto& c : cases) {
        // Drops the values of the previous row, which the store would otherwise carry into this
        // one.
        settings().reset();
        std::string text = "[Editor]\nDEFAULT_CLIENT_VERSION=31\n[Graphics]\nUSE_MEMCACHED_SPRITES=1\n";
        if (*c.version) {
            text += std::string("[Version]\nVERSION_ID=") + c.version + "\n";
        }
        writeFile(userSettingsFile(), text);
        ASSERT_TRUE(load());
        upgradeSettings();
        EXPECT_EQ(settings().getInteger(S::DEFAULT_CLIENT_VERSION), c.clientVersion) << c.version;
        EXPECT_EQ(settings().getInteger(S::USE_MEMCACHED_SPRITES_TO_SAVE), c.memoryCache) << c.version;
        // The upgrade changes only what will be saved; the value in use stays as loaded.
        EXPECT_EQ(settings().getInteger(S::USE_MEMCACHED_SPRITES), 1) << c.version;
        EXPECT_EQ(settings().getInteger(S::VERSION_ID), 20100000) << c.version;
    }
}

TEST_F(Settings, OldVersionResetsTheClientVersionUntilSaved)
{
    writeFile(userSettingsFile(), "[Editor]\nDEFAULT_CLIENT_VERSION=31\n[Version]\nVERSION_ID=100\n");
    ASSERT_TRUE(load());
    upgradeSettings();
    EXPECT_EQ(settings().getInteger(S::DEFAULT_CLIENT_VERSION), 20);
    // The upgrade has also raised the version number, so the save in restart() stores the new one.
    // The second upgrade then finds nothing to reset, and the user's choice of 31 holds.
    settings().setInteger(S::DEFAULT_CLIENT_VERSION, 31);
    restart();
    upgradeSettings();
    EXPECT_EQ(settings().getInteger(S::DEFAULT_CLIENT_VERSION), 31);
}

TEST_F(Settings, ChosenScreenshotFolderSurvivesTheUpgrade)
{
    // Without a version the upgrade treats the file as old, yet it fills in the screenshot folder
    // only where none is set.
    writeFile(userSettingsFile(), "[Graphics]\nSCREENSHOT_DIRECTORY=/home/pics/\n");
    ASSERT_TRUE(load());
    upgradeSettings();
    EXPECT_EQ(settings().getString(S::SCREENSHOT_DIRECTORY), "/home/pics/");
}

TEST_F(Settings, UnwritableSaveReportsFailure)
{
    // The configuration folder's place is taken by a plain file.
    writeFile(folders_.configHome(), "not a folder");
    // With no readable file behind that path the load still succeeds on the defaults; only the
    // save has to fail.
    ASSERT_TRUE(load());
    settings().setInteger(S::UNDO_SIZE, 9);
    std::string error;
    // Calls the store directly, because the fixture's save() would count the failure as an error
    // of the test.
    EXPECT_FALSE(settings().save(error));
    EXPECT_NE(error.find("Could not save the settings"), std::string::npos) << error;
    // The user is told exactly once, with the same text the caller gets.
    ASSERT_EQ(frontEnd_->messages.size(), 1u);
    EXPECT_EQ(frontEnd_->messages[0].caption, "Error");
    EXPECT_EQ(frontEnd_->messages[0].text, error);
}

TEST_F(Settings, FailedSaveLeavesThePortableFileIntact)
{
    const std::string original = "[Editor]\nUNDO_SIZE=77\n";
    writeFile(portableFile(), original);
    // The load fixes the portable file as the target of the save, so the swap below has to come
    // after it.
    ASSERT_TRUE(load());
    // A folder in the way of the new file's name makes the final rename fail.
    settings().setInteger(S::UNDO_SIZE, 5);
    std::filesystem::remove(portableFile());
    // The inner folder keeps the target from being empty, so a rename cannot simply replace it.
    std::filesystem::create_directories(portableFile() / "occupied");
    std::string error;
    EXPECT_FALSE(settings().save(error));
    EXPECT_TRUE(std::filesystem::is_directory(portableFile() / "occupied"));
    // Only the blocking folder may remain, so the failed save must also have removed the new file
    // it was preparing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(workingFolder_.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(Settings, DamagedFileKeepsTheDefaultsOfWhatItLacks)
{
    // Mixes a group header without its bracket, stray bytes, and values that are no number, too
    // large or not valid UTF-8. The load has to take what it can and still report success.
    const std::string damaged = std::string("[Editor\nUNDO_SIZE=77x\n\xFF\xFEgarbage\n") +
                                "[Editor]\nUNDO_MEM_SIZE=notanumber\nGROUP_ACTIONS=0\nSCROLL_SPEED=1e999\n"
                                "[Graphics]\nCURSOR_RED=99999999999\nSCREENSHOT_FORMAT=\xE4\n";
    writeFile(userSettingsFile(), damaged);
    ASSERT_TRUE(load());
    SettingsStore& store = settings();
    // Text that is no number leaves the default of 40.
    EXPECT_EQ(store.getInteger(S::UNDO_MEM_SIZE), 40);
    EXPECT_EQ(store.getInteger(S::GROUP_ACTIONS), 0);
    // A number too large for an int stops at the highest one.
    EXPECT_EQ(store.getInteger(S::CURSOR_RED), 2147483647);
    EXPECT_EQ(store.getInteger(S::WINDOW_WIDTH), 700);
    // The lone byte E4 is not valid UTF-8; whatever it is read as, the value must not be lost.
    EXPECT_FALSE(store.getString(S::SCREENSHOT_FORMAT).empty());
    // Values read from a damaged file must not prevent the next save.
    ASSERT_TRUE(save());
}

TEST_F(Settings, LinesTheReaderCannotTakeAreToldOnceWithoutToolkitChecks)
{
    // The handler is a plain function pointer, so its lambda cannot capture and needs a static
    // counter. It is set to zero separately because it keeps its value if the test is repeated in
    // one process.
    static int toolkitChecks = 0;
    toolkitChecks = 0;
    const wxAssertHandler_t previous = wxSetAssertHandler(
        [](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++toolkitChecks; });
    // An empty key, a group given twice, a line without "=".
    writeFile(userSettingsFile(), "[Editor]\n=1\nUNDO_SIZE=77\n[View]\nSHOW_GRID=1\n[Editor]\nGROUP_ACTIONS=0\nx\n");
    const bool loaded = load();
    // Restored before the first ASSERT, which could otherwise leave the test with the counting
    // handler still installed.
    wxSetAssertHandler(previous);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(toolkitChecks, 0);
    // This value and GROUP_ACTIONS come from the two separate Editor groups, so the second group
    // adds to the first instead of replacing it.
    EXPECT_EQ(settings().getInteger(S::UNDO_SIZE), 77);
    EXPECT_EQ(settings().getInteger(S::SHOW_GRID), 1);
    EXPECT_EQ(settings().getInteger(S::GROUP_ACTIONS), 0);
    // Three bad lines lead to one warning, which names the file, not to one message each.
    ASSERT_EQ(frontEnd_->messages.size(), 1u);
    EXPECT_EQ(frontEnd_->messages[0].caption, "Warning");
    EXPECT_NE(frontEnd_->messages[0].text.find(userSettingsFile().string()), std::string::npos);
}

TEST_F(Settings, APortableFileThatIsALinkIsWrittenThroughIt)
{
    TempDir shared;
    writeFile(shared.path() / "qiv.cfg", "[Editor]\nUNDO_SIZE=5\n");
    std::filesystem::create_symlink(shared.path() / "qiv.cfg", portableFile());
    ASSERT_TRUE(load());
    settings().setInteger(S::UNDO_SIZE, 77);
    // A save ends by renaming a new file into place. Done on the link itself, that would replace
    // the link with a plain file and leave the shared one at 5, so the target has to be resolved
    // first.
    ASSERT_TRUE(save());
    EXPECT_TRUE(std::filesystem::is_symlink(portableFile()));
    EXPECT_NE(readFile(shared.path() / "qiv.cfg").find("UNDO_SIZE=77"), std::string::npos);
}
