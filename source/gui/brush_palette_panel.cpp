/*
 * Joins a book of tileset pages with the tool panels below it, so that they act as one brush
 * choice. Tools are asked before the tileset page, both when a brush is read and when one is
 * selected. Page contents are built late, when a page is shown or holds the brush looked for. A
 * user's page switch arrives as two events: the first swaps the remembered tools while the old
 * page is still current, the second activates the palette and has its brush selected.
 */
#include "gui/brush_palette_panel.h"

#include "editing/material_catalog.h"
#include "gui/brush_panel.h"
#include "gui/palette_window.h"
#include "shell/core/workbench.h"

#include <wx/choicebk.h>
#include <wx/sizer.h>

namespace {

// The tileset choice and about one row of large buttons.
constexpr int TILESET_BOOK_MIN_HEIGHT = 100;

} // namespace

BrushPalettePanel::BrushPalettePanel(wxWindow* parent, PaletteKind kind) : PalettePanel(parent, kind)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Tileset");
    tilesetBook_ = new wxChoicebook(this, wxID_ANY, wxDefaultPosition, wxSize(180, 250));
    // The brush box scrolls: on a low window it gives way, so that the tool
    // panels below it stay whole.
    tilesetBook_->SetMinSize(wxSize(180, TILESET_BOOK_MIN_HEIGHT));
    box->Add(tilesetBook_, 1, wxEXPAND);
    GetSizer()->Add(box, 1, wxEXPAND);
    for (const auto& [name, tileset] : materialCatalog().tilesets()) {
        const TilesetGroup& group = tileset->getGroup(kind);
        // Tilesets without brushes of this kind get no page, so the book may stay empty and
        // currentTilesetPage may answer none.
        if (!group.brushes.empty()) {
            tilesetBook_->AddPage(new BrushPanel(tilesetBook_, group), wxString::FromUTF8(name), false);
        }
    }
    if (tilesetBook_->GetPageCount() > 0) {
        // ChangeSelection sends no page events, and the handlers are bound after the pages are
        // added, so construction activates nothing.
        tilesetBook_->ChangeSelection(0);
    }
    tilesetBook_->Bind(wxEVT_CHOICEBOOK_PAGE_CHANGING, &BrushPalettePanel::onSwitchingPage, this);
    tilesetBook_->Bind(wxEVT_CHOICEBOOK_PAGE_CHANGED, &BrushPalettePanel::onPageChanged, this);
}

BrushPanel* BrushPalettePanel::tilesetPage(std::size_t index) const
{
    // The cast holds because the constructor adds nothing but BrushPanel pages.
    return static_cast<BrushPanel*>(tilesetBook_->GetPage(index));
}

BrushPanel* BrushPalettePanel::currentTilesetPage() const
{
    const int selection = tilesetBook_->GetSelection();
    return selection == wxNOT_FOUND ? nullptr : tilesetPage(std::size_t(selection));
}

void BrushPalettePanel::setViewStyle(const std::string& text)
{
    // Pages whose style changes lose their box here and get a new one at their next load.
    for (std::size_t i = 0; i < tilesetBook_->GetPageCount(); ++i) {
        tilesetPage(i)->setViewStyle(text);
    }
}

void BrushPalettePanel::invalidateContents()
{
    for (std::size_t i = 0; i < tilesetBook_->GetPageCount(); ++i) {
        tilesetPage(i)->invalidateContents();
    }
    PalettePanel::invalidateContents();
}

void BrushPalettePanel::loadCurrentContents()
{
    if (BrushPanel* page = currentTilesetPage()) {
        page->loadContents();
    }
    for (PalettePanel* tool : toolPanels()) {
        tool->activate();
    }
    Fit();
}

void BrushPalettePanel::loadAllContents()
{
    for (std::size_t i = 0; i < tilesetBook_->GetPageCount(); ++i) {
        tilesetPage(i)->loadContents();
    }
    PalettePanel::loadAllContents();
}

void BrushPalettePanel::selectFirstBrush()
{
    if (BrushPanel* page = currentTilesetPage()) {
        page->selectFirstBrush();
    }
}

Brush* BrushPalettePanel::getSelectedBrush() const
{
    // Without a tileset page the answer is none, even if a tool is pressed.
    BrushPanel* page = currentTilesetPage();
    if (!page) {
        return nullptr;
    }
    for (PalettePanel* tool : toolPanels()) {
        if (Brush* brush = tool->getSelectedBrush()) {
            return brush;
        }
    }
    return page->getSelectedBrush();
}

void BrushPalettePanel::selectToolBrush(Brush* brush)
{
    for (PalettePanel* tool : toolPanels()) {
        tool->selectBrush(brush);
    }
}

bool BrushPalettePanel::selectBrush(Brush* brush)
{
    BrushPanel* current = currentTilesetPage();
    for (PalettePanel* tool : toolPanels()) {
        if (tool->selectBrush(brush)) {
            if (current) {
                // Tools have precedence when the brush is read, but an icon grid must still
                // release its button so that only the tool looks chosen.
                current->selectBrush(nullptr);
            }
            return true;
        }
    }
    if (current && current->selectBrush(brush)) {
        // A tool left pressed would hide the page's brush from getSelectedBrush.
        selectToolBrush(nullptr);
        return true;
    }
    for (std::size_t i = 0; i < tilesetBook_->GetPageCount(); ++i) {
        BrushPanel* page = tilesetPage(i);
        // The current page has already been tried. An unbuilt page checks its group first, so this
        // search builds just the page that holds the brush.
        if (page != current && page->selectBrush(brush)) {
            // No page events are sent, so onSwitchingPage cannot bring back a remembered tool over
            // the brush just selected.
            tilesetBook_->ChangeSelection(i);
            selectToolBrush(nullptr);
            return true;
        }
    }
    return false;
}

void BrushPalettePanel::activate()
{
    // Loading comes first, because the size panel ignores updateBrushSize until its buttons exist.
    loadCurrentContents();
    workbench().palettes().activatePalette(owningPalette());
    workbench().brush().applyBrushSize(rememberedBrushSize());
    updateBrushSize(workbench().brush().getBrushShape(), rememberedBrushSize());
}

void BrushPalettePanel::onSwitchingPage(wxBookCtrlEvent& event)
{
    event.Skip();
    // The book still reports the old page during this event. With no tool pressed, the page's
    // earlier entry stays.
    if (BrushPanel* leaving = currentTilesetPage()) {
        for (PalettePanel* tool : toolPanels()) {
            if (Brush* brush = tool->getSelectedBrush()) {
                rememberedTools_[leaving] = brush;
            }
        }
    }
    if (event.GetSelection() == wxNOT_FOUND) {
        return;
    }
    BrushPanel* entered = tilesetPage(std::size_t(event.GetSelection()));
    entered->loadContents();
    // A page without an entry yields none here, which releases the tools.
    selectToolBrush(rememberedTools_[entered]);
}

void BrushPalettePanel::onPageChanged(wxBookCtrlEvent& event)
{
    event.Skip();
    workbench().palettes().activatePalette(owningPalette());
    // The new page is current by now, so getSelectedBrush answers for it.
    workbench().palettes().selectPaletteBrush();
}
