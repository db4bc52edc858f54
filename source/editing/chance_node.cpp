/*
 * Picks weighted random item ids with one roll over a node's entries in order; of the picks, only
 * pickOrFirst can still give an item when the chances total 0.
 */
#include "editing/chance_node.h"

#include "model/random.h"

uint16_t CumulativeChanceNode::pick() const
{
    if (total <= 0) {
        return 0;
    }
    const int n = randomBetween(1, total);
    for (const Entry& entry : items) {
        if (entry.cumulativeChance >= n) {
            return entry.id;
        }
    }
    return 0;
}

uint16_t CumulativeChanceNode::pickOrFirst() const
{
    if (total <= 0) {
        return items.empty() ? 0 : items.front().id;
    }
    return pick();
}

uint16_t OwnChanceNode::pick() const
{
    if (total <= 0) {
        return 0;
    }
    // n stays at least 1, so a chance of 0 is never picked: chances 3, 0, 2 with n = 4 leave 1 for
    // the third.
    int n = randomBetween(1, total);
    for (const Entry& entry : items) {
        if (n <= entry.chance) {
            return entry.id;
        }
        n -= entry.chance;
    }
    return 0;
}
