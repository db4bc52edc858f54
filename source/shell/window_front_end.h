#pragma once
// The Workbench's front end made of windows: message boxes and the list
// dialog over the main frame, the progress dialog of the load bar, the first
// field of the status bar, and the UPDATE_MENUS event queued on the frame.
#include "shell/attention_request.h"
#include "shell/core/workbench_front_end.h"

#include <wx/event.h>

class wxFrame;
class wxGenericProgressDialog;

// The event that makes the main frame re-evaluate its menus; id 0, no data.
wxDECLARE_EVENT(EVT_UPDATE_MENUS, wxCommandEvent);

class WindowFrontEnd : public WorkbenchFrontEnd {
public:
    WindowFrontEnd() = default;
    ~WindowFrontEnd() override;

    // The frame boxes are shown over and events are queued on; none before
    // it exists and after shut-down.
    void setMainFrame(wxFrame* frame)
    {
        frame_ = frame;
        attention_.attach(frame);
    }

    int showMessage(const std::string& caption, const std::string& message, long style) override;
    void showList(const std::string& title, const std::vector<std::string>& lines) override;
    void openLoadBar(const std::string& text) override;
    void updateLoadBar(const std::string& text, int percent) override;
    void closeLoadBar() override;
    void setStatusText(const std::string& text) override;
    void postUpdateMenus() override;
    std::string chooseDirectory(const std::string& message, const std::string& startFolder) override;
    void openWebPage(const std::string& address) override;

private:
    wxFrame* frame_ = nullptr;
    wxGenericProgressDialog* loadBar_ = nullptr;
    AttentionRequest attention_;
};
