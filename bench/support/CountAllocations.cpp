/*
 * Counts each operator new before malloc serves it; a zero size asks for one byte, since malloc(0)
 * may return null.
 */
#include "support/CountAllocations.h"

void* operator new(std::size_t n) {
    ++zup::bench::gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
