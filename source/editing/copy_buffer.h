#pragma once
// The editor's single clipboard, shared by every map document: copies of
// tiles in a map of their own, standing at the positions they were taken
// from, and the copy origin (the smallest x and y of the copied tiles, taken
// independently, and the floor of the view that copied). Its tiles live in
// its own cells, so a paste stays sound after the source map was closed.
#include "model/base_map.h"
#include "model/position.h"
#include "model/tile.h"

#include <memory>

class MapDocument;

class CopyBuffer {
public:
    CopyBuffer();
    virtual ~CopyBuffer();
    CopyBuffer(const CopyBuffer&) = delete;
    CopyBuffer& operator=(const CopyBuffer&) = delete;

    BaseMap& getTiles() { return *tiles_; }
    const BaseMap& getTiles() const { return *tiles_; }
    const Position& getOrigin() const { return origin_; }

    // Copies the selected things of the document (no undo); an empty
    // selection leaves the buffer as it was.
    void copy(MapDocument& document, int32_t floor);
    // Moves the selected things into the buffer as one undo step, the ring
    // around them re-bordered.
    void cut(MapDocument& document, int32_t floor);

private:
    // A new, empty map of copies; the origin starts above every position.
    void restart(int32_t floor);
    // A new tile of the buffer's own cell at the position, placed.
    Tile& placeCopy(const Position& position);

    std::unique_ptr<BaseMap> tiles_;
    Position origin_;
};

// Puts a copy of the buffer into the document as one undo step: each tile
// goes to its position minus the origin plus the target (off the map: left
// out), and the pasted things become the selection.
void pasteCopyBuffer(MapDocument& document, const CopyBuffer& buffer, const Position& target);
