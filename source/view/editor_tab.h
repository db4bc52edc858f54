#pragma once
// A page of the tab book: a map tab, or another page such as a live log.
#include <string>

class wxWindow;

class EditorTab {
public:
    virtual ~EditorTab() = default;
    // The page's window in the notebook.
    virtual wxWindow* getWindow() = 0;
    // The notebook label.
    virtual std::string getTitle() const = 0;
    // Told of every change of the EditMode (0 selection, 1 drawing).
    virtual void onSwitchEditorMode(int /*editMode*/) {}
    // False while the page must stay (a live log bound to its session).
    virtual bool canClose() const { return true; }
};
