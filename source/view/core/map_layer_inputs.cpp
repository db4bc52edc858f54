#include "view/core/map_layer_inputs.h"

#include "files/sprite_store.h"
#include "model/base_map.h"
#include "model/item_type_table.h"
#include "model/tile.h"
#include "model/tile_cell.h"
#include "view/core/map_scene.h"
#include "view/core/render_options.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace {

class Digest {
public:
    void add(std::uint64_t value)
    {
        hash_ = (hash_ ^ value) * 0x9E3779B97F4A7C15ull;
        hash_ ^= hash_ >> 31;
    }
    void add(const void* pointer) { add(std::uint64_t(reinterpret_cast<std::uintptr_t>(pointer))); }
    void add(const Position& position)
    {
        add(std::uint64_t(std::uint32_t(position.x)) << 32 | std::uint32_t(position.y));
        add(std::uint64_t(position.z));
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

// Every switch counts, those added later too: the options are hashed as the
// bytes they are, which have no padding to differ in.
static_assert(std::is_trivially_copyable_v<RenderOptions> && std::has_unique_object_representations_v<RenderOptions>);

void addOptions(Digest& digest, const RenderOptions& options)
{
    unsigned char bytes[sizeof(RenderOptions)];
    std::memcpy(bytes, &options, sizeof bytes);
    for (std::size_t i = 0; i < sizeof bytes; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, std::min<std::size_t>(8, sizeof bytes - i));
        digest.add(word);
    }
}

} // namespace

std::uint64_t mapContentInputs(const BaseMap& map, const MapScene& scene, const RenderOptions& options,
                               const SpriteStore& sprites)
{
    Digest digest;
    // The changes that marked their floor blocks are not part of it: the
    // kept drawings of the blocks they marked are drawn again.
    digest.add(map.unplacedChangeCount());
    digest.add(TileCell::bookkeepingChangeCount());
    digest.add(std::uint64_t(std::uint32_t(scene.view.floor)));
    addOptions(digest, options);
    digest.add(std::uint64_t(scene.currentHouseId));
    // The preview follows the pointer; without one the pointer draws
    // nothing in the layer.
    if (const BaseMap* secondary = scene.secondaryMap) {
        digest.add(secondary->changeCount());
        digest.add(scene.secondaryOrigin);
        digest.add(scene.mouseTile);
    }
    digest.add(&sprites);
    digest.add(std::uint64_t(sprites.getItemCount()) << 16 | sprites.getCreatureCount());
    digest.add(&itemTypes());
    return digest.value();
}

std::uint64_t mapLayerInputs(const BaseMap& map, const MapScene& scene, const RenderOptions& options,
                             const SpriteStore& sprites)
{
    Digest digest;
    digest.add(mapContentInputs(map, scene, options, sprites));
    digest.add(map.changeCount());
    const ViewGeometry& view = scene.view;
    digest.add(std::uint64_t(std::uint32_t(view.scrollX)) << 32 | std::uint32_t(view.scrollY));
    digest.add(std::uint64_t(std::uint32_t(view.width)) << 32 | std::uint32_t(view.height));
    digest.add(std::bit_cast<std::uint64_t>(view.zoom));
    return digest.value();
}
