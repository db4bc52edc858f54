#pragma once
// Everything the editor needs to run on a sample release, laid out where it
// looks for each file, in one folder that is the editor's working directory:
//
//   qiv.cfg                         portable settings: the folders below, the
//                                   release as the default for new maps
//   client/Tibia.dat, Tibia.spr     the client folder of the release
//   data/<release>/items.otb, items.xml, creatures.xml, materials.xml
//   data/user/clients.xml           the per-user folder of portable mode
//   extensions/garden.xml           an extension for every release
#include <cstdint>
#include <string>

// The folder is created when missing. highestItemId above the sample
// catalogue makes Tibia.dat cover every client id up to it. False when the
// release is unknown or a file cannot be written.
bool writeSampleEditorFolder(const std::string& folder, int releaseId, uint16_t highestItemId = 0);
