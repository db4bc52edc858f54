// Decoding speed of Tibia.spr pictures: a generated file of 24,000 pictures
// is read plainly, loaded with every picture in memory and decoded to RGBA,
// and read picture by picture on demand. Each figure is also given as a
// ratio to the plain read of the same file in the same run.
#include "files/normal_image.h"
#include "files/sprite_store.h"
#include "model/settings.h"
#include "sample/sample_dat.h"
#include "sample/sample_file.h"
#include "sample/sample_pictures.h"
#include "sample/sample_spr.h"

#include "bench_support.h"


#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr std::size_t pictureCount = 24000;
constexpr int rounds = 3;

// The sample artwork, each copy tinted a little so no two pictures match.
std::vector<std::vector<std::uint8_t>> generatePictures()
{
    std::vector<SamplePicture> artwork;
    for (const SampleDatRecord& record : SampleDat(0x4C2C7993).catalogueRecords()) {
        for (std::uint32_t k = 0; k < record.pictureIds.size() && !record.object.emptyPictures; ++k) {
            artwork.push_back(samplePicture(record.object, samplePictureSlot(record.object, k, true)));
        }
    }
    std::vector<std::vector<std::uint8_t>> runs;
    runs.reserve(pictureCount);
    for (std::size_t i = 0; i < pictureCount; ++i) {
        SamplePicture picture = artwork[i % artwork.size()];
        for (std::uint32_t& pixel : picture) {
            if (pixel != samplePictureTransparent) {
                pixel ^= std::uint32_t(i / artwork.size()) & 0x0F0F0F;
            }
        }
        runs.push_back(encodeSamplePicture(picture));
    }
    return runs;
}

void addImages(SpriteStore& store)
{
    for (std::size_t id = 1; id <= pictureCount; ++id) {
        store.findOrCreateImage(static_cast<std::uint16_t>(id));
    }
}

// Decodes every picture to RGBA; the number of coloured pixels keeps the
// work from being optimised away.
std::size_t decodeAll(SpriteStore& store)
{
    std::size_t coloured = 0;
    for (const auto& [id, image] : store.images()) {
        const PixelBuffer rgba = image->getRgbaData();
        if (rgba) {
            coloured += rgba[3] + rgba[RGBA_BUFFER_SIZE - 1];
        }
    }
    return coloured;
}

void print(const char* name, double value, const char* unit, double ratio)
{
    std::printf("%s %.1f %s %.3f x plain read\n", name, value, unit, ratio);
}

} // namespace

int main()
{
    const ScratchFolder folder;
    const std::string fileName = (folder.path / "Tibia.spr").string();
    if (!writeSampleFile(fileName, sampleSprBytes(0x50000014, generatePictures()))) {
        std::fprintf(stderr, "cannot write %s\n", fileName.c_str());
        return 1;
    }
    const double megabytes = double(std::filesystem::file_size(fileName)) / 1e6;

    double plain = 1e9, load = 1e9, decode = 1e9, onDemand = 1e9;
    std::size_t checksum = 0;
    std::string error;
    std::vector<std::string> warnings;
    for (int round = 0; round < rounds; ++round) {
        plain = std::min(plain, plainReadSeconds(fileName));

        settings().setInteger(SettingId::USE_MEMCACHED_SPRITES, 1);
        SpriteStore memcached;
        addImages(memcached);
        auto start = Clock::now();
        if (!memcached.loadSpr(error, warnings, fileName)) {
            std::fprintf(stderr, "load failed: %s\n", error.c_str());
            return 1;
        }
        load = std::min(load, secondsSince(start));
        start = Clock::now();
        checksum += decodeAll(memcached);
        decode = std::min(decode, secondsSince(start));

        settings().setInteger(SettingId::USE_MEMCACHED_SPRITES, 0);
        SpriteStore reader;
        addImages(reader);
        reader.loadSpr(error, warnings, fileName);
        start = Clock::now();
        checksum += decodeAll(reader);
        onDemand = std::min(onDemand, secondsSince(start));
    }

    std::printf("spr_pictures %zu pictures\n", pictureCount);
    std::printf("spr_file_size %.1f MB\n", megabytes);
    std::printf("spr_plain_read %.1f MB/s\n", megabytes / plain);
    print("spr_memcached_load", megabytes / load, "MB/s", plain / load);
    print("spr_decode_rgba", pictureCount / decode, "pictures/s", plain / decode);
    print("spr_decode_rgba_throughput", megabytes / decode, "MB/s", plain / decode);
    print("spr_load_and_decode", pictureCount / (load + decode), "pictures/s", plain / (load + decode));
    print("spr_on_demand_read_and_decode", pictureCount / onDemand, "pictures/s", plain / onDemand);
    return checksum == 0 ? 1 : 0;
}
