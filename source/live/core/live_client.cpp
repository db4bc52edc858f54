/*
 * Builds each message with its kind first and passes it to send, which queues it on the connection
 * or, without one, releases it. Requested nodes wait in pendingNodes_ until sendNodeRequests puts
 * them into one message. A failed write can come back through connectionLost into closeSession, so
 * nothing may touch the client after a send.
 */
#include "live/core/live_client.h"

#include "live/core/live_cursor.h"
#include "live/core/live_log.h"
#include "live/core/live_node_key.h"
#include "model/settings.h"

LiveClient::LiveClient(LiveAddress address, std::unique_ptr<LiveStream> stream) : LiveSocket(std::move(address))
{
    if (stream) {
        connection_ = std::make_unique<LiveConnection>(*this, std::move(stream), LiveScrambler::fromSettings());
    }
}

void LiveClient::startLog(LiveLog& log)
{
    bindLog(&log);
    writeLog("New Live mapping session started.");
    writeLog("Joined server " + getHostName() + ":" + std::to_string(getAddress().port) + ".");
}

void LiveClient::updateCursor(int x, int y, int z)
{
    LiveCursor cursor;
    cursor.userId = cursorUserId;
    cursor.red = static_cast<uint8_t>(settings().getInteger(SettingId::CURSOR_RED));
    cursor.green = static_cast<uint8_t>(settings().getInteger(SettingId::CURSOR_GREEN));
    cursor.blue = static_cast<uint8_t>(settings().getInteger(SettingId::CURSOR_BLUE));
    cursor.alpha = static_cast<uint8_t>(settings().getInteger(SettingId::CURSOR_ALPHA));
    cursor.position = Position(x, y, z);
    std::unique_ptr<LiveMessage> message = getMessage();
    message->writeU8(cursorUpdateKind);
    message->writeCursor(cursor);
    send(std::move(message));
}

void LiveClient::requestNode(int x, int y, bool underground)
{
    pendingNodes_.insert(liveNodeKey(x, y, underground));
}

void LiveClient::sendNodeRequests()
{
    if (pendingNodes_.empty()) {
        return;
    }
    std::unique_ptr<LiveMessage> message = getMessage();
    message->writeU8(nodeRequestKind);
    // The count goes ahead of the keys; a node requested twice is in the set, and so in the count,
    // once.
    message->writeU32(static_cast<uint32_t>(pendingNodes_.size()));
    for (uint32_t key : pendingNodes_) {
        message->writeU32(key);
    }
    // Emptied before the send, which may end the client and this set with it.
    pendingNodes_.clear();
    send(std::move(message));
}

void LiveClient::send(std::unique_ptr<LiveMessage> message)
{
    if (!connection_) {
        releaseMessage(std::move(message));
        return;
    }
    // The last step: a failed write may end the client.
    connection_->queueMessage(std::move(message));
}

void LiveClient::closeSession()
{
    if (closing_) {
        return;
    }
    // Set before the connection closes, so a connectionLost during the close returns at the check
    // above.
    closing_ = true;
    endLog("Disconnected from server.");
    if (connection_) {
        connection_->close();
    }
    // Comes last, since it ends the client and no member may be used after it.
    LiveSocket::closeSession();
}
