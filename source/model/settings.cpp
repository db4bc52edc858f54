/*
 * Holds the editor's settings in typed slots and moves them between built-in defaults, the
 * toolkit's configuration object and a file. One table, KEYED_SETTINGS, drives all three
 * directions of transfer. The constructor fills in the defaults, load picks and parses the file
 * and reads it into the slots, and save writes the slots out and replaces the file. Getters and
 * setters work on memory alone, so a change reaches the file at the next save. upgradeSettings
 * needs the stored version and therefore belongs after load.
 */
#include "model/settings.h"

#include "model/atomic_file_writer.h"
#include "model/text_helpers.h"
#include "model/folders.h"
#include "model/reporter.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>

#include <wx/debug.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

namespace {

// The file that makes the editor portable when it lies in the working directory.
constexpr const char* PORTABLE_FILE_NAME = "qiv.cfg";
// The settings file inside the per-user configuration folder.
constexpr const char* USER_SETTINGS_FILE_NAME = "settings.cfg";

enum class SettingType { STRING, INTEGER, FLOAT };

// One row of the table. The type selects which of the three defaults is used; the other two are
// fillers set by the macros below.
struct KeyedSetting {
    const char* group;
    const char* key;
    SettingId id;
    SettingType type;
    int integerDefault;
    float floatDefault;
    const char* stringDefault;
};

constexpr const char* PALETTE_LAYOUT_DEFAULT =
    "name=02c30f6048629894000011bc00000002;caption=Palette;state=2099148;dir=4;layer=0;row=0;pos=0;"
    "prop=100000;bestw=245;besth=100;minw=-1;minh=-1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1";
constexpr const char* MINIMAP_LAYOUT_DEFAULT =
    "name=066e2bc8486298990000259a00000003;caption=Minimap;state=2099151;dir=4;layer=0;row=0;pos=0;"
    "prop=100000;bestw=170;besth=130;minw=-1;minh=-1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=221;floath=164";
constexpr const char* NUMERICAL_HOTKEYS_DEFAULT =
    "none:{}\nnone:{}\nnone:{}\nnone:{}\nnone:{}\nnone:{}\nnone:{}\nnone:{}\nnone:{}\nnone:{}\n";

// Each key is the name of its SettingId.
#define INTEGER_SETTING(group, name, value) {group, #name, SettingId::name, SettingType::INTEGER, value, 0.0f, ""}
// The key in the file is the spelled-out name, so renaming a SettingId makes values stored under
// the old name unreachable and the default comes back.
#define FLOAT_SETTING(group, name, value) {group, #name, SettingId::name, SettingType::FLOAT, 0, value, ""}
#define STRING_SETTING(group, name, value) {group, #name, SettingId::name, SettingType::STRING, 0, 0.0f, value}

// Every keyed slot, groups in the order the configuration is visited.
const KeyedSetting KEYED_SETTINGS[] = {
    INTEGER_SETTING("/View", TRANSPARENT_FLOORS, 0),
    INTEGER_SETTING("/View", TRANSPARENT_ITEMS, 0),
    INTEGER_SETTING("/View", SHOW_ALL_FLOORS, 1),
    INTEGER_SETTING("/View", SHOW_INGAME_BOX, 0),
    INTEGER_SETTING("/View", SHOW_GRID, 0),
    INTEGER_SETTING("/View", SHOW_EXTRA, 1),
    INTEGER_SETTING("/View", SHOW_SHADE, 1),
    INTEGER_SETTING("/View", SHOW_SPECIAL_TILES, 1),
    INTEGER_SETTING("/View", SHOW_SPAWNS, 1),
    INTEGER_SETTING("/View", SHOW_ITEMS, 1),
    INTEGER_SETTING("/View", HIGHLIGHT_ITEMS, 0),
    INTEGER_SETTING("/View", SHOW_CREATURES, 1),
    INTEGER_SETTING("/View", SHOW_HOUSES, 1),
    INTEGER_SETTING("/View", SHOW_BLOCKING, 0),
    INTEGER_SETTING("/View", SHOW_ONLY_TILEFLAGS, 0),

    INTEGER_SETTING("/Version", VERSION_ID, 0),
    STRING_SETTING("/Version", TIBIA_DATA_DIR_740, ""),
    STRING_SETTING("/Version", TIBIA_DATA_DIR_760, ""),
    STRING_SETTING("/Version", TIBIA_DATA_DIR_800, ""),
    STRING_SETTING("/Version", TIBIA_DATA_DIR_810, ""),
    STRING_SETTING("/Version", TIBIA_DATA_DIR_820, ""),
    STRING_SETTING("/Version", TIBIA_DATA_DIR_840, ""),
    STRING_SETTING("/Version", TIBIA_DATA_DIR_850, ""),
    STRING_SETTING("/Version", TIBIA_DATA_DIR_854, ""),
    STRING_SETTING("/Version", TIBIA_DATA_DIR_860, ""),
    INTEGER_SETTING("/Version", CHECK_SIGNATURES, 1),
    INTEGER_SETTING("/Version", USE_CUSTOM_DATA_DIRECTORY, 0),
    STRING_SETTING("/Version", DATA_DIRECTORY, ""),
    STRING_SETTING("/Version", EXTENSIONS_DIRECTORY, ""),

    STRING_SETTING("/Editor", RECENT_FILES, ""),
    INTEGER_SETTING("/Editor", WORKER_THREADS, 1),
    INTEGER_SETTING("/Editor", MERGE_MOVE, 0),
    INTEGER_SETTING("/Editor", MERGE_PASTE, 0),
    INTEGER_SETTING("/Editor", UNDO_SIZE, 400),
    INTEGER_SETTING("/Editor", UNDO_MEM_SIZE, 40),
    INTEGER_SETTING("/Editor", GROUP_ACTIONS, 1),
    INTEGER_SETTING("/Editor", SELECTION_TYPE, 0),
    INTEGER_SETTING("/Editor", COMPENSATED_SELECT, 1),
    FLOAT_SETTING("/Editor", SCROLL_SPEED, 3.5f),
    FLOAT_SETTING("/Editor", ZOOM_SPEED, 1.4f),
    INTEGER_SETTING("/Editor", SWITCH_MOUSEBUTTONS, 0),
    INTEGER_SETTING("/Editor", DOUBLECLICK_PROPERTIES, 1),
    INTEGER_SETTING("/Editor", LISTBOX_EATS_ALL_EVENTS, 1),
    INTEGER_SETTING("/Editor", BORDER_IS_GROUND, 1),
    INTEGER_SETTING("/Editor", BORDERIZE_PASTE, 1),
    INTEGER_SETTING("/Editor", BORDERIZE_DRAG, 1),
    INTEGER_SETTING("/Editor", BORDERIZE_DRAG_THRESHOLD, 6000),
    INTEGER_SETTING("/Editor", BORDERIZE_PASTE_THRESHOLD, 10000),
    INTEGER_SETTING("/Editor", ALWAYS_MAKE_BACKUP, 0),
    INTEGER_SETTING("/Editor", USE_AUTOMAGIC, 1),
    INTEGER_SETTING("/Editor", HOUSE_BRUSH_REMOVE_ITEMS, 0),
    INTEGER_SETTING("/Editor", AUTO_ASSIGN_DOORID, 1),
    INTEGER_SETTING("/Editor", ERASER_LEAVE_UNIQUE, 1),
    INTEGER_SETTING("/Editor", WARN_FOR_DUPLICATE_ID, 1),
    INTEGER_SETTING("/Editor", JUMP_USE_RAW, 0),
    INTEGER_SETTING("/Editor", ALLOW_CREATURES_WITHOUT_SPAWN, 0),
    INTEGER_SETTING("/Editor", DEFAULT_SPAWNTIME, 60),
    INTEGER_SETTING("/Editor", MAX_SPAWN_RADIUS, 30),
    INTEGER_SETTING("/Editor", CURRENT_SPAWN_RADIUS, 5),
    INTEGER_SETTING("/Editor", CREATE_MAP_ON_STARTUP, 1),
    INTEGER_SETTING("/Editor", DEFAULT_CLIENT_VERSION, 20),
    INTEGER_SETTING("/Editor", RAW_LIKE_NERODA, 1),
    INTEGER_SETTING("/Editor", USE_UPDATER, -1),
    STRING_SETTING("/Editor", UPDATE_URL, ""),
    STRING_SETTING("/Editor", PRODUCT_WEBSITE, "https://ostrel-map-editor.example.org/"),
    INTEGER_SETTING("/Editor", ONLY_ONE_INSTANCE, 1),
    INTEGER_SETTING("/Editor", USE_760_HOUSES, 0),
    INTEGER_SETTING("/Editor", LIVE_SCRAMBLE_KEY, 0x5A),

    INTEGER_SETTING("/Graphics", TEXTURE_MANAGEMENT, 1),
    INTEGER_SETTING("/Graphics", TEXTURE_CLEAN_PULSE, 15),
    INTEGER_SETTING("/Graphics", TEXTURE_LONGEVITY, 20),
    INTEGER_SETTING("/Graphics", TEXTURE_CLEAN_THRESHOLD, 2500),
    INTEGER_SETTING("/Graphics", SOFTWARE_CLEAN_THRESHOLD, 1800),
    INTEGER_SETTING("/Graphics", SOFTWARE_CLEAN_SIZE, 500),
    INTEGER_SETTING("/Graphics", ICON_BACKGROUND, 0),
    INTEGER_SETTING("/Graphics", HARD_REFRESH_RATE, 200),
    INTEGER_SETTING("/Graphics", HIDE_ITEMS_WHEN_ZOOMED, 1),
    STRING_SETTING("/Graphics", SCREENSHOT_DIRECTORY, ""),
    STRING_SETTING("/Graphics", SCREENSHOT_FORMAT, "png"),
    INTEGER_SETTING("/Graphics", USE_MEMCACHED_SPRITES, 0),
    INTEGER_SETTING("/Graphics", MINIMAP_UPDATE_DELAY, 333),
    INTEGER_SETTING("/Graphics", MINIMAP_VIEW_BOX, 1),
    INTEGER_SETTING("/Graphics", CURSOR_RED, 0),
    INTEGER_SETTING("/Graphics", CURSOR_GREEN, 166),
    INTEGER_SETTING("/Graphics", CURSOR_BLUE, 0),
    INTEGER_SETTING("/Graphics", CURSOR_ALPHA, 128),
    INTEGER_SETTING("/Graphics", CURSOR_ALT_RED, 0),
    INTEGER_SETTING("/Graphics", CURSOR_ALT_GREEN, 166),
    INTEGER_SETTING("/Graphics", CURSOR_ALT_BLUE, 0),
    INTEGER_SETTING("/Graphics", CURSOR_ALT_ALPHA, 128),

    INTEGER_SETTING("/UI", USE_LARGE_CONTAINER_ICONS, 1),
    INTEGER_SETTING("/UI", USE_LARGE_CHOOSE_ITEM_ICONS, 1),
    INTEGER_SETTING("/UI", USE_LARGE_TERRAIN_TOOLBAR, 0),
    INTEGER_SETTING("/UI", USE_LARGE_DOODAD_SIZEBAR, 1),
    INTEGER_SETTING("/UI", USE_LARGE_ITEM_SIZEBAR, 1),
    INTEGER_SETTING("/UI", USE_LARGE_HOUSE_SIZEBAR, 1),
    INTEGER_SETTING("/UI", USE_LARGE_RAW_SIZEBAR, 1),
    INTEGER_SETTING("/UI", USE_GUI_SELECTION_SHADOW, 0),
    INTEGER_SETTING("/UI", PALETTE_COL_COUNT, 8),
    STRING_SETTING("/UI", PALETTE_TERRAIN_STYLE, "large icons"),
    STRING_SETTING("/UI", PALETTE_DOODAD_STYLE, "large icons"),
    STRING_SETTING("/UI", PALETTE_ITEM_STYLE, "listbox"),
    STRING_SETTING("/UI", PALETTE_RAW_STYLE, "listbox"),

    STRING_SETTING("/Window", PALETTE_LAYOUT, PALETTE_LAYOUT_DEFAULT),
    INTEGER_SETTING("/Window", MINIMAP_VISIBLE, 0),
    STRING_SETTING("/Window", MINIMAP_LAYOUT, MINIMAP_LAYOUT_DEFAULT),
    INTEGER_SETTING("/Window", WINDOW_HEIGHT, 500),
    INTEGER_SETTING("/Window", WINDOW_WIDTH, 700),
    INTEGER_SETTING("/Window", WINDOW_MAXIMIZED, 0),

    STRING_SETTING("/Hotkeys", NUMERICAL_HOTKEYS, NUMERICAL_HOTKEYS_DEFAULT),

    INTEGER_SETTING("/", GOTO_WEBSITE_ON_BOOT, 0),
};

#undef INTEGER_SETTING
#undef FLOAT_SETTING
#undef STRING_SETTING

// The name is resolved against the working folder at the moment of the call. load keeps the result
// in configFile_, so a later change of folder does not move the file that save writes.
std::string portableFilePath()
{
    std::error_code ignored;
    // On failure absolute gives an empty path, which load then takes as not portable.
    return std::filesystem::absolute(PORTABLE_FILE_NAME, ignored).string();
}

std::string userSettingsFilePath()
{
    return userConfigFolder() + APPLICATION_FOLDER_NAME + "/" + USER_SETTINGS_FILE_NAME;
}

// Links are followed, and a path that cannot be examined counts as no regular file.
bool isRegularFile(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

// A configuration bound to no file: reading and writing its file is done here,
// so that the toolkit never writes one behind the store's back.
std::unique_ptr<wxFileConfig> emptyConfiguration()
{
    return std::make_unique<wxFileConfig>(wxString(), wxString(), wxString(), wxString(), 0);
}

// Stored texts are kept as they are: a "$" in a folder name is not a variable.
void installConfiguration(std::unique_ptr<wxFileConfig> config)
{
    config->SetExpandEnvVars(false);
    // Set hands the new object to the toolkit and returns the previous one, which the caller must
    // delete; deleting null, when there was none, does nothing.
    delete wxConfigBase::Set(config.release());
}

// Leaves the toolkit without a configuration, so the next call of currentConfiguration starts with
// an empty one.
void dropConfiguration()
{
    delete wxConfigBase::Set(nullptr);
}

// The toolkit's current configuration, an empty one when none is set.
wxConfigBase& currentConfiguration()
{
    // The argument false keeps the toolkit from creating its own default configuration, which
    // would be bound to a file.
    if (!wxConfigBase::Get(false)) {
        installConfiguration(emptyConfiguration());
    }
    return *wxConfigBase::Get(false);
}

// A long is wider than an int on 64-bit Linux, so a stored 3000000000 becomes 2147483647 instead
// of wrapping to a negative number.
int clampToInt(long value)
{
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

// Converting a finite double outside the range of float is undefined, so 1e300 is held to FLT_MAX
// first. Infinities and NaN have a float form and pass through unchanged.
float clampToFloat(double value)
{
    return std::isfinite(value) ? static_cast<float>(std::clamp<double>(value, -FLT_MAX, FLT_MAX))
                                : static_cast<float>(value);
}

// The shortest decimal text that reads back as the same float; the
// toolkit's own form keeps only six digits.
wxString floatText(float value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    // to_chars writes no terminating zero, so the length comes from the end pointer it returns.
    // 3.5f becomes the three characters 3.5.
    return wxString(text, static_cast<std::size_t>(result.ptr - text));
}

// Saves the configuration into memory and returns its bytes, so that the file can be replaced in
// one go afterwards. The bytes count only when ok is true.
std::string configurationText(wxFileConfig& config, bool& ok)
{
    wxMemoryOutputStream stream;
    ok = config.Save(stream, wxConvAuto());
    const std::size_t size = static_cast<std::size_t>(stream.GetLength());
    std::string bytes(size, '\0');
    if (size > 0) {
        // Skipped for an empty stream, where there is nothing to copy.
        stream.CopyTo(bytes.data(), size);
    }
    return bytes;
}

void reportError(const std::string& errorText)
{
    reporter().popupDialog("Error", errorText, DIALOG_STYLE_OK);
}

// While it lives, the toolkit's configuration reader neither shows its own
// complaints about a damaged settings file nor stops at its debugging checks
// (an empty key, a group given twice), which it passes safely: the store
// tells the user in its own words instead.
class QuietConfigurationReader : public wxLog {
public:
    // Both hooks are process-wide, so the previous ones are remembered here. The object is meant
    // to live on the stack around the parsing and nothing else, since it silences other log
    // messages as well.
    QuietConfigurationReader() : previousLog_(wxLog::SetActiveTarget(this)), previousAssert_(wxSetAssertHandler(nullptr))
    {
    }
    // Puts both hooks back in the reverse order of their replacement. The previous log target is
    // returned to its place, not deleted.
    ~QuietConfigurationReader() override
    {
        wxSetAssertHandler(previousAssert_);
        wxLog::SetActiveTarget(previousLog_);
    }
    // A copy would put the previous hooks back a second time.
    QuietConfigurationReader(const QuietConfigurationReader&) = delete;
    QuietConfigurationReader& operator=(const QuietConfigurationReader&) = delete;

    bool complained() const { return complained_; }

protected:
    void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override
    {
        // Lower wxLog levels are graver, so this catches warnings and errors but not plain
        // messages. Once set, the flag stays set for the life of the object.
        complained_ = complained_ || level <= wxLOG_Warning;
    }

private:
    wxLog* previousLog_;
    wxAssertHandler_t previousAssert_;
    bool complained_ = false;
};

} // namespace

// The store is built at the first call and already holds the defaults then, so settings can be
// read before load has run.
SettingsStore& settings()
{
    static SettingsStore instance;
    return instance;
}

// The slots have to exist before the transfer, because store silently drops a value whose slot is
// out of range.
SettingsStore::SettingsStore()
{
    resizeSlots();
    transfer(TransferMode::DEFAULTS);
}

// Replaces the slots by untyped ones, which forget both value and type until the next write.
void SettingsStore::resizeSlots()
{
    slots_.assign(SETTING_COUNT, SettingsSlot());
}

// clear alone would keep the memory, so shrink_to_fit asks for its release. Afterwards the getters
// answer 0 or an empty text and the setters do nothing, until the slots are made again.
void SettingsStore::freeSlots()
{
    slots_.clear();
    slots_.shrink_to_fit();
}

// Goes back to the state after construction. Emptying the slots first also clears those outside
// the table, such as PORTABLE_MODE, which the defaults would not touch. With configFile_ cleared,
// the next save chooses its path anew unless a load does so before it.
void SettingsStore::reset()
{
    dropConfiguration();
    resizeSlots();
    portable_ = false;
    configFile_.clear();
    transfer(TransferMode::DEFAULTS);
}

// Answers null for an id outside the slots, which the getters turn into a zero or empty value. The
// negative test comes first, since a negative index converted to size_t would become a huge one.
const SettingsStore::SettingsSlot* SettingsStore::slotAt(SettingId id) const
{
    const int index = static_cast<int>(id);
    if (index < 0 || static_cast<std::size_t>(index) >= slots_.size()) {
        return nullptr;
    }
    return &slots_[static_cast<std::size_t>(index)];
}

SettingsStore::SettingsSlot* SettingsStore::slotAt(SettingId id)
{
    // as_const selects the const overload and keeps this from calling itself. Casting the const
    // away is allowed because the store is not const here.
    return const_cast<SettingsSlot*>(std::as_const(*this).slotAt(id));
}

// The first write fixes the type of a slot, and a later write of another type is ignored. Once the
// defaults are in, setString on UNDO_SIZE leaves the integer 400 in place.
template <typename T>
void SettingsStore::store(SettingId id, const T& value)
{
    SettingsSlot* slot = slotAt(id);
    if (slot && (std::holds_alternative<std::monostate>(*slot) || std::holds_alternative<T>(*slot))) {
        *slot = value;
    }
}

// No conversion takes place: asking for ZOOM_SPEED, a float slot holding 1.4, as an integer gives
// 0 and not 1.
int SettingsStore::getInteger(SettingId id) const
{
    const SettingsSlot* slot = slotAt(id);
    const int* value = slot ? std::get_if<int>(slot) : nullptr;
    return value ? *value : 0;
}

// Booleans are stored as integers, and a value other than 0 is true; the default of USE_UPDATER,
// -1, therefore reads as true.
bool SettingsStore::getBoolean(SettingId id) const
{
    return getInteger(id) != 0;
}

float SettingsStore::getFloat(SettingId id) const
{
    const SettingsSlot* slot = slotAt(id);
    const float* value = slot ? std::get_if<float>(slot) : nullptr;
    return value ? *value : 0.0f;
}

// Returns a copy, so the text stays valid when the slot is changed later.
std::string SettingsStore::getString(SettingId id) const
{
    const SettingsSlot* slot = slotAt(id);
    const std::string* value = slot ? std::get_if<std::string>(slot) : nullptr;
    return value ? *value : std::string();
}

void SettingsStore::setInteger(SettingId id, int value)
{
    store(id, value);
}

void SettingsStore::setFloat(SettingId id, float value)
{
    store(id, value);
}

void SettingsStore::setString(SettingId id, const std::string& value)
{
    store(id, value);
}

// Walks the table once and moves each setting in the direction given by the mode. Slots without a
// row, such as PORTABLE_MODE, are not read from or written to the configuration.
void SettingsStore::transfer(TransferMode mode)
{
    // Defaults need no configuration, so the constructor and reset can run this without creating
    // one.
    wxConfigBase* config = mode == TransferMode::DEFAULTS ? nullptr : &currentConfiguration();
    const char* group = nullptr;
    for (const KeyedSetting& setting : KEYED_SETTINGS) {
        // The pointers are compared, not the texts. Should two equal group names have different
        // addresses, the same path is merely set again. Starting from null makes the first row set
        // its group.
        if (config && setting.group != group) {
            group = setting.group;
            config->SetPath(group);
        }
        const wxString key(setting.key);
        // The memory-cache flag in force now is read at load; the one chosen
        // for the next start is what a save writes.
        const SettingId savedFrom =
            setting.id == SettingId::USE_MEMCACHED_SPRITES ? SettingId::USE_MEMCACHED_SPRITES_TO_SAVE : setting.id;
        switch (setting.type) {
        case SettingType::INTEGER:
            if (mode == TransferMode::DEFAULTS) {
                setInteger(setting.id, setting.integerDefault);
            } else if (mode == TransferMode::READ) {
                long value = setting.integerDefault;
                // A missing key gives the default from the table, so a new setting needs no change
                // to existing files.
                config->Read(key, &value, static_cast<long>(setting.integerDefault));
                setInteger(setting.id, clampToInt(value));
            } else {
                config->Write(key, static_cast<long>(getInteger(savedFrom)));
            }
            break;
        case SettingType::FLOAT:
            if (mode == TransferMode::DEFAULTS) {
                setFloat(setting.id, setting.floatDefault);
            } else if (mode == TransferMode::READ) {
                double value = setting.floatDefault;
                config->Read(key, &value, static_cast<double>(setting.floatDefault));
                setFloat(setting.id, clampToFloat(value));
            } else {
                // Written as text made by floatText, because handing the toolkit a number would
                // cut it to fewer digits.
                config->Write(key, floatText(getFloat(savedFrom)));
            }
            break;
        case SettingType::STRING:
            if (mode == TransferMode::DEFAULTS) {
                setString(setting.id, setting.stringDefault);
            } else if (mode == TransferMode::READ) {
                wxString value;
                // Slots hold UTF-8 and the toolkit its own wide text, so strings are converted on
                // the way in and again on the way out.
                config->Read(key, &value, utf8ToWide(setting.stringDefault));
                setString(setting.id, wideToUtf8(value));
            } else {
                config->Write(key, utf8ToWide(getString(savedFrom)));
            }
            break;
        }
        // The choice for the next start begins as the value just read; without this, a save with
        // no change by the user would write 0 over a stored 1.
        if (mode == TransferMode::READ && setting.id == SettingId::USE_MEMCACHED_SPRITES) {
            setInteger(SettingId::USE_MEMCACHED_SPRITES_TO_SAVE, getInteger(SettingId::USE_MEMCACHED_SPRITES));
        }
    }
    if (config) {
        // The current path belongs to the shared configuration object, so it is set back to the
        // root for whoever uses relative keys next.
        config->SetPath("/");
    }
}

// Chooses the portable file when it exists in the working folder, otherwise the user's own, and
// reads it into the slots. A file that does not exist is no error: the defaults apply and the
// result is true. False means that the file is there but could not be opened; errorText is set in
// that case alone.
bool SettingsStore::load(std::string& errorText)
{
    const std::string portableFile = portableFilePath();
    const bool portable = isRegularFile(portableFile);
    // Kept in the store even if reading fails, so that save writes to the path chosen here.
    configFile_ = portable ? portableFile : userSettingsFilePath();

    std::unique_ptr<wxFileConfig> config;
    bool ok = true;
    bool damaged = false;
    if (isRegularFile(configFile_)) {
        wxFileInputStream stream(toWideFileName(configFile_));
        if (stream.IsOk()) {
            // The quiet reader lives until the end of this block, so normal logging is back before
            // a message is shown below. Its verdict has to be copied out while it still exists.
            QuietConfigurationReader reader;
            config = std::make_unique<wxFileConfig>(stream, wxConvAuto());
            damaged = reader.complained();
        } else {
            ok = false;
            errorText = "Could not read the settings file \"" + configFile_ + "\"; the default settings are used.";
        }
    }
    if (!config) {
        // Reached when the file is missing or could not be opened; reading from an empty
        // configuration gives each keyed setting its default.
        config = emptyConfiguration();
    }
    if (portable) {
        portable_ = true;
        // This slot has no row in the table, so the transfer below does not overwrite it.
        setInteger(SettingId::PORTABLE_MODE, 1);
    } else {
        setInteger(SettingId::PORTABLE_MODE, 0);
    }
    // Must come before the transfer, which reads whatever configuration the toolkit holds at that
    // time.
    installConfiguration(std::move(config));
    transfer(TransferMode::READ);
    // Messages wait until the slots are filled, so code that runs while a box is open sees the
    // loaded values. Damaged lines bring a warning, but the load still counts as successful.
    if (!ok) {
        reportError(errorText);
    } else if (damaged) {
        reporter().popupDialog("Warning",
                               "Some lines of the settings file \"" + configFile_ +
                                   "\" could not be read and are ignored.",
                               DIALOG_STYLE_OK);
    }
    return ok;
}

// Writes the slots into the toolkit's configuration, turns that into text and replaces the file
// with it. False comes with errorText set and the error already shown, so the caller need not
// report it again.
bool SettingsStore::save(std::string& errorText)
{
    // Writing into the loaded configuration, while it is still installed, keeps entries of the
    // file that have no row in the table.
    transfer(TransferMode::WRITE);
    auto* config = dynamic_cast<wxFileConfig*>(wxConfigBase::Get(false));
    if (!config) {
        // Someone replaced the configuration with one the store cannot write
        // out; it is left in place.
        errorText = "Could not save the settings: the configuration cannot be written to a file.";
        reportError(errorText);
        return false;
    }
    // Empty when load has not run since construction or the last reset; the path is then chosen
    // from the portable flag instead of by looking for the file.
    if (configFile_.empty()) {
        configFile_ = portable_ ? portableFilePath() : userSettingsFilePath();
    }
    bool ok = false;
    const std::string text = configurationText(*config, ok);
    // This reason stands when no text could be made; otherwise the writer receives the variable
    // for a reason of its own.
    std::string reason = "the settings could not be put into text";
    if (ok) {
        // Not reached with a failed text, so an incomplete configuration does not replace the
        // existing file.
        ok = writeFileAtomically(configFile_, text, reason);
    }
    // Dropped after a failure too. The slots keep their values, so another save can build a new
    // configuration from them.
    dropConfiguration();
    if (!ok) {
        errorText = "Could not save the settings to \"" + configFile_ + "\": " + reason + ".";
        reportError(errorText);
    }
    return ok;
}

// Brings settings stored under a lower version up to date. Without a stored version the number is
// 0, so both steps run; a stored 10005000 skips the first step and takes the second.
void upgradeSettings()
{
    SettingsStore& store = settings();
    const int version = store.getInteger(SettingId::VERSION_ID);
    if (version < 10005000) {
        // Changes the flag for the next start and leaves the one in force now,
        // USE_MEMCACHED_SPRITES, as it was read.
        store.setInteger(SettingId::USE_MEMCACHED_SPRITES_TO_SAVE, 0);
    }
    if (version < 20000000) {
        store.setInteger(SettingId::DEFAULT_CLIENT_VERSION, 20);
    }
    wxString screenshots = utf8ToWide(store.getString(SettingId::SCREENSHOT_DIRECTORY));
    // A folder the user has chosen is kept; the default under the documents folder fills in an
    // empty value.
    if (screenshots.empty()) {
        screenshots = utf8ToWide(userDocumentsFolder()) + "/My Pictures/QIV/";
    }
    store.setString(SettingId::SCREENSHOT_DIRECTORY, wideToUtf8(screenshots));
    // Set in memory like the rest: until a save writes it, the next load finds the former version
    // and the steps run again.
    store.setInteger(SettingId::VERSION_ID, CURRENT_SETTINGS_VERSION);
}
