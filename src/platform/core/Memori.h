#pragma once
// The process heap as the memory features see it: how much is in use, and a
// full collection (freed blocks handed back to the system). C++ frees on its
// own, so "collecting" only trims what the allocator still holds.
#include <cstdint>

namespace zup {

class Memori {
public:
    /// Bytes of heap in use (small blocks and mapped ones).
    static std::int64_t heapTerpakai();
    /// Bytes the allocator holds from the system, in use or free.
    static std::int64_t heapDipesan();
    /// Returns the allocator's free memory to the system; bytes the heap shrank by.
    static std::int64_t kumpulkan();
    /// Collections run so far (tests).
    static int jumlahKumpul();
};

}  // namespace zup
