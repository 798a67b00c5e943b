// The open buckets of the scheduler's queue by the exact clock reading at which they are due, so
// that every wait ending at one reading joins one bucket, however the waits of a phase interleave.
// Open addressing on the reading's bits with linear probing and backward-shift erase: no heap
// allocation once the table has grown to the most buckets a game keeps open at a time.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace lifesim {

class DueIndex {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    std::uint32_t find(double due) const {
        if (cells_.empty()) return kNone;
        const std::uint64_t key = std::bit_cast<std::uint64_t>(due);
        for (std::size_t i = home(key);; i = (i + 1) & mask_) {
            const Cell& c = cells_[i];
            if (c.bucket == kNone) return kNone;
            if (c.key == key) return c.bucket;
        }
    }

    // due must not be in the index yet.
    void insert(double due, std::uint32_t bucket) {
        if ((count_ + 1) * 2 > cells_.size()) grow();
        place(std::bit_cast<std::uint64_t>(due), bucket);
        ++count_;
    }

    void erase(double due) {
        if (cells_.empty()) return;
        const std::uint64_t key = std::bit_cast<std::uint64_t>(due);
        std::size_t i = home(key);
        for (;; i = (i + 1) & mask_) {
            if (cells_[i].bucket == kNone) return;
            if (cells_[i].key == key) break;
        }
        // Shift later cells of the run back over the hole, so that no search stops short.
        for (std::size_t j = (i + 1) & mask_;; j = (j + 1) & mask_) {
            if (cells_[j].bucket == kNone) break;
            const std::size_t want = home(cells_[j].key);
            if (((j - want) & mask_) >= ((j - i) & mask_)) {
                cells_[i] = cells_[j];
                i = j;
            }
        }
        cells_[i].bucket = kNone;
        --count_;
    }

    std::size_t size() const { return count_; }

private:
    struct Cell {
        std::uint64_t key = 0;
        std::uint32_t bucket = kNone;
    };

    std::size_t home(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_) & mask_;
    }
    void place(std::uint64_t key, std::uint32_t bucket) {
        std::size_t i = home(key);
        while (cells_[i].bucket != kNone) i = (i + 1) & mask_;
        cells_[i] = Cell{key, bucket};
    }
    void grow() {
        std::vector<Cell> old = std::move(cells_);
        const std::size_t size = old.empty() ? 64 : old.size() * 2;
        cells_.assign(size, Cell{});
        mask_ = size - 1;
        shift_ = 64 - std::countr_zero(size);
        for (const Cell& c : old)
            if (c.bucket != kNone) place(c.key, c.bucket);
    }

    std::vector<Cell> cells_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::size_t count_ = 0;
};

} // namespace lifesim
