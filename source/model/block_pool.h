#pragma once
// Where the many small objects of a map come from: tiles, items, floor
// blocks, tree nodes and item stacks. A map holds millions of them, so they
// are carved out of large chunks by size instead of asked one by one from the
// general heap: no per-block header and no rounding up to the heap's size
// classes, so a map takes fewer pages and its first load fewer page faults.
//
// The classes route their own new and delete here; ownership stays as it is
// (unique_ptr owners, raw pointers to look). A freed block goes back to the
// free list of its size for the next object of that size. Any thread may
// allocate and free (the box selection's workers copy tiles): each thread
// keeps blocks of its own, so neither takes a lock, and a thread that ends
// hands its blocks to the others. A chunk whose blocks are all free again
// goes back to the system when asked (after a large history is dropped).
// Sanitized builds pass every request to the general heap, so that leaks and
// uses after free are still caught.
#include <cstddef>

namespace BlockPool {

// The largest block served from a pool; larger ones come from the general heap.
constexpr size_t largestPooledBlock = 512;

// A block of at least the given size, aligned to 8 bytes (all that the
// pooled classes need).
void* allocate(size_t size);
// Returns a block; the size must be the one it was allocated with.
void release(void* block, size_t size) noexcept;

// Gives the pages of every chunk whose blocks are all free back to the
// system; the chunks stay with the pool for later blocks. Only the blocks
// this thread holds and those of threads that have ended (or shared them)
// are counted: a chunk with a free block in another running thread's hands
// stays, so other threads may go on taking and freeing blocks meanwhile.
// Costs a walk over those free blocks, spread over the cores. Returns the
// bytes given back.
size_t returnFreeChunks();

// Puts the blocks this thread has freed where a count on any thread finds
// them, as a thread that ends does: for a thread that leaves the count to
// another. Costs nothing a block; this thread takes blocks back from there
// as it needs them.
void shareFreeBlocks();

// The bytes of the chunks the pool holds pages of: every chunk cut, less
// those given back and not taken again.
size_t heldChunkBytes();

} // namespace BlockPool

// The base of a class whose objects come from the pools. The size that
// delete receives is the dynamic type's, so a class hierarchy with a virtual
// destructor shares the base.
class PooledObject {
public:
    static void* operator new(size_t size) { return BlockPool::allocate(size); }
    static void operator delete(void* block, size_t size) noexcept { BlockPool::release(block, size); }
};
