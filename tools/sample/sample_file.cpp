/*
 * Writes bytes or text through one helper in binary mode, so line ends reach the file unchanged on
 * every platform.
 */
#include "sample/sample_file.h"

#include <fstream>

namespace {

bool writeWhole(const std::filesystem::path& file, const char* data, std::size_t size)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    // Closing flushes the buffer and can itself fail, so the stream state is read only afterwards.
    out.close();
    return static_cast<bool>(out);
}

} // namespace

bool writeSampleFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    return writeWhole(file, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool writeSampleText(const std::filesystem::path& file, const std::string& text)
{
    return writeWhole(file, text.data(), text.size());
}
