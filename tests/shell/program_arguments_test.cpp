/*
 * Checks that programArguments returns the system's own bytes for paths the toolkit misread or
 * dropped, yet leaves out the options the toolkit took for itself.
 */
#include "shell/core/program_arguments.h"

#include <gtest/gtest.h>

TEST(ProgramArguments, KeepTheSystemsBytesOfWhatTheToolkitDroppedOrKept)
{
    // The byte 0xE9 followed by a slash is not valid UTF-8, so this path cannot pass through a
    // UTF-8 conversion intact; the slash also ends the hex escape.
    const std::string latin1Map = "/maps/caf\xe9/town.otbm";
    const struct {
        const char* what;
        std::vector<std::string> system;
        std::vector<std::string> toolkit;
        std::vector<std::string> expected;
    } cases[] = {
        {"a UTF-8 map", {"/maps/café.otbm"}, {"/maps/café.otbm"}, {"/maps/café.otbm"}},
        {"a Latin-1 map the toolkit dropped", {latin1Map}, {}, {latin1Map}},
        {"a Latin-1 map the toolkit read in another locale", {latin1Map}, {"/maps/café/town.otbm"}, {latin1Map}},
        {"the toolkit's own options", {"--sync", latin1Map}, {}, {latin1Map}},
        {"options around kept arguments", {"--display", ":1", "a.otbm", latin1Map, "b"}, {"a.otbm", "b"},
         {"a.otbm", latin1Map, "b"}},
        {"nothing", {}, {}, {}},
    };
    for (const auto& arguments : cases) {
        EXPECT_EQ(programArguments(arguments.system, arguments.toolkit), arguments.expected) << arguments.what;
    }
}
