#pragma once
// The towns dialog's working copies of a map's towns and what the dialog
// decides with them: the id of an added town, whether a town may be removed,
// the checks OK makes before anything reaches the map, and the writing of the
// copies into the map. Nothing here touches the map before apply.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class HouseList;
class Map;
class TownList;

struct TownDraft {
    uint32_t id = 0;
    std::string name; // UTF-8, as stored in the map
    int32_t templeX = 0;
    int32_t templeY = 0;
    int32_t templeZ = 0;

    friend bool operator==(const TownDraft&, const TownDraft&) = default;
};

class TownDrafts {
public:
    // Copies of the towns, in ascending id.
    explicit TownDrafts(const TownList& towns);

    const std::vector<TownDraft>& towns() const { return towns_; }
    bool empty() const { return towns_.empty(); }
    // The town with that id; none when no copy has it.
    TownDraft* find(uint32_t id);
    // The position of the town in the list; none when no copy has that id.
    std::optional<size_t> indexOf(uint32_t id) const;

    // Appends "Unnamed Town" at 0, 0, 0 under the id after the highest one.
    TownDraft& add();
    // The message that refuses removing the town, when houses of the map
    // still belong to it; empty when it may go.
    static std::string removalRefusal(uint32_t id, const HouseList& houses);
    // Drops the copy with that id; false when there is none.
    bool remove(uint32_t id);

    // The message of the first town, in list order, that OK must refuse:
    // an empty name, or a temple off the map (x below the width, y below the
    // height, floor 0 to 15); empty when every town passes.
    std::string firstFault(uint16_t mapWidth, uint16_t mapHeight) const;

    // Whether the copies say something else than the map's towns.
    bool differsFrom(const TownList& towns) const;
    // Replaces the map's towns by the copies and marks the map changed;
    // copies equal to the map's towns leave the map untouched. True when
    // the map changed.
    bool applyTo(Map& map) const;

private:
    std::vector<TownDraft> towns_;
};
