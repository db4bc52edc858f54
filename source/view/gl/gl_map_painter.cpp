#include "view/gl/gl_map_painter.h"

#include "files/sprite_store.h"
#include "model/render_lock.h"
#include "view/core/map_renderer.h"
#include "view/gl/gl_draw_target.h"
#include "view/gl/gl_drawing_preparation.h"
#include "view/gl/gl_texture_backend.h"

#include <memory>

GlMapPainter::GlMapPainter(SpriteStore& sprites) : sprites_(sprites)
{
    auto backend = std::make_unique<GlTextureBackend>();
    prepareMapDrawing(backend->atlas(), layerCache_);
    atlas_ = &backend->atlas();
    sprites_.setTextureBackend(std::move(backend));
}

GlMapPainter::~GlMapPainter()
{
    // The atlas and its pages go now: the images forget their textures and
    // make them again through the next painter.
    sprites_.unloadTextures();
    sprites_.setTextureBackend(nullptr);
}

bool GlMapPainter::paint(const BaseMap& map, const MapScene& scene, bool boxSelecting,
                         std::vector<std::uint8_t>* screenshot)
{
    bool complete = true;
    if (renderLockCount() == 0) {
        const RenderOptions options = screenshot ? RenderOptions::screenshotPreset() : RenderOptions::fromSettings(boxSelecting);
        // The pictures of another map or floor never stand in for this one's.
        if (&map != shownMap_ || scene.view.floor != shownFloor_) {
            layerCache_.setWholeZoom(0);
            shownMap_ = &map;
            shownFloor_ = scene.view.floor;
        }
        // A screenshot is drawn whole at once, without the chunk pictures
        // that may take frames to make.
        GlDrawTarget target(*atlas_, screenshot ? nullptr : &layerCache_);
        MapRenderer(target, sprites_, map, scene, options).renderFrame();
        complete = target.layerComplete();
        if (screenshot) {
            *screenshot = readFramePixels(scene.view.width, scene.view.height);
        }
    }
    sprites_.cleanTextures();
    return complete;
}
