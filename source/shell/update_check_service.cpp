/*
 * Carries the answer of the update check to the application object. Starting makes a mailbox
 * shared with the callback, binds the handler and launches the check; the callback queues an event
 * for the mailbox's receiver. Stopping clears the receiver under the same lock, so a late answer
 * finds none.
 */
#include "shell/update_check_service.h"

#include "model/settings.h"
#include "shell/core/update_answer.h"
#include "shell/core/update_check.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <memory>
#include <mutex>

wxDEFINE_EVENT(EVT_UPDATE_CHECK_FINISHED, wxThreadEvent);

namespace {

// Where the worker posts its answer; shared with the worker, which may still
// be waiting for the network when the application ends.
struct AnswerMailbox {
    std::mutex guard;
    wxEvtHandler* receiver = nullptr;
};

std::shared_ptr<AnswerMailbox> mailbox;

void onUpdateReceived(wxThreadEvent& event)
{
    const std::string address =
        askAboutUpdate(event.GetPayload<std::string>(), settings().getString(SettingId::UPDATE_URL));
    if (!address.empty()) {
        wxLaunchDefaultBrowser(wxString::FromUTF8(address), wxBROWSER_NEW_WINDOW);
    }
}

} // namespace

void startApplicationUpdateCheck()
{
    // An existing mailbox means the check was already started and not yet stopped.
    if (!wxTheApp || mailbox) {
        return;
    }
    mailbox = std::make_shared<AnswerMailbox>();
    mailbox->receiver = wxTheApp;
    wxTheApp->Bind(EVT_UPDATE_CHECK_FINISHED, &onUpdateReceived);
    // The lambda holds its own shared pointer, so mailbox and mutex outlast the reset in
    // stopUpdateCheckDelivery.
    startUpdateCheck(settings().getString(SettingId::UPDATE_URL), [box = mailbox](const std::string& answer) {
        std::lock_guard<std::mutex> lock(box->guard);
        if (box->receiver) {
            auto* event = new wxThreadEvent(EVT_UPDATE_CHECK_FINISHED, 0);
            event->SetPayload(answer);
            // The queue takes ownership of the event; the handler runs later, in the application's
            // event loop.
            wxQueueEvent(box->receiver, event);
        }
    });
}

void stopUpdateCheckDelivery()
{
    if (!mailbox) {
        return;
    }
    {
        // The inner block releases the lock before the reset below, which may destroy the mutex.
        std::lock_guard<std::mutex> lock(mailbox->guard);
        mailbox->receiver = nullptr;
    }
    if (wxTheApp) {
        wxTheApp->Unbind(EVT_UPDATE_CHECK_FINISHED, &onUpdateReceived);
    }
    mailbox.reset();
}
