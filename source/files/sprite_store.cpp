/*
 * Holds the sprites and shared pictures and limits how many icons and textures stay in memory. The
 * sprite map is split by sign: negative ids are the editor's own sprites, ids from 0 up are
 * GameSprites, and the walks from lower_bound(0) and the casts rely on that. The icon queue holds
 * plain pointers into this map, so a sprite must leave the queue when it is deleted.
 */
#include "files/sprite_store.h"

#include "files/editor_sprite.h"
#include "files/editor_sprite_artwork.h"
#include "files/editor_sprite_id.h"
#include "files/normal_image.h"
#include "files/template_image.h"
#include "model/settings.h"

#include <ctime>
#include <utility>

namespace {

std::int64_t calendarSeconds()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace

SpriteStore::SpriteStore() : clock_(calendarSeconds), lastCleanTime_(calendarSeconds()) {}

SpriteStore::~SpriteStore()
{
    // The GameSprites' outfit pictures and the shared pictures give their
    // textures back while the texture seam is still there.
    sprites_.clear();
    images_.clear();
}

void SpriteStore::clear()
{
    sprites_.erase(sprites_.lower_bound(0), sprites_.end());
    images_.clear();
    // The queued pointers refer to the GameSprites erased above, so they must go before anything
    // reads the queue again.
    iconCleanupQueue_.clear();
    itemCount_ = 0;
    creatureCount_ = 0;
    // Reset after the images are gone: one that reported its texture deleted after the reset would
    // take the count to -1.
    loadedTextureCount_ = 0;
    lastCleanTime_ = now();
    sprFileName_.clear();
}

Sprite* SpriteStore::getSprite(int id) const
{
    auto it = sprites_.find(id);
    return it == sprites_.end() ? nullptr : it->second.get();
}

GameSprite* SpriteStore::getGameSprite(int id) const
{
    return id < 0 ? nullptr : static_cast<GameSprite*>(getSprite(id));
}

GameSprite* SpriteStore::getCreatureSprite(int lookType) const
{
    // Look types come from creature files as any 32-bit number. Outfits are
    // numbered from 1: look type 0 would name the last item's sprite.
    if (lookType < 1 || lookType > creatureCount_) {
        return nullptr;
    }
    // Outfits follow the items in one numbering: with 5000 items, look type 1 is id 5001.
    return getGameSprite(lookType + itemCount_);
}

GameSprite& SpriteStore::createGameSprite(int id)
{
    auto sprite = std::make_unique<GameSprite>(*this);
    GameSprite& result = *sprite;
    std::unique_ptr<Sprite>& slot = sprites_[id];
    // The old sprite is deleted by the assignment below. A pointer to it left in the queue would
    // later be used by addToIconCleanupQueue.
    if (slot) {
        std::erase(iconCleanupQueue_, slot.get());
    }
    slot = std::move(sprite);
    return result;
}

GameSprite::NormalImage& SpriteStore::findOrCreateImage(std::uint16_t pictureId)
{
    auto& slot = images_[pictureId];
    if (!slot) {
        slot = std::make_unique<GameSprite::NormalImage>(*this, pictureId);
    }
    return *slot;
}

GameSprite::NormalImage* SpriteStore::findImage(std::uint16_t pictureId) const
{
    auto it = images_.find(pictureId);
    return it == images_.end() ? nullptr : it->second.get();
}

std::unique_ptr<TextureBackend> SpriteStore::setTextureBackend(std::unique_ptr<TextureBackend> backend)
{
    std::swap(textureBackend_, backend);
    return backend;
}

void SpriteStore::setClock(Clock clock)
{
    clock_ = clock ? std::move(clock) : Clock(calendarSeconds);
    // Two clocks need not share a starting point, so the old clean time means nothing to the new
    // one.
    lastCleanTime_ = now();
}

bool SpriteStore::isMemcached() const
{
    return settings().getInteger(SettingId::USE_MEMCACHED_SPRITES) != 0;
}

void SpriteStore::addToIconCleanupQueue(GameSprite& sprite)
{
    iconCleanupQueue_.push_back(&sprite);
    const int threshold = settings().getInteger(SettingId::SOFTWARE_CLEAN_THRESHOLD);
    const std::size_t limit = threshold >= 100 ? std::size_t(threshold) : 100;
    if (iconCleanupQueue_.size() <= limit) {
        return;
    }
    // With a limit of 1800 and a batch of 500, the 1801st entry starts a batch and 1301 remain.
    // With 101 entries and the same batch, the loop ends after 51, as taken then exceeds the 50
    // left.
    const int batch = settings().getInteger(SettingId::SOFTWARE_CLEAN_SIZE);
    // A batch stops at about half of the queue when it would be larger.
    for (std::size_t taken = 0; batch > 0 && taken < std::size_t(batch) && taken < iconCleanupQueue_.size(); ++taken) {
        iconCleanupQueue_.front()->unloadIcons();
        iconCleanupQueue_.pop_front();
    }
}

void SpriteStore::clearIconCache()
{
    for (auto it = sprites_.lower_bound(0); it != sprites_.end(); ++it) {
        it->second->unloadIcons();
    }
}

void SpriteStore::cleanTextures()
{
    if (!settings().getInteger(SettingId::TEXTURE_MANAGEMENT)) {
        return;
    }
    const std::int64_t time = now();
    // Both limits must be exceeded. With a pulse of 15, a pass at second 100 allows the next at
    // 116; calls that return here do not move the clean time.
    if (loadedTextureCount_ <= settings().getInteger(SettingId::TEXTURE_CLEAN_THRESHOLD) ||
        time - lastCleanTime_ <= settings().getInteger(SettingId::TEXTURE_CLEAN_PULSE)) {
        return;
    }
    forEachImage([time](GameSprite::Image& image) { image.cleanTexture(time); });
    lastCleanTime_ = time;
}

void SpriteStore::unloadTextures()
{
    forEachImage([](GameSprite::Image& image) {
        if (image.isLoaded()) {
            image.unloadGlTexture();
        }
    });
}

// The visitor must not add or remove sprites or images, as both maps are being walked.
void SpriteStore::forEachImage(const std::function<void(GameSprite::Image&)>& visit)
{
    for (auto& [pictureId, image] : images_) {
        visit(*image);
    }
    for (auto it = sprites_.lower_bound(0); it != sprites_.end(); ++it) {
        for (const auto& image : static_cast<GameSprite&>(*it->second).outfitImages()) {
            visit(*image);
        }
    }
}

bool SpriteStore::loadEditorSprites()
{
    for (int id = EDITOR_SPRITE_SELECTION_SHADOW; id <= EDITOR_SPRITE_DRAWING_MODE_BUTTON; ++id) {
        sprites_[id] = std::make_unique<EditorSprite>(drawEditorSprite(id, 16), drawEditorSprite(id, 32));
    }
    return true;
}
