#pragma once
// Our own materials.xml: a border set for grass, ground brushes for the
// catalogue's grounds, a wall brush with its door and window, and tilesets
// that put them and the catalogue's plain items on palette pages. Item ids
// are the server ids of the sample items.otb.
#include <string>

std::string sampleMaterialsXml();

// False when the file cannot be written.
bool writeSampleMaterialsXml(const std::string& fileName);
