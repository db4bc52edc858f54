#pragma once
// The update check of start-up as the application meets it: the worker's
// answer arrives as an UPDATE_CHECK_FINISHED event at the application object
// (which outlives every window), which asks the user and opens the offered
// address in the browser.
#include <wx/event.h>

wxDECLARE_EVENT(EVT_UPDATE_CHECK_FINISHED, wxThreadEvent);

// Starts the check of the endpoint in UPDATE_URL; nothing when it is empty.
void startApplicationUpdateCheck();

// From now on an answer that arrives is dropped (program exit).
void stopUpdateCheckDelivery();
