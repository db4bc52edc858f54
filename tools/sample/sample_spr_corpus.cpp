/*
 * Writes one intact sample for each of two releases, then damages copies of the first in memory to
 * get the cut and out-of-range seeds. The byte offsets used for the damage follow the layout of
 * sampleSprBytes and must change with it. Every write call stands left of the && so that a failed
 * file doesn't stop the later ones, while the result still ends up false.
 */
#include "sample/sample_spr_corpus.h"

#include "sample/sample_client.h"
#include "sample/sample_dat.h"
#include "sample/sample_spr.h"

#include <algorithm>
#include <filesystem>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores the value low byte first over existing bytes; the vector never grows, and bytes that
// would fall past its end are dropped.
void putU32At(Bytes& bytes, std::size_t offset, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4 && offset + i < bytes.size(); ++i) {
        bytes[offset + i] = std::uint8_t(value >> (8 * i));
    }
}

Bytes cut(const Bytes& bytes, std::size_t size)
{
    return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(std::min(size, bytes.size())));
}

} // namespace

bool writeSprCorpus(const std::string& folder)
{
    const std::filesystem::path base(folder);
    auto write = [&](const std::string& name, const Bytes& bytes) {
        return writeSampleFile((base / name).string(), bytes);
    };
    const SampleRelease& release = *findSampleRelease("8.60");
    const Bytes sample = sampleSprForDat(release.sprSignature, SampleDat(release.datSignature));
    bool written = write("release-20.spr", sample);
    written = write("release-1.spr", sampleSprForDat(findSampleRelease("7.40")->sprSignature,
                                                     SampleDat(findSampleRelease("7.40")->datSignature))) &&
              written;
    // Five bytes hold the signature and only half of the two-byte picture count.
    written = write("cut-header.spr", cut(sample, 5)) && written;
    written = write("cut-table.spr", cut(sample, 100)) && written;
    written = write("cut-picture.spr", cut(sample, sample.size() / 2)) && written;

    Bytes farAddress = sample;
    // Offset 6 is the first entry of the address table, that of picture 1.
    putU32At(farAddress, 6, 0xFFFFFFF0);
    written = write("address-past-end.spr", farAddress) && written;

    // Picture 1's data size far beyond the file.
    Bytes bigSize = sample;
    // Picture 1 begins right after the table, at 6 + 4 * count, which fits in three bytes for a
    // 16-bit count. Adding 3 skips the colour key, so the size becomes 65535.
    const std::size_t first = sample[6] | sample[7] << 8 | sample[8] << 16;
    bigSize[first + 3] = 0xFF;
    bigSize[first + 4] = 0xFF;
    written = write("size-past-end.spr", bigSize) && written;

    // Runs whose counts reach past the picture and past the data.
    const Bytes malformed = sampleSprBytes(release.sprSignature,
                                           {{0xFF, 0x03, 0x10, 0x00, 1, 2, 3}, {0, 0, 0xFF, 0xFF, 9, 9, 9, 9}, {0, 0, 5}, {}});
    // The first run list skips 1023 pixels and then announces 16 with bytes for one; the second
    // announces 65535 with four bytes; the third ends inside its coloured count.
    written = write("malformed-runs.spr", malformed) && written;
    return written;
}
