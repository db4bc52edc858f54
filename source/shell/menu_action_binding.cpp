#include "shell/menu_action_binding.h"

#include <set>

namespace {

// Every frame of the program binds the same actions, so one set serves all.
std::set<int>& boundActions()
{
    static std::set<int> actions;
    return actions;
}

} // namespace

void rememberMenuActionBound(int actionId)
{
    boundActions().insert(actionId);
}

bool isMenuActionBound(int actionId)
{
    return boundActions().count(actionId) != 0;
}
