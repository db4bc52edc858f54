#pragma once
// The commands of the Map menu that clean up, remove from or inspect the
// current map as a whole, and the views of the loaded data: the statistics
// report, another view of the map, the client data's sprite list and the
// list of material extensions. Each handler checks that there is something
// to work on and otherwise does nothing.
class MainFrame;

void bindMapCommands(MainFrame& frame);
