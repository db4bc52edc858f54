#pragma once
// The sending side of the hand-over channel: connects to a running editor's
// service and topic. The connection it made last is its own.
#include "shell/core/qiv_process_connection.h"

#include <memory>
#include <string>

class QIVProcessClient {
public:
    virtual ~QIVProcessClient() = default;

    // A connection to the service on this machine (the host is always the
    // local one) whose server accepted the topic; null when nobody serves the
    // service or the topic was refused.
    QIVProcessConnection* makeConnection(const std::string& host, const std::string& service, const std::string& topic);

    virtual std::unique_ptr<QIVProcessConnection> OnMakeConnection();

private:
    std::unique_ptr<QIVProcessConnection> connection_;
};
