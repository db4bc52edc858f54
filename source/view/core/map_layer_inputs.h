#pragma once
// A digest of everything the map's own layer of a frame is drawn from: the
// map and its change count, the view, the drawing switches, the current
// house, the pasted or previewed map under the pointer and the client data.
// Two frames with the same digest draw the same layer, so a target that
// kept the layer of the last one may show it again without the tiles being
// walked. What is drawn over the layer (the brush indicator, the selection
// box, the dragged selection, the grid) is not part of it.
#include <cstdint>

class BaseMap;
class RenderOptions;
class SpriteStore;
struct MapScene;

std::uint64_t mapLayerInputs(const BaseMap& map, const MapScene& scene, const RenderOptions& options,
                             const SpriteStore& sprites);
// The same without the view's scroll, size and zoom and without the changes
// that marked the floor blocks they touched (FloorBlock::changeMark): what
// the layer shows at each place of the map whose blocks are unchanged, for
// pictures kept on the map.
std::uint64_t mapContentInputs(const BaseMap& map, const MapScene& scene, const RenderOptions& options,
                               const SpriteStore& sprites);
