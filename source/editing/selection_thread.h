#pragma once
// A box-selection worker: on its own thread it looks up the tiles of its
// area (creating nothing) and records a selected copy of each in an Action of
// its own, which the GUI thread takes over after joining it. Workers only
// read the map; nothing changes it until every worker has been joined. A
// worker given more than one core walks parts of its area and makes the
// copies on that many cores, recording them in the order of its walk.
#include "editing/action.h"
#include "editing/selection_area.h"

#include <cstddef>
#include <memory>
#include <thread>

class MapDocument;

class SelectionThread {
public:
    SelectionThread(MapDocument& document, const SelectionArea& area, size_t cores = 1);
    // Joins a worker that was started and not joined.
    ~SelectionThread();
    SelectionThread(const SelectionThread&) = delete;
    SelectionThread& operator=(const SelectionThread&) = delete;

    void start();
    // Waits for the worker and hands its Action over.
    std::unique_ptr<Action> join();

private:
    void run();

    MapDocument& document_;
    SelectionArea area_;
    size_t cores_;
    std::unique_ptr<Action> action_;
    std::thread thread_;
};
