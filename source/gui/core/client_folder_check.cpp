/*
 * Goes through the client folder fields of the preferences form, tests each path that is filled in
 * and gathers the faults into one warning text. It only reports, and the form stays unchanged.
 */
#include "gui/core/client_folder_check.h"

#include "gui/core/preference_rows.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace {

// Why the folder cannot be used; empty when it can.
std::string folderFault(const std::string& folder)
{
    std::error_code error;
    // Follows symbolic links, so a link to a folder counts as a folder. A failed query is reported
    // through the error code and does not throw.
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (!std::filesystem::exists(status)) {
        return "does not exist";
    }
    // Asked after existence, so that a missing path is not reported as something other than a
    // folder.
    if (!std::filesystem::is_directory(status)) {
        return "is not a folder";
    }
    // Listing it and opening its files need both.
    if (::access(folder.c_str(), R_OK | X_OK) != 0) {
        return "cannot be read";
    }
    return {};
}

} // namespace

std::string unusableClientFoldersMessage(const PreferencesForm& form)
{
    std::string lines;
    for (const PreferenceField& field : clientFolderFields()) {
        const auto found = form.folders.find(field.setting);
        // A folder that was never entered is no fault and gets no line.
        if (found == form.folders.end() || found->second.empty()) {
            continue;
        }
        const std::string fault = folderFault(found->second);
        if (!fault.empty()) {
            // One line reads: label: "/some/folder" does not exist.
            lines += std::string(field.label) + ": \"" + found->second + "\" " + fault + ".\n";
        }
    }
    if (lines.empty()) {
        return {};
    }
    return "These client folders cannot be used:\n" + lines +
           "They are kept; the editor asks for the client files when that version is next loaded.";
}
