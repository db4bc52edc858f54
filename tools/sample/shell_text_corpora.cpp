/*
 * Gathers named texts for four corpora and passes each list to writeTexts, which puts one file per
 * entry into the given folder. Most texts are literals, but the default settings come from the
 * live settings store and the channel frames from the channel's own encoders, so those seeds
 * follow the real formats. A corpus function returns true only if all of its files were written.
 */
#include "sample/shell_text_corpora.h"

#include "model/settings.h"
#include "sample/sample_file.h"
#include "shell/core/process_channel.h"

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/mstream.h>

#include <filesystem>
#include <utility>
#include <vector>

namespace {

using NamedTexts = std::vector<std::pair<std::string, std::string>>;

bool writeTexts(const std::string& folder, const NamedTexts& texts)
{
    bool written = true;
    for (const auto& [name, text] : texts) {
        written = writeSampleText(std::filesystem::path(folder) / name, text) && written;
    }
    return written;
}

// Every keyed setting at its default, as the editor writes its settings file.
std::string defaultSettingsText()
{
    // The store is reached by reference and used elsewhere too, so it is reset first to drop
    // values set earlier, and again at the end. The WRITE transfer must come before the save
    // below, which puts out what the configuration object holds.
    SettingsStore& store = settings();
    store.reset();
    store.transfer(SettingsStore::TransferMode::WRITE);
    std::string text;
    // Get(false) doesn't create a configuration when none is set. Then, or when the current one
    // isn't a wxFileConfig, the cast gives null and the text stays empty.
    if (auto* config = dynamic_cast<wxFileConfig*>(wxConfigBase::Get(false))) {
        wxMemoryOutputStream stream;
        config->Save(stream, wxConvUTF8);
        // CopyTo fills an existing buffer, so the string must have its full length before the
        // copy.
        text.resize(static_cast<std::size_t>(stream.GetLength()));
        stream.CopyTo(text.data(), text.size());
    }
    store.reset();
    return text;
}

// Each body is framed on its own and the frames follow one another without a separator, as in a
// byte stream.
std::string frames(const std::vector<std::string>& bodies)
{
    std::string bytes;
    for (const std::string& body : bodies) {
        bytes += encodeChannelFrame(body);
    }
    return bytes;
}

} // namespace

bool writeSettingsCorpus(const std::string& folder)
{
    // In texts.cfg the hotkeys are joined by a backslash and the letter n, not by real line ends,
    // which keeps the whole value on one line of the file.
    return writeTexts(folder, {
        {"defaults.cfg", defaultSettingsText()},
        {"view.cfg", "[View]\nSHOW_GRID=1\nSHOW_ALL_FLOORS=0\n[Window]\nWINDOW_WIDTH=-5\n"},
        {"texts.cfg", "[Editor]\nRECENT_FILES=/maps/a.otbm|/maps/b.otbm\nUPDATE_URL=https://example.org/qiv/\n"
                      "[Hotkeys]\nNUMERICAL_HOTKEYS=pos:{100:200:7}\\nbrush:{grass}\\nnone:{}\\n\n"},
        {"numbers.cfg", "[Version]\nVERSION_ID=99999999999999\n[Editor]\nSCROLL_SPEED=1e39\nZOOM_SPEED=-0.5\n"},
        {"escapes.cfg", "; comment\n[Window]\nPALETTE_LAYOUT=\"name=a;caption=Palette|\"\\\n\nWINDOW_WIDTH=x\n[]\n=1\n"},
        // An old file, which start-up upgrades: its first save differs from it.
        {"old.cfg", "[Version]\nVERSION_ID=10000000\n[Graphics]\nUSE_MEMCACHED_SPRITES=5\n"},
    });
}

bool writeLayoutTextsCorpus(const std::string& folder)
{
    // The hotkey text mixes complete entries with a missing coordinate, a missing brace, an
    // unknown kind, blank lines and the out-of-range position -1:65536:16. The last layout has
    // bars with nothing between them.
    return writeTexts(folder, {
        {"hotkeys.txt", "pos:{100:200:7}\nbrush:{grass}\nnone:{}\nbrush:{}\npos:{-1:65536:16}\n"
                        "pos:{1:2}\nbrush:{stone wall\nother:{1}\n\n\nnone:{}\nnone:{}\n"},
        {"layout.txt", "name=02c30f6048629894000011bc00000002;caption=Palette;state=2099148;dir=4;layer=0;row=0;"
                       "pos=0;prop=100000;bestw=245;besth=100;minw=-1;minh=-1;maxw=-1;maxh=-1;floatx=-1;"
                       "floaty=-1;floatw=-1;floath=-1|name=b;caption=Palette|"},
        {"bars.txt", "||a|b"},
    });
}

bool writeChannelFramesCorpus(const std::string& folder)
{
    // std::string(1, ...) turns the single frame byte into a string, so that the + appends the
    // topic to it.
    const std::string connect = std::string(1, CHANNEL_CONNECT_FRAME) + CHANNEL_TOPIC;
    // The two raw byte strings need their explicit lengths, because they contain zero bytes and
    // would otherwise end at the first one. The 10 in "cut" takes in the literal's own closing
    // zero.
    return writeTexts(folder, {
        {"hand-over", frames({connect, encodeChannelPoke(CHANNEL_MAP_OPEN_ITEM, "/maps/castle.otbm", 1)})},
        {"two-maps", frames({connect, encodeChannelPoke(CHANNEL_MAP_OPEN_ITEM, "/maps/\xc3\xa4.OTBM", 1),
                             encodeChannelPoke(CHANNEL_MAP_OPEN_ITEM, "/maps/b.otbm", 1)})},
        {"other-item", frames({connect, encodeChannelPoke("map_close", "/maps/castle.otbm", 1)})},
        {"other-topic", frames({std::string(1, CHANNEL_CONNECT_FRAME) + "qiv_chat"})},
        {"poke-first", frames({encodeChannelPoke(CHANNEL_MAP_OPEN_ITEM, "/maps/castle.otbm", 1)})},
        {"cut", frames({connect}) + std::string("\x40\x00\x00\x00P\x08map", 10)},
        {"too-long", std::string("\xff\xff\x00\x00", 4)},
    });
}

// The answers separate their fields with colons, but the addresses contain colons as well:
// splitting "yes" at each one would give five pieces, with https cut from its host. The last seed
// has an answer without any colon.
bool writeUpdateAnswerCorpus(const std::string& folder)
{
    // The endpoint's address, a line end, then the answer.
    return writeTexts(folder, {
        {"yes", "https://example.org/qiv/\nyes:2.2:https://example.org/qiv/download:latest"},
        {"no", "https://example.org/qiv/\nno:2.1:"},
        {"other-host", "http://Example.org:8080/\nyes:2.2:https://user@evil.example/"},
        {"ipv6", "https://[::1]:443/qiv\nyes:3:https://[::1]/get"},
        {"few-colons", "ftp://example.org/\nyes"},
    });
}
