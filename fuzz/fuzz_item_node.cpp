// Reads one item node (of any class, with children) as the map reader would,
// then writes what was read and reads that again: the second reading must
// give the same bytes. The first input byte picks the OTBM version.
#include "files/item_otbm.h"
#include "model/item.h"
#include "model/node_file.h"
#include "sample/item_node_samples.h"
#include "sample/version_only_map.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr size_t maximumInput = 1 << 20;

std::unique_ptr<Item> readItemNode(const IOMap& map, const uint8_t* data, size_t size)
{
    MemoryNodeFileReadHandle handle(data, size);
    FileNode* node = handle.getRootNode();
    uint8_t type = 0;
    if (!node || !node->getU8(type) || type != 6) {
        return nullptr;
    }
    std::unique_ptr<Item> item = createItemFromNode(map, *node);
    if (item) {
        readItemNode(*item, map, *node);
    }
    return item;
}

std::vector<uint8_t> writeItemNode(const IOMap& map, const Item& item)
{
    MemoryNodeFileWriteHandle writer;
    if (!writeItemNode(item, map, writer)) {
        return {};
    }
    return std::vector<uint8_t>(writer.getMemory(), writer.getMemory() + writer.getSize());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool typesInstalled = (installSampleItemTypes(), true);
    (void)typesInstalled;
    if (size < 2 || size > maximumInput) {
        return 0;
    }
    VersionOnlyMap map(data[0] % 4);
    std::unique_ptr<Item> item = readItemNode(map, data + 1, size - 1);
    if (!item) {
        return 0;
    }
    const std::vector<uint8_t> first = writeItemNode(map, *item);
    if (first.empty()) {
        return 0;
    }
    std::unique_ptr<Item> again = readItemNode(map, first.data(), first.size());
    if (!again || writeItemNode(map, *again) != first) {
        std::abort();
    }
    return 0;
}
