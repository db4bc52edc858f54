#pragma once
// The item family's side of the OTBM map format: item nodes (type 6) with
// their attributes and contents, and the compact ground form (a bare u16 id),
// by the OTBM version of the map being read or written.
#include <memory>

class FileNode;
class IOMap;
class Item;
class NodeFileWriteHandle;

// The u16 id (and, in the oldest map version, the subtype byte of the types
// that carry one), then the item factory; none when the id cannot be read.
std::unique_ptr<Item> createItemFromNode(const IOMap& map, FileNode& node);
// Reads the rest of an item node: its attributes and, for a container, its
// item nodes. False when the node is damaged.
bool readItemNode(Item& item, const IOMap& map, FileNode& node);
// False when something could not be written (a text too long for its field,
// a refused byte); nothing of a refused attribute is written.
bool writeItemNode(const Item& item, const IOMap& map, NodeFileWriteHandle& writer);
bool writeItemId(const Item& item, const IOMap& map, NodeFileWriteHandle& writer);
