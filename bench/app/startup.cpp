// How long a user waits for the editor: from starting the program to its
// main window shown on the sample client (with the new map of start-up and
// its client data loaded), and from OPEN to the real map shown in a tab.
// Each measurement runs in a fresh process; run it with a display
// (xvfb-run -a build/bench/bench_startup).
#include "app/editor_bench.h"

#include "editing/map_document.h"
#include "shell/core/workbench.h"
#include "shell/main_frame.h"
#include "view/map_tabbook.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int RUNS = 5;

// Wall-clock time, because the parent and the child each take a reading and these are subtracted;
// a steady clock's starting point is not promised to match between processes.
double epochSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty. Five
// values give index 2, the true middle; an even count would give the upper of the two middle ones.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::string(argv[1]) == "--start") {
        // An argument count of 1 keeps the mode and folder arguments from wxWidgets.
        startIn(argv[2], 1, argv);
        std::printf("shown_at %.6f\n", epochSeconds());
        // _exit does not flush stdio, and output to the parent's pipe is buffered, so the figure
        // would be lost without this.
        std::fflush(stdout);
        _exit(0);
    }
    if (argc >= 4 && std::string(argv[1]) == "--open") {
        MainFrame& frame = startIn(argv[2], 1, argv);
        auto frontEnd = std::make_unique<AnsweringFrontEnd>();
        frontEnd->setMainFrame(&frame);
        workbench().frontEnd().setFrontEnd(std::move(frontEnd));
        // Starts after the editor is up, so its start-up stays out of the figure.
        const auto start = Clock::now();
        workbench().maps().loadMap(argv[3]);
        runUntilShown(frame);
        // Decides the exit status, through which a failed load reaches the parent.
        const bool shown = frame.tabbook()->getTabCount() == 1 && workbench().maps().getCurrentDocument() &&
                           workbench().maps().getCurrentDocument()->getMap().getTileCount() > 0;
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
        // Read before the fork, so that creating and loading the process count too: 100.0 here and
        // a shown_at of 101.25 give 1250 ms.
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
        // runThisProgram appends to the string.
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
    // A child can exit with 0 and still yield no figure, as parsing stops at the first text that
    // is not a key and a number.
    if (startup.size() != RUNS || open.size() != RUNS) {
        std::fprintf(stderr, "a run printed no figure\n");
        return 1;
    }
    std::printf("startup_to_main_window %.1f ms\n", median(startup));
    std::printf("open_real_map_to_tab %.1f ms\n", median(open));
    return 0;
}
