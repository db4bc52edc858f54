#include "editing/action_queue.h"

#include "editing/map_document.h"
#include "editing/map_document_host.h"
#include "model/block_pool.h"
#include "model/settings.h"
#include "model/work_on_cores.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr uint64_t bytesPerMegabyte = 1048576;

int64_t calendarSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A negative setting counts as 0, like one that is not an integer.
uint64_t settingAsCount(SettingId id)
{
    const int value = settings().getInteger(id);
    return value > 0 ? uint64_t(value) : 0;
}

// Below this, what dropped batches freed stays with the pools and the heap
// for the next edit; above it their free pages go back to the system, so
// that a history of whole-map edits, once trimmed, cut short or cleared, no
// longer holds them.
constexpr uint64_t bytesWorthReturning = uint64_t(32) << 20;

// Fewer records than this are not worth a thread.
constexpr size_t recordsPerSlice = 16384;

// A run of records of one action, taken apart by one worker.
struct RecordSlice {
    Action* action;
    size_t begin;
    size_t end;
};

std::vector<RecordSlice> sliceRecords(const std::vector<std::unique_ptr<BatchAction>>& batches)
{
    std::vector<RecordSlice> slices;
    for (const std::unique_ptr<BatchAction>& batch : batches) {
        for (const std::unique_ptr<Action>& action : batch->getActions()) {
            for (size_t begin = 0; begin < action->size(); begin += recordsPerSlice) {
                slices.push_back(RecordSlice{action.get(), begin, std::min(action->size(), begin + recordsPerSlice)});
            }
        }
    }
    return slices;
}

size_t recordsOf(const std::vector<std::unique_ptr<BatchAction>>& batches)
{
    size_t records = 0;
    for (const std::unique_ptr<BatchAction>& batch : batches) {
        for (const std::unique_ptr<Action>& action : batch->getActions()) {
            records += action->size();
        }
    }
    return records;
}

// The tiles of the dropped batches, the bulk of what they hold, are deleted
// on the cores, a slice of records at a time, before the batches themselves.
// Nothing a tile's destructor reaches is shared: a dropped tile is out of
// the map, out of the selection and in no house's or spawn's list, and the
// block pool and the heap serve any thread.
void deleteBatches(std::vector<std::unique_ptr<BatchAction>>& batches)
{
    const std::vector<RecordSlice> slices = sliceRecords(batches);
    if (slices.size() > 1) {
        forEachTaskOnCores(slices.size(), [&](size_t slice) {
            const RecordSlice& run = slices[slice];
            run.action->dropTiles(run.begin, run.end);
        });
    }
    batches.clear();
}

// The pools give back every chunk left without a block in use, the heap
// its free pages.
void returnFreedMemory(uint64_t freedBytes)
{
    if (freedBytes < bytesWorthReturning) {
        return;
    }
    BlockPool::returnFreeChunks();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// What a deletion thread does: waits for the thread before it, so that one
// deletion runs at a time and settling waits for all, then deletes.
struct BackgroundDeletion {
    std::thread previous;
    std::vector<std::unique_ptr<BatchAction>> batches;
    uint64_t freedBytes;

    void run() noexcept
    {
        if (previous.joinable()) {
            previous.join();
        }
        // Only memory is at stake here: a failure leaves it with the pools
        // (or, at worst, the batches to be freed with this object).
        try {
            deleteBatches(batches);
            returnFreedMemory(freedBytes);
        } catch (...) {
        }
    }
};

// Large buffers (the record lists of whole-map edits, many of them filled
// on worker threads) are mapped from the system one by one and unmapped
// when freed. Left to itself, glibc raises that bound past the largest
// buffer freed so far and carves later ones from the heap of the thread
// that asks, whose top it keeps when trimmed: a dozen megabytes a worker
// that no trim gives back.
void mapLargeBuffersApart()
{
#if defined(__GLIBC__)
    static const bool fixed = mallopt(M_MMAP_THRESHOLD, 128 << 10) != 0;
    (void)fixed;
#endif
}

} // namespace

ActionQueue::ActionQueue(MapDocument& document) : document_(document), clock_(calendarSeconds)
{
    mapLargeBuffersApart();
}

ActionQueue::~ActionQueue()
{
    settleDroppedBatches();
}

std::unique_ptr<Action> ActionQueue::createAction(ActionKind kind) const
{
    return std::make_unique<Action>(document_, kind);
}

std::unique_ptr<Action> ActionQueue::createActionForBatch(const BatchAction& batch) const
{
    return createAction(batch.getKind());
}

std::unique_ptr<BatchAction> ActionQueue::createBatch(ActionKind kind)
{
    return std::make_unique<BatchAction>(*this, kind);
}

void ActionQueue::addBatch(std::unique_ptr<BatchAction> batch, int delaySeconds)
{
    if (batch->empty()) {
        return;
    }
    batch->commit();
    if (document_.getMap().setChangedWhereMarked()) {
        mapDocumentHost().updateTitles();
    }
    if (batch->getKind() == ActionKind::appliedNotKept) {
        return;
    }
    const uint64_t heldBefore = memoryTotal_;
    DroppedBatches dropped;
    dropRedoTail(dropped);
    trim(dropped);
    deleteDropped(std::move(dropped), heldBefore - memoryTotal_);
    if (mergesIntoLast(*batch, delaySeconds)) {
        BatchAction& last = *batches_.back();
        last.merge(*batch);
        last.stamp();
        memoryTotal_ -= last.memorySize();
        memoryTotal_ += last.recomputeMemorySize();
        return;
    }
    memoryTotal_ += batch->recomputeMemorySize();
    batch->stamp();
    batches_.push_back(std::move(batch));
    ++current_;
}

void ActionQueue::dropRedoTail(DroppedBatches& dropped)
{
    while (current_ < batches_.size()) {
        memoryTotal_ -= batches_.back()->memorySize();
        dropped.push_back(std::move(batches_.back()));
        batches_.pop_back();
    }
}

void ActionQueue::dropOldest(DroppedBatches& dropped)
{
    memoryTotal_ -= batches_.front()->memorySize();
    dropped.push_back(std::move(batches_.front()));
    batches_.pop_front();
    if (current_ > 0) {
        --current_;
    }
}

void ActionQueue::trim(DroppedBatches& dropped)
{
    // In 64 bits: thousands of megabytes do not overflow.
    const uint64_t memoryLimit = settingAsCount(SettingId::UNDO_MEM_SIZE) * bytesPerMegabyte;
    while (memoryTotal_ > memoryLimit && !batches_.empty()) {
        dropOldest(dropped);
    }
    if (batches_.size() > settingAsCount(SettingId::UNDO_SIZE)) {
        dropOldest(dropped);
    }
}

bool ActionQueue::mergesIntoLast(const BatchAction& batch, int delaySeconds) const
{
    return !batches_.empty() && batches_.back()->getKind() == batch.getKind() &&
           settings().getBoolean(SettingId::GROUP_ACTIONS) &&
           now() - delaySeconds < batches_.back()->getTimestamp();
}

void ActionQueue::resetTimer()
{
    if (!batches_.empty()) {
        batches_.back()->clearTimestamp();
    }
}

void ActionQueue::undo()
{
    if (current_ == 0) {
        return;
    }
    --current_;
    batches_[current_]->undo();
}

void ActionQueue::redo()
{
    if (current_ >= batches_.size()) {
        return;
    }
    batches_[current_]->redo();
    ++current_;
}

void ActionQueue::clear()
{
    DroppedBatches dropped(std::make_move_iterator(batches_.begin()), std::make_move_iterator(batches_.end()));
    batches_.clear();
    current_ = 0;
    deleteDropped(std::move(dropped), memoryTotal_);
    memoryTotal_ = 0;
}

void ActionQueue::settleDroppedBatches()
{
    if (deletion_.joinable()) {
        deletion_.join();
    }
}

void ActionQueue::deleteDropped(DroppedBatches dropped, uint64_t freedBytes)
{
    // The few tiles of a brush stroke's step go sooner than a thread starts.
    if (freedBytes < bytesWorthReturning && recordsOf(dropped) < recordsPerSlice) {
        return;
    }
    if (freedBytes >= bytesWorthReturning) {
        // The blocks this thread freed count with those of the dropped
        // batches, as they would in a count on this thread.
        BlockPool::shareFreeBlocks();
    }
    auto deletion = std::make_unique<BackgroundDeletion>(
        BackgroundDeletion{std::move(deletion_), std::move(dropped), freedBytes});
    BackgroundDeletion* const running = deletion.get();
    try {
        deletion_ = std::thread([running] {
            running->run();
            delete running;
        });
        deletion.release();
    } catch (const std::system_error&) {
        deletion->run();
    }
}
