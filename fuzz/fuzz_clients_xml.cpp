// Feeds arbitrary bytes to the release table as the clients.xml of its only
// folder; what it reports goes nowhere.
#include "files/client_release_table.h"
#include "fuzz_input_file.h"
#include "model/reporter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Loads the release table from a folder holding just the input and then checks that looking up
// each loaded id leads back to the table's own entry, with a reporter that answers at once so that
// no run waits for a user.
class SilentReporter : public Reporter {
public:
    int popupDialog(const std::string&, const std::string&, long, const std::string&) override { return 0; }
    void showListDialog(const std::string&, const std::vector<std::string>&) override {}
    void createLoadBar(const std::string&) override {}
    void setLoadDone(int, const std::string&) override {}
    void setLoadScale(int, int) override {}
    void destroyLoadBar() override {}
    bool hasLoadBar() const override { return false; }
    void setStatusText(const std::string&) override {}
    void postUpdateMenus() override {}
    std::string chooseDirectory(const std::string&, const std::string&) override { return std::string(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t maxInput = 64 * 1024;
    if (size > maxInput) {
        return 0;
    }
    // Must outlive the load: its destructor removes the file.
    const FuzzInputFile input = FuzzInputFile::inFolder("fuzz_clients_xml", "clients.xml", data, size);
    if (!input.written()) {
        return 0;
    }
    SilentReporter silent;
    // The folder name has to match the one given to inFolder above, or the load would look where
    // the input was not written.
    ClientReleaseTable::load({FuzzInputFile::processFolder("fuzz_clients_xml").string()}, silent);
    for (const auto& [id, release] : ClientReleaseTable::releases()) {
        // Compares addresses, not contents, so an equal copy or another release under the same id
        // also stops the run.
        if (ClientReleaseTable::findById(id) != &release) {
            __builtin_trap();
        }
    }
    return 0;
}
