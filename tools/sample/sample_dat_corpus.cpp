/*
 * Builds whole files in memory and writes each one twice, complete and cut to its first third,
 * then adds a single variant with two overwritten bytes. A failed write does not stop the rest; it
 * only turns the final result false.
 */
#include "sample/sample_dat_corpus.h"

#include "sample/sample_client.h"
#include "sample/sample_dat.h"
#include "sample/sample_file.h"

#include <filesystem>

bool writeDatCorpus(const std::string& folder)
{
    const std::filesystem::path base(folder);
    bool written = true;
    for (const char* release : {"8.60", "8.60 (old)", "7.60", "7.40"}) {
        const std::vector<uint8_t> bytes = SampleDat(findSampleRelease(release)->datSignature).bytes();
        const std::string name = std::to_string(findSampleRelease(release)->id);
        // The write stands left of && so that an earlier failure cannot skip it.
        written = writeSampleFile(base / ("release-" + name + ".dat"), bytes) && written;
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 3));
        written = writeSampleFile(base / ("release-" + name + "-cut.dat"), cut) && written;
    }
    // An old layout with option bytes it does not know, which it reads past.
    std::vector<uint8_t> unknownOptions = SampleDat(findSampleRelease("7.40")->datSignature).bytes();
    unknownOptions[12] = 0x40;
    unknownOptions[13] = 0x15;
    written = writeSampleFile(base / "unknown-options.dat", unknownOptions) && written;
    return written;
}
