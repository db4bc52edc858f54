#pragma once
// The seed corpus of the crash-recovery record fuzz target: records of both
// forms, of a save stopped early and of one whose new set was complete,
// paths with line breaks, and records cut short or with fields missing.
#include <string>

bool writeSaveRecordCorpus(const std::string& folder);
