#include "files/client_release_table.h"

#include "model/xml_helpers.h"
#include "model/loaded_release.h"
#include "model/program_folders.h"
#include "model/reporter.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

struct BuiltInRelease {
    int id;
    const char* name;
    const char* dataFolder;
    SettingId clientFolderSetting;
};

const BuiltInRelease builtInReleases[] = {
    {1, "7.40", "740", SettingId::TIBIA_DATA_DIR_740},
    {3, "7.60", "760", SettingId::TIBIA_DATA_DIR_760},
    {7, "8.00", "800", SettingId::TIBIA_DATA_DIR_800},
    {8, "8.10", "810", SettingId::TIBIA_DATA_DIR_810},
    {10, "8.20 - 8.31", "820", SettingId::TIBIA_DATA_DIR_820},
    {12, "8.40", "840", SettingId::TIBIA_DATA_DIR_840},
    {15, "8.50", "850", SettingId::TIBIA_DATA_DIR_850},
    {16, "8.54 (bad)", "854", SettingId::TIBIA_DATA_DIR_854},
    {17, "8.54", "854", SettingId::TIBIA_DATA_DIR_854},
    {19, "8.60 (old)", "860", SettingId::TIBIA_DATA_DIR_860},
    {20, "8.60", "860", SettingId::TIBIA_DATA_DIR_860},
};

constexpr const char* clientsXmlName = "clients.xml";
constexpr const char* syntaxErrorMessage =
    "Could not load clients.xml (syntax error), editor will NOT be able to load any client data files.";

// The hexadecimal number at the start of an attribute's text; 0 when the
// attribute is missing or the text does not start with one.
uint32_t readHexAttribute(xmlNodePtr node, const char* attributeName)
{
    std::string text;
    if (!readXmlString(node, attributeName, text)) {
        return 0;
    }
    return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
}

void reportError(Reporter& frontEnd, const std::string& message)
{
    frontEnd.popupDialog("Error", message, DIALOG_STYLE_OK);
}

} // namespace

ClientReleaseTable::Releases& ClientReleaseTable::table()
{
    static Releases releases;
    return releases;
}

const ClientReleaseTable::Releases& ClientReleaseTable::releases()
{
    return table();
}

void ClientReleaseTable::load()
{
    load({getLocalDirectory(), getExecDirectory()});
}

void ClientReleaseTable::load(const std::vector<std::string>& clientsXmlFolders)
{
    load(clientsXmlFolders, reporter());
}

void ClientReleaseTable::load(const std::vector<std::string>& clientsXmlFolders, Reporter& frontEnd)
{
    // Each record is replaced where it stands, so a release looked up before
    // a rebuild (the loaded one, say) still refers to its fresh record.
    Releases& releases = table();
    for (const BuiltInRelease& release : builtInReleases) {
        releases.insert_or_assign(
            release.id, ClientRelease(release.id, release.name, release.dataFolder, release.clientFolderSetting));
    }
    for (const std::string& folder : clientsXmlFolders) {
        const std::string fileName = (std::filesystem::path(folder) / clientsXmlName).string();
        std::error_code error;
        if (std::filesystem::exists(fileName, error)) {
            readClientsXml(fileName, frontEnd);
            return;
        }
    }
    reportError(frontEnd, "Could not load clients.xml, editor will NOT be able to load any client data files.");
}

void ClientReleaseTable::readClientsXml(const std::string& fileName, Reporter& frontEnd)
{
    std::string problem;
    const XmlDocument document = readXmlFile(fileName, problem);
    if (!document) {
        // Without its signatures no client can be loaded: the user hears why.
        reportError(frontEnd, syntaxErrorMessage + std::string("\n") + fileName + ": " + problem);
        return;
    }
    xmlNodePtr root = xmlDocGetRootElement(document.get());
    if (!isXmlElement(root, "clients")) {
        reportError(frontEnd, syntaxErrorMessage);
        return;
    }
    for (xmlNodePtr client = root->children; client; client = client->next) {
        if (!isXmlElement(client, "client")) {
            continue;
        }
        std::string version;
        readXmlString(client, "version", version);
        ClientRelease* release = findByName(version);
        if (!release) {
            // A release this editor does not know (a newer one, say) takes
            // nothing from the releases listed after it.
            continue;
        }
        for (xmlNodePtr data = client->children; data; data = data->next) {
            if (isXmlElement(data, "data")) {
                release->addSignature({readHexAttribute(data, "dat"), readHexAttribute(data, "spr")});
            }
        }
    }
}

ClientRelease* ClientReleaseTable::findById(int id)
{
    const auto found = table().find(id);
    return found == table().end() ? nullptr : &found->second;
}

ClientRelease* ClientReleaseTable::findByName(const std::string& name)
{
    for (auto& [id, release] : table()) {
        if (release.getName() == name) {
            return &release;
        }
    }
    return nullptr;
}

void ClientReleaseTable::saveClientPaths()
{
    // Releases that share a settings slot share a client folder: one without
    // a folder must not erase the folder that another chose. Empty folders
    // are written first, so any chosen folder is written after them.
    for (const bool withFolder : {false, true}) {
        for (const auto& [id, release] : table()) {
            if (release.getClientPath().empty() != withFolder) {
                release.saveClientPath();
            }
        }
    }
}

ClientRelease* getLoadedClientRelease()
{
    return ClientReleaseTable::findById(getLoadedClientReleaseId());
}
