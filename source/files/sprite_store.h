#pragma once
// Everything drawable of the editor: one GameSprite per Tibia.dat object of
// the loaded client release, the editor's own pictures, the shared Tibia.spr
// pictures, and the bookkeeping of textures and icons. The Workbench owns the
// single store.
#include "files/game_sprite.h"
#include "files/texture_backend.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SpriteStore {
public:
    // Seconds of the calendar time; tests install their own clock.
    using Clock = std::function<std::int64_t()>;

    SpriteStore();
    ~SpriteStore();
    SpriteStore(const SpriteStore&) = delete;
    SpriteStore& operator=(const SpriteStore&) = delete;

    // Makes the editor's own pictures (negative ids). Always true.
    bool loadEditorSprites();
    // Reads Tibia.dat: a GameSprite for every object and the shared image of
    // every picture id it uses. The error text is appended to.
    bool loadDat(std::string& error, std::vector<std::string>& warnings, const std::string& fileName);
    // Reads Tibia.spr: in memcached mode the runs of every used picture, on
    // demand only the file name. In memcached mode a warning counts the used
    // pictures that lie past the file's picture count.
    bool loadSpr(std::string& error, std::vector<std::string>& warnings, const std::string& fileName);
    // The compressed runs of a picture, read from the file now; none in
    // memcached mode or when the picture cannot be read.
    std::optional<std::vector<std::uint8_t>> readSpriteData(std::uint16_t pictureId) const;

    // Deletes every GameSprite and image, keeps the editor's pictures.
    void clear();

    Sprite* getSprite(int id) const;
    GameSprite* getGameSprite(int id) const;
    // The GameSprite of a creature outfit (look type + item count); none for
    // a negative look type or a missing id.
    GameSprite* getCreatureSprite(int lookType) const;
    std::uint16_t getItemCount() const { return itemCount_; }
    std::uint16_t getCreatureCount() const { return creatureCount_; }

    // For the Tibia.dat reader: the counts of the header, a new GameSprite
    // under its id (replacing any), and the one shared image of a picture id.
    void setItemCount(std::uint16_t count) { itemCount_ = count; }
    void setCreatureCount(std::uint16_t count) { creatureCount_ = count; }
    GameSprite& createGameSprite(int id);
    GameSprite::NormalImage& findOrCreateImage(std::uint16_t pictureId);
    GameSprite::NormalImage* findImage(std::uint16_t pictureId) const;
    const std::map<std::uint16_t, std::unique_ptr<GameSprite::NormalImage>>& images() const { return images_; }

    // Icons: GameSprites whose icons were built, oldest first; past the limit
    // the oldest lose their icons in a batch.
    void addToIconCleanupQueue(GameSprite& sprite);
    std::size_t iconCleanupQueueSize() const { return iconCleanupQueue_.size(); }
    void clearIconCache();

    // Textures: the map canvas's paint handler calls the clean-up pass after
    // every paint; nothing else does.
    void cleanTextures();
    // Deletes every texture, for when the OpenGL context that holds them
    // goes; pictures and sprites stay and make them again on the next need.
    void unloadTextures();
    // Installs the texture seam (none: no textures are made); returns the
    // previous one. The map view takes its backend out again before its
    // OpenGL context goes, so that later deletions do not reach OpenGL.
    std::unique_ptr<TextureBackend> setTextureBackend(std::unique_ptr<TextureBackend> backend);
    TextureBackend* textureBackend() const { return textureBackend_.get(); }
    int getLoadedTextureCount() const { return loadedTextureCount_; }
    void textureCreated() { ++loadedTextureCount_; }
    void textureDeleted() { --loadedTextureCount_; }

    // Installs a clock (none: the calendar); the clean-up pulse counts from
    // now on.
    void setClock(Clock clock);
    std::int64_t now() const { return clock_(); }
    std::int64_t getLastCleanTime() const { return lastCleanTime_; }
    // The Tibia.spr file kept for on-demand reading; empty when none.
    const std::string& getSprFileName() const { return sprFileName_; }
    // Whether the pictures were read at load (USE_MEMCACHED_SPRITES).
    bool isMemcached() const;

private:
    // The shared pictures, then the coloured outfit pictures.
    void forEachImage(const std::function<void(GameSprite::Image&)>& visit);

    // Declared first so that it outlives every image that holds a texture.
    std::unique_ptr<TextureBackend> textureBackend_;
    Clock clock_;
    std::string sprFileName_;
    std::map<int, std::unique_ptr<Sprite>> sprites_;
    std::map<std::uint16_t, std::unique_ptr<GameSprite::NormalImage>> images_;
    std::deque<GameSprite*> iconCleanupQueue_;
    std::uint16_t itemCount_ = 0;
    std::uint16_t creatureCount_ = 0;
    int loadedTextureCount_ = 0;
    std::int64_t lastCleanTime_ = 0;
};
