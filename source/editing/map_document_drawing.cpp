// The drawing operations of MapDocument: each stroke copies the tiles it
// changes, lets the brush change the copies and swaps them in as one undo
// step, with a second action for the ring that the border and alignment
// passes visit.
#include "editing/item_brushes.h"
#include "editing/map_document.h"

#include "editing/brush_context.h"
#include "editing/brush_footprint.h"
#include "editing/carpet_brush.h"
#include "editing/doodad_brush.h"
#include "editing/doodad_preview.h"
#include "editing/ground_brush.h"
#include "editing/table_brush.h"
#include "editing/wall_brush.h"
#include "model/reporter.h"
#include "model/settings.h"

#include <algorithm>

namespace {

// Strokes within this many seconds of each other undo as one.
constexpr int strokeGroupingSeconds = 2;

// Asks the settings at each call, so groundOrEraser() reads it for a painted square that had a
// tile and again before the ring pass.
bool automagic()
{
    return settings().getBoolean(SettingId::USE_AUTOMAGIC);
}

// One stroke of one brush on a document.
class Stroke {
public:
    // Keeps references to the document and the context, so both must outlive the stroke. The brush
    // may be null here: the three applyBrush functions test brush() before they call a method that
    // paints.
    Stroke(MapDocument& document, const BrushContext& context)
        : document_(document), map_(document.getMap()), queue_(document.getActionQueue()), context_(context),
          brush_(context.currentBrush), bounds_{document.getMap().getWidth(), document.getMap().getHeight()}
    {
    }

    // The cell of a position on the map, made when missing; none off it.
    TileCell* cellAt(const Position& position) const
    {
        // The bounds are tested first because asking the map for the cell creates it, which must
        // not happen off the map.
        return bounds_.contains(position) ? map_.getOrCreateTileCellAt(position) : nullptr;
    }

    // The tile to change at a position: a copy of the placed one, or a new
    // empty tile of the cell when creating; none when there is no tile to
    // change or the position lies off the map.
    std::unique_ptr<Tile> takeTile(const Position& position, bool create) const
    {
        // A null result stands for two cases, off the map and nothing to change, and callers skip
        // both alike. The tile returned belongs to the caller and is not in the map until its
        // action is committed.
        TileCell* cell = cellAt(position);
        if (!cell) {
            return nullptr;
        }
        if (cell->tile) {
            return cell->tile->deepCopy();
        }
        return create ? Tile::create(cell) : nullptr;
    }

    // A copy of the placed tile only.
    std::unique_ptr<Tile> copyPlaced(const Position& position) const
    {
        // Uses getTile() where takeTile() goes through cellAt(), so looking at a square without a
        // tile does not leave a new cell behind.
        const Tile* tile = bounds_.contains(position) ? map_.getTile(position) : nullptr;
        return tile ? tile->deepCopy() : nullptr;
    }

    // Takes the arguments of the context but lets the caller decide on alt:
    // applyBrushWithBorders() passes false for plain brushes even when its own alt is set.
    DrawArguments arguments(bool alt) const
    {
        DrawArguments result = DrawArguments::fromContext(context_);
        result.alt = alt;
        return result;
    }

    // A batch collects the actions of one stroke. Each is filled, then committed to it, so the
    // next action can copy what the last one left in the map; finish() then hands the whole batch
    // to the history.
    std::unique_ptr<BatchAction> newBatch() { return queue_.createBatch(ActionKind::draw); }
    std::unique_ptr<Action> newAction(const BatchAction& batch) const { return queue_.createActionForBatch(batch); }

    void finish(std::unique_ptr<BatchAction> batch)
    {
        queue_.addBatch(std::move(batch), strokeGroupingSeconds);
        reporter().postUpdateMenus();
    }

    // Works in two actions. The first replaces the painted tiles; the second, made only with
    // automagic on, re-borders the ring. The caller's ring is changed: erased positions are
    // appended to it.
    void groundOrEraser(const std::vector<Position>& painted, std::vector<Position>& ring, bool alt, bool draw)
    {
        auto batch = newBatch();
        auto painting = newAction(*batch);
        // With no replace target set the first member is true and the second null. The filter is
        // built outside the loop because the draw arguments hold only a pointer to it.
        const GroundReplaceFilter filter{document_.getReplaceTarget() == nullptr, document_.getReplaceTarget()};
        const bool ground = brush_->bordering() == BrushBordering::Ground;
        for (const Position& position : painted) {
            TileCell* cell = cellAt(position);
            // Erasing where no tile exists is skipped before the ring is touched, so such a
            // position is not appended to it. Drawing there goes on with a new tile.
            if (!cell || (!draw && !cell->tile)) {
                continue;
            }
            const bool hadTile = cell->tile != nullptr;
            std::unique_ptr<Tile> tile = takeTile(position, true);
            // Old borders go from the copy before the brush runs, and the ring pass builds new
            // ones. With automagic off that pass does not run, so the borders are left alone.
            if (hadTile && automagic()) {
                tile->removeBorders();
            }
            if (!draw) {
                brush_->erase(map_, *tile);
                // The erased square lost its borders above and may need new ones from its
                // neighbours, so it has to be visited by the ring pass as well.
                ring.push_back(position);
            } else if (ground && alt) {
                DrawArguments replacing;
                replacing.groundReplace = &filter;
                brush_->draw(map_, *tile, replacing);
            } else {
                brush_->draw(map_, *tile);
            }
            painting->addTile(std::move(tile));
        }
        // Committed before the ring is visited: reborder() copies the tiles placed in the map and
        // would otherwise start from those of before the stroke.
        batch->addAndCommitAction(std::move(painting));
        if (automagic()) {
            auto bordering = newAction(*batch);
            // Depends on the kind of brush and not on draw: a ground brush that erases only
            // re-borders, while the eraser also re-aligns walls, tables and carpets.
            const bool erasing = brush_->bordering() == BrushBordering::Erasing;
            for (const Position& position : ring) {
                reborder(*bordering, position, erasing);
            }
            batch->addAndCommitAction(std::move(bordering));
        }
        finish(std::move(batch));
    }

    // A placed tile is recorded whether or not the passes changed it. The copies stay out of the
    // map until the caller commits the action, so squares of one ring do not see each other's new
    // borders and their order does not matter.
    void reborder(Action& action, const Position& position, bool realign) const
    {
        TileCell* cell = cellAt(position);
        if (!cell) {
            return;
        }
        if (cell->tile) {
            std::unique_ptr<Tile> tile = cell->tile->deepCopy();
            if (realign) {
                WallBrush::alignTile(map_, *tile);
                TableBrush::alignTile(*tile, map_);
                CarpetBrush::alignTile(*tile, map_);
            }
            GroundBrush::borderizeTile(map_, *tile);
            action.addTile(std::move(tile));
            return;
        }
        // A square without a tile may still receive a border from its neighbours, so a new tile is
        // tried there. One that stays empty is dropped, which keeps empty tiles out of the action
        // and the map.
        std::unique_ptr<Tile> tile = Tile::create(cell);
        GroundBrush::borderizeTile(map_, *tile);
        if (tile->size() > 0) {
            action.addTile(std::move(tile));
        }
    }

    // Paints every position (draw or erase), with a preparation of each
    // copied tile first.
    template <typename Prepare>
    void paint(Action& action, const std::vector<Position>& painted, bool draw, const DrawArguments& arguments,
               Prepare prepare)
    {
        for (const Position& position : painted) {
            // Passing draw as the create flag means that erasing skips squares without a tile,
            // while drawing starts a new tile on them.
            std::unique_ptr<Tile> tile = takeTile(position, draw);
            if (!tile) {
                continue;
            }
            // Runs for erasing as well as drawing, and on the copy, so whatever it clears is part
            // of the same undo step as the paint.
            prepare(*tile);
            if (draw) {
                brush_->draw(map_, *tile, arguments);
            } else {
                brush_->erase(map_, *tile);
            }
            action.addTile(std::move(tile));
        }
    }

    // Aligns copies of the ring's placed tiles that pass the test.
    template <typename Test, typename Align>
    void alignRing(BatchAction& batch, const std::vector<Position>& ring, Test test, Align align)
    {
        auto aligning = newAction(batch);
        for (const Position& position : ring) {
            // The test reads the placed tile before it is copied, so tiles the brush has nothing
            // to do with are neither copied nor recorded in the undo step.
            const Tile* placed = bounds_.contains(position) ? map_.getTile(position) : nullptr;
            if (!placed || !test(*placed)) {
                continue;
            }
            std::unique_ptr<Tile> tile = placed->deepCopy();
            align(*tile);
            aligning->addTile(std::move(tile));
        }
        batch.addAndCommitAction(std::move(aligning));
    }

    // Aligns the ring's tiles that the brush joins.
    void joinRing(BatchAction& batch, const std::vector<Position>& ring)
    {
        alignRing(batch, ring, [this](const Tile& tile) { return brush_->joinsTile(tile); },
                  [this](Tile& tile) { brush_->joinTile(map_, tile); });
    }

    void joiningNeighbours(const std::vector<Position>& painted, const std::vector<Position>& ring, bool draw)
    {
        auto batch = newBatch();
        auto painting = newAction(*batch);
        paint(*painting, painted, draw, DrawArguments(), [](Tile&) {});
        // The painted tiles have to be in the map by now, since joinRing() tests and copies placed
        // tiles. A ring that includes painted squares therefore sees them as painted.
        batch->addAndCommitAction(std::move(painting));
        // Tables and carpets join their neighbours whatever automagic says.
        joinRing(*batch, ring);
        finish(std::move(batch));
    }

    void wallsOrDoor(const std::vector<Position>& painted, const std::vector<Position>& ring, bool alt, bool draw)
    {
        auto batch = newBatch();
        auto painting = newAction(*batch);
        paint(*painting, painted, draw, arguments(alt), [this](Tile& tile) { brush_->clearBeforePainting(tile); });
        batch->addAndCommitAction(std::move(painting));
        // With automagic off the walls stay as the brush drew them and the ring is left alone.
        if (automagic()) {
            joinRing(*batch, ring);
        }
        finish(std::move(batch));
    }

    // Alt held: the painted walls join one another only, aligned in a
    // scratch map of their own.
    void wallsAmongThemselves(const std::vector<Position>& painted)
    {
        // Three passes: draw all the walls into the scratch map, join them there, then move them
        // into the action. Joining has to wait for the last wall, as a wall joined earlier would
        // miss the neighbours drawn after it. An older wall beside the painted row is not in the
        // scratch map, so the new ones do not join it.
        auto batch = newBatch();
        auto painting = newAction(*batch);
        BaseMap scratch;
        for (const Position& position : painted) {
            std::unique_ptr<Tile> tile = takeTile(position, true);
            if (!tile) {
                continue;
            }
            brush_->clearBeforePainting(*tile);
            brush_->draw(scratch, *tile);
            scratch.setTile(position, std::move(tile));
        }
        for (const Position& position : painted) {
            if (Tile* tile = scratch.getTile(position)) {
                brush_->joinTile(scratch, *tile);
            }
        }
        for (const Position& position : painted) {
            // The swap takes the tile out of the scratch map and gives it to the action. A
            // position listed twice is recorded once, since the second swap finds nothing there.
            if (std::unique_ptr<Tile> tile = scratch.swapTile(position, nullptr)) {
                painting->addTile(std::move(tile));
            }
        }
        batch->addAndCommitAction(std::move(painting));
        finish(std::move(batch));
    }

    // Needs no second step, so it fills one action and leaves the batch to addAction(), with the
    // same grouping time as finish().
    void plain(const std::vector<Position>& painted, bool alt, bool draw)
    {
        auto action = queue_.createAction(ActionKind::draw);
        paint(*action, painted, draw, arguments(alt), [](Tile&) {});
        document_.addAction(std::move(action), strokeGroupingSeconds);
    }

    void optionalBorders(Action& action, const std::vector<Position>& positions, bool draw)
    {
        for (const Position& position : positions) {
            TileCell* cell = cellAt(position);
            // Erasing touches only tiles that carry the optional border, so a wide eraser stroke
            // does not copy or re-border the others.
            if (!cell || (!draw && (!cell->tile || !cell->tile->hasOptionalBorder()))) {
                continue;
            }
            std::unique_ptr<Tile> tile = cell->tile ? cell->tile->deepCopy() : Tile::create(cell);
            if (draw) {
                brush_->draw(map_, *tile);
            } else {
                brush_->erase(map_, *tile);
            }
            // Follows the brush because the border pass has to see the mark just set or removed on
            // this copy.
            GroundBrush::borderizeTile(map_, *tile);
            // A tile that was there is recorded even when it ends up empty, or the erased border
            // would stay in the map. A new tile is recorded only when it received something.
            if (cell->tile || tile->size() > 0) {
                action.addTile(std::move(tile));
            }
        }
    }

    // Places the preview's tiles around the target and, for brushes that redo borders, re-borders
    // the surroundings in a second action. A part that may not go on its square is left out by
    // itself; the rest are still placed.
    void doodad(DoodadBrush& brush, BaseMap& preview, const Position& target, bool force)
    {
        auto batch = newBatch();
        auto placing = newAction(*batch);
        // Force lifts both limits below, the blocking test and the duplicate test; the brush's own
        // flags lift one each.
        const bool anywhere = brush.onBlocking || force;
        std::vector<Position> reborder;
        for (TileIterator it = preview.begin(); it != preview.end(); ++it) {
            Tile* part = it->tile.get();
            const Position offset = it->getPosition();
            // The preview is laid out around its centre, which lands on the target. A part one
            // square east of the centre, with the target at (100, 200, 7), goes to (101, 200, 7).
            const Position position(offset.x - DoodadPreviewCentre::x + target.x,
                                    offset.y - DoodadPreviewCentre::y + target.y,
                                    offset.z - DoodadPreviewCentre::z + target.z);
            TileCell* cell = part ? cellAt(position) : nullptr;
            if (!cell) {
                continue;
            }
            Tile* placed = cell->tile.get();
            // Without onBlocking or force a part needs a placed tile that does not block, so
            // squares without a tile are refused too.
            if (!anywhere && (!placed || placed->isBlocking())) {
                continue;
            }
            if (placed && !brush.onDuplicate && !force && holdsItemOf(*placed, brush)) {
                continue;
            }
            std::unique_ptr<Tile> tile = placed ? placed->deepCopy() : Tile::create(cell);
            removeWallsOfTile(*tile, *part);
            // Has to come before the merge, which takes the contents out of the part: afterwards
            // its ground or wall could no longer be read to choose the area.
            if (brush.redoBorders && automagic()) {
                gatherBorderArea(reborder, position, *part);
            }
            tile->merge(*part);
            placing->addTile(std::move(tile));
        }
        batch->addAndCommitAction(std::move(placing));
        if (!reborder.empty()) {
            // The areas of neighbouring parts overlap. Two grounds side by side add 10 entries
            // each, their own squares twice, but cover only 12 squares; sorting and dropping
            // equals gives each square one copy in the action.
            std::sort(reborder.begin(), reborder.end());
            reborder.erase(std::unique(reborder.begin(), reborder.end()), reborder.end());
            auto bordering = newAction(*batch);
            for (const Position& position : reborder) {
                // Squares without a tile are skipped here, so a doodad's borders do not spread
                // onto empty ones as they can in reborder().
                if (std::unique_ptr<Tile> tile = copyPlaced(position)) {
                    GroundBrush::borderizeTile(map_, *tile);
                    WallBrush::alignTile(map_, *tile);
                    bordering->addTile(std::move(tile));
                }
            }
            batch->addAndCommitAction(std::move(bordering));
        }
        finish(std::move(batch));
        // The placement emptied the preview's tiles; a drag goes on placing.
        fillDoodadPreview(preview, context_);
    }

    static bool holdsItemOf(const Tile& tile, const DoodadBrush& brush)
    {
        return std::any_of(tile.items.begin(), tile.items.end(),
                           [&brush](const Item* item) { return brush.ownsItem(*item); });
    }

    // A ground affects the eight squares around it, a wall the four beside it, and another part
    // just its own. A part with both takes the ground's area, which includes the wall's.
    // Duplicates are left for the caller to remove.
    void gatherBorderArea(std::vector<Position>& area, const Position& position, const Tile& part) const
    {
        const auto add = [&](int32_t dx, int32_t dy) {
            const Position neighbour(position.x + dx, position.y + dy, position.z);
            if (bounds_.contains(neighbour)) {
                area.push_back(neighbour);
            }
        };
        add(0, 0);
        if (part.ground) {
            for (int32_t dy = -1; dy <= 1; ++dy) {
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    add(dx, dy);
                }
            }
        } else if (part.getWall()) {
            add(0, -1);
            add(-1, 0);
            add(1, 0);
            add(0, 1);
        }
    }

    // Moves the brush's marker to the position, where the brush can draw.
    void marker(const Position& position)
    {
        auto batch = newBatch();
        if (bounds_.contains(position) && brush_->canDrawAt(map_, position)) {
            auto moving = newAction(*batch);
            // The action joins the batch only when the brush reports a move; otherwise it is
            // dropped here. The batch is finished in either case.
            if (brush_->addMarkerMove(*moving, map_, position)) {
                batch->addAndCommitAction(std::move(moving));
            }
        }
        finish(std::move(batch));
    }

    // One tile, created also when erasing.
    void single(const Position& position, bool draw, const DrawArguments& arguments)
    {
        auto batch = newBatch();
        // Null only off the map, because the tile is created when missing.
        if (std::unique_ptr<Tile> tile = takeTile(position, true)) {
            auto painting = newAction(*batch);
            if (draw) {
                brush_->draw(map_, *tile, arguments);
            } else {
                brush_->erase(map_, *tile);
            }
            painting->addTile(std::move(tile));
            batch->addAndCommitAction(std::move(painting));
        }
        finish(std::move(batch));
    }

    Brush* brush() const { return brush_; }

private:
    MapDocument& document_;
    Map& map_;
    ActionQueue& queue_;
    // Read again at the end of doodad() to refill the preview, so the context must stay unchanged
    // and alive for the whole stroke.
    const BrushContext& context_;
    Brush* brush_;
    MapBounds bounds_;
};

} // namespace

void MapDocument::applyBrushWithBorders(const BrushContext& context, const std::vector<Position>& painted,
                                        std::vector<Position>& ring, bool alt, bool draw)
{
    Stroke stroke(*this, context);
    Brush* brush = stroke.brush();
    if (!brush) {
        return;
    }
    switch (brush->bordering()) {
    case BrushBordering::Ground:
    case BrushBordering::Erasing:
        stroke.groundOrEraser(painted, ring, alt, draw);
        break;
    case BrushBordering::JoinsNeighbours:
        stroke.joiningNeighbours(painted, ring, draw);
        break;
    case BrushBordering::Walls:
        // Only drawing with Alt keeps the walls among themselves, and the ring is then ignored.
        // Erasing with Alt, or using a door, takes the usual path with the ring.
        if (brush->strokeKind() == BrushStrokeKind::Wall && alt && draw) {
            stroke.wallsAmongThemselves(painted);
        } else {
            stroke.wallsOrDoor(painted, ring, alt, draw);
        }
        break;
    default:
        stroke.plain(painted, false, draw);
        break;
    }
}

void MapDocument::applyBrush(const BrushContext& context, const std::vector<Position>& positions, bool alt,
                             bool draw)
{
    Stroke stroke(*this, context);
    Brush* brush = stroke.brush();
    if (!brush) {
        return;
    }
    // The optional-border tool needs its own loop because it re-borders each tile it marks within
    // the same action.
    if (brush->bordering() == BrushBordering::OptionalBorder) {
        auto action = actionQueue_->createAction(ActionKind::draw);
        stroke.optionalBorders(*action, positions, draw);
        addAction(std::move(action), strokeGroupingSeconds);
    } else {
        stroke.plain(positions, alt, draw);
    }
}

void MapDocument::applyBrushAt(const BrushContext& context, BaseMap& doodadPreview, const Position& position,
                               bool parameter, bool draw)
{
    Stroke stroke(*this, context);
    Brush* brush = stroke.brush();
    if (!brush) {
        return;
    }
    DrawArguments arguments = DrawArguments::fromContext(context);
    switch (brush->strokeKind()) {
    case BrushStrokeKind::Doodad:
        // The preview holds what the doodad brush places.
        if (auto* doodad = dynamic_cast<DoodadBrush*>(brush); doodad && draw) {
            stroke.doodad(*doodad, doodadPreview, position, parameter);
        }
        break;
    case BrushStrokeKind::HouseExit:
    case BrushStrokeKind::Waypoint:
        stroke.marker(position);
        break;
    case BrushStrokeKind::Wall:
        // Set on this path alone, so a wall drawn at a single position can switch its alignment
        // while walls drawn in a stroke do not ask for it.
        arguments.switchWallAlignment = true;
        stroke.single(position, draw, arguments);
        break;
    case BrushStrokeKind::Spawn:
    case BrushStrokeKind::Creature:
        stroke.single(position, draw, arguments);
        break;
    default:
        break;
    }
}
