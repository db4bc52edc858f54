/*
 * Builds a scrambler from the stored setting, keeping the low byte: 0x1A5 gives the key 0xA5.
 */
#include "live/core/live_scrambler.h"

#include "model/settings.h"

LiveScrambler LiveScrambler::fromSettings()
{
    return LiveScrambler(static_cast<uint8_t>(settings().getInteger(SettingId::LIVE_SCRAMBLE_KEY)));
}
