#pragma once
// The one global store of the editor's preferences and remembered state: a
// typed slot for every SettingId, most of them kept in the configuration
// under the key the SettingId is named after.
//
// Reading and writing a setting:
//     settings().getBoolean(SettingId::USE_AUTOMAGIC)
//     settings().setInteger(SettingId::UNDO_SIZE, 200)
//
// A slot takes its type (string, integer or float) from its first set; every
// keyed slot gets it from its built-in default when the store is built, so
// a keyed slot keeps one type for the whole run. No accessor converts between
// types: a getter of another type yields 0, 0.0 or "", a setter of another
// type is ignored, and so is an id outside 0..SETTING_COUNT - 1.
#include <string>
#include <variant>
#include <vector>

enum class SettingId : int {
    NONE = 0, // never read or written
    VERSION_ID = 1,
    USE_CUSTOM_DATA_DIRECTORY = 2,
    DATA_DIRECTORY = 3,
    EXTENSIONS_DIRECTORY = 4,
    MERGE_MOVE = 5,
    TEXTURE_MANAGEMENT = 6,
    TEXTURE_CLEAN_PULSE = 7,
    TEXTURE_CLEAN_THRESHOLD = 8,
    TEXTURE_LONGEVITY = 9,
    HARD_REFRESH_RATE = 10,
    // The value in force for this run, read from the configuration at load.
    USE_MEMCACHED_SPRITES = 11,
    // The value the next save writes under the key USE_MEMCACHED_SPRITES: a
    // change takes effect at the next start.
    USE_MEMCACHED_SPRITES_TO_SAVE = 12,
    SOFTWARE_CLEAN_THRESHOLD = 13,
    SOFTWARE_CLEAN_SIZE = 14,
    TRANSPARENT_FLOORS = 15,
    TRANSPARENT_ITEMS = 16,
    SHOW_INGAME_BOX = 17,
    SHOW_GRID = 18,
    SHOW_EXTRA = 19,
    SHOW_ALL_FLOORS = 20,
    SHOW_CREATURES = 21,
    SHOW_SPAWNS = 22,
    SHOW_HOUSES = 23,
    SHOW_SHADE = 24,
    SHOW_SPECIAL_TILES = 25,
    HIGHLIGHT_ITEMS = 26,
    SHOW_ITEMS = 27,
    SHOW_BLOCKING = 28,
    SHOW_ONLY_TILEFLAGS = 29,
    HIDE_ITEMS_WHEN_ZOOMED = 30,
    GROUP_ACTIONS = 31,
    SCROLL_SPEED = 32,
    ZOOM_SPEED = 33,
    UNDO_SIZE = 34,
    UNDO_MEM_SIZE = 35,
    MERGE_PASTE = 36,
    SELECTION_TYPE = 37,
    COMPENSATED_SELECT = 38,
    BORDER_IS_GROUND = 39,
    BORDERIZE_PASTE = 40,
    BORDERIZE_DRAG = 41,
    BORDERIZE_DRAG_THRESHOLD = 42,
    BORDERIZE_PASTE_THRESHOLD = 43,
    ICON_BACKGROUND = 44,
    ALWAYS_MAKE_BACKUP = 45,
    USE_AUTOMAGIC = 46,
    HOUSE_BRUSH_REMOVE_ITEMS = 47,
    AUTO_ASSIGN_DOORID = 48,
    ERASER_LEAVE_UNIQUE = 49,
    WARN_FOR_DUPLICATE_ID = 50,
    USE_UPDATER = 51,
    JUMP_USE_RAW = 52,
    USE_760_HOUSES = 53,
    USE_LARGE_CONTAINER_ICONS = 54,
    USE_LARGE_CHOOSE_ITEM_ICONS = 55,
    USE_LARGE_TERRAIN_TOOLBAR = 56,
    USE_LARGE_DOODAD_SIZEBAR = 57,
    USE_LARGE_ITEM_SIZEBAR = 58,
    USE_LARGE_HOUSE_SIZEBAR = 59,
    USE_LARGE_RAW_SIZEBAR = 60,
    USE_GUI_SELECTION_SHADOW = 61,
    PALETTE_COL_COUNT = 62,
    PALETTE_TERRAIN_STYLE = 63,
    PALETTE_DOODAD_STYLE = 64,
    PALETTE_ITEM_STYLE = 65,
    PALETTE_RAW_STYLE = 66,
    TIBIA_DATA_DIR_740 = 67,
    TIBIA_DATA_DIR_760 = 68,
    TIBIA_DATA_DIR_800 = 69,
    TIBIA_DATA_DIR_810 = 70,
    TIBIA_DATA_DIR_820 = 71,
    TIBIA_DATA_DIR_840 = 72,
    TIBIA_DATA_DIR_850 = 73,
    TIBIA_DATA_DIR_854 = 74,
    TIBIA_DATA_DIR_860 = 75,
    DEFAULT_CLIENT_VERSION = 76,
    CHECK_SIGNATURES = 77,
    CURSOR_RED = 78,
    CURSOR_GREEN = 79,
    CURSOR_BLUE = 80,
    CURSOR_ALPHA = 81,
    CURSOR_ALT_RED = 82,
    CURSOR_ALT_GREEN = 83,
    CURSOR_ALT_BLUE = 84,
    CURSOR_ALT_ALPHA = 85,
    SCREENSHOT_DIRECTORY = 86,
    SCREENSHOT_FORMAT = 87,
    MAX_SPAWN_RADIUS = 88,
    CURRENT_SPAWN_RADIUS = 89,
    ALLOW_CREATURES_WITHOUT_SPAWN = 90,
    DEFAULT_SPAWNTIME = 91,
    CREATE_MAP_ON_STARTUP = 92,
    SWITCH_MOUSEBUTTONS = 93,
    DOUBLECLICK_PROPERTIES = 94,
    LISTBOX_EATS_ALL_EVENTS = 95,
    RAW_LIKE_NERODA = 96,
    WORKER_THREADS = 97,
    GOTO_WEBSITE_ON_BOOT = 98,
    // 1 when the settings were read from "qiv.cfg" in the working directory.
    PORTABLE_MODE = 99,
    UNUSED = 100, // never read or written
    ONLY_ONE_INSTANCE = 101,
    PALETTE_LAYOUT = 102,
    MINIMAP_VISIBLE = 103,
    MINIMAP_LAYOUT = 104,
    MINIMAP_UPDATE_DELAY = 105,
    MINIMAP_VIEW_BOX = 106,
    WINDOW_HEIGHT = 107,
    WINDOW_WIDTH = 108,
    WINDOW_MAXIMIZED = 109,
    NUMERICAL_HOTKEYS = 110,
    RECENT_FILES = 111,
    // The folder of the update check's "update.php" (an http:// or https://
    // address); empty, the editor never asks for updates.
    UPDATE_URL = 112,
    // The key of the byte-scrambling step of live messages (its low byte);
    // both ends of a session must use the same one.
    LIVE_SCRAMBLE_KEY = 113,
    // The address of the editor's web site, which the help menu and the first
    // start open; empty, the editor opens no web site.
    PRODUCT_WEBSITE = 114,
};

// The highest id, PRODUCT_WEBSITE, is the last slot.
constexpr int SETTING_COUNT = static_cast<int>(SettingId::PRODUCT_WEBSITE) + 1;

// The build number the start-up migration leaves in VERSION_ID.
constexpr int CURRENT_SETTINGS_VERSION = 20100000;

class SettingsStore {
public:
    // What one pass over the keyed slots does.
    enum class TransferMode {
        DEFAULTS = 0, // every slot receives its built-in default
        READ = 1,     // every slot is read from the configuration, its default as fallback
        WRITE = 2,    // every slot is written into the configuration
    };

    // Every slot at its built-in default, not portable.
    SettingsStore();

    int getInteger(SettingId id) const;
    bool getBoolean(SettingId id) const;
    float getFloat(SettingId id) const;
    std::string getString(SettingId id) const;

    void setInteger(SettingId id, int value);
    void setFloat(SettingId id, float value);
    void setString(SettingId id, const std::string& value);

    // Reads the configuration: "qiv.cfg" in the working directory when it
    // exists (portable mode), else the per-user settings file. The file read
    // becomes the toolkit's current configuration and the file the next save
    // writes. False, with the reason in errorText and shown through the
    // Workbench, when an existing file cannot be read; the slots then keep
    // their defaults.
    bool load(std::string& errorText);
    // Writes every keyed slot into the current configuration, writes that to
    // the file it was read from (replacing the file only once the new one is
    // complete) and then drops the configuration. False, with the reason in
    // errorText and shown through the Workbench, when nothing could be written.
    bool save(std::string& errorText);

    void transfer(TransferMode mode);
    bool isPortable() const { return portable_; }

    // Back to a freshly built store: every slot at its default, not
    // portable, no remembered settings file. Any current configuration of the
    // toolkit is dropped.
    void reset();
    // Frees every slot; the store is empty afterwards (program exit).
    void freeSlots();

private:
    // index 0 unset, 1 string, 2 integer, 3 float
    using SettingsSlot = std::variant<std::monostate, std::string, int, float>;

    void resizeSlots();
    const SettingsSlot* slotAt(SettingId id) const;
    SettingsSlot* slotAt(SettingId id);
    template <typename T>
    void store(SettingId id, const T& value);

    std::vector<SettingsSlot> slots_;
    bool portable_ = false;
    // The absolute path of the file the configuration was read from and is
    // saved to; empty before the first load.
    std::string configFile_;
};

// The store of the process, with defaults from its first use on.
SettingsStore& settings();

// The start-up migration, run once right after SettingsStore::load: brings
// settings written by older builds up to date and stamps VERSION_ID with
// CURRENT_SETTINGS_VERSION.
void upgradeSettings();
