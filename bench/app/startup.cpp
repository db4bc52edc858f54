// How long a user waits for the editor: from starting the program to its
// main window shown on the sample client (with the new map of start-up and
// its client data loaded), and from OPEN to the real map shown in a tab.
// Each measurement runs in a fresh process; run it with a display
// (xvfb-run -a build/bench/bench_startup).
#include "bench_support.h"

#include "editing/map_document.h"
#include "model/item_type_table.h"
#include "sample/sample_editor_folder.h"
#include "shell/core/workbench.h"
#include "shell/editor_startup.h"
#include "shell/main_frame.h"
#include "shell/window_front_end.h"
#include "view/map_tabbook.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int RUNS = 5;

double epochSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Runs the event loop until the frame is on screen (or a while has passed).
void runUntilShown(MainFrame& frame)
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

MainFrame& startIn(const fs::path& folder, int argc, char** argv)
{
    if (chdir(folder.c_str()) != 0) {
        std::perror("chdir");
        std::exit(1);
    }
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::exit(1);
    }
    MainFrame& frame = *startEditor({});
    runUntilShown(frame);
    return frame;
}

// A sample editor folder whose client covers every client id of the real
// items, with the real items.otb and items.xml as the release's data.
bool writeEditorFolder(const fs::path& folder, bool realItems)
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

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::string(argv[1]) == "--start") {
        startIn(argv[2], 1, argv);
        std::printf("shown_at %.6f\n", epochSeconds());
        std::fflush(stdout);
        _exit(0);
    }
    if (argc >= 4 && std::string(argv[1]) == "--open") {
        MainFrame& frame = startIn(argv[2], 1, argv);
        auto frontEnd = std::make_unique<AnsweringFrontEnd>();
        frontEnd->setMainFrame(&frame);
        workbench().setFrontEnd(std::move(frontEnd));
        const auto start = Clock::now();
        workbench().openMap(argv[3]);
        runUntilShown(frame);
        const bool shown = frame.tabbook()->getTabCount() == 1 && workbench().getCurrentDocument() &&
                           workbench().getCurrentDocument()->getMap().getTileCount() > 0;
        std::printf("open_ms %.3f\n", secondsSince(start) * 1000.0);
        std::fflush(stdout);
        _exit(shown ? 0 : 1);
    }

    ScratchFolder sample;
    ScratchFolder real;
    const std::vector<fs::path> maps = realMapsIn(realDataFolder());
    if (!writeEditorFolder(sample.path, false) || maps.empty() || !writeEditorFolder(real.path, true)) {
        std::fprintf(stderr, "cannot write the editor folders or find a real map\n");
        return 1;
    }
    std::vector<double> startup;
    std::vector<double> open;
    for (int run = 0; run < RUNS; ++run) {
        std::string output;
        const double started = epochSeconds();
        if (!runThisProgram({"--start", sample.path.string()}, output)) {
            std::fprintf(stderr, "the start-up run failed\n");
            return 1;
        }
        for (const auto& [key, value] : parseKeyValueLines(output)) {
            if (key == "shown_at") {
                startup.push_back((value - started) * 1000.0);
            }
        }
        output.clear();
        if (!runThisProgram({"--open", real.path.string(), maps[0].string()}, output)) {
            std::fprintf(stderr, "opening the real map failed\n");
            return 1;
        }
        for (const auto& [key, value] : parseKeyValueLines(output)) {
            if (key == "open_ms") {
                open.push_back(value);
            }
        }
    }
    if (startup.size() != RUNS || open.size() != RUNS) {
        std::fprintf(stderr, "a run printed no figure\n");
        return 1;
    }
    std::printf("startup_to_main_window %.1f ms\n", median(startup));
    std::printf("open_real_map_to_tab %.1f ms\n", median(open));
    return 0;
}
