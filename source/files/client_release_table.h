#pragma once
// The releases the editor supports, by id, with the signatures clients.xml
// gives each. The table is rebuilt from scratch at start-up and whenever the
// client folders change; it never touches which release is loaded.
#include "files/client_release.h"

#include <map>
#include <string>
#include <vector>

class Reporter;

class ClientReleaseTable {
public:
    using Releases = std::map<int, ClientRelease>;

    // Rebuilds the table: the built-in releases with their client folders
    // from the settings, then the signatures of clients.xml from the per-user
    // folder, else from the program's folder.
    static void load();
    // The same, with clients.xml looked for in these folders in this order.
    static void load(const std::vector<std::string>& clientsXmlFolders);
    // The same, with a missing or unreadable clients.xml reported to this
    // front end in place of the installed one.
    static void load(const std::vector<std::string>& clientsXmlFolders, Reporter& frontEnd);

    static ClientRelease* findById(int id);
    // The first release in id order whose name is exactly this text.
    static ClientRelease* findByName(const std::string& name);
    static const Releases& releases();

    // Writes every release's client folder into its settings slot.
    static void saveClientPaths();

private:
    static Releases& table();
    static void readClientsXml(const std::string& fileName, Reporter& frontEnd);
};

// The release the Workbench has loaded; none (or 0) when none is loaded.
ClientRelease* getLoadedClientRelease();
