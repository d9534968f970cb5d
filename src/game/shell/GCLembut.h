#pragma once
// Gentle garbage collection: collections spread over frames, and a collection
// only when the heap grew past a limit since the last one. Our heap frees on
// its own, so one collection is a single trim of the allocator (there are no
// slices to spread). The "only when needed" check is filled by the memory
// feature; unset, nothing is collected there.
#include <cstdint>
#include <functional>

#include "platform/core/Memori.h"
#include "platform/core/Routine.h"

namespace zup::game {

class GCLembut {
public:
    static inline bool Aktif = true;
    /// KumpulkanKalauPerlu may skip a collection.
    static inline bool HanyaKalauPerlu = true;
    /// Heap bytes right after the last collection run here; -1: none yet.
    static inline std::int64_t _heapSesudahPaksa = -1;
    static inline int JumlahDilewati = 0;

    /// Filled by the memory feature; unset: nothing to collect.
    static inline std::function<Routine(std::int64_t batasTumbuh)> kait;
    /// A collection within jatahNs of work per frame; callers wait for it to end.
    static Routine Kumpulkan(std::uint64_t jatahNs);
    static Routine KumpulkanKalauPerlu(std::int64_t batasTumbuh);
};

inline Routine GCLembut::Kumpulkan(std::uint64_t jatahNs) {
    (void)jatahNs;  // a full collection at once: there is no incremental collector to slice
    Memori::kumpulkan();
    _heapSesudahPaksa = Memori::heapTerpakai();
    co_return;
}

inline Routine GCLembut::KumpulkanKalauPerlu(std::int64_t batasTumbuh) {
    if (kait) co_await kait(batasTumbuh);
}

}  // namespace zup::game
