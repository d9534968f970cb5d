/*
 * Reads the allocator's own counters through mallinfo2, and measures a trim by comparing the held
 * bytes before and after it.
 */
#include "platform/core/Memori.h"

#include <malloc.h>

#include <atomic>

namespace zup {
namespace {
std::atomic<int> kumpul{0};
}

std::int64_t Memori::heapTerpakai() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<std::int64_t>(m.uordblks + m.hblkhd);
}

std::int64_t Memori::heapDipesan() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<std::int64_t>(m.arena + m.hblkhd);
}

std::int64_t Memori::kumpulkan() {
    const std::int64_t sebelum = heapDipesan();
    malloc_trim(0);
    ++kumpul;
    // Other threads may allocate between the two readings, so this can be negative.
    return sebelum - heapDipesan();
}

int Memori::jumlahKumpul() { return kumpul.load(); }

}  // namespace zup
