#pragma once
// Writes a frame read back from a map canvas as the screenshot file: the
// time-stamped name in the folder, in the image type its format setting
// asks for, with the outcome in the status bar or a message box.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// rgb holds width x height RGB pixels, rows from the top; an empty buffer
// means the frame could not be captured. Answers the file's full path, empty
// when nothing was written.
std::string saveScreenshot(const std::vector<std::uint8_t>& rgb, int width, int height, const std::string& folder,
                           const std::string& format, const std::tm& localTime);
