#pragma once
// The program's application object: the toolkit creates it and runs the
// editor's start-up from its initialisation.
#include <wx/app.h>

class Application : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;
    void OnFatalException() override {}
};

wxDECLARE_APP(Application);
