#pragma once
// The seed corpora of the fuzz targets of the smaller XML readers: the house
// and spawn files, clients.xml, the extension file's header and menubar.xml.
// Each holds sample files, a few odd ones, and files with a DTD, with and
// without entities.
#include <string>

// Each input of the side-file target is one selector byte (even: a house
// file, odd: a spawn file) followed by the file.
bool writeSideFilesCorpus(const std::string& folder);
bool writeClientsXmlCorpus(const std::string& folder);
bool writeExtensionCorpus(const std::string& folder);
bool writeMenuBarCorpus(const std::string& folder);
