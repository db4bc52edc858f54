/*
 * Makes a picture's texture when its name is asked for and deletes it after long disuse, with a
 * textureName_ of 0 marking that there is none, so that a failed creation is tried again at the
 * next request.
 */
#include "files/game_sprite_image.h"

#include "model/settings.h"
#include "files/sprite_store.h"

void GameSprite::Image::cleanTexture(std::int64_t now)
{
    if (isLoaded() && now - lastAccess_ > settings().getInteger(SettingId::TEXTURE_LONGEVITY)) {
        unloadGlTexture();
    }
}

std::uint32_t GameSprite::Image::getHardwareId()
{
    if (!isLoaded()) {
        createGlTexture();
    }
    lastAccess_ = store_.now();
    return textureName_;
}

void GameSprite::Image::createGlTexture()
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
    textureName_ = backend->create(rgba.get());
    if (textureName_ != 0) {
        store_.textureCreated();
    }
}

void GameSprite::Image::unloadGlTexture()
{
    // Call this only while loaded: the deletion is counted without a check, to balance
    // textureCreated.
    store_.textureDeleted();
    if (TextureBackend* backend = store_.textureBackend()) {
        backend->destroy(textureName_);
    }
    textureName_ = 0;
}
