/*
 * Cuts each text at its line breaks and collects the pieces in order. The push after the inner
 * loop adds what follows the last break, so an empty text still gives one empty row.
 */
#include "shell/core/list_dialog_rows.h"

std::vector<std::string> listDialogRows(const std::vector<std::string>& lines)
{
    std::vector<std::string> rows;
    for (const std::string& line : lines) {
        size_t start = 0;
        for (size_t end = line.find('\n'); end != std::string::npos; end = line.find('\n', start)) {
            rows.push_back(line.substr(start, end - start));
            start = end + 1;
        }
        rows.push_back(line.substr(start));
    }
    return rows;
}
