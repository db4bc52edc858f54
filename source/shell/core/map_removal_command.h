#pragma once
// The map-wide removals of the Map menu: deleting every item of one id,
// every corpse or every unreachable tile. They change the placed tiles in
// place and record nothing for undo, so each run first empties the
// document's selection and its whole undo history; the question says so
// before the user agrees. Afterwards the count is told and the map counts as
// changed, also when nothing was found.
#include <cstdint>
#include <string>

class MapDocument;
class OpenMaps;

enum class MapRemoval { ItemsOfId, Corpses, UnreachableTiles };

struct MapRemovalQuestion {
    std::string caption;
    std::string text;
};

// The question asked before a removal; the removal by id asks nothing (its
// item dialog is the question), so its texts are empty.
MapRemovalQuestion mapRemovalQuestion(MapRemoval removal);
// The load bar's caption while the removal runs.
std::string mapRemovalLoadBarText(MapRemoval removal);
// The text told afterwards: "3 items deleted." or "3 tiles deleted.".
std::string mapRemovalResultText(MapRemoval removal, uint64_t count);

// Runs the removal on the document without asking (itemId only for
// ItemsOfId) and tells the result in a box titled "Search completed"; the
// views and titles of the open maps follow.
uint64_t runMapRemoval(MapDocument& document, OpenMaps& maps, MapRemoval removal, uint16_t itemId = 0);
// Asks the removal's question and runs it on Yes; false when declined.
bool askAndRunMapRemoval(MapDocument& document, OpenMaps& maps, MapRemoval removal);
