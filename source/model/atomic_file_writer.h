#pragma once
// Replaces a file's contents so that it is never left half-written: the bytes
// go to a new file beside it, which is flushed to disk and then renamed over
// the old one. A failure leaves the old file as it was.
#include <string>

// Creates the missing parent folders. False, with the reason in errorText,
// when the file could not be written.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& errorText);
