/*
 * Carries the preferences between the settings store and the form the window shows, one direction
 * per public function. Reading turns each stored value into something a control can show: numbers
 * are clamped, and known values become entry numbers through the tables below. Writing turns them
 * back through the same tables and compares with the store first where an untouched control must
 * not alter a setting, or where the caller has to react to a change. Both directions must
 * therefore agree on the tables and on speedSliderPosition.
 */
#include "gui/core/preferences_form.h"

#include "gui/core/preference_rows.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using S = SettingId;

// In each of these tables a value's index is its entry number in the choice control, for reading
// and writing alike. Entry 1 of the icon backgrounds stores 88, so reordering a table changes what
// a selection means.
const int ICON_BACKGROUNDS[] = {0, 88, 255};
const char* const SCREENSHOT_FORMATS[] = {"png", "jpg", "tga", "bmp"};
const char* const PALETTE_STYLES[] = {"large icons", "small icons", "listbox"};
const int DEFAULT_CLIENTS[] = {1, 3, 7, 8, 10, 12, 15, 17, 20};
// The index of 20, the last of the nine clients above. It has to move along when the table grows.
constexpr int NEWEST_DEFAULT_CLIENT_ENTRY = 8;
// The largest slider position a speed gives, far beyond any useful speed.
constexpr double LARGEST_SPEED_POSITION = 1000000.0;

// The index of the first equal value, or -1. It compares with ==, which for C strings would
// compare addresses, so texts go through stringEntryOf instead.
template <typename Value, std::size_t count>
int entryOf(const Value (&values)[count], const Value& value)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (values[i] == value) {
            return int(i);
        }
    }
    return -1;
}

int stringEntryOf(const char* const* values, std::size_t count, const std::string& text)
{
    for (std::size_t i = 0; i < count; ++i) {
        // With a std::string on the left this compares characters, and case counts: "PNG" is not
        // found.
        if (text == values[i]) {
            return int(i);
        }
    }
    return -1;
}

// The entry of a format the screenshot code knows by this spelling; -1 for
// any other text.
int screenshotFormatEntry(const std::string& format)
{
    if (format == "jpeg") {
        return 1;
    }
    return stringEntryOf(SCREENSHOT_FORMATS, std::size(SCREENSHOT_FORMATS), format);
}

// A setting missing from the form counts as no selection, like a stored -1. The writers pass the
// result through inRange before they index a table.
int selectedEntry(const PreferencesForm& form, SettingId setting)
{
    const auto found = form.choices.find(setting);
    return found == form.choices.end() ? -1 : found->second;
}

bool inRange(int entry, std::size_t count)
{
    return entry >= 0 && std::size_t(entry) < count;
}

CursorColour readColour(const SettingsStore& store, SettingId red, SettingId green, SettingId blue, SettingId alpha)
{
    // Keeps the low eight bits rather than clamping: 256 becomes 0 and -1 becomes 255.
    const auto byte = [&store](SettingId id) { return store.getInteger(id) & 0xFF; };
    return {byte(red), byte(green), byte(blue), byte(alpha)};
}

// Takes no alpha setting: a colour's alpha is read into the form, but writing leaves the stored
// one as it is.
void writeColour(const CursorColour& colour, SettingsStore& store, SettingId red, SettingId green, SettingId blue)
{
    store.setInteger(red, colour.red);
    store.setInteger(green, colour.green);
    store.setInteger(blue, colour.blue);
}

// With onlyExactlyOne a stored 2 shows as unchecked, otherwise as checked. Since writing stores
// only 0 or 1, that 2 then becomes 0 or 1 accordingly.
void readCheckBoxes(const std::vector<PreferenceCheckBox>& rows, const SettingsStore& store, bool onlyExactlyOne,
                    PreferencesForm& form)
{
    for (const PreferenceCheckBox& row : rows) {
        const int value = store.getInteger(row.setting);
        form.checked[row.setting] = onlyExactlyOne ? value == 1 : value != 0;
    }
}

void readSpins(const std::vector<PreferenceSpin>& rows, const SettingsStore& store, PreferencesForm& form)
{
    for (const PreferenceSpin& row : rows) {
        // A number outside the row's range enters the form already clamped, and writeSpins stores
        // the clamped number even if the user never touched the control. std::clamp needs the
        // row's minimum not to exceed its maximum.
        form.numbers[row.setting] = std::clamp(store.getInteger(row.setting), row.minimum, row.maximum);
    }
}

void readChoices(const SettingsStore& store, PreferencesForm& form)
{
    const int background = entryOf(ICON_BACKGROUNDS, store.getInteger(S::ICON_BACKGROUND));
    // A background outside the table shows as entry 0. A stored 50 is thus written back as 0,
    // which writeIconBackground reports as a change.
    form.choices[S::ICON_BACKGROUND] = std::max(background, 0);
    // An unknown format shows as "png" and is replaced by it on writing, because its own entry,
    // -1, differs from the 0 shown.
    form.choices[S::SCREENSHOT_FORMAT] = std::max(screenshotFormatEntry(store.getString(S::SCREENSHOT_FORMAT)), 0);
    // Here an unknown text stays at -1, unlike the other choices, so the write skips it and the
    // stored text survives.
    for (const PreferenceField& style : paletteStyleFields()) {
        form.choices[style.setting] =
            stringEntryOf(PALETTE_STYLES, std::size(PALETTE_STYLES), store.getString(style.setting));
    }
    const int client = entryOf(DEFAULT_CLIENTS, store.getInteger(S::DEFAULT_CLIENT_VERSION));
    // An unlisted client version shows as the last entry, and writing then stores 20.
    form.choices[S::DEFAULT_CLIENT_VERSION] = client < 0 ? NEWEST_DEFAULT_CLIENT_ENTRY : client;
}

void writeCheckBoxes(const PreferencesForm& form, SettingsStore& store)
{
    // Walks the form rather than the row tables, so a setting the form does not hold is not
    // written.
    for (const auto& [setting, checked] : form.checked) {
        store.setInteger(setting, checked ? 1 : 0);
    }
}

void writeSpins(const PreferencesForm& form, SettingsStore& store)
{
    for (const auto& [setting, number] : form.numbers) {
        store.setInteger(setting, number);
    }
}

bool writeIconBackground(const PreferencesForm& form, SettingsStore& store)
{
    const int entry = selectedEntry(form, S::ICON_BACKGROUND);
    if (!inRange(entry, std::size(ICON_BACKGROUNDS))) {
        return false;
    }
    const int background = ICON_BACKGROUNDS[entry];
    // Must be compared before the store below overwrites the old value, or no change would ever be
    // seen.
    const bool changed = store.getInteger(S::ICON_BACKGROUND) != background;
    store.setInteger(S::ICON_BACKGROUND, background);
    return changed;
}

void writeScreenshotFormat(const PreferencesForm& form, SettingsStore& store)
{
    const int entry = selectedEntry(form, S::SCREENSHOT_FORMAT);
    // Compares entries, not spellings: a stored "jpeg" and the selected "jpg" are both entry 1, so
    // nothing is written.
    if (!inRange(entry, std::size(SCREENSHOT_FORMATS)) ||
        entry == screenshotFormatEntry(store.getString(S::SCREENSHOT_FORMAT))) {
        return;
    }
    store.setString(S::SCREENSHOT_FORMAT, SCREENSHOT_FORMATS[entry]);
}

// Without a selection the setting stays as it is.
void storePaletteStyle(int entry, SettingId setting, SettingsStore& store)
{
    if (inRange(entry, std::size(PALETTE_STYLES))) {
        store.setString(setting, PALETTE_STYLES[entry]);
    }
}

void writePaletteStyles(const PreferencesForm& form, SettingsStore& store)
{
    for (const PreferenceField& style : paletteStyleFields()) {
        storePaletteStyle(selectedEntry(form, style.setting), style.setting, store);
    }
}

void writeDefaultClient(const PreferencesForm& form, SettingsStore& store)
{
    const int entry = selectedEntry(form, S::DEFAULT_CLIENT_VERSION);
    if (inRange(entry, std::size(DEFAULT_CLIENTS))) {
        store.setInteger(S::DEFAULT_CLIENT_VERSION, DEFAULT_CLIENTS[entry]);
    }
}

void writeSpeeds(const PreferencesForm& form, SettingsStore& store)
{
    const float scroll = store.getFloat(S::SCROLL_SPEED);
    // The position alone carries no sign, so the direction is compared as well. A speed of 1.44
    // shows as 14 and is kept while both match. Moving the slider to 15 stores 1.5, and ticking
    // the inverse box at 14 stores -1.4.
    const bool scrollKept =
        form.scrollSpeedPosition == speedSliderPosition(scroll) && form.inversedScroll == (scroll < 0.0f);
    if (!scrollKept) {
        const double sign = form.inversedScroll ? -1.0 : 1.0;
        store.setFloat(S::SCROLL_SPEED, float(form.scrollSpeedPosition * sign / 10.0));
    }
    // Zoom has no direction box. A negative stored speed survives while the slider stays put, and
    // any move stores a positive one.
    if (form.zoomSpeedPosition != speedSliderPosition(store.getFloat(S::ZOOM_SPEED))) {
        store.setFloat(S::ZOOM_SPEED, float(form.zoomSpeedPosition / 10.0));
    }
}

} // namespace

int speedSliderPosition(float speed)
{
    const double tenths = std::fabs(double(speed)) * 10.0;
    // Written as a negation so that NaN, which fails every comparison, lands here too and gives 0.
    // Infinity and huge speeds give the largest position, which keeps lround and the cast to int
    // within range.
    if (!(tenths < LARGEST_SPEED_POSITION)) {
        return std::isnan(tenths) ? 0 : int(LARGEST_SPEED_POSITION);
    }
    return int(std::lround(tenths));
}

// A stored speed of 15 has position 150, so the range then ends at 150 instead of 100.
int speedSliderMaximum(int position)
{
    return std::max(position, 100);
}

PreferencesForm readPreferencesForm(const SettingsStore& store)
{
    PreferencesForm form;
    // Only the general rows demand exactly 1; the groups below take any value but 0 as checked.
    readCheckBoxes(generalCheckBoxes(), store, true, form);
    readSpins(generalSpins(), store, form);
    // The loop runs over pointers, so the row lists are not copied.
    for (const auto* rows : {&editorCheckBoxes(), &graphicsCheckBoxes(), &largeIconCheckBoxes(), &mouseCheckBoxes(),
                             &clientCheckBoxes()}) {
        readCheckBoxes(*rows, store, false, form);
    }
    readCheckBoxes({TEXTURE_MANAGEMENT_CHECK_BOX}, store, false, form);
    readSpins(textureSpins(), store, form);
    readChoices(store, form);
    form.folders[S::SCREENSHOT_DIRECTORY] = store.getString(S::SCREENSHOT_DIRECTORY);
    for (const PreferenceField& folder : clientFolderFields()) {
        form.folders[folder.setting] = store.getString(folder.setting);
    }
    // Reads the value in force, not the one saved for the next start, so the form does not show a
    // switch made earlier in the same run.
    form.memcachedSprites = store.getInteger(S::USE_MEMCACHED_SPRITES) != 0;
    form.cursor = readColour(store, S::CURSOR_RED, S::CURSOR_GREEN, S::CURSOR_BLUE, S::CURSOR_ALPHA);
    form.secondaryCursor =
        readColour(store, S::CURSOR_ALT_RED, S::CURSOR_ALT_GREEN, S::CURSOR_ALT_BLUE, S::CURSOR_ALT_ALPHA);
    const float scroll = store.getFloat(S::SCROLL_SPEED);
    form.inversedScroll = scroll < 0.0f;
    form.scrollSpeedPosition = speedSliderPosition(scroll);
    form.zoomSpeedPosition = speedSliderPosition(store.getFloat(S::ZOOM_SPEED));
    return form;
}

PreferencesWriteResult writePreferencesForm(const PreferencesForm& form, SettingsStore& store)
{
    PreferencesWriteResult result;
    writeCheckBoxes(form, store);
    writeSpins(form, store);
    // The sprite loader keeps the value in force; the next start reads this.
    result.restartNeeded = form.memcachedSprites != (store.getInteger(S::USE_MEMCACHED_SPRITES) != 0);
    // Goes to a separate setting, so the value in force stays available for comparison. If the
    // user applies the switch and then applies it back, the second write reports no restart.
    store.setInteger(S::USE_MEMCACHED_SPRITES_TO_SAVE, form.memcachedSprites ? 1 : 0);
    result.iconCacheStale = writeIconBackground(form, store);
    for (const auto& [setting, folder] : form.folders) {
        store.setString(setting, folder);
    }
    writeScreenshotFormat(form, store);
    writeColour(form.cursor, store, S::CURSOR_RED, S::CURSOR_GREEN, S::CURSOR_BLUE);
    writeColour(form.secondaryCursor, store, S::CURSOR_ALT_RED, S::CURSOR_ALT_GREEN, S::CURSOR_ALT_BLUE);
    writePaletteStyles(form, store);
    writeSpeeds(form, store);
    writeDefaultClient(form, store);
    return result;
}
