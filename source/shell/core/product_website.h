#pragma once
// The editor's web site, whose address the PRODUCT_WEBSITE setting holds.

class FrontEndReporter;

// Whether the setting names an address to open.
bool hasProductWebsite();

// Opens the web site in a new browser window through the front end; nothing
// when the setting is empty.
void openProductWebsite(FrontEndReporter& frontEnd);

// On the start after an install that asked for it (GOTO_WEBSITE_ON_BOOT 1),
// the web site is opened once and the setting cleared; any other value
// opens nothing.
void openProductWebsiteOnBoot(FrontEndReporter& frontEnd);
