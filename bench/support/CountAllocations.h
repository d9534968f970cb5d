#pragma once
// Counts every allocation of the process, so a frame's share can be read.
// Include from exactly one file of a benchmark program: it replaces the
// global operator new and delete.
#include <atomic>
#include <cstdlib>
#include <new>

namespace zup::bench {
inline std::atomic<long> gAllocations{0};
}  // namespace zup::bench

void* operator new(std::size_t n) {
    ++zup::bench::gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
