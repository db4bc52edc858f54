/*
 * Gathers the process's tables, front end and settings into one context: the tables by reference,
 * the two settings as values.
 */
#include "files/map_file_context.h"

#include "files/iomap_otbm.h"
#include "model/creature_type_table.h"
#include "model/item_type_table.h"
#include "model/reporter.h"
#include "model/settings.h"

MapFileContext MapFileContext::ofProcess()
{
    return MapFileContext{::itemTypes(), ::creatureTypes(), reporter(),
                          settings().getInteger(SettingId::DEFAULT_SPAWNTIME), mapsHaveHouseFile()};
}
