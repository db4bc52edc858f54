#pragma once
// The weighted item lists of wall, table and carpet brushes: the items one
// alignment may use, each with a chance.
#include <cstdint>
#include <limits>
#include <vector>

// Adds a (never negative) chance to a running total, which stops at the
// largest value instead of wrapping round.
inline void addChance(int32_t& total, int32_t chance)
{
    total = chance > std::numeric_limits<int32_t>::max() - total ? std::numeric_limits<int32_t>::max()
                                                                 : total + chance;
}

// Each entry keeps the running total of the chances up to and including its
// own (wall nodes).
struct CumulativeChanceNode {
    struct Entry {
        int32_t cumulativeChance;
        uint16_t id;
    };

    void add(uint16_t id, int32_t chance)
    {
        addChance(total, chance);
        items.push_back({total, id});
    }
    // n uniform in 1..total (1 for a total of 1), then the first entry whose
    // running total reaches n; 0 for a node without chances.
    uint16_t pick() const;
    // As pick, but a node whose chances add up to 0 or less gives its first
    // item (the alignment passes use it).
    uint16_t pickOrFirst() const;

    int32_t total = 0;
    std::vector<Entry> items;
};

// Each entry keeps its own chance (table and carpet nodes).
struct OwnChanceNode {
    struct Entry {
        int32_t chance;
        uint16_t id;
    };

    void add(uint16_t id, int32_t chance)
    {
        addChance(total, chance);
        items.push_back({chance, id});
    }
    // n uniform in 1..total (1 for a total of 1), then the entries are walked
    // taking chance after chance off n until one holds it; 0 for a node
    // without chances or when no entry does.
    uint16_t pick() const;

    int32_t total = 0;
    std::vector<Entry> items;
};
