#pragma once
// An item that holds other items, in order; it owns them.
#include "model/item.h"

#include <algorithm>
#include <cstddef>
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
    // Before the item at the index, or at the end when the index is past it.
    void insertItem(size_t index, std::unique_ptr<Item> item)
    {
        contents.insert(contents.begin() + static_cast<std::ptrdiff_t>(std::min(index, contents.size())),
                        std::move(item));
    }
    // Deletes that very item (not an equal one); false when it is not held.
    bool removeItem(const Item* item)
    {
        const auto found = std::find_if(contents.begin(), contents.end(),
                                        [item](const std::unique_ptr<Item>& held) { return held.get() == item; });
        if (found == contents.end()) {
            return false;
        }
        contents.erase(found);
        return true;
    }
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
