/*
 * Plays the programme on a looping clock: update finds the current step, spins its cell on layarA
 * and, near the step's end, draws the following step's cell on layarB with rising alpha. The rest
 * rotations and spin axes are captured once in onEnable, and nothing moves until both screens were
 * present for that.
 */
#include "game/lights/BiledSharinganAnimator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

std::vector<BiledSharinganAnimator::Langkah> BiledSharinganAnimator::ProgramAwal() {
    return {{5, 1.4f, -2.0f}, {4, 1.0f, 3.0f},   {6, 1.0f, -3.0f},  {3, 1.6f, -2.5f}, {7, 1.6f, 2.0f},
            {8, 1.2f, -1.5f}, {9, 1.2f, -2.5f},  {10, 1.2f, 0.0f},  {11, 1.4f, -1.2f}, {12, 1.2f, -1.2f},
            {0, 1.2f, -3.0f}, {1, 1.0f, -3.5f},  {2, 1.6f, -5.0f},  {3, 1.6f, -2.5f}};
}

Vector4 BiledSharinganAnimator::ST(int kotak) {
    const int k = std::clamp(kotak, 0, 15);
    // Cells count from the top left while the offset grows upward, hence the 1 minus. Cell 6 is
    // column 2, row 1, giving the offset (0.5, 0.5).
    return Vector4{0.25f, 0.25f, 0.25f * static_cast<float>(k % 4), 1 - 0.25f * static_cast<float>(k / 4 + 1)};
}

Vector3 BiledSharinganAnimator::SumbuLokalInduk(const MeshRenderer& r) {
    Vector3 sumbu{0, 0, 1};
    const MeshFilter* f = r.getComponent<MeshFilter>();
    if (f && f->sharedMesh) {
        const Vector3 e = f->sharedMesh->bounds().extents;
        if (e.x <= e.y && e.x <= e.z)
            sumbu = {1, 0, 0};
        else if (e.y <= e.z)
            sumbu = {0, 1, 0};
        else
            sumbu = {0, 0, 1};
    }
    // The axis is moved into the parent's space because pasang applies the spin in front of the
    // rest rotation.
    const Vector3 v = r.transform().localRotation() * sumbu;
    const float l = v.magnitude();
    return l > 0.00001f ? v / l : Vector3{};
}

void BiledSharinganAnimator::onEnable() {
    _mpb.clear();
    if (!_siap && layarA && layarB) {
        _rotA0 = layarA->transform().localRotation();
        _rotB0 = layarB->transform().localRotation();
        _sumbuA = SumbuLokalInduk(*layarA);
        _sumbuB = SumbuLokalInduk(*layarB);
        _siap = true;
    }
    _t = 0;
    _sudut.fill(0);
}

void BiledSharinganAnimator::onDisable() {
    if (!_siap) return;
    if (MeshRenderer* a = layarA.get()) {
        a->clearPropertyBlock();
        a->transform().setLocalRotation(_rotA0);
    }
    if (MeshRenderer* b = layarB.get()) {
        b->clearPropertyBlock();
        b->transform().setLocalRotation(_rotB0);
    }
}

void BiledSharinganAnimator::pasang(MeshRenderer& r, const Quaternion& awal, const Vector3& sumbu, int kotak,
                                    float alfa, float e) {
    constexpr float kDerajat = 57.29577951308232f;
    r.transform().setLocalRotation(Quaternion::angleAxis(_sudut[kotak] * kDerajat, sumbu) * awal);
    _mpb.clear();
    _mpb.setVector(BaseMapST, ST(kotak));
    _mpb.setColor(BaseColor, Color{dasar.r, dasar.g, dasar.b, alfa});
    _mpb.setColor(EmissionColor, Color{e, e, e, e});
    r.setPropertyBlock(_mpb);
}

void BiledSharinganAnimator::update() {
    if (!_siap || urutan.empty()) return;
    const float dt = Time::deltaTime();
    _t += dt;
    float total = 0;
    // The floor of 0.1 s per step keeps total above zero for the division below; the walk and the
    // fade start use the same floor so they agree with it.
    for (const Langkah& l : urutan) total += std::max(l.durasi, 0.1f);
    float u = std::clamp(_t - total * std::floor(_t / total), 0.0f, total);
    const size_t n = urutan.size();
    size_t i = n - 1;
    // Subtracts whole steps until the rest fits. With the default 18.2 s cycle, a clock of 20 s
    // wraps to 1.8; step 0 takes 1.4, leaving 0.4 s into step 1.
    for (size_t k = 0; k + 1 < n; ++k) {
        const float d = std::max(urutan[k].durasi, 0.1f);
        if (u < d) {
            i = k;
            break;
        }
        u -= d;
    }
    const Langkah& ini = urutan[i];
    const Langkah& lanjut = urutan[(i + 1) % n];
    const int a = std::clamp(ini.kotak, 0, 15);
    const int b = std::clamp(lanjut.kotak, 0, 15);
    _sudut[a] += dt * ini.putar;
    // The fade fills the last transisi seconds of the step. For 1.4 s and 0.3 it starts at 1.1,
    // and u = 1.25 gives h = 0.5.
    const float e = std::max(ini.durasi, 0.1f) - transisi;
    float h = 0;
    if (u > e) {
        h = transisi > 0 ? std::min((u - e) / transisi, 1.0f) : 1.0f;
        // The incoming cell already turns while it fades in, so its angle carries on when layarA
        // takes it over.
        _sudut[b] += dt * lanjut.putar;
    }
    _pudar = h;
    if (MeshRenderer* ra = layarA.get()) pasang(*ra, _rotA0, _sumbuA, a, 1, emisi);
    if (MeshRenderer* rb = layarB.get()) {
        pasang(*rb, _rotB0, _sumbuB, b, h, h * emisi);
        rb->enabled = h > 0.001f;
    }
}

}  // namespace zup::game
