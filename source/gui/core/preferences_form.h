#pragma once
// What the controls of the Preferences window hold, as read from the
// settings when the window opens and as OK or Apply writes them back.
//
// A control the user did not touch writes back what it shows; where a
// control can show a setting only approximately, it leaves the setting as
// it is instead: a speed slider still at the speed's position keeps the
// speed exactly (1.4 does not become 1.3 through the slider's tenths), and a
// screenshot format still on the entry of its spelling keeps that spelling
// ("jpeg" stays "jpeg").
#include "model/settings.h"

#include <map>
#include <string>

struct CursorColour {
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 0;
};

struct PreferencesForm {
    // Every plain check box and every spin control, by its setting.
    std::map<SettingId, bool> checked;
    std::map<SettingId, int> numbers;
    // The entry of every choice (icon background, screenshot format, the
    // four palette styles, the default client), by its setting; -1 when none
    // is selected.
    std::map<SettingId, int> choices;
    // The texts of the folder pickers (screenshots, the client folders).
    std::map<SettingId, std::string> folders;
    // The value in force this run; the one written is used from the next start.
    bool memcachedSprites = false;
    CursorColour cursor;
    CursorColour secondaryCursor;
    bool inversedScroll = false;
    // The sliders' positions: tenths of the speed.
    int scrollSpeedPosition = 0;
    int zoomSpeedPosition = 0;
};

PreferencesForm readPreferencesForm(const SettingsStore& store);

// What a write asks of the running editor beyond the settings.
struct PreferencesWriteResult {
    // The memcached-sprites switch differs from the value in force.
    bool restartNeeded = false;
    // The icon background changed: every icon is to be drawn again.
    bool iconCacheStale = false;
};

PreferencesWriteResult writePreferencesForm(const PreferencesForm& form, SettingsStore& store);

// A slider's position of a speed: its tenths, rounded to the nearest.
int speedSliderPosition(float speed);
// A slider's range reaches 100, or further when the position lies beyond.
constexpr int SPEED_SLIDER_MINIMUM = 1;
int speedSliderMaximum(int position);
