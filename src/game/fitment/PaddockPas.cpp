/*
 * Places a paddock stand under a bike and shifts the bike vertically until the stand's foot meets
 * the ground. Terapkan merges the table row with the player's settings and positions the stand,
 * but only hands the scale back. KakiY uses the stand's world scale, so the caller has to set that
 * scale before TapakkanKaki measures the foot. PaddockNoRotate takes pitch and roll out of the
 * stand, and KakiY runs it first so the measurement is made upright.
 */
#include "game/fitment/PaddockPas.h"

#include <cmath>
#include <limits>

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/MotorModManager.h"
#include "game/fitment/PaddockSetelan.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Tabel {
    std::shared_ptr<PaddockPas> inst;
    // Limits the load to one attempt, so a missing or unreadable resource does not cost a read and
    // a warning on each placement.
    bool dicoba = false;
};

Tabel& tabel() {
    static Tabel t;
    return t;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Lowest world bottom of the enabled renderers under an active object; false when none.
void bawahRenderer(Transform& t, float& bawah, bool& ada) {
    GameObject& go = t.gameObject();
    // An inactive object hides its whole subtree. Only the object's own flag is tested here; KakiY
    // has already checked the parents of the root.
    if (!go.activeSelf()) return;
    auto ukur = [&](auto* r) {
        if (!r || !r->enabled) return;
        r->syncFromScene();
        if (!r->mesh) return;
        const Bounds b = r->bounds();
        // The bottom is the centre minus the half height: a centre at 0.4 with extents 0.3 gives
        // 0.1.
        const float y = b.center.y - b.extents.y;
        if (!ada || y < bawah) bawah = y;
        ada = true;
    };
    ukur(go.getComponent<MeshRenderer>());
    ukur(go.getComponent<SkinnedMeshRenderer>());
    for (size_t i = 0; i < t.childCount(); ++i) bawahRenderer(*t.getChild(i), bawah, ada);
}

}  // namespace

PaddockPas* PaddockPas::Data() {
    Tabel& t = tabel();
    if (!t.inst && !t.dicoba) {
        t.dicoba = true;
        if (auto isi = CatalogueServices::MuatTeks(NAMA_RESOURCES)) {
            auto baru = std::make_shared<PaddockPas>();
            if (fromJson(*isi, *baru))
                t.inst = std::move(baru);
            else
                Log::warning("[PaddockPas] " + std::string(NAMA_RESOURCES) + " is not readable");
        }
    }
    return t.inst.get();
}

void PaddockPas::Daftarkan(std::shared_ptr<PaddockPas> baru) {
    Tabel& t = tabel();
    t.inst = std::move(baru);
    // Registering none clears the flag, so the next Data call loads the resource again.
    t.dicoba = t.inst != nullptr;
}

const PaddockPas::Baris* PaddockPas::Cari(std::string_view motorId, std::string_view paddock) const {
    for (const Baris& b : daftar)
        if (b.motorID == motorId && b.paddock == paddock) return &b;
    return nullptr;
}

const PaddockPas::Kaki* PaddockPas::CariKaki(std::string_view paddock) const {
    for (const Kaki& k : kaki)
        if (k.paddock == paddock) return &k;
    return nullptr;
}

std::string_view PaddockPas::NamaPaddockView(const GameObject& stand) {
    if (const auto* n = stand.getComponent<PaddockNoRotate>(); n && !n->namaData.empty()) return n->namaData;
    std::string_view nama = stand.name();
    const size_t klon = nama.find("(Clone)");
    // Only a cloned name is trimmed: "Paddock3 (Clone)" becomes "Paddock3", while a name without
    // the suffix is returned as it is.
    if (klon == std::string_view::npos) return nama;
    return trim(nama.substr(0, klon));
}

std::string PaddockPas::NamaPaddock(const GameObject* stand) {
    return stand ? std::string(NamaPaddockView(*stand)) : std::string{};
}

bool PaddockPas::Terapkan(Transform* motor, Transform* mount, GameObject* stand, float& miring, Vector3& skala) {
    // Both outputs get neutral values first, so they are usable after each early return.
    miring = 0;
    skala = {1, 1, 1};
    if (!Aktif || !motor || !mount || !stand) return false;
    const MotorModManager* mm = motor->gameObject().getComponent<MotorModManager>();
    if (!mm) return false;
    const std::string nama = NamaPaddock(stand);
    const PaddockPas* t = Data();
    const Baris* baris = t ? t->Cari(mm->motorIDString, nama) : nullptr;
    PaddockSetelan::Isi s;
    const bool setelan = PaddockSetelan::Ambil(motor, mm->motorIDString, nama, s);
    if (!setelan && !baris) {
        // The stand may still wear the tint of settings that no longer apply; it is cleared even
        // though the position is left alone.
        PaddockSetelan::TerapkanWarna(stand, false, {});
        return false;
    }
    Vector3 geser = baris ? baris->geser : Vector3{};
    float putar = baris ? baris->putarY : 0;
    float angkat = baris ? baris->miring : 0;
    bool atur = baris && baris->aturMiring;
    float ukuran = baris ? baris->Skala() : 1;
    float celah = 1;
    if (setelan) {
        // The settings replace the row except for its height, which stays the base. naik is
        // subtracted: a row height of -0.1 with naik 0.05 puts the stand at -0.15, lower under the
        // bike, and grounding the foot then lifts the bike.
        geser = {s.geserX, (baris ? baris->geser.y : 0) - s.naik, s.geserZ};
        putar = s.putarY;
        ukuran = s.skala;
        angkat = s.miring;
        atur = true;
        celah = s.rapat <= 0.01f ? 1.0f : s.rapat;
    }
    // celah stretches only the local x axis: celah 0.8 with ukuran 1.5 gives (1.2, 1.5, 1.5).
    skala = {celah * ukuran, ukuran, ukuran};
    miring = angkat;
    TerapkanPosisi(motor, mount, &stand->transform(), geser.x, geser.y, geser.z, putar);
    PaddockSetelan::TerapkanWarna(stand, setelan && s.adaWarna, s.warna);
    // True whenever settings exist, otherwise as the row's aturMiring says. miring is filled in
    // even when this is false.
    return atur;
}

void PaddockPas::TerapkanPosisi(Transform* motor, Transform* mount, Transform* stand, float x, float y, float z,
                                float putarY) {
    if (!motor || !mount || !stand) return;
    const Quaternion rb = motor->rotation();
    stand->setPosition(mount->position() + rb * Vector3{x, y, z});
    // Wrapping the turn in the bike's rotation and its inverse makes it a world rotation about the
    // bike's own up axis, so a leaning bike turns its stand in its own plane. It goes left of the
    // mount's rotation because it acts in world space.
    const Quaternion putar = rb * Quaternion::angleAxis(putarY, Vector3::up()) * Quaternion::inverse(rb);
    stand->setRotation(putar * mount->rotation());
}

void PaddockPas::TerapkanBaris(Transform* motor, Transform* mount, Transform* stand, const Baris& b) {
    TerapkanPosisi(motor, mount, stand, b.geser.x, b.geser.y, b.geser.z, b.putarY);
}

float PaddockPas::KakiY(GameObject* stand) {
    if (!stand) return kNaN;
    if (auto* n = stand->getComponent<PaddockNoRotate>()) n->TegakkanSekarang();
    const PaddockPas* t = Data();
    // A foot row wins over measuring and also works for an inactive stand. Origin height 0.5,
    // bawah -0.3 and world scale 1.5 give 0.05.
    if (const Kaki* k = t ? t->CariKaki(NamaPaddockView(*stand)) : nullptr)
        return stand->transform().position().y + k->bawah * stand->transform().lossyScale().y;
    if (!stand->activeInHierarchy()) return kNaN;
    float bawah = 0;
    bool ada = false;
    bawahRenderer(stand->transform(), bawah, ada);
    return ada ? bawah : kNaN;
}

bool PaddockPas::TapakkanKaki(Transform* motor, GameObject* stand, float tanah) {
    if (!Aktif || !motor || !stand) return false;
    const float kaki = KakiY(stand);
    if (std::isnan(kaki)) return false;
    const float beda = kaki - tanah;
    if (std::fabs(beda) < 0.001f || std::fabs(beda) > 1.5f) return false;
    // The sign works both ways: a foot at -0.12 over ground 0 gives beda -0.12, and down times
    // that raises the bike by 0.12.
    motor->setPosition(motor->position() + Vector3::down() * beda);
    return true;
}

void PaddockNoRotate::Relock() {
    Vector3 f = transform().forward();
    f.y = 0;
    _locked = f.sqrMagnitude() > 0.000001f ? Quaternion::lookRotation(f.normalized(), Vector3::up()) : transform().rotation();
    _has = true;
}

// The heading is read anew on each call, so the stand still follows turns of its parent and loses
// only pitch and roll. The stored heading serves when the forward is vertical and has no
// horizontal part to use.
void PaddockNoRotate::TegakkanSekarang() {
    Vector3 f = transform().forward();
    f.y = 0;
    if (f.sqrMagnitude() > 0.000001f) {
        _locked = Quaternion::lookRotation(f.normalized(), Vector3::up());
        _has = true;
    } else if (!_has) {
        // No horizontal forward and no stored heading: the rotation stays untouched.
        return;
    }
    transform().setRotation(_locked);
}

}  // namespace zup::game
