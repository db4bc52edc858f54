/*
 * Ties a socket's end to its log, so that a bound log hears once that the session is over, either
 * from endLog or from the destructor.
 */
#include "live/core/live_socket.h"

#include "live/core/live_log.h"

#include <wx/app.h>

LiveSocket::~LiveSocket()
{
    if (log_) {
        log_->sessionEnded();
    }
}

void LiveSocket::closeSession()
{
    if (wxTheApp) {
        wxTheApp->ScheduleForDestruction(this);
    } else {
        delete this;
    }
}

void LiveSocket::writeLog(const std::string& text)
{
    if (log_) {
        log_->appendMessage(text);
    }
}

void LiveSocket::endLog(const std::string& lastLine)
{
    if (!log_) {
        return;
    }
    writeLog(lastLine);
    LiveLog* log = log_;
    // Unbound before the call, so the destructor finds no log and does not report the end a second
    // time.
    log_ = nullptr;
    log->sessionEnded();
}
