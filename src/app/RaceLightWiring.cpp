#include "app/RaceLightWiring.h"

#include <algorithm>

#include "game/duel/RaceStartLight.h"
#include "game/race/BalapDirektur.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/text/TextFormat.h"

namespace zup::app {

namespace {

constexpr const char* kNama = "LampuStartBalap";

// Right of the widest grid lane, past the road's edge, and ahead of the front row, in the riders'
// view, lamps toward them.
void pasangLampu(const game::BalapDirektur& d) {
    const game::BalapDirektur::Pembalap* pemain = nullptr;
    for (const auto& p : d.pembalap)
        if (p.pemain) pemain = &p;
    if (!pemain) return;
    // Where the bikes stand now: the grid slots are where they were asked to stand.
    const auto posisi = [](const game::BalapDirektur::Pembalap& p) {
        const Transform* t = p.T();
        return t ? t->position() : p.gridPos;
    };
    const Transform* tp = pemain->T();
    const Quaternion rot = tp ? tp->rotation() : pemain->gridRot;
    Vector3 depan = rot * Vector3::forward();
    depan.y = 0;
    depan = depan.normalized();
    const Vector3 kanan = Vector3::cross(Vector3::up(), depan);
    const Vector3 asal = posisi(*pemain);
    float samping = 0, kiri = 0, maju = 0;
    for (const auto& p : d.pembalap) {
        const Vector3 dari = posisi(p) - asal;
        samping = std::max(samping, Vector3::dot(dari, kanan));
        kiri = std::min(kiri, Vector3::dot(dari, kanan));
        maju = std::max(maju, Vector3::dot(dari, depan));
    }
    // A row laid across the road is centred on it: the light stands past the road's right edge.
    float keluar = samping + 3;
    if (d.adaBaris()) keluar = std::max(keluar, (samping + kiri) * 0.5f + d.setengahBaris() + 1.5f);
    const Vector3 pos = asal + kanan * keluar + depan * (maju + 12);
    game::RaceStartLight* l = game::RaceStartLight::BangunTiang(nullptr, kNama, pos, true, false);
    l->transform().setRotation(Quaternion::lookRotation(depan, Vector3::up()));
    l->gameObject().setActive(true);
    Log::info(TextFormat::format(Culture::invariant(), "[RaceStartLight] {0} di ({1:F1}, {2:F1}, {3:F1}), pemain di ({4:F1}, {5:F1}, {6:F1})",
                                 kNama, pos.x, pos.y, pos.z, asal.x, asal.y, asal.z));
}

}  // namespace

void wireRaceStartLight() {
    game::BalapDirektur::OnTahapBerubah().tambah([](game::TahapBalap t) {
        if (t != game::TahapBalap::LayarStart && t != game::TahapBalap::HitungMundur) return;
        const game::BalapDirektur* d = game::BalapDirektur::Instance();
        if (!d) return;
        // One light per race, laid anew at each start screen (a restart may lay another grid).
        GameObject* ada = GameObject::find(kNama);
        if (ada && t == game::TahapBalap::HitungMundur) return;
        if (ada) destroyImmediate(ada);
        pasangLampu(*d);
    });
}

}  // namespace zup::app
