// The camera bubble of play-while-filming: dragged anywhere in the safe area
// (its place kept across restarts), a tap opens a tray of five buttons.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/hud/cinema/ZupHudRapiSinema.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {

namespace {

// Unscaled seconds the tray stays open after the last tap on the bubble or on MODE.
constexpr float kBakiDetik = 5;

void aktifkan(GameObject* go, bool aktif) {
    if (go && go->activeSelf() != aktif) go->setActive(aktif);
}

// Stretches a new child between two anchors of its parent. A positive inset shrinks it on every
// side: 5 inside a parent of 100 leaves 90.
RectTransform* regang(Transform& induk, const std::string& nama, Vector2 aMin, Vector2 aMax, float inset) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->transform().setParent(&induk, false);
    rt->setAnchors(aMin, aMax);
    rt->setOffsetMin({inset, inset});
    rt->setOffsetMax({-inset, -inset});
    return rt;
}

// A screen point as fractions of the safe area, for the log.
std::string fraksi(Vector2 p, const Rect& a) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f, %.3f", (p.x - a.x) / std::max(a.width, 1.0f), (p.y - a.y) / std::max(a.height, 1.0f));
    return buf;
}

}  // namespace

// --- Touch ---

void ZupHudRapi::GelembungSeret::Tekan(Vector2 layar) {
    awal_ = layar;
    seret_ = false;
}

// Up to and including `Ambang` the movement still counts as a tap, so a slightly shaky finger does
// not move the bubble. Past it the touch stays a drag, even if the finger returns to its starting
// point.
void ZupHudRapi::GelembungSeret::Gerak(Vector2 layar) {
    if (!seret_) {
        if ((layar - awal_).sqrMagnitude() <= Ambang * Ambang) return;
        seret_ = true;
    }
    if (geser) geser(layar);
}

// A touch ends in either `selesai` or `klik`, never both, so dropping the bubble does not also
// open the tray.
void ZupHudRapi::GelembungSeret::Angkat() {
    if (seret_) {
        if (selesai) selesai();
    } else if (klik) {
        klik();
    }
    seret_ = false;
}

void ZupHudRapi::GelembungSeret::onPointerDown(PointerEventData& e) { Tekan(e.position); }
void ZupHudRapi::GelembungSeret::onDrag(PointerEventData& e) { Gerak(e.position); }
void ZupHudRapi::GelembungSeret::onPointerUp(PointerEventData&) { Angkat(); }

// --- Building ---

void ZupHudRapi::Sinema::BikinGelembung() {
    // Builds the canvas, tray and bubble once; AturGelembung places and shows them afterwards. The
    // tray starts inactive because its parts have no position yet.
    GameObject* kanvas = hud.BikinKanvas("ZupHudRapi_SinemaMain", 501);
    kanvasMainS = kanvas;
    cgMainS = kanvas->addComponent<CanvasGroup>();
    Transform* induk = &kanvas->transform();

    GameObject* bg = Kotak("BakiBg", induk, Color{KacaIsi.r, KacaIsi.g, KacaIsi.b, 0.7f}, SprBulatSudut());
    Image* bi = bg->getComponent<Image>();
    bi->setType(ImageType::Sliced);
    bi->setRaycastTarget(true);  // taps between the tray's buttons stay out of the game
    bg->setActive(false);
    bakiBg = bg;

    ZupHudRapi* h = &hud;
    // The order must match `label` and `ikon` in AturGelembung, which are paired with these
    // buttons by index. Each action asks for the camera at the moment of the tap, since it may be
    // gone by then.
    const std::pair<const char*, std::function<void()>> baki[] = {
        {"BakiMode",
         [this, h] {
             KameraSinema* c = kamera();
             if (!c) return;
             c->ModeBerikut();
             // Restarts the countdown so that several modes can be stepped through in a row; the
             // arranging pass right after it updates the caption.
             bakiSampai = Time::unscaledTime() + kBakiDetik;
             h->Atur();
         }},
        {"BakiFoto",
         [this] {
             KameraSinema* c = kamera();
             if (!c) return;
             TutupBaki(false);
             // Play-while-filming is switched off before the photo is asked for.
             c->SetMain(false);
             c->FotoHD();
         }},
        {"BakiAtur",
         [this] {
             KameraSinema* c = kamera();
             if (!c) return;
             TutupBaki(false);
             c->SetMain(false);
         }},
        {"BakiUmpet",
         [this] {
             KameraSinema* c = kamera();
             if (!c) return;
             TutupBaki(false);
             // From here the bubble is faint and its tray stays shut until a tap on it sets the
             // level back to 0.
             c->SetUmpet(1);
         }},
        {"BakiKeluar",
         [this] {
             KameraSinema* c = kamera();
             if (!c) return;
             TutupBaki(false);
             c->ToggleCinematicMode();
         }},
    };
    bakiTombol.clear();
    for (const auto& [nama, aksi] : baki) {
        GameObject* b = TombolSinema(nama, induk, aksi);
        b->setActive(false);
        bakiTombol.emplace_back(b);
    }

    GameObject* bubble = Kotak("GelembungKamera", induk, Color{1, 1, 1, 0.6f}, SprBulat());
    RectTransform::of(*bubble).setSizeDelta({100, 100});
    bubble->getComponent<Image>()->setRaycastTarget(true);
    RectTransform* dalam = regang(bubble->transform(), "Dalam", {0, 0}, {1, 1}, 5);
    Image* di = dalam->gameObject().addComponent<Image>();
    di->setSprite(SprBulat());
    di->setColor(Color{KacaIsi.r, KacaIsi.g, KacaIsi.b, 0.6f});
    // The inner disc and the icon let touches through to the outer image, whose object carries the
    // drag handler.
    di->setRaycastTarget(false);
    if (auto ikon = SpZup("ic_kamera")) {
        RectTransform* ik = regang(bubble->transform(), "Ikon", {0.25f, 0.25f}, {0.75f, 0.75f}, 0);
        Image* ii = ik->gameObject().addComponent<Image>();
        ii->setSprite(ikon);
        ii->setColor(Color::white());
        ii->setPreserveAspect(true);
        ii->setRaycastTarget(false);
    }
    auto* seret = bubble->addComponent<GelembungSeret>();
    seret->klik = [this] { KlikGelembung(); };
    seret->geser = [this](Vector2 q) { GeserGelembung(q); };
    seret->selesai = [this] { SelesaiGelembung(); };
    gelembung = bubble;
}

// --- Arranging ---

void ZupHudRapi::Sinema::AturGelembung(bool main, int umpet) {
    if (main && !kanvasMainS) BikinGelembung();
    GameObject* kanvas = kanvasMainS.get();
    if (!kanvas) return;
    aktifkan(kanvas, main);
    if (!main) {
        bakiBuka = false;
        return;
    }
    if (CanvasGroup* g = cgMainS.get()) {
        const float a = umpet != 0 ? KameraSinema::Tembus() : 1.0f;
        if (!KiraSama(g->alpha(), a)) g->setAlpha(a);
        // Even when faded the bubble must take touches, because tapping it is what brings the
        // hidden controls back.
        g->setBlocksRaycasts(true);
        g->setInteractable(true);
    }
    if (umpet != 0 || Time::unscaledTime() > bakiSampai) bakiBuka = false;

    const float u = hud.U();
    const float uk = 0.15f * u;
    const Vector2 P = PosisiGelembung(uk);
    GameObject* bubble = gelembung.get();
    if (bubble) hud.Taruh(&bubble->transform(), P, uk);
    if (!gelembungDilapor) {
        gelembungDilapor = true;
        Log::info("[HudRapi] GelembungKamera di " + fraksi(P, hud.LayarAman()));
    }

    const auto nama = KameraSinema::NamaMode();
    std::string modeSekarang;
    // An empty list is ruled out first, as the clamp would otherwise have an upper bound of -1; a
    // mode number out of range shows the nearest name.
    if (KameraSinema* c = kamera(); c && !nama.empty())
        modeSekarang = NamaModePendek(nama[static_cast<size_t>(std::clamp(c->Mode(), 0, static_cast<int>(nama.size()) - 1))]);
    if (bubble) hud.Label(&bubble->transform(), umpet != 0 ? std::string() : modeSekarang);

    aktifkan(bakiBg.get(), bakiBuka);
    for (auto& b : bakiTombol) aktifkan(b.get(), bakiBuka);
    if (!bakiBuka) return;

    const Rect a = hud.LayarAman();
    const float b = 0.12f * u, g = 0.02f * u;
    // The tray opens towards the wider side: to the left when the bubble is in the right half of
    // the safe area.
    const float s = P.x > a.x + a.width / 2 ? -1.0f : 1.0f;
    const std::string label[5] = {ZupBahasa::T("MODE") + "\n" + modeSekarang, ZupBahasa::T("FOTO"),
                                  ZupBahasa::T("ATUR\nKAMERA"), ZupBahasa::T("UMPET\nUI"), ZupBahasa::T("KELUAR")};
    static const char* const ikon[5] = {"", "ic_kamera", "", "", "ic_keluar"};
    float lo = 0, hi = 0;
    for (size_t i = 0; i < bakiTombol.size() && i < 5; ++i) {
        GameObject* t = bakiTombol[i].get();
        // With uk = 0.15 u, b = 0.12 u and g = 0.02 u the first centre is 0.155 u from the bubble
        // and the fifth 0.715 u. The buttons span 0.095 to 0.775 u, so the background is 0.72 u
        // wide with its margins.
        const float cx = P.x + (uk / 2 + g + b / 2) * s + (b + g) * s * static_cast<float>(i);
        if (i == 0 || cx - b / 2 < lo) lo = cx - b / 2;
        if (i == 0 || cx + b / 2 > hi) hi = cx + b / 2;
        if (!t) continue;
        hud.Taruh(&t->transform(), {cx, P.y}, b);
        hud.BuletTeks(&t->transform(), label[i], ikon[i], false);
        Kaca(&t->transform());
    }
    if (GameObject* bg = bakiBg.get()) hud.TaruhKotak(&bg->transform(), {(lo + hi) / 2, P.y}, {hi - lo + 2 * g, b + 2 * g});
}

Vector2 ZupHudRapi::Sinema::PosisiGelembung(float uk) const {
    const PreferenceStore& p = PreferenceStore::shared();
    const float fx = p.getFloat(KunciGelembungX, -1), fy = p.getFloat(KunciGelembungY, -1);
    const Rect a = hud.LayarAman();
    const float u = hud.U();
    Vector2 P;
    // A damaged store may hold NaN: read it as no saved place (NaN fails every comparison).
    if (!(fx >= 0) || !(fy >= 0)) P = {a.x + a.width - 0.1f * u, a.y + a.height - 0.3f * u};
    else P = {a.x + fx * a.width, a.y + fy * a.height};
    // The saved fractions are clamped again on every read, because the safe area or the unit may
    // have changed since the bubble was dropped.
    P.x = std::max(std::min(P.x, a.x + a.width - uk / 2), a.x + uk / 2);
    P.y = std::max(std::min(P.y, a.y + a.height - uk / 2), a.y + 0.85f * uk);
    return P;
}

// Uses the same limits as PosisiGelembung; if they differed, the bubble would jump on the first
// pass after a drop.
Vector2 ZupHudRapi::Sinema::JepitGelembung(Vector2 p, float uk) const {
    const Rect a = hud.LayarAman();
    const auto jepit = [](float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; };
    return {jepit(p.x, a.x + uk / 2, a.x + a.width - uk / 2), jepit(p.y, a.y + 0.85f * uk, a.y + a.height - uk / 2)};
}

// --- Touch actions ---

void ZupHudRapi::Sinema::TutupBaki(bool segera) {
    // Without `segera` only the flag is cleared and the next AturGelembung hides the tray. A drag
    // passes true, as the tray would otherwise stay behind while the bubble moves away.
    bakiBuka = false;
    if (!segera) return;
    aktifkan(bakiBg.get(), false);
    for (auto& b : bakiTombol) aktifkan(b.get(), false);
}

void ZupHudRapi::Sinema::KlikGelembung() {
    KameraSinema* c = kamera();
    if (!c) return;
    if (c->TingkatUmpet() != 0) {
        c->SetUmpet(0);  // the controls come back; the tray stays shut
        return;
    }
    bakiBuka = !bakiBuka;
    bakiSampai = Time::unscaledTime() + kBakiDetik;
    hud.Atur();
}

// Only moves the bubble; the place is stored once, in SelesaiGelembung, and not on every movement.
void ZupHudRapi::Sinema::GeserGelembung(Vector2 q) {
    const float uk = 0.15f * hud.U();
    if (GameObject* b = gelembung.get()) hud.Taruh(&b->transform(), JepitGelembung(q, uk), uk);
    TutupBaki(true);
}

void ZupHudRapi::Sinema::SelesaiGelembung() {
    GameObject* b = gelembung.get();
    if (!b) return;
    Canvas* c = b->getComponentInParent<Canvas>();
    Canvas* root = c && c->rootCanvas() ? c->rootCanvas() : c;
    const UiCamera* cam = root && root->effectiveRenderMode() != RenderMode::ScreenSpaceOverlay ? root->worldCamera() : nullptr;
    // Saves where the bubble really stands, after clamping, and not where the finger was lifted.
    const Vector2 titik = RectTransform::worldToScreenPoint(cam, b->transform().position());
    const Rect a = hud.LayarAman();
    PreferenceStore& p = PreferenceStore::shared();
    // Stored as fractions of the safe area so that the place carries over to another screen size:
    // x = 1600 in an area starting at 100 and 2000 wide gives 0.75. The lower bound of 1 avoids
    // dividing by zero.
    p.setFloat(KunciGelembungX, (titik.x - a.x) / std::max(a.width, 1.0f));
    p.setFloat(KunciGelembungY, (titik.y - a.y) / std::max(a.height, 1.0f));
    ZupSimpanPrefs::Minta();
    Log::info("[HudRapi] GelembungKamera disimpan di " + fraksi(titik, a));
}

}  // namespace zup::game
