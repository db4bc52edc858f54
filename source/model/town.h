#pragma once
// Towns of a map, by id, each with its temple position.
#include "model/position.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class Town {
public:
    explicit Town(uint32_t id) : id(id) {}

    void setName(const std::string& text) { name = text; }
    const std::string& getName() const { return name; }

    uint32_t id;
    std::string name;
    Position temple;
};

class TownList {
public:
    using Towns = std::map<uint32_t, std::unique_ptr<Town>>;

    // False, and the town is not stored, when its id is listed already.
    bool addTown(std::unique_ptr<Town> town);
    Town* getTown(uint32_t id) const;
    // One above the largest listed id; 1 for no towns.
    uint32_t getFreeId() const;
    void clear() { towns_.clear(); }

    size_t size() const { return towns_.size(); }
    bool empty() const { return towns_.empty(); }
    Towns::const_iterator begin() const { return towns_.begin(); }
    Towns::const_iterator end() const { return towns_.end(); }

private:
    Towns towns_;
};
