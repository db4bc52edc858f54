// The Preferences window's decisions without a window: what each control
// shows for a stored value, what OK writes back, when a restart is needed,
// when the icons are drawn again, and which client folders the user is told of.
#include "gui/core/client_folder_check.h"
#include "gui/core/preference_rows.h"
#include "gui/core/preferences_form.h"
#include "model/settings.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <variant>

namespace {

using S = SettingId;
using Stored = std::variant<int, float, std::string>;

// The type held by the value picks the setter, so a test row must be written with the setting's
// own type: 25.0f for a speed, not 25.
void store(SettingsStore& settings, SettingId id, const Stored& value)
{
    if (const int* number = std::get_if<int>(&value)) {
        settings.setInteger(id, *number);
    } else if (const float* speed = std::get_if<float>(&value)) {
        settings.setFloat(id, *speed);
    } else {
        // Only the string is left at this point, so std::get cannot throw here.
        settings.setString(id, std::get<std::string>(value));
    }
}

// Only the type of the last argument is used, to pick the getter; its value is ignored. The result
// then holds the same alternative as the row's values, which the comparison of two variants needs
// in order to find them equal.
Stored stored(const SettingsStore& settings, SettingId id, const Stored& like)
{
    if (std::holds_alternative<int>(like)) {
        return settings.getInteger(id);
    }
    if (std::holds_alternative<float>(like)) {
        return settings.getFloat(id);
    }
    return settings.getString(id);
}

// OK with nothing touched: the form as read is written back.
PreferencesWriteResult pressOk(SettingsStore& settings)
{
    // The write result is handed on, so a test can look at the restart and icon flags as well as
    // at the settings.
    return writePreferencesForm(readPreferencesForm(settings), settings);
}

// Makes the value readable in a failure message. Strings are put in quotes, so that an empty one
// can still be seen.
std::string describe(const Stored& value)
{
    return std::visit(
        [](const auto& held) {
            // The choice has to be made at compile time: std::to_string has no overload for a
            // string, so an ordinary if would not compile for that alternative.
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::string>) {
                return "\"" + held + "\"";
            } else {
                return std::to_string(held);
            }
        },
        value);
}

} // namespace

// Each row goes through the whole round trip: store the value, read the form, compare what the
// control shows, press OK, and read the setting back. The shown value and the value after OK are
// listed apart because they can disagree, as with a speed of 0.27 shown at position 3 and still
// stored as 0.27.
TEST(PreferencesForm, EachControlShowsItsStoredValueAndOkWritesBackWhatItShows)
{
    struct Case {
        SettingId setting;
        Stored before;
        // What the control shows: a check box's state, a choice's entry or a
        // slider's position.
        std::function<int(const PreferencesForm&)> shown;
        int expectedShown;
        // Must hold the same type as the value before, since that type decides which getter reads
        // the setting back.
        Stored after;
    };
    // The inner lambda copies the id because it is called after the outer one has returned.
    // Looking up with at() makes a setting that is missing from the form throw, where operator[]
    // would not even compile on a const map.
    const auto checked = [](SettingId id) { return [id](const PreferencesForm& form) { return int(form.checked.at(id)); }; };
    const auto entry = [](SettingId id) { return [id](const PreferencesForm& form) { return form.choices.at(id); }; };
    // Two controls are folded into one signed number: a stored -3.5 is position 35 with the
    // inversed box ticked, which the table lists as -35.
    const auto scroll = [](const PreferencesForm& form) {
        return form.inversedScroll ? -form.scrollSpeedPosition : form.scrollSpeedPosition;
    };
    const auto zoom = [](const PreferencesForm& form) { return form.zoomSpeedPosition; };
    // Positions are tenths rounded to the nearest whole, so 0.27 shows as 3 and 1.45 as 15. Client
    // versions that have no entry, such as 16, 19 and 0, fall to entry 8 and are written as 20. An
    // entry of -1 means that the choice has nothing to show for the value, which OK then leaves
    // alone. Numbers are brought into range on reading: -5 undo steps become 0 and 99 threads
    // become 64.
    const Case cases[] = {
        // Not asked yet: unchecked, and OK answers the start-up question.
        {S::USE_UPDATER, -1, checked(S::USE_UPDATER), 0, 0},
        {S::USE_UPDATER, 1, checked(S::USE_UPDATER), 1, 1},
        // The General page shows only exactly 1 as checked, the others any non-zero value.
        {S::ALWAYS_MAKE_BACKUP, 2, checked(S::ALWAYS_MAKE_BACKUP), 0, 0},
        {S::ONLY_ONE_INSTANCE, 1, checked(S::ONLY_ONE_INSTANCE), 1, 1},
        {S::GROUP_ACTIONS, 2, checked(S::GROUP_ACTIONS), 1, 1},
        {S::MERGE_PASTE, 0, checked(S::MERGE_PASTE), 0, 0},
        {S::USE_LARGE_RAW_SIZEBAR, 7, checked(S::USE_LARGE_RAW_SIZEBAR), 1, 1},
        {S::CHECK_SIGNATURES, 3, checked(S::CHECK_SIGNATURES), 1, 1},
        // The speeds keep their exact values when their sliders are not moved.
        {S::SCROLL_SPEED, -3.5f, scroll, -35, -3.5f},
        {S::SCROLL_SPEED, 3.5f, scroll, 35, 3.5f},
        {S::SCROLL_SPEED, 25.0f, scroll, 250, 25.0f},
        {S::SCROLL_SPEED, 0.27f, scroll, 3, 0.27f},
        {S::ZOOM_SPEED, 1.4f, zoom, 14, 1.4f},
        {S::ZOOM_SPEED, 1.45f, zoom, 15, 1.45f},
        {S::ICON_BACKGROUND, 40, entry(S::ICON_BACKGROUND), 0, 0},
        {S::ICON_BACKGROUND, 88, entry(S::ICON_BACKGROUND), 1, 88},
        {S::ICON_BACKGROUND, 255, entry(S::ICON_BACKGROUND), 2, 255},
        {S::DEFAULT_CLIENT_VERSION, 16, entry(S::DEFAULT_CLIENT_VERSION), 8, 20},
        {S::DEFAULT_CLIENT_VERSION, 17, entry(S::DEFAULT_CLIENT_VERSION), 7, 17},
        {S::DEFAULT_CLIENT_VERSION, 19, entry(S::DEFAULT_CLIENT_VERSION), 8, 20},
        {S::DEFAULT_CLIENT_VERSION, 1, entry(S::DEFAULT_CLIENT_VERSION), 0, 1},
        {S::DEFAULT_CLIENT_VERSION, 0, entry(S::DEFAULT_CLIENT_VERSION), 8, 20},
        // "jpeg" is the JPEG format to the screenshot code: it stays as it is.
        {S::SCREENSHOT_FORMAT, std::string("jpeg"), entry(S::SCREENSHOT_FORMAT), 1, std::string("jpeg")},
        {S::SCREENSHOT_FORMAT, std::string("PNG"), entry(S::SCREENSHOT_FORMAT), 0, std::string("png")},
        {S::SCREENSHOT_FORMAT, std::string("gif"), entry(S::SCREENSHOT_FORMAT), 0, std::string("png")},
        {S::SCREENSHOT_FORMAT, std::string("bmp"), entry(S::SCREENSHOT_FORMAT), 3, std::string("bmp")},
        {S::PALETTE_ITEM_STYLE, std::string("textlistbox"), entry(S::PALETTE_ITEM_STYLE), -1,
         std::string("textlistbox")},
        {S::PALETTE_RAW_STYLE, std::string("small icons"), entry(S::PALETTE_RAW_STYLE), 1,
         std::string("small icons")},
        {S::UNDO_SIZE, -5, [](const PreferencesForm& form) { return form.numbers.at(S::UNDO_SIZE); }, 0, 0},
        {S::WORKER_THREADS, 99, [](const PreferencesForm& form) { return form.numbers.at(S::WORKER_THREADS); }, 64,
         64},
    };
    for (const Case& c : cases) {
        // A new store for each row keeps the other settings at their defaults, so no row depends
        // on the one before it.
        SettingsStore settings;
        store(settings, c.setting, c.before);
        const std::string what = std::to_string(int(c.setting)) + " holding " + describe(c.before);
        // The form is read before OK is pressed, because OK may replace the stored value, as it
        // does for an icon background of 40.
        EXPECT_EQ(c.shown(readPreferencesForm(settings)), c.expectedShown) << what;
        pressOk(settings);
        EXPECT_EQ(stored(settings, c.setting, c.before), c.after) << what;
    }
}

TEST(PreferencesForm, OkWithNothingTouchedThreeTimesChangesNoDefaultSettingNorItsType)
{
    const SettingsStore defaults;
    SettingsStore settings;
    // Pressing more than once shows a drift that a single round trip could hide, such as a value
    // that is rounded a little further each time.
    for (int press = 0; press < 3; ++press) {
        pressOk(settings);
    }
    // The ids run from 1 to one below SETTING_COUNT, so a newly added setting is covered without a
    // change here.
    for (int id = 1; id < SETTING_COUNT; ++id) {
        const auto setting = SettingId(id);
        if (setting == S::USE_UPDATER) {
            continue; // answered: the start-up question is not asked again
        }
        // Each setting is read through all three getters, whatever its own type, and each answer
        // must equal that of the untouched store. Comparing the matching getter alone would say
        // nothing about a setting written back as another type.
        EXPECT_EQ(settings.getInteger(setting), defaults.getInteger(setting)) << id;
        EXPECT_EQ(settings.getFloat(setting), defaults.getFloat(setting)) << id;
        EXPECT_EQ(settings.getString(setting), defaults.getString(setting)) << id;
    }
    // The one setting left out of the loop is checked by itself: its unticked box is written as 0.
    EXPECT_EQ(settings.getInteger(S::USE_UPDATER), 0);
    EXPECT_FLOAT_EQ(settings.getFloat(S::ZOOM_SPEED), 1.4f);
}

TEST(PreferencesForm, AMovedSliderWritesItsTenthsWithTheScrollSign)
{
    SettingsStore settings;
    PreferencesForm form = readPreferencesForm(settings);
    // Slider positions are tenths, and the sign comes from the box: 50 with the box ticked is
    // stored as -5.0, and 13 on the zoom slider as 1.3.
    form.scrollSpeedPosition = 50;
    form.inversedScroll = true;
    form.zoomSpeedPosition = 13;
    writePreferencesForm(form, settings);
    EXPECT_FLOAT_EQ(settings.getFloat(S::SCROLL_SPEED), -5.0f);
    EXPECT_FLOAT_EQ(settings.getFloat(S::ZOOM_SPEED), 1.3f);
    // Only the sign changed: the speed is written from the slider.
    settings.setFloat(S::SCROLL_SPEED, 3.5f);
    form = readPreferencesForm(settings);
    // The position is still the 35 that was read, so the slider counts as unmoved. The old value
    // 3.5 must not be kept all the same, because its sign no longer fits the box.
    form.inversedScroll = true;
    writePreferencesForm(form, settings);
    EXPECT_FLOAT_EQ(settings.getFloat(S::SCROLL_SPEED), -3.5f);

    // The slider ends at 100 unless the stored speed lies beyond that. A speed of 25.0 has
    // position 250, and the range grows to hold it.
    EXPECT_EQ(speedSliderMaximum(35), 100);
    EXPECT_EQ(speedSliderMaximum(250), 250);
    // NaN has no position, and converting it to an integer is undefined in C++, so it needs an
    // answer of its own.
    EXPECT_EQ(speedSliderPosition(std::numeric_limits<float>::quiet_NaN()), 0);
    // Ten times this speed is more than a float can hold, and far more than an int, so the
    // position stops at a fixed limit.
    EXPECT_EQ(speedSliderPosition(3e38f), 1000000);
}

TEST(PreferencesForm, ChosenEntriesWriteTheirValues)
{
    SettingsStore settings;
    settings.setString(S::SCREENSHOT_FORMAT, "jpeg");
    PreferencesForm form = readPreferencesForm(settings);
    // Choices are indexes into the entry lists. The values expected below show what these stand
    // for: entry 2 of the formats is tga, entry 2 of the palette styles listbox, entry 4 of the
    // versions 10 and entry 2 of the backgrounds 255.
    form.choices[S::SCREENSHOT_FORMAT] = 2;
    form.choices[S::PALETTE_TERRAIN_STYLE] = 2;
    form.choices[S::DEFAULT_CLIENT_VERSION] = 4;
    form.choices[S::ICON_BACKGROUND] = 2;
    // An empty folder is a value like any other and is written as it is.
    form.folders[S::TIBIA_DATA_DIR_740] = "";
    // The two escaped bytes are one accented letter in UTF-8; the path must come back with the
    // same bytes.
    form.folders[S::SCREENSHOT_DIRECTORY] = "/shots/caf\xc3\xa9";
    const PreferencesWriteResult result = writePreferencesForm(form, settings);
    EXPECT_TRUE(result.iconCacheStale);
    // Only the memcached switch is tested for a restart in this suite, and it was not touched
    // here.
    EXPECT_FALSE(result.restartNeeded);
    EXPECT_EQ(settings.getString(S::SCREENSHOT_FORMAT), "tga");
    EXPECT_EQ(settings.getString(S::PALETTE_TERRAIN_STYLE), "listbox");
    EXPECT_EQ(settings.getInteger(S::DEFAULT_CLIENT_VERSION), 10);
    EXPECT_EQ(settings.getInteger(S::ICON_BACKGROUND), 255);
    EXPECT_EQ(settings.getString(S::TIBIA_DATA_DIR_740), "");
    EXPECT_EQ(settings.getString(S::SCREENSHOT_DIRECTORY), "/shots/caf\xc3\xa9");
    // The same background again leaves the icons as they are; one the
    // choice cannot show becomes black, and the icons are drawn again.
    EXPECT_FALSE(pressOk(settings).iconCacheStale);
    settings.setInteger(S::ICON_BACKGROUND, 40);
    EXPECT_TRUE(pressOk(settings).iconCacheStale);
    EXPECT_EQ(settings.getInteger(S::ICON_BACKGROUND), 0);
    // JPG chosen over "jpeg" keeps the spelling.
    settings.setString(S::SCREENSHOT_FORMAT, "jpeg");
    form = readPreferencesForm(settings);
    form.choices[S::SCREENSHOT_FORMAT] = 1;
    writePreferencesForm(form, settings);
    EXPECT_EQ(settings.getString(S::SCREENSHOT_FORMAT), "jpeg");
}

TEST(PreferencesForm, TheCursorColoursKeepTheirAlpha)
{
    SettingsStore settings;
    // Both alphas are set to values that differ from those put into the form further down, so a
    // written alpha would show.
    settings.setInteger(S::CURSOR_ALPHA, 128);
    settings.setInteger(S::CURSOR_ALT_ALPHA, 40);
    PreferencesForm form = readPreferencesForm(settings);
    EXPECT_EQ(form.cursor.green, 166);
    EXPECT_EQ(form.cursor.alpha, 128);
    // The form's alphas, 255 and 0, are to be ignored: red, green and blue are written, while the
    // stored 128 and 40 stay.
    form.cursor = {10, 20, 30, 255};
    form.secondaryCursor = {200, 100, 50, 0};
    writePreferencesForm(form, settings);
    EXPECT_EQ(settings.getInteger(S::CURSOR_RED), 10);
    EXPECT_EQ(settings.getInteger(S::CURSOR_GREEN), 20);
    EXPECT_EQ(settings.getInteger(S::CURSOR_BLUE), 30);
    EXPECT_EQ(settings.getInteger(S::CURSOR_ALPHA), 128);
    EXPECT_EQ(settings.getInteger(S::CURSOR_ALT_RED), 200);
    EXPECT_EQ(settings.getInteger(S::CURSOR_ALT_ALPHA), 40);
}

TEST(PreferencesForm, TheMemcachedSwitchNeedsARestartWhileItDiffersFromTheValueInForce)
{
    SettingsStore settings;
    // Two settings take part: this one is the value in force, and the one ending in TO_SAVE
    // receives what OK writes.
    settings.setInteger(S::USE_MEMCACHED_SPRITES, 0);
    PreferencesForm form = readPreferencesForm(settings);
    EXPECT_FALSE(form.memcachedSprites);
    EXPECT_FALSE(pressOk(settings).restartNeeded);
    form.memcachedSprites = true;
    // Every apply compares with the value in force, so each one tells again.
    EXPECT_TRUE(writePreferencesForm(form, settings).restartNeeded);
    EXPECT_TRUE(writePreferencesForm(form, settings).restartNeeded);
    // OK leaves the value in force alone and records the wish beside it. If it changed this one,
    // the second apply above would find no difference and no longer ask for the restart.
    EXPECT_EQ(settings.getInteger(S::USE_MEMCACHED_SPRITES), 0);
    EXPECT_EQ(settings.getInteger(S::USE_MEMCACHED_SPRITES_TO_SAVE), 1);
    // Reopened, the window shows the value in force and OK writes it back.
    EXPECT_FALSE(readPreferencesForm(settings).memcachedSprites);
    EXPECT_FALSE(pressOk(settings).restartNeeded);
    // The 1 that was waiting is replaced by 0, so reopening the window and pressing OK takes back
    // the earlier wish.
    EXPECT_EQ(settings.getInteger(S::USE_MEMCACHED_SPRITES_TO_SAVE), 0);
}

TEST(PreferencesForm, TheRowsOfEveryPageHoldFiftyEightControls)
{
    // General 7, Editor 9, Graphics 14, Interface 16, Client Version 12.
    const std::size_t general = generalCheckBoxes().size() + generalSpins().size();
    const std::size_t editor = editorCheckBoxes().size();
    // The memcached switch, the four choices and pickers beside them.
    const std::size_t graphics = graphicsCheckBoxes().size() + 1 + 5 + 1 + textureSpins().size();
    // The inversed-scroll switch and the two sliders.
    const std::size_t interface = paletteStyleFields().size() + largeIconCheckBoxes().size() +
                                  mouseCheckBoxes().size() + 1 + 2;
    const std::size_t clientVersion = 1 + clientFolderFields().size() + clientCheckBoxes().size();
    // The five counts add up to 58. The bare numbers in the sums above are for controls outside
    // the row tables, so adding such a control means changing its sum by hand.
    EXPECT_EQ(general, 7u);
    EXPECT_EQ(editor, 9u);
    EXPECT_EQ(graphics, 14u);
    EXPECT_EQ(interface, 16u);
    EXPECT_EQ(clientVersion, 12u);
    // Nine entries give the indexes 0 to 8, and 8 is the one that unlisted versions fall back to.
    EXPECT_EQ(defaultClientEntries().size(), 9u);
    EXPECT_EQ(clientFolderFields().back().setting, S::TIBIA_DATA_DIR_860);
}

TEST(ClientFolderCheck, FoldersThatCannotBeUsedAreToldOneLineEach)
{
    TempDir folder;
    const std::string file = folder.file("Tibia.dat");
    writeFile(file, std::string("dat"));
    const std::string missing = folder.file("no such folder");
    // The store is a temporary that is gone after this statement; the form works from its own
    // values.
    PreferencesForm form = readPreferencesForm(SettingsStore());
    EXPECT_EQ(unusableClientFoldersMessage(form), "");
    // Neither a slash at the end of an existing folder nor an empty path is a reason for a
    // message.
    form.folders[S::TIBIA_DATA_DIR_860] = folder.path().string() + "/";
    form.folders[S::TIBIA_DATA_DIR_740] = "";
    EXPECT_EQ(unusableClientFoldersMessage(form), "");
    form.folders[S::TIBIA_DATA_DIR_760] = missing;
    form.folders[S::TIBIA_DATA_DIR_854] = file;
    // The whole text is compared, so the order of the lines counts too: 7.60 comes before 8.54.
    // The two accepted folders, for 8.60 and 7.40, get no line.
    EXPECT_EQ(unusableClientFoldersMessage(form),
              "These client folders cannot be used:\n"
              "Version 7.60 search path: \"" + missing + "\" does not exist.\n"
              "Version 8.54 search path: \"" + file + "\" is not a folder.\n"
              "They are kept; the editor asks for the client files when that version is next loaded.");
}

TEST(ClientFolderCheck, AFolderThatCannotBeReadIsTold)
{
    // Permission bits do not stop the superuser from reading, so the message expected below would
    // not appear.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser reads every folder";
    }
    TempDir folder;
    const std::filesystem::path locked = folder.path() / "locked";
    std::filesystem::create_directory(locked);
    ::chmod(locked.c_str(), 0);
    PreferencesForm form = readPreferencesForm(SettingsStore());
    form.folders[S::TIBIA_DATA_DIR_810] = locked.string();
    // The message is taken while the folder is locked and checked only after its mode is restored,
    // so a failed check does not leave the folder locked.
    const std::string message = unusableClientFoldersMessage(form);
    ::chmod(locked.c_str(), 0700);
    EXPECT_NE(message.find("Version 8.10 search path: \"" + locked.string() + "\" cannot be read."),
              std::string::npos)
        << message;
}
