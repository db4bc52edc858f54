#pragma once
// An item that holds other items, in order; it owns them.
#include "model/item.h"

#include <memory>
#include <utility>
#include <vector>

class Container : public Item {
public:
    explicit Container(uint16_t id);
    // The same, with the type the id has in the caller's item table.
    Container(uint16_t id, const ItemType& type);
    ~Container() override;

    std::unique_ptr<Item> clone() const override;
    // The container's own weight; the contents are not added.
    double getWeight() const override;

    const std::vector<std::unique_ptr<Item>>& getContents() const { return contents; }
    void addItem(std::unique_ptr<Item> item) { contents.push_back(std::move(item)); }
    // Hands the contents over in order, leaving the container empty.
    std::vector<std::unique_ptr<Item>> takeContents() { return std::exchange(contents, {}); }
    size_t getItemCount() const { return contents.size(); }
    // Deletes the contents (not those of inner containers) that match.
    template <typename Predicate>
    void eraseContentsWhere(Predicate predicate)
    {
        std::erase_if(contents, [&predicate](const std::unique_ptr<Item>& item) { return predicate(*item); });
    }

private:
    std::vector<std::unique_ptr<Item>> contents;
};
