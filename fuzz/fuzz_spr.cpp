// Feeds arbitrary bytes to the Tibia.spr reader as a whole file, in both
// caching modes, and decodes every picture it yields.
#include "fuzz_input_file.h"
#include "files/normal_image.h"
#include "files/sprite_store.h"
#include "files/template_image.h"
#include "model/settings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Work grows with the file and the pictures looked at; both are capped. On
// demand every picture opens the file again, so fewer are looked at.
constexpr std::size_t maxInput = 1 << 20;
constexpr std::uint16_t picturesLookedAtOnce = 300;
constexpr std::uint16_t picturesLookedAtOnDemand = 32;

void decodeEveryPicture(const std::string& fileName, bool memcached)
{
    settings().setInteger(SettingId::USE_MEMCACHED_SPRITES, memcached ? 1 : 0);
    SpriteStore store;
    GameSprite& outfit = store.createGameSprite(100);
    outfit.width = outfit.height = outfit.patternX = outfit.patternY = outfit.patternZ = outfit.frames = 1;
    outfit.layers = 2;
    outfit.pictureCount = 2;
    const std::uint16_t pictures = memcached ? picturesLookedAtOnce : picturesLookedAtOnDemand;
    for (std::uint16_t id = 0; id <= pictures; ++id) {
        store.findOrCreateImage(id);
    }
    store.findOrCreateImage(65535);
    outfit.images = {&store.findOrCreateImage(1), &store.findOrCreateImage(2)};

    std::string error;
    std::vector<std::string> warnings;
    if (!store.loadSpr(error, warnings, fileName)) {
        return;
    }
    for (const auto& [id, image] : store.images()) {
        image->getRgbaData();
        image->getRgbData();
    }
    Outfit colours;
    colours.lookHead = 79;
    colours.lookBody = 94;
    colours.lookLegs = 82;
    colours.lookFeet = 88;
    outfit.getTemplateImage(0, colours).getRgbaData();
    outfit.createIcon(SPRITE_SIZE_16x16);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > maxInput) {
        return 0;
    }
    const FuzzInputFile input("fuzz_spr", data, size, ".spr");
    if (!input.written()) {
        return 0;
    }
    decodeEveryPicture(input.name(), true);
    decodeEveryPicture(input.name(), false);
    return 0;
}
