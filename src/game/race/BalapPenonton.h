#pragma once
// The race crowd. For now only the race device tier, which the AI field, the recorder, the
// crowd and the street people size their work by.

#include <functional>
#include <optional>

#include "platform/core/Component.h"

namespace zup::game {

class BalapPenonton : public Behaviour {
public:
    /// What the device scorer knows: its chosen category and its two lowest categories,
    /// compared by identity (null chosen = not scored yet).
    struct Kategori {
        const void* terpilih = nullptr;
        const void* performaRendah = nullptr;
        const void* performaSedang = nullptr;
    };
    /// Filled by the device scorer while one exists; unset or none = no scorer in the scene.
    static inline std::function<std::optional<Kategori>()> perangkat;

    /// 0 on the weakest devices, 1 on medium ones, 2 otherwise; read anew at each call.
    static int TierBalap();
};

}  // namespace zup::game
