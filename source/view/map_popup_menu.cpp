/*
 * Rebuilds the context menu on each update, so that its entries match the document's current
 * selection and copy buffer; without a document it ends up empty.
 */
#include "view/map_popup_menu.h"

#include "editing/copy_buffer.h"
#include "editing/map_document.h"
#include "view/core/map_popup_entries.h"

void MapPopupMenu::update()
{
    while (GetMenuItemCount() > 0) {
        // Takes the first entry each time, since the rest move up.
        Destroy(FindItemByPosition(0));
    }
    if (!document_) {
        return;
    }
    const bool copyBufferHasTiles = document_->getCopyBuffer().getTiles().getTileCount() > 0;
    for (const MapPopupEntry& entry : mapPopupEntries(document_->getSelection().getTiles(), copyBufferHasTiles)) {
        if (entry.isSeparator()) {
            AppendSeparator();
        } else {
            Append(entry.id, wxString::FromUTF8(entry.label), wxString::FromUTF8(entry.help))->Enable(entry.enabled);
        }
    }
}
