#include "editing/selection_thread.h"

#include "editing/action_queue.h"
#include "editing/map_document.h"

#include <algorithm>

SelectionThread::SelectionThread(MapDocument& document, const SelectionArea& area)
    : document_(document), area_(area)
{
}

SelectionThread::~SelectionThread()
{
    if (thread_.joinable()) {
        thread_.join();
    }
}

void SelectionThread::start()
{
    thread_ = std::thread([this] { run(); });
}

std::unique_ptr<Action> SelectionThread::join()
{
    thread_.join();
    return std::move(action_);
}

void SelectionThread::run()
{
    std::unique_ptr<Action> action = document_.getActionQueue().createAction(ActionKind::select);
    const Map& map = document_.getMap();
    SelectionArea box = area_;
    for (int32_t z = box.fromFloor; z >= box.toFloor; --z) {
        // A box moved by compensation may reach past the map's edges: only
        // the part on the map is read.
        const int32_t fromX = std::max(box.x1, 0);
        const int32_t toX = std::min(box.x2, mapMaxCoordinate);
        const int32_t fromY = std::max(box.y1, 0);
        const int32_t toY = std::min(box.y2, mapMaxCoordinate);
        for (int32_t x = fromX; x <= toX; ++x) {
            for (int32_t y = fromY; y <= toY; ++y) {
                if (const Tile* tile = map.getTileAt(x, y, z)) {
                    std::unique_ptr<Tile> copy = tile->deepCopy();
                    copy->select();
                    action->addTile(std::move(copy));
                }
            }
        }
        if (z <= groundFloor && box.compensated) {
            ++box.x1;
            ++box.y1;
            ++box.x2;
            ++box.y2;
        }
    }
    action_ = std::move(action);
}
