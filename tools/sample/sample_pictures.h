#pragma once
// The pictures of the sample Tibia.spr: recognisable, deterministic artwork
// for each object of the sample Tibia.dat catalogue (green grass, brown dirt,
// borders on their edges, a shore along water, stone and wooden walls that
// join their neighbours, doors and windows, counters, carpets, rocks,
// plants, coins, vials, a tree, and outfits with their colour template).
#include "sample/sample_dat.h"
#include "sample/sample_spr.h"

// Where one picture sits in its object: part (cx, cy) (part (0, 0) is the
// bottom-right cell) of a layer in pattern (px, py, pz) of a frame.
struct SamplePictureSlot {
    int cx = 0;
    int cy = 0;
    int layer = 0;
    int px = 0;
    int py = 0;
    int pz = 0;
    int frame = 0;
};

// The slot of picture k of an object, in Tibia.dat picture order.
SamplePictureSlot samplePictureSlot(const SampleDatObject& object, std::uint32_t k, bool hasPatternZ);

SamplePicture samplePicture(const SampleDatObject& object, const SamplePictureSlot& slot);

// What an item the artwork has no picture for shows: a magenta disc.
inline constexpr std::uint32_t samplePlaceholderColour = 0xC040C0;
SamplePicture samplePlaceholderPicture();
