#pragma once
// The seed corpora of the fuzz targets of the shell's own texts: the settings
// file, the hotkey and palette-layout settings, the single-instance
// channel's frames and the update endpoint's answer.
#include <string>

bool writeSettingsCorpus(const std::string& folder);
bool writeLayoutTextsCorpus(const std::string& folder);
bool writeChannelFramesCorpus(const std::string& folder);
bool writeUpdateAnswerCorpus(const std::string& folder);
