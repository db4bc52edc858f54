/*
 * Owns a tile's items through one tagged word that holds an item, nothing or the address of an
 * array. insert() fills the empty word first and calls grow() for the second item; take() and
 * clear() keep the array, so a stack that went to the heap stays there until it is destroyed.
 * Indexes are not checked, so callers must pass valid ones.
 */
#include "model/item_stack.h"

#include "model/block_pool.h"
#include "model/item.h"

#include <algorithm>

namespace {

size_t heapBytes(uint32_t capacity)
{
    return 8 + size_t(capacity) * sizeof(Item*);
}

} // namespace

ItemStack::~ItemStack()
{
    clear();
    if (onHeap()) {
        BlockPool::release(heap(), heapBytes(heap()->capacity));
    }
}

size_t ItemStack::indexOf(const Item* item) const
{
    return size_t(std::find(begin(), end(), item) - begin());
}

void ItemStack::grow()
{
    static_assert(sizeof(Heap) == 8, "heapBytes counts the array's header as 8 bytes");
    const uint32_t count = uint32_t(size());
    // Room goes 2, 4, 8 and so on; an item held inline moves into an array of two.
    const uint32_t capacity = onHeap() ? 2 * heap()->capacity : 2;
    Heap* grown = static_cast<Heap*>(BlockPool::allocate(heapBytes(capacity)));
    grown->size = count;
    grown->capacity = capacity;
    std::copy(begin(), end(), grown->items());
    if (onHeap()) {
        BlockPool::release(heap(), heapBytes(heap()->capacity));
    }
    // The word changes last, as size(), begin() and heap() above still read the old storage
    // through it.
    slot_ = reinterpret_cast<Item*>(reinterpret_cast<uintptr_t>(grown) | heapTag);
}

void ItemStack::push_back(std::unique_ptr<Item> item)
{
    insert(size(), std::move(item));
}

void ItemStack::insert(size_t index, std::unique_ptr<Item> item)
{
    if (!onHeap() && !slot_) {
        slot_ = item.release();
        return;
    }
    if (!onHeap() || heap()->size == heap()->capacity) {
        grow();
    }
    Heap* array = heap();
    Item** items = array->items();
    // Opens the gap from the top down: inserting at 1 among three items moves item 2 to 3, then 1
    // to 2.
    std::move_backward(items + index, items + array->size, items + array->size + 1);
    items[index] = item.release();
    ++array->size;
}

std::unique_ptr<Item> ItemStack::take(size_t index)
{
    if (!onHeap()) {
        std::unique_ptr<Item> taken(slot_);
        slot_ = nullptr;
        return taken;
    }
    Heap* array = heap();
    Item** items = array->items();
    std::unique_ptr<Item> taken(items[index]);
    std::move(items + index + 1, items + array->size, items + index);
    --array->size;
    items[array->size] = nullptr;
    return taken;
}

void ItemStack::erase(size_t index)
{
    // The returned owner is dropped at once, which deletes the item.
    take(index);
}

std::unique_ptr<Item> ItemStack::replace(size_t index, std::unique_ptr<Item> item)
{
    std::unique_ptr<Item> old(data()[index]);
    data()[index] = item.release();
    return old;
}

void ItemStack::clear()
{
    if (!onHeap()) {
        delete slot_;
        slot_ = nullptr;
        return;
    }
    Heap* array = heap();
    Item** items = array->items();
    while (array->size > 0) {
        --array->size;
        delete items[array->size];
        items[array->size] = nullptr;
    }
}
