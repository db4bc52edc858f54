#pragma once
// A map view as a page of the tab book: a map window on a document. Several
// tabs may show one document (a new view); they share it, and the last one
// to close destroys it.
#include "view/editor_tab.h"
#include "view/map_window.h"

#include <memory>

class Map;
class MapDocument;
class MapTabbook;

class MapTab : public EditorTab, public MapWindow {
public:
    // The first view of a document, added to the tab book and fitted to the map.
    MapTab(MapTabbook* tabbook, std::shared_ptr<MapDocument> document);
    // Another view of the other tab's document, at the other view's place.
    explicit MapTab(const MapTab& other);

    wxWindow* getWindow() override { return this; }
    // The map's name, with "*" while it has unsaved changes.
    std::string getTitle() const override;
    void onSwitchEditorMode(int editMode) override;

    bool isUniqueView() const { return document_.use_count() == 1; }
    MapDocument* getDocument() const { return document_.get(); }
    Map& getMap() const;
    // Fits the scroll range to the map: width x 32 by height x 32 pixels.
    void fitToMap();

private:
    MapTabbook* tabbook_;
    std::shared_ptr<MapDocument> document_;
};
