/*
 * Prepares the global state for each map-file test, wraps saving and loading, and builds OTBM
 * bytes by hand. Item types, creature types, settings and the client release are process-wide, so
 * SetUp fills them and TearDown clears them again. The byte builder chains its calls on one string
 * and counts the open nodes, which lets finish() close whatever a test left open.
 */
#include "files/map_open_file.h"
#include "model/loaded_release.h"
#include "otbm_fixture.h"

#include "model/creature_type_table.h"
#include "model/item_type_table.h"
#include "model/settings.h"
#include "sample/sample_map.h"

#include <wx/filename.h>

#include <algorithm>

void OtbmTest::SetUp()
{
    settings().reset();
    installSampleMapItemTypes();
    creatureTypes().clear();
    setLoadedClientReleaseId(20);
}

void OtbmTest::TearDown()
{
    setLoadedClientReleaseId(0);
    itemTypes().clear();
    creatureTypes().clear();
    settings().reset();
}

OtbmTest::Saved OtbmTest::save(Map& map, const std::string& path, uint32_t otbmVersion)
{
    // The release comes from the map, so a caller varies the OTBM version alone.
    IOMapOTBM io(MapVersion{otbmVersion, map.getVersion().clientReleaseId});
    Saved saved;
    saved.ok = io.saveMap(map, wxFileName(wxString::FromUTF8(path)), false);
    saved.error = io.getError();
    saved.warnings = io.getWarnings();
    return saved;
}

std::unique_ptr<Map> OtbmTest::load(const std::string& path)
{
    auto map = std::make_unique<Map>();
    openMapFile(*map, path, false);
    return map;
}

bool hasWarningContaining(const std::vector<std::string>& warnings, const std::string& part)
{
    return std::any_of(warnings.begin(), warnings.end(),
                       [&](const std::string& warning) { return warning.find(part) != std::string::npos; });
}

OtbmBytes& OtbmBytes::node(uint8_t type)
{
    // The marker is written raw, outside u8(), which would escape it and turn it into data.
    bytes_ += '\xFE';
    bytes_ += static_cast<char>(type);
    ++open_;
    return *this;
}

OtbmBytes& OtbmBytes::end()
{
    bytes_ += '\xFF';
    --open_;
    return *this;
}

OtbmBytes& OtbmBytes::u8(uint8_t value)
{
    // 0xFD to 0xFF are the escape, start and end markers. As data they get 0xFD in front: 0xFE
    // becomes FD FE.
    if (value >= 0xFD) {
        bytes_ += '\xFD';
    }
    bytes_ += static_cast<char>(value);
    return *this;
}

OtbmBytes& OtbmBytes::u16(uint16_t value)
{
    return u8(value & 0xFF).u8(value >> 8);
}

OtbmBytes& OtbmBytes::u32(uint32_t value)
{
    return u16(value & 0xFFFF).u16(value >> 16);
}

OtbmBytes& OtbmBytes::text(const std::string& value)
{
    // The length counts the characters before escaping.
    u16(static_cast<uint16_t>(value.size()));
    for (char c : value) {
        u8(static_cast<uint8_t>(c));
    }
    return *this;
}

OtbmBytes& OtbmBytes::head(uint32_t otbmVersion, uint16_t width, uint16_t height)
{
    node(0).u32(otbmVersion).u16(width).u16(height).u32(3).u32(20);
    return node(2).u8(1).text("hand made");
}

std::string OtbmBytes::finish()
{
    while (open_ > 0) {
        end();
    }
    return bytes_;
}
