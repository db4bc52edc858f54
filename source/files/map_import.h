#pragma once
// Merges another map file, with its house and spawn files, into an open map:
// every tile moves by an offset (floors stay), towns and houses are merged or
// renumbered as the house behaviour says, spawns come along when asked, and
// waypoints whose names the map lacks join it. Tiles that land off the map's
// coordinates are discarded; tiles beyond the map's size make it grow after
// one question, or are discarded. Teleport destinations, waypoints and house
// exits that the offset would move off the map's coordinates are dropped and
// counted, never wrapped (the teleport itself stays, without a destination).
// Nothing is recorded for undo.
#include "files/map_file_context.h"
#include "model/position.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class Map;
class Spawn;
class Tile;

// The values are those of the import dialog's choices.
enum class HouseImport : int {
    DontImport = 0,
    // A town or house whose id the map has is dropped; its houses and tiles
    // join the map's town and house of that id.
    Insert = 1,
    // As Insert for a town of the same name and a house of the same name and
    // town; any other taken id is renumbered.
    SmartMerge = 2,
    // Every imported town and house is renumbered.
    Merge = 3,
};

enum class SpawnImport : int { DontImport = 0, Merge = 1 };

struct MapImportOptions {
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    HouseImport houses = HouseImport::SmartMerge;
    SpawnImport spawns = SpawnImport::Merge;
};

class MapImport {
public:
    // The file is read with the context's tables, and its questions and
    // progress go to the context's front end.
    MapImport(Map& map, const MapImportOptions& options, const MapFileContext& context = MapFileContext::ofProcess());
    ~MapImport();
    MapImport(const MapImport&) = delete;
    MapImport& operator=(const MapImport&) = delete;

    // Loads the file and merges it. onLoaded runs once the file has loaded
    // and before the map changes (the document empties its selection and
    // undo history there); a file that does not load is reported and leaves
    // the map as it was. The map is marked changed after a merge.
    bool run(const std::string& fileName, const std::function<void()>& onLoaded);

    uint64_t discardedTiles() const { return discardedTiles_; }
    // Teleport destinations, waypoints and house exits moved off the map.
    uint64_t discardedMarks() const { return discardedMarks_; }

private:
    void importTowns();
    void importHouses();
    void recordSpawns();
    void importWaypoints();
    void importTiles();
    void importTile(std::unique_ptr<Tile> tile, const Position& target);
    bool acceptsPosition(const Position& target);
    void moveTeleports(Tile& tile);
    void placeSpawns();
    void discardTile(const Position& target);
    Position moved(const Position& position) const;
    bool offsetIsZero() const { return options_.offsetX == 0 && options_.offsetY == 0; }

    Map& map_;
    MapImportOptions options_;
    MapFileContext context_;
    std::unique_ptr<Map> imported_;
    std::map<uint32_t, uint32_t> townIds_;
    std::map<uint32_t, uint32_t> houseIds_;
    // Taken out of their imported tiles, by the position they move to.
    std::map<Position, std::unique_ptr<Spawn>> spawns_;
    uint64_t discardedTiles_ = 0;
    uint64_t discardedMarks_ = 0;
    int largestX_ = 0;
    int largestY_ = 0;
    bool resizeAsked_ = false;
    bool resizeAccepted_ = false;
};
