/*
 * Composes the About window's text from facts the caller supplies and reads the licence from disk.
 * Missing information becomes a readable phrase in the text, not an error for the caller.
 */
#include "gui/core/about_text.h"

#include <filesystem>
#include <fstream>
#include <sstream>

std::string aboutText(const AboutFacts& facts)
{
    const std::string openGl = facts.openGlVersion.empty() ? "not known" : facts.openGlVersion;
    return "This is an OpenTibia Map Editor created by Ostrel.\n"
           "Version 2.1 for Linux\n\n"
           "Using wxWidgets " + facts.toolkitVersion + " interface\n"
           "OpenGL version " + openGl + "\n"
           "\n"
           "Compiled " + buildDateText(facts.buildDate) + " : " + facts.buildTime;
}

std::string buildDateText(const std::string& compilerDate)
{
    std::string text = compilerDate;
    const std::string::size_type padding = text.find("  ");
    if (padding != std::string::npos) {
        // In "Aug  7 2010" the pair of spaces starts at position 3 and loses one; a two-digit day
        // has no pair and passes unchanged.
        text.erase(padding, 1);
    }
    return text;
}

std::string licenceText(const std::string& programFolder)
{
    std::string path = programFolder;
    // An empty folder gets no slash, which would point at the file system's root; the file is then
    // looked for in the working directory.
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += "COPYING.txt";
    const std::string missing = "The COPYING.txt file is not available.";
    // A folder or a pipe of that name would fail the read or never end it.
    std::error_code error;
    // With the error code argument a failed query gives false and does not throw.
    if (!std::filesystem::is_regular_file(path, error)) {
        return missing;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // A file that could not be opened leaves the text empty too, so both cases share one answer.
    return text.str().empty() ? missing : text.str();
}
