// state_set.h: the set of packed positions that a search has met, each kept once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

// Returns the 64-bit hash of a packed position's bytes.
std::uint64_t HashBytes(const std::uint8_t* bytes, std::size_t size);

// Packed positions of one size, numbered from 0 in the order added, found again by their
// bytes: open addressing over their hashes, the positions themselves in blocks that never
// move. It grows as it fills, but never past the bytes it is allowed.
class PackedStateSet {
  public:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    static constexpr std::uint64_t kNoBudget = std::numeric_limits<std::uint64_t>::max();

    // Where a position is, or would go.
    struct Place {
        std::uint32_t id = kNone;  // kNone: not in the set
        std::uint64_t hash = 0;
        std::size_t slot = 0;

        bool Found() const { return id != kNone; }
    };

    // Keeps positions of `stateBytes` bytes each, in at most `budgetBytes` bytes.
    explicit PackedStateSet(std::size_t stateBytes = 1, std::uint64_t budgetBytes = kNoBudget);

    // Empties the set for positions of `stateBytes` bytes; keeps the budget.
    void Reset(std::size_t stateBytes);
    // Sets the bytes that the set may hold; it then refuses to grow past them.
    void SetBudget(std::uint64_t bytes) { budget_ = bytes; }

    // Looks a position up.
    Place Find(const std::uint8_t* state) const;
    // Looks a position up by the hash that HashBytes gave for it.
    Place Find(const std::uint8_t* state, std::uint64_t hash) const;
    // Tells whether a place that Find gave still stands: the table has not grown since
    // (TableSize() tells), and its slot still holds the position found, or still nothing.
    // Positions added since at other slots leave it standing, since a position always goes
    // into the first free slot of its probe sequence.
    bool Stands(const Place& place) const {
        const std::uint64_t entry = table_[place.slot];
        return place.Found() ? static_cast<std::uint32_t>(entry) == place.id + 1 : entry == 0;
    }
    // Returns the number of slots of the table, which changes only when it grows.
    std::size_t TableSize() const { return table_.size(); }
    // Asks the processor to fetch the table's slot of a hash ahead of a look-up.
    void Prefetch(std::uint64_t hash) const {
        __builtin_prefetch(&table_[(hash >> 32) & (table_.size() - 1)]);
    }
    // Adds a position that Find did not find, at the place it gave, unless no other position
    // came in between; returns its number, or kNone when the budget leaves no room for it.
    std::uint32_t Add(const std::uint8_t* state, const Place& place);
    // Keeps a position that Find found once more, under a new number, which Find gives from
    // then on; the old number keeps its bytes. A search that files what it knows of a position
    // by number starts it afresh so. Returns kNone when the budget leaves no room.
    std::uint32_t AddAgain(const std::uint8_t* state, const Place& place);
    // Makes room for `ids` more positions, `slots` of them in slots of their own, and numbers
    // them from Size() on; they are then put in place with Put, by several threads at once if
    // need be. Returns the first number, or kNone when the budget leaves no room.
    std::uint32_t Reserve(std::size_t ids, std::size_t slots);
    // Puts position `id`, reserved, in place: the bytes of `state` under its number, and in the
    // table at the slot of number `old`, which it takes over as AddAgain does, or with kNone in
    // a free slot of its probe sequence. Threads may put positions of different bytes at once.
    void Put(std::uint32_t id, std::uint32_t old, const std::uint8_t* state, std::uint64_t hash);
    // Finds a position or adds it; `added` tells which. Returns kNone when it is new and there
    // is no room for it.
    std::uint32_t Insert(const std::uint8_t* state, bool* added = nullptr);

    // Returns the bytes of position `id`.
    const std::uint8_t* At(std::uint32_t id) const {
        return blocks_[id >> blockBits_].get() +
               static_cast<std::size_t>(id & blockMask_) * stateBytes_;
    }
    // Returns the number of positions kept, each number counted.
    std::size_t Size() const { return size_; }
    // Returns the size of one position.
    std::size_t StateBytes() const { return stateBytes_; }
    // Returns the bytes that the positions and the table take.
    std::uint64_t Bytes() const;
    // Returns the most bytes the set may take while it adds `adds` more positions: their new
    // blocks, and the old and the new table side by side while the table grows.
    std::uint64_t PeakBytesAfter(std::size_t adds) const;

  private:
    void Grow();
    std::uint32_t Store(const std::uint8_t* state, const Place& place, bool newSlot);

    std::size_t stateBytes_ = 1;
    std::uint64_t budget_;
    int blockBits_ = 0;
    std::uint32_t blockMask_ = 0;
    std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
    // The hash's high half over the position's number plus one; 0 is a free slot.
    std::vector<std::uint64_t> table_;
    std::size_t size_ = 0;
    // Slots taken.
    std::size_t used_ = 0;
};
