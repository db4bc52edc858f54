#pragma once
// Visiting an item and everything inside it, however deep containers nest in
// a damaged file: the walk keeps its own stack instead of recursing.
#include "model/container.h"

#include <type_traits>
#include <vector>

template <typename ItemOrConstItem, typename Visit>
void visitItemTree(ItemOrConstItem& root, Visit&& visit)
{
    using ContainerType =
        std::conditional_t<std::is_const_v<ItemOrConstItem>, const Container, Container>;
    auto* container = dynamic_cast<ContainerType*>(&root);
    visit(root);
    if (!container) {
        return;
    }
    std::vector<ContainerType*> pending{container};
    while (!pending.empty()) {
        ContainerType* current = pending.back();
        pending.pop_back();
        for (const std::unique_ptr<Item>& content : current->getContents()) {
            visit(static_cast<ItemOrConstItem&>(*content));
            if (auto* inner = dynamic_cast<ContainerType*>(content.get())) {
                pending.push_back(inner);
            }
        }
    }
}
