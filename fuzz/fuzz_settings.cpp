// Feeds arbitrary bytes to the settings store as the user's settings file
// (in a configuration folder of the process's own), reads the hotkeys
// and the palette layout out of it as start-up does, saves it, and checks
// that once saved, every setting reads back from the next save as it was.
// The first save may rightly differ from what was read: the upgrade of an
// old file (its version) changes what the next start gets.
#include "model/folders.h"
#include "model/settings.h"
#include "shell/core/hotkey_slot.h"
#include "shell/core/palette_layout_text.h"

#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr const char* PORTABLE_SETTINGS_FILE = "qiv.cfg";

// The user's settings file, in a configuration folder of the process's own.
// The working directory stays as it is (the fuzzer's corpus may be named
// relative to it), so a portable "qiv.cfg" there would be overwritten: the
// target refuses to run beside one.
const std::string& settingsFile()
{
    static const std::string file = [] {
        if (std::filesystem::exists(PORTABLE_SETTINGS_FILE)) {
            std::fprintf(stderr, "fuzz_settings: a %s lies in the working directory\n", PORTABLE_SETTINGS_FILE);
            std::abort();
        }
        const std::filesystem::path home =
            std::filesystem::temp_directory_path() / ("fuzz_settings." + std::to_string(getpid()));
        ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        const std::filesystem::path folder = home / APPLICATION_FOLDER_NAME;
        std::filesystem::create_directories(folder);
        return (folder / "settings.cfg").string();
    }();
    return file;
}

bool writeSettingsFile(const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(settingsFile().c_str(), "wb");
    if (!file) {
        return false;
    }
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

struct SettingValues {
    std::vector<std::string> texts;
    std::vector<int> integers;
    std::vector<float> floats;
};

SettingValues allSettings()
{
    SettingValues values;
    for (int index = 0; index < SETTING_COUNT; ++index) {
        const auto id = static_cast<SettingId>(index);
        values.texts.push_back(settings().getString(id));
        values.integers.push_back(settings().getInteger(id));
        values.floats.push_back(settings().getFloat(id));
    }
    return values;
}

bool sameFloat(float one, float other)
{
    return one == other || (std::isnan(one) && std::isnan(other));
}

void loadAsStartUpDoes()
{
    std::string error;
    settings().load(error);
    upgradeSettings();
    hotkeysFromText(settings().getString(SettingId::NUMERICAL_HOTKEYS));
    splitPaletteLayout(settings().getString(SettingId::PALETTE_LAYOUT));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t maxInput = 64 * 1024;
    if (size > maxInput) {
        return 0;
    }
    if (!writeSettingsFile(data, size)) {
        return 0;
    }
    settings().reset();
    loadAsStartUpDoes();
    std::string error;
    if (!settings().save(error)) {
        std::abort();
    }
    settings().reset();
    loadAsStartUpDoes();
    const SettingValues loaded = allSettings();
    if (!settings().save(error)) {
        std::abort();
    }
    settings().reset();
    loadAsStartUpDoes();
    const SettingValues reloaded = allSettings();
    for (int index = 0; index < SETTING_COUNT; ++index) {
        if (loaded.texts[index] != reloaded.texts[index] || loaded.integers[index] != reloaded.integers[index] ||
            !sameFloat(loaded.floats[index], reloaded.floats[index])) {
            std::abort();
        }
    }
    settings().reset();
    return 0;
}
