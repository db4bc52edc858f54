#pragma once
// The items.otb and items.xml of the sample client: one item type for every
// item of the sample Tibia.dat catalogue, with groups, flags and texts that
// fit what the catalogue draws.
#include "sample/items_otb_builder.h"

#include <cstdint>
#include <string>

// Server ids are the catalogue's client ids moved up by this much, so code
// that mixes the two ids up is caught.
constexpr uint16_t sampleServerIdOffset = 1900;

// The server id of the catalogue item with this name; 0 when there is none.
uint16_t sampleServerId(const std::string& name);

// The items.otb major version that fits a release: 1 before 8.00, 2 up to
// 8.10, 3 from 8.20 on.
uint32_t sampleItemsMajorVersion(int releaseId);

// The sample items.otb of a release in a major version (1 to 3).
ItemsOtbBuilder sampleItemsOtb(int releaseId, uint32_t majorVersion);
// The sample items.xml; for major 3 it also gives the kinds that the
// group byte of that version no longer says.
std::string sampleItemsXml(uint32_t majorVersion);

// Writes items.otb and items.xml of a release into a folder (which must
// exist); majorVersion 0 takes the release's own. False when a file cannot be
// written or the major version is not 1 to 3.
bool writeSampleItems(const std::string& folder, int releaseId, uint32_t majorVersion = 0);

// The seed corpus of the items.otb fuzz target: the sample files of every
// major version and a few damaged ones.
bool writeItemsOtbCorpus(const std::string& folder);

// The seed corpus of the items.xml fuzz target: the sample file of each major
// version and a few damaged ones.
bool writeItemsXmlCorpus(const std::string& folder);
