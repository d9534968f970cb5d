/*
 * Each refresh turns the clock into a head position running along the segments, derives a
 * brightness per segment from its distance behind that head, and writes colour and emission
 * through a property block. The strip colour is read anew each time, so a recoloured strip shows
 * at the next refresh. Disabling clears the blocks.
 */
#include "game/lights/BiledGarisAnimator.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "game/lights/KolongAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

void BiledGarisAnimator::onEnable() {
    _mpb.clear();
    _sumber = nullptr;
    _cariSumber = true;
}

void BiledGarisAnimator::onDisable() {
    for (const auto* daftar : {&urut, &ikut})
        for (const auto& m : *daftar)
            if (MeshRenderer* r = m.get()) r->clearPropertyBlock();
}

Color BiledGarisAnimator::Warna() const {
    const KolongAnimator* k = _sumber.get();
    if (!k) return Color::white();
    float h = 0, s = 0, v = 0;
    Color::rgbToHsv(k->kolongColor, h, s, v);
    Color c = Color::hsvToRgb(h, s * Mathf::clamp01(k->rgbSaturation),
                              std::max(v, 0.25f) * Mathf::clamp01(k->rgbBrightness), true);
    c.a = 1;
    return c;
}

float BiledGarisAnimator::kepala(float t) const {
    const float m = static_cast<float>(ikut.size());
    // The head runs past 1 so the tail and the followers can finish before the wrap. With three
    // followers and ekor 0.35 it travels to 1.96, while the last follower lights at 1.24 and is
    // out by 1.54.
    const float tambah = m > 0 ? 0.12f * m + 0.25f : 0.0f;
    const float f = t / periode - std::floor(t / periode);
    return (1 + ekor + tambah) * Mathf::clamp01(f);
}

float BiledGarisAnimator::TerangUrut(int i, float t) const {
    const int n = static_cast<int>(urut.size());
    const float x = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    const float c = kepala(t) - x;
    return (c >= 0 && c <= ekor) ? std::exp(-2.5f * c / ekor) : 0.0f;
}

float BiledGarisAnimator::TerangIkut(int i, float t) const {
    const float c = kepala(t) - (1 + 0.12f * static_cast<float>(i));
    return (c >= 0 && c <= 0.3f) ? 1 - c / 0.3f : 0.0f;
}

void BiledGarisAnimator::Pasang(MeshRenderer* m, float b, const Color& c) {
    if (!m) return;
    _mpb.clear();
    _mpb.setColor(BaseColor, SUSU + (c - SUSU) * Mathf::clamp01(b));
    _mpb.setColor(EmissionColor, c * (intensitas * b));
    m->setPropertyBlock(_mpb);
}

void BiledGarisAnimator::update() {
    const float dt = Time::deltaTime();
    _t += dt;
    _jeda += dt;
    // Only the drawing is throttled; _t advances every frame, so the running speed does not depend
    // on updatePerDetik.
    if (_jeda < 1.0f / std::max(updatePerDetik, 0.001f)) return;
    _jeda = 0;
    if (_cariSumber) {
        if (MotorModManager* mm = getComponentInParent<MotorModManager>(true)) {
            // The search ends with the first bike found, even one without a strip, which leaves
            // the line white until the next enable.
            _cariSumber = false;
            _sumber = mm->gameObject().getComponentInChildren<KolongAnimator>(true);
        }
    }
    const Color c = Warna();
    for (size_t i = 0; i < urut.size(); ++i)
        Pasang(urut[i].get(), std::max(TerangUrut(static_cast<int>(i), _t), redup), c);
    for (size_t i = 0; i < ikut.size(); ++i)
        Pasang(ikut[i].get(), std::max(TerangIkut(static_cast<int>(i), _t), redup), c);
}

}  // namespace zup::game
