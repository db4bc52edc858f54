#pragma once
// Item nodes of our own for the item-node fuzz target: the item types they
// use and a seed corpus of nodes of every item class in every OTBM version.
#include <cstdint>
#include <string>

// Item type ids the samples use, one of each kind that matters to a node.
enum SampleItemId : uint16_t {
    SAMPLE_PLAIN = 100,
    SAMPLE_STACKABLE = 101,
    SAMPLE_FLUID = 102,
    SAMPLE_CHARGED = 104,
    SAMPLE_DEPOT = 110,
    SAMPLE_CONTAINER = 111,
    SAMPLE_TELEPORT = 112,
    SAMPLE_DOOR = 113,
};

// Replaces the global item types by the sample types.
void installSampleItemTypes();

// Writes the seed corpus: each file is one byte of OTBM version followed by an
// item node in memory form (no identifier). False when a file could not be written.
bool writeItemNodeCorpus(const std::string& folder);
