/*
 * Builds a complete portable editor folder: it resolves the release and the path, creates the
 * directories, then writes the client files, the item and material data, the extension and at last
 * the settings. The settings hold absolute paths into that same folder, so they no longer fit once
 * it is moved. A failure ends the work and leaves behind what was already written.
 */
#include "sample/sample_editor_folder.h"

#include "model/settings.h"
#include "sample/sample_client.h"
#include "sample/sample_creatures.h"
#include "sample/sample_items.h"
#include "sample/sample_materials.h"

#include <wx/fileconf.h>
#include <wx/wfstream.h>

#include <filesystem>
#include <system_error>

namespace {

std::string folderText(const std::filesystem::path& folder)
{
    return folder.string() + "/";
}

// The settings a portable editor reads from "qiv.cfg" in its working
// directory, written the way the settings store writes them.
bool writePortableSettings(const std::filesystem::path& folder, const SampleRelease& release)
{
    // Style 0 ties the configuration to no file of its own, so the values stay in memory until
    // Save writes them to the stream below.
    wxFileConfig config(wxString(), wxString(), wxString(), wxString(), 0);
    config.SetPath("/Version");
    config.Write("VERSION_ID", long{CURRENT_SETTINGS_VERSION});
    config.Write("TIBIA_DATA_DIR_" + wxString::FromUTF8(release.dataFolder),
                 wxString::FromUTF8(folderText(folder / "client")));
    config.Write("DATA_DIRECTORY", wxString::FromUTF8(folderText(folder / "data")));
    config.Write("EXTENSIONS_DIRECTORY", wxString::FromUTF8(folderText(folder / "extensions")));
    config.SetPath("/Editor");
    config.Write("DEFAULT_CLIENT_VERSION", long{release.id});
    // A user who has answered the start-up question about update checks
    // (no): the editor starts without asking it.
    config.Write("USE_UPDATER", 0L);
    wxFileOutputStream out(wxString::FromUTF8((folder / "qiv.cfg").string()));
    return out.IsOk() && config.Save(out, wxConvUTF8) && out.Close();
}

bool createFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories also returns false for a folder that already exists, so success is judged
    // by whether the directory is there afterwards.
    return std::filesystem::is_directory(folder, error);
}

} // namespace

bool writeSampleEditorFolder(const std::string& folder, int releaseId, uint16_t highestItemId)
{
    const SampleRelease* release = findSampleRelease(releaseId);
    std::error_code error;
    const std::filesystem::path base = std::filesystem::absolute(folder, error);
    if (!release || error) {
        return false;
    }
    const std::filesystem::path client = base / "client";
    const std::filesystem::path data = base / "data" / release->dataFolder;
    const std::filesystem::path user = base / "data" / "user";
    if (!createFolder(client) || !createFolder(data) || !createFolder(user) || !createFolder(base / "extensions")) {
        return false;
    }
    // highestItemId reaches only the client files; items.otb and items.xml stay with the
    // catalogue's items. The settings come last, so in a new folder qiv.cfg appears only after
    // everything it points to.
    return writeSampleDatAndSpr(client.string(), *release, highestItemId) &&
           writeSampleItems(data.string(), release->id) &&
           writeSampleCreaturesXml((data / "creatures.xml").string()) &&
           writeSampleMaterialsXml((data / "materials.xml").string()) &&
           writeSampleExtension((base / "extensions" / "garden.xml").string()) &&
           writeSampleClientsXml((user / "clients.xml").string()) && writePortableSettings(base, *release);
}
