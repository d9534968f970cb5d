#pragma once
// The gentle garbage collection of the graphics-quality features: a collection
// only when memory grew past a limit since the last one. Until that feature
// exists the routine ends at once.
#include <cstdint>
#include <functional>

#include "platform/core/Routine.h"

namespace zup::game {

class GCLembut {
public:
    /// Filled by the memory feature; unset: nothing to collect.
    static inline std::function<Routine(std::int64_t batasTumbuh)> kait;
    static Routine KumpulkanKalauPerlu(std::int64_t batasTumbuh);
};

inline Routine GCLembut::KumpulkanKalauPerlu(std::int64_t batasTumbuh) {
    if (kait) co_await kait(batasTumbuh);
}

}  // namespace zup::game
