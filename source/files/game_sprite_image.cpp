#include "files/game_sprite_image.h"

#include "model/settings.h"
#include "files/sprite_store.h"

void GameSprite::Image::cleanTexture(std::int64_t now)
{
    if (loaded_ && now - lastAccess_ > settings().getInteger(SettingId::TEXTURE_LONGEVITY)) {
        unloadGlTexture(0);
    }
}

void GameSprite::Image::createGlTexture(std::uint32_t name)
{
    // Without a map view there is nowhere to make textures.
    TextureBackend* backend = store_.textureBackend();
    if (!backend) {
        return;
    }
    PixelBuffer rgba = getRgbaData();
    if (!rgba) {
        return;
    }
    loaded_ = true;
    store_.textureCreated();
    backend->create(name, rgba.get());
}

void GameSprite::Image::unloadGlTexture(std::uint32_t name)
{
    loaded_ = false;
    store_.textureDeleted();
    if (TextureBackend* backend = store_.textureBackend()) {
        backend->destroy(name);
    }
}
