#pragma once
// A bi-LED part's running line light in the colour of the bike's LED strip:
// the line fills from its first segment to its last with a fading tail, then
// the follower segments light in turn, once a period.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace zup {
class MeshRenderer;
}

namespace zup::game {

class KolongAnimator;

class BiledGarisAnimator final : public Behaviour {
public:
    std::vector<Ref<MeshRenderer>> urut;
    std::vector<Ref<MeshRenderer>> ikut;
    float periode = 1.6f;
    float ekor = 0.35f;
    float redup = 0.18f;
    float intensitas = 3.5f;
    float updatePerDetik = 30;

    static inline const std::string BaseColor = "_BaseColor";
    static inline const std::string EmissionColor = "_EmissionColor";
    static constexpr Color SUSU{0.86f, 0.88f, 0.92f, 1};

    Ref<KolongAnimator> _sumber;
    MaterialPropertyBlock _mpb;
    float _t = 0;
    float _jeda = 0;
    bool _cariSumber = true;

    /// The line's colour from the strip (white without one).
    Color Warna() const;
    /// Brightness of `urut` segment i and of `ikut` segment i at the clock t.
    float TerangUrut(int i, float t) const;
    float TerangIkut(int i, float t) const;
    /// Shows one segment at brightness b (raised to `redup` by the caller).
    void Pasang(MeshRenderer* m, float b, const Color& c);

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    float kepala(float t) const;
};

}  // namespace zup::game
