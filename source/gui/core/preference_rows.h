#pragma once
// The controls of the Preferences window, page by page and in the order the
// pages show them: their texts, tooltips, the settings they stand for, the
// ranges of the spin controls and the entries of the choices with the value
// each entry stores.
#include "model/settings.h"

#include <string>
#include <vector>

struct PreferenceCheckBox {
    const char* text;
    const char* tooltip; // empty: none
    SettingId setting;
};

struct PreferenceSpin {
    const char* label;
    const char* tooltip;
    SettingId setting;
    int minimum;
    int maximum;
};

// A label and a choice, or a label and a folder picker.
struct PreferenceField {
    const char* label;
    const char* tooltip;
    SettingId setting;
};

// General: the four check boxes, then the three spin controls.
const std::vector<PreferenceCheckBox>& generalCheckBoxes();
const std::vector<PreferenceSpin>& generalSpins();
// Editor: nine check boxes, a spacer after the seventh.
const std::vector<PreferenceCheckBox>& editorCheckBoxes();
constexpr int EDITOR_CHECK_BOXES_BEFORE_SPACER = 7;

// Graphics: the two plain check boxes above the memcached-sprites one, and
// the spin controls of the advanced settings.
const std::vector<PreferenceCheckBox>& graphicsCheckBoxes();
extern const PreferenceCheckBox MEMCACHED_SPRITES_CHECK_BOX;
extern const PreferenceCheckBox TEXTURE_MANAGEMENT_CHECK_BOX;
const std::vector<PreferenceSpin>& textureSpins();

// Interface: the four palette styles (two to a row), the seven large-icon
// check boxes, the two mouse check boxes above the inversed-scroll one.
const std::vector<PreferenceField>& paletteStyleFields();
const std::vector<PreferenceCheckBox>& largeIconCheckBoxes();
const std::vector<PreferenceCheckBox>& mouseCheckBoxes();
extern const PreferenceCheckBox INVERSED_SCROLL_CHECK_BOX;

// Client Version: the client folder of every release row, then the two
// check boxes.
const std::vector<PreferenceField>& clientFolderFields();
const std::vector<PreferenceCheckBox>& clientCheckBoxes();

// The entries of a choice and the texts of the entries.
const std::vector<std::string>& iconBackgroundEntries();
const std::vector<std::string>& screenshotFormatEntries();
const std::vector<std::string>& paletteStyleEntries();
const std::vector<std::string>& defaultClientEntries();
