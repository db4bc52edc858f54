#pragma once
// Visiting an item and everything inside it, however deep containers nest in
// a damaged file: the walk keeps its own stack instead of recursing.
#include "model/container.h"
#include "model/depot.h"
#include "model/door.h"
#include "model/teleport.h"

#include <typeinfo>
#include <vector>

// The item as a container, or none. The item classes the factory makes are
// told by the address of their type record, which avoids a cast on the hot
// paths of reading and writing maps; any other class is cast.
inline const Container* asContainer(const Item& item)
{
    const std::type_info& type = typeid(item);
    if (&type == &typeid(Container)) {
        return static_cast<const Container*>(&item);
    }
    if (&type == &typeid(Item) || &type == &typeid(Door) || &type == &typeid(Depot) || &type == &typeid(Teleport)) {
        return nullptr;
    }
    return dynamic_cast<const Container*>(&item);
}

inline Container* asContainer(Item& item)
{
    return const_cast<Container*>(asContainer(static_cast<const Item&>(item)));
}

inline const Teleport* asTeleport(const Item& item)
{
    return &typeid(item) == &typeid(Teleport) ? static_cast<const Teleport*>(&item) : nullptr;
}

inline Teleport* asTeleport(Item& item)
{
    return const_cast<Teleport*>(asTeleport(static_cast<const Item&>(item)));
}

// Whether the item is certainly of the plain Item class (false only means
// the caller must look closer).
inline bool isPlainItem(const Item& item)
{
    return &typeid(item) == &typeid(Item);
}

template <typename ItemOrConstItem, typename Visit>
void visitItemTree(ItemOrConstItem& root, Visit&& visit)
{
    visit(root);
    auto* container = asContainer(root);
    if (!container) {
        return;
    }
    std::vector<decltype(container)> pending{container};
    while (!pending.empty()) {
        auto* current = pending.back();
        pending.pop_back();
        for (const std::unique_ptr<Item>& content : current->getContents()) {
            visit(static_cast<ItemOrConstItem&>(*content));
            if (auto* inner = asContainer(static_cast<ItemOrConstItem&>(*content))) {
                pending.push_back(inner);
            }
        }
    }
}
