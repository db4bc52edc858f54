#pragma once
// The single-instance hand-over of start-up: a later start with a map on its
// command line gives the map to the editor already running and ends; the
// first start serves the channel for the later ones.
#include "shell/core/qiv_process_server.h"

#include <memory>
#include <string>

class QIVProcessConnection;

// Pokes "map_open" with the map's path (UTF-8, exactly its bytes).
bool sendOpenMapRequest(const std::string& mapFile, QIVProcessConnection& connection);

// Whether the file name ends in ".otbm", in any case.
bool hasMapFileExtension(const std::string& fileName);

// What a receiver accepts as a map to open: at most 4 KiB of valid UTF-8
// without zero bytes naming, by an absolute path, a file whose extension is
// ".otbm" in any case. Whether it exists and can be read is the load's to
// find out: the receiving editor tells the user, the sender has ended.
bool isHandOverMapPath(const std::string& data);

// What keeps a handed-over map from opening now; it opens once all are clear.
struct HandOverBlockers {
    int modalBoxes = 0;
    bool loadBar = false;
    int renderLocks = 0;
    bool yielding = false;
};
bool mayOpenHandedOverMap(const HandOverBlockers& blockers);

// The outcome of the hand-over step of start-up.
struct SingleInstanceStart {
    // The map went to the running editor: this start ends without a window.
    bool handedOver = false;
    // The channel this editor serves; null when another editor answered (a
    // start that reached one never serves) or the socket could not be made.
    std::unique_ptr<QIVProcessServer> server;
};

// Connects to a running editor; hands it the map (when there is one), else
// goes on as a full editor (also when the running editor refuses the map);
// serves the channel only when nobody answered.
SingleInstanceStart startSingleInstance(const std::string& mapFile);
