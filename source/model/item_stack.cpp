#include "model/item_stack.h"

#include "model/item.h"

#include <algorithm>

ItemStack::~ItemStack()
{
    clear();
    if (capacity_ > 1) {
        delete[] heap_;
    }
}

size_t ItemStack::indexOf(const Item* item) const
{
    return size_t(std::find(begin(), end(), item) - begin());
}

void ItemStack::grow()
{
    const uint32_t newCapacity = capacity_ * 2 < 4 ? 4 : capacity_ * 2;
    Item** grown = new Item*[newCapacity];
    std::copy(begin(), end(), grown);
    if (capacity_ > 1) {
        delete[] heap_;
    }
    heap_ = grown;
    capacity_ = newCapacity;
}

void ItemStack::push_back(std::unique_ptr<Item> item)
{
    insert(size_, std::move(item));
}

void ItemStack::insert(size_t index, std::unique_ptr<Item> item)
{
    if (size_ == capacity_) {
        grow();
    }
    Item** items = data();
    std::move_backward(items + index, items + size_, items + size_ + 1);
    items[index] = item.release();
    ++size_;
}

std::unique_ptr<Item> ItemStack::take(size_t index)
{
    Item** items = data();
    std::unique_ptr<Item> taken(items[index]);
    std::move(items + index + 1, items + size_, items + index);
    --size_;
    items[size_] = nullptr;
    return taken;
}

void ItemStack::erase(size_t index)
{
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
    Item** items = data();
    while (size_ > 0) {
        --size_;
        delete items[size_];
        items[size_] = nullptr;
    }
}
