// Getting passengers off and on beside the parked bike: the floating seat
// buttons, "TURUN SEMUA", the passengers walking after the player on foot and
// their feet kept on the ground.
#include <algorithm>
#include <cmath>

#include "game/mount/BikeInteraction.h"
#include "game/pillion/BoncenganIK.h"
#include "game/pillion/BoncenganKursi.h"
#include "game/pillion/BoncenganLoader.h"
#include "game/ride/BikeNetView.h"
#include "game/shell/ZupBahasa.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

namespace zup::game {
namespace {

constexpr const char* kTag = "[BoncenganKursi] ";
constexpr int kLayerUi = 5;

// One hit buffer for every bike's ground probes (main thread, one call at a time).
std::array<RaycastHit, 8>& hitTanah() {
    static std::array<RaycastHit, 8> h{};
    return h;
}

// One canvas holds the buttons of all bikes. Kanvas() makes a new one whenever this reference
// reads null.
Ref<GameObject>& kanvasBersama() {
    static Ref<GameObject> k;
    return k;
}

// A vector that is nearly vertical has no usable heading once y is dropped, so world forward
// stands in and the result is a unit vector in either case.
Vector3 datar(Vector3 v) {
    v.y = 0;
    if (v.sqrMagnitude() < 0.001f) return Vector3::forward();
    return v.normalized();
}

// Height is left out, so slopes and the foot correction in kakiNapak do not count as distance
// still to walk.
float jarakDatar(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

Animator* animatorDi(GameObject& go) {
    if (auto* a = go.getComponent<Animator>()) return a;
    return go.getComponentInChildren<Animator>(true);
}

// Screen pixels per canvas unit, 1 while there is no canvas. The floor of 0.01 matters because
// SetTombol divides by this value.
float skalaKanvas() {
    GameObject* k = kanvasBersama().get();
    const Canvas* c = k ? k->getComponent<Canvas>() : nullptr;
    return c ? std::max(0.01f, c->scaleFactor()) : 1.0f;
}

// The main camera; the on-foot camera is not always tagged, so else the one drawing the screen.
Camera* kameraLayar() {
    if (Camera* c = Camera::main()) return c;
    Camera* hasil = nullptr;
    // Cameras that draw into a texture are passed over. On equal depth the later one in the list
    // wins.
    for (Camera* c : Camera::allCameras())
        if (!c->targetTexture && (!hasil || c->depth >= hasil->depth)) hasil = c;
    return hasil;
}

}  // namespace

int BoncenganKursi::HASH_JALAN() {
    static const int h = Animator::stringToHash("Walking");
    return h;
}

int BoncenganKursi::HASH_BERDIRI() {
    static const int h = Animator::stringToHash("Idle_Berdiri");
    return h;
}

bool BoncenganKursi::TampilSemua() const {
    const GameObject* t = _tombolSemua.get();
    return t && t->activeSelf();
}

// ---- getting off and on ----

bool BoncenganKursi::tanahDi(const Vector3& asal, float panjang, float& tinggi) const {
    auto& hits = hitTanah();
    const int n = Physics::raycastAll(Ray{asal, Vector3::down()}, hits, panjang, PhysicsLayers::kAllLayers,
                                      QueryTriggerInteraction::Ignore);
    const Transform& motor = transform();
    float terdekat = INFINITY;
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = hits[size_t(i)];
        if (!h.collider || h.distance >= terdekat) continue;
        // A body that moves freely is no ground to stand on. Colliders without a body and
        // kinematic ones do count.
        if (h.body && !h.body->isKinematic()) continue;
        // The cast relies on userData holding a Component or null. It lets the bike's own
        // colliders be skipped, otherwise a passenger could be stood on top of the bike.
        const auto* c = static_cast<Component*>(h.collider->userData());
        if (c && (&c->transform() == &motor || c->transform().isChildOf(motor))) continue;
        terdekat = h.distance;
        tinggi = h.point.y;
    }
    return std::isfinite(terdekat);
}

// The ray starts 1.5 above the point and is 4 long, so it reaches 2.5 below it: for y = 10 it
// covers 11.5 down to 7.5. Without a hit the given fallback is returned.
float BoncenganKursi::CariTanah(const Vector3& titik, float cadangan) const {
    float y = cadangan;
    return tanahDi(titik + Vector3{0, 1.5f, 0}, 4.0f, y) ? y : cadangan;
}

// Beside the bike on its right, staggered by seat, on the ground found there, facing the bike.
void BoncenganKursi::Turunkan(int i) {
    const size_t u = size_t(i);
    // The index is tested before the array is read, so a bad i ends here as "no passenger".
    GameObject* f = i >= 0 && i < JUMLAH ? _penumpang[u].get() : nullptr;
    if (!f || _garasi || _jatuh) return;
    _turun[u] = true;
    if (BoncenganIK* ik = _ik[u].get()) ik->Matikan();
    // Released with its world pose kept, so the figure no longer moves with the bike.
    f->transform().setParent(nullptr, true);
    const Vector3 fwd = datar(transform().forward());
    const Vector3 r = Vector3::cross(Vector3::up(), fwd);
    const Vector3 pos = transform().position();
    // Seat 0 lands 0.75 ahead and 1.1 to the right, seat 1 at 0.20 and 1.25, seat 2 at -0.35 and
    // 1.1. The alternating side step keeps neighbours from standing in one line.
    const Vector3 spot = pos + fwd * (0.75f - 0.55f * float(i)) + r * (1.1f + 0.15f * float(i % 2));
    // The bike's own height is the fallback if the probe, from 2 above to 3 below it, finds
    // nothing.
    float tinggi = pos.y;
    tanahDi(spot + Vector3{0, 2, 0}, 5.0f, tinggi);
    f->transform().setPositionAndRotation(Vector3{spot.x, tinggi, spot.z}, Quaternion::lookRotation(r * -1.0f));
    MainkanPose(*f, POSE_BERDIRI);
    // Has to follow the placement: it records the figure's present position as the place where the
    // ground was last probed.
    MulaiTurun(i, tinggi);
    SegarkanIK();
    SegarkanBarang();
    KirimJaringan();
}

void BoncenganKursi::Naikkan(int i) {
    if (i < 0 || i >= JUMLAH || !_penumpang[size_t(i)] || !_turun[size_t(i)]) return;
    Dudukkan(i);
    SegarkanBarang();
    KirimJaringan();
}

void BoncenganKursi::TurunkanSemua() {
    int n = 0;
    for (int i = 0; i < JUMLAH; ++i)
        if (_penumpang[size_t(i)] && !_turun[size_t(i)]) {
            Turunkan(i);
            // Turunkan may return without doing anything, in the garage for example, so the flag
            // is read back and only those who really got off are counted.
            n += _turun[size_t(i)];
        }
    if (n > 0) Log::info(std::string(kTag) + _motorID + " turun " + std::to_string(n));
}

void BoncenganKursi::NaikSemua() {
    int n = 0;
    for (int i = 0; i < JUMLAH; ++i)
        if (_penumpang[size_t(i)] && _turun[size_t(i)]) {
            Naikkan(i);
            ++n;
        }
    // Lets the next walk write its "ikut" log line again.
    _lapIkut = false;
    if (n > 0) Log::info(std::string(kTag) + _motorID + " naik " + std::to_string(n));
}

// Sets up the walking state of one seat from scratch. Without a humanoid Animator both foot
// references stay null, and kakiNapak then leaves that figure alone.
void BoncenganKursi::MulaiTurun(int i, float tanah) {
    const size_t u = size_t(i);
    GameObject* f = _penumpang[u].get();
    _tanah[u] = tanah;
    _posTanah[u] = f ? f->transform().position() : Vector3{};
    _laju[u] = 0;
    _ikut[u] = false;
    _animJalan[u] = false;
    Animator* a = f ? animatorDi(*f) : nullptr;
    _animTurun[u] = a;
    _kakiKiri[u] = nullptr;
    _kakiKanan[u] = nullptr;
    if (!a) return;
    if (a->isHuman()) {
        Transform* kiri = a->boneTransform(HumanBone::LeftToes);
        Transform* kanan = a->boneTransform(HumanBone::RightToes);
        // The choice is made per side: a skeleton with only a left toe bone uses that toe and the
        // right foot.
        _kakiKiri[u] = kiri ? kiri : a->boneTransform(HumanBone::LeftFoot);
        _kakiKanan[u] = kanan ? kanan : a->boneTransform(HumanBone::RightFoot);
    }
    // The bones must keep moving while off screen, because kakiNapak reads their positions every
    // frame.
    a->cullingMode = AnimatorCullingMode::AlwaysAnimate;
}

// Counterpart of MulaiTurun. The speed goes back to 1 because AturAnimJalan scales it to the
// walking pace, which would otherwise carry over into later poses.
void BoncenganKursi::SelesaiTurun(int i) {
    const size_t u = size_t(i);
    if (Animator* a = _animTurun[u].get()) {
        a->speed = 1;
        a->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    }
    _animTurun[u] = nullptr;
    _kakiKiri[u] = nullptr;
    _kakiKanan[u] = nullptr;
    _ikut[u] = false;
    _laju[u] = 0;
    _animJalan[u] = false;
}

// ---- the per-frame step ----

void BoncenganKursi::langkahTurun() {
    if (_garasi || !TOMBOL_TURUNKAN || !FITUR_AKTIF || Remote()) return;
    const BikeNetView* v = BikeNetView::of(gameObject());
    // In a room with the buttons switched off there, nobody could call the passengers back, so
    // those standing are seated at once.
    if (v && v->connectedInRoom() && v->viewId() > 0 && !TOMBOL_DI_MABAR) {
        if (_adaTombol) SembunyikanTombol();
        for (int i = 0; i < JUMLAH; ++i)
            if (_penumpang[size_t(i)] && _turun[size_t(i)]) Naikkan(i);
        return;
    }
    bool ada = false, adaBerdiri = false;
    for (int i = 0; i < JUMLAH; ++i) {
        ada |= bool(_penumpang[size_t(i)]);
        adaBerdiri |= _penumpang[size_t(i)] && _turun[size_t(i)];
    }
    if (!ada) {
        _dekatLalu = false;
        if (_adaTombol) SembunyikanTombol();
        return;
    }
    const float kini = Time::unscaledTime();
    // When passengers do not follow, those left farther than JARAK_TERTINGGAL from the bike are
    // seated again. Checked once a second, not every frame.
    if (adaBerdiri && !IKUTI_PEMAIN && kini >= _cekTertinggal) {
        _cekTertinggal = kini + 1;
        for (int i = 0; i < JUMLAH; ++i) {
            GameObject* f = _penumpang[size_t(i)].get();
            if (f && _turun[size_t(i)] && Vector3::distance(f->transform().position(), transform().position()) > JARAK_TERTINGGAL)
                Naikkan(i);
        }
    }
    const BikeInteraction* b = _bike.get();
    const bool naik = b && b->isPlayerRiding;
    // With following on, getting on the bike is what seats the walkers; they have no button of
    // their own.
    if (naik && IKUTI_PEMAIN && adaBerdiri) NaikSemua();
    if (naik || _jatuh || Time::timeScale() == 0) {
        _dekatLalu = false;
        if (_adaTombol) SembunyikanTombol();
        return;
    }
    GameObject* pemain = _pemain.get();
    // The player is cached, since the search goes through all tagged objects. After a search that
    // finds nobody, the next one waits a second and the buttons stay hidden meanwhile.
    if (!pemain || !pemain->activeInHierarchy()) {
        _pemain = nullptr;
        if (kini >= _cariPemain) {
            _cariPemain = kini + 1;
            _pemain = CariPemain();
        }
        pemain = _pemain.get();
    }
    if (!pemain) {
        _dekatLalu = false;
        if (_adaTombol) SembunyikanTombol();
        return;
    }
    if (adaBerdiri && IKUTI_PEMAIN) IkutiPemain(*pemain);
    const Vector3 P = pemain->transform().position();
    // A standing passenger counts as out of reach while following is on, so it gets no "NAIK"
    // button.
    const auto dalamJangkau = [&](int i) {
        GameObject* f = _penumpang[size_t(i)].get();
        if (!f || (_turun[size_t(i)] && IKUTI_PEMAIN)) return false;
        return Vector3::distance(f->transform().position(), P) <= JARAK_TOMBOL;
    };
    bool dekat = false;
    for (int i = 0; i < JUMLAH && !dekat; ++i) dekat = dalamJangkau(i);
    if (!dekat) {
        _dekatLalu = false;
        if (_adaTombol) SembunyikanTombol();
        return;
    }
    // With a display time of 0 or less the limit is pushed a second ahead each frame, so the
    // buttons do not time out. Otherwise the time starts on arrival and again after the player has
    // moved GERAK_ULANG from the last trigger point.
    if (TOMBOL_SEBENTAR_DTK <= 0) _tampilSampai = kini + 1;
    else if (!_dekatLalu || Vector3::distance(P, _posPicu) >= GERAK_ULANG) Picu(P);
    _dekatLalu = true;
    // Full until the last PUDAR_DTK seconds, then falling in a straight line. If that were 0.5, a
    // remaining 0.25 s would give 0.5, and past the limit the value is negative and hides
    // everything.
    const float alfa = std::min(1.0f, (_tampilSampai - kini) / PUDAR_DTK);
    Camera* cam = kameraLayar();
    if (alfa <= 0 || !cam) {
        if (_adaTombol) SembunyikanTombol();
        return;
    }
    BuatTombol();
    cam->syncFromScene();
    // Seat order matters: Rapikan for seat i avoids the lower seats, whose flag and position were
    // set earlier in this same loop.
    for (int i = 0; i < JUMLAH; ++i) {
        const size_t u = size_t(i);
        int mode = 0;
        Vector2 titik{};
        _tampilTombol[u] = false;
        if (dalamJangkau(i)) {
            const bool berdiri = _turun[u];
            const Vector3 s = cam->worldToScreenPoint(_penumpang[u]->transform().position() +
                                                      Vector3::up() * (berdiri ? 2.0f : 1.7f));
            // A point behind the camera also projects to screen coordinates, so without this test
            // its button would appear in view.
            if (s.z > 0) {
                mode = berdiri ? 2 : 1;
                titik = Rapikan(i, Vector2{s.x, s.y});
                _tampilTombol[u] = true;
            }
        }
        SetTombol(i, mode, titik);
    }
    int duduk = 0;
    for (int i = 0; i < JUMLAH; ++i) duduk += _penumpang[size_t(i)] && !_turun[size_t(i)];
    if (GameObject* semua = _tombolSemua.get())
        semua->setActive(duduk > 1 && Vector3::distance(transform().position(), P) <= JARAK_SEMUA);
    // Alpha is written only when it changes. SembunyikanTombol sets _alfaLalu to -1, which no
    // visible alpha equals, so the first frame shown writes it.
    if (alfa != _alfaLalu) {
        _alfaLalu = alfa;
        for (auto& g : _grupTombol)
            if (CanvasGroup* c = g.get()) c->setAlpha(alfa);
        if (CanvasGroup* c = _grupSemua.get()) c->setAlpha(alfa);
    }
    _adaTombol = true;
}

void BoncenganKursi::Picu(const Vector3& posPemain) {
    _posPicu = posPemain;
    // At least the fade length, so the buttons start at full alpha even when the display time is
    // the shorter of the two.
    _tampilSampai = Time::unscaledTime() + std::max(TOMBOL_SEBENTAR_DTK, PUDAR_DTK);
}

// Using a button restarts the display time, so it does not fade straight after the press.
void BoncenganKursi::SetelahPencet() {
    if (GameObject* p = _pemain.get()) Picu(p->transform().position());
    else _tampilSampai = Time::unscaledTime() + std::max(TOMBOL_SEBENTAR_DTK, PUDAR_DTK);
}

// ---- followers ----

GameObject* BoncenganKursi::CariPemain() const {
    const BikeNetView* v = BikeNetView::of(gameObject());
    const bool diRoom = v && v->connectedInRoom() && v->viewId() > 0;
    for (GameObject* g : GameObject::findGameObjectsWithTag("Player")) {
        if (!g->activeInHierarchy()) continue;
        if (!diRoom) return g;
        const BikeNetView* w = BoncenganLoader::ResolveNetworkView(g);
        if (w && w->isMine()) return g;
    }
    return nullptr;
}

// Moves each walker toward its own place behind the player. Height is not followed here: the
// ground level is stored in _tanah and kakiNapak brings the feet to it.
void BoncenganKursi::IkutiPemain(GameObject& pemain) {
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    const Vector3 P = pemain.transform().position();
    const Vector3 F = datar(pemain.transform().forward());
    const Vector3 R = Vector3::cross(Vector3::up(), F);
    int k = 0;
    for (int i = 0; i < JUMLAH; ++i) {
        const size_t u = size_t(i);
        GameObject* f = _penumpang[u].get();
        if (!f || !_turun[u]) continue;
        // Counts walkers, not seats. If seat 0 is still seated, seats 1 and 2 get numbers 0 and 1
        // and walk side by side.
        const int nomor = k++;
        Transform& t = f->transform();
        Vector3 pos = t.position();
        if (!_ikut[u]) {
            // Passengers wait beside the bike until the player is this far off. Once started they
            // keep following, even if the player comes close again.
            if (jarakDatar(pos, P) < JARAK_MULAI_IKUT) continue;
            _ikut[u] = true;
            if (!_lapIkut) {
                _lapIkut = true;
                Log::info(std::string(kTag) + _motorID + " ikut");
            }
        }
        // Rows of two: numbers 0 and 1 walk JARAK_IKUT behind the player, half a metre to the left
        // and right, numbers 2 and 3 another 0.9 back.
        const Vector3 T = P - F * (JARAK_IKUT + 0.9f * float(nomor / 2)) + R * (nomor % 2 == 0 ? -0.5f : 0.5f);
        float d = jarakDatar(pos, T);
        // Too far to catch up on foot, so it is put at its place with no speed. The old height
        // stays for now; the jump exceeds 0.25, so the ground is probed again below.
        if (d > JARAK_TELEPORT) {
            pos = Vector3{T.x, pos.y, T.z};
            _laju[u] = 0;
            d = 0;
        }
        // The wanted speed grows with the distance: 0.5 away gives 1.2, up to LAJU_MAKS. Within
        // 0.35 it is 0, which keeps a walker from shuffling around its target.
        const float mau = d > 0.35f ? std::min(2.4f * d, LAJU_MAKS) : 0.0f;
        // Speed changes by at most 14 per second, so 0.28 in a frame of 0.02 s, for a soft start
        // and stop.
        const float langkah = 14 * dt;
        _laju[u] = _laju[u] + std::clamp(mau - _laju[u], -langkah, langkah);
        Quaternion rot = t.rotation();
        if (d > 0.001f && _laju[u] > 0.01f) {
            const Vector3 arah = Vector3{T.x - pos.x, 0, T.z - pos.z} * (1.0f / d);
            // Never more than the remaining distance, so a long frame cannot carry the walker past
            // its place.
            const float maju = std::min(_laju[u] * dt, d);
            pos = pos + arah * maju;
            // The exponential makes the turn independent of the frame rate: 0.02 s covers about 18
            // percent of the remaining angle, 0.1 s about 63 percent.
            rot = Quaternion::slerp(rot, Quaternion::lookRotation(arah), 1 - std::exp(-10 * dt));
        } else if (d <= 0.35f) {
            rot = Quaternion::slerp(rot, Quaternion::lookRotation(F), 1 - std::exp(-4 * dt));
        }
        // The ground is probed again after 0.25 of movement and not every frame, which saves ray
        // casts. The old height serves as fallback.
        if (Vector3::distance(pos, _posTanah[u]) >= 0.25f) {
            _tanah[u] = CariTanah(pos, _tanah[u]);
            _posTanah[u] = pos;
        }
        t.setPositionAndRotation(pos, rot);
        AturAnimJalan(i);
    }
}

void BoncenganKursi::AturAnimJalan(int i) {
    const size_t u = size_t(i);
    Animator* a = _animTurun[u].get();
    if (!a || !a->runtimeController()) return;
    if (_laju[u] > 0.25f && a->hasState(0, HASH_JALAN())) {
        // The cross-fade starts only on the change from standing; repeated every frame it would
        // keep restarting the walk.
        if (!_animJalan[u]) a->crossFadeInFixedTime(HASH_JALAN(), 0.15f, 0);
        _animJalan[u] = true;
        // Matches the steps to the real speed. At half of LAJU_ANIM_JALAN the ratio is 0.5, raised
        // to 0.7 so that the legs do not crawl.
        a->speed = std::clamp(_laju[u] / LAJU_ANIM_JALAN, 0.7f, 2.4f);
    } else if (_animJalan[u]) {
        _animJalan[u] = false;
        a->speed = 1;
        if (a->hasState(0, HASH_BERDIRI())) a->crossFadeInFixedTime(HASH_BERDIRI(), 0.2f, 0);
    }
}

void BoncenganKursi::lateUpdate() { kakiNapak(); }

// The lower toe rests just above the ground; a large error closes at 0.5 m a frame.
void BoncenganKursi::kakiNapak() {
    if (!KAKI_NAPAK || !_siap || _garasi || _jatuh) return;
    for (int i = 0; i < JUMLAH; ++i) {
        const size_t u = size_t(i);
        GameObject* f = _penumpang[u].get();
        Transform* kiri = _kakiKiri[u].get();
        Transform* kanan = _kakiKanan[u].get();
        if (!f || !_turun[u] || !kiri || !kanan) continue;
        const float rendah = std::min(kiri->position().y, kanan->position().y);
        // With ground at 2.00, the lower toe at 1.90 and scale 1, the figure is raised by 0.12.
        // Corrections of 2 mm or less are left out below, so it does not tremble.
        const float c = std::clamp(_tanah[u] - rendah + 0.02f * f->transform().lossyScale().y, -0.5f, 0.5f);
        if (std::abs(c) > 0.002f) f->transform().setPosition(f->transform().position() + Vector3{0, c, 0});
    }
}

// ---- buttons ----

std::shared_ptr<Sprite> BoncenganKursi::SpriteTitik() {
    static std::shared_ptr<Sprite> s;
    if (s) return s;
    constexpr int S = 64;
    std::vector<uint8_t> px(size_t(S * S * 4), 0);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float dx = float(x) + 0.5f - 32, dy = float(y) + 0.5f - 32;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Both edges are blended over one pixel. At distance 10 a pixel is opaque white, at 27
            // it belongs to the ring with alpha 0.85, and at 31 the outer edge halves that to
            // 0.425.
            const float luar = std::clamp(31.5f - d, 0.0f, 1.0f);
            const float dalam = std::clamp(23.0f - d, 0.0f, 1.0f);
            const float c[4] = {0.05f + 0.95f * dalam, 0.06f + 0.94f * dalam, 0.07f + 0.93f * dalam,
                                luar * (dalam > 0 ? 1.0f : 0.85f)};
            // Row 0 of the picture is its bottom row.
            uint8_t* p = &px[size_t((y * S + x) * 4)];
            for (int k = 0; k < 4; ++k) p[k] = uint8_t(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255));
        }
    auto tex = UiTexture::create(S, S, std::move(px), "TitikBonceng");
    s = Sprite::create(tex, Rect{0, 0, S, S}, {0.5f, 0.5f}, 100.0f, Vector4{}, "TitikBonceng");
    return s;
}

GameObject* BoncenganKursi::Kanvas() {
    if (GameObject* k = kanvasBersama().get()) return k;
    GameObject* go = GameObject::create("ZUP_TombolBonceng");
    go->setLayer(kLayerUi);
    Canvas* c = go->addComponent<Canvas>();
    c->setRenderMode(RenderMode::ScreenSpaceOverlay);
    c->setSortingOrder(1);
    auto* scaler = go->addComponent<CanvasScaler>();
    scaler->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution(Vector2(1920, 1080));
    scaler->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    // A match of 1 scales by height alone: on a screen 720 high the factor is 720 / 1080, about
    // 0.67, whatever the width.
    scaler->setMatchWidthOrHeight(1.0f);
    go->addComponent<GraphicRaycaster>();
    kanvasBersama() = go;
    return go;
}

// Called in every frame that shows buttons, so it returns early when the set is complete.
// Otherwise it makes just the missing ones.
void BoncenganKursi::BuatTombol() {
    bool lengkap = bool(_tombolSemua);
    for (auto& t : _tombol) lengkap = lengkap && bool(t);
    if (lengkap) return;
    for (int i = 0; i < JUMLAH; ++i)
        if (!_tombol[size_t(i)]) _tombol[size_t(i)] = BikinTitik(i);
    if (!_tombolSemua) _tombolSemua = BikinTombol();
}

namespace {

Text* label(Transform& induk, float ukuran) {
    RectTransform* lt = RectTransform::create("Teks", &induk);
    lt->gameObject().setLayer(kLayerUi);
    Text* t = lt->gameObject().addComponent<Text>();
    t->setFontSize(ukuran);
    t->setFontStyle(FontStyles::Bold);
    t->setAlignment(TextAlignment::Center);
    t->setColor(Color::white());
    t->setWordWrapping(false);
    // The text must not catch touches meant for the button beneath it.
    t->setRaycastTarget(false);
    return t;
}

}  // namespace

GameObject* BoncenganKursi::BikinTitik(int i) {
    RectTransform* rt = RectTransform::create("Turunkan_" + std::to_string(i), &Kanvas()->transform());
    GameObject& go = rt->gameObject();
    go.setLayer(kLayerUi);
    // Anchored to the lower left corner, so the anchored position is simply the screen point
    // divided by the canvas scale, as SetTombol computes it.
    rt->setAnchors({0, 0}, {0, 0});
    rt->setPivot({0.5f, 0});
    rt->setSizeDelta({LEBAR_TOMBOL, TINGGI_TOMBOL});
    Image* latar = go.addComponent<Image>();
    // Invisible, yet still needed: this image is what receives the touch. The negative padding
    // enlarges the touch area above and below the button.
    latar->setColor({0, 0, 0, 0});
    latar->setRaycastPadding(Vector4{0, -PAD_SENTUH, 0, -PAD_SENTUH});
    Button* b = go.addComponent<Button>();
    b->setTransition(Transition::None);
    // The button hangs on the shared canvas and not under the bike, so the press goes through a
    // reference that can read null and not through a raw this.
    Ref<BoncenganKursi> self = this;
    b->onClick().addListener([self, i] {
        BoncenganKursi* k = self.get();
        if (!k) return;
        // Decided when pressed, so the action fits the passenger's state at that moment.
        if (k->Diturunkan(i)) k->Naikkan(i);
        else k->Turunkan(i);
        k->SetelahPencet();
    });
    _grupTombol[size_t(i)] = go.addComponent<CanvasGroup>();

    RectTransform* tt = RectTransform::create("Titik", &go.transform());
    tt->gameObject().setLayer(kLayerUi);
    tt->setAnchors({0.5f, 1}, {0.5f, 1});
    tt->setPivot({0.5f, 1});
    tt->setAnchoredPosition({0, -6});
    tt->setSizeDelta({UKURAN_TITIK, UKURAN_TITIK});
    Image* titik = tt->gameObject().addComponent<Image>();
    titik->setSprite(SpriteTitik());
    titik->setRaycastTarget(false);
    _latarTombol[size_t(i)] = titik;

    Text* t = label(go.transform(), 17);
    RectTransform* lt = &RectTransform::of(t->gameObject());
    lt->setAnchors({0, 0}, {1, 0});
    lt->setPivot({0.5f, 0});
    lt->setAnchoredPosition({0, 2});
    lt->setSizeDelta({0, 24});
    t->setOutlineWidth(0.25f);
    t->setOutlineColor(Color{10 / 255.0f, 12 / 255.0f, 15 / 255.0f, 1});
    _teksTombol[size_t(i)] = t;
    // Starts hidden; SetTombol activates it and fills in text and colour.
    go.setActive(false);
    return &go;
}

GameObject* BoncenganKursi::BikinTombol() {
    RectTransform* rt = RectTransform::create("TurunkanSemua", &Kanvas()->transform());
    GameObject& go = rt->gameObject();
    go.setLayer(kLayerUi);
    rt->setAnchors({0.5f, 0}, {0.5f, 0});
    rt->setPivot({0.5f, 0});
    rt->setAnchoredPosition({0, 40});
    rt->setSizeDelta({LEBAR_SEMUA, TINGGI_SEMUA});
    Image* latar = go.addComponent<Image>();
    latar->setColor(WARNA_GELAP);
    latar->setRaycastPadding(Vector4{0, -PAD_SENTUH, 0, -PAD_SENTUH});
    Button* b = go.addComponent<Button>();
    Ref<BoncenganKursi> self = this;
    b->onClick().addListener([self] {
        if (BoncenganKursi* k = self.get()) {
            k->TurunkanSemua();
            k->SetelahPencet();
        }
    });
    _grupSemua = go.addComponent<CanvasGroup>();
    Text* t = label(go.transform(), 18);
    RectTransform* lt = &RectTransform::of(t->gameObject());
    lt->setAnchors({0, 0}, {1, 1});
    lt->setOffsetMin({0, 0});
    lt->setOffsetMax({0, 0});
    t->setText(ZupBahasa::T("TURUN SEMUA"));
    go.setActive(false);
    return &go;
}

// Mode 0 hides, 1 offers "TURUN", 2 offers "NAIK". The position is set in every call, text and
// colour only when the mode changes. Hiding resets the mode, so both are written again on the next
// showing.
void BoncenganKursi::SetTombol(int i, int mode, Vector2 titik) {
    const size_t u = size_t(i);
    GameObject* go = _tombol[u].get();
    if (!go) return;
    if (mode == 0) {
        _modeTombol[u] = 0;
        if (go->activeSelf()) go->setActive(false);
        return;
    }
    if (!go->activeSelf()) go->setActive(true);
    RectTransform::of(*go).setAnchoredPosition(titik * (1.0f / skalaKanvas()));
    if (_modeTombol[u] == mode) return;
    _modeTombol[u] = mode;
    if (Text* t = _teksTombol[u].get()) t->setText(ZupBahasa::T(mode == 2 ? "NAIK" : "TURUN"));
    if (Image* d = _latarTombol[u].get()) d->setColor(mode == 2 ? WARNA_KUNING : Color::white());
}

// Keeps button i clear of those of lower seats and inside the screen. Sizes are canvas units times
// s, hence pixels. The result is kept in _posTombol for the seats that follow.
Vector2 BoncenganKursi::Rapikan(int i, Vector2 p) {
    const float s = skalaKanvas();
    const float W = float(UiScreen::width()), H = float(UiScreen::height());
    const auto tumpang = [&](const Vector2& q) { return std::abs(p.x - q.x) < 88 * s && std::abs(p.y - q.y) < 100 * s; };
    // At scale 1, with button 0 at y = 300 and this one at 340 in the same column, it moves to
    // 400. Moving clear of one may run into another, hence repeated passes, at most four.
    for (int pass = 0; pass < 4; ++pass) {
        bool gerak = false;
        for (int j = 0; j < i; ++j)
            if (_tampilTombol[size_t(j)] && tumpang(_posTombol[size_t(j)])) {
                p.y = _posTombol[size_t(j)].y + 100 * s;
                gerak = true;
            }
        if (!gerak) break;
    }
    // The inner max keeps the upper bound from dropping below the lower one on a very narrow
    // screen, where std::clamp would be undefined.
    p.x = std::clamp(p.x, 48 * s, std::max(48 * s, W - 48 * s));
    const float atas = H - 64 * s - 90 * s;
    // At the top edge, 926 for a height of 1080 at scale 1, there is no room to stack upward, so
    // the button is pinned there and stacks downward.
    if (p.y > atas) {
        p.y = atas;
        for (int pass = 0; pass < 4; ++pass) {
            bool gerak = false;
            for (int j = 0; j < i; ++j)
                if (_tampilTombol[size_t(j)] && tumpang(_posTombol[size_t(j)])) {
                    p.y = _posTombol[size_t(j)].y - 100 * s;
                    gerak = true;
                }
            if (!gerak) break;
        }
    }
    // Comes last, so the bottom margin wins over the stacking.
    p.y = std::max(p.y, 18 * s);
    _posTombol[size_t(i)] = p;
    return p;
}

void BoncenganKursi::SembunyikanTombol() {
    _adaTombol = false;
    _alfaLalu = -1;
    for (int i = 0; i < JUMLAH; ++i) {
        _tampilTombol[size_t(i)] = false;
        _modeTombol[size_t(i)] = 0;
        if (GameObject* t = _tombol[size_t(i)].get(); t && t->activeSelf()) t->setActive(false);
    }
    if (GameObject* t = _tombolSemua.get(); t && t->activeSelf()) t->setActive(false);
}

// Removes this bike's buttons only. The canvas stays, since other bikes may have theirs on it.
void BoncenganKursi::BuangTombol() {
    for (auto& t : _tombol) {
        if (GameObject* g = t.get()) destroy(g);
        t = nullptr;
    }
    if (GameObject* g = _tombolSemua.get()) destroy(g);
    _tombolSemua = nullptr;
    _adaTombol = false;
}

}  // namespace zup::game
