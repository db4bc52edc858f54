// The editor as a user meets it: the sample map opened in the main frame,
// drawn by the map canvas and read back from its window; the grid; the
// screenshots of the canvas.
#include "support/scripted_front_end.h"
#include "support/temp_dir.h"

#include "editing/brush_registry.h"
#include "files/client_data_loading.h"
#include "files/game_sprite_image.h"
#include "files/sprite_store.h"
#include "files/normal_image.h"
#include "model/item_type_table.h"
#include "model/map.h"
#include "model/settings.h"
#include "model/tile.h"
#include "sample/sample_editor_folder.h"
#include "sample/sample_items.h"
#include "sample/sample_map.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/editor_startup.h"
#include "shell/main_frame.h"
#include "view/map_canvas.h"
#include "view/map_tab.h"
#include "view/map_tabbook.h"

#include "window_pixels.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The sample area: its corner tile, centred in the view.
constexpr int centreX = 110;
constexpr int centreY = 110;

struct Colour {
    int red, green, blue;
    bool operator==(const Colour&) const = default;
    int sum() const { return red + green + blue; }
};

std::ostream& operator<<(std::ostream& out, const Colour& c)
{
    return out << c.red << "," << c.green << "," << c.blue;
}

Colour pixel(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

class MapCanvasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "view_screen_tests";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        ASSERT_TRUE(wxEntryStart(argc, argv));
        wxTheApp->CallOnInit();
        // The load bar and Yield expect a running event loop, as in the
        // application.
        static wxGUIEventLoop loop;
        wxEventLoopBase::SetActive(&loop);
    }

    MapCanvasTest() : previousFolder(std::filesystem::current_path())
    {
        const std::string root = folder.path().string();
        EXPECT_TRUE(writeSampleEditorFolder(root, 20));
        SampleMapOptions options;
        options.items = sampleClientMapItems();
        std::string error;
        EXPECT_TRUE(writeSampleClientMap(folder.file("sample.otbm"), options, error)) << error;
        // Portable mode: the settings of qiv.cfg in the working folder.
        std::filesystem::current_path(folder.path());
        frame = startEditor({});
        // Boxes and lists are recorded and answered instead of waiting for
        // a user (the sample map offers to import creature types).
        frontEnd = new ScriptedFrontEnd;
        workbench().frontEnd().setFrontEnd(std::unique_ptr<WorkbenchFrontEnd>(frontEnd));
        // The sample release's data, as the first map of a session loads it.
        std::string releaseError;
        std::vector<std::string> warnings;
        EXPECT_TRUE(loadClientRelease(workbench().spriteStore(), 20, releaseError, warnings, true)) << releaseError;
        EXPECT_TRUE(workbench().maps().loadMap(folder.file("sample.otbm")));
        // Mapped and laid out, as the user first sees it.
        EXPECT_TRUE(pumpUntil([this] {
            MapTab* tab = dynamic_cast<MapTab*>(frame->tabbook()->getCurrentTab());
            return frame->IsShownOnScreen() && (!tab || tab->getCanvas()->IsShownOnScreen());
        }));
    }
    ~MapCanvasTest() override
    {
        workbench().maps().closeAllMaps();
        frame->Destroy();
        pumpEvents();
        std::filesystem::current_path(previousFolder);
    }

    // Lets the toolkit handle what waits until nothing does.
    static void pumpEvents()
    {
        pumpUntil([] { return true; });
    }
    // Lets the toolkit map, expose and paint until the condition holds and
    // nothing waits any more: the X server answers in its own time. False
    // when that never came (after a minute, so that a fault fails instead
    // of hanging).
    template <typename Condition>
    static bool pumpUntil(Condition condition)
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < giveUp) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
            const bool waiting = wxTheApp->HasPendingEvents() || wxEventLoopBase::GetActive()->Pending();
            if (!waiting && condition()) {
                return true;
            }
            if (!waiting) {
                wxMilliSleep(1);
            }
        }
        return false;
    }
    // The menu command, as a click on its item sends it.
    void chooseMenuCommand(int actionId)
    {
        wxCommandEvent event(wxEVT_MENU, MENU_ACTION_ID_BASE + actionId);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        pumpEvents();
    }
    MapTab& tab() const { return *dynamic_cast<MapTab*>(frame->tabbook()->getCurrentTab()); }
    MapCanvas& canvas() const { return *tab().getCanvas(); }

    // The canvas as the screen shows it, centred on a tile.
    wxImage shownCanvas(int x = centreX, int y = centreY)
    {
        tab().setScreenCenterPosition(x, y, 7);
        int paints = 0;
        const auto countPaint = [&paints](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        };
        canvas().Bind(wxEVT_PAINT, countPaint);
        canvas().Refresh(false);
        canvas().Update();
        EXPECT_TRUE(pumpUntil([&paints] { return paints > 0; }));
        canvas().Unbind(wxEVT_PAINT, countPaint);
        // Every drawing request of the toolkit's connection has reached the
        // server before another connection reads the window.
        XSync(wxGetX11Display(), False);
        // The X server's own copy of the window, as the screen shows it.
        const wxSize size = canvas().GetClientSize();
        std::vector<std::uint8_t> rgb = shownWindowPixels(canvas().GetXWindow(), size.x, size.y);
        EXPECT_EQ(rgb.size(), std::size_t(size.x) * size.y * 3);
        rgb.resize(std::size_t(size.x) * size.y * 3);
        auto* pixels = static_cast<unsigned char*>(std::malloc(rgb.size()));
        std::copy(rgb.begin(), rgb.end(), pixels);
        return wxImage(size, pixels, false);
    }
    // A mouse event at the canvas pixel, as the toolkit sends the pointer's.
    void sendMouse(wxEventType type, const wxPoint& at, bool shift, bool leftDown)
    {
        wxMouseEvent event(type);
        event.SetEventObject(&canvas());
        event.SetPosition(at);
        event.SetShiftDown(shift);
        event.SetLeftDown(leftDown);
        canvas().GetEventHandler()->ProcessEvent(event);
    }
    // A Shift-drag of a brush of the materials from one tile to another, the
    // view centred on a tile; then the pointer leaves the tiles.
    void shiftDrag(const char* brushName, wxPoint from, wxPoint to, wxPoint centre)
    {
        Brush* brush = brushRegistry().getBrush(brushName);
        ASSERT_NE(brush, nullptr) << brushName;
        workbench().brush().selectBrush(brush);
        workbench().brush().setBrushSize(0);
        tab().setScreenCenterPosition(centre.x, centre.y, 7);
        pumpEvents();
        const wxPoint start = screenOf(from.x, from.y) + wxPoint(16, 16);
        const wxPoint end = screenOf(to.x, to.y) + wxPoint(16, 16);
        sendMouse(wxEVT_MOTION, start, true, false);
        sendMouse(wxEVT_LEFT_DOWN, start, true, true);
        sendMouse(wxEVT_MOTION, (start + end) / 2, true, true);
        sendMouse(wxEVT_MOTION, end, true, true);
        sendMouse(wxEVT_LEFT_UP, end, true, false);
        sendMouse(wxEVT_MOTION, wxPoint(2, 2), false, false);
        pumpEvents();
    }
    // Where a tile of floor 7 lies on the canvas (zoom 1).
    wxPoint screenOf(int x, int y) const
    {
        const wxPoint scroll = tab().getScrollPosition();
        return {x * 32 - scroll.x, y * 32 - scroll.y};
    }
    // The colour of the middle pixel of the ground's picture.
    Colour groundColour() const
    {
        const ItemType& type = itemTypes().getItemType(sampleClientMapItems().ground);
        EXPECT_NE(type.sprite, nullptr);
        PixelBuffer rgb = type.sprite->images[0]->getRgbData();
        const std::uint8_t* middle = &rgb[(16 * 32 + 16) * 3];
        return {middle[0], middle[1], middle[2]};
    }
    // The visible tiles of floor 7 that show their ground alone.
    std::vector<wxPoint> bareGroundTiles() const
    {
        std::vector<wxPoint> tiles;
        const Map& map = tab().getMap();
        const wxSize size = canvas().GetClientSize();
        for (int x = centreX - 8; x <= centreX + 8; ++x) {
            for (int y = centreY - 6; y <= centreY + 6; ++y) {
                const Tile* tile = map.getTileAt(x, y, 7);
                const wxPoint at = screenOf(x, y);
                if (tile && tile->ground && tile->ground->getId() == sampleClientMapItems().ground && tile->items.empty() &&
                    !tile->creature && !tile->spawn && at.x >= 0 && at.y >= 0 && at.x + 32 <= size.x &&
                    at.y + 32 <= size.y) {
                    tiles.push_back(at);
                }
            }
        }
        return tiles;
    }

    std::filesystem::path previousFolder;
    TempDir folder;
    MainFrame* frame = nullptr;
    ScriptedFrontEnd* frontEnd = nullptr;
};

std::string firstBytes(const std::filesystem::path& path, std::size_t count)
{
    std::ifstream file(path, std::ios::binary);
    std::string bytes(count, '\0');
    file.read(bytes.data(), std::streamsize(count));
    return bytes;
}

} // namespace

TEST_F(MapCanvasTest, TheSampleMapShowsItsGroundAndTheGridItsLines)
{
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(dynamic_cast<MapTab*>(frame->tabbook()->getCurrentTab()), nullptr);
    settings().setInteger(SettingId::SHOW_GRID, 0);
    const wxImage plain = shownCanvas();
    const Colour ground = groundColour();
    const std::vector<wxPoint> tiles = bareGroundTiles();
    ASSERT_GE(tiles.size(), 3u);
    int matching = 0;
    for (const wxPoint& at : tiles) {
        matching += pixel(plain, at.x + 16, at.y + 16) == ground ? 1 : 0;
    }
    // Sprites of neighbouring tiles may reach over a few of them.
    EXPECT_GE(matching * 2, int(tiles.size())) << matching << " of " << tiles.size();

    settings().setInteger(SettingId::SHOW_GRID, 1);
    const wxImage grid = shownCanvas();
    int lighter = 0;
    for (const wxPoint& at : tiles) {
        // Along the top edge of the tile; the middle stays as it was.
        const Colour edge = pixel(grid, at.x + 16, at.y);
        const Colour before = pixel(plain, at.x + 16, at.y);
        lighter += edge.sum() > before.sum() + 60 ? 1 : 0;
        EXPECT_EQ(pixel(grid, at.x + 16, at.y + 16), pixel(plain, at.x + 16, at.y + 16));
    }
    EXPECT_GE(lighter * 2, int(tiles.size())) << lighter << " of " << tiles.size();
}

TEST_F(MapCanvasTest, ScreenshotsHaveTheCanvasSizeAndTheirMagicBytes)
{
    ASSERT_NE(dynamic_cast<MapTab*>(frame->tabbook()->getCurrentTab()), nullptr);
    shownCanvas();
    const wxSize size = canvas().GetClientSize();
    const std::filesystem::path shots = folder.path() / "shots";
    // The folder setting without its last "/" still names the folder.
    settings().setString(SettingId::SCREENSHOT_DIRECTORY, shots.string());
    for (const char* format : {"png", "jpg"}) {
        SCOPED_TRACE(format);
        std::filesystem::remove_all(shots);
        settings().setString(SettingId::SCREENSHOT_FORMAT, format);
        chooseMenuCommand(MenuAction::TAKE_SCREENSHOT);
        ASSERT_TRUE(std::filesystem::exists(shots));
        const std::filesystem::path file = std::filesystem::directory_iterator(shots)->path();
        EXPECT_EQ(file.extension().string(), std::string(".") + format);
        EXPECT_EQ(firstBytes(file, 3), std::string(format) == "png" ? "\x89PN" : "\xFF\xD8\xFF");
        wxImage image(wxString::FromUTF8(file.string()));
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetSize(), size);
        EXPECT_EQ(frontEnd->statusTexts.back(), "Took screenshot and saved as " + file.filename().string());
    }
    // Without a map tab the command does nothing.
    std::filesystem::remove_all(shots);
    workbench().maps().closeAllMaps();
    chooseMenuCommand(MenuAction::TAKE_SCREENSHOT);
    EXPECT_FALSE(std::filesystem::exists(shots));
}

namespace {

bool isBlue(const Colour& c)
{
    return c.blue > c.red + 60 && c.blue > c.green + 30;
}
bool isSandy(const Colour& c)
{
    return c.red > c.blue + 50 && c.green > c.blue + 30;
}
bool isGreen(const Colour& c)
{
    return c.green > c.red + 30 && c.green > c.blue + 30;
}
bool isGrey(const Colour& c)
{
    return c.red == c.green && c.green == c.blue && c.red >= 0x40;
}

} // namespace

// Beyond the sample map's tiles, so that nothing of the map lies on them.
TEST_F(MapCanvasTest, WaterPaintedIntoGrassShowsAShoreAroundIt)
{
    ASSERT_NE(dynamic_cast<MapTab*>(frame->tabbook()->getCurrentTab()), nullptr);
    settings().setInteger(SettingId::SHOW_GRID, 0);
    const wxPoint centre(160, 108);
    shiftDrag("grass", {156, 104}, {164, 112}, centre);
    shiftDrag("water", {159, 107}, {161, 109}, centre);
    const Tile* water = tab().getMap().getTileAt(160, 108, 7);
    ASSERT_TRUE(water && water->ground && water->ground->getId() == sampleServerId("water"));
    const wxImage shown = shownCanvas(centre.x, centre.y);

    EXPECT_TRUE(isBlue(pixel(shown, screenOf(160, 108).x + 16, screenOf(160, 108).y + 16)));
    EXPECT_TRUE(isGreen(pixel(shown, screenOf(157, 108).x + 16, screenOf(157, 108).y + 16)));
    // Each water tile at the edge of the pool shows the shore on the side of
    // the grass and water on the other.
    const struct {
        int x, y;
        wxPoint shore, open;
    } edges[] = {
        {159, 108, {3, 16}, {24, 16}}, {161, 108, {28, 16}, {7, 16}},
        {160, 107, {16, 3}, {16, 24}}, {160, 109, {16, 28}, {16, 7}},
    };
    for (const auto& edge : edges) {
        SCOPED_TRACE(::testing::Message() << edge.x << "," << edge.y);
        const wxPoint at = screenOf(edge.x, edge.y);
        const Colour shore = pixel(shown, at.x + edge.shore.x, at.y + edge.shore.y);
        EXPECT_TRUE(isSandy(shore)) << shore;
        EXPECT_TRUE(isBlue(pixel(shown, at.x + edge.open.x, at.y + edge.open.y)));
    }
}

TEST_F(MapCanvasTest, AWallRectangleDrawnWithShiftClosesAtItsCorners)
{
    ASSERT_NE(dynamic_cast<MapTab*>(frame->tabbook()->getCurrentTab()), nullptr);
    settings().setInteger(SettingId::SHOW_GRID, 0);
    const wxPoint centre(160, 108);
    shiftDrag("grass", {155, 103}, {165, 113}, centre);
    const int left = 157, top = 105, right = 163, bottom = 110;
    shiftDrag("stone wall", {left, top}, {right, bottom}, centre);
    const wxImage shown = shownCanvas(centre.x, centre.y);

    // The middle lines of the ring of walls are wall all the way round,
    // through the corners.
    auto middle = [&](int x, int y) { return screenOf(x, y) + wxPoint(16, 16); };
    const wxPoint corners[] = {middle(left, top), middle(right, top), middle(right, bottom), middle(left, bottom)};
    int gaps = 0;
    for (int side = 0; side < 4; ++side) {
        const wxPoint from = corners[side];
        const wxPoint to = corners[(side + 1) % 4];
        const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
        for (int i = 0; i <= steps; ++i) {
            const wxPoint at = from + (to - from) * i / steps;
            gaps += isGrey(pixel(shown, at.x, at.y)) ? 0 : 1;
        }
    }
    EXPECT_EQ(gaps, 0);
    // No corner reaches out past the ring.
    const struct {
        int x, y;
        wxPoint outside;
    } outward[] = {{left, top, {-14, 0}}, {left, top, {0, -14}}, {right, bottom, {14, 0}},
                   {right, bottom, {0, 14}}, {right, top, {14, 0}}, {left, bottom, {0, 14}}};
    for (const auto& corner : outward) {
        const wxPoint at = middle(corner.x, corner.y) + corner.outside;
        EXPECT_TRUE(isGreen(pixel(shown, at.x, at.y))) << corner.x << "," << corner.y;
    }
    // Inside and outside the ring, the grass.
    EXPECT_TRUE(isGreen(pixel(shown, middle(160, 108).x, middle(160, 108).y)));
}
