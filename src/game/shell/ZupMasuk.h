#pragma once
// Entrance animation of the panel it sits on: whenever it is shown (enabled
// on an active object) the panel slides in from below and fades in, in real
// time. Callers only read and switch the enabled flag.

#include "platform/core/Core.h"
#include "platform/math/Vector2.h"

namespace zup::game {

class ZupMasuk : public Behaviour {
public:
    float durasi = 0.22f;
    /// How far below its place the panel starts, in canvas units.
    float jarak = 40.0f;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    /// True while the animation runs.
    bool SedangMasuk() const { return jalan_; }

private:
    void selesai();
    bool jalan_ = false;
    float waktu_ = 0.0f;
    Vector2 tujuan_;
    float alphaAsli_ = 1.0f;
};

}  // namespace zup::game
