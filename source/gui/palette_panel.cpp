/*
 * Gives palette pages their shared behaviour. Most requests are passed on to the tool panels,
 * which are PalettePanels too. Brush size makes a round trip: rememberBrushSize stores it when a
 * page is left and activate sets it again on entry. A one-shot timer delays the rebuilding of the
 * other palettes.
 */
#include "gui/palette_panel.h"

#include "gui/core/palette_pages.h"
#include "gui/palette_window.h"
#include "shell/core/workbench.h"

#include <wx/sizer.h>

namespace {

constexpr int TOOL_BOX_BOTTOM_MARGIN = 3;
constexpr int REFRESH_TIMER_ID = 7080;
constexpr int REFRESH_DELAY_MS = 300;

} // namespace

PalettePanel::PalettePanel(wxWindow* parent, PaletteKind kind)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"), kind_(kind),
      refreshTimer_(this, REFRESH_TIMER_ID)
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
    Bind(wxEVT_TIMER, &PalettePanel::onRefreshTimer, this, REFRESH_TIMER_ID);
}

wxString PalettePanel::GetName() const
{
    return wxString::FromUTF8(palettePageTitle(kind_));
}

void PalettePanel::invalidateContents()
{
    for (PalettePanel* tool : toolPanels_) {
        tool->invalidateContents();
    }
}

void PalettePanel::loadCurrentContents()
{
    for (PalettePanel* tool : toolPanels_) {
        tool->activate();
    }
    Fit();
}

void PalettePanel::loadAllContents()
{
    for (PalettePanel* tool : toolPanels_) {
        tool->loadAllContents();
    }
}

// The tool must have been created as a child of this page, which then owns the window; toolPanels_
// merely points to it. Panels stack in the order they are added.
void PalettePanel::addToolPanel(PalettePanel* tool)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, tool->GetName());
    // The toolkit draws the box's lower edge over the last rows of what it
    // holds: a few pixels keep the buttons whole above it.
    box->Add(tool, 0, wxEXPAND | wxBOTTOM, TOOL_BOX_BOTTOM_MARGIN);
    GetSizer()->Add(box, 0, wxEXPAND);
    Fit();
    toolPanels_.push_back(tool);
}

void PalettePanel::setLargeIcons(bool large)
{
    for (PalettePanel* tool : toolPanels_) {
        tool->setLargeIcons(large);
    }
}

void PalettePanel::updateBrushSize(BrushShape shape, int size)
{
    for (PalettePanel* tool : toolPanels_) {
        tool->updateBrushSize(shape, size);
    }
}

void PalettePanel::refreshMapContents()
{
    for (PalettePanel* tool : toolPanels_) {
        tool->refreshMapContents();
    }
}

void PalettePanel::activate()
{
    for (PalettePanel* tool : toolPanels_) {
        tool->activate();
    }
    // The tools were activated first, so the page's own remembered size is set last and wins. It
    // is 0 for a page that has not been left yet.
    workbench().palettes().activatePalette(owningPalette());
    workbench().brush().setBrushSize(rememberedBrushSize_);
}

void PalettePanel::rememberBrushSize()
{
    rememberedBrushSize_ = workbench().brush().getBrushSize();
    for (PalettePanel* tool : toolPanels_) {
        tool->rememberBrushSize();
    }
}

PaletteWindow* PalettePanel::owningPalette() const
{
    return PaletteWindow::owning(GetParent());
}

void PalettePanel::startRefreshTimer()
{
    // Starting a running timer restarts it: changes at 0 and 200 ms lead to one rebuild at about
    // 500 ms.
    refreshTimer_.StartOnce(REFRESH_DELAY_MS);
}

void PalettePanel::onRefreshTimer(wxTimerEvent&)
{
    workbench().palettes().rebuildPalettesExcept(owningPalette());
}
