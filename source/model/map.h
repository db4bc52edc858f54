#pragma once
// The tile index of one open map together with everything its files carry
// besides the tiles: names, description, format, size, side-file names,
// towns, houses, waypoints and the positions of its spawns.
#include "model/base_map.h"
#include "model/house.h"
#include "model/map_version.h"
#include "model/town.h"
#include "model/waypoint.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

constexpr int mapMinSize = 64;
constexpr int mapMaxSize = 65000;

class Map : public BaseMap {
public:
    Map();
    ~Map() override;

    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    // The full path of the map file; empty for a map never saved or loaded.
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }
    bool hasFile() const { return !path_.empty(); }
    const std::string& getDescription() const { return description_; }
    void setDescription(const std::string& text) { description_ = text; }

    MapVersion getVersion() const { return version_; }
    void setVersion(MapVersion version) { version_ = version; }

    uint16_t getWidth() const { return width_; }
    uint16_t getHeight() const { return height_; }
    // Held to 64 to 65000.
    void setWidth(int width);
    void setHeight(int height);

    const std::string& getSpawnFilename() const { return spawnFilename_; }
    const std::string& getHouseFilename() const { return houseFilename_; }
    // Naming a side file explicitly ends its following the map's name.
    void setSpawnFilename(const std::string& name);
    void setHouseFilename(const std::string& name);
    bool sideFilesFollowMapName() const { return sideFilesFollow_ != 0; }
    void setSideFilesFollowMapName(bool follow) { sideFilesFollow_ = follow; }

    // True when the flag was clear before.
    bool setChanged();
    // As setChanged, for changes that marked the floor blocks they touched
    // (the steps of the history): views keep what they drew of the others.
    bool setChangedWhereMarked();
    // Answers the former value.
    bool clearChanged();
    bool hasChanged() const { return changed_ != 0; }

    // The files the last load could read only in part (the map file cut
    // short, a side file that does not parse): the first save over one of
    // them keeps it as a copy, which no save deletes.
    const std::vector<std::string>& filesReadInPart() const { return filesReadInPart_; }
    void markReadInPart(const std::string& path) { filesReadInPart_.push_back(path); }
    void setFilesReadInPart(std::vector<std::string> paths) { filesReadInPart_ = std::move(paths); }



    // Deletes every item of the tiles' stacks whose id has no item type in
    // the loaded table (grounds stay), under its own load bar. A map it
    // changed is marked changed.
    void removeInvalidItems();
    // Removes the houses whose town does not exist and frees the tiles that
    // name a house that does not exist, under its own load bar. A map it
    // changed is marked changed.
    void clearInvalidHouseTiles();

    // The problems of the last load.
    const std::string& getError() const { return error_; }
    void setError(const std::string& error) { error_ = error; }
    const std::vector<std::string>& getWarnings() const { return warnings_; }
    void setWarnings(std::vector<std::string> warnings) { warnings_ = std::move(warnings); }

    TownList& towns() { return towns_; }
    const TownList& towns() const { return towns_; }
    HouseList& houses() { return houses_; }
    const HouseList& houses() const { return houses_; }
    WaypointList& waypoints() { return waypoints_; }
    const WaypointList& waypoints() const { return waypoints_; }
    // The tiles that hold a spawn, by floor, row, column.
    const std::set<Position>& spawnPositions() const { return spawnPositions_; }

    // Raises the spawn count of every cell of the spawn's counted square (the
    // part beyond the map's edge is not counted) and lists the tile's
    // position. False, and nothing changes, only when the tile has no spawn.
    bool addSpawn(Tile* tile);
    // The radius of the square that a spawn of this radius counts: at most
    // the MAX_SPAWN_RADIUS setting as the map was made, so that a huge radius
    // from a small file cannot create millions of cells. The spawn itself
    // keeps its radius.
    int32_t countedSpawnRadius(int32_t radius) const { return std::min(radius, spawnRadiusBound_); }
    // Lowers the counts again and unlists the position.
    void removeSpawn(Tile* tile);
    // The counting half of removeSpawn: existing cells of the square only,
    // never below 0.
    void releaseSpawnArea(const Tile* tile);
    void insertSpawnPosition(const Tile* tile);
    void eraseSpawnPosition(const Tile* tile);

private:
    std::vector<std::string> warnings_;
    std::vector<std::string> filesReadInPart_;
    std::string error_;
    std::string name_;
    std::string path_;
    std::string description_;
    MapVersion version_;
    uint16_t width_ = 512;
    uint16_t height_ = 512;
    std::string spawnFilename_;
    std::string houseFilename_;
    // Destroyed in reverse: waypoints, spawn positions, houses (without
    // cleaning their tiles), towns, the texts; the tile index goes last.
    TownList towns_;
    HouseList houses_;
    std::set<Position> spawnPositions_;
    WaypointList waypoints_;
    uint8_t changed_ = 0;
    uint8_t sideFilesFollow_ = 0;
    // Read once, so that a spawn is released with the square it was counted
    // with even when the setting changes meanwhile.
    int32_t spawnRadiusBound_;
};
