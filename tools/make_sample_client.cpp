// make-sample-client: writes the project's own sample client data, sample maps
// and the seed corpora of the fuzz targets.
//
//   make-sample-client --client RELEASE FOLDER [HIGHEST_ITEM_ID]
//                                               sample client of a release ("8.60" or 20)
//                                               with the editor's data and portable
//                                               settings: start the editor in FOLDER
//   make-sample-client --map FILE [TILES [OTBM_VERSION]]
//                                               sample map (with its side files) of about
//                                               TILES tiles (2000 when not given) of the
//                                               sample client's 8.60 item types
//   make-sample-client --items RELEASE FOLDER [MAJOR]
//                                               its items.otb (major 1 to 3) and items.xml
//   make-sample-client --corpus TARGET FOLDER   seed corpus of one fuzz target
//   make-sample-client --real-data-variant FOLDER
//                                               a folder of real-data layout unlike the
//                                               shared one (real_data_variant.h)
//
// Each generator adds its command to the tables below.
#include "real_data_variant.h"
#include "sample/item_node_samples.h"
#include "sample/sample_client.h"
#include "sample/sample_creatures.h"
#include "sample/sample_dat.h"
#include "sample/sample_dat_corpus.h"
#include "sample/sample_editor_folder.h"
#include "sample/otbm_corpus.h"
#include "sample/sample_map.h"
#include "sample/sample_materials.h"
#include "sample/sample_items.h"
#include "sample/sample_node_file_corpus.h"
#include "sample/sample_spr_corpus.h"
#include "sample/save_record_corpus.h"
#include "sample/shell_text_corpora.h"
#include "sample/xml_reader_corpora.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

struct Command {
    const char* flag;
    const char* usage;
    // How many arguments may follow the flag.
    size_t fewestArguments;
    size_t mostArguments;
    int (*run)(const Arguments& arguments);
};

// Writes the seed corpus of a fuzz target into a folder that exists; false on
// failure.
struct CorpusWriter {
    const char* target;
    bool (*write)(const std::string& folder);
};

const CorpusWriter corpusWriters[] = {
    {"fuzz_creatures_xml", writeCreaturesCorpus},
    {"fuzz_dat", writeDatCorpus},
    {"fuzz_otbm", writeOtbmCorpus},
    {"fuzz_item_node", writeItemNodeCorpus},
    {"fuzz_items_otb", writeItemsOtbCorpus},
    {"fuzz_items_xml", writeItemsXmlCorpus},
    {"fuzz_materials", writeMaterialsCorpus},
    {"fuzz_node_file", writeNodeFileCorpus},
    {"fuzz_save_record", writeSaveRecordCorpus},
    {"fuzz_spr", writeSprCorpus},
    {"fuzz_side_files", writeSideFilesCorpus},
    {"fuzz_clients_xml", writeClientsXmlCorpus},
    {"fuzz_extension", writeExtensionCorpus},
    {"fuzz_menubar", writeMenuBarCorpus},
    {"fuzz_otbm_file", writeOtbmFileCorpus},
    // The shell's own texts.
    {"fuzz_settings", writeSettingsCorpus},
    {"fuzz_layout_texts", writeLayoutTextsCorpus},
    {"fuzz_channel_frames", writeChannelFramesCorpus},
    {"fuzz_update_answer", writeUpdateAnswerCorpus},
};

int writeCorpus(const Arguments& arguments)
{
    for (const CorpusWriter& writer : corpusWriters) {
        if (arguments[0] == writer.target) {
            // A folder that cannot be made fails the first file.
            std::error_code ignored;
            std::filesystem::create_directories(arguments[1], ignored);
            return writer.write(arguments[1]) ? 0 : 1;
        }
    }
    std::fprintf(stderr, "no corpus for %s\n", arguments[0].c_str());
    return 1;
}

int writeClient(const Arguments& arguments)
{
    const SampleRelease* release = findSampleRelease(arguments[0]);
    if (!release) {
        std::fprintf(stderr, "no sample client for release %s\n", arguments[0].c_str());
        return 1;
    }
    const long highestItemId = arguments.size() == 3 ? std::strtol(arguments[2].c_str(), nullptr, 10) : 0;
    if (highestItemId < 0 || highestItemId > maxSampleHighestItemId()) {
        std::fprintf(stderr, "the highest item id must lie between 0 and %d\n", maxSampleHighestItemId());
        return 2;
    }
    if (!writeSampleEditorFolder(arguments[1], release->id, static_cast<uint16_t>(highestItemId))) {
        std::fprintf(stderr, "could not write the sample client into %s\n", arguments[1].c_str());
        return 1;
    }
    return 0;
}

int writeMap(const Arguments& arguments)
{
    const long long tiles = arguments.size() >= 2 ? std::strtoll(arguments[1].c_str(), nullptr, 10) : 2000;
    const long version = arguments.size() == 3 ? std::strtol(arguments[2].c_str(), nullptr, 10) : 2;
    if (tiles < 1 || tiles > 100000000 || version < 0 || version > 3) {
        std::fprintf(stderr, "TILES must lie between 1 and 100000000, OTBM_VERSION between 0 and 3\n");
        return 2;
    }
    SampleMapOptions options = largeSampleMapOptions(static_cast<uint64_t>(tiles));
    options.otbmVersion = static_cast<uint32_t>(version);
    // The map a user opens has no holes, its grounds have their borders, and
    // a small map's tiles lie in its middle, where a new view of it looks.
    options.emptyPercent = 0;
    options.bordered = true;
    options.originX = std::max(0, (smallestSampleMapSize - options.width) / 2);
    options.originY = std::max(0, (smallestSampleMapSize - options.height) / 2);
    std::string error;
    if (!writeSampleClientMap(arguments[0], options, error)) {
        std::fprintf(stderr, "could not write the sample map: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int writeItems(const Arguments& arguments)
{
    const SampleRelease* release = findSampleRelease(arguments[0]);
    if (!release) {
        std::fprintf(stderr, "no sample client for release %s\n", arguments[0].c_str());
        return 1;
    }
    const long major = arguments.size() == 3 ? std::strtol(arguments[2].c_str(), nullptr, 10) : 0;
    if (major < 0 || major > 3) {
        std::fprintf(stderr, "the items.otb major version must be 1, 2 or 3\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(arguments[1], error);
    if (!writeSampleItems(arguments[1], release->id, static_cast<uint32_t>(major))) {
        std::fprintf(stderr, "could not write the sample items into %s\n", arguments[1].c_str());
        return 1;
    }
    return 0;
}

int writeVariant(const Arguments& arguments)
{
    std::string error;
    if (!writeRealDataVariant(arguments[0], error)) {
        std::fprintf(stderr, "could not write the real-data variant into %s: %s\n", arguments[0].c_str(),
                     error.c_str());
        return 1;
    }
    return 0;
}

const Command commands[] = {
    {"--client", "--client RELEASE FOLDER [HIGHEST_ITEM_ID]", 2, 3, writeClient},
    {"--map", "--map FILE [TILES [OTBM_VERSION]]", 1, 3, writeMap},
    {"--items", "--items RELEASE FOLDER [MAJOR]", 2, 3, writeItems},
    {"--corpus", "--corpus TARGET FOLDER", 2, 2, writeCorpus},
    {"--real-data-variant", "--real-data-variant FOLDER", 1, 1, writeVariant},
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
            const Arguments arguments(argv + 2, argv + argc);
            if (arguments.size() < command.fewestArguments || arguments.size() > command.mostArguments) {
                std::fprintf(stderr, "usage: make-sample-client %s\n", command.usage);
                return 2;
            }
            return command.run(arguments);
        }
    }
    return usage();
}
