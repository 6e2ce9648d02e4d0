// best_first.cpp: A* over packed states of both lives, with a set that keeps each state once.
#include "tools/sim/best_first.h"

#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "game/state_set.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kNoParent = 0xffffffffu;
// f is kept in sixteenths of a press, so that a weight such as 1.5 still orders states finely.
constexpr int kFixed = 16;
constexpr int kMaxCost = 0xffff;

// A stored state's way from the start; a state and its record share their number.
struct Record {
    std::uint32_t parent;
    std::uint16_t g;
    std::uint8_t move;
    // A cheaper way to the same state was found later, stored again under a number of its own;
    // this record is skipped.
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

}  // namespace

namespace {

// One run of the search, with its stored states, their records, the table and the open list.
class Search {
  public:
    Search(LifePair& pair, const TourBound& bound, const SearchOptions& options)
        : pair_(pair),
          bound_(bound),
          options_(options),
          stride_(pair.StateBytes()),
          states_(stride_) {}

    SearchResult Run();

  private:
    void Add(std::uint32_t node, std::uint32_t parent, int move, int g, int h);
    void Expand(std::uint32_t node);
    SearchLimit OutOfBudget();
    std::uint64_t PeakBytes() const;
    void Report(bool last);
    std::vector<int> PathTo(std::uint32_t node) const;
    const std::uint8_t* StateOf(std::uint32_t node) const { return states_.At(node); }

    LifePair& pair_;
    const TourBound& bound_;
    const SearchOptions& options_;
    const std::size_t stride_;
    // The states, found again by their bytes, and the ways to them.
    PackedStateSet states_;
    std::vector<Record> records_;
    OpenList open_;
    std::vector<std::uint8_t> parent_;
    std::vector<std::uint8_t> child_;
    long long expanded_ = 0;
    std::size_t lastF_ = 0;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastReport_ = start_;
    long long lastNodes_ = 0;
};

void Search::Add(std::uint32_t node, std::uint32_t parent, int move, int g, int h) {
    assert(node == records_.size());
    records_.push_back({parent, static_cast<std::uint16_t>(g), static_cast<std::uint8_t>(move), 0});
    open_.Push(static_cast<std::size_t>(kFixed * g + std::llround(kFixed * options_.weight * h)),
               node);
}

void Search::Expand(std::uint32_t node) {
    parent_.assign(StateOf(node), StateOf(node) + stride_);
    const int g = records_[node].g + 1;
    if (g >= kMaxCost) return;
    for (int move = 0; move < kMoveCount; ++move) {
        if (!pair_.Play(parent_.data(), move, child_.data())) continue;
        const PackedStateSet::Place place = states_.Find(child_.data());
        if (place.Found()) {
            Record& known = records_[place.id];
            if (known.g <= g) continue;
            known.superseded = 1;
        }
        const int h = bound_.Estimate(child_.data());
        if (h >= TourBound::kHopeless || (options_.below > 0 && g + h >= options_.below)) continue;
        const std::uint32_t stored = place.Found() ? states_.AddAgain(child_.data(), place)
                                                   : states_.Add(child_.data(), place);
        if (stored == PackedStateSet::kNone) return;
        Add(stored, node, move, g, h);
    }
}

// The bytes the search holds now, plus what its next expansion may add at its peak: new blocks
// of states, and the old and the new room side by side when the records or the table grow.
std::uint64_t Search::PeakBytes() const {
    std::uint64_t bytes = states_.PeakBytesAfter(kMoveCount) +
                          records_.capacity() * sizeof(Record) + open_.Bytes();
    if (records_.size() + kMoveCount > records_.capacity())
        bytes += 2 * std::max<std::size_t>(records_.capacity(), 1) * sizeof(Record);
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
        Add(states_.Insert(pair_.Start()), kNoParent, 0, 0, rootBound);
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
        if (LifePair::Solved(StateOf(node))) {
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
