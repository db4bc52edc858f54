#pragma once
// What a map canvas's paint does with its OpenGL context current: the frame
// drawn by the map renderer (nothing while the RenderLock is raised), read
// back when a screenshot is being taken, and the texture clean-up pass that
// runs after every paint. It holds the sprite store's texture seam while it
// lives: make it once the shared context exists and drop it, with the
// context still current, before the context goes.
#include "view/core/map_scene.h"
#include "view/gl/gl_map_layer_cache.h"
#include "view/gl/gl_texture_atlas.h"

#include <cstdint>
#include <vector>

class BaseMap;
class SpriteStore;

class GlMapPainter {
public:
    explicit GlMapPainter(SpriteStore& sprites);
    ~GlMapPainter();
    GlMapPainter(const GlMapPainter&) = delete;
    GlMapPainter& operator=(const GlMapPainter&) = delete;

    // Draws the frame of the scene: with the "/View" and "/Graphics"
    // settings, or with the screenshot look when a screenshot buffer is
    // given, which then receives the frame (RGB, rows from the top). False
    // when parts of the map still showed a stand-in: the canvas paints again
    // soon, and each paint shows more of the map as it is.
    bool paint(const BaseMap& map, const MapScene& scene, bool boxSelecting, std::vector<std::uint8_t>* screenshot);

private:
    SpriteStore& sprites_;
    const GlTextureAtlas* atlas_;
    GlMapLayerCache layerCache_;
    // What the layer cache's pictures were last drawn of.
    const BaseMap* shownMap_ = nullptr;
    int shownFloor_ = 0;
};
