#pragma once
// The base of map readers and writers. One object carries one load or save:
// the MapVersion it works with, the reason of a fatal failure and the
// non-fatal problems met on the way, in the order they were met.
#include "files/map_file_context.h"
#include "model/map_version.h"
#include "model/warning_list.h"

#include <cstdint>
#include <string>
#include <vector>

class Map;
class wxFileName;

// The highest OTBM format version read and written without a question.
constexpr uint32_t highestKnownOtbmVersion = 3;

class IOMap {
public:
    explicit IOMap(MapVersion version, const MapFileContext& context = MapFileContext::ofProcess())
        : version(version), context_(context)
    {
    }
    virtual ~IOMap() = default;
    IOMap(const IOMap&) = delete;
    IOMap& operator=(const IOMap&) = delete;

    virtual bool loadMap(Map& map, const wxFileName& fileName, bool showProgress) = 0;
    virtual bool saveMap(Map& map, const wxFileName& fileName, bool showProgress) = 0;

    // printf-style: the formatted text replaces the error text.
    void setError(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // printf-style: the formatted text is added to the warnings (a repeated
    // text is counted, and the list is bounded, see WarningList).
    void warning(const char* format, ...) __attribute__((format(printf, 2, 3)));

    const std::string& getError() const { return error_; }
    std::vector<std::string> getWarnings() const { return warnings_.texts(); }
    // The tables, front end and settings the load or save works with.
    const MapFileContext& context() const { return context_; }

    // Set by the user before a load or save; a load overwrites it with what
    // the file's root node says.
    MapVersion version;

private:
    MapFileContext context_;
    std::string error_;
    WarningList warnings_;
};
