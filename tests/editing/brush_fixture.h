#pragma once
// The fixture of the brush tests: a small item-type table (grounds 10 to 99,
// plain items 100 to 999, doors 900 to 949) and materials read from text.
// The material catalog and the brush registry are emptied before and after
// each test.
#include "editing/brush_registry.h"
#include "editing/material_catalog.h"
#include "model/map.h"
#include "model/tile.h"
#include "support/scoped_item_types.h"
#include "support/scoped_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class BrushTest : public ::testing::Test {
protected:
    BrushTest();
    ~BrushTest() override;

    // Reads the elements of a materials file body (without the root); the
    // warnings it gave.
    std::vector<std::string> load(const std::string& body);
    // The registered brush of that name as its class; fails the test when
    // it is missing or of another class.
    template <typename BrushClass>
    BrushClass& brush(const std::string& name)
    {
        auto* found = dynamic_cast<BrushClass*>(brushRegistry().getBrush(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // The tile at (x, y, 7) of the test map, made when missing.
    Tile& tileAt(int x, int y);

    ScopedDefaultSettings defaultSettings;
    ScopedItemTypes types;
    Map map;
};

// The ids on a tile: the ground (0 without one), then the stack bottom to top.
std::vector<uint16_t> tileIds(const Tile& tile);
