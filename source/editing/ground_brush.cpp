/*
 * Reads a ground brush from its XML element and paints or removes its ground. load goes through
 * the children in document order, claims ground items for the brush, adds up their chances and
 * collects the border rules and friends. draw later picks an item from those running totals, while
 * the rules are used by the border pass, which neither draw nor erase starts. Other brushes and
 * borders are looked up during the load, so they must be registered before an element names them.
 */
#include "editing/ground_brush.h"

#include "editing/brush_registry.h"
#include "editing/chance_node.h"
#include "editing/item_brushes.h"
#include "editing/material_items.h"
#include "model/item_type.h"
#include "model/random.h"
#include "model/text_helpers.h"
#include "model/tile.h"
#include "model/xml_helpers.h"

bool GroundBrush::load(xmlNode* element, std::vector<std::string>& warnings)
{
    readLookId(element);
    readXmlInteger(element, "z-order", zOrder);
    readXmlFlag(element, "solo_optional", soloOptional);
    readXmlFlag(element, "randomize", randomize);
    bool result = true;
    // The first child that fails ends the loop, and what was read before it stays in the brush.
    for (xmlNode* child = element->children; child && result; child = child->next) {
        if (isXmlElement(child, "item")) {
            result = loadItem(child, warnings);
        } else if (isXmlElement(child, "optional")) {
            loadOptional(child, warnings);
        } else if (isXmlElement(child, "border")) {
            result = loadBorder(child, warnings);
        } else if (isXmlElement(child, "friend")) {
            loadFriend(child, warnings, false);
        } else if (isXmlElement(child, "enemy")) {
            loadFriend(child, warnings, true);
        } else if (isXmlElement(child, "clear_borders")) {
            // Drops only the rules read so far; border children after this one add new rules.
            borders.clear();
        } else if (isXmlElement(child, "clear_friends")) {
            friends.clear();
            hateFriends = false;
        }
    }
    // With no chance to share out there is nothing to pick at random.
    if (totalChance == 0) {
        randomize = false;
    }
    return result;
}

bool GroundBrush::loadItem(xmlNode* element, std::vector<std::string>& warnings)
{
    int id = 0;
    int chance = 0;
    readXmlInteger(element, "id", id);
    // Without a usable chance the item is skipped and loading goes on, unlike the checks below,
    // which end the load.
    if (!readChance(element, "ground item", chance, warnings)) {
        return true;
    }
    ItemType* type = findMaterialItemType(id);
    if (!type) {
        warnings.push_back("\nInvalid item id" + std::to_string(id));
        return false;
    }
    if (!type->isGroundTile()) {
        warnings.push_back("\nItem " + std::to_string(id) + " is not ground item.");
        return false;
    }
    ItemBrushRoles& roles = itemBrushes().rolesOf(static_cast<uint16_t>(id));
    // The same item may be listed again by this brush, but not by a second one.
    if (roles.owner && roles.owner != this) {
        warnings.push_back("\nItem " + std::to_string(id) + " can not be member of two brushes");
        return false;
    }
    roles.owner = this;
    roles.ground = this;
    addChance(totalChance, chance);
    // Stores the running total, not the item's own chance: chances 10 and 20 are kept as 10 and
    // 30.
    items.push_back({totalChance, static_cast<uint16_t>(id)});
    return true;
}

// Only warns; the border is loaded all the same. The last test looks at the owner, so the brush's
// item child must stand before a border that names it as equivalent.
void GroundBrush::checkGroundEquivalent(int equivalent, std::vector<std::string>& warnings) const
{
    const ItemType* type = findMaterialItemType(equivalent);
    if (!type) {
        warnings.push_back("Invalid id of ground dependency equivalent item.\n");
        return;
    }
    if (!type->isGroundTile()) {
        warnings.push_back("Ground dependency equivalent is not a ground item.\n");
    }
    if (itemBrushRolesOf(static_cast<uint16_t>(equivalent)).owner != this) {
        warnings.push_back("Ground dependency equivalent does not use the same brush as ground border.\n");
    }
}

std::unique_ptr<BorderSet> GroundBrush::loadGroundBorder(xmlNode* element, std::vector<std::string>& warnings)
{
    int equivalent = 0;
    readXmlInteger(element, "ground_equivalent", equivalent);
    checkGroundEquivalent(equivalent, warnings);
    auto border = std::make_unique<BorderSet>();
    border->load(warnings, static_cast<uint16_t>(equivalent), element, this);
    return border;
}

void GroundBrush::loadOptional(xmlNode* element, std::vector<std::string>& warnings)
{
    // The first optional border stays and later ones are only reported.
    if (optionalBorder_) {
        warnings.push_back("\nDuplicate optional borders!");
        return;
    }
    if (xmlHasProp(element, xmlText("ground_equivalent"))) {
        // A border written inside the element belongs to this brush, while one found by id is only
        // pointed to. Readers use optionalBorder_ in both cases.
        ownedOptionalBorder_ = loadGroundBorder(element, warnings);
        optionalBorder_ = ownedOptionalBorder_.get();
        return;
    }
    int id = 0;
    if (!readXmlInteger(element, "id", id)) {
        warnings.push_back("\nMissing tag id for border node");
        return;
    }
    const BorderSet* border = brushRegistry().getBorder(static_cast<uint32_t>(id));
    if (!border) {
        warnings.push_back("\nCould not find border id " + std::to_string(id));
        return;
    }
    optionalBorder_ = border;
}

bool GroundBrush::loadBorder(xmlNode* element, std::vector<std::string>& warnings)
{
    auto rule = std::make_unique<BorderRule>();
    int id = 0;
    if (readXmlInteger(element, "id", id)) {
        // Id 0 gives a rule without a set: firstRule can still find it, so it hides later rules
        // for the same target while laying nothing.
        if (id != 0) {
            rule->border = brushRegistry().getBorder(static_cast<uint32_t>(id));
            if (!rule->border) {
                warnings.push_back("\nCould not find border id " + std::to_string(id));
                // An unknown border id costs only this rule, not the whole brush.
                return true;
            }
        }
    } else if (xmlHasProp(element, xmlText("ground_equivalent"))) {
        rule->ownedBorder = loadGroundBorder(element, warnings);
        rule->border = rule->ownedBorder.get();
    } else {
        return true;
    }
    std::string to;
    // A missing target or "all" leaves the rule's initial target in place.
    if (readXmlString(element, "to", to) && to != "all") {
        if (to == "none") {
            rule->to = BorderRule::toNoGround;
        } else if (const Brush* target = brushRegistry().getBrush(to)) {
            rule->to = static_cast<int32_t>(target->getId());
        } else {
            warnings.push_back("To brush " + to + " doesn't exist.");
            return true;
        }
    }
    readXmlFlag(element, "super", rule->super);
    std::string align;
    // Without "align" a rule is an outer border, as any other value makes it.
    rule->outer = !(readXmlString(element, "align", align) && align == "inner");
    // These four flags tell the border pass which kinds of rule exist, so it can skip a neighbour
    // without searching the list.
    const bool toNone = rule->to == BorderRule::toNoGround;
    (rule->outer ? (toNone ? hasOuterBorderToNone : hasOuterBorder)
                 : (toNone ? hasInnerBorderToNone : hasInnerBorder)) = true;
    for (xmlNode* child = element->children; child; child = child->next) {
        if (!isXmlElement(child, "specific")) {
            continue;
        }
        std::unique_ptr<SpecificCase> specific;
        if (!readSpecificCase(child, warnings, specific)) {
            return false;
        }
        // A case can be read without failure and still yield nothing, so the pointer is tested.
        if (specific) {
            rule->specificCases.push_back(std::move(specific));
        }
    }
    borders.push_back(std::move(rule));
    return true;
}

void GroundBrush::loadFriend(xmlNode* element, std::vector<std::string>& warnings, bool enemy)
{
    std::string name;
    if (readXmlString(element, "name", name)) {
        if (name == "all") {
            friends.push_back(everyBrush);
        } else if (const Brush* other = brushRegistry().getBrush(name)) {
            friends.push_back(other->getId());
        } else {
            warnings.push_back("Brush '" + name + "' is not defined.");
        }
    }
    // Friends and enemies share one list, and the last such element decides how the whole list is
    // read.
    hateFriends = enemy;
}

// Needs at least one item, which draw checks. With totals 10 and 30, a draw of 1 to 9 gives the
// first item and 10 to 29 the second; 30 passes the loop and gives the first again, which makes
// the shares exactly 10 and 20.
uint16_t GroundBrush::pickItemId() const
{
    const int n = randomBetween(1, totalChance);
    for (const ItemChance& entry : items) {
        if (entry.cumulativeChance > n) {
            return entry.id != 0 ? entry.id : items.front().id;
        }
    }
    return items.front().id;
}

void GroundBrush::draw(BaseMap&, Tile& tile, const DrawArguments& arguments)
{
    if (items.empty()) {
        return;
    }
    if (const GroundReplaceFilter* filter = arguments.groundReplace) {
        const GroundBrush* current = groundBrushOf(tile);
        // With bareOnly a tile is painted only if it has no ground brush, otherwise only if its
        // brush is the target.
        if (filter->bareOnly ? current != nullptr : current != filter->target) {
            return;
        }
    }
    addNewItem(tile, pickItemId());
}

void GroundBrush::erase(BaseMap&, Tile& tile)
{
    // Ground of another brush is left alone.
    if (groundBrushOf(tile) == this) {
        tile.ground.reset();
    }
}
