#pragma once
// The stack of items on a tile, bottom to top, owning its items. Most tiles
// hold at most one item besides the ground, so a single item is kept inline,
// in the one word the stack takes; from the second item on, that word points
// to an array from the block pools that holds the count, the room and the
// items.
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

    size_t size() const { return onHeap() ? heap()->size : (slot_ ? 1 : 0); }
    bool empty() const { return size() == 0; }
    Item* operator[](size_t index) const { return data()[index]; }
    Item* front() const { return data()[0]; }
    Item* back() const { return data()[size() - 1]; }
    Item* const* begin() const { return data(); }
    Item* const* end() const { return data() + size(); }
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
    // The array of a stack that once held two items or more; the items
    // follow it.
    struct Heap {
        uint32_t size;
        uint32_t capacity;
        Item** items() { return reinterpret_cast<Item**>(this + 1); }
    };
    // Items are aligned to 8 bytes, so the lowest bit of the word tells the
    // array's address from an item's.
    static constexpr uintptr_t heapTag = 1;

    bool onHeap() const { return (reinterpret_cast<uintptr_t>(slot_) & heapTag) != 0; }
    Heap* heap() const { return reinterpret_cast<Heap*>(reinterpret_cast<uintptr_t>(slot_) & ~heapTag); }
    Item* const* data() const { return onHeap() ? heap()->items() : &slot_; }
    Item** data() { return onHeap() ? heap()->items() : &slot_; }
    void grow();

    // The single item (or none), or the tagged address of the array.
    Item* slot_ = nullptr;
};
