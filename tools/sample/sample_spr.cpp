/*
 * Turns 32 x 32 pictures into run-encoded bytes and lays those out as a complete sprite file in
 * memory before anything is written. sampleSprForDat walks the catalogue records of a SampleDat,
 * draws and encodes the picture behind each listed id, and hands the run lists to sampleSprBytes.
 * The position of a run list in that vector fixes its picture id, so the order must be kept from
 * there on.
 */
#include "sample/sample_spr.h"

#include "sample/little_endian.h"
#include "sample/sample_dat.h"
#include "sample/sample_pictures.h"

namespace {

void putU16(std::vector<std::uint8_t>& out, std::size_t value)
{
    appendLittleEndian(out, static_cast<std::uint32_t>(value), 2);
}

void putU32(std::vector<std::uint8_t>& out, std::size_t value)
{
    appendLittleEndian(out, static_cast<std::uint32_t>(value), 4);
}

// The colour key some files carry before each picture; readers skip it.
constexpr std::uint8_t colourKey[3] = {0xFF, 0x00, 0xFF};

} // namespace

std::vector<std::uint8_t> encodeSamplePicture(const SamplePicture& picture)
{
    std::vector<std::uint8_t> runs;
    std::size_t pixel = 0;
    while (pixel < picture.size()) {
        std::size_t transparent = 0;
        // The whole value is compared, so black, 0x000000, counts as coloured and is written out.
        // A picture that starts with colour gets a transparent count of 0.
        while (pixel < picture.size() && picture[pixel] == samplePictureTransparent) {
            ++transparent;
            ++pixel;
        }
        // Trailing transparent pixels produce no counts, and a fully transparent picture encodes
        // to an empty vector.
        if (pixel == picture.size()) {
            break;
        }
        putU16(runs, transparent);
        // The coloured count is known only after its pixels are copied, so two bytes are reserved
        // here and patched below, low byte first. Three transparent pixels, two coloured ones and
        // a transparent rest give 03 00 02 00 and six colour bytes.
        const std::size_t countAt = runs.size();
        putU16(runs, 0);
        std::size_t coloured = 0;
        while (pixel < picture.size() && picture[pixel] != samplePictureTransparent) {
            runs.push_back(static_cast<std::uint8_t>(picture[pixel] >> 16));
            runs.push_back(static_cast<std::uint8_t>(picture[pixel] >> 8));
            runs.push_back(static_cast<std::uint8_t>(picture[pixel]));
            ++coloured;
            ++pixel;
        }
        runs[countAt] = static_cast<std::uint8_t>(coloured & 0xFF);
        runs[countAt + 1] = static_cast<std::uint8_t>(coloured >> 8);
    }
    return runs;
}

std::vector<std::uint8_t> sampleSprBytes(std::uint32_t signature, const std::vector<std::vector<std::uint8_t>>& runs)
{
    std::vector<std::uint8_t> out;
    putU32(out, signature);
    putU16(out, runs.size());
    // Four signature bytes and two count bytes precede the table of four-byte addresses. With two
    // pictures the first address is 14; if its runs take 7 bytes, the second is 14 + 3 + 2 + 7 =
    // 26. The second loop must write exactly the sizes added here.
    std::size_t address = 6 + 4 * runs.size();
    for (const auto& picture : runs) {
        putU32(out, address);
        address += sizeof colourKey + 2 + picture.size();
    }
    for (const auto& picture : runs) {
        out.insert(out.end(), colourKey, colourKey + sizeof colourKey);
        putU16(out, picture.size());
        out.insert(out.end(), picture.begin(), picture.end());
    }
    return out;
}

std::vector<std::uint8_t> sampleSprForDat(std::uint32_t signature, const SampleDat& dat)
{
    // An id that no record lists keeps an empty run list, so it still gets an address and a size
    // of 0 and later ids don't shift.
    std::vector<std::vector<std::uint8_t>> runs(dat.highestPictureId());
    for (const SampleDatRecord& record : dat.catalogueRecords()) {
        for (std::uint32_t k = 0; k < record.pictureIds.size(); ++k) {
            const std::uint16_t pictureId = record.pictureIds[k];
            // Ids start at 1, so 0 would index before the vector. An id listed more than once
            // keeps the picture encoded last.
            if (pictureId == 0 || pictureId > runs.size()) {
                continue;
            }
            const SamplePictureSlot slot = samplePictureSlot(record.object, k, sampleDatHasPatternZ(dat.signature()));
            runs[pictureId - 1] = encodeSamplePicture(samplePicture(record.object, slot));
        }
    }
    return sampleSprBytes(signature, runs);
}

bool writeSampleSpr(const std::string& fileName, std::uint32_t signature, const SampleDat& dat)
{
    return writeSampleFile(fileName, sampleSprForDat(signature, dat));
}
