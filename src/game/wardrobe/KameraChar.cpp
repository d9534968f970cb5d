/*
 * Frames the avatar for the garage camera by moving a hidden target transform that the camera
 * follows. Siapkan finds the bones, resets the view, picks an unobstructed direction and places
 * the target at once. After that update turns touch, mouse and wheel input into goal values, eases
 * the live values toward them and has HitungTitik work out the body box, distance, height and
 * rotation. The screen area free of panels is sampled with UI ray casts, and the picture is
 * centred in it. The component switches itself off when the garage camera follows another target,
 * until Siapkan is called again.
 */
#include "game/wardrobe/KameraChar.h"

#include <algorithm>
#include <cmath>

#include "game/avatar/AvatarCustomizer.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/shell/AreaBebasUI.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiScreen.h"

namespace zup::game {
namespace {

using T = MotorPartType;

constexpr float kDerajat = 3.14159265358979f / 180.0f;

// The share of the remaining way to cover in this frame, independent of the frame rate. A rate of
// 6 over 0.02 seconds gives about 0.11. Time is cut at 0.1 seconds, so after a long hitch the same
// rate covers at most about 45 percent.
float mulus(float laju, float dt) { return 1 - std::exp(-laju * std::min(dt, 0.1f)); }

Vector3 datar(Vector3 v) {
    v.y = 0;
    return v;
}

// A vector too short to have a direction becomes zero instead of being divided by almost nothing.
Vector3 normal(const Vector3& v) {
    const float m = v.magnitude();
    return m > 1e-5f ? v / m : Vector3{};
}

Vector3 putarY(const Vector3& v, float derajat) { return Quaternion::euler(0, derajat, 0) * v; }

Vector3 diTapak(Vector3 p, float tapak) {
    p.y = tapak;
    return p;
}

}  // namespace

// Hair, eye and brow colours and the expression are framed as the head, since that is where they
// show. Categories not listed, such as the Badan used by FokusAwal, get the whole body.
KameraChar::Bagian KameraChar::BagianUntuk(MotorPartType t) {
    switch (t) {
        case T::Helm:
        case T::Kacamata:
        case T::Muka:
        case T::Kopiah:
        case T::Rambut:
        case T::Topi:
        case T::Warna_Rambut:
        case T::Warna_Mata:
        case T::Warna_Alis:
        case T::Ekspresi:
            return KEPALA;
        case T::Atasan:
        case T::AksesorisChar:
            return ATASAN;
        case T::Bawahan:
            return BAWAHAN;
        case T::Sepatu:
            return KAKI;
        case T::Tas:
        case T::Jubah:
            return PUNGGUNG;
        default:
            return SELURUH;
    }
}

// --- Entry points -------------------------------------------------------------------------------

Transform* KameraChar::Fokus(AvatarCustomizer* avatar, MotorPartType tipe, GarageCamera* kamera, Transform* sebelumnya) {
    // Returns the transform the caller should follow. Whenever the view cannot be prepared, the
    // previous target comes back unchanged, so the caller can use the result without a check.
    if (!avatar || !kamera || !avatar->kameraChar.aktif) return sebelumnya;
    auto* k = avatar->gameObject().getComponent<KameraChar>();
    if (!k) k = avatar->gameObject().addComponent<KameraChar>();
    if (!k->Siapkan(avatar, kamera, tipe, sebelumnya)) {
        Log::warning("[KameraChar] " + k->Alasan());
        return sebelumnya;
    }
    return k->Titik();
}

// Unlike Fokus, this one points the garage camera itself, and the result tells whether it did.
bool KameraChar::FokusAwal(AvatarCustomizer* avatar, GarageCamera* kamera) {
    if (!avatar || !kamera) return false;
    const SetelanKameraChar& s = avatar->kameraChar;
    if (!s.aktif || !s.tampilanAwalSeluruhBadan) return false;
    auto* k = avatar->gameObject().getComponent<KameraChar>();
    if (!k) k = avatar->gameObject().addComponent<KameraChar>();
    if (!k->Siapkan(avatar, kamera, T::Badan, nullptr)) {
        Log::warning("[KameraChar] " + k->Alasan());
        return false;
    }
    kamera->SetFocus(k->Titik());
    return true;
}

// --- Preparing ------------------------------------------------------------------------------------

bool KameraChar::Siapkan(AvatarCustomizer* avatar, GarageCamera* kamera, MotorPartType tipe, Transform* sebelumnya) {
    av_ = avatar;
    kam_ = kamera;
    // The search runs only while the hips are missing. The containers are gathered in the same
    // walk, so their list stays as it was found then.
    if (!pinggul_) cariTulang();
    // These four bones have no substitute. The others may be missing, because bacaTulang and
    // pilihArah replace or leave them out.
    if (!pinggul_ || !kepala_ || !kakiL_ || !kakiR_) {
        alasan_ = "tulang tidak ketemu: ";
        if (!pinggul_) alasan_ += "Hips ";
        if (!kepala_) alasan_ += "Head ";
        if (!kakiL_) alasan_ += "LeftFoot ";
        if (!kakiR_) alasan_ += "RightFoot";
        return false;
    }
    if (!lensa_) {
        Camera* c = kamera->gameObject().getComponent<Camera>();
        lensa_ = c ? c : Camera::main();
    }
    if (!titik_) {
        GameObject* go = GameObject::create("KameraChar_Fokus (runtime)");
        go->setHidden(true);
        titik_ = &go->transform();
    }
    bagian_ = BagianUntuk(tipe);
    arahLama_ = sebelumnya;
    wadah_.clear();
    // Shoes are worn as a pair in two containers; other categories have one named after them. The
    // whole body gets none, so its box is not grown by an outfit.
    if (tipe == T::Sepatu) {
        tambahWadah("Wadah_Sepatu_L");
        tambahWadah("Wadah_Sepatu_R");
    } else if (bagian_ != SELURUH) {
        tambahWadah("Wadah_" + std::string(NamaTipe(tipe)));
    }
    adaOutfit_ = false;
    cekOutfit_ = 0;
    zoom_ = zoomTuju_ = 0;
    putar_ = putarTuju_ = 0;
    kali_ = kaliTuju_ = 1;
    naik_ = naikTuju_ = 0;
    // A finger that is still down from the previous view must start a new drag, otherwise the old
    // position would give a jump.
    seret_ = seretSah_ = false;
    // Makes the first calculation below jump to its result and measure the panels and outfit at
    // once instead of gliding over from the previous view.
    snap_ = true;
    setEnabled(true);
    // HitungTitik reads the direction chosen here, so the order matters.
    pilihArah();
    HitungTitik();
    return true;
}

// Walks the whole hierarchy once with its own stack and collects both bones and outfit containers.
// The first match in hierarchy order wins for each name.
void KameraChar::cariTulang() {
    wadahSemua_.clear();
    AvatarCustomizer* a = av_.get();
    if (!a) return;
    struct Nama {
        const char* nama;
        Ref<Transform>* ke;
    };
    const Nama daftar[] = {{"Hips", &pinggul_},       {"Head", &kepala_},          {"HeadTop_End", &puncak_},
                           {"Neck", &leher_},          {"LeftFoot", &kakiL_},       {"RightFoot", &kakiR_},
                           {"LeftToeBase", &jariL_},   {"RightToeBase", &jariR_},   {"LeftArm", &lenganL_},
                           {"RightArm", &lenganR_}};
    // Emptied first because the walk fills only empty references.
    for (const Nama& n : daftar) n.ke->reset();
    std::vector<Transform*> tumpuk{&a->transform()};
    while (!tumpuk.empty()) {
        Transform* t = tumpuk.back();
        tumpuk.pop_back();
        // Pushed in reverse, so children come off the stack in their hierarchy order and "first
        // match" has its natural meaning.
        for (size_t i = t->childCount(); i-- > 0;) tumpuk.push_back(t->getChild(i));
        const std::string& nama = t->gameObject().name();
        if (nama.rfind("Wadah_", 0) == 0) {
            wadahSemua_.try_emplace(nama, t);
            continue;
        }
        // Bones are recognised by the part after the last colon, so "rig:Hips" matches "Hips".
        // Objects without a colon are passed over, which keeps a plain object called "Head" from
        // being taken for the bone.
        const size_t titikDua = nama.rfind(':');
        if (titikDua == std::string::npos) continue;
        const std::string_view tulang = std::string_view(nama).substr(titikDua + 1);
        for (const Nama& n : daftar)
            if (tulang == n.nama && !*n.ke) *n.ke = t;
    }
}

void KameraChar::tambahWadah(const std::string& nama) {
    auto it = wadahSemua_.find(nama);
    if (it != wadahSemua_.end() && it->second) wadah_.push_back(it->second);
}

// Tells whether the line is free of everything but the avatar's own colliders. A hit whose
// component cannot be found counts as blocking. At most 16 hits are looked at.
bool KameraChar::bebas(const Vector3& dari, const Vector3& arah, float jarak) const {
    std::array<RaycastHit, 16> hit{};
    const int n = Physics::raycastAll(Ray{dari, arah}, hit, jarak, PhysicsLayers::kAllLayers, QueryTriggerInteraction::Ignore);
    const AvatarCustomizer* a = av_.get();
    for (int i = 0; i < n; ++i) {
        ColliderComponent* c = ColliderComponent::of(hit[size_t(i)].collider);
        if (!c || !a || !(&c->transform() == &a->transform() || c->transform().isChildOf(a->transform()))) return false;
    }
    return true;
}

void KameraChar::pilihArah() {
    AvatarCustomizer* a = av_.get();
    // The front is worked out once and kept, so an animated pose at a later call does not turn the
    // view.
    if (!adaArahTetap_) {
        Vector3 bahu = lenganL_ && lenganR_ ? lenganR_->position() - lenganL_->position()
                                            : kakiR_->position() - kakiL_->position();
        bahu = datar(bahu);
        // The line from left to right crossed with up points forward: (1,0,0) with (0,1,0) gives
        // (0,0,1).
        Vector3 depan = Vector3::cross(bahu, Vector3::up());
        // A horizontal shoulder line shorter than 0.02 gives no reliable direction, so the
        // avatar's own forward is used, and the world's if that one points straight up or down.
        if (bahu.sqrMagnitude() <= 0.0004f) {
            depan = datar(a->transform().forward());
            if (depan.sqrMagnitude() <= 0.0004f) depan = Vector3::forward();
        }
        arahTetap_ = normal(depan);
        adaArahTetap_ = true;
    }
    arahPakai_ = arahTetap_;
    const float d = std::min(std::max(a->kameraChar.jarakMaks, 0.5f), 2.2f);
    const Vector3 kepala = kepala_->position(), pinggul = pinggul_->position();
    const Vector3 tengah = (kepala + pinggul) * 0.5f;
    // Tries the front first and then widens to alternating sides, so the smallest clear turn wins.
    // Head, hips and the point between must all be clear. If no angle passes, the front set above
    // stays.
    for (float sudut : {0.f, 15.f, -15.f, 30.f, -30.f, 45.f, -45.f, 60.f, -60.f, 75.f, -75.f, 90.f, -90.f}) {
        const Vector3 arah = putarY(arahTetap_, sudut);
        if (bebas(tengah, arah, d) && bebas(kepala, arah, d) && bebas(pinggul, arah, d)) {
            arahPakai_ = arah;
            return;
        }
    }
}

// --- The point -------------------------------------------------------------------------------------

void KameraChar::bacaTulang() {
    // Reads the bones anew for each calculation so the frame follows the animation, and fills in
    // the missing ones: the top of the head lies 0.2 above the head bone, and the neck at 85
    // percent of the way from hips to head.
    const Vector3 up = Vector3::up();
    pKepala_ = kepala_->position();
    pPuncak_ = puncak_ ? puncak_->position() : pKepala_ + up * 0.2f;
    pPinggul_ = pinggul_->position();
    pLeher_ = leher_ ? leher_->position() : pPinggul_ + (pKepala_ - pPinggul_) * 0.85f;
    pKL_ = kakiL_->position();
    pKR_ = kakiR_->position();
    pJL_ = jariL_ ? jariL_->position() : pKL_;
    pJR_ = jariR_ ? jariR_->position() : pKR_;
    // Ankles sit higher than toes, hence the larger drop. With toes at 0.05 and ankles at 0.10 the
    // candidates are 0.02 and 0, and the sole is put at 0.
    tapak_ = std::min(std::min(pJL_.y, pJR_.y) - 0.03f, std::min(pKL_.y, pKR_.y) - 0.1f);
    // Body scale against a height of 1.7: a head top 1.36 above the sole gives 0.8. The margins in
    // Kotak are multiplied by it, so small and tall avatars are framed alike.
    u_ = std::clamp((pPuncak_.y - tapak_) / 1.7f, 0.4f, 2.0f);
}

// Builds the box from the positions bacaTulang last read, so that has to run first. Each box
// starts at a bone and not at the origin, which would otherwise be included.
Bounds KameraChar::Kotak(int bagian) const {
    const Vector3 up = Vector3::up();
    const float u = u_;
    Bounds b;
    auto mulai = [&b](const Vector3& p) { b = Bounds(p, Vector3{}); };
    auto lengan = [&] {
        if (lenganL_) b.encapsulate(lenganL_->position());
        if (lenganR_) b.encapsulate(lenganR_->position());
    };
    switch (bagian) {
        case KEPALA:
            mulai(pKepala_);
            b.encapsulate(pPuncak_ + up * (0.04f * u));
            b.encapsulate(pLeher_);
            b.expand(Vector3{0.3f * u, 0.02f * u, 0.3f * u});
            break;
        case ATASAN:
            mulai(pPinggul_);
            b.encapsulate(pLeher_ + up * (0.08f * u));
            lengan();
            b.expand(0.12f * u);
            break;
        case BAWAHAN:
            mulai(pPinggul_ + up * (0.12f * u));
            for (const Vector3& p : {diTapak(pKL_, tapak_), diTapak(pKR_, tapak_), pJL_, pJR_}) b.encapsulate(p);
            // No height is added, which keeps the lower edge at the sole.
            b.expand(Vector3{0.2f * u, 0, 0.2f * u});
            break;
        case KAKI:
            mulai(pKL_ + up * (0.2f * u));
            for (const Vector3& p : {pKR_ + up * (0.2f * u), diTapak(pJL_, tapak_), diTapak(pJR_, tapak_),
                                     diTapak(pKL_, tapak_), diTapak(pKR_, tapak_)})
                b.encapsulate(p);
            b.expand(Vector3{0.16f * u, 0, 0.16f * u});
            break;
        case PUNGGUNG:
            mulai(pPinggul_);
            b.encapsulate(pKepala_);
            lengan();
            b.expand(0.12f * u);
            break;
        default:
            mulai(pPinggul_);
            for (const Vector3& p : {pPuncak_ + up * (0.04f * u), diTapak(pKL_, tapak_), diTapak(pKR_, tapak_), pJL_, pJR_})
                b.encapsulate(p);
            lengan();
            b.expand(Vector3{0.2f * u, 0, 0.2f * u});
            break;
    }
    return b;
}

// Measures the worn item as drawn, so a large bag or a tall hat widens the frame. The result is
// left in kotakOutfit_ and counts only while adaOutfit_ is true.
void KameraChar::cekOutfit(const Vector3& dekat) {
    adaOutfit_ = false;
    for (const auto& w : wadah_) {
        Transform* t = w.get();
        if (!t) continue;
        // The drawing data follows the scene only when drawn: bring it up to date first.
        for (auto* r : t->gameObject().getComponentsInChildren<MeshRenderer>(false)) {
            r->syncFromScene();
            tmpRend_.push_back(r);
        }
        for (auto* r : t->gameObject().getComponentsInChildren<SkinnedMeshRenderer>(false)) {
            r->syncFromScene();
            tmpRend_.push_back(r);
        }
    }
    for (MeshRendererData* r : tmpRend_) {
        if (!r->enabled) continue;
        const Bounds b = r->bounds();
        const float ukuran = b.size().sqrMagnitude();
        // Leaves out boxes with a diagonal over 3, almost empty ones, and those centred more than
        // 1.5 from the body part. One stray mesh would otherwise push the camera far back.
        if (ukuran > 9 || ukuran < 0.000001f || Vector3::distance(b.center, dekat) > 1.5f) continue;
        if (!adaOutfit_) {
            kotakOutfit_ = b;
            adaOutfit_ = true;
        } else {
            kotakOutfit_.encapsulate(b);
        }
    }
    tmpRend_.clear();
}

void KameraChar::HitungTitik() {
    AvatarCustomizer* a = av_.get();
    Transform* titik = titik_.get();
    if (!a || !titik || !pinggul_ || !kepala_ || !kakiL_ || !kakiR_) return;
    const SetelanKameraChar& s = a->kameraChar;
    const float dt = Time::unscaledDeltaTime();
    const float sekarang = Time::unscaledTime();

    // 1. The free area.
    if (!s.hindariUI) {
        areaTuju_ = Rect{0, 0, 1, 1};
    } else if (snap_ || sekarang >= cekArea_) {
        // Sampling the panels takes one UI ray cast per grid cell, so it is repeated every half
        // second, or every 0.2 seconds while orbiting, and not in each frame.
        cekArea_ = sekarang + (OrbitBebas ? 0.2f : 0.5f);
        areaTuju_ = HitungAreaBebas(s.jarakDariUI);
    }
    // Only the very first area is taken over at once. Later calls of Siapkan let it glide, even
    // though the rest of the view jumps.
    if (snap_ && !adaArea_) {
        area_ = areaTuju_;
        adaArea_ = true;
    } else {
        const float f = mulus(OrbitBebas ? 12.0f : 6.0f, dt);
        area_ = Rect{area_.x + (areaTuju_.x - area_.x) * f, area_.y + (areaTuju_.y - area_.y) * f,
                     area_.width + (areaTuju_.width - area_.width) * f, area_.height + (areaTuju_.height - area_.height) * f};
    }

    // 2-3. Bones and the part's box, grown to the worn item.
    bacaTulang();
    Bounds kotak = Kotak(bagian_);
    if (s.ikutUkuranOutfit && !wadah_.empty()) {
        if (snap_ || sekarang >= cekOutfit_) {
            cekOutfit_ = sekarang + 0.3f;
            cekOutfit(kotak.center);
        }
        if (adaOutfit_) kotak.encapsulate(kotakOutfit_);
    }

    // 4-5. Size, elevation, fill and the zoom toward the whole body.
    float H = std::max(2 * kotak.extents.y, 0.05f);
    // The larger of the two horizontal sides is used, so the box still fits when it is seen from
    // the side.
    float W = std::max(2 * std::max(kotak.extents.x, kotak.extents.z), 0.05f);
    Vector3 C = kotak.center;
    float e = SUDUT_ATAS[size_t(bagian_)];
    float f = bagian_ == SELURUH ? s.isiLayarSeluruhBadan : s.isiLayar;
    if (zoom_ > 0.001f) {
        const float z = std::clamp(zoom_, 0.0f, 1.0f);
        // Eases the zoom at both ends: 0.25 becomes about 0.16, while 0.5 stays 0.5.
        const float t = 3 * z * z - 2 * z * z * z;
        // When the whole body is already framed there is nothing to blend toward, and zooming
        // changes the fill alone.
        if (bagian_ != SELURUH) {
            const Bounds semua = Kotak(SELURUH);
            const float Hs = std::max(2 * semua.extents.y, 0.05f);
            const float Ws = std::max(2 * std::max(semua.extents.x, semua.extents.z), 0.05f);
            C = C + (semua.center - C) * t;
            H += (Hs - H) * t;
            W += (Ws - W) * t;
            e += (SUDUT_ATAS[SELURUH] - e) * t;
        }
        f += t * (s.isiLayarZoomJauh - f);
    }

    // 6. Smoothing.
    if (snap_) {
        pusat_ = C, tinggi_ = H, lebar_ = W;
    } else {
        const float k = mulus(s.kehalusan, dt);
        pusat_ = pusat_ + (C - pusat_) * k;
        tinggi_ += (H - tinggi_) * k;
        lebar_ += (W - lebar_) * k;
    }
    // Cleared after its last use; the area, the outfit check and the smoothing above all depend on
    // it.
    snap_ = false;

    // 7. Distance.
    Camera* lensa = lensa_.get();
    const float phi = lensa ? lensa->fieldOfView : 60.0f;
    float aspek = lensa ? lensa->aspect() : 1.777f;
    // Written as a negation so that a value that is not a number is replaced too.
    if (!(aspek > 0.01f)) aspek = 1.777f;
    const float t = std::tan(phi * kDerajat / 2);
    const float F = std::clamp(f, 0.2f, 0.98f);
    // The lower bounds keep a nearly covered screen from sending the distance toward infinity.
    const float h = std::clamp(area_.height, 0.15f, 1.0f), w = std::clamp(area_.width, 0.15f, 1.0f);
    // The distance at which half the height fills the share F of the free area. A height of 1.8
    // with a 60 degree view, F 0.8 and a full-height area gives 0.9 / (0.8 * 0.577), about 1.95.
    const float dH = tinggi_ / 2 / (F * t * h);
    const float dW = lebar_ / 2 / (F * aspek * t * w);
    // The farther of the two distances wins so both sides fit, and half the width is added because
    // the front of the box is nearer than its centre. The orbit factor is applied before the
    // limits, so it cannot pass them.
    const float D = std::clamp(kali_ * (lebar_ / 2 + std::max(dH, dW)), std::max(s.jarakMin, 0.2f),
                               std::max(s.jarakMaks, s.jarakMin + 0.1f));

    // 8. Horizontal direction.
    Vector3 v = arahPakai_;
    // With this setting the camera looks from the side where the previous target stood, then from
    // the garage's default view, and finally from in front of the avatar. The clear direction
    // found by pilihArah is not used.
    if (s.pakaiArahTitikLama) {
        Vector3 ke = pusat_ + a->transform().forward();
        if (Transform* l = arahLama_.get()) {
            ke = l->position();
        } else if (GarageCamera* k = kam_.get(); k && k->defaultView) {
            ke = k->defaultView->position();
        }
        v = datar(ke - pusat_);
    }
    // A target straight above or below leaves no horizontal direction, hence the two fallbacks.
    if (v.magnitude() < 0.02f) v = datar(a->transform().forward());
    if (v.magnitude() < 0.02f) v = Vector3::forward();
    v = normal(putarY(v, putar_));

    // 9. Position.
    const float eps = std::clamp(e + naik_, SUDUT_MIN, SUDUT_MAKS) * kDerajat;
    Vector3 P = pusat_ + (v * std::cos(eps) + Vector3::up() * std::sin(eps)) * D;
    // Keeps the camera above the soles even when the elevation is negative.
    P.y = std::max(P.y, tapak_ + 0.12f);

    // 10. Rotation, turned so the framed point lands in the middle of the free area.
    Quaternion rot = Vector3::distance(P, pusat_) < 0.01f ? Quaternion::lookRotation(-v, Vector3::up())
                                                          : Quaternion::lookRotation(pusat_ - P, Vector3::up());
    const float g = std::clamp(s.batasGeserArea, 0.0f, 0.45f);
    // Measures how far the middle of the free area lies from the screen's, from -0.9 to 0.9 of
    // half a screen. An area from 0.4 to 1 has its middle at 0.7, so with enough room in
    // batasGeserArea and no extra shift the value is 0.4.
    const float cx = std::clamp(std::clamp(area_.x + area_.width / 2 - 0.5f, -g, g) + s.geserLayar.x, -0.45f, 0.45f) * 2;
    const float cy = std::clamp(std::clamp(area_.y + area_.height / 2 - 0.5f, -g, g) + s.geserLayar.y, -0.45f, 0.45f) * 2;
    const float pitch = std::atan(t * cy) / kDerajat;
    // The camera turns the other way, which moves the body toward the free side. For 0.4, a 60
    // degree view and an aspect of 1.777 the turn is about 22 degrees.
    const float yaw = std::atan(aspek * t * cx) / kDerajat;
    rot = rot * Quaternion::euler(pitch, -yaw, 0);

    // 11.
    titik->setPositionAndRotation(P, rot);
}

// --- The free area -------------------------------------------------------------------------------------

bool KameraChar::kenaPanel(float x, float y) {
    // Takes a point as shares of the screen and tells whether a panel covers it.
    EventSystem* es = EventSystem::current();
    if (!es) return false;
    const float w = float(UiScreen::width()), h = float(UiScreen::height());
    dataUI_.position = Vector2{x * w, y * h};
    hasilUI_.clear();
    es->raycastAll(dataUI_, hasilUI_);
    for (const RaycastResult& r : hasilUI_) {
        GameObject* go = r.gameObject.get();
        RectTransform* rt = go ? RectTransform::find(*go) : nullptr;
        if (!rt) continue;
        bool abaikan = false;
        // The marker component works for a whole branch: on a parent it also exempts everything
        // below.
        for (const Transform* t = &go->transform(); t && !abaikan; t = t->parent())
            abaikan = t->gameObject().getComponent<ZupAbaikanKameraChar>() != nullptr;
        if (abaikan) continue;
        const auto c = rt->worldCorners();
        const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
        const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
        // Elements over 60 percent of the screen are taken as backdrops and do not count; a
        // full-screen image would otherwise leave no free area at all.
        if ((x1 - x0) * (y1 - y0) <= 0.6f * w * h) return true;
    }
    return false;
}

// The upper bounds are exclusive, and an empty range counts as uncovered.
float KameraChar::porsiTutup(const std::array<std::array<bool, GRID_Y>, GRID_X>& t, int x0, int x1, int y0, int y1) {
    int n = 0, tutup = 0;
    for (int i = x0; i < x1; ++i)
        for (int j = y0; j < y1; ++j) {
            ++n;
            tutup += t[size_t(i)][size_t(j)] ? 1 : 0;
        }
    return n == 0 ? 0.0f : float(tutup) / float(n);
}

Rect KameraChar::AreaDariGrid(const std::array<std::array<bool, GRID_Y>, GRID_X>& t, float margin) {
    int xa = 0, xb = GRID_X, ya = 0, yb = GRID_Y;
    // Each round removes the most covered edge row or column, and the work ends once every edge is
    // less than half covered. Ties go to the bottom, right, left and then top. At least three rows
    // and four columns remain.
    for (int k = 0; k < 20; ++k) {
        const float kiri = porsiTutup(t, xa, xa + 1, ya, yb), kanan = porsiTutup(t, xb - 1, xb, ya, yb);
        const float bawah = porsiTutup(t, xa, xb, ya, ya + 1), atas = porsiTutup(t, xa, xb, yb - 1, yb);
        const float m = std::max({kiri, kanan, bawah, atas});
        if (m < 0.5f) break;
        if (bawah == m && yb - ya >= 4) {
            ++ya;
        } else if (kanan == m && xb - xa >= 5) {
            --xb;
        } else if (kiri == m && xb - xa >= 5) {
            ++xa;
        } else if (atas == m && yb - ya >= 4) {
            --yb;
        } else {
            break;
        }
    }
    // Grid edges become shares of the screen with the margin taken off each side. With the left
    // quarter removed and a margin of 0.02, x is 0.27 and the width 0.71.
    Rect r;
    r.x = float(xa) / GRID_X + margin;
    r.y = float(ya) / GRID_Y + margin;
    r.width = float(xb) / GRID_X - margin - r.x;
    r.height = float(yb) / GRID_Y - margin - r.y;
    // An area this small would not frame anything usefully, so the panels are ignored and the full
    // screen is used.
    if (r.width < 0.2f || r.height < 0.2f) return Rect{0, 0, 1, 1};
    return r;
}

Rect KameraChar::HitungAreaBebas(float margin) {
    if (!EventSystem::current() || UiScreen::width() <= 0 || UiScreen::height() <= 0) return Rect{0, 0, 1, 1};
    // Each cell is judged by its centre alone, so a panel that misses the centre goes unnoticed.
    for (int i = 0; i < GRID_X; ++i)
        for (int j = 0; j < GRID_Y; ++j)
            tutup_[size_t(i)][size_t(j)] = kenaPanel((float(i) + 0.5f) / GRID_X, (float(j) + 0.5f) / GRID_Y);
    return AreaDariGrid(tutup_, margin);
}

// Only controls and scroll areas count here, so a drag may start on a plain image or text, unlike
// in kenaPanel.
bool KameraChar::diAtasUI(const Vector2& p) {
    EventSystem* es = EventSystem::current();
    if (!es) return false;
    dataUI_.position = p;
    hasilUI_.clear();
    es->raycastAll(dataUI_, hasilUI_);
    for (const RaycastResult& r : hasilUI_)
        if (GameObject* go = r.gameObject.get();
            go && (go->getComponentInParent<Selectable>() || go->getComponentInParent<ScrollRect>()))
            return true;
    return false;
}

// --- Input -----------------------------------------------------------------------------------------------

bool KameraChar::bacaSeret(Vector2& delta) {
    // Gives the movement since the last frame for one finger, or for the mouse when nothing
    // touches the screen. A second finger ends the drag, so a pinch does not turn the view as
    // well.
    Input& in = Input::shared();
    delta = {};
    bool ada = false;
    Vector2 pos;
    if (in.touchCount() == 0 && in.getMouseButton(0)) {
        ada = true;
        pos = in.mousePosition();
    } else if (in.touchCount() == 1) {
        ada = true;
        pos = in.getTouch(0).position;
    }
    if (!ada) {
        seret_ = false;
        return false;
    }
    // The first frame only records the position, which keeps the view from jumping. Whether the
    // drag counts is settled here for its whole length, so it may later pass over a button, and
    // one begun on a list never moves the camera.
    if (!seret_) {
        seret_ = true;
        seretSah_ = !diAtasUI(pos);
        posLalu_ = pos;
        return false;
    }
    delta = pos - posLalu_;
    posLalu_ = pos;
    return seretSah_;
}

void KameraChar::bacaZoom(float dt) {
    AvatarCustomizer* a = av_.get();
    const SetelanKameraChar& s = a->kameraChar;
    Input& in = Input::shared();
    const float tinggiLayar = UiScreen::height() < 2 ? 1.0f : float(UiScreen::height());
    float za = 0;
    if (!s.bisaZoom) {
        zoomTuju_ = 0;
    } else if (in.touchCount() == 2) {
        const Touch t0 = in.getTouch(0), t1 = in.getTouch(1);
        if (!diAtasUI(t0.position) && !diAtasUI(t1.position)) {
            const float kini = Vector2::distance(t0.position, t1.position);
            const float lalu = Vector2::distance(t0.position - t0.deltaPosition, t1.position - t1.deltaPosition);
            // Fingers moving together give a positive value, which leads toward the whole body.
            // From 400 to 300 pixels apart on a screen 1000 high adds 0.1 at a sensitivity of 1.
            za = s.kepekaanCubit * (lalu - kini) / tinggiLayar;
        }
    } else if (in.touchCount() == 0) {
        const float w = in.mouseScrollDelta().y;
        if (w != 0 && !diAtasUI(in.mousePosition())) za = -0.25f * w;
    }
    float zb = 0;
    if (s.bisaGeserAtasBawah) {
        Vector2 d;
        // Dividing by the screen height makes the drag feel alike on different screens. Dragging
        // 100 of 1000 pixels upward lowers the camera by 12 degrees at a sensitivity of 1, unless
        // the setting reverses it.
        if (bacaSeret(d)) zb = s.kepekaanGeser * (-120 * d.y / tinggiLayar) * (s.balikAtasBawah ? -1.0f : 1.0f);
    } else {
        seret_ = false;
    }
    const float atas = SUDUT_ATAS[size_t(bagian_)];
    if (za != 0) zoomTuju_ = std::clamp(zoomTuju_ + za, 0.0f, 1.0f);
    // naik_ is added to the body part's own elevation, so the limits are shifted by it to keep the
    // sum within the allowed angles.
    if (zb != 0) naikTuju_ = std::clamp(naikTuju_ + zb, SUDUT_MIN - atas, SUDUT_MAKS - atas);
    const float sekarang = Time::unscaledTime();
    // Any touch, wheel step or held button restarts the waiting time; after detikKembali without
    // input the view goes back to the body part.
    if (in.touchCount() > 0 || za != 0 || in.getMouseButton(0)) {
        zoomWaktu_ = sekarang;
    } else if ((zoomTuju_ > 0 || naikTuju_ != 0) && sekarang - zoomWaktu_ > s.detikKembali) {
        zoomTuju_ = 0;
        naikTuju_ = 0;
    }
    zoom_ += (zoomTuju_ - zoom_) * mulus(6, dt);
    // Easing never quite arrives, so the last bit is closed here and the value becomes exactly its
    // goal.
    if (std::fabs(zoomTuju_ - zoom_) < 0.001f) zoom_ = zoomTuju_;
    naik_ += (naikTuju_ - naik_) * mulus(10, dt);
    if (std::fabs(naikTuju_ - naik_) < 0.01f) naik_ = naikTuju_;
}

// Free orbit scales the distance through kali_ instead of blending toward the whole body, and it
// has no automatic return. Turning sideways has no limit.
void KameraChar::bacaOrbit(float dt) {
    AvatarCustomizer* a = av_.get();
    const SetelanKameraChar& s = a->kameraChar;
    Input& in = Input::shared();
    const float tinggiLayar = UiScreen::height() < 2 ? 1.0f : float(UiScreen::height());
    if (in.touchCount() == 2) {
        const Touch t0 = in.getTouch(0), t1 = in.getTouch(1);
        const float c = Vector2::distance(t0.position, t1.position);
        const float p = Vector2::distance(t0.position - t0.deltaPosition, t1.position - t1.deltaPosition);
        // Both finger distances must exceed one pixel, since their ratio is used as a factor and a
        // tiny divisor would make it leap.
        if (!diAtasUI(t0.position) && !diAtasUI(t1.position) && c > 1 && p > 1)
            kaliTuju_ = std::clamp(kaliTuju_ * p / c, KALI_MIN, KALI_MAKS);
    } else if (in.touchCount() == 0) {
        const float w = in.mouseScrollDelta().y;
        // One wheel step shortens the distance by 15 percent, and one back undoes it exactly.
        if (w != 0 && !diAtasUI(in.mousePosition())) kaliTuju_ = std::clamp(kaliTuju_ * std::pow(0.85f, w), KALI_MIN, KALI_MAKS);
    }
    Vector2 d;
    if (bacaSeret(d)) {
        // A drag as long as the screen is high turns the view by 180 degrees at a sensitivity of
        // 1.
        putarTuju_ += s.kepekaanGeser * (d.x / tinggiLayar * 180);
        const float atas = SUDUT_ATAS[size_t(bagian_)];
        const float b = s.kepekaanGeser * (-120 * d.y / tinggiLayar) * (s.balikAtasBawah ? -1.0f : 1.0f);
        naikTuju_ = std::clamp(naikTuju_ + b, SUDUT_MIN - atas, SUDUT_MAKS - atas);
    }
    // Any zoom left over from the other way of control fades out, so the two do not add up.
    zoomTuju_ = 0;
    const float k = mulus(10, dt);
    zoom_ += (0 - zoom_) * k;
    naik_ += (naikTuju_ - naik_) * k;
    putar_ += (putarTuju_ - putar_) * k;
    kali_ += (kaliTuju_ - kali_) * k;
}

// Input is read before the point is calculated, so a drag shows in the same frame.
void KameraChar::update() {
    GarageCamera* k = kam_.get();
    // Stops work as soon as the garage camera follows something else, so input meant for another
    // view does not move this one.
    if (!k || !titik_ || !av_ || k->TargetSekarang() != titik_.get()) {
        setEnabled(false);
        return;
    }
    // Unscaled time keeps the camera moving while game time is slowed or stopped.
    const float dt = Time::unscaledDeltaTime();
    if (OrbitBebas) {
        bacaOrbit(dt);
    } else {
        bacaZoom(dt);
    }
    HitungTitik();
}

// The target is a separate object outside the avatar's hierarchy, so it has to be removed by hand.
void KameraChar::onDestroy() {
    if (Transform* t = titik_.get()) destroy(&t->gameObject());
}

}  // namespace zup::game
