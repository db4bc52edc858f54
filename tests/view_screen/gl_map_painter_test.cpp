// The paint of a map canvas: the settings' look or the screenshot's, nothing
// while drawing is locked, textures given back when the painter goes.
#include "view/renderer_fixture.h"

#include "model/render_lock.h"
#include "model/settings.h"
#include "view/gl/gl_draw_target.h"
#include "view/gl/gl_map_painter.h"
#include "view/gl/offscreen_gl_context.h"

#include <gtest/gtest.h>

class GlMapPainterTest : public RendererTest {
protected:
    GlMapPainterTest() : context(width, height)
    {
        addItemType(1, 100, {1}).group = ItemGroup::Ground;
        fillPicture(1, 0x204060);
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 3; ++y) {
                placeTile(x, y, 7, 1);
            }
        }
        scene.view.width = width;
        scene.view.height = height;
        settings().setInteger(SettingId::SHOW_GRID, 1);
    }
    // A pixel inside a tile, and one on the edge the grid draws along.
    Rgb pixel(const std::vector<std::uint8_t>& rgb, int x, int y) const
    {
        const std::uint8_t* p = &rgb[(std::size_t(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }

    static constexpr int width = 128;
    static constexpr int height = 96;
    OffscreenGlContext context;
};

TEST_F(GlMapPainterTest, AScreenshotHasNoGridAndFillsItsBuffer)
{
    ASSERT_TRUE(context.isValid()) << context.error();
    GlMapPainter painter(*store);
    std::vector<std::uint8_t> shot;
    painter.paint(map, scene, false, &shot);
    ASSERT_EQ(shot.size(), std::size_t(width) * height * 3);
    EXPECT_EQ(pixel(shot, 48, 32), (Rgb{0x20, 0x40, 0x60}));
    EXPECT_EQ(pixel(shot, 48, 16), (Rgb{0x20, 0x40, 0x60}));

    // A normal paint shows the grid of the settings.
    painter.paint(map, scene, false, nullptr);
    const std::vector<std::uint8_t> frame = readFramePixels(width, height);
    EXPECT_NE(pixel(frame, 48, 32), (Rgb{0x20, 0x40, 0x60}));
}

TEST_F(GlMapPainterTest, NothingIsDrawnWhileLockedAndTexturesGoWithThePainter)
{
    ASSERT_TRUE(context.isValid()) << context.error();
    {
        GlMapPainter painter(*store);
        std::vector<std::uint8_t> shot;
        {
            RenderLockGuard lock;
            painter.paint(map, scene, false, &shot);
        }
        EXPECT_TRUE(shot.empty());
        painter.paint(map, scene, false, &shot);
        EXPECT_TRUE(store->findImage(1)->isLoaded());
    }
    EXPECT_FALSE(store->findImage(1)->isLoaded());
    EXPECT_EQ(store->textureBackend(), nullptr);
    EXPECT_EQ(store->getLoadedTextureCount(), 0);
}
