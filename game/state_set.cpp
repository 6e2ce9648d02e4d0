// state_set.cpp: open addressing over the hashes of packed positions kept in fixed blocks.
#include "game/state_set.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

// The table starts with this many slots and only ever doubles, so its size stays a power of two.
// Find, Put and Grow rely on that when they wrap a slot index with size - 1 instead of a division.
constexpr std::size_t kFirstTableSize = 1024;
// A block holds about this many bytes, and a power of two positions.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

// The shifts and the odd multiplier can each be undone modulo 2^64, so two different inputs never
// give the same result.
std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ull;
    return h ^ (h >> 29);
}

}  // namespace

// The length goes into the starting value, so inputs that differ only in trailing zero bytes do
// not start alike. Whole words are copied in the machine's byte order, so hashes may differ
// between platforms.
std::uint64_t HashBytes(const std::uint8_t* bytes, std::size_t n) {
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ n;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        h = Mix(h ^ word) * 0x94d049bb133111ebull;
    }
    // Between 0 and 7 bytes are left here: 20 bytes give two words and a tail of 4. The zeroed
    // word gives the unread bytes a fixed value.
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, n - i);
    return Mix(h ^ tail);
}

// The budget does not hold back the first table: Reset allocates its 1024 slots of 8 bytes, 8192
// bytes, whatever the budget is.
PackedStateSet::PackedStateSet(std::size_t stateBytes, std::uint64_t budgetBytes)
    : budget_(budgetBytes) {
    Reset(stateBytes);
}

void PackedStateSet::Reset(std::size_t stateBytes) {
    assert(stateBytes > 0);
    stateBytes_ = stateBytes;
    // The loop finds the largest power of two of positions that fits a block. For 24 bytes it
    // stops at 15 bits: 24 << 15 is 786432, while 24 << 16 would pass 1048576. A position larger
    // than half a block gets 0 bits and a block to itself.
    blockBits_ = 0;
    while ((stateBytes_ << (blockBits_ + 1)) <= kBlockBytes) ++blockBits_;
    blockMask_ = (1u << blockBits_) - 1;
    blocks_.clear();
    table_.assign(kFirstTableSize, 0);
    size_ = 0;
    used_ = 0;
}

PackedStateSet::Place PackedStateSet::Find(const std::uint8_t* state) const {
    return Find(state, HashBytes(state, stateBytes_));
}

// Ends because Store and Reserve keep at least half of the slots free. A failed look-up still
// returns the hash and the free slot, which is what Add needs.
PackedStateSet::Place PackedStateSet::Find(const std::uint8_t* state, std::uint64_t hash) const {
    Place place;
    place.hash = hash;
    const std::size_t mask = table_.size() - 1;
    const std::uint64_t tag = place.hash >> 32;
    for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
        const std::uint64_t entry = table_[i];
        if (entry == 0) {
            place.slot = i;
            return place;
        }
        // The upper half of the hash only filters out most other positions; equal bytes decide.
        if ((entry >> 32) == tag) {
            const auto id = static_cast<std::uint32_t>(entry) - 1;
            if (std::memcmp(At(id), state, stateBytes_) == 0) {
                place.id = id;
                place.slot = i;
                return place;
            }
        }
    }
}

std::uint32_t PackedStateSet::Add(const std::uint8_t* state, const Place& place) {
    assert(!place.Found() && table_[place.slot] == 0);
    return Store(state, place, true);
}

std::uint32_t PackedStateSet::AddAgain(const std::uint8_t* state, const Place& place) {
    assert(place.Found() && static_cast<std::uint32_t>(table_[place.slot]) == place.id + 1);
    return Store(state, place, false);
}

// Both ways of adding end here. With newSlot false the entry in the slot is replaced, so used_
// stays as it is and the table need not grow.
std::uint32_t PackedStateSet::Store(const std::uint8_t* state, const Place& place, bool newSlot) {
    const auto id = static_cast<std::uint32_t>(size_);
    assert(id < kNone - 1);
    const bool newBlock = (id & blockMask_) == 0;
    // Half full at most keeps the probes short.
    const bool grows = newSlot && 2 * (used_ + 1) > table_.size();
    const std::uint64_t more = (newBlock ? stateBytes_ << blockBits_ : 0) +
                               (grows ? table_.size() * sizeof(std::uint64_t) : 0);
    // The first test keeps the subtraction from wrapping when the set already holds more than its
    // budget, as after a lowered SetBudget. Nothing has changed yet, so a refusal leaves the set
    // as it was.
    if (more > 0 && (Bytes() > budget_ || more > budget_ - Bytes())) return kNone;
    // Left uninitialised, as every byte is written before it is read; the web build's library
    // has no make_unique_for_overwrite.
    if (newBlock) blocks_.emplace_back(new std::uint8_t[stateBytes_ << blockBits_]);
    std::memcpy(blocks_.back().get() + static_cast<std::size_t>(id & blockMask_) * stateBytes_,
                state, stateBytes_);
    // Written before Grow, because place.slot counts in the present table; Grow then carries the
    // entry over. The number plus one keeps an entry from being 0, the mark of a free slot.
    table_[place.slot] = (place.hash >> 32) << 32 | (id + 1);
    ++size_;
    used_ += newSlot;
    if (grows) Grow();
    return id;
}

// Does all allocation and counting up front, so that Put touches neither the vectors' sizes nor
// the counters and can run in several threads.
std::uint32_t PackedStateSet::Reserve(std::size_t ids, std::size_t slots) {
    assert(size_ + ids < kNone);
    // Rounds up to whole blocks: with 32768 positions a block, 32760 kept and 10 more give 65537
    // >> 15 = 2 blocks.
    const std::size_t blocksAfter = (size_ + ids + blockMask_) >> blockBits_;
    std::size_t tableAfter = table_.size();
    while (2 * (used_ + slots) > tableAfter) tableAfter *= 2;
    const std::uint64_t more =
        (blocksAfter - blocks_.size()) * (stateBytes_ << blockBits_) +
        (tableAfter > table_.size() ? tableAfter * sizeof(std::uint64_t) : 0);
    if (more > 0 && (Bytes() > budget_ || more > budget_ - Bytes())) return kNone;
    while (blocks_.size() < blocksAfter)
        blocks_.emplace_back(new std::uint8_t[stateBytes_ << blockBits_]);
    while (table_.size() < tableAfter) Grow();
    const auto first = static_cast<std::uint32_t>(size_);
    size_ += ids;
    used_ += slots;
    return first;
}

void PackedStateSet::Put(std::uint32_t id, std::uint32_t old, const std::uint8_t* state,
                         std::uint64_t hash) {
    std::memcpy(
        blocks_[id >> blockBits_].get() + static_cast<std::size_t>(id & blockMask_) * stateBytes_,
        state, stateBytes_);
    // Other threads fill other slots meanwhile; a slot is taken by one atomic exchange, so two
    // positions never land in one slot, and a slot that holds `old` is this position's alone.
    const std::size_t mask = table_.size() - 1;
    const std::uint64_t entry = (hash >> 32) << 32 | (id + 1);
    // With a number in `old` the walk passes over free slots too, so that number must still own a
    // slot. A thread that loses the race for a free slot moves on to the next one. Relaxed order
    // does not publish the copied bytes, so the threads must be synchronised by other means before
    // Find reads them.
    for (std::size_t i = (hash >> 32) & mask;; i = (i + 1) & mask) {
        std::uint64_t* slot = &table_[i];
        std::uint64_t seen = __atomic_load_n(slot, __ATOMIC_RELAXED);
        if (old != kNone) {
            if (static_cast<std::uint32_t>(seen) == old + 1) {
                __atomic_store_n(slot, entry, __ATOMIC_RELAXED);
                return;
            }
        } else if (seen == 0 && __atomic_compare_exchange_n(slot, &seen, entry, false,
                                                            __ATOMIC_RELAXED, __ATOMIC_RELAXED)) {
            return;
        }
    }
}

// `added` is set before the budget is asked, so it is true as well when the result is kNone.
std::uint32_t PackedStateSet::Insert(const std::uint8_t* state, bool* added) {
    const Place place = Find(state);
    if (added) *added = !place.Found();
    return place.Found() ? place.id : Add(state, place);
}

std::uint64_t PackedStateSet::Bytes() const {
    return static_cast<std::uint64_t>(blocks_.size()) * (stateBytes_ << blockBits_) +
           table_.size() * sizeof(std::uint64_t);
}

std::uint64_t PackedStateSet::PeakBytesAfter(std::size_t adds) const {
    // One block more than the whole blocks in `adds`, since even a few positions can overrun the
    // last block.
    std::uint64_t bytes = Bytes() + (static_cast<std::uint64_t>(stateBytes_) << blockBits_) *
                                        ((adds >> blockBits_) + 1);
    if (2 * (used_ + adds) > table_.size()) bytes += 2 * table_.size() * sizeof(std::uint64_t);
    return bytes;
}

// Changes the slot of entries, so a Place found earlier no longer holds. Entries are known to
// differ, so each goes into the first free slot without a comparison.
void PackedStateSet::Grow() {
    std::vector<std::uint64_t> old(table_.size() * 2, 0);
    old.swap(table_);
    const std::size_t mask = table_.size() - 1;
    for (const std::uint64_t entry : old) {
        if (entry == 0) continue;
        // The entry keeps the hash's high half, which places it: no position is read again.
        std::size_t i = (entry >> 32) & mask;
        while (table_[i] != 0) i = (i + 1) & mask;
        table_[i] = entry;
    }
}
