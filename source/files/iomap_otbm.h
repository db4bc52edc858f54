#pragma once
// Reading and writing OTBM map files with their house and spawn side files.
#include "files/iomap.h"
#include "files/side_file_names.h"
#include "model/atomic_file_writer.h"

#include <memory>
#include <string>
#include <vector>

class FileNode;
typedef struct _xmlDoc xmlDoc;
class NodeFileReadHandle;
class NodeFileWriteHandle;

// The new files of one save, each complete on disk under a temporary name
// beside its target: the map file and the side files written with it (the
// house file only for releases that keep one).
struct StagedMapFiles {
    std::unique_ptr<ReplacementFile> map;
    std::unique_ptr<ReplacementFile> house;
    std::unique_ptr<ReplacementFile> spawn;
};

class IOMapOTBM : public IOMap {
public:
    using IOMap::IOMap;

    // Opens the node file, drives the load bar and reads the map with its
    // side files. False with the error text saying what failed.
    bool loadMap(Map& map, const wxFileName& fileName, bool showProgress) override;
    // Writes the map and its side files, each to a new file beside its
    // target; only when all three are complete do they replace the old
    // files, together. False with the error text set when anything could
    // not be written or moved: the old files then stay as they were.
    bool saveMap(Map& map, const wxFileName& fileName, bool showProgress) override;
    // The writing half of saveMap: the new files, every write, flush and
    // close checked, left under their temporary names for the caller to
    // move into place. False with the error text set when one could not be
    // written; no temporary file is then left.
    bool stageMap(Map& map, const wxFileName& fileName, bool showProgress);
    // What stageMap wrote.
    StagedMapFiles takeStagedFiles() { return std::move(staged_); }
    // Whether the last stageMap failed because no new map file could be
    // made beside the target.
    bool couldNotOpenTarget() const { return couldNotOpenTarget_; }

    // Fills a map without tiles from an opened node file, then reads the
    // side files found in the map file's folder.
    virtual bool readMapNodes(Map& map, NodeFileReadHandle& file, const wxFileName& fileName, bool showProgress);
    // Writes the map into an opened node file (its identifier written), then
    // writes the side files beside it. False with the error text set when a
    // write failed or a text is too long for the file.
    virtual bool writeMapNodes(Map& map, NodeFileWriteHandle& file, const wxFileName& fileName, bool showProgress);

    // The side files, in the map file's folder under the map's side-file
    // names. The readers answer false when the file is missing, does not
    // parse or has the wrong root; problems inside are warnings. The writers
    // answer whether the whole file was written beside its target; it takes
    // the target's place when saveMap completes the save.
    bool loadHouses(const wxFileName& fileName, Map& map);
    bool loadSpawns(const wxFileName& fileName, Map& map);
    bool saveHouses(const wxFileName& fileName, Map& map);
    bool saveSpawns(const wxFileName& fileName, Map& map);

    // Sets the error that refuses a save: the named text is longer than the
    // 65535 bytes its field's 16-bit length can give.
    void refuseOverlongText(const std::string& what);
    // Why the last side file could not be written.
    const std::string& sideFileFailure() const { return sideFileFailure_; }

private:
    void warnOfCreaturesOutsideSpawns(Map& map);
    bool writeMapFile(Map& map, const wxFileName& fileName, bool showProgress);
    // Writes the document beside the side file's path; false with
    // sideFileFailure saying why.
    bool stageSideFile(SideFile kind, const std::string& path, xmlDoc* document);

    StagedMapFiles staged_;
    std::string sideFileFailure_;
    bool couldNotOpenTarget_ = false;
};

// Whether maps of the loaded client release keep a house file: those of
// releases after 7.60, and older ones when the user asks for it.
bool mapsHaveHouseFile();

// The version a map file says it has, read from its root node without loading
// it; {0, 0} when the header cannot be used.
MapVersion peekMapVersion(const wxFileName& fileName);
// The same, with the reason in the map reader's words when the header cannot
// be used or names no client release.
MapVersion peekMapVersion(const wxFileName& fileName, std::string& reason);
