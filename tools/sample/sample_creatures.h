#pragma once
// Our own creatures.xml: one kind for every outfit of the sample Tibia.dat,
// an npc among them, one kind with a name outside ASCII and one kind shown
// as an item.
#include <string>

// False when the file cannot be written.
bool writeSampleCreaturesXml(const std::string& fileName);

// The seed corpus of the creature-file fuzz target: the sample creatures.xml,
// a monster, an npc and a monster list, and damaged forms of them.
bool writeCreaturesCorpus(const std::string& folder);
