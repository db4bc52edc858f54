#pragma once
// Our own Tibia.spr files: 32 x 32 pictures encoded as pixel runs, and
// whole files of them for tests, the benchmark and the fuzz corpus, which
// write them with writeSampleFile.
#include "sample/sample_file.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One picture: 1024 pixels row by row from the top-left, 0xRRGGBB for a
// coloured pixel or samplePictureTransparent.
using SamplePicture = std::array<std::uint32_t, 32 * 32>;
inline constexpr std::uint32_t samplePictureTransparent = 0xFF000000;

// The pixel runs of a picture: a u16 count of transparent pixels, a u16
// count of coloured pixels and their red, green, blue bytes, and so on; the
// runs end after the last coloured pixel.
std::vector<std::uint8_t> encodeSamplePicture(const SamplePicture& picture);

// A whole Tibia.spr: the signature, the picture count, the address table and
// each picture (3 bytes of colour key, the u16 size and the runs) in order.
// Picture n of the file is runs[n - 1].
std::vector<std::uint8_t> sampleSprBytes(std::uint32_t signature, const std::vector<std::vector<std::uint8_t>>& runs);

class SampleDat;

// The Tibia.spr that goes with a sample Tibia.dat: picture n is the artwork
// of the object part that the Tibia.dat lists under picture id n.
std::vector<std::uint8_t> sampleSprForDat(std::uint32_t signature, const SampleDat& dat);
bool writeSampleSpr(const std::string& fileName, std::uint32_t signature, const SampleDat& dat);
