// The dash's spine: ownership, mounting on the glass, the canvas and backdrop,
// the rebuild, the pose guard, the per-frame readout, the stock design and the
// change-only widget writes every design uses.
#include "game/lights/SpeedoLCDBar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/catalogue/MotorModManager.h"
#include "game/engine/AdvancedEngineAudio.h"
#include "game/garage/controller/GarageManager.h"
#include "game/hud/widgets/SpeedometerUI.h"
#include "game/lights/MotorLightManager.h"
#include "game/lights/SpeedoBantu.h"
#include "game/ride/BikeAI.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/Clock.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

using speedo::jarak2;
using speedo::kRad;
using speedo::utuh;

// The invariant culture keeps the decimal point, so logged numbers don't change with the device's
// language.
std::string vek(const Vector3& v, std::string_view pola) {
    return "(" + NumberFormat::format(v.x, pola, Culture::invariant()) + ", " +
           NumberFormat::format(v.y, pola, Culture::invariant()) + ", " +
           NumberFormat::format(v.z, pola, Culture::invariant()) + ")";
}

// True when calon is t itself or one of its ancestors.
bool leluhurAtauSama(const Transform& t, const Transform& calon) { return &t == &calon || t.isChildOf(calon); }

}  // namespace

// One shared table of design hooks, created at the first use. BangunUlang calls its bangunGayaLain
// for designs it has no branch for.
SpeedoLCDBar::Desain& SpeedoLCDBar::desain() {
    static Desain d;
    return d;
}

// ---------------------------------------------------------------------------
// Start-up and ownership

bool SpeedoLCDBar::Dimatikan() const {
    // While connected in a room, a bike that belongs to another player has its dash switched off.
    if (const BikeNetView* v = BikeNetView::of(gameObject()); v && v->connectedInRoom() && !v->isMine()) return true;
    if (getComponentInParent<BikeAI>(true)) return true;
    const RodalajuBikeController* c = getComponentInParent<RodalajuBikeController>(true);
    // Without a controller the topmost object stands in as the bike, and the modeAI flag is then
    // searched from there, inactive children included.
    GameObject& akar = c ? c->gameObject() : transform().root().gameObject();
    const MotorModManager* m = akar.getComponentInChildren<MotorModManager>(true);
    return m && m->modeAI;
}

bool SpeedoLCDBar::MotorSaya() const {
    const GameplayManager* gm = GameplayManager::Instance.get();
    // The player's motor in a ride settles it at once. If it doesn't match, the bike on show in
    // the garage may still do so.
    if (gm) {
        const GameObject* p = gm->playerMotorObject.get();
        if (p && leluhurAtauSama(transform(), p->transform())) return true;
    }
    const GarageManager* garasi = GarageManager::Instance.get();
    // With no garage, the answer is yes only if there is no GameplayManager either; in a ride, a
    // bike that isn't the player's stays without a dash.
    if (!garasi) return gm == nullptr;
    const MotorModManager* m = garasi->currentActiveMotor.get();
    return m && leluhurAtauSama(transform(), m->transform());
}

void SpeedoLCDBar::start() {
    // The pod comes before the ownership test, so a bike whose dash is switched off still gets its
    // pod.
    if (podBuat) BuatPod();
    if (Dimatikan()) {
        setEnabled(false);
        return;
    }
    if (MotorSaya())
        Siapkan();
    else
        _tunda = true;
}

// Depth-first search that includes asal itself. With duplicate names the first hit in child order
// wins.
Transform* SpeedoLCDBar::CariAnak(Transform* asal, const std::string& nama) {
    if (!asal) return nullptr;
    if (asal->gameObject().name() == nama) return asal;
    for (size_t i = 0; i < asal->childCount(); ++i)
        if (Transform* t = CariAnak(asal->getChild(i), nama)) return t;
    return nullptr;
}

// In a path such as A/B/C, A may lie at any depth below asal, but B and C must be direct children
// of the step before. Only the first A found is tried.
Transform* SpeedoLCDBar::CariJalur(Transform* asal, const std::string& jalur) {
    const size_t garis = jalur.find('/');
    if (garis == std::string::npos) return CariAnak(asal, jalur);
    Transform* t = CariAnak(asal, jalur.substr(0, garis));
    size_t dari = garis + 1;
    while (t && dari <= jalur.size()) {
        // With no further slash, find returns npos, and min turns that into the end of the string.
        const size_t ujung = std::min(jalur.find('/', dari), jalur.size());
        const std::string nama = jalur.substr(dari, ujung - dari);
        Transform* anak = nullptr;
        for (size_t i = 0; i < t->childCount() && !anak; ++i)
            if (t->getChild(i)->gameObject().name() == nama) anak = t->getChild(i);
        t = anak;
        // Steps past the slash. After the last name this is size + 1, which ends the loop.
        dari = ujung + 1;
    }
    return t;
}

void SpeedoLCDBar::Siapkan() {
    if (podBuat) BuatPod();
    Transform* kaca = CariJalur(&transform(), namaKaca);
    if (!kaca) {
        Log::warning("[SpeedoLCD] Kaca '" + namaKaca + "' ga ketemu di " + gameObject().name());
        setEnabled(false);
        return;
    }
    const MeshFilter* mf = kaca->gameObject().getComponent<MeshFilter>();
    if (!mf || !mf->sharedMesh) {
        Log::warning("[SpeedoLCD] Kaca ga punya mesh");
        setEnabled(false);
        return;
    }
    RodalajuBikeController* ctl = getComponentInParent<RodalajuBikeController>(true);
    GameObject& akar = ctl ? ctl->gameObject() : transform().root().gameObject();
    _akar = &akar.transform();
    RideBody* body = akar.getComponent<RideBody>();
    // A body on the bike's root object is preferred; otherwise the first one found below it is
    // used.
    rb = body ? body : akar.getComponentInChildren<RideBody>(true);
    lampu = akar.getComponentInChildren<MotorLightManager>(true);
    _mesin = akar.getComponentInChildren<AdvancedEngineAudio>(true);
    _bike = ctl;
    _mm = akar.getComponentInChildren<MotorModManager>(true);
    // The id has to be known before the odometer is read, because the stored distance belongs to
    // one bike.
    if (const MotorModManager* m = _mm.get()) motorID = m->motorIDString;
    const float odo = PreferenceStore::shared().getFloat(KunciOdo(), 0.0f);
    // A damaged stored value must not reach the readout.
    odoKm = std::isfinite(odo) ? odo : 0.0;
    BangunCanvas(*kaca, mf->sharedMesh->bounds(), akar.transform());
    // Set even if no canvas could be built; update checks _kanvas separately before doing any
    // work.
    siap = true;
}

// ---------------------------------------------------------------------------
// The canvas over the glass

bool SpeedoLCDBar::BangunCanvas(Transform& kaca, const Bounds& b, Transform& akar) {
    // A measured pose takes precedence over the mesh bounds. It is given relative to this object,
    // and its size is scaled by the x scale alone, so the object is expected to be scaled evenly.
    if (poseSiap && poseUkuran.x > 0 && poseUkuran.y > 0) {
        Quaternion rot = transform().rotation() * poseRot;
        if (balikAtasBawah) rot = rot * Quaternion::angleAxis(180, Vector3::forward());
        const Vector3 pusat = transform().transformPoint(posePos) + rot * Vector3::forward() * geserKeDalam;
        const float s = transform().lossyScale().x;
        PasangCanvas(kaca, pusat, rot, s * poseUkuran.x * isiKaca, s * poseUkuran.y * isiKaca);
        return true;
    }
    const Vector3 c = b.center, e = b.extents;
    const Vector3 pusatDunia = kaca.transformPoint(c);
    // World-space edges of the bounds box. The shortest one is the thickness of the glass: edges
    // of 0.2, 0.1 and 0.004 make the third axis the normal.
    const Vector3 sisi[3] = {kaca.transformVector({2 * e.x, 0, 0}), kaca.transformVector({0, 2 * e.y, 0}),
                             kaca.transformVector({0, 0, 2 * e.z})};
    int tipis = 0;
    for (int i = 1; i < 3; ++i)
        if (sisi[i].magnitude() < sisi[tipis].magnitude()) tipis = i;
    const Vector3 sumbu[3] = {kaca.right(), kaca.up(), kaca.forward()};
    Vector3 n = sumbu[tipis];
    // Of the two normals, the one pointing forward and down is kept, so that the canvas faces a
    // rider who looks from behind and above.
    if (Vector3::dot(n, akar.forward() - akar.up()) < 0) n = n * -1.0f;
    Vector3 u = akar.up() + akar.forward();
    // Removes the part along n so that the up direction lies in the plane of the glass.
    u = u - n * Vector3::dot(u, n);
    // If the glass faces almost exactly along up + forward, little is left to normalise, so up
    // alone is projected instead.
    if (u.sqrMagnitude() < 0.01f) u = akar.up() - n * Vector3::dot(akar.up(), n);
    u = u.normalized();
    if (balikAtasBawah) u = u * -1.0f;
    const Quaternion rot = Quaternion::lookRotation(n, u);
    const Vector3 r = rot * Vector3::right();
    float rMin = 1e30f, rMax = -1e30f, uMin = 1e30f, uMax = -1e30f;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i pick the sign for each axis, which visits the eight corners of the
        // box. Their spread along r and u is the visible width and height, even when the mesh is
        // turned within its own axes.
        const Vector3 sudut{c.x + ((i & 1) ? e.x : -e.x), c.y + ((i & 2) ? e.y : -e.y), c.z + ((i & 4) ? e.z : -e.z)};
        const Vector3 d = kaca.transformPoint(sudut) - pusatDunia;
        const float pr = Vector3::dot(d, r), pu = Vector3::dot(d, u);
        rMin = std::min(rMin, pr);
        rMax = std::max(rMax, pr);
        uMin = std::min(uMin, pu);
        uMax = std::max(uMax, pu);
    }
    const float W = (rMax - rMin) * isiKaca, Hw = (uMax - uMin) * isiKaca;
    // Negated so that a NaN size is refused too. Without this, PasangCanvas would divide by a
    // width of zero.
    if (!(W >= 0.001f) || !(Hw >= 0.001f)) {
        Log::warning("[SpeedoLCD] Kaca terlalu kecil");
        return false;
    }
    // Centred on the measured spread, then moved along n by half the thickness plus geserKeDalam.
    const Vector3 pusat = pusatDunia + r * ((rMin + rMax) / 2) + u * ((uMin + uMax) / 2) +
                          n * (sisi[tipis].magnitude() / 2 + geserKeDalam);
    PasangCanvas(kaca, pusat, rot, W, Hw);
    return true;
}

void SpeedoLCDBar::PasangCanvas(Transform& kaca, const Vector3& pusat, const Quaternion& rot, float W, float Hw) {
    RectTransform* rt = RectTransform::create("SpeedoLCD_Canvas", &kaca);
    rt->gameObject().setLayer(kaca.gameObject().layer());
    rt->gameObject().addComponent<Canvas>()->setRenderMode(RenderMode::WorldSpace);
    // The canvas is LEBAR units wide whatever the glass measures; its height follows the shape. A
    // glass area of 0.12 by 0.06 gives a height of LEBAR / 2.
    _tinggiKanvas = Hw * LEBAR / W;
    rt->setSizeDelta({static_cast<float>(LEBAR), _tinggiKanvas});
    const Vector3 sk = kaca.lossyScale();
    // World size of one canvas unit, with the parent's own scale divided out. The lower limit
    // avoids dividing by zero on a flattened parent.
    const float s = (W / LEBAR) / std::max(std::fabs(sk.x), 0.000001f);
    // A mirrored parent has a negative scale on some axis. Using the same sign here cancels it, so
    // that texts don't come out mirrored.
    rt->transform().setLocalScale({sk.x < 0 ? -s : s, sk.y < 0 ? -s : s, sk.z < 0 ? -s : s});
    rt->transform().setLocalPosition(kaca.inverseTransformPoint(pusat));
    rt->transform().setLocalRotation(Quaternion::inverse(kaca.rotation()) * rot);
    // This is the pose that JagaPoseKanvas restores. It is read back from the transform after it
    // was set, so both sides of the later comparison come from the same place.
    _lokalPos = _lokalPosDasar = rt->transform().localPosition();
    _lokalRot = rt->transform().localRotation();
    _lokalSkala = rt->transform().localScale();
    _kanvas = rt;
    Transform* akar = _akar.get();
    Log::info("[SpeedoLCD] " + gameObject().name() + " di " + (akar ? akar->gameObject().name() : std::string()) +
              ": canvas posRoot=" + vek(transform().inverseTransformPoint(rt->transform().position()), "F4") + " " +
              "(target posePos=" + vek(posePos, "F4") + ", poseSiap=" + (poseSiap ? "True" : "False") + ")");
    // The backdrop has to exist before BangunUlang, which switches it on or off and colours it for
    // the chosen design.
    if (!_pod) BuatLatar(kaca, rot * Vector3::forward());  // a pod's face carries the backdrop
    BangunUlang();
}

void SpeedoLCDBar::BuatLatar(Transform& kaca, const Vector3& arahPandang) {
    // Kept before the early return, so that BangunUlang can switch the glass renderer even when no
    // backdrop is made.
    _rKaca = kaca.gameObject().getComponent<MeshRenderer>();
    const MeshFilter* mf = kaca.gameObject().getComponent<MeshFilter>();
    if (!materialLatar || !mf || !mf->sharedMesh) return;
    GameObject* latar = GameObject::create("SpeedoLCD_Latar", &kaca);
    latar->setLayer(kaca.gameObject().layer());
    latar->addComponent<MeshFilter>()->sharedMesh = mf->sharedMesh;
    auto* r = latar->addComponent<MeshRenderer>();
    r->setSharedMaterial(materialLatar);
    r->shadowCastingMode = ShadowCastingMode::Off;
    r->receiveShadows = false;
    const Bounds& b = mf->sharedMesh->bounds();
    latar->transform().setLocalScale({latarBesar, latarBesar, latarBesar});
    // Scaling happens about the mesh origin, so this offset holds the centre in place: centre 0.1
    // at scale 1.1 gives -0.01, and 0.11 - 0.01 is 0.1 again.
    Vector3 pos = b.center * (1 - latarBesar);
    if (arahPandang.magnitude() > 0.00001f) {
        const Vector3 d = arahPandang.normalized();
        const Vector3 e = b.extents;
        // Thickness of the bounds box along the line of sight, found by adding up the projections
        // of its three edges.
        const float T = std::fabs(Vector3::dot(kaca.transformVector({2 * e.x, 0, 0}), d)) +
                        std::fabs(Vector3::dot(kaca.transformVector({0, 2 * e.y, 0}), d)) +
                        std::fabs(Vector3::dot(kaca.transformVector({0, 0, 2 * e.z}), d));
        // The enlarged copy also grows towards the viewer by half of the extra thickness. It is
        // pushed back by that much, plus latarMundur and a small gap that keeps the surfaces from
        // flickering through each other.
        const float geser = latarMundur + 0.5f * (latarBesar - 1) * T + 0.0005f;
        pos = pos + kaca.inverseTransformVector(d * geser);
    }
    latar->transform().setLocalPosition(pos);
    _latarPosDasar = pos;
    _latar = latar;
}

RectTransform* SpeedoLCDBar::Kanvas() const { return _kanvas.get(); }
RectTransform* SpeedoLCDBar::IsiW() const { return _isiW.get(); }
void SpeedoLCDBar::SetIsiW(RectTransform* rt) { _isiW = rt; }
RectTransform* SpeedoLCDBar::AkarIsi() const { return _akarIsi.get(); }

// ---------------------------------------------------------------------------
// Rebuild

void SpeedoLCDBar::BangunUlang() {
    RectTransform* cv = _kanvas.get();
    if (!cv) return;
    while (cv->transform().childCount() > 0) destroyImmediate(&cv->transform().getChild(0)->gameObject());
    // The old widgets are gone by now, so the lists that held them are emptied, and the last-shown
    // values go to -1 to make the new widgets write on their first pass.
    segmen.clear();
    bensin.clear();
    _wBesar.clear();
    nyalaSebelum = angkaSebelum = odoSebelum = tripSebelum = menitSebelum = bensinSebelum = -1;
    _gaya = GayaEfektif();
    _versiTerbangun = _versiGaya;
    // The updaters hold widgets of the old design and must not run again after this point.
    _updGaya.clear();
    MulaiCatat();

    GameObject* latar = _latar.get();
    MeshRenderer* latarR = latar ? latar->getComponent<MeshRenderer>() : nullptr;
    MeshRenderer* kacaR = _rKaca.get();
    // No design: the backdrop stays visible in its own colours, the glass is hidden, and nothing
    // is built on the canvas.
    if (_gaya == static_cast<int>(GayaSpeedo::Tanpa)) {
        if (latar) latar->setActive(true);
        if (latarR) latarR->setPropertyBlock(MaterialPropertyBlock{});
        if (kacaR) kacaR->enabled = false;
        _isiW = nullptr;
        _isiPenuh = false;
        SiapkanSetelan(nullptr, nullptr);
        return;
    }
    // The stock design comes in two forms. With desainAsli filled it is drawn as a full replica on
    // the backdrop; without it, needles and digits are laid over the bike's own visible dial.
    const bool stok = _gaya == static_cast<int>(GayaSpeedo::Asli);
    const bool replika = stok && !desainAsli.empty();
    const bool stokPolos = stok && !replika;
    if (latar) latar->setActive(!stokPolos);
    if (latarR) {
        // An empty block is set for the other designs too, which removes the colours a previous
        // replica left on the renderer.
        MaterialPropertyBlock blok;
        if (replika) {
            // Shaders differ in which of the two names they use for the main colour, so both are
            // set.
            blok.setColor("_BaseColor", warnaLatarAsli);
            blok.setColor("_Color", warnaLatarAsli);
        }
        latarR->setPropertyBlock(blok);
    }
    if (kacaR) kacaR->enabled = stokPolos || !sembunyikanKaca;

    auto bangunDesain = [&](RectTransform* root, float H) {
        if (replika) {
            BangunDesain(root, H);
        } else if (stok) {
            BangunAsli(root, H);
        } else if (_gaya == static_cast<int>(GayaSpeedo::BarLengkung)) {
            BangunIsi(root, H);
        } else if (_gaya == static_cast<int>(GayaSpeedo::LcdWarna)) {
            BangunWarna(root, H);
        } else if (const auto& f = desain().bangunGayaLain) {
            f(*this, root, H, _gaya);
        }
    };

    RectTransform* isi = nullptr;
    Image* jendela = nullptr;
    if (!stokPolos && maskJendela) {
        const float k = std::max(isiKaca, 0.5f);
        // The canvas covers only the share isiKaca of the glass, so dividing by it gives the full
        // glass: at 0.8 the window is 1.25 times LEBAR wide.
        const Vector2 ukJ{LEBAR / k, _tinggiKanvas / k};
        jendela = Kotak(cv, "Jendela", {0, 0}, ukJ, warnaLatarAsli);
        jendela->setSprite(maskJendela);
        jendela->gameObject().addComponent<Mask>()->setShowMaskGraphic(true);
        isi = RectTransform::create("Isi", &jendela->transform());
        isi->gameObject().setLayer(cv->gameObject().layer());
        if (replika) {
            isi->setSizeDelta(ukJ);
            bangunDesain(isi, _tinggiKanvas);
        } else {
            // isiKotak holds left, top, right and bottom as fractions of the window, with v
            // counted from the top.
            float l = std::clamp(isiKotak.x, 0.0f, 1.0f), t = std::clamp(isiKotak.y, 0.0f, 1.0f);
            float r = std::clamp(isiKotak.z, 0.0f, 1.0f), bw0 = std::clamp(isiKotak.w, 0.0f, 1.0f);
            // An area thinner than 5% either way, or one with swapped edges, falls back to the
            // whole window.
            if (r - l < 0.05f || bw0 - t < 0.05f) l = 0, t = 0, r = 1, bw0 = 1;
            const float bw = ukJ.x * (r - l);
            float bh = ukJ.y * (bw0 - t);
            // The design area is at most 0.62 times as high as it is wide; a taller area is cut
            // down and stays centred.
            if (bh > 0.62f * bw) bh = 0.62f * bw;
            const float tengahV = (t + bw0) / 2;
            isi->setAnchoredPosition({ukJ.x * ((l + r) / 2 - 0.5f), ukJ.y * (0.5f - tengahV)});
            // Designs draw LEBAR units wide, and the scale fits that into the area. If bw is half
            // of LEBAR, sk is 0.5 and H is 2 x bh, so the proportions hold.
            const float H = bh * LEBAR / std::max(bw, 1.0f);
            isi->setSizeDelta({static_cast<float>(LEBAR), H});
            const float sk = bw / LEBAR;
            isi->transform().setLocalScale({sk, sk, sk});
            bangunDesain(isi, H);
        }
    } else if (stokPolos) {
        BangunAsli(cv, _tinggiKanvas);
        // BangunAsli doesn't set _isiW itself. Without this line LangkahDesain would find it empty
        // and return before running the needles.
        _isiW = cv;
    } else {
        bangunDesain(cv, _tinggiKanvas);
    }
    // The masked window takes over the colour of the design's own screen box, and the box is
    // hidden so that the screen follows the shape of the mask.
    if (jendela && !replika) {
        for (size_t i = 0; i < isi->transform().childCount(); ++i) {
            GameObject& anak = isi->transform().getChild(i)->gameObject();
            if (anak.name() != "Layar") continue;
            if (const Image* layar = anak.getComponent<Image>()) jendela->setColor(layar->color());
            anak.setActive(false);
            break;
        }
    }
    _isiPenuh = replika;
    SiapkanSetelan(isi, jendela);
}

// ---------------------------------------------------------------------------
// Per frame

void SpeedoLCDBar::JagaPoseKanvas() {
    RectTransform* cv = _kanvas.get();
    if (!cv) return;
    Transform& t = cv->transform();
    const Vector3 pos = t.localPosition();
    const Quaternion q = t.localRotation();
    // q and -q are the same rotation, so the absolute value is compared. The limit 0.999999
    // corresponds to a turn of about 0.16 degrees.
    const float dot = std::fabs(q.x * _lokalRot.x + q.y * _lokalRot.y + q.z * _lokalRot.z + q.w * _lokalRot.w);
    const bool geser = (pos - _lokalPos).sqrMagnitude() >= 1e-10f || dot <= 0.999999f ||
                       (t.localScale() - _lokalSkala).magnitude() >= 0.00001f;
    if (!geser) return;
    t.setLocalPosition(_lokalPos);
    t.setLocalRotation(_lokalRot);
    t.setLocalScale(_lokalSkala);
    // The pose is put back as often as needed, but only the first time is logged, or a script that
    // keeps moving the canvas would fill the log.
    if (_sudahLaporGeser) return;
    _sudahLaporGeser = true;
    const Transform* akar = _akar.get();
    Log::warning("[SpeedoLCD] canvas digeser pihak lain di " + (akar ? akar->gameObject().name() : std::string()) +
                 ": localPos " + vek(pos, "F6") + " → dibalikin " + vek(_lokalPos, "F6"));
}

void SpeedoLCDBar::PerbaruiKecepatan(float dt) {
    const RideBody* body = rb.get();
    const bool gerak = body && !body->isKinematic();
    const SpeedometerUI* hud = SpeedometerUI::Instance.get();
    // With a HUD present its multiplier is used, so the dash and the HUD show the same speed.
    const float pengali = hud ? hud->speedMultiplier : pengaliKecepatan;
    // A kinematic body is moved by other means, so it counts as standing still and adds no
    // distance.
    const float mps = gerak ? body->velocity().magnitude() : 0.0f;
    const float target = mps * pengali;
    // Closes a share of the gap per frame: 20% at 0.02 s. From 0.1 s upwards the share is capped
    // at 1, so a long frame lands on the target and doesn't overshoot.
    tampil += (target - tampil) * std::clamp(10 * dt, 0.0f, 1.0f);
    // The smoothing alone would only creep towards zero, so small values are snapped to it.
    if (tampil < 0.5f && target < 0.5f) tampil = 0;
    if (!gerak) return;
    // Distance comes from the real speed, not from the smoothed or multiplied one: 20 m/s for 0.02
    // s adds 0.0004 km.
    const double d = static_cast<double>(mps) * dt / 1000.0;
    odoKm += d;
    tripKm += d;
    // The fuel level drops by 1.0 in 45 km and stops at zero.
    bensinSisa = static_cast<float>(std::max(0.0, bensinSisa - d / 45.0));
}

void SpeedoLCDBar::update() {
    if (_tunda) {
        // Until the bike proves to be the player's, ownership is tested twice a second. Unscaled
        // time keeps this going while the game's time is stopped.
        const float now = Time::unscaledTime();
        if (now < _cekTunda) return;
        _cekTunda = now + 0.5f;
        if (!MotorSaya()) return;
        _tunda = false;
        Siapkan();
    }
    if (!siap || !_kanvas.get()) return;
    // Comes before the version test below, because a newly arrived id marks the built version as
    // out of date.
    IkutiIdMotor();
    JagaPoseKanvas();
    if (_versiGaya != _versiTerbangun) {
        // A version change alone doesn't rebuild; the effective design of this bike has to differ
        // from the one standing.
        if (GayaEfektif() != _gaya) BangunUlang();
        _versiTerbangun = _versiGaya;
    }
    const float dt = Time::deltaTime();
    // The speed is updated first, so that the widgets show this frame's value.
    PerbaruiKecepatan(dt);
    LangkahDesain();
    timerSimpan += dt;
    if (timerSimpan > 15) {
        Simpan();
        timerSimpan = 0;
    }
}

// A bike whose id arrives after the dash mounted (the lobby's bike on show) takes its own
// design, settings and odometer then, rather than the shared ones of a bike without an id.
void SpeedoLCDBar::IkutiIdMotor() {
    // Acts once: after the id is taken over, this test ends the method on later frames.
    if (!motorID.empty()) return;
    const MotorModManager* m = _mm.get();
    if (!m || m->motorIDString.empty()) return;
    motorID = m->motorIDString;
    const float odo = PreferenceStore::shared().getFloat(KunciOdo(), 0.0f);
    // Replaces the running value, so the distance counted before the id arrived isn't added to
    // this bike's odometer.
    odoKm = std::isfinite(odo) ? odo : 0.0;
    // -1 marks the design and the settings as not applied yet. update reacts to the first and
    // compares the designs again.
    _versiTerbangun = -1;
    _versiSetTerpakai = -1;
}

void SpeedoLCDBar::LangkahDesain() {
    const bool adaUpd = !_updGaya.empty();
    if (_gaya == static_cast<int>(GayaSpeedo::Tanpa)) return;
    // These two designs have their own update method. Updaters may be registered on top of it, and
    // only then is the shared readout computed for them.
    if (_gaya == static_cast<int>(GayaSpeedo::LcdWarna) || _gaya == static_cast<int>(GayaSpeedo::BarLengkung)) {
        if (_gaya == static_cast<int>(GayaSpeedo::LcdWarna))
            UpdateWarna();
        else if (!segmen.empty())
            UpdateBar();
        if (!adaUpd) return;
    } else if (!_isiW.get()) {
        return;
    }
    // The updaters only read the d... fields, so the readout has to be filled before they run.
    HitungData();
    for (const auto& f : _updGaya) f();
}

void SpeedoLCDBar::HitungData() {
    // The lower limit keeps the acceleration below from dividing by zero in a frame without
    // elapsed time.
    const float dt = std::max(Time::deltaTime(), 0.0001f);
    dKmh = Mathf::roundToInt(tampil);
    if (const AdvancedEngineAudio* m = _mesin.get()) {
        dRpm = m->currentRPM;
    } else {
        // Without engine audio the revs are estimated from speed and acceleration. At 60 with
        // skalaMaks 120 the base is 5250; gaining 10 per second adds 1200, and that extra is
        // capped at 2500.
        const float a = std::max(0.0f, (tampil - _tampilLalu) / dt);
        dRpm = 1500 + 7500 * std::clamp(tampil / std::max(skalaMaks, 1.0f), 0.0f, 1.0f) + std::min(120 * a, 2500.0f);
    }
    // Stored only after its use above, since the estimate needs the previous frame's speed.
    _tampilLalu = tampil;
    // The temperature heads for 60 to 95 depending on the revs, reached at 10000, but moves by
    // only 0.6 per second.
    const float suhuTarget = 60 + 35 * std::clamp(dRpm / 10000, 0.0f, 1.0f);
    _suhu = Mathf::moveTowards(_suhu, suhuTarget, 0.6f * dt);
    dSuhu = Mathf::roundToInt(_suhu);
    // Voltage in tenths, so that it can serve as a whole-number key: 129 with no revs, 126 at
    // 6000, 123 from 12000 upwards.
    dVolt10 = Mathf::roundToInt(10 * (12.9f - 0.6f * std::clamp(dRpm / 12000, 0.0f, 1.0f)));
    dBensin = bensinSisa;
    dOdo = utuh(odoKm);
    dTrip10 = utuh(tripKm * 10);
    const DateTime lokal = Clock::current()->localNow();
    dMenitHari = lokal.hour() * 60 + lokal.minute();
    // Shared blink phase, 0.4 s on and 0.4 s off, so that blinking parts keep in step.
    dKedip = std::fmod(Time::time(), 0.8f) < 0.4f;
    const MotorLightManager* l = lampu.get();
    dKiri = l && l->SeinKiriNyala();
    dKanan = l && l->SeinKananNyala();
    dHi = l && l->headlightOn;
    dIss = dKmh < 1;
    const RodalajuBikeController* b = _bike.get();
    const char* gigi = nullptr;
    // Manual bikes show the gear number, or N below first. Others show N when standing and D when
    // moving. KodeGigi turns these texts into numbers.
    if (b && b->manualTransmission) {
        if (b->currentGear < 1) {
            gigi = "N";
        } else if (dGigi != std::to_string(b->currentGear)) {
            dGigi = std::to_string(b->currentGear);
        }
    } else {
        gigi = dKmh < 1 ? "N" : "D";
    }
    if (gigi && dGigi != gigi) dGigi = gigi;
}

void SpeedoLCDBar::onDisable() {
    // Before the dash is mounted the stored odometer hasn't been read, so saving then could
    // overwrite it with a value that isn't the bike's.
    if (siap) Simpan();
}

void SpeedoLCDBar::onApplicationPause(bool paused) {
    if (paused && siap) Simpan();
}

// ---------------------------------------------------------------------------
// The stock design

SpeedoLCDBar::JarumA SpeedoLCDBar::BuatJarumA(Vector2 poros, Vector2 nol, Vector2 maks, float nilaiMaks,
                                              RectTransform* parent) {
    const Vector2 P0 = UV(poros.x, poros.y), Z = UV(nol.x, nol.y), M = UV(maks.x, maks.y);
    // Angles in canvas space, where y points up, so unlike Sudut no sign change is needed.
    const float a0 = std::atan2(Z.y - P0.y, Z.x - P0.x) / kRad;
    const float a1 = std::atan2(M.y - P0.y, M.x - P0.x) / kRad;
    // Clockwise sweep brought into 0 to 360: marks at -135 and -45 give -90, which becomes 270.
    // Marks that coincide count as a full turn.
    float sapu = std::fmod(a0 - a1, 360.0f);
    if (sapu < 0) sapu += 360;
    if (sapu < 1) sapu = 360;
    // The longer of the two distances sets the needle's reach, so it still fits when the marks
    // aren't equally far from the hub.
    const float L = 0.96f * std::max((Z - P0).magnitude(), (M - P0).magnitude());
    const float w = std::clamp(0.05f * L, 3.0f, 14.0f);
    Image* jarum = Kotak(parent, "JarumAsli", P0, {w, 1.12f * L}, jarumWarna);
    RectTransform& rt = RectTransform::of(jarum->gameObject());
    // With 10% of the box behind the pivot, the tip reaches 0.9 x 1.12, about 1.01 times L.
    rt.setPivot({0.5f, 0.1f});
    rt.setAnchoredPosition(P0);
    Kotak(parent, "PorosAsli", P0, {2.6f * w, 2.6f * w}, Color{0.08f, 0.08f, 0.09f, 1}, 45);
    JarumA j;
    j.rt = &rt;
    j.a0 = a0;
    j.sapu = sapu;
    j.maks = nilaiMaks;
    j.Set(0);
    return j;
}

void SpeedoLCDBar::BangunAsli(RectTransform* parent, float H) {
    const float k = std::max(isiKaca, 0.5f);
    _wg = LEBAR / k;
    _hg = H / k;
    auto jarum = std::make_shared<JarumA>();
    auto rpm = std::make_shared<JarumA>();
    // Copied at build time, so the updater goes by the needles that were really made, even if the
    // members change afterwards.
    const bool adaJarum = jarumAda, adaRpm = jarumRpmAda;
    if (adaJarum) *jarum = BuatJarumA(jarumPoros, jarumNol, jarumMaks, jarumNilaiMaks, parent);
    if (adaRpm) *rpm = BuatJarumA(rpmPoros, rpmNol, rpmMaks, rpmNilaiMaks, parent);
    auto digit = std::make_shared<std::vector<Seg7>>();
    if (angkaAda) {
        // The box is given as fractions from the top left and is turned into offsets from the
        // centre, y upwards: x = 0.25 becomes -0.25 x _wg.
        const float Lx = (angkaKotak.x - 0.5f) * _wg, Rx = (angkaKotak.z - 0.5f) * _wg;
        const float Ty = (0.5f - angkaKotak.y) * _hg, By = (0.5f - angkaKotak.w) * _hg;
        Kotak(parent, "LatarAngkaAsli", {(Lx + Rx) / 2, (Ty + By) / 2}, {(Rx - Lx) * 1.04f, (Ty - By) * 1.06f},
              angkaLatar);
        // Three digits at a pitch of 1.12 d plus the left margin take about 3.34 d, just within
        // the box width of 3.35 d before the slant.
        const float d = (Rx - Lx) / 3.35f, t = std::max(0.2f * d, 2.0f);
        for (int i = 0; i < 3; ++i)
            digit->push_back(BuatSeg7Kanvas(parent, {Lx + 0.03f * (Rx - Lx) + 1.12f * d * i, Ty - 0.04f * (Ty - By)}, d,
                                            0.92f * (Ty - By), t, angkaWarna));
    }
    _updGaya.push_back([this, jarum, rpm, digit, adaJarum, adaRpm] {
        if (adaJarum) jarum->Set(tampil);
        if (adaRpm) rpm->Set(dRpm);
        // angkaSebelum is -1 after a rebuild and the speed isn't negative, so new digits are
        // written on the first pass.
        if (!digit->empty() && dKmh != angkaSebelum) {
            TampilAngka(*digit, dKmh, 3);
            angkaSebelum = dKmh;
        }
    });
}

// ---------------------------------------------------------------------------
// Boxes, texts and change-only writes

Image* SpeedoLCDBar::Kotak(RectTransform* parent, const std::string& nama, Vector2 pos, Vector2 ukuran,
                           const Color& warna, float putar) {
    RectTransform* rt = RectTransform::create(nama, parent ? &parent->transform() : nullptr);
    // A new object takes its parent's layer, so that cameras which pick by layer show both or
    // neither.
    if (parent) rt->gameObject().setLayer(parent->gameObject().layer());
    CatatObj(&rt->gameObject());
    rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->setPivot({0.5f, 0.5f});
    rt->setAnchoredPosition(pos);
    rt->setSizeDelta(ukuran);
    if (putar != 0) rt->transform().setLocalRotation(Quaternion::euler(0, 0, putar));
    auto* img = rt->gameObject().addComponent<Image>();
    img->setColor(warna);
    // The dash is only looked at, so its parts must not catch touches meant for other controls.
    img->setRaycastTarget(false);
    return img;
}

Text* SpeedoLCDBar::Teks(RectTransform* parent, const std::string& nama, Vector2 pos, float ukuran,
                         const std::string& teks, TextAlignment rata, const Color& warna) {
    RectTransform* rt = RectTransform::create(nama, parent ? &parent->transform() : nullptr);
    GameObject& go = rt->gameObject();
    if (parent) go.setLayer(parent->gameObject().layer());
    // The object is inactive while the Text gets its font and is switched on afterwards, so the
    // component first becomes active with the right font.
    go.setActive(false);
    CatatObj(&go);
    rt->setAnchoredPosition(pos);
    rt->setSizeDelta({ukuran * 6, ukuran * 1.3f});
    auto* t = go.addComponent<Text>();
    if (font) t->setFont(font);
    go.setActive(true);
    t->setText(teks);
    t->setFontSize(ukuran);
    t->setAlignment(rata);
    t->setColor(warna);
    t->setRaycastTarget(false);
    t->setWordWrapping(false);
    // The box is a fixed six text heights wide; a longer text runs over its edge and is neither
    // wrapped nor cut.
    t->setOverflowMode(TextOverflowMode::Overflow);
    return t;
}

void SpeedoLCDBar::CatatObj(GameObject* o) {
    if (!o) return;
    _semuaObj.emplace_back(o);
    // Parts made while _tandaiRpm is on go into a second list as well, which lets the rev counter
    // be handled as a group.
    if (_tandaiRpm) _rpmObj.emplace_back(o);
}

SpeedoLCDBar::Seg7 SpeedoLCDBar::BuatSeg7Kanvas(RectTransform* parent, Vector2 pojok, float w, float h, float t,
                                                const Color& warna) {
    Seg7 d;
    d.on = warna;
    d.off = Color{warna.r, warna.g, warna.b, 0.08f};
    const float cx[7] = {w / 2, w - t / 2, w - t / 2, w / 2, t / 2, t / 2, w / 2};
    const float cy[7] = {t / 2, h / 4 + t / 4, 3 * h / 4 - t / 4, h - t / 2, 3 * h / 4 - t / 4, h / 4 + t / 4, h / 2};
    for (int i = 0; i < 7; ++i) {
        const bool datar = i == 0 || i == 3 || i == 6;
        // pojok is the top left corner and the canvas y points up, so the offsets are subtracted.
        // The shear of 0.12 matches the turn of 6.8428 degrees below, whose tangent is 0.12.
        const Vector2 pos{pojok.x + cx[i] + 0.12f * (h - cy[i]), pojok.y - cy[i]};
        const Vector2 uk = datar ? Vector2{w - 1.3f * t, t} : Vector2{t, h / 2 - 1.1f * t};
        d.s[i] = Kotak(parent, "SegAsli", pos, uk, warna, datar ? 0.0f : -6.8428f);
    }
    return d;
}

void SpeedoLCDBar::SetDigit(Seg7& d, int v) {
    if (v == d.cur) return;
    d.cur = v;
    // Bit i of the pattern lights segment i. A value outside 0 to 9, such as the -1 for a blank
    // place, switches all seven to the off colour.
    const int pola = v >= 0 && v <= 9 ? POLA7[v] : 0;
    for (int i = 0; i < 7; ++i)
        if (Image* s = d.s[i].get()) s->setColor((pola >> i) & 1 ? d.on : d.off);
}

void SpeedoLCDBar::TampilAngka(std::vector<Seg7>& digit, int n, int jumlah) {
    int nilai = std::max(n, 0);
    jumlah = std::min(jumlah, static_cast<int>(digit.size()));
    for (int i = jumlah - 1; i >= 0; --i) {
        // Filled from the right with leading zeros blank: 45 on three places gives blank, 4, 5,
        // and 0 still shows a single 0. A number too long loses its front, 1234 showing as 234.
        SetDigit(digit[i], nilai != 0 || i == jumlah - 1 ? nilai % 10 : -1);
        nilai /= 10;
    }
}

void SpeedoLCDBar::SetWarna(Graphic* g, const Color& c) {
    if (!g) return;
    auto it = _targetWarna.find(g);
    // Compares with the last colour asked for here, not with the one the graphic has, so a colour
    // set elsewhere isn't noticed until the target changes.
    if (it != _targetWarna.end() && jarak2(it->second, c) < 1e-10f) return;
    _targetWarna[g] = c;
    g->setColor(c);
}

void SpeedoLCDBar::JarumA::Set(float v) {
    // Readings below zero or above maks stop at the ends of the scale, and the floor of 1 avoids
    // dividing by zero.
    const float t = std::clamp(v / std::max(maks, 1.0f), 0.0f, 1.0f);
    const float sudut = a0 - sapu * t;
    // Measured against the last angle written, not the last one asked for, so a slow drift still
    // moves the needle once it adds up to 0.2 degrees.
    if (std::fabs(sudut - lalu) < 0.2f) return;
    lalu = sudut;
    // The box points up when unrotated, hence the -90. With a0 -135, sapu 270 and half of maks the
    // angle is -270, turned to -360: straight up.
    if (RectTransform* r = rt.get()) r->transform().setLocalRotation(Quaternion::euler(0, 0, sudut - 90));
}

void SpeedoLCDBar::BarW::Tambah(Image* img, const Color& c) {
    // s and on grow together, so index i means the same box in both. A box added after Set keeps
    // its colour until the count changes.
    s.emplace_back(img);
    on.push_back(c);
}

void SpeedoLCDBar::BarW::Set(int n) {
    if (n == cur) return;
    cur = n;
    // The first n boxes get their full colour and the rest the dimmed one, so 0 dims the whole
    // bar.
    for (size_t i = 0; i < s.size(); ++i)
        if (Image* img = s[i].get()) img->setColor(static_cast<int>(i) < n ? on[i] : Redup(on[i]));
}

void SpeedoLCDBar::LampuW::Set(bool nyala) {
    const int v = nyala ? 1 : 0;
    if (v == cur) return;
    cur = v;
    if (Graphic* gr = g.get()) gr->setColor(nyala ? c : Redup(c));
}

void SpeedoLCDBar::TeksD::Set(int key, const std::string& teks) {
    // Only the key is compared, so a new text under an unchanged key is ignored. Callers must
    // choose a key that changes whenever the text does.
    if (key == cur) return;
    cur = key;
    if (Text* tx = t.get()) tx->setText(teks);
}

}  // namespace zup::game
