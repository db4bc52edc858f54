/*
 * Does the single-instance step of start-up and, when this start becomes the server, runs a timer
 * that takes in map requests. Each tick polls the server, gathers what blocks opening at that
 * moment and loads at most one map.
 */
#include "shell/map_hand_over_service.h"

#include "model/render_lock.h"
#include "shell/core/map_hand_over.h"
#include "shell/core/workbench.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <memory>

namespace {

constexpr int POLL_MILLISECONDS = 100;

// Counts the modal dialogs and message boxes that are open.
class ModalBoxCounter : public wxModalDialogHook {
public:
    int open = 0;

protected:
    int Enter(wxDialog*) override
    {
        ++open;
        // wxID_NONE lets the dialog open as usual; another value would be taken as its answer.
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { --open; }
};

class MapHandOverService : public wxTimer {
public:
    explicit MapHandOverService(std::unique_ptr<QIVProcessServer> server) : server_(std::move(server))
    {
        modalBoxes_.Register();
        Start(POLL_MILLISECONDS);
    }
    ~MapHandOverService() override
    {
        // The timer stops first, so no tick can run while the service is being taken apart.
        Stop();
        modalBoxes_.Unregister();
    }

    void Notify() override
    {
        // Polled even while opening is blocked; the request then stays with the server for a later
        // tick.
        server_->poll();
        if (!server_->hasMapRequest() || !mayOpenHandedOverMap(currentBlockers())) {
            return;
        }
        // One map per tick: the next waits until this one has finished loading.
        workbench().maps().loadMap(server_->takeMapRequest());
    }

private:
    HandOverBlockers currentBlockers() const
    {
        HandOverBlockers blockers;
        blockers.modalBoxes = modalBoxes_.open;
        blockers.loadBar = workbench().frontEnd().hasLoadBar();
        blockers.renderLocks = renderLockCount();
        const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        blockers.yielding = loop && loop->IsYielding();
        return blockers;
    }

    std::unique_ptr<QIVProcessServer> server_;
    ModalBoxCounter modalBoxes_;
};

std::unique_ptr<MapHandOverService> service;

} // namespace

bool handOverOrServe(const std::string& mapFile)
{
    // Nobody to connect to is the normal case of a first start: say nothing.
    wxLogNull quiet;
    SingleInstanceStart start = startSingleInstance(mapFile);
    if (start.server) {
        service = std::make_unique<MapHandOverService>(std::move(start.server));
    }
    return start.handedOver;
}

void stopMapHandOverService()
{
    // Destroys the timer now and not with the program's statics, when the toolkit may be gone.
    // Without a service it does nothing.
    service.reset();
}
