#pragma once
// Our own creatures.xml: one kind for every outfit of the sample Tibia.dat,
// an npc among them, and one kind shown as an item.
#include <string>

// False when the file cannot be written.
bool writeSampleCreaturesXml(const std::string& fileName);
