#pragma once
// The command that edits the current map's towns in their dialog.
class MainFrame;

void bindTownCommands(MainFrame& frame);
