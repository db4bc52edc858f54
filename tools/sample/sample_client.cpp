/*
 * Keeps one table of releases and writes the files of a client folder from it. The signatures in
 * the dat and spr files and those listed in clients.xml come from the same table, which is what
 * makes them agree. writeSampleClient looks up the release, then writes the files one after
 * another and stops at the first that fails, leaving the earlier ones in place.
 */
#include "sample/sample_client.h"

#include "sample/sample_creatures.h"
#include "sample/sample_dat.h"
#include "sample/sample_spr.h"

#include "model/xml_helpers.h"

#include <libxml/tree.h>

#include <cstdio>
#include <filesystem>

// The table is made on the first call and lives until the program ends, so the pointers
// findSampleRelease returns stay valid.
const std::vector<SampleRelease>& sampleReleases()
{
    // SampleDat picks its record layout by comparing the dat signature with two bounds, so a
    // changed value may change the layout: 0x439D5A33 and 0x4C2C7993 are the bounds themselves,
    // and 8.00 to 8.60 (old) lie between them.
    static const std::vector<SampleRelease> releases = {
        {1, "7.40", "740", 0x41000001, 0x50000001},
        {3, "7.60", "760", 0x439D5A33, 0x50000003},
        {7, "8.00", "800", 0x44000007, 0x50000007},
        {8, "8.10", "810", 0x45000008, 0x50000008},
        {10, "8.20 - 8.31", "820", 0x4600000A, 0x5000000A},
        {12, "8.40", "840", 0x4700000C, 0x5000000C},
        {15, "8.50", "850", 0x4800000F, 0x5000000F},
        {16, "8.54 (bad)", "854", 0x49000010, 0x50000010},
        {17, "8.54", "854", 0x4A000011, 0x50000011},
        {19, "8.60 (old)", "860", 0x4B000013, 0x50000013},
        {20, "8.60", "860", 0x4C2C7993, 0x50000014},
    };
    return releases;
}

const SampleRelease* findSampleRelease(int id)
{
    for (const SampleRelease& release : sampleReleases()) {
        if (release.id == id) {
            return &release;
        }
    }
    return nullptr;
}

const SampleRelease* findSampleRelease(const std::string& idOrName)
{
    for (const SampleRelease& release : sampleReleases()) {
        // The whole name must match: "8.54" finds id 17 and not id 16, which is named "8.54
        // (bad)".
        if (idOrName == release.name || idOrName == std::to_string(release.id)) {
            return &release;
        }
    }
    return nullptr;
}

namespace {

std::string hex(uint32_t value)
{
    char text[16];
    // Capital digits without prefix or leading zeros; 32 bits need at most eight digits and the
    // closing zero.
    std::snprintf(text, sizeof text, "%X", value);
    return text;
}

} // namespace

bool writeSampleClientsXml(const std::string& fileName)
{
    const XmlDocument document(xmlNewDoc(xmlText("1.0")));
    xmlNodePtr root = xmlNewNode(nullptr, xmlText("clients"));
    // From here on the document owns the root and the nodes added below it, and frees them with
    // itself.
    xmlDocSetRootElement(document.get(), root);
    for (const SampleRelease& release : sampleReleases()) {
        xmlNodePtr client = xmlNewChild(root, nullptr, xmlText("client"), nullptr);
        xmlNewProp(client, xmlText("version"), xmlText(release.name));
        xmlNodePtr data = xmlNewChild(client, nullptr, xmlText("data"), nullptr);
        xmlNewProp(data, xmlText("dat"), xmlText(hex(release.datSignature).c_str()));
        xmlNewProp(data, xmlText("spr"), xmlText(hex(release.sprSignature).c_str()));
    }
    // libxml returns the number of bytes written, or -1 on failure.
    return xmlSaveFormatFileEnc(fileName.c_str(), document.get(), "UTF-8", 1) >= 0;
}

bool writeSampleDatAndSpr(const std::string& folder, const SampleRelease& release, uint16_t highestItemId)
{
    const std::filesystem::path base(folder);
    // Both files are written from this one object, so the picture ids in the dat match the
    // pictures in the spr.
    const SampleDat dat(release.datSignature, highestItemId);
    return dat.write((base / "Tibia.dat").string()) &&
           writeSampleSpr((base / "Tibia.spr").string(), release.sprSignature, dat);
}

bool writeSampleClient(const std::string& folder, int releaseId, uint16_t highestItemId)
{
    const SampleRelease* release = findSampleRelease(releaseId);
    if (!release) {
        return false;
    }
    const std::filesystem::path base(folder);
    return writeSampleDatAndSpr(folder, *release, highestItemId) &&
           writeSampleClientsXml((base / "clients.xml").string()) &&
           writeSampleCreaturesXml((base / "creatures.xml").string());
}
