#include "model/container.h"

#include "model/item_type.h"

#include <utility>

Container::Container(uint16_t id) : Item(id, 0) {}

Container::Container(uint16_t id, const ItemType& type) : Item(id, 0, type) {}

// Nested containers are taken apart level by level, so a deeply nested chain
// read from a damaged file cannot exhaust the stack.
Container::~Container()
{
    std::vector<std::unique_ptr<Item>> pending = std::move(contents);
    while (!pending.empty()) {
        std::unique_ptr<Item> item = std::move(pending.back());
        pending.pop_back();
        if (auto* container = dynamic_cast<Container*>(item.get())) {
            for (auto& inner : container->contents) {
                pending.push_back(std::move(inner));
            }
            container->contents.clear();
        }
    }
}

// Copies level by level for the same reason. A clone that the current item
// type no longer makes a container has no place for the contents.
std::unique_ptr<Item> Container::clone() const
{
    std::unique_ptr<Item> copy = Item::clone();
    std::vector<std::pair<const Container*, Container*>> pending;
    if (auto* target = dynamic_cast<Container*>(copy.get())) {
        pending.emplace_back(this, target);
    }
    while (!pending.empty()) {
        auto [source, target] = pending.back();
        pending.pop_back();
        for (const auto& item : source->contents) {
            const auto* innerSource = dynamic_cast<const Container*>(item.get());
            std::unique_ptr<Item> itemCopy = innerSource ? innerSource->Item::clone() : item->clone();
            if (auto* innerTarget = dynamic_cast<Container*>(itemCopy.get()); innerSource && innerTarget) {
                pending.emplace_back(innerSource, innerTarget);
            }
            target->contents.push_back(std::move(itemCopy));
        }
    }
    return copy;
}

double Container::getWeight() const
{
    return getItemType().weight;
}
