#pragma once
// The global wind the cloth leans into: the last enabled wind map's, else a light breeze.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace zup::game {

class AnginMap : public Behaviour {
public:
    Vector3 arah{1, 0, 0.3f};
    float kekuatan = 2;

    static Vector3 Angin();

    void onEnable() override;
    void onDisable() override;

private:
    static inline Ref<AnginMap> _aktif;
};

}  // namespace zup::game
