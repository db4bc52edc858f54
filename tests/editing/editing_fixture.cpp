/*
 * Sets up a map document for each test and offers two ways to fill it: placeTile changes the map
 * directly, while paint collects altered copies in an action and hands that to the document.
 */
#include "editing_fixture.h"

#include "model/item.h"
#include "sample/sample_map.h"

EditingTest::EditingTest()
{
    installSampleMapItemTypes();
    document = std::make_unique<MapDocument>(copyBuffer);
    // The lambda reads the member at each call, so a test moves time by assigning clock.
    history().setClock([this] { return clock; });
}

EditingTest::~EditingTest()
{
    document.reset();
}

Tile* EditingTest::placeTile(const Position& position, std::initializer_list<uint16_t> items)
{
    Tile* tile = map().getOrCreateTile(position);
    tile->addItem(Item::create(SampleMapItem::grass));
    for (uint16_t id : items) {
        tile->addItem(Item::create(id));
    }
    tile->update();
    return tile;
}

std::unique_ptr<Tile> EditingTest::paintedCopy(const Position& position, uint16_t item)
{
    Tile* placed = map().getTile(position);
    // With no tile placed there, the copy starts empty and gets the item without grass beneath.
    std::unique_ptr<Tile> copy = placed ? placed->deepCopy() : Tile::create(map().getOrCreateTileCellAt(position));
    copy->addItem(Item::create(item));
    return copy;
}

void EditingTest::paint(std::initializer_list<Position> positions, ActionKind kind, int delay)
{
    std::unique_ptr<Action> action = history().createAction(kind);
    for (const Position& position : positions) {
        // Copies come from the map before the action is added, so a position listed twice gives
        // two copies with one new rock each.
        action->addTile(paintedCopy(position, SampleMapItem::rock));
    }
    document->addAction(std::move(action), delay);
}
