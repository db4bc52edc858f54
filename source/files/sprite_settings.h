#pragma once
// The settings the sprite code reads.
// TODO(sprites): read these from the settings store once it is in place.
enum class SpriteSetting {
    USE_MEMCACHED_SPRITES,
    TEXTURE_MANAGEMENT,
    TEXTURE_CLEAN_PULSE,
    TEXTURE_CLEAN_THRESHOLD,
    TEXTURE_LONGEVITY,
    SOFTWARE_CLEAN_THRESHOLD,
    SOFTWARE_CLEAN_SIZE,
    ICON_BACKGROUND,
};

inline int spriteSetting(SpriteSetting setting)
{
    switch (setting) {
    case SpriteSetting::USE_MEMCACHED_SPRITES: return 0;
    case SpriteSetting::TEXTURE_MANAGEMENT: return 1;
    case SpriteSetting::TEXTURE_CLEAN_PULSE: return 15;
    case SpriteSetting::TEXTURE_CLEAN_THRESHOLD: return 2500;
    case SpriteSetting::TEXTURE_LONGEVITY: return 20;
    case SpriteSetting::SOFTWARE_CLEAN_THRESHOLD: return 1800;
    case SpriteSetting::SOFTWARE_CLEAN_SIZE: return 500;
    case SpriteSetting::ICON_BACKGROUND: return 0;
    }
    return 0;
}
