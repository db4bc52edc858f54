#pragma once
// Houses of a map: the positions of their tiles and their exit. Every house
// tile carries its house's id and every exit is listed in the TileCell of the
// exit position.
#include "model/position.h"

#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Map;
class Tile;

class House {
public:
    explicit House(Map* map) : map(map) {}
    House(const House&) = delete;
    House& operator=(const House&) = delete;

    // The tile takes this house's id and its position joins the list (also
    // when it is already listed).
    void addTile(Tile* tile);
    // Takes the first listed entry of the tile's position out and clears the
    // tile's house id; nothing changes when the position is not listed.
    void removeTile(Tile* tile);
    // Takes the first listed entry of the position out (false when it is not
    // listed); the tile there keeps its house id (an undo step holds it to put
    // it back).
    bool removePosition(const Position& position);
    // Clears the house id of every listed tile and takes the id out of the
    // exit cell's list.
    void clean();

    // The listed tiles that do not block.
    int getSize() const;
    // The first listed position whose stack holds a door of that id.
    Position getDoorPosition(uint8_t doorId) const;
    // The smallest door id from 1 to 255 that no door on the house's tiles
    // uses; 255 when all are taken.
    uint8_t getEmptyDoorId() const;
    // The same, passing over the ids that are also taken (ids given to doors
    // that are not on the map yet).
    uint8_t getEmptyDoorId(const std::bitset<256>& alsoTaken) const;
    // "Name (ID:12; Rent: 500)".
    std::string getDescription() const;

    // Moves the exit. (0, 0, 0) and the current exit change nothing; so does a
    // position outside the map, for which the answer is false.
    bool setExit(const Position& position, Map& map);
    bool setExitForMap(const Position& position) { return setExit(position, *map); }
    // Leaves the house without exit: its id leaves the exit cell's list.
    void clearExit(Map& map);
    const Position& getExit() const { return exit; }
    const std::vector<Position>& getTiles() const { return tiles; }

    uint32_t id = 0;
    int32_t rent = 0;
    std::string name;
    uint32_t townId = 0;
    uint8_t guildhall = 0;
    Map* map;

private:
    // Calls visit (position, door) for the doors on the listed tiles until it
    // answers true.
    template <typename Visit>
    void forEachDoor(Visit visit) const;

    std::vector<Position> tiles;
    Position exit;
};

class HouseList {
public:
    using Houses = std::map<uint32_t, std::unique_ptr<House>>;

    explicit HouseList(Map* map) : map_(map) {}
    HouseList(const HouseList&) = delete;
    HouseList& operator=(const HouseList&) = delete;

    // Stores the house under its id and raises the highest id. A house whose
    // id is taken is refused (false): it is cleaned and deleted, so neither
    // the listed house nor any tile loses its house.
    bool addHouse(std::unique_ptr<House> house);
    House* getHouse(uint32_t id) const;
    // Erases the house, cleans its tiles and exit, and deletes it.
    void removeHouse(House* house);

    uint32_t getHighestId() const { return highestId_; }
    size_t size() const { return houses_.size(); }
    bool empty() const { return houses_.empty(); }
    Houses::const_iterator begin() const { return houses_.begin(); }
    Houses::const_iterator end() const { return houses_.end(); }

private:
    Map* map_;
    uint32_t highestId_ = 0;
    Houses houses_;
};
