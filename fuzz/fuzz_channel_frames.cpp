// Feeds arbitrary bytes, as one peer's stream, to the running editor's side
// of the single-instance channel: a real server on a socket of the process's
// own, which must answer or drop the peer and take only map paths it accepts.
// Each frame is also decoded on its own; a poke must encode back to itself.
#include "shell/core/map_hand_over.h"
#include "shell/core/process_channel.h"
#include "shell/core/qiv_process_server.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/socket.h>
#include <unistd.h>

namespace {

QIVProcessServer& server()
{
    static const std::unique_ptr<QIVProcessServer> instance = [] {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("fuzz_channel_frames." + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        auto created = std::make_unique<QIVProcessServer>();
        if (!created->create(CHANNEL_SERVICE)) {
            std::abort();
        }
        return created;
    }();
    return *instance;
}

void checkFramesAlone(std::string stream)
{
    std::string body;
    bool connected = false;
    while (takeChannelFrame(stream, body) == ChannelFrameRead::COMPLETE) {
        const ChannelRequest request = decodeChannelRequest(body, connected);
        if (request.kind == ChannelRequest::INVALID) {
            return;
        }
        if (request.kind == ChannelRequest::POKE &&
            encodeChannelPoke(request.item, request.data, request.format) != body) {
            std::abort();
        }
        connected = true;
    }
}

// Sends the stream, ends the peer's writing and lets the server work until
// it has let the peer go, reading its answers meanwhile.
void serveStream(const std::string& stream)
{
    QIVProcessServer& editor = server();
    const int peer = connectChannelSocket(channelSocketPath(CHANNEL_SERVICE));
    if (peer < 0) {
        std::abort();
    }
    if (!sendChannelBytes(peer, stream)) {
        std::abort();
    }
    ::shutdown(peer, SHUT_WR);
    char answers[4096];
    do {
        editor.poll();
        while (::recv(peer, answers, sizeof answers, MSG_DONTWAIT) > 0) {
        }
    } while (editor.peerCount() > 0);
    closeChannelSocket(peer);
    while (editor.hasMapRequest()) {
        if (!isHandOverMapPath(editor.takeMapRequest())) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t maxInput = 4 * CHANNEL_MAX_FRAME;
    if (size > maxInput) {
        return 0;
    }
    const std::string stream(reinterpret_cast<const char*>(data), size);
    checkFramesAlone(stream);
    serveStream(stream);
    return 0;
}
