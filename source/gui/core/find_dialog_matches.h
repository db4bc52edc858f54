#pragma once
// What the find dialogs offer for a typed text: brushes and item types whose
// name holds the text, ignoring the case of the ASCII letters. A text needs
// two bytes at least; a shorter one matches nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Brush;
class BrushRegistry;
class ItemType;

// Answers whether an item type may be offered; an empty one lets every type pass.
using ItemTypeFilter = std::function<bool(const ItemType&)>;

// The text as names are compared with it: lower-cased byte by byte.
std::string normaliseFindText(const std::string& text);
bool isSearchableFindText(const std::string& normalised);

// The registry's brushes, RAW brushes left out, whose name holds the text,
// in the registry's order.
std::vector<Brush*> matchingBrushes(const BrushRegistry& registry, const std::string& normalised);
// The registry's RAW brush of every item type, from id 1 up to and with the
// highest id, that passes the filter and whose RAW brush's name holds the
// text.
std::vector<Brush*> matchingItemBrushes(const BrushRegistry& registry, const std::string& normalised,
                                        const ItemTypeFilter& filter);
// The id of the item type a RAW brush places; 0 for any other brush or none.
uint16_t itemIdOfBrush(const Brush* brush);
