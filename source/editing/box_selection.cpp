/*
 * Turns a dragged box into one selection step. planBoxSelection orders the corners, picks the
 * floors and the shift from the settings, and has splitColumns cut the area into stripes.
 * selectBox then starts a worker per stripe, collects the action each one returns, and puts them
 * into the step that is open between the selection's start and finish.
 */
#include "editing/box_selection.h"

#include "editing/map_document.h"
#include "editing/selection_thread.h"
#include "model/settings.h"
#include "model/work_on_cores.h"

#include <algorithm>

namespace {

// Below this measure of a box a second worker costs more than it saves.
constexpr int64_t leastVolumeForWorkers = 500;

enum SelectionType {
    currentFloorOnly = 0,
    currentAndLowerFloors = 1,
    visibleFloors = 2,
};

void shiftBox(SelectionArea& area, int32_t shift)
{
    area.x1 -= shift;
    area.y1 -= shift;
    area.x2 -= shift;
    area.y2 -= shift;
}

} // namespace

BoxSelectionPlan planBoxSelection(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t currentFloor)
{
    SelectionArea area;
    area.x1 = std::min(x1, x2);
    area.x2 = std::max(x1, x2);
    area.y1 = std::min(y1, y2);
    area.y2 = std::max(y1, y2);
    area.compensated = settings().getBoolean(SettingId::COMPENSATED_SELECT);
    // Only a view above the ground floor is shifted, by one tile a floor: two floors up, both
    // corners move by 2 towards lower x and y.
    const int32_t shift = area.compensated && currentFloor < groundFloor ? groundFloor - currentFloor : 0;
    int workers = std::max(settings().getInteger(SettingId::WORKER_THREADS), 1);
    switch (settings().getInteger(SettingId::SELECTION_TYPE)) {
    case currentFloorOnly:
        area.fromFloor = currentFloor;
        area.toFloor = currentFloor;
        workers = 1;
        break;
    case currentAndLowerFloors: {
        area.fromFloor = mapMaxFloor;
        area.toFloor = currentFloor;
        shiftBox(area, shift);
        // Measured by differences, not tile counts: 21 columns by 26 rows with one floor below
        // give 20 * 25 * 1 = 500, just enough to keep the workers. The first factor is widened so
        // that the product is taken in 64 bits.
        const int64_t volume = int64_t(area.y2 - area.y1) * (area.x2 - area.x1) * (mapMaxFloor - currentFloor);
        if (volume < leastVolumeForWorkers) {
            workers = 1;
        }
        break;
    }
    case visibleFloors:
        // From the ground floor or above, the range starts at the ground floor; below it, two
        // floors deeper than the view, but no deeper than mapMaxFloor.
        area.fromFloor = currentFloor <= groundFloor ? groundFloor : std::min(currentFloor + 2, mapMaxFloor);
        area.toFloor = currentFloor;
        shiftBox(area, shift);
        workers = 1;
        break;
    default:
        // An unknown setting discards the box and plans a default area.
        area = SelectionArea{};
        area.compensated = settings().getBoolean(SettingId::COMPENSATED_SELECT);
        workers = 1;
        break;
    }
    return BoxSelectionPlan{area, splitColumns(area, workers)};
}

std::vector<SelectionArea> splitColumns(const SelectionArea& area, int workers)
{
    const int32_t width = area.x2 - area.x1;
    // Fewer columns than workers would make stripeWidth 0 and the stripes end before they start.
    // Callers must pass at least one worker, as the width is divided by it.
    if (width < workers || width == 0) {
        workers = 1;
    }
    const int32_t stripeWidth = width / workers;
    std::vector<SelectionArea> stripes;
    for (int index = 0; index < workers; ++index) {
        SelectionArea stripe = area;
        if (workers > 1) {
            stripe.x1 = area.x1 + index * stripeWidth;
            // Both ends belong to a stripe, hence the - 1. Columns 100 to 110 with 3 workers give
            // a stripe width of 3: 100-102, 103-105 and 106-110.
            stripe.x2 = index + 1 == workers ? area.x2 : area.x1 + (index + 1) * stripeWidth - 1;
        }
        stripes.push_back(stripe);
    }
    return stripes;
}

void selectBox(MapDocument& document, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t currentFloor)
{
    const BoxSelectionPlan plan = planBoxSelection(x1, y1, x2, y2, currentFloor);
    Selection& selection = document.getSelection();
    selection.start();
    // Fewer stripes than cores: each stripe's worker spreads over its share.
    const size_t coresOfStripe = std::max<size_t>(coreWorkers() / plan.stripes.size(), 1);
    std::vector<std::unique_ptr<SelectionThread>> workers;
    for (const SelectionArea& stripe : plan.stripes) {
        workers.push_back(std::make_unique<SelectionThread>(document, stripe, coresOfStripe));
        workers.back()->start();
    }
    std::vector<std::unique_ptr<Action>> copied;
    // Joined only after all have started, so that they run side by side; going in stripe order
    // keeps the actions in column order whichever worker ends first.
    for (std::unique_ptr<SelectionThread>& worker : workers) {
        copied.push_back(worker->join());
        worker.reset();
    }
    // Every copy comes into the list as it is swapped in, which makes room
    // for them first. With several workers, each one's copies are swapped in
    // on a thread of their own.
    if (copied.size() > 1) {
        std::vector<Action*> together;
        for (const std::unique_ptr<Action>& action : copied) {
            together.push_back(action.get());
        }
        Action::commitTogether(together);
    }
    // A lone action was not committed above and enters the step as it is; addAction drops those of
    // stripes that yielded no records.
    for (std::unique_ptr<Action>& action : copied) {
        selection.getOpenStep()->addAction(std::move(action));
    }
    selection.finish();
    selection.updateStatusText();
}
