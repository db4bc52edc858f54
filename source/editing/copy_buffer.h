#pragma once
// The editor's single clipboard: copied tiles in a map of their own, and
// where the copy was taken (the smallest x and y of the copied tiles and the
// floor of the view that copied). Documents refer to it; the editor owns it.
#include "model/base_map.h"
#include "model/position.h"
#include "model/tile.h"

class CopyBuffer {
public:
    BaseMap& getTiles() { return tiles_; }
    const Position& getOrigin() const { return origin_; }

private:
    BaseMap tiles_;
    Position origin_;
};
