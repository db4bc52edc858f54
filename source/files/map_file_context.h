#pragma once
// What a map reader or writer takes from its caller instead of the process's
// tables: the item types that decide how items are read and written, the
// creature types that spawns name, the front end that shows questions and
// progress, and the few settings the formats depend on. The application
// passes its own (MapFileContext::ofProcess); a tool or a test may pass
// tables of its own.
class CreatureTypeTable;
class ItemTypeTable;
class Reporter;

struct MapFileContext {
    const ItemTypeTable& itemTypes;
    // A spawn file may name creatures the table does not know: they are added.
    CreatureTypeTable& creatureTypes;
    Reporter& frontEnd;
    // The spawn time of a creature whose spawn file gives none, in seconds.
    int defaultSpawnTime;
    // Whether maps of the release keep a house file (see mapsHaveHouseFile).
    bool housesInSideFile;

    // The process's item and creature types, its installed front end and
    // the settings as they stand.
    static MapFileContext ofProcess();
};
