#pragma once
// The commands that work on the content of the current map and on the
// loaded data: undo and redo, cut, copy and paste, the automatic bordering,
// borderize and randomize, go to position and the data reload. Each handler
// checks that there is something to work on and otherwise does nothing.
class MainFrame;

// Binds the handlers on the frame.
void bindEditCommands(MainFrame& frame);
