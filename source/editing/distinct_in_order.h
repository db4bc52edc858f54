#pragma once
// The distinct pointers of a list in the order met, each kept where it is
// met first: whole-map passes meet each tile or cell of a ring several
// times. Long lists are sorted out on the cores.
#include <cstddef>
#include <vector>

// For each entry, whether no entry before it holds the same pointer.
std::vector<char> firstOccurrences(const void* const* keys, size_t count);

template <typename T>
std::vector<T*> distinctInOrder(const std::vector<T*>& list)
{
    static_assert(sizeof(T*) == sizeof(const void*));
    std::vector<const void*> keys(list.begin(), list.end());
    const std::vector<char> first = firstOccurrences(keys.data(), keys.size());
    std::vector<T*> distinct;
    distinct.reserve(list.size());
    for (size_t index = 0; index < list.size(); ++index) {
        if (first[index]) {
            distinct.push_back(list[index]);
        }
    }
    return distinct;
}
