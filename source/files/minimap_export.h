#pragma once
// Writes one floor of a map as an uncompressed 8-bit palette BMP, one pixel a
// tile coloured by its minimap colour. The picture covers the bounding box of
// the tiles of every floor, so all floors of a map export to pictures of the
// same size and place. Rows are made and written a band of the tile index at
// a time: the whole picture is never held in memory.
#include <string>

class Map;

enum class MinimapExportResult {
    Written,
    // The map has no tile with anything on it: no file is written.
    NoTiles,
    CannotCreateFile,
    // Writing or flushing failed; no partial file is left.
    WriteFailed,
};

// With showProgress, steps the load bar that the caller opened.
MinimapExportResult exportMinimapBitmap(const Map& map, const std::string& fileName, int floor, bool showProgress);

// What to tell the user of a result.
std::string describeMinimapExport(MinimapExportResult result, const std::string& fileName);
