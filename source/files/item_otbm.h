#pragma once
// The item family's side of the OTBM map format: item nodes (type 6) with
// their attributes and contents, and the compact ground form (a bare u16 id),
// by the OTBM version of the map being read or written.
#include <cstddef>
#include <memory>

class FileNode;
class IOMap;
class Item;
class NodeFileWriteHandle;

// The u16 id (and, in the oldest map version, the subtype byte of the types
// that carry one), then the item factory; none when the id cannot be read.
std::unique_ptr<Item> createItemFromNode(const IOMap& map, FileNode& node);
// Containers nest nowhere near this deep in any map made by hand: the
// contents of a container nested deeper are discarded, the container kept
// empty. A crafted file of containers nested millions deep would otherwise
// cost memory far beyond its size (some hundred bytes a level for five in
// the file).
constexpr size_t maximumContainerNesting = 100000;

// Reads the rest of an item node: its attributes and, for a container, its
// item nodes. False when the node is damaged. When nestedTooDeep is given it
// tells whether contents nested beyond maximumContainerNesting were
// discarded, which alone leaves the result true.
bool readItemNode(Item& item, const IOMap& map, FileNode& node, bool* nestedTooDeep = nullptr);
// False when something could not be written (a text too long for its field,
// a refused byte); nothing of a refused attribute is written.
bool writeItemNode(const Item& item, const IOMap& map, NodeFileWriteHandle& writer);
bool writeItemId(const Item& item, const IOMap& map, NodeFileWriteHandle& writer);
