#pragma once
// What every timing program needs: a clock, a scratch folder that is
// removed again, whatever the program wrote into it, the plain read that
// file loads are compared with, the process's resident size, and a fresh
// process of the same program to measure in.
#include "editing/material_catalog.h"
#include "files/map_open_file.h"
#include "model/item_type_table.h"
#include "model/map.h"
#include "model/tile.h"
#include "sample/sample_map.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The physical reference of a load: the seconds it takes to read the whole
// file in blocks of a megabyte.
inline double plainReadSeconds(const std::filesystem::path& path)
{
    std::vector<char> block(1 << 20);
    const Clock::time_point start = Clock::now();
    if (std::FILE* file = std::fopen(path.string().c_str(), "rb")) {
        while (std::fread(block.data(), 1, block.size(), file) == block.size()) {
        }
        std::fclose(file);
    }
    return secondsSince(start);
}

// The folder of real server data: OTBM_REAL_DATA, else the shared 8.60 data
// beside the repository, wherever the build lies.
inline std::filesystem::path realDataFolder()
{
    if (const char* folder = std::getenv("OTBM_REAL_DATA"); folder && *folder) {
        return folder;
    }
    return std::filesystem::path(QIV_SOURCE_DIR) / "../shared/realdata/860";
}

// The real maps of a data folder, sorted by name.
inline std::vector<std::filesystem::path> realMapsIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> maps;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        if (entry.is_regular_file() && entry.path().extension() == ".otbm") {
            maps.push_back(entry.path());
        }
    }
    std::sort(maps.begin(), maps.end());
    return maps;
}

// Loads the item types of a real data folder; false, with a line on standard
// error, when they cannot be read.
inline bool loadRealItemTypes(const std::filesystem::path& data)
{
    std::string error;
    std::vector<std::string> warnings;
    itemTypes().clear();
    if (!itemTypes().loadFromOtb((data / "items.otb").string(), error, warnings) ||
        !itemTypes().loadFromXml((data / "items.xml").string(), error)) {
        std::fprintf(stderr, "no real item types in %s: %s\n", data.string().c_str(), error.c_str());
        return false;
    }
    return true;
}

// Loads the item types of a real data folder, then each of its maps, and
// hands each on: visit(path, map, name), name being "real_" and the map's
// stem. False when something cannot be read or visit answers false.
template <typename Visit>
bool forEachRealMap(const std::filesystem::path& data, Visit visit)
{
    if (!loadRealItemTypes(data)) {
        return false;
    }
    for (const std::filesystem::path& path : realMapsIn(data)) {
        Map map;
        if (!openMapFile(map, path.string(), false)) {
            std::fprintf(stderr, "%s: %s\n", path.string().c_str(), map.getError().c_str());
            return false;
        }
        if (!visit(path, map, "real_" + path.stem().string())) {
            return false;
        }
    }
    return true;
}

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qiv-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path path;
};

// The processor time the process has used so far, user and system, in seconds.
inline double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The process's resident size (VmRSS), in bytes; 0 when it cannot be read.
inline double residentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtod(line.c_str() + 6, nullptr) * 1024.0;
        }
    }
    return 0;
}

// Runs this same program again with the given arguments, in a fresh process
// whose heap no earlier measurement has touched, and collects what it prints.
// False when it cannot be started or does not exit with 0.
inline bool runThisProgram(const std::vector<std::string>& arguments, std::string& output)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return false;
    }
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> argv;
        static char self[] = "/proc/self/exe";
        argv.push_back(self);
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(self, argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, size_t(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The "key value" lines a measuring child printed.
inline std::vector<std::pair<std::string, double>> parseKeyValueLines(const std::string& text)
{
    std::vector<std::pair<std::string, double>> pairs;
    std::istringstream lines(text);
    std::string key;
    double value = 0;
    while (lines >> key >> value) {
        pairs.emplace_back(key, value);
    }
    return pairs;
}

// Loads the sample map's ground brushes through a materials file in the
// folder; false, with a line on standard error, when they cannot be read.
inline bool loadSampleMapMaterials(const ScratchFolder& folder)
{
    const std::filesystem::path path = folder.path / "materials.xml";
    std::ofstream(path) << sampleMapMaterialsXml();
    std::string error;
    std::vector<std::string> warnings;
    if (!loadMaterials(path.string(), error, warnings)) {
        std::fprintf(stderr, "materials: %s\n", error.c_str());
        return false;
    }
    return true;
}
