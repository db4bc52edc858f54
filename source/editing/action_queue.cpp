#include "editing/action_queue.h"

#include "editing/map_document.h"
#include "editing/map_document_host.h"
#include "model/block_pool.h"
#include "model/settings.h"

#include <chrono>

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

// Below this, what dropped batches freed stays with the heap for the next
// edit; above it the heap gives its free pages back to the system, so that a
// history of whole-map edits, once trimmed or cleared, no longer holds them.
constexpr uint64_t bytesWorthReturning = uint64_t(32) << 20;

// The tiles and items come from the block pool, the rest from the heap. The
// pool's chunks go back only when the whole history is cleared: a history
// trimmed to its bound, or one whose undone steps a new edit drops, goes on
// editing and takes as many blocks again at once, each page faulted back in,
// and finding the whole chunks walks every free block.
void returnFreedMemory(uint64_t freedBytes, bool historyCleared)
{
    if (freedBytes < bytesWorthReturning) {
        return;
    }
    if (historyCleared) {
        BlockPool::returnFreeChunks();
    }
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

ActionQueue::ActionQueue(MapDocument& document) : document_(document), clock_(calendarSeconds) {}

ActionQueue::~ActionQueue() = default;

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
    if (document_.getMap().setChanged()) {
        mapDocumentHost().updateTitles();
    }
    if (batch->getKind() == ActionKind::appliedNotKept) {
        return;
    }
    const uint64_t heldBefore = memoryTotal_;
    dropRedoTail();
    trim();
    returnFreedMemory(heldBefore - memoryTotal_, false);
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

void ActionQueue::dropRedoTail()
{
    while (current_ < batches_.size()) {
        memoryTotal_ -= batches_.back()->memorySize();
        batches_.pop_back();
    }
}

void ActionQueue::dropOldest()
{
    memoryTotal_ -= batches_.front()->memorySize();
    batches_.pop_front();
    if (current_ > 0) {
        --current_;
    }
}

void ActionQueue::trim()
{
    // In 64 bits: thousands of megabytes do not overflow.
    const uint64_t memoryLimit = settingAsCount(SettingId::UNDO_MEM_SIZE) * bytesPerMegabyte;
    while (memoryTotal_ > memoryLimit && !batches_.empty()) {
        dropOldest();
    }
    if (batches_.size() > settingAsCount(SettingId::UNDO_SIZE)) {
        dropOldest();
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
    while (!batches_.empty()) {
        batches_.pop_front();
    }
    current_ = 0;
    returnFreedMemory(memoryTotal_, true);
    memoryTotal_ = 0;
}
