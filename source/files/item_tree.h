#pragma once
// Visiting an item and everything inside it, however deep containers nest in
// a damaged file: the walk keeps its own stack instead of recursing.
#include "model/container.h"

#include <type_traits>
#include <typeinfo>
#include <vector>

// Whether the item is certainly of the plain Item class, told by the address
// of its type record without comparing type names (an answer of false only
// means the caller must look closer).
inline bool isPlainItem(const Item& item)
{
    return &typeid(item) == &typeid(Item);
}

template <typename ItemOrConstItem, typename Visit>
void visitItemTree(ItemOrConstItem& root, Visit&& visit)
{
    using ContainerType =
        std::conditional_t<std::is_const_v<ItemOrConstItem>, const Container, Container>;
    visit(root);
    // Most items are plain ones, which the exact type tells without a cast.
    auto* container = isPlainItem(root) ? nullptr : dynamic_cast<ContainerType*>(&root);
    if (!container) {
        return;
    }
    std::vector<ContainerType*> pending{container};
    while (!pending.empty()) {
        ContainerType* current = pending.back();
        pending.pop_back();
        for (const std::unique_ptr<Item>& content : current->getContents()) {
            visit(static_cast<ItemOrConstItem&>(*content));
            if (isPlainItem(*content)) {
                continue;
            }
            if (auto* inner = dynamic_cast<ContainerType*>(content.get())) {
                pending.push_back(inner);
            }
        }
    }
}
