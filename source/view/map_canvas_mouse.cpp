// The map canvas's mouse and wheel: the left button draws or selects, the
// properties button selects, the camera button drags and recentres the
// view, the wheel zooms, changes the floor (Ctrl) or the brush size (Alt).
// The decisions are made by the view's display-free code; this file reads
// the events and carries them out on the document.
#include "view/map_canvas.h"

#include "editing/box_selection.h"
#include "editing/brush.h"
#include "editing/copy_buffer.h"
#include "editing/doodad_preview.h"
#include "editing/item_brushes.h"
#include "editing/map_document.h"
#include "model/settings.h"
#include "model/tile.h"
#include "shell/core/workbench.h"
#include "view/core/canvas_camera.h"
#include "view/core/canvas_stroke.h"
#include "view/core/position_status.h"
#include "view/core/selection_clicks.h"
#include "view/core/tile_properties.h"
#include "view/core/wheel_steps.h"
#include "view/map_tab.h"
#include "view/map_window.h"

#include <wx/frame.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// The wheel's floor and brush-size notches, one count for every canvas.
WheelSteps floorWheel;
// Counted apart from the floor notches, so turning the wheel with Ctrl leaves nothing over for a
// later turn with Alt.
WheelSteps brushSizeWheel;

// Indices into the frame's status bar, which counts from 0, so these are its second and third
// fields.
enum StatusField { TILE_FIELD = 1, POSITION_FIELD = 2 };

StrokeKeys keysOf(const wxMouseEvent& event)
{
    return {event.ControlDown(), event.ShiftDown(), event.AltDown()};
}

bool showSpawns()
{
    return settings().getBoolean(SettingId::SHOW_SPAWNS);
}

bool showCreatures()
{
    return settings().getBoolean(SettingId::SHOW_CREATURES);
}

bool mouseButtonsSwitched()
{
    return settings().getBoolean(SettingId::SWITCH_MOUSEBUTTONS);
}

void setStatusField(wxWindow* window, int field, const std::string& text)
{
    // The text is dropped silently when the top-level window is not a frame, has no status bar or
    // has too few fields: a bar with two fields takes field 1 and ignores field 2.
    auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(window));
    if (frame && frame->GetStatusBar() && field < frame->GetStatusBar()->GetFieldsCount()) {
        frame->SetStatusText(wxString::FromUTF8(text), field);
    }
}

// The status text of a drag: the distance from its start, in tiles.
std::string dragText(const Position& from, const Position& to)
{
    return "Dragging " + std::to_string(to.x - from.x) + ":" + std::to_string(to.y - from.y) + ":" +
           std::to_string(to.z - from.z);
}

std::string boxText(const Position& from, const Position& to)
{
    // Both end tiles belong to the box, hence the 1 added to each distance: from x 12 to x 10 is 3
    // tiles wide, and a box on its press tile reads 1:1. The order of the corners does not matter.
    return "Selection " + std::to_string(std::abs(from.x - to.x) + 1) + ":" + std::to_string(std::abs(from.y - to.y) + 1);
}

// The selection steps a press of the left or the properties button shares;
// true when it selected a top thing.
bool runSelectionStep(SelectionPress press, Selection& selection, const Tile* clicked, const ClickedTile& facts,
                      CanvasPointerState& pointer)
{
    switch (press) {
    case SelectionPress::BoxReplacing:
        clearSelection(selection);
        pointer.boxSelecting = true;
        break;
    case SelectionPress::BoxAdding:
        pointer.boxSelecting = true;
        break;
    case SelectionPress::ToggleTopThing:
        // The tile is dereferenced here and in SelectTopThing without a check, so the deciding
        // code may return these steps only for a tile that exists.
        toggleTopThing(selection, *clicked, facts.top);
        break;
    case SelectionPress::Clear:
        clearSelection(selection);
        break;
    case SelectionPress::SelectTopThing:
        // The one step that can report true. selectionPress then starts a drag with the thing just
        // selected, while onPropertiesPress ignores the result.
        return selectOnlyTopThing(selection, *clicked, facts.top);
    // Paste and DragSelection do not get here from selectionPress, which handles them itself.
    default:
        break;
    }
    return false;
}

} // namespace

void MapCanvas::bindMouse()
{
    Bind(wxEVT_MOTION, &MapCanvas::OnMouseMove, this);
    Bind(wxEVT_LEFT_DOWN, &MapCanvas::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &MapCanvas::OnLeftUp, this);
    // The toolkit sends a double click in place of the second press, so OnLeftDown does not run
    // for it, though OnLeftUp still follows.
    Bind(wxEVT_LEFT_DCLICK, &MapCanvas::OnLeftDoubleClick, this);
    Bind(wxEVT_RIGHT_DOWN, &MapCanvas::OnRightDown, this);
    Bind(wxEVT_RIGHT_UP, &MapCanvas::OnRightUp, this);
    Bind(wxEVT_MIDDLE_DOWN, &MapCanvas::OnMiddleDown, this);
    Bind(wxEVT_MIDDLE_UP, &MapCanvas::OnMiddleUp, this);
    Bind(wxEVT_MOUSEWHEEL, &MapCanvas::OnWheel, this);
    Bind(wxEVT_ENTER_WINDOW, &MapCanvas::OnEnterWindow, this);
    Bind(wxEVT_LEAVE_WINDOW, &MapCanvas::OnLeaveWindow, this);
}

MapDocument* MapCanvas::document() const
{
    // Only a MapTab has a document. For another kind of window the result is null, which each
    // event handler has to check before it calls the helpers that dereference it.
    auto* tab = dynamic_cast<MapTab*>(window_);
    return tab ? tab->getDocument() : nullptr;
}

Position MapCanvas::pointerTile(const wxMouseEvent& event) const
{
    return clippedTileAt(event.GetX(), event.GetY());
}

Position MapCanvas::clippedTileAt(int px, int py) const
{
    const TilePoint tile = screenToMap(px, py);
    MapBounds bounds;
    if (const MapDocument* shown = document()) {
        bounds = {shown->getMap().getWidth(), shown->getMap().getHeight()};
    }
    // The tile under the pointer can lie anywhere: outside the canvas while
    // a button is held, past the map's edge, or off the floors in the view
    // of a high floor. Every edit the pointer starts takes it on the map.
    return bounds.clamp(tile.x, tile.y, floor_);
}

void MapCanvas::scrollBy(int dx, int dy)
{
    window_->scrollBy(dx, dy);
}

void MapCanvas::onSwitchEditorMode(int editMode)
{
    // Drags of the mode being left are dropped, so a button still held down cannot go on selecting
    // in drawing mode or painting in selection mode.
    if (editMode == DRAWING_MODE) {
        pointer_.endSelectionDrags();
    } else {
        pointer_.endDrawingDrags();
    }
}

void MapCanvas::updatePositionStatus(int px, int py)
{
    if (px == -1) {
        px = cursor_.x;
    }
    if (py == -1) {
        py = cursor_.y;
    }
    // Uses the unclipped tile, unlike the edits: past the map's edge the text shows the real
    // coordinates, not those of the nearest edge tile.
    const TilePoint tile = screenToMap(px, py);
    setStatusField(this, POSITION_FIELD, pointerPositionText(tile.x, tile.y, floor_));
    const MapDocument* shown = document();
    const Tile* under = shown ? shown->getMap().getTileAt(tile.x, tile.y, floor_) : nullptr;
    setStatusField(this, TILE_FIELD, pointerTileText(under, showSpawns(), showCreatures()));
}

void MapCanvas::OnMouseMove(wxMouseEvent& event)
{
    if (pointer_.screenDragging) {
        // Needs the pointer's previous position, so this must run before cursor_ takes the new
        // one; otherwise the distance dragged would be zero.
        const ScrollDelta delta = scrollForCameraDrag(cursor_.x, cursor_.y, event.GetX(), event.GetY(),
                                                      settings().getFloat(SettingId::SCROLL_SPEED), zoom_);
        scrollBy(delta.dx, delta.dy);
        refresh();
    }
    cursor_ = event.GetPosition();
    // Looked up after the camera scroll above, so it is the tile now under the pointer.
    const Position tile = pointerTile(event);
    // Motion events come pixel by pixel, but most work below is needed only when the pointer
    // reaches another tile. Drawing depends on it too: without this test, moving within one tile
    // would apply the stroke again and again.
    const bool moved = tile != pointer_.lastCursorTile;
    pointer_.lastCursorTile = tile;
    if (moved) {
        updatePositionStatus();
    }
    Workbench& bench = workbench();
    if (bench.brush().getEditMode() == SELECTION_MODE) {
        if (moved && bench.brush().isPasting()) {
            refresh();
        } else if (moved && pointer_.selectionDragging) {
            bench.frontEnd().setStatusText(dragText(pointer_.dragStart, tile));
            refresh();
        } else if (pointer_.boxSelecting) {
            // The box follows the pointer pixel by pixel.
            if (moved) {
                bench.frontEnd().setStatusText(boxText(pointer_.pressTile, tile));
            }
            refresh();
        }
        // Selection mode ends here, so the drawing branches below are not reached even if one of
        // their flags is set.
        return;
    }
    // drawWhileMoving dereferences the current brush without a check, so the test for one here
    // must stay.
    if (moved && pointer_.continuousDrawing && bench.brush().getCurrentBrush()) {
        drawWhileMoving(event, tile);
    } else if (pointer_.rectangleDrawing) {
        // The rectangle is repainted for every motion event, even within a tile, and in all the
        // views that the workbench refreshes.
        bench.maps().refreshViews();
    } else if (moved && bench.brush().getCurrentBrush()) {
        refresh();
    }
}

void MapCanvas::drawWhileMoving(wxMouseEvent& event, const Position& tile)
{
    Workbench& bench = workbench();
    MapDocument* shown = document();
    if (!shown) {
        return;
    }
    Brush& brush = *bench.brush().getCurrentBrush();
    StrokeInput input{strokeBrushOf(brush), keysOf(event), tile, bench.brush().getBrushSize(), bench.brush().getBrushShape(),
                      MapBounds{shown->getMap().getWidth(), shown->getMap().getHeight()}};
    // Whether the brush may draw on this tile is asked here, where the map is at hand, and passed
    // in as a plain yes or no.
    applyStroke(moveStroke(input, brush.canDrawAt(shown->getMap(), tile)));
    // Refilled only after the stroke, because a stroke at a position places the preview as it
    // stands. Refilling first would place different contents from those prepared before.
    fillDoodadPreview(bench.brush().getDoodadPreview(), bench.brush().brushContext());
    bench.maps().refreshViews();
}

void MapCanvas::applyStroke(const Stroke& stroke)
{
    MapDocument* shown = document();
    if (!shown) {
        return;
    }
    Workbench& bench = workbench();
    // The stroke has already been decided without touching the document; its path says which of
    // the document's brush calls carries it out. The draw flag is passed on unchanged with each of
    // them.
    switch (stroke.path) {
    case Stroke::Path::None:
        break;
    case Stroke::Path::WithBorders: {
        // A copy, because the stroke is const: whatever the call does with its ring, the caller's
        // stroke stays as it was.
        std::vector<Position> ring = stroke.ring;
        shown->applyBrushWithBorders(bench.brush().brushContext(), stroke.painted, ring, stroke.parameter, stroke.draw);
        break;
    }
    case Stroke::Path::Positions:
        shown->applyBrush(bench.brush().brushContext(), stroke.painted, stroke.parameter, stroke.draw);
        break;
    case Stroke::Path::AtPosition:
        shown->applyBrushAt(bench.brush().brushContext(), bench.brush().getDoodadPreview(), stroke.position, stroke.parameter,
                            stroke.draw);
        break;
    }
}

void MapCanvas::rememberPress(wxMouseEvent& event, const Position& tile)
{
    const wxPoint scroll = window_->getScrollPosition();
    // Multiplying by the zoom turns canvas pixels into map pixels: at zoom 2, pixel 100 becomes
    // 200. This point is still relative to the view's corner.
    pointer_.pressX = int(event.GetX() * zoom_);
    pointer_.pressY = int(event.GetY() * zoom_);
    // Adding the scroll position fixes the box start to the map, so it stays on its place when the
    // view scrolls during the drag. With the press at 200 and the view scrolled to 3200, it is
    // 3400.
    pointer_.boxStartX = pointer_.pressX + scroll.x;
    pointer_.boxStartY = pointer_.pressY + scroll.y;
    pointer_.pressTile = tile;
}

void MapCanvas::OnLeftDown(wxMouseEvent& event)
{
    // Key events go to the focused window, so the press has to take the focus for the canvas's
    // keys to work.
    SetFocus();
    const Position tile = pointerTile(event);
    // selectionPress and drawingPress both dereference the document, and drawingPress the current
    // brush as well; these tests are what they rely on.
    if (document()) {
        if (workbench().brush().getEditMode() == SELECTION_MODE) {
            selectionPress(event, tile);
        } else if (workbench().brush().getCurrentBrush()) {
            drawingPress(event, tile);
        }
    }
    // Comes after either kind of press and is needed by both: drawingPress returns at once for a
    // rectangle, and the release then reads its first corner from the press tile stored here.
    rememberPress(event, tile);
    workbench().maps().refreshViews();
    workbench().minimap().refresh(false);
}

void MapCanvas::selectionPress(wxMouseEvent& event, const Position& tile)
{
    Workbench& bench = workbench();
    MapDocument& shown = *document();
    Selection& selection = shown.getSelection();
    const Tile* clicked = shown.getMap().getTile(tile);
    const ClickedTile facts = clickedTileOf(clicked, showSpawns(), showCreatures());
    const SelectionPress press = decideLeftPress(bench.brush().isPasting(), keysOf(event), facts);
    // Clears a box left over from an earlier press. This has to come before runSelectionStep,
    // which may start a new one.
    if (press != SelectionPress::Paste) {
        pointer_.boxSelecting = false;
    }
    if (press == SelectionPress::Paste) {
        // Leaves paste mode with this press, so one click pastes once.
        bench.brush().endPasting();
        pasteCopyBuffer(shown, bench.getCopyBuffer(), tile);
    }
    // The pasted tiles, the selection under the pointer or the top thing
    // just selected follow the pointer until the release.
    if (press == SelectionPress::Paste || press == SelectionPress::DragSelection ||
        runSelectionStep(press, selection, clicked, facts, pointer_)) {
        pointer_.selectionDragging = true;
        // The start for the status text only. The move itself is measured from pressTile, which
        // rememberPress sets to the same tile after this.
        pointer_.dragStart = tile;
    }
}

void MapCanvas::drawingPress(wxMouseEvent& event, const Position& tile)
{
    Workbench& bench = workbench();
    MapDocument& shown = *document();
    Brush& brush = *bench.brush().getCurrentBrush();
    const StrokeBrush facts = strokeBrushOf(brush);
    const StrokeKeys keys = keysOf(event);
    // A rectangle paints nothing on the press. Only its flag is set, and drawingRelease draws it
    // once the opposite corner is known.
    if (startsRectangle(facts, keys)) {
        pointer_.rectangleDrawing = true;
        return;
    }
    pointer_.continuousDrawing = drawsContinuously(facts, bench.brush().getBrushSize());
    if (facts.kind == StrokeBrushKind::Ground && keys.alt) {
        // Alt repaints only the ground that lies under the pointer.
        pointer_.groundReplacing = true;
        // Read before the stroke below, which may change the ground of this very tile.
        const Tile* under = shown.getMap().getTile(tile);
        // A missing tile gives a null target. The target stays set for the whole drag, and
        // drawingRelease clears it.
        shown.setReplaceTarget(under ? groundBrushOf(*under) : nullptr);
    }
    StrokeInput input{facts, keys, tile, bench.brush().getBrushSize(), bench.brush().getBrushShape(),
                      MapBounds{shown.getMap().getWidth(), shown.getMap().getHeight()}};
    applyStroke(pressStroke(input));
    fillDoodadPreview(bench.brush().getDoodadPreview(), bench.brush().brushContext());
}

void MapCanvas::OnLeftUp(wxMouseEvent& event)
{
    const Position tile = pointerTile(event);
    if (MapDocument* shown = document()) {
        // The mode is the one at the release, not at the press. A switch in between has already
        // ended the other mode's drags in onSwitchEditorMode.
        if (workbench().brush().getEditMode() == SELECTION_MODE) {
            selectionRelease(event, tile);
        } else {
            drawingRelease(event, tile);
        }
        // The next edit starts a step of its own.
        shown->getActionQueue().resetTimer();
    }
    workbench().maps().refreshViews();
    workbench().minimap().refresh(false);
}

void MapCanvas::selectionRelease(wxMouseEvent& event, const Position& tile)
{
    MapDocument& shown = *document();
    const Tile* released = shown.getMap().getTile(tile);
    ReleaseInput input;
    input.dragging = pointer_.selectionDragging;
    input.boxSelecting = pointer_.boxSelecting;
    // Tells a click from a drag: the release counts as being on the press tile even if the pointer
    // moved by some pixels within it.
    input.onPressTile = tile == pointer_.pressTile;
    input.keys = keysOf(event);
    input.tile = clickedTileOf(released, showSpawns(), showCreatures());
    switch (decideLeftRelease(input)) {
    case SelectionRelease::Nothing:
        break;
    case SelectionRelease::Move: {
        const Position& from = pointer_.pressTile;
        // The offset is the press tile minus the release tile, so it points back to the start:
        // pressed at (10, 10) and released at (13, 8) on the same floor, it is (-3, 2, 0).
        shown.moveSelection(Position(from.x - tile.x, from.y - tile.y, from.z - tile.z));
        break;
    }
    case SelectionRelease::ToggleTile:
        // Like AddTopThing below, this dereferences the released tile, so the decision may choose
        // it only where a tile exists.
        toggleTile(shown.getSelection(), *released);
        break;
    case SelectionRelease::SelectBox:
        selectBox(shown, pointer_.pressTile.x, pointer_.pressTile.y, tile.x, tile.y, floor_);
        break;
    case SelectionRelease::AddTopThing:
        addTopThing(shown.getSelection(), *released, input.tile.top);
        break;
    }
    // Runs whatever was decided, so neither a drag nor a box outlives the button.
    pointer_.endSelectionDrags();
}

void MapCanvas::drawingRelease(wxMouseEvent& event, const Position& tile)
{
    Workbench& bench = workbench();
    MapDocument& shown = *document();
    Brush* brush = bench.brush().getCurrentBrush();
    if (pointer_.rectangleDrawing && brush) {
        // Must be a copy: the next line overwrites pressTile, while the rectangle still needs the
        // corner where the button went down.
        const Position press = pointer_.pressTile;
        // Becomes the smaller corner of the rectangle: pressed at (20, 5) and released at (12, 9),
        // it is (12, 5).
        pointer_.pressTile = Position(std::min(press.x, tile.x), std::min(press.y, tile.y), press.z);
        StrokeInput input{strokeBrushOf(*brush), keysOf(event), tile, bench.brush().getBrushSize(), bench.brush().getBrushShape(),
                          MapBounds{shown.getMap().getWidth(), shown.getMap().getHeight()}};
        if (input.brush.kind == StrokeBrushKind::Spawn) {
            // The spawn's radius is the brush size while it is placed.
            const SpawnRectangle spawn =
                spawnRectangle(press, tile, settings().getInteger(SettingId::MAX_SPAWN_RADIUS));
            const int previousSize = bench.brush().getBrushSize();
            // The brush context for applyBrushAt is taken after this, so that it carries the
            // radius as the size. The user's own size is put back straight after the call.
            bench.brush().setBrushSize(spawn.radius);
            shown.applyBrushAt(bench.brush().brushContext(), bench.brush().getDoodadPreview(),
                               Position(spawn.centre.x, spawn.centre.y, floor_), input.keys.alt, true);
            bench.brush().setBrushSize(previousSize);
        } else {
            applyStroke(rectangleStroke(input, press));
        }
    }
    pointer_.endDrawingDrags();
    // Ends the ground replacing that an Alt press began. Without this, the target would carry over
    // into later strokes.
    shown.setReplaceTarget(nullptr);
}

void MapCanvas::OnLeftDoubleClick(wxMouseEvent& event)
{
    MapDocument* shown = document();
    TilePropertiesWindows* windows = tilePropertiesWindows();
    if (!shown || !windows || !settings().getBoolean(SettingId::DOUBLECLICK_PROPERTIES)) {
        return;
    }
    // Takes the tile unclipped, because clipping would open the properties of an edge tile for a
    // double click beyond the map.
    const TilePoint tile = screenToMap(event.GetX(), event.GetY());
    const Tile* under = shown->getMap().getTileAt(tile.x, tile.y, floor_);
    if (!under || under->size() == 0) {
        return;
    }
    // The views are repainted only when the call returns true.
    if (editTileProperties(*shown, *under, PropertiesItem::Top, shownThingsOfSettings(), *windows)) {
        workbench().maps().refreshViews();
    }
}

void MapCanvas::OnRightDown(wxMouseEvent& event)
{
    // The setting is read at each event, so a change of it needs no new binding of the handlers.
    mouseButtonsSwitched() ? onCameraPress(event) : onPropertiesPress(event);
}

void MapCanvas::OnRightUp(wxMouseEvent& event)
{
    mouseButtonsSwitched() ? onCameraRelease(event) : onPropertiesRelease(event);
}

void MapCanvas::OnMiddleDown(wxMouseEvent& event)
{
    mouseButtonsSwitched() ? onPropertiesPress(event) : onCameraPress(event);
}

void MapCanvas::OnMiddleUp(wxMouseEvent& event)
{
    mouseButtonsSwitched() ? onPropertiesRelease(event) : onCameraRelease(event);
}

void MapCanvas::onPropertiesPress(wxMouseEvent& event)
{
    SetFocus();
    MapDocument* shown = document();
    if (!shown) {
        return;
    }
    Workbench& bench = workbench();
    const Position tile = pointerTile(event);
    // This button works on the selection whatever the mode was, so drawing and a pending paste
    // both end before the press is judged.
    bench.brush().switchToSelectionMode();
    bench.brush().endPasting();
    pointer_.boxSelecting = false;
    Selection& selection = shown->getSelection();
    const Tile* clicked = shown->getMap().getTile(tile);
    const ClickedTile facts = clickedTileOf(clicked, showSpawns(), showCreatures());
    // The result is ignored on purpose: a thing selected with this button does not start to follow
    // the pointer.
    runSelectionStep(decidePropertiesPress(keysOf(event), facts), selection, clicked, facts, pointer_);
    rememberPress(event, tile);
    bench.maps().refreshViews();
}

void MapCanvas::onPropertiesRelease(wxMouseEvent& event)
{
    MapDocument* shown = document();
    if (!shown) {
        return;
    }
    Workbench& bench = workbench();
    const Position tile = pointerTile(event);
    bench.brush().switchToSelectionMode();
    if (pointer_.boxSelecting) {
        const Tile* released = shown->getMap().getTile(tile);
        // Ctrl without a drag toggles the one tile, if it exists. Any other release selects the
        // box, which may be a single tile.
        if (tile == pointer_.pressTile && event.ControlDown()) {
            if (released) {
                toggleTile(shown->getSelection(), *released);
            }
        } else {
            selectBox(*shown, pointer_.pressTile.x, pointer_.pressTile.y, tile.x, tile.y, floor_);
        }
    }
    // The selection has to be finished by now, since the menu is built from it.
    showPopupMenu(event.GetPosition());
    shown->getActionQueue().resetTimer();
    // Where the context menu's paste puts the copy buffer.
    pointer_.lastCursorTile = tile;
    pointer_.endSelectionDrags();
    bench.maps().refreshViews();
}

void MapCanvas::onCameraPress(wxMouseEvent& event)
{
    SetFocus();
    pointer_.cameraPressX = event.GetX();
    pointer_.cameraPressY = event.GetY();
    // Without Ctrl the press only starts a drag; with Ctrl it resets the zoom and no drag begins.
    if (!event.ControlDown()) {
        pointer_.screenDragging = true;
        return;
    }
    const wxSize size = GetClientSize();
    // Worked out from the old zoom, so it must come before zoom_ is set to 1.
    const ScrollDelta delta = scrollForZoomReset(cursor_.x, cursor_.y, size.x, size.y, zoom_);
    scrollBy(delta.dx, delta.dy);
    zoom_ = 1.0;
    refresh();
}

void MapCanvas::onCameraRelease(wxMouseEvent& event)
{
    SetFocus();
    // Comes before the early return, so the drag ends with every release.
    pointer_.screenDragging = false;
    // Only a release close enough to the press to count as a click recentres the view. A release
    // with Ctrl is left out, because Ctrl belongs to the zoom reset.
    if (event.ControlDown() || !isCameraClick(pointer_.cameraPressX, pointer_.cameraPressY, event.GetX(), event.GetY())) {
        return;
    }
    const wxSize size = GetClientSize();
    const ScrollDelta delta = scrollForCameraClick(cursor_.x, cursor_.y, size.x, size.y, zoom_);
    scrollBy(delta.dx, delta.dy);
    refresh();
}

void MapCanvas::OnWheel(wxMouseEvent& event)
{
    Workbench& bench = workbench();
    const int rotation = event.GetWheelRotation();
    const int delta = event.GetWheelDelta();
    if (event.ControlDown()) {
        // Zero means that no step is due yet, and the floor is left alone.
        if (const int steps = floorWheel.add(rotation, delta)) {
            // A positive rotation goes deeper; past floor 15 or above floor
            // 0 stays where it is.
            bench.maps().changeFloor(std::clamp(floor_ + steps, 0, 15));
        }
        updatePositionStatus();
    } else if (event.AltDown()) {
        const int steps = brushSizeWheel.add(rotation, delta);
        for (int step = 0; step < std::abs(steps); ++step) {
            // A positive rotation shrinks the brush: 2 steps make two decreases, -2 steps two
            // increases.
            steps > 0 ? bench.brush().decreaseBrushSize() : bench.brush().increaseBrushSize();
        }
    } else if (delta > 0) {
        const ZoomChange change =
            wheelZoom(zoom_, double(rotation) / delta, settings().getFloat(SettingId::ZOOM_SPEED));
        zoom_ = change.zoom;
        const wxSize size = GetClientSize();
        const ScrollDelta scroll = scrollKeepingPointer(cursor_.x, cursor_.y, size.x, size.y, change.diff);
        scrollBy(scroll.dx, scroll.dy);
    }
    refresh();
}

void MapCanvas::OnEnterWindow(wxMouseEvent& event)
{
    // A button released outside the canvas ended its drag there.
    if (!event.LeftIsDown()) {
        pointer_.endSelectionDrags();
    }
    if (!event.MiddleIsDown()) {
        pointer_.screenDragging = false;
    }
    refresh();
}

void MapCanvas::OnLeaveWindow(wxMouseEvent& event)
{
    // The indicator hides while the pointer is away.
    cursor_ = wxPoint(-1, -1);
    refresh();
    // Lets other handlers of the event see it too.
    event.Skip();
}
