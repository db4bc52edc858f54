#pragma once
// What the map-file tests share: the sample item types, an empty creature
// table, default settings, client release 8.60 loaded, a scripted front end
// and a temporary folder, all reset for every test.
#include "files/iomap_otbm.h"
#include "model/map.h"
#include "model/tile.h"
#include "support/file_contents.h"
#include "support/scripted_front_end.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class OtbmTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    struct Saved {
        bool ok;
        std::string error;
        std::vector<std::string> warnings;
    };
    // Saves through IOMapOTBM with the given OTBM version.
    Saved save(Map& map, const std::string& path, uint32_t otbmVersion);
    // Loads a file into a new Map through openMapFile.
    std::unique_ptr<Map> load(const std::string& path);

    TempDir folder;
    ScopedScriptedFrontEnd frontEnd;
};

// Whether any warning holds the text.
bool hasWarningContaining(const std::vector<std::string>& warnings, const std::string& part);

// Builds OTBM bytes node by node, escaping data bytes, for hand-made and
// damaged files.
class OtbmBytes {
public:
    OtbmBytes() { bytes_.assign(4, '\0'); }
    OtbmBytes& node(uint8_t type);
    OtbmBytes& end();
    OtbmBytes& u8(uint8_t value);
    OtbmBytes& u16(uint16_t value);
    OtbmBytes& u32(uint32_t value);
    OtbmBytes& text(const std::string& value);
    // The usual head: root of the given version for items.otb 3.20, an open
    // map data node with a description.
    OtbmBytes& head(uint32_t otbmVersion = 2, uint16_t width = 256, uint16_t height = 256);
    // Closes every node still open.
    std::string finish();
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    int open_ = 0;
};
