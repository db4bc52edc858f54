/*
 * Lets a second start of the editor pass its map to the one already running. startSingleInstance
 * first tries to connect as a client and, if nobody answers, creates the server that later starts
 * will find. The path and blocker checks decide whether a map sent this way may be opened.
 */
#include "shell/core/map_hand_over.h"

#include "shell/core/process_channel.h"
#include "shell/core/qiv_process_client.h"

#include <wx/string.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

bool sendOpenMapRequest(const std::string& mapFile, QIVProcessConnection& connection)
{
    return connection.poke(CHANNEL_MAP_OPEN_ITEM, mapFile, CHANNEL_TEXT_FORMAT);
}

bool hasMapFileExtension(const std::string& fileName)
{
    std::string extension = std::filesystem::path(fileName).extension().string();
    // The letter is taken as unsigned char because tolower is undefined for negative values;
    // "Castle.OTBM" passes.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
    return extension == ".otbm";
}

bool isHandOverMapPath(const std::string& data)
{
    // wxString gives an empty string for bytes that are not valid UTF-8, so such data is refused
    // too.
    if (data.empty() || data.size() > CHANNEL_MAX_DATA || data.find('\0') != std::string::npos ||
        wxString::FromUTF8(data.data(), data.size()).empty()) {
        return false;
    }
    return std::filesystem::path(data).is_absolute() && hasMapFileExtension(data);
}

bool mayOpenHandedOverMap(const HandOverBlockers& blockers)
{
    return blockers.modalBoxes == 0 && !blockers.loadBar && blockers.renderLocks == 0 && !blockers.yielding;
}

SingleInstanceStart startSingleInstance(const std::string& mapFile)
{
    SingleInstanceStart start;
    {
        QIVProcessClient client;
        if (QIVProcessConnection* connection = client.makeConnection(CHANNEL_HOST, CHANNEL_SERVICE, CHANNEL_TOPIC)) {
            if (!mapFile.empty()) {
                // The path is made absolute because the running editor may have another working
                // folder, and isHandOverMapPath refuses relative paths.
                std::error_code ignored;
                // A map the running editor refuses is opened by this start.
                start.handedOver =
                    sendOpenMapRequest(std::filesystem::absolute(mapFile, ignored).string(), *connection);
            }
            connection->disconnect();
            // A start that found a running editor gets no server, even when it had no map to send.
            return start;
        }
    }
    auto server = std::make_unique<QIVProcessServer>();
    // If the service cannot be created, the result holds no server and the start goes on without
    // one.
    if (server->create(CHANNEL_SERVICE)) {
        start.server = std::move(server);
    }
    return start;
}
