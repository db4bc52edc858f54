#pragma once
// What the About window says, and the licence text it offers.
#include <string>

struct AboutFacts {
    // "3.2.2"
    std::string toolkitVersion;
    // What the current OpenGL context reports; empty when none is current.
    std::string openGlVersion;
    // In the compiler's forms "Aug 27 2010" and "14:15:54".
    std::string buildDate;
    std::string buildTime;
};

std::string aboutText(const AboutFacts& facts);

// The compiler pads a day below 10 with a space ("Aug  7 2010"); the window
// shows it as "Aug 7 2010".
std::string buildDateText(const std::string& compilerDate);

// The licence file beside the program, or a sentence saying it is missing
// when the file cannot be read or is empty.
std::string licenceText(const std::string& programFolder);
