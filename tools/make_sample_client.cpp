// make-sample-client: writes the project's own sample client data, sample maps
// and the seed corpora of the fuzz targets.
//
//   make-sample-client --corpus TARGET FOLDER   seed corpus of one fuzz target
//
// Each generator adds its command to the tables below.
#include "sample/item_node_samples.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

struct Command {
    const char* flag;
    const char* usage;
    int (*run)(const Arguments& arguments);
};

// Writes the seed corpus of a fuzz target into a folder; false on failure.
struct CorpusWriter {
    const char* target;
    bool (*write)(const std::string& folder);
};

const CorpusWriter corpusWriters[] = {
    {"fuzz_item_node", writeItemNodeCorpus},
    {nullptr, nullptr},
};

int writeCorpus(const Arguments& arguments)
{
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: make-sample-client --corpus TARGET FOLDER\n");
        return 2;
    }
    for (const CorpusWriter& writer : corpusWriters) {
        if (writer.target && arguments[0] == writer.target) {
            return writer.write(arguments[1]) ? 0 : 1;
        }
    }
    std::fprintf(stderr, "no corpus for %s\n", arguments[0].c_str());
    return 1;
}

const Command commands[] = {
    {"--corpus", "--corpus TARGET FOLDER", writeCorpus},
};

int usage()
{
    std::fprintf(stderr, "usage:\n");
    for (const Command& command : commands) {
        std::fprintf(stderr, "  make-sample-client %s\n", command.usage);
    }
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        return usage();
    }
    for (const Command& command : commands) {
        if (std::strcmp(argv[1], command.flag) == 0) {
            return command.run(Arguments(argv + 2, argv + argc));
        }
    }
    return usage();
}
