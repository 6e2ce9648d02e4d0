// best_first.cpp: A* over packed states of both lives, with a table that keeps each state once.
#include "tools/sim/best_first.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kNoParent = 0xffffffffu;
// f is kept in sixteenths of a press, so that a weight such as 1.5 still orders states finely.
constexpr int kFixed = 16;
constexpr int kMaxCost = 0xffff;

// A stored state's way from the start.
struct Record {
    std::uint32_t parent;
    std::uint16_t g;
    std::uint8_t move;
    // A cheaper way to the same state was found later; this record is skipped.
    std::uint8_t superseded;
};

// The open list: a stack of states for each f, in sixteenths of a press. The last state pushed
// on a stack is taken first, which prefers the deeper of equal f without a sort.
class OpenList {
  public:
    void Push(std::size_t f, std::uint32_t node) {
        if (f >= buckets_.size()) {
            buckets_.resize(f + 1);
            bytes_ = bytes_ - tableBytes_ + buckets_.capacity() * sizeof(Bucket);
            tableBytes_ = buckets_.capacity() * sizeof(Bucket);
        }
        Bucket& bucket = buckets_[f];
        const std::size_t before = bucket.capacity();
        bucket.push_back(node);
        bytes_ += (bucket.capacity() - before) * sizeof(std::uint32_t);
        least_ = std::min(least_, f);
        ++size_;
    }
    bool Empty() const { return size_ == 0; }
    // Returns the bytes the list holds: its stacks' room, which a pop does not give back.
    std::size_t Bytes() const { return bytes_; }
    // Returns the least f of a state still open; the list must not be empty.
    std::size_t LeastF() {
        while (buckets_[least_].empty()) ++least_;
        return least_;
    }
    // Takes a state of the least f.
    std::uint32_t Pop() {
        auto& bucket = buckets_[LeastF()];
        const std::uint32_t node = bucket.back();
        bucket.pop_back();
        --size_;
        return node;
    }

  private:
    using Bucket = std::vector<std::uint32_t>;
    std::vector<Bucket> buckets_;
    std::size_t least_ = 0;
    std::size_t size_ = 0;
    std::size_t bytes_ = 0;
    std::size_t tableBytes_ = 0;
};

std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ull;
    return h ^ (h >> 29);
}

}  // namespace

std::uint64_t HashState(const std::uint8_t* bytes, std::size_t n) {
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ n;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        h = Mix(h ^ word) * 0x94d049bb133111ebull;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, n - i);
    return Mix(h ^ tail);
}

namespace {

// One run of the search, with its stored states, their records, the table and the open list.
class Search {
  public:
    Search(LifePair& pair, const TourBound& bound, const SearchOptions& options)
        : pair_(pair), bound_(bound), options_(options), stride_(pair.StateBytes()) {
        slots_.assign(std::size_t{1} << 10, 0);
    }

    SearchResult Run();

  private:
    std::uint64_t* Slot(const std::uint8_t* state, std::uint64_t hash);
    void Grow();
    void Add(const std::uint8_t* state, std::uint64_t* slot, std::uint64_t hash,
             std::uint32_t parent, int move, int g, int h);
    void Expand(std::uint32_t node);
    SearchLimit OutOfBudget();
    std::uint64_t PeakBytes() const;
    void Report(bool last);
    std::vector<int> PathTo(std::uint32_t node) const;
    const std::uint8_t* StateOf(std::uint32_t node) const {
        return &states_[node >> kChunkBits][(node & kChunkMask) * stride_];
    }

    LifePair& pair_;
    const TourBound& bound_;
    const SearchOptions& options_;
    const std::size_t stride_;
    // The states in chunks of equal size, which never move once written.
    static constexpr int kChunkBits = 16;
    static constexpr std::uint32_t kChunkMask = (1u << kChunkBits) - 1;
    std::vector<std::unique_ptr<std::uint8_t[]>> states_;
    std::vector<Record> records_;
    // Open addressing: the hash's high half over the node's number plus one; 0 is a free slot.
    std::vector<std::uint64_t> slots_;
    std::size_t used_ = 0;
    OpenList open_;
    std::vector<std::uint8_t> parent_;
    std::vector<std::uint8_t> child_;
    long long expanded_ = 0;
    std::size_t lastF_ = 0;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastReport_ = start_;
    long long lastNodes_ = 0;
};

std::uint64_t* Search::Slot(const std::uint8_t* state, std::uint64_t hash) {
    const std::size_t mask = slots_.size() - 1;
    const std::uint64_t tag = hash >> 32;
    for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
        std::uint64_t& slot = slots_[i];
        if (slot == 0) return &slot;
        if ((slot >> 32) == tag &&
            std::memcmp(StateOf(static_cast<std::uint32_t>(slot) - 1), state, stride_) == 0) {
            return &slot;
        }
    }
}

void Search::Grow() {
    std::vector<std::uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (std::uint64_t slot : old) {
        if (slot == 0) continue;
        // The slot keeps the hash's high half, which places it: no state is read again.
        std::size_t i = (slot >> 32) & mask;
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

void Search::Add(const std::uint8_t* state, std::uint64_t* slot, std::uint64_t hash,
                 std::uint32_t parent, int move, int g, int h) {
    const auto node = static_cast<std::uint32_t>(records_.size());
    if ((node & kChunkMask) == 0) {
        states_.push_back(std::make_unique<std::uint8_t[]>(stride_ << kChunkBits));
    }
    std::memcpy(&states_.back()[(node & kChunkMask) * stride_], state, stride_);
    records_.push_back({parent, static_cast<std::uint16_t>(g), static_cast<std::uint8_t>(move), 0});
    if (*slot == 0) ++used_;
    *slot = (hash >> 32) << 32 | (node + 1);
    open_.Push(static_cast<std::size_t>(kFixed * g + std::llround(kFixed * options_.weight * h)),
               node);
}

void Search::Expand(std::uint32_t node) {
    parent_.assign(StateOf(node), StateOf(node) + stride_);
    const int g = records_[node].g + 1;
    if (g >= kMaxCost) return;
    for (int move = 0; move < kMoveCount; ++move) {
        if (!pair_.Play(parent_.data(), move, child_.data())) continue;
        const std::uint64_t hash = HashState(child_.data(), stride_);
        std::uint64_t* slot = Slot(child_.data(), hash);
        if (*slot != 0) {
            Record& known = records_[static_cast<std::uint32_t>(*slot) - 1];
            if (known.g <= g) continue;
            known.superseded = 1;
        }
        const int h = bound_.Estimate(child_.data());
        if (h >= TourBound::kHopeless || (options_.below > 0 && g + h >= options_.below)) continue;
        Add(child_.data(), slot, hash, node, move, g, h);
        if (used_ * 2 > slots_.size()) Grow();
    }
}

// The bytes the search holds now, plus what its next expansion may add at its peak: a new chunk
// of states, and the old and the new room side by side when the records or the table grow.
std::uint64_t Search::PeakBytes() const {
    const std::uint64_t chunk = stride_ << kChunkBits;
    std::uint64_t bytes = states_.size() * chunk + records_.capacity() * sizeof(Record) +
                          slots_.size() * sizeof(std::uint64_t) + open_.Bytes();
    bytes += chunk;
    if (records_.size() + kMoveCount > records_.capacity())
        bytes += 2 * std::max<std::size_t>(records_.capacity(), 1) * sizeof(Record);
    if ((used_ + kMoveCount) * 2 > slots_.size())
        bytes += 2 * slots_.size() * sizeof(std::uint64_t);
    return bytes;
}

SearchLimit Search::OutOfBudget() {
    const auto nodes = static_cast<long long>(records_.size());
    if (nodes >= options_.maxNodes) return SearchLimit::Nodes;
    if (PeakBytes() > options_.maxBytes) return SearchLimit::Memory;
    if (expanded_ % 1024 != 0) return SearchLimit::None;
    const auto now = Clock::now();
    if (options_.progress && now - lastReport_ >= std::chrono::seconds(1)) Report(false);
    return std::chrono::duration<double>(now - start_).count() >= options_.maxSeconds
               ? SearchLimit::Seconds
               : SearchLimit::None;
}

// One line: states stored and expanded, the rate, the f being expanded and the time.
void Search::Report(bool last) {
    const auto now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    const double span = std::chrono::duration<double>(now - lastReport_).count();
    const auto nodes = static_cast<long long>(records_.size());
    const double rate = span > 0 ? static_cast<double>(nodes - lastNodes_) / span : 0;
    *options_.progress << "nodes " << nodes << ", expanded " << expanded_ << ", "
                       << std::llround(rate) << " nodes/s, best f "
                       << static_cast<double>(lastF_) / kFixed << ", " << elapsed << " s"
                       << (last ? "\n" : "\r") << std::flush;
    lastReport_ = now;
    lastNodes_ = nodes;
}

std::vector<int> Search::PathTo(std::uint32_t node) const {
    std::vector<int> moves;
    for (; records_[node].parent != kNoParent; node = records_[node].parent) {
        moves.push_back(records_[node].move);
    }
    std::reverse(moves.begin(), moves.end());
    return moves;
}

SearchResult Search::Run() {
    SearchResult result;
    parent_.resize(stride_);
    child_.resize(stride_);
    const int rootBound = bound_.Estimate(pair_.Start());
    result.lowerBound = rootBound;
    if (rootBound < TourBound::kHopeless && (options_.below == 0 || rootBound < options_.below)) {
        const std::uint64_t hash = HashState(pair_.Start(), stride_);
        Add(pair_.Start(), Slot(pair_.Start(), hash), hash, kNoParent, 0, 0, rootBound);
    }
    bool stopped = false;
    while (!open_.Empty()) {
        result.stoppedBy = OutOfBudget();
        if (result.stoppedBy != SearchLimit::None) {
            stopped = true;
            break;
        }
        lastF_ = open_.LeastF();
        const std::uint32_t node = open_.Pop();
        if (records_[node].superseded) continue;
        if (LifePair::Header(StateOf(node)).flags & kLevelSolved) {
            result.found = true;
            result.moves = PathTo(node);
            break;
        }
        ++expanded_;
        Expand(node);
    }
    const bool exact = options_.weight == 1.0;
    if (result.found && exact) {
        result.lowerBound = static_cast<int>(result.moves.size());
    } else if (stopped && exact && !open_.Empty()) {
        // Some state on a cheapest solution's way is still open, and its f does not exceed the
        // solution's cost.
        const std::size_t least = open_.LeastF();
        result.lowerBound =
            std::max<int>(rootBound, static_cast<int>((least + kFixed - 1) / kFixed));
    } else if (!result.found && !stopped) {
        result.exhausted = true;
        result.lowerBound = options_.below > 0 ? options_.below : TourBound::kHopeless;
    }
    result.nodes = static_cast<long long>(records_.size());
    result.expanded = expanded_;
    result.seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    if (options_.progress) Report(true);
    return result;
}

}  // namespace

std::uint64_t DefaultSearchBytes() {
    std::ifstream meminfo("/proc/meminfo");
    std::uint64_t available = 0;
    for (std::string name; meminfo >> name;) {
        std::uint64_t kilobytes = 0;
        if (name == "MemAvailable:" && meminfo >> kilobytes) {
            available = kilobytes << 10;
            break;
        }
        meminfo.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    if (available == 0) {
        const long pages = sysconf(_SC_AVPHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGESIZE);
        if (pages > 0 && pageSize > 0)
            available = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    }
    return available / 2;
}

SearchResult SearchBothLives(LifePair& pair, const TourBound& bound, const SearchOptions& options) {
    Search search(pair, bound, options);
    return search.Run();
}
