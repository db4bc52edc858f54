#pragma once
// The part of the map the minimap pane shows: one pixel per tile of the
// current floor around the centre of the map view, held inside the map.
struct MinimapArea {
    // Tiles from start to end, both inclusive.
    int startX = 0;
    int startY = 0;
    int endX = 0;
    int endY = 0;

    friend bool operator==(const MinimapArea&, const MinimapArea&) = default;
};

// A pane of width x height pixels centred on tile (centreX, centreY) of a map
// of mapWidth x mapHeight tiles.
MinimapArea minimapArea(int centreX, int centreY, int width, int height, int mapWidth, int mapHeight);

// The outline of a map view on the minimap, in tiles: its corners vx1, vy1
// and vx2, vy2.
struct MinimapViewBox {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;

    friend bool operator==(const MinimapViewBox&, const MinimapViewBox&) = default;
};

struct ViewGeometry;
MinimapViewBox minimapViewBox(const ViewGeometry& view);
