#pragma once
// A new map document of the sample map's item types, with a scripted front
// end and host and a clock the test sets.
#include "editing/copy_buffer.h"
#include "editing/map_document.h"
#include "scripted_document_host.h"

#include "support/scoped_item_types.h"
#include "support/scoped_settings.h"
#include "support/scripted_front_end.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

class EditingTest : public testing::Test {
protected:
    EditingTest();
    ~EditingTest() override;

    Map& map() { return document->getMap(); }
    ActionQueue& history() { return document->getActionQueue(); }
    Selection& selection() { return document->getSelection(); }

    // A ground tile (with the given items on top) placed at the position.
    Tile* placeTile(const Position& position, std::initializer_list<uint16_t> items = {});
    // A copy of the placed tile with an item added, as a brush makes it.
    std::unique_ptr<Tile> paintedCopy(const Position& position, uint16_t item);
    // One action of the kind holding painted copies of the positions, added
    // as one batch with the delay.
    void paint(std::initializer_list<Position> positions, ActionKind kind = ActionKind::draw, int delay = 2);

    ScopedDefaultSettings defaultSettings;
    ScopedScriptedFrontEnd frontEnd;
    ScopedItemTypes itemTypeTable;
    ScopedDocumentHost host;
    CopyBuffer copyBuffer;
    int64_t clock = 2'000'000'000;
    std::unique_ptr<MapDocument> document;
};
