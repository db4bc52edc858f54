#pragma once
// The item types of the real-data folder, for the tests that read its maps.
#include <string>

// Replaces the process's item types by the folder's items.otb and items.xml;
// false with the error when either does not load.
bool loadRealItemTypes(std::string& error);
