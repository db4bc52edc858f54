/*
 * Hosts the palette pages in a choice book and routes brushes, maps and settings to them. addPages
 * creates the pages that suit the loaded release, so page() can return null for a kind and its
 * callers test for that. When the user or selectPage switches pages, onPageChanging stores the old
 * page's brush size and activates the new page, then onPageChanged has the palettes pick the
 * brush. Map changes go to the creature, house and waypoint pages, while reloadSettings also
 * restyles the brush pages and rebuilds the contents.
 */
#include "gui/palette_window.h"

#include "editing/brush_registry.h"
#include "editing/house_brush.h"
#include "gui/brush_palette_panel.h"
#include "gui/brush_size_panel.h"
#include "gui/brush_thickness_panel.h"
#include "gui/brush_tool_panel.h"
#include "gui/canvas_key_forwarding.h"
#include "gui/creature_palette_panel.h"
#include "gui/house_palette_panel.h"
#include "gui/waypoint_palette_panel.h"
#include "gui/core/palette_pages.h"
#include "model/loaded_release.h"
#include "model/settings.h"
#include "shell/core/workbench.h"

#include <wx/aui/framemanager.h>
#include <wx/choicebk.h>
#include <wx/sizer.h>

namespace {

constexpr int PAGE_BOOK_ID = 7033;

// Keeps the two ids together, so that building a page and reloading its settings read the same
// pair.
struct BrushPageSettings {
    SettingId style;
    SettingId largeIcons;
};

// The view style and the large-icon setting of each brush page's size panel.
BrushPageSettings brushPageSettings(PaletteKind kind)
{
    switch (kind) {
    case PaletteKind::Doodad: return {SettingId::PALETTE_DOODAD_STYLE, SettingId::USE_LARGE_DOODAD_SIZEBAR};
    case PaletteKind::Item: return {SettingId::PALETTE_ITEM_STYLE, SettingId::USE_LARGE_ITEM_SIZEBAR};
    case PaletteKind::Raw: return {SettingId::PALETTE_RAW_STYLE, SettingId::USE_LARGE_RAW_SIZEBAR};
    // Reached for Terrain, as the callers pass just the four brush kinds. Terrain's tool panel and
    // size panel therefore share one icon setting.
    default: return {SettingId::PALETTE_TERRAIN_STYLE, SettingId::USE_LARGE_TERRAIN_TOOLBAR};
    }
}

bool settingIsOn(SettingId id)
{
    return settings().getInteger(id) != 0;
}

// The icon size is set before the panel is added, because addToolPanel fits the page to the
// panel's size at that moment.
template <typename Tool>
Tool* toolPanel(PalettePanel* page, bool large)
{
    auto* tool = new Tool(page);
    tool->setLargeIcons(large);
    page->addToolPanel(tool);
    return tool;
}

PalettePanel* makeBrushPage(wxWindow* book, PaletteKind kind)
{
    const BrushPageSettings pageSettings = brushPageSettings(kind);
    auto* page = new BrushPalettePanel(book, kind);
    page->setViewStyle(settings().getString(pageSettings.style));
    if (kind == PaletteKind::Terrain) {
        toolPanel<BrushToolPanel>(page, settingIsOn(SettingId::USE_LARGE_TERRAIN_TOOLBAR));
    }
    // The order of these calls is the order on screen: the thickness or tool panel comes above the
    // size panel.
    if (kind == PaletteKind::Doodad) {
        page->addToolPanel(new BrushThicknessPanel(page));
    }
    toolPanel<BrushSizePanel>(page, settingIsOn(pageSettings.largeIcons));
    return page;
}

PalettePanel* makePage(wxWindow* book, PaletteKind kind)
{
    switch (kind) {
    case PaletteKind::Terrain:
    case PaletteKind::Doodad:
    case PaletteKind::Item:
    case PaletteKind::Raw: return makeBrushPage(book, kind);
    case PaletteKind::House: {
        auto* page = new HousePalettePanel(book);
        toolPanel<BrushSizePanel>(page, settingIsOn(SettingId::USE_LARGE_HOUSE_SIZEBAR));
        return page;
    }
    case PaletteKind::Creature: return new CreaturePalettePanel(book);
    case PaletteKind::Waypoint: return new WaypointPalettePanel(book);
    // Any other kind gets a bare page that has a title but no contents of its own.
    default: return new PalettePanel(book, kind);
    }
}

} // namespace

PaletteWindow::PaletteWindow(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(230, 250), wxTAB_TRAVERSAL | wxNO_BORDER, "panel")
{
    SetMinSize(wxSize(225, 250));
    pageBook_ = new wxChoicebook(this, PAGE_BOOK_ID, wxDefaultPosition, wxSize(230, 250), 0, wxEmptyString);
    addPages();
    pageBook_->SetMinSize(wxSize(225, 300));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(pageBook_, 1, wxEXPAND);
    SetSizer(sizer);
    // Bound after addPages, so filling the book does not activate pages or pick brushes.
    pageBook_->Bind(wxEVT_CHOICEBOOK_PAGE_CHANGING, &PaletteWindow::onPageChanging, this);
    pageBook_->Bind(wxEVT_CHOICEBOOK_PAGE_CHANGED, &PaletteWindow::onPageChanged, this);
    // Keys that reach the palette itself are the map view's.
    Bind(wxEVT_KEY_DOWN, [](wxKeyEvent& event) { forwardKeyToCurrentCanvas(event); });
    // No page change event has announced the first page, so its contents are loaded here.
    loadCurrentPage();
    Fit();
}

// Takes this window off the palettes' list while its book and pages still exist; the base class
// destructor deletes them afterwards.
PaletteWindow::~PaletteWindow()
{
    workbench().palettes().removePalette(this);
}

void PaletteWindow::addPages()
{
    const auto kinds = palettePageKinds(getLoadedClientReleaseId(), settings().getBoolean(SettingId::USE_760_HOUSES));
    for (PaletteKind kind : kinds) {
        PalettePanel* page = makePage(pageBook_, kind);
        pageBook_->AddPage(page, page->GetName(), false);
    }
    // ChangeSelection sends no page events, unlike SetSelection. It needs at least one page in the
    // book.
    pageBook_->ChangeSelection(0);
}

// The search starts with the window itself and climbs through its parents. A null window gives
// null.
PaletteWindow* PaletteWindow::owning(wxWindow* window)
{
    for (; window; window = window->GetParent()) {
        if (auto* palette = dynamic_cast<PaletteWindow*>(window)) {
            return palette;
        }
    }
    return nullptr;
}

PalettePanel* PaletteWindow::pageAt(std::size_t index) const
{
    // The cast holds because addPages is what fills the book, and makePage returns a PalettePanel
    // for every kind.
    return static_cast<PalettePanel*>(pageBook_->GetPage(index));
}

PalettePanel* PaletteWindow::currentPage() const
{
    const int selection = pageBook_ ? pageBook_->GetSelection() : wxNOT_FOUND;
    return selection == wxNOT_FOUND ? nullptr : pageAt(std::size_t(selection));
}

PalettePanel* PaletteWindow::page(PaletteKind kind) const
{
    for (std::size_t i = 0; pageBook_ && i < pageBook_->GetPageCount(); ++i) {
        if (pageAt(i)->getKind() == kind) {
            return pageAt(i);
        }
    }
    return nullptr;
}

bool PaletteWindow::selectBrush(Brush* brush, PaletteKind hint)
{
    if (!pageBook_) {
        return false;
    }
    // A house brush goes straight to the house page, whatever the hint and whatever that page's
    // selectBrush returns. Without a house page it takes part in the search below like other
    // brushes.
    if (PalettePanel* housePage = page(PaletteKind::House); housePage && dynamic_cast<HouseBrush*>(brush)) {
        housePage->selectBrush(brush);
        selectPage(PaletteKind::House);
        return true;
    }
    for (PaletteKind kind : brushSearchOrder(hint)) {
        PalettePanel* candidate = page(kind);
        // The first page in search order that accepts the brush wins. It selects the brush before
        // the page is shown, so the choice is already in place when the page change handlers run.
        if (candidate && candidate->selectBrush(brush)) {
            selectPage(kind);
            return true;
        }
    }
    return false;
}

Brush* PaletteWindow::getSelectedBrush() const
{
    PalettePanel* current = currentPage();
    return current ? current->getSelectedBrush() : nullptr;
}

PaletteKind PaletteWindow::getSelectedKind() const
{
    PalettePanel* current = currentPage();
    return current ? current->getKind() : PaletteKind::None;
}

void PaletteWindow::selectPage(PaletteKind kind)
{
    // Staying on the same page sends no events, so its brush size is neither stored nor set again.
    if (!pageBook_ || getSelectedKind() == kind) {
        return;
    }
    for (std::size_t i = 0; i < pageBook_->GetPageCount(); ++i) {
        if (pageAt(i)->getKind() == kind) {
            // SetSelection sends the changing and changed events, and the handlers below depend on
            // them. A kind without a page leaves the selection alone.
            pageBook_->SetSelection(i);
            return;
        }
    }
}

void PaletteWindow::updateBrushSize(BrushShape shape, int size)
{
    if (PalettePanel* current = currentPage()) {
        current->updateBrushSize(shape, size);
    }
}

bool PaletteWindow::isPaneShown() const
{
    wxAuiManager* docking = wxAuiManager::GetManager(const_cast<PaletteWindow*>(this));
    return docking && docking->GetPane(const_cast<PaletteWindow*>(this)).IsShown();
}

void PaletteWindow::showPane()
{
    if (wxAuiManager* docking = wxAuiManager::GetManager(this)) {
        docking->GetPane(this).Show();
        // The docking manager applies a changed pane state only when it is updated.
        docking->Update();
    }
}

void PaletteWindow::handMapToHousePage(Map* map)
{
    PalettePanel* housePage = page(PaletteKind::House);
    if (!housePage) {
        return;
    }
    // The house brush comes from the registry rather than from this page, and may still point to a
    // house of the map shown before. It is cleared before the page gets the new map. Without a
    // house page the brush is left as it is.
    if (HouseBrush* houseBrush = brushRegistry().builtins().house) {
        houseBrush->setHouse(nullptr);
    }
    housePage->setMap(map);
    housePage->refreshMapContents();
}

void PaletteWindow::setMap(Map* map)
{
    // The creature page is refilled but is not given the map, unlike the house and waypoint pages.
    if (PalettePanel* creaturePage = page(PaletteKind::Creature)) {
        creaturePage->refreshMapContents();
    }
    handMapToHousePage(map);
    if (PalettePanel* waypointPage = page(PaletteKind::Waypoint)) {
        waypointPage->setMap(map);
        waypointPage->refreshMapContents();
    }
}

void PaletteWindow::reloadSettings(Map* map)
{
    for (PaletteKind kind : {PaletteKind::Terrain, PaletteKind::Doodad, PaletteKind::Item, PaletteKind::Raw}) {
        // A kind without a page gives null here as well, so it is skipped.
        if (auto* brushPage = dynamic_cast<BrushPalettePanel*>(page(kind))) {
            const BrushPageSettings pageSettings = brushPageSettings(kind);
            brushPage->setViewStyle(settings().getString(pageSettings.style));
            brushPage->setLargeIcons(settingIsOn(pageSettings.largeIcons));
        }
    }
    handMapToHousePage(map);
    if (PalettePanel* housePage = page(PaletteKind::House)) {
        housePage->setLargeIcons(settingIsOn(SettingId::USE_LARGE_HOUSE_SIZEBAR));
    }
    // Refilled with the other pages below.
    if (PalettePanel* waypointPage = page(PaletteKind::Waypoint)) {
        waypointPage->setMap(map);
    }
    // Comes after the new styles, icon sizes and maps are in place, since the pages are rebuilt
    // from them.
    reloadAllPages();
    if (wxAuiManager* docking = wxAuiManager::GetManager(this)) {
        docking->Update();
    }
}

void PaletteWindow::reloadAllPages()
{
    for (std::size_t i = 0; pageBook_ && i < pageBook_->GetPageCount(); ++i) {
        // Every page drops its contents, but just the current one is loaded again right away.
        pageAt(i)->invalidateContents();
    }
    loadCurrentPage();
    // These pages show the map's contents, so they are refilled even when they are not the current
    // page.
    for (PaletteKind kind : {PaletteKind::Creature, PaletteKind::House, PaletteKind::Waypoint}) {
        if (PalettePanel* mapPage = page(kind)) {
            mapPage->refreshMapContents();
        }
    }
}

void PaletteWindow::loadCurrentPage()
{
    if (PalettePanel* current = currentPage()) {
        current->loadCurrentContents();
    }
    Fit();
    Refresh();
    // Paints now instead of waiting for the next paint event.
    Update();
}

void PaletteWindow::onPageChanging(wxBookCtrlEvent& event)
{
    event.Skip();
    // The book has not switched yet, so currentPage is still the page being left. Its size must be
    // stored before the new page is activated, because activating sets the brush size. If the old
    // page is at 3 and the new one remembers 1, the reverse order would store 1 for the old page.
    if (PalettePanel* leaving = currentPage()) {
        leaving->rememberBrushSize();
    }
    if (event.GetSelection() != wxNOT_FOUND) {
        pageAt(std::size_t(event.GetSelection()))->activate();
    }
}

void PaletteWindow::onPageChanged(wxBookCtrlEvent& event)
{
    event.Skip();
    // Done here rather than in onPageChanging, because by now the book has switched and
    // getSelectedBrush answers for the new page.
    workbench().palettes().selectPaletteBrush();
}
