#pragma once
// The stack of items on a tile, bottom to top, owning its items. Most tiles
// hold at most one item besides the ground, so a single item is kept inline
// and the array is allocated only from the second one on.
#include <cstddef>
#include <cstdint>
#include <memory>

class Item;

class ItemStack {
public:
    ItemStack() = default;
    ~ItemStack();
    ItemStack(const ItemStack&) = delete;
    ItemStack& operator=(const ItemStack&) = delete;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Item* operator[](size_t index) const { return data()[index]; }
    Item* front() const { return data()[0]; }
    Item* back() const { return data()[size_ - 1]; }
    Item* const* begin() const { return data(); }
    Item* const* end() const { return data() + size_; }
    // The index of an item of the stack, or size() when it is not in it.
    size_t indexOf(const Item* item) const;

    void push_back(std::unique_ptr<Item> item);
    void insert(size_t index, std::unique_ptr<Item> item);
    // Takes an item out; the others keep their order.
    std::unique_ptr<Item> take(size_t index);
    // Puts an item in the place of another and hands the old one back.
    std::unique_ptr<Item> replace(size_t index, std::unique_ptr<Item> item);
    void erase(size_t index);
    // Deletes every item, from the top of the stack down.
    void clear();

private:
    Item* const* data() const { return capacity_ <= 1 ? &single_ : heap_; }
    Item** data() { return capacity_ <= 1 ? &single_ : heap_; }
    void grow();

    union {
        Item* single_ = nullptr;
        Item** heap_;
    };
    uint32_t size_ = 0;
    uint32_t capacity_ = 1;
};
