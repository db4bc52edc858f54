#pragma once
// Reading item ids and chances in materials files.
#include <string>
#include <vector>

class Brush;
class ItemType;
typedef struct _xmlNode xmlNode;

// The item type of an id as a materials file wrote it: none for an id
// without a type, and for one outside 0..65535, which is never cut down to a
// smaller id that might have one.
ItemType* findMaterialItemType(int id);

// Reads the attribute "chance" into chance (left as it is when absent) and
// answers whether it may be used: a negative chance gets a warning naming the
// element and is refused, as it would upset every weighted pick.
bool readChance(xmlNode* element, const std::string& elementName, int& chance,
                std::vector<std::string>& warnings);

// The item type that a wall, table or carpet brush claims: none, with the
// warning that ends the brush's load, when the id has no type or the type
// already belongs to another brush.
ItemType* claimableItemType(int id, const Brush* claimant, std::vector<std::string>& warnings);
