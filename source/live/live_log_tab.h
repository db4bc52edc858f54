#pragma once
// The page of the tab book that shows a live session's messages: the log
// above, an input line below. While it is bound to its session it is titled
// after the host and the tab book does not close it; when the session ends
// it stays as "Live Log - Disconnected" with its input read-only.
#include "live/core/live_log.h"
#include "live/core/live_log_line.h"
#include "view/editor_tab.h"

#include <wx/panel.h>

#include <functional>

class LiveClient;
class LiveSocket;
class MapTabbook;
class wxTextCtrl;

class LiveLogTab : public wxPanel, public EditorTab, public LiveLog {
public:
    using Clock = std::function<TimeOfDay()>;

    // Adds itself to the tab book as the selected page, bound to the socket.
    LiveLogTab(MapTabbook* tabbook, LiveSocket* socket, Clock clock = localTimeOfDay);
    ~LiveLogTab() override;

    // A log page for the client's session, which greets it there.
    static LiveLogTab* openFor(MapTabbook* tabbook, LiveClient& client, Clock clock = localTimeOfDay);

    wxWindow* getWindow() override { return this; }
    std::string getTitle() const override;
    bool canClose() const override { return socket_ == nullptr; }

    void appendMessage(const std::string& text) override;
    void sessionEnded() override;

    wxTextCtrl* logText() const { return log_; }
    wxTextCtrl* inputLine() const { return input_; }

private:
    MapTabbook* tabbook_;
    LiveSocket* socket_;
    Clock clock_;
    wxTextCtrl* log_;
    wxTextCtrl* input_;
};
