#pragma once
// Our own materials.xml and an extension file, on the items of the sample
// items.otb (ids are its server ids): ground brushes with full border sets,
// an optional border and a specific case; two walls with a piece for every
// alignment, doors and windows, and a wall decoration; a counter, a carpet, doodads with
// alternatives and a composite; and tilesets for every palette group. The
// extension adds garden plants to a tileset of materials.xml.
#include <string>

std::string sampleMaterialsXml();
std::string sampleExtensionXml();

// False when the file cannot be written.
bool writeSampleMaterialsXml(const std::string& fileName);
bool writeSampleExtension(const std::string& fileName);

// The seed corpus of the materials fuzz target: the sample files and a few
// odd ones.
bool writeMaterialsCorpus(const std::string& folder);
