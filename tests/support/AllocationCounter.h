#pragma once
// Counts every allocation of the test program that includes this, so a benchmark
// can show a frame allocates nothing. Include it in one source file of a program
// only: it replaces the global operator new and delete. Sanitizer builds keep
// their own allocator (a replaced one would mismatch theirs), so there the count
// stays 0 and a comparison holds trivially.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ZUP_ALOKATOR_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZUP_ALOKATOR_SANITIZER 1
#endif
#endif

namespace zup::test {
inline std::atomic<uint64_t> gAlokasi{0};
}  // namespace zup::test

#ifndef ZUP_ALOKATOR_SANITIZER
void* operator new(std::size_t n) {
    ++zup::test::gAlokasi;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Freed as allocated (the compiler cannot tell the replaced pair apart from a mismatch).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif
