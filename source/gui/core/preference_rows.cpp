/*
 * Supplies the tables behind the Preferences window: captions, tooltips, the setting of each
 * control, and the limits or entries it offers. Each list is a static inside its function, built
 * on the first call and handed out by const reference, so later calls give the same rows and the
 * reference stays good while the program runs. Three check boxes that stand alone are constants
 * instead. Row order is display order, and nothing here reads or writes a setting.
 */
#include "gui/core/preference_rows.h"

using S = SettingId;

// The values fill PreferenceCheckBox by position: text, tooltip, setting. Text and tooltip have
// the same type, so swapping them still compiles. A row without a tooltip holds "" and not a null
// pointer, so the field can be read as a string in every row.
const std::vector<PreferenceCheckBox>& generalCheckBoxes()
{
    static const std::vector<PreferenceCheckBox> rows = {
        {"Always make map backup", "", S::ALWAYS_MAKE_BACKUP},
        {"Create map on startup", "", S::CREATE_MAP_ON_STARTUP},
        {"Check for updates on startup", "", S::USE_UPDATER},
        {"Open all maps in the same instance",
         "When checked, maps opened using the shell will all be opened in the same instance.", S::ONLY_ONE_INSTANCE},
    };
    return rows;
}

// The last two numbers of a row are its minimum and maximum. The undo queue goes up to 268435456,
// 2 to the power of 28, which fits a 32-bit int. Both undo limits may be 0, while the worker
// threads start at 1, so zero threads is out of range.
const std::vector<PreferenceSpin>& generalSpins()
{
    static const std::vector<PreferenceSpin> rows = {
        {"Undo queue size: ",
         "How many action you can undo, be aware that a high value will increase memory usage.", S::UNDO_SIZE, 0,
         268435456},
        {"Undo maximum memory size (MB): ", "The approximite limit for the memory usage of the undo queue.",
         S::UNDO_MEM_SIZE, 0, 4096},
        {"Worker Threads: ",
         "How many threads the editor will use for intensive operations. This should be equivalent to the amount "
         "of logical processors in your system.",
         S::WORKER_THREADS, 1, 64},
    };
    return rows;
}

// The two merge rows stand below the spacer. The header keeps that split as a number, so adding or
// removing a row before "Use merge move" means changing EDITOR_CHECK_BOXES_BEFORE_SPACER too. The
// long tooltips are neighbouring literals that join with nothing between them, hence the space at
// the end of a piece.
const std::vector<PreferenceCheckBox>& editorCheckBoxes()
{
    static const std::vector<PreferenceCheckBox> rows = {
        {"Group same-type actions",
         "This will group actions of the same type (drawing, selection..) when several take place in consecutive "
         "order.",
         S::GROUP_ACTIONS},
        {"Warn for duplicate IDs", "Warns for most kinds of duplicate IDs.", S::WARN_FOR_DUPLICATE_ID},
        {"House brush removes items",
         "When this option is checked, the house brush will automaticly remove items that will respawn every time "
         "the map is loaded.",
         S::HOUSE_BRUSH_REMOVE_ITEMS},
        {"Auto-assign door ids",
         "This will auto-assign unique door ids to all doors placed with the door brush (or doors painted over "
         "with the house brush).\nDoes NOT affect doors placed using the RAW palette.",
         S::AUTO_ASSIGN_DOORID},
        {"Eraser leaves unique items",
         "The eraser will leave containers with items in them, items with unique or action id and items",
         S::ERASER_LEAVE_UNIQUE},
        {"Allow creatures without spawn",
         "When this option is checked, you can place creatures without placing a spawn, they will NOT be saved, "
         "however",
         S::ALLOW_CREATURES_WITHOUT_SPAWN},
        {"Prevent toporder conflict",
         "When this option is checked, you can not place several items with the same toporder on one tile using a "
         "RAW Brush.",
         S::RAW_LIKE_NERODA},
        {"Use merge move", "Moved tiles won't replace already placed tiles.", S::MERGE_MOVE},
        {"Use merge paste", "Pasted tiles won't replace already placed tiles.", S::MERGE_PASTE},
    };
    return rows;
}

const std::vector<PreferenceCheckBox>& graphicsCheckBoxes()
{
    static const std::vector<PreferenceCheckBox> rows = {
        {"Hide items when zoomed out",
         "When this option is checked, \"loose\" items will be hidden when you zoom very far out.",
         S::HIDE_ITEMS_WHEN_ZOOMED},
        {"Use icon selection shadow",
         "When this option is checked, selected items in the palette menu will be shaded.",
         S::USE_GUI_SELECTION_SHADOW},
    };
    return rows;
}

// A const at namespace level is local to its file by default; the extern declaration in the header
// included above is what lets other files link to it. The same holds for the other two single
// check boxes.
const PreferenceCheckBox MEMCACHED_SPRITES_CHECK_BOX = {
    "Use memcached sprites",
    "When this is checked, sprites will be loaded into memory at startup and unpacked at runtime. This is faster "
    "but consumes more memory.\nIf it is not checked, the editor will use less memory but there will be a "
    "performance decrease due to reading sprites from the disk.",
    S::USE_MEMCACHED_SPRITES};

const PreferenceCheckBox TEXTURE_MANAGEMENT_CHECK_BOX = {"Use texture managment", "", S::TEXTURE_MANAGEMENT};

// All the maximums are 16777216, 2 to the power of 24, but the minimums differ: interval and
// longevity accept 0, both thresholds start at 100, and the clean amount starts at 1, so a clean
// that frees nothing is out of range.
const std::vector<PreferenceSpin>& textureSpins()
{
    static const std::vector<PreferenceSpin> rows = {
        {"Texture clean interval: ", "This controls how often the editor tries to free hardware texture resources.",
         S::TEXTURE_CLEAN_PULSE, 0, 16777216},
        {"Texture longevity: ",
         "This controls for how long (in seconds) that the editor will keep textures in memory before it cleans "
         "them up.",
         S::TEXTURE_LONGEVITY, 0, 16777216},
        {"Texture clean threshold: ",
         "This controls how many textures the editor will hold in memory before it attempts to clean up old "
         "textures. However, an infinite amount MIGHT be loaded.",
         S::TEXTURE_CLEAN_THRESHOLD, 100, 16777216},
        {"Software clean threshold: ",
         "This controls how many GUI sprites (icons) the editor will hold in memory at the same time.",
         S::SOFTWARE_CLEAN_THRESHOLD, 100, 16777216},
        {"Software clean amount: ", "How many sprites the editor will free at once when the limit is exceeded.",
         S::SOFTWARE_CLEAN_SIZE, 1, 16777216},
    };
    return rows;
}

// With two fields to a row, this order puts terrain beside doodad and item beside RAW. The
// settings named here hold the texts that viewStyleFromText reads.
const std::vector<PreferenceField>& paletteStyleFields()
{
    static const std::vector<PreferenceField> rows = {
        {"Terrain Palette Style:", "Configures the look of the terrain palette.", S::PALETTE_TERRAIN_STYLE},
        {"Doodad Palette Style:", "Configures the look of the doodad palette.", S::PALETTE_DOODAD_STYLE},
        {"Item Palette Style:", "Configures the look of the item palette.", S::PALETTE_ITEM_STYLE},
        {"RAW Palette Style:", "Configures the look of the raw palette.", S::PALETTE_RAW_STYLE},
    };
    return rows;
}

const std::vector<PreferenceCheckBox>& largeIconCheckBoxes()
{
    static const std::vector<PreferenceCheckBox> rows = {
        {"Use large terrain palette tool & size icons", "", S::USE_LARGE_TERRAIN_TOOLBAR},
        {"Use large doodad size palette icons", "", S::USE_LARGE_DOODAD_SIZEBAR},
        {"Use large item size palette icons", "", S::USE_LARGE_ITEM_SIZEBAR},
        {"Use large house palette size icons", "", S::USE_LARGE_HOUSE_SIZEBAR},
        {"Use large raw palette size icons", "", S::USE_LARGE_RAW_SIZEBAR},
        {"Use large container view icons", "", S::USE_LARGE_CONTAINER_ICONS},
        {"Use large item picker icons", "", S::USE_LARGE_CHOOSE_ITEM_ICONS},
    };
    return rows;
}

const std::vector<PreferenceCheckBox>& mouseCheckBoxes()
{
    static const std::vector<PreferenceCheckBox> rows = {
        {"Switch mousebuttons", "Switches the right and center mouse button.", S::SWITCH_MOUSEBUTTONS},
        {"Double click for properties",
         "Double clicking on a tile will bring up the properties menu for the top item.", S::DOUBLECLICK_PROPERTIES},
    };
    return rows;
}

// Kept out of mouseCheckBoxes, so code that walks that list does not meet this box and has to take
// it by name.
const PreferenceCheckBox INVERSED_SCROLL_CHECK_BOX = {
    "Use inversed scroll",
    "When this checkbox is checked, dragging the map using the center mouse button will be inversed (default RTS "
    "behaviour).",
    S::SCROLL_SPEED};

// The rows run parallel to defaultClientEntries, from 7.40 at index 0 to 8.60 at index 8, so a
// release added to one list belongs at the same place in the other. The 8.20/8.30 row serves two
// versions with one folder setting.
const std::vector<PreferenceField>& clientFolderFields()
{
    static const std::vector<PreferenceField> rows = {
        {"Version 7.40 search path", "The editor will look for 7.40 Tibia.dat & Tibia.spr here.",
         S::TIBIA_DATA_DIR_740},
        {"Version 7.60 search path", "The editor will look for 7.60 Tibia.dat & Tibia.spr here.",
         S::TIBIA_DATA_DIR_760},
        {"Version 8.00 search path", "The editor will look for 8.00 Tibia.dat & Tibia.spr here.",
         S::TIBIA_DATA_DIR_800},
        {"Version 8.10 search path", "The editor will look for 8.10 Tibia.dat & Tibia.spr here.",
         S::TIBIA_DATA_DIR_810},
        {"Version 8.20/8.30 search path", "The editor will look for 8.20/8.30 Tibia.dat & Tibia.spr here.",
         S::TIBIA_DATA_DIR_820},
        {"Version 8.40 search path", "The editor will look for 8.40 Tibia.dat & Tibia.spr here.",
         S::TIBIA_DATA_DIR_840},
        {"Version 8.50 search path", "The editor will look for 8.50 Tibia.dat & Tibia.spr here.",
         S::TIBIA_DATA_DIR_850},
        {"Version 8.54 search path", "The editor will look for 8.54 Tibia.dat & Tibia.spr here.",
         S::TIBIA_DATA_DIR_854},
        {"Version 8.60 search path", "The editor will look for 8.60 Tibia.dat & Tibia.spr here.",
         S::TIBIA_DATA_DIR_860},
    };
    return rows;
}

// The houses setting also bears on the palette: palettePageKinds takes it as a flag and then lists
// the house page for releases up to 3 too.
const std::vector<PreferenceCheckBox>& clientCheckBoxes()
{
    static const std::vector<PreferenceCheckBox> rows = {
        {"Use houses for old maps",
         "When this option is checked, maps saved using version 7.6 and earlier will use modern housefiles (might "
         "not work with all servers).",
         S::USE_760_HOUSES},
        {"Check file signatures",
         "When this option is not checked, the editor will load any OTB/DAT/SPR combination without complaints. "
         "This may cause graphics bugs.",
         S::CHECK_SIGNATURES},
    };
    return rows;
}

// An entry carries no value of its own, so a caller can tell the choice only by its position, 0 to
// 2, or by its text.
const std::vector<std::string>& iconBackgroundEntries()
{
    static const std::vector<std::string> entries = {"Black background", "Gray background", "White background"};
    return entries;
}

const std::vector<std::string>& screenshotFormatEntries()
{
    static const std::vector<std::string> entries = {"PNG", "JPG", "TGA", "BMP"};
    return entries;
}

// These are captions, not setting texts: viewStyleFromText knows "large icons", "small icons" and
// "listbox", so a caption stored as it stands would leave the present style. Positions 0 to 2
// equal the values of LargeIcons, SmallIcons and ListBox.
const std::vector<std::string>& paletteStyleEntries()
{
    static const std::vector<std::string> entries = {"Large Icons", "Small Icons", "Listbox with Icons"};
    return entries;
}

const std::vector<std::string>& defaultClientEntries()
{
    static const std::vector<std::string> entries = {"7.40", "7.60", "8.00", "8.10", "8.20 & 8.31",
                                                      "8.40", "8.50", "8.54", "8.60"};
    return entries;
}
