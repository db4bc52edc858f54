/*
 * Numbers brushes as they are constructed and supplies the base class's accept-all load, ignored
 * rename and shared item-adding step.
 */
#include "editing/brush.h"

#include "model/tile.h"

namespace {

uint32_t lastBrushId = 0;

} // namespace

Brush::Brush() : id_(++lastBrushId) {}

bool Brush::load(xmlNode*, std::vector<std::string>&)
{
    return true;
}

void Brush::setName(const std::string&) {}

void Brush::addNewItem(Tile& tile, uint16_t id)
{
    if (auto item = Item::create(id)) {
        tile.addItem(std::move(item));
    }
}
