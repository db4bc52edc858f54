/*
 * Fills the process-wide item type table from the real-data folder and drops the loader's
 * warnings.
 */
#include "support/real_item_types.h"

#include "support/real_data.h"

#include "model/item_type_table.h"

#include <vector>

bool loadRealItemTypes(std::string& error)
{
    const std::optional<RealData> data = findRealData();
    // Returning here leaves the table as it was; it is emptied only once the folder has been
    // found.
    if (!data) {
        error = noRealDataReason();
        return false;
    }
    std::vector<std::string> warnings;
    return loadRealItemTypes(*data, itemTypes(), error, warnings);
}
