#pragma once
// The TAKE_SCREENSHOT menu command: the current map view written as an image
// into SCREENSHOT_DIRECTORY in SCREENSHOT_FORMAT; nothing while no map tab is
// current.
class MainFrame;

void bindScreenshotCommand(MainFrame& frame);
