#pragma once
// Binding a menu action's handler on the main frame. The program remembers
// which actions have a handler, so that the enable pass greys out the entries
// of menubar.xml that nothing answers yet instead of leaving them to do
// nothing when chosen.
#include "shell/core/menu_action.h"

#include <wx/event.h>

#include <utility>

void rememberMenuActionBound(int actionId);
bool isMenuActionBound(int actionId);

template <typename Handler>
void bindMenuAction(wxEvtHandler& frame, int actionId, Handler&& handler)
{
    frame.Bind(wxEVT_MENU, std::forward<Handler>(handler), MENU_ACTION_ID_BASE + actionId);
    rememberMenuActionBound(actionId);
}

template <typename Class, typename Owner>
void bindMenuAction(wxEvtHandler& frame, int actionId, void (Class::*method)(wxCommandEvent&), Owner* owner)
{
    frame.Bind(wxEVT_MENU, method, owner, MENU_ACTION_ID_BASE + actionId);
    rememberMenuActionBound(actionId);
}
