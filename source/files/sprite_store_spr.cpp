// Reading Tibia.spr: a u32 signature, a u16 picture count, one u32 address
// per picture, and at each address a 3-byte colour key, a u16 data size and
// that many bytes of pixel runs. Every address and size is checked against
// the file's size before anything is read or allocated.
#include "files/sprite_store.h"

#include "files/normal_image.h"
#include "model/file_read_handle.h"

#include <filesystem>

namespace {

constexpr const char* readFailure = "Failed to read from file";

// The handle's own text when it recorded an error; a short read of an
// integer records none.
std::string readError(const FileReadHandle& file)
{
    return file.getError() != FILE_NO_ERROR ? file.getErrorMessage() : readFailure;
}

// Offset of picture n's address in the table.
std::uint64_t addressOffset(std::uint16_t pictureId)
{
    return 4ull * pictureId + 2;
}

// Reads the runs of one picture whose address has been read; false when the
// picture reaches past the end of the file.
bool readRuns(FileReadHandle& file, std::uint32_t address, std::vector<std::uint8_t>& runs)
{
    // Clients give an empty picture the address 0, where the file's header
    // lies, not a picture.
    if (address == 0) {
        runs.clear();
        return true;
    }
    std::uint16_t size = 0;
    if (!file.seek(std::uint64_t(address) + 3) || !file.getU16(size)) {
        return false;
    }
    if (std::uint64_t(address) + 5 + size > file.size()) {
        return false;
    }
    runs.resize(size);
    return file.getRaw(runs.data(), size);
}

// Reads the runs of every picture that has an image in the store, in id
// order. Pictures that no object uses are not looked at.
bool readUsedPictures(FileReadHandle& file, const SpriteStore& store, std::string& error, std::vector<std::string>& warnings)
{
    std::uint16_t count = 0;
    if (!file.getU16(count) || addressOffset(count) + 4 > file.size()) {
        error = readError(file);
        return false;
    }
    std::vector<std::uint32_t> addresses(std::size_t(count) + 1, 0);
    for (std::size_t id = 1; id <= count; ++id) {
        if (!file.getU32(addresses[id])) {
            error = readError(file);
            return false;
        }
    }
    std::size_t missing = 0;
    for (const auto& [pictureId, image] : store.images()) {
        if (pictureId == 0) {
            continue;
        }
        if (pictureId > count) {
            ++missing;
            continue;
        }
        std::vector<std::uint8_t> runs;
        if (!readRuns(file, addresses[pictureId], runs)) {
            error = readError(file);
            return false;
        }
        if (!runs.empty()) {
            image->setData(std::move(runs));
        }
    }
    if (missing > 0) {
        warnings.push_back("Tibia.spr holds " + std::to_string(count) + " pictures; " + std::to_string(missing) +
                           " pictures that Tibia.dat uses lie past them and stay empty");
    }
    return true;
}

} // namespace

bool SpriteStore::loadSpr(std::string& error, std::vector<std::string>& warnings, const std::string& fileName)
{
    FileReadHandle file(fileName);
    if (!file.isOk()) {
        error = "Failed to open file for reading";
        return false;
    }
    std::uint32_t signature = 0;
    if (!file.getU32(signature)) {
        error = readError(file);
        return false;
    }
    if (!isMemcached()) {
        sprFileName_ = std::filesystem::absolute(std::filesystem::path(fileName)).string();
        return true;
    }
    return readUsedPictures(file, *this, error, warnings);
}

std::optional<std::vector<std::uint8_t>> SpriteStore::readSpriteData(std::uint16_t pictureId) const
{
    if (isMemcached()) {
        return std::nullopt;
    }
    if (pictureId == 0) {
        return std::vector<std::uint8_t>();
    }
    FileReadHandle file(sprFileName_);
    std::uint16_t count = 0;
    std::uint32_t address = 0;
    if (!file.isOk() || !file.seek(4) || !file.getU16(count) || pictureId > count ||
        !file.seek(addressOffset(pictureId)) || !file.getU32(address)) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> runs;
    if (!readRuns(file, address, runs)) {
        return std::nullopt;
    }
    return runs;
}
