#pragma once
// What the timings of the application share: an editor folder of the sample
// client (with the real item types when asked), the editor started in it in
// this process, with its dialogs dismissed, and a front end that answers
// every question at once, as a user who dismisses them would, so that the
// time is the editor's.
#include "bench_support.h"

#include "model/item_type_table.h"
#include "sample/sample_editor_folder.h"
#include "shell/editor_startup.h"
#include "shell/main_frame.h"
#include "shell/window_front_end.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/timer.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

// Runs the event loop until the frame is on screen (or a while has passed).
inline void runUntilShown(MainFrame& frame)
{
    for (int round = 0; round < 200 && !frame.IsShownOnScreen(); ++round) {
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        wxTimer stop;
        stop.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
        stop.StartOnce(5);
        loop.Run();
    }
}

// Ends every modal dialog soon after it opens, as a user who dismisses it
// (a No to a question), also those of the start-up, before a front end of
// the timing's own can be installed.
class DialogDismisser : public wxTimer {
public:
    void Notify() override
    {
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) {
                dialog->EndModal(wxID_NO);
                return;
            }
        }
    }
};

inline MainFrame& startIn(const fs::path& folder, int argc, char** argv)
{
    if (chdir(folder.c_str()) != 0) {
        std::perror("chdir");
        std::exit(1);
    }
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::exit(1);
    }
    // The timings end with _exit, so the dismisser lives as long as the process.
    static DialogDismisser dismisser;
    dismisser.Start(20);
    MainFrame& frame = *startEditor({});
    runUntilShown(frame);
    return frame;
}

// A sample editor folder whose client covers every client id of the real
// items, with the real items.otb and items.xml as the release's data.
inline bool writeEditorFolder(const fs::path& folder, bool realItems)
{
    uint16_t highestClientId = 0;
    if (realItems) {
        if (!loadRealItemTypes(realDataFolder())) {
            return false;
        }
        for (uint16_t id = 0; id < itemTypes().size(); ++id) {
            if (itemTypes().typeExists(id)) {
                highestClientId = std::max(highestClientId, itemTypes().getItemType(id).clientId);
            }
        }
        itemTypes().clear();
    }
    if (!writeSampleEditorFolder(folder.string(), 20, highestClientId)) {
        return false;
    }
    std::error_code error;
    fs::copy_file(fs::path(QIV_SOURCE_DIR) / "data" / "menubar.xml", folder / "data" / "menubar.xml", error);
    for (const char* file : {"items.otb", "items.xml"}) {
        if (realItems) {
            fs::copy_file(realDataFolder() / file, folder / "data" / "860" / file,
                          fs::copy_options::overwrite_existing, error);
        }
    }
    return !error;
}

// The editor's windows, with the questions a real map raises (its warnings,
// creatures the sample client lacks) answered at once, as a user would
// dismiss them, so that the time is the editor's and not the user's.
class AnsweringFrontEnd : public WindowFrontEnd {
public:
    int showMessage(const std::string&, const std::string&, long) override { return DIALOG_NO; }
    void showList(const std::string&, const std::vector<std::string>&) override {}
};

