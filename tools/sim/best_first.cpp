// best_first.cpp: A* over packed states of both lives, with a set that keeps each state once.
#include "tools/sim/best_first.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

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

// The states expanded at once: taken together from the least f, their moves played on all
// threads, their children then stored as if one by one in the order of the states and their
// moves, so that the search does not depend on the number of threads. A large batch gives a thread
// that wakes late, on a busy machine, still work to share: with 256 states the second thread took 8
// % of level 13's states, with 4,096 40 %.
constexpr int kBatch = 4096;
// States a thread takes from the batch at a time.
constexpr int kChunk = 8;
// The children of a batch are stored in parts by their hash, so that the threads store them at
// once: equal children fall into one part, where they are sifted in the one order of the batch.
constexpr int kParts = 16;

// A child of the batch: its state's place in the batch times kMoveCount, plus its place among
// the state's children.
using ChildRef = std::uint32_t;
constexpr ChildRef kNoChild = 0xffffffffu;

// What the sifting of the batch made of a child.
enum class Fate : std::uint8_t {
    Dropped,   // an earlier child of the batch is the same state, reached as cheaply
    Kept,      // stored
    Bettered,  // stored, but a later child of the batch is the same state, reached more cheaply
};

// A state of the batch and what its moves gave.
struct Expansion {
    std::uint32_t node = 0;
    int g = 0;
    int count = 0;  // children kept, in the first `count` places below
    std::array<std::uint8_t, kMoveCount> moves{};
    std::array<int, kMoveCount> h{};
    std::array<PackedStateSet::Place, kMoveCount> place{};
    std::array<Fate, kMoveCount> fate{};
    // The child of the batch before it that is the same state, bettered by it.
    std::array<ChildRef, kMoveCount> prior{};
    std::array<std::uint32_t, kMoveCount> id{};
};

// The work the threads share, one kind at a time.
enum class Job : std::uint8_t { Generate, Sift, Put };

// One thread's own game and bound: the simulator and the bound's memo are not shared. The bound
// is a copy of the search's own, whose tables are made once; it reads states through the
// search's pair, whose packing it only reads.
struct Player {
    Player(int level, const TourBound& made) : pair(level), bound(made) {}
    LifePair pair;
    TourBound bound;
    std::vector<ChildRef> sieve;
};

// One run of the search, with its stored states, their records, the table and the open list.
class Search {
  public:
    Search(LifePair& pair, const TourBound& bound, const SearchOptions& options)
        : pair_(pair),
          bound_(bound),
          options_(options),
          stride_(pair.StateBytes()),
          states_(stride_),
          parts_(options.threads > 1 ? kParts : 1),
          threads_(std::clamp(options.threads, 1, kMaxSearchThreads)) {
        for (int t = 1; t < threads_; ++t) {
            helpers_.push_back(std::make_unique<Player>(pair.Level(), bound));
        }
        for (int t = 1; t < threads_; ++t) {
            workers_.emplace_back([this, t] { Help(*helpers_[static_cast<std::size_t>(t - 1)]); });
        }
    }
    ~Search() {
        work_.store(kStop, std::memory_order_release);
        work_.notify_all();
        for (std::thread& worker : workers_) worker.join();
    }

    SearchResult Run();

  private:
    void Add(std::uint32_t node, std::uint32_t parent, int move, int g, int h);
    bool TakeBatch(SearchResult& result);
    void RunJob(Job job, int items);
    bool Claim(std::uint64_t& work, int chunk, int& first, int& size);
    void Work(LifePair& pair, const TourBound& bound, std::vector<ChildRef>& sieve,
              std::uint64_t work);
    void Generate(LifePair& pair, const TourBound& bound, int i);
    void Help(Player& player);
    void Deal();
    void Sift(const std::vector<ChildRef>& part, std::vector<ChildRef>& sieve);
    bool Number();
    void Put(const std::vector<ChildRef>& part);
    bool Store();
    const std::uint8_t* ChildAt(ChildRef ref) {
        const Expansion& e = batch_[ref / kMoveCount];
        return ChildOf(ref / kMoveCount, e.moves[ref % kMoveCount]);
    }
    SearchLimit OutOfBudget();
    std::uint64_t PeakBytes() const;
    void Report(bool last);
    std::vector<int> PathTo(std::uint32_t node) const;
    const std::uint8_t* StateOf(std::uint32_t node) const { return states_.At(node); }
    // The child of state `slot` of the batch by `move`.
    std::uint8_t* ChildOf(std::size_t slot, int move) {
        return children_.data() + (slot * kMoveCount + static_cast<std::size_t>(move)) * stride_;
    }

    LifePair& pair_;
    const TourBound& bound_;
    const SearchOptions& options_;
    const std::size_t stride_;
    // The states, found again by their bytes, and the ways to them.
    PackedStateSet states_;
    std::vector<Record> records_;
    OpenList open_;
    // The batch being expanded, its children's bytes, and the next of its states to take.
    std::vector<Expansion> batch_ = std::vector<Expansion>(kBatch);
    int batchSize_ = 0;
    std::vector<std::uint8_t> children_;
    // The batch's children by part, each in the order of their states and moves.
    std::vector<std::vector<ChildRef>> parts_;
    std::vector<ChildRef> sieve_;
    // The job's number in the high half, the next of its items to take in the low half; a
    // thread takes items only while the number is the one it started with, so a late thread
    // never takes items of the next job. The items taken and finished are counted, and the
    // search goes on once all are finished: no thread waits for another to start.
    static constexpr std::uint64_t kStop = ~std::uint64_t{0};
    std::atomic<std::uint64_t> work_{0};
    std::atomic<Job> job_{Job::Generate};
    std::atomic<int> size_{0};
    std::atomic<int> finished_{0};
    // The threads besides this one, each with its own game, meeting at the barrier before and
    // after each job.
    int threads_;
    std::vector<std::unique_ptr<Player>> helpers_;
    std::vector<std::thread> workers_;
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

// Takes up to a batch of states of the least f; false when a solution was taken instead.
bool Search::TakeBatch(SearchResult& result) {
    batchSize_ = 0;
    const std::size_t f = open_.LeastF();
    lastF_ = f;
    while (batchSize_ < kBatch && !open_.Empty() && open_.LeastF() == f) {
        const std::uint32_t node = open_.Pop();
        if (records_[node].superseded) continue;
        if (LifePair::Solved(StateOf(node))) {
            result.found = true;
            result.moves = PathTo(node);
            return false;
        }
        // The batch's records stay from one batch to the next: only these two are new.
        Expansion& e = batch_[static_cast<std::size_t>(batchSize_++)];
        e.node = node;
        e.g = records_[node].g + 1;
    }
    return true;
}

// Takes the next items of the job `work` names; false when it has none left or is over.
bool Search::Claim(std::uint64_t& work, int chunk, int& first, int& size) {
    const std::uint64_t number = work >> 32;
    for (;;) {
        // A failed exchange leaves the word as it is now in `work`: a later job's items are
        // never taken, as they may be of another kind.
        if (work == kStop || (work >> 32) != number) return false;
        size = size_.load(std::memory_order_acquire);
        first = static_cast<int>(work & 0xffffffffu);
        if (first >= size) return false;
        if (work_.compare_exchange_weak(work, work + static_cast<std::uint64_t>(chunk),
                                        std::memory_order_acq_rel))
            return true;
    }
}

// Does the items of the job `work` names as this thread takes them, with its own game, bound
// and sieve.
void Search::Work(LifePair& pair, const TourBound& bound, std::vector<ChildRef>& sieve,
                  std::uint64_t work) {
    const std::uint64_t number = work >> 32;
    const Job job = job_.load(std::memory_order_acquire);
    const int chunk = job == Job::Generate ? kChunk : 1;
    int first = 0;
    int size = 0;
    while ((work >> 32) == number && Claim(work, chunk, first, size)) {
        const int end = std::min(first + chunk, size);
        for (int i = first; i < end; ++i) {
            switch (job) {
                case Job::Generate:
                    Generate(pair, bound, i);
                    break;
                case Job::Sift:
                    Sift(parts_[static_cast<std::size_t>(i)], sieve);
                    break;
                case Job::Put:
                    Put(parts_[static_cast<std::size_t>(i)]);
                    break;
            }
        }
        finished_.fetch_add(end - first, std::memory_order_release);
        work += static_cast<std::uint64_t>(chunk);
    }
}

// Plays the moves of state `i` of the batch.
void Search::Generate(LifePair& pair, const TourBound& bound, int i) {
    Expansion& e = batch_[static_cast<std::size_t>(i)];
    e.count = 0;
    if (e.g >= kMaxCost) return;
    const std::uint8_t* parent = StateOf(e.node);
    // Every move is played first and its slot in the table fetched, so that the look-ups
    // below find their slots in the cache rather than each waiting on memory.
    int played = 0;
    std::array<std::uint64_t, kMoveCount> hashes;
    for (int move = 0; move < kMoveCount; ++move) {
        std::uint8_t* child = ChildOf(static_cast<std::size_t>(i), move);
        if (!pair.Play(parent, move, child)) continue;
        const auto k = static_cast<std::size_t>(played++);
        hashes[k] = HashBytes(child, stride_);
        states_.Prefetch(hashes[k]);
        e.moves[k] = static_cast<std::uint8_t>(move);
    }
    for (int k = 0; k < played; ++k) {
        const int move = e.moves[static_cast<std::size_t>(k)];
        const std::uint8_t* child = ChildOf(static_cast<std::size_t>(i), move);
        // The set and the records change only while the batch is stored, so they are looked up
        // here; a state already reached as cheaply is never stored again.
        const PackedStateSet::Place place =
            states_.Find(child, hashes[static_cast<std::size_t>(k)]);
        if (place.Found() && records_[place.id].g <= e.g) continue;
        const int h = bound.Estimate(child);
        if (h >= TourBound::kHopeless || (options_.below > 0 && e.g + h >= options_.below))
            continue;
        const auto kept = static_cast<std::size_t>(e.count++);
        e.moves[kept] = static_cast<std::uint8_t>(move);
        e.h[kept] = h;
        e.place[kept] = place;
    }
}

// Sleeps until a new job comes, helps with it, and so on until the search ends.
void Search::Help(Player& player) {
    std::uint64_t lastJob = 0;
    for (;;) {
        const std::uint64_t work = work_.load(std::memory_order_acquire);
        if (work == kStop) return;
        if ((work >> 32) == lastJob) {
            work_.wait(work, std::memory_order_acquire);
            continue;
        }
        lastJob = work >> 32;
        Work(player.pair, player.bound, player.sieve, work);
    }
}

// Shares `items` of a job out among the threads, takes part, and returns when all are done.
void Search::RunJob(Job job, int items) {
    finished_.store(0, std::memory_order_relaxed);
    size_.store(items, std::memory_order_relaxed);
    job_.store(job, std::memory_order_relaxed);
    const std::uint64_t work = ((work_.load(std::memory_order_relaxed) >> 32) + 1) << 32;
    work_.store(work, std::memory_order_release);
    if (threads_ > 1) work_.notify_all();
    Work(pair_, bound_, sieve_, work);
    // The items that another thread took may still be under way.
    while (finished_.load(std::memory_order_acquire) < items) std::this_thread::yield();
}

// Deals the children of the batch into parts by their hash, keeping their order.
void Search::Deal() {
    for (std::vector<ChildRef>& part : parts_) part.clear();
    const std::size_t mask = parts_.size() - 1;
    for (int i = 0; i < batchSize_; ++i) {
        const Expansion& e = batch_[static_cast<std::size_t>(i)];
        for (int k = 0; k < e.count; ++k) {
            const std::uint64_t hash = e.place[static_cast<std::size_t>(k)].hash;
            parts_[(hash >> 8) & mask].push_back(static_cast<ChildRef>(i * kMoveCount + k));
        }
    }
}

// Decides which children of a part are stored: a child is dropped when an earlier one of the
// batch is the same state and no dearer, and betters that one when it is cheaper.
void Search::Sift(const std::vector<ChildRef>& part, std::vector<ChildRef>& sieve) {
    std::size_t size = 16;
    while (size < 2 * part.size()) size *= 2;
    const std::size_t mask = size - 1;
    // The latest stored child of each state, plus one; 0 is a free slot.
    sieve.assign(size, 0);
    for (const ChildRef ref : part) {
        Expansion& e = batch_[ref / kMoveCount];
        const std::size_t k = ref % kMoveCount;
        const std::uint64_t hash = e.place[k].hash;
        const std::uint8_t* child = ChildAt(ref);
        e.fate[k] = Fate::Kept;
        e.prior[k] = kNoChild;
        for (std::size_t i = (hash >> 32) & mask;; i = (i + 1) & mask) {
            if (sieve[i] == 0) {
                sieve[i] = ref + 1;
                break;
            }
            const ChildRef other = sieve[i] - 1;
            Expansion& o = batch_[other / kMoveCount];
            const std::size_t ko = other % kMoveCount;
            if (o.place[ko].hash != hash || std::memcmp(ChildAt(other), child, stride_) != 0)
                continue;
            if (o.g <= e.g) {
                e.fate[k] = Fate::Dropped;
            } else {
                o.fate[ko] = Fate::Bettered;
                e.prior[k] = other;
                sieve[i] = ref + 1;
            }
            break;
        }
    }
}

// Numbers the stored children in the order of their states and moves, and files their records
// and open entries; false when the memory ran out.
bool Search::Number() {
    std::size_t ids = 0;
    std::size_t slots = 0;
    for (int i = 0; i < batchSize_; ++i) {
        const Expansion& e = batch_[static_cast<std::size_t>(i)];
        for (std::size_t k = 0; k < static_cast<std::size_t>(e.count); ++k) {
            if (e.fate[k] == Fate::Dropped) continue;
            ++ids;
            slots += e.prior[k] == kNoChild && !e.place[k].Found();
        }
    }
    std::uint32_t id = states_.Reserve(ids, slots);
    if (id == PackedStateSet::kNone) return false;
    for (int i = 0; i < batchSize_; ++i) {
        Expansion& e = batch_[static_cast<std::size_t>(i)];
        for (std::size_t k = 0; k < static_cast<std::size_t>(e.count); ++k) {
            if (e.fate[k] == Fate::Dropped) continue;
            if (e.prior[k] == kNoChild && e.place[k].Found())
                records_[e.place[k].id].superseded = 1;
            e.id[k] = id;
            Add(id, e.node, e.moves[k], e.g, e.h[k]);
            if (e.fate[k] == Fate::Bettered) records_[id].superseded = 1;
            ++id;
        }
    }
    return true;
}

// Puts the stored children of a part in the set under their numbers.
void Search::Put(const std::vector<ChildRef>& part) {
    for (const ChildRef ref : part) {
        const Expansion& e = batch_[ref / kMoveCount];
        const std::size_t k = ref % kMoveCount;
        if (e.fate[k] == Fate::Dropped) continue;
        std::uint32_t old = PackedStateSet::kNone;
        if (e.prior[k] != kNoChild) {
            old = batch_[e.prior[k] / kMoveCount].id[e.prior[k] % kMoveCount];
        } else if (e.place[k].Found()) {
            old = e.place[k].id;
        }
        states_.Put(e.id[k], old, ChildAt(ref), e.place[k].hash);
    }
}

// Stores the children of the batch: the threads sift them by part, one numbers them in order,
// and the threads put them in place by part; false when the memory ran out.
bool Search::Store() {
    Deal();
    const int parts = static_cast<int>(parts_.size());
    RunJob(Job::Sift, parts);
    if (!Number()) return false;
    RunJob(Job::Put, parts);
    return true;
}

// The bytes the search holds now, plus what its next expansion may add at its peak: new blocks
// of states, and the old and the new room side by side when the records or the table grow.
std::uint64_t Search::PeakBytes() const {
    std::uint64_t bytes = states_.PeakBytesAfter(kBatch * kMoveCount) + children_.capacity() +
                          batch_.capacity() * sizeof(Expansion) +
                          records_.capacity() * sizeof(Record) + open_.Bytes();
    if (records_.size() + kBatch * kMoveCount > records_.capacity())
        bytes += 2 * std::max<std::size_t>(records_.capacity(), 1) * sizeof(Record);
    return bytes;
}

SearchLimit Search::OutOfBudget() {
    const auto nodes = static_cast<long long>(records_.size());
    if (nodes >= options_.maxNodes) return SearchLimit::Nodes;
    if (PeakBytes() > options_.maxBytes) return SearchLimit::Memory;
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
    const std::uint8_t* root = options_.from ? options_.from : pair_.Start();
    const int rootBound = bound_.Estimate(root);
    result.lowerBound = rootBound;
    if (rootBound < TourBound::kHopeless && (options_.below == 0 || rootBound < options_.below)) {
        Add(states_.Insert(root), kNoParent, 0, 0, rootBound);
    }
    bool stopped = false;
    bool cutShort = false;
    while (!open_.Empty()) {
        result.stoppedBy = OutOfBudget();
        if (result.stoppedBy != SearchLimit::None) {
            stopped = true;
            break;
        }
        if (!TakeBatch(result)) break;
        children_.resize(static_cast<std::size_t>(batchSize_) * kMoveCount * stride_);
        RunJob(Job::Generate, batchSize_);
        expanded_ += batchSize_;
        if (!Store()) {
            result.stoppedBy = SearchLimit::Memory;
            stopped = true;
            // The batch's states, taken from the open list at f lastF_, are no longer all
            // there nor all expanded.
            cutShort = true;
            break;
        }
    }
    const bool exact = options_.weight == 1.0;
    if (result.found && exact) {
        result.lowerBound = static_cast<int>(result.moves.size());
    } else if (stopped && exact && (cutShort || !open_.Empty())) {
        // Some state on a cheapest solution's way is still open, and its f does not exceed the
        // solution's cost.
        const std::size_t least = cutShort ? lastF_ : open_.LeastF();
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
