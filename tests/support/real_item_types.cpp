#include "support/real_item_types.h"

#include "support/real_data.h"

#include "model/item_type_table.h"

#include <vector>

bool loadRealItemTypes(std::string& error)
{
    const std::filesystem::path data = realDataFolder();
    std::vector<std::string> warnings;
    itemTypes().clear();
    return itemTypes().loadFromOtb((data / "items.otb").string(), error, warnings) &&
           itemTypes().loadFromXml((data / "items.xml").string(), error);
}
