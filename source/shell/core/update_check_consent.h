#pragma once
// Whether the editor checks for updates at start-up: USE_UPDATER -1 means
// the user has not been asked yet, 0 off, 1 on.

// While the user has not been asked, asks once and keeps the answer: Yes
// turns the check on, any other answer off.
void askAboutUpdateChecksOnce();

// The check runs only when it is on and UPDATE_URL names a web address.
bool updateCheckWanted();
