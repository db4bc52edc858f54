#pragma once
// The client side of a live session: it asks the host for the map nodes it
// needs (collected and sent after each paint) and tells the host where the
// user's cursor is. The editor never connects one itself; a client is made
// for a connected stream (or none) and ends with closeSession.
#include "live/core/live_connection.h"
#include "live/core/live_socket.h"

#include <cstdint>
#include <memory>
#include <set>

class LiveClient : public LiveSocket {
public:
    static constexpr uint8_t nodeRequestKind = 32;
    static constexpr uint8_t cursorUpdateKind = 34;
    // The user id the client's cursor updates carry.
    static constexpr uint32_t cursorUserId = 77;

    // The stream is the connected socket, or none.
    LiveClient(LiveAddress address, std::unique_ptr<LiveStream> stream);

    // Binds the log and greets the session in it.
    void startLog(LiveLog& log);
    std::string getHostName() const override { return getAddress().hostName; }
    bool isHost() const override { return false; }

    // A cursor update at the position in the colour of the CURSOR_* settings.
    void updateCursor(int x, int y, int z) override;
    // Adds the node of (x, y), above or below ground, to the next request.
    void requestNode(int x, int y, bool underground);
    // One node request of every pending key, in ascending order; nothing
    // without pending keys.
    void sendNodeRequests();

    // Ends the log's part with a last line, closes the client's own
    // connection with its unsent messages, and ends the client.
    void closeSession() override;

    LiveConnection* connection() const { return connection_.get(); }

protected:
    ~LiveClient() override = default;
    void connectionLost() override { closeSession(); }

private:
    void send(std::unique_ptr<LiveMessage> message);

    std::unique_ptr<LiveConnection> connection_;
    std::set<uint32_t> pendingNodes_;
    // A failed write closes the session from inside the connection; a later
    // close must not end the client a second time.
    bool closing_ = false;
};
