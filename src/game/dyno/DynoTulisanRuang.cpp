/*
 * Puts two tappable boards on a screen canvas, each tied by a pole and a dot to a point in the 3D
 * room. Bangun creates them hidden under one container; from then on Tick shows or hides them,
 * refreshes the laptop board and places both. SetKotak and SetBadge fill a board and end in Susun,
 * which measures the texts and stores the size that Letakkan needs for placing. A tap goes through
 * Ketuk, which turns the board and the engine state into a code for the callback.
 */
#include "game/dyno/DynoTulisanRuang.h"

#include <algorithm>
#include <cmath>

#include "game/engine/DynoManager.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/core/Time.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

std::string T(std::string_view s) { return ZupBahasa::T(s); }

// The pole and the dot take the box colour at full opacity, so a see-through box does not make
// them fade.
Color penuh(Color c) { return {c.r, c.g, c.b, 1}; }

// Strict comparison: boxes that merely share an edge do not overlap.
bool tumpang(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

bool diDalam(const Rect& b, const Rect& k, float tepi) {
    return b.xMin() >= k.xMin() + tepi && b.xMax() <= k.xMax() - tepi && b.yMin() >= k.yMin() + tepi &&
           b.yMax() <= k.yMax() - tepi;
}

void bawahTengah(RectTransform& rt, float y, Vector2 ukuran) {
    rt.setAnchors({0.5f, 0}, {0.5f, 0});
    rt.setPivot({0.5f, 0});
    rt.setAnchoredPosition({0, y});
    rt.setSizeDelta(ukuran);
}

void diTengahKanvas(RectTransform& rt) {
    rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
}

}  // namespace

// A null font is replaced by the default one, so Teks has a font to set in either case.
DynoTulisanRuang::DynoTulisanRuang(RectTransform* kanvas, std::shared_ptr<Font> font, std::vector<Ref<RectTransform>> hindari,
                                   std::function<void(int)> diketuk)
    : _kanvas(kanvas), _font(font ? std::move(font) : Font::defaultFont()), _hindari(std::move(hindari)),
      _diketuk(std::move(diketuk)) {}

DynoTulisanRuang::~DynoTulisanRuang() = default;

GameObject* DynoTulisanRuang::wadah() const { return _wadah.get(); }

// ---- building ----------------------------------------------------------------

RectTransform* DynoTulisanRuang::Rt(const std::string& nama, Transform& induk) { return RectTransform::create(nama, &induk); }

void DynoTulisanRuang::Isi(RectTransform& rt) {
    rt.setAnchors({0, 0}, {1, 1});
    rt.setOffsetMin({0, 0});
    rt.setOffsetMax({0, 0});
}

Text* DynoTulisanRuang::Teks(Transform& induk, float ukuran) {
    RectTransform* rt = Rt("Teks", induk);
    Isi(*rt);
    Text* t = rt->gameObject().addComponent<Text>();
    t->setFont(_font);
    t->setFontSize(ukuran);
    t->setFontStyle(FontStyles::Bold);
    t->setAlignment(TextAlignment::Center);
    t->setWordWrapping(false);
    t->setOverflowMode(TextOverflowMode::Overflow);
    t->setRaycastTarget(false);
    return t;
}

void DynoTulisanRuang::Bangun(const std::string& motorID, Transform* set, const Vector3& pusatLaptop) {
    RectTransform* kanvas = _kanvas.get();
    // Leaves before Buang, so a call without a canvas or set keeps the boards that are already
    // there.
    if (!FITUR_AKTIF || !kanvas || !set) return;
    Buang();
    _motorID = motorID;
    RectTransform* w = Rt("TulisanRuang", kanvas->transform());
    // First among the siblings means drawn behind the canvas's other children, so the boards do
    // not cover them.
    w->transform().setSiblingIndex(0);
    Isi(*w);
    _wadah = &w->gameObject();
    // The callback passes the member, not the Papan that BikinPapan returns by value, because
    // Ketuk tells the boards apart by address.
    _racik = BikinPapan("Racik", set->transformPoint(TitikRacikLokal), [this] { Ketuk(_racik); });
    SetKotak(_racik, CKuning, T("RACIK"), 64, CTeksGelap, T("ganti part mesin"), 30, CTeksGelap);
    _laptop = BikinPapan("SetelDyno", pusatLaptop + Vector3::up() * NaikDiAtasLaptop, [this] { Ketuk(_laptop); });
    // No key that IsiLaptop computes equals this value, so the first fill is not skipped.
    _kunciIsi = INT32_MIN;
    IsiLaptop();
    // The new container is active, and Tampil returns early if the state does not change. Setting
    // true first makes the hiding below take effect; the boards then wait for Tick.
    _tampil = true;
    Tampil(false);
}

DynoTulisanRuang::Papan DynoTulisanRuang::BikinPapan(const std::string& nama, const Vector3& titik, std::function<void()> aksi) {
    Transform& w = _wadah->transform();
    Papan p;
    p.titik = titik;
    // Creation order is drawing order: pole, then dot, then board, so the board covers the end of
    // its pole.
    RectTransform* tiang = Rt("Tiang_" + nama, w);
    tiang->setPivot({0.5f, 0});
    Image* gt = tiang->gameObject().addComponent<Image>();
    gt->setRaycastTarget(false);
    RectTransform* dot = Rt("Titik_" + nama, w);
    dot->setSizeDelta({16, 16});
    Image* gd = dot->gameObject().addComponent<Image>();
    gd->setRaycastTarget(false);
    RectTransform* akar = Rt("Papan_" + nama, w);
    akar->setPivot({0.5f, 0});
    // An invisible image over the whole board is the button's tap area. The visible images and
    // texts have raycasts off, so badge, box and the gap between them react as one.
    Image* bening = akar->gameObject().addComponent<Image>();
    bening->setColor({0, 0, 0, 0});
    Button* b = akar->gameObject().addComponent<Button>();
    b->setTransition(Transition::None);
    b->setTargetGraphic(bening);
    b->onClick().addListener(std::move(aksi));
    RectTransform* badge = Rt("Badge", akar->transform());
    Image* gb = badge->gameObject().addComponent<Image>();
    gb->setColor(CBadge);
    gb->setRaycastTarget(false);
    p.teksBadge = Teks(badge->transform(), 30);
    RectTransform* kotak = Rt("Kotak", akar->transform());
    Image* gk = kotak->gameObject().addComponent<Image>();
    gk->setRaycastTarget(false);
    p.judul = Teks(kotak->transform(), 64);
    p.ket = Teks(kotak->transform(), 30);
    // Starts hidden, so Susun reserves no height for it until SetBadge brings a text.
    badge->gameObject().setActive(false);
    p.akar = akar;
    p.kotak = kotak;
    p.bgKotak = gk;
    p.badge = badge;
    p.tiang = tiang;
    p.gTiang = gt;
    p.titikBulat = dot;
    p.gTitik = gd;
    return p;
}

void DynoTulisanRuang::SetKotak(Papan& p, Color kotak, const std::string& judul, float ukJudul, Color wJudul,
                                const std::string& ket, float ukKet, Color wKet) {
    if (Image* g = p.bgKotak.get()) g->setColor(kotak);
    if (Image* g = p.gTiang.get()) g->setColor(penuh(kotak));
    if (Image* g = p.gTitik.get()) g->setColor(penuh(kotak));
    if (Text* t = p.judul.get()) {
        t->setText(judul);
        t->setFontSize(ukJudul);
        t->setColor(wJudul);
    }
    if (Text* t = p.ket.get()) {
        // An empty second line is switched off, and Susun then lays the title out alone. Texts and
        // font sizes must be set before Susun, which measures them.
        t->gameObject().setActive(!ket.empty());
        if (!ket.empty()) {
            t->setText(ket);
            t->setFontSize(ukKet);
            t->setColor(wKet);
        }
    }
    Susun(p);
}

void DynoTulisanRuang::SetBadge(Papan& p, const std::string& teks, Color warna) {
    if (RectTransform* b = p.badge.get()) b->gameObject().setActive(!teks.empty());
    if (Text* t = p.teksBadge.get(); t && !teks.empty()) {
        t->setText(teks);
        t->setColor(warna);
    }
    Susun(p);
}

void DynoTulisanRuang::Susun(Papan& p) {
    Text* judul = p.judul.get();
    Text* ket = p.ket.get();
    RectTransform* kotak = p.kotak.get();
    if (!judul || !kotak) return;
    const float tw = judul->preferredWidth();
    const bool adaKet = ket && ket->gameObject().activeSelf();
    const float dw = adaKet ? ket->preferredWidth() : 0;
    const float baris = adaKet ? ket->fontSize() * 1.3f : 0;
    // A box with only a title is at least 104 high; with a second line its content sets the
    // height.
    const float m = adaKet ? 0 : 104;
    float bw = 0, yB = 0;
    RectTransform* badge = p.badge.get();
    if (badge && badge->gameObject().activeSelf()) {
        Text* tb = p.teksBadge.get();
        bw = (tb ? tb->preferredWidth() : 0) + 40;
        // The badge takes the bottom 52 units and the box starts at 60, which leaves a gap of 8.
        bawahTengah(*badge, 0, {bw, 52});
        yB = 60;
    }
    const float W = std::max(std::max(tw, dw) + 56, 220.0f);
    const float t = judul->fontSize() * 1.15f;
    // A 64-point title takes 73.6. With a 30-point second line (39) the height is 73.6 + 39 + 24 =
    // 136.6; alone it would be 97.6 and is raised to 104.
    const float H = std::max(m, t + baris + 24);
    bawahTengah(*kotak, yB, {W, H});
    RectTransform* rj = RectTransform::find(judul->gameObject());
    rj->setAnchors({0, 1}, {1, 1});
    rj->setPivot({0.5f, 1});
    rj->setSizeDelta({0, t});
    if (adaKet) {
        rj->setAnchoredPosition({0, -10});
        RectTransform* rk = RectTransform::find(ket->gameObject());
        rk->setAnchors({0, 0}, {1, 0});
        rk->setPivot({0.5f, 0});
        rk->setSizeDelta({0, baris});
        rk->setAnchoredPosition({0, 12});
    } else {
        // Centres the title in the box: at height 104 and a title of 73.6 it moves down by 15.2
        // from the top.
        rj->setAnchoredPosition({0, -(H - t) / 2});
    }
    // Covers badge and box together. Letakkan uses this size to keep the board on the canvas and
    // clear of obstacles, so each change of content has to pass through here.
    p.ukuran = {std::max(bw, W), H + yB};
    if (RectTransform* a = p.akar.get()) a->setSizeDelta(p.ukuran);
}

void DynoTulisanRuang::IsiLaptop() {
    if (!_laptop.akar) return;
    const bool ada = DynoManager::FITUR_AKTIF && !_motorID.empty();
    const DynoManager::Status st = ada ? DynoManager::StatusMotor(_motorID) : DynoManager::Status::Bawaan;
    const int skor = st == DynoManager::Status::Disetel ? DynoManager::Skor(_motorID) : 0;
    // Packs state and score into one number, so texts and layout are redone only when one of them
    // changes. A score below 1000 cannot run into the next state's range.
    const int kunci = static_cast<int>(st) * 1000 + skor;
    if (kunci == _kunciIsi) return;
    _kunciIsi = kunci;
    if (st == DynoManager::Status::Standar) {
        SetKotak(_laptop, CAbu, T("KAMU BELUM RACIK"), 48, {1, 1, 1, 1}, T("Pasang part mesin di RACIK dulu"), 30, CRedup);
        SetBadge(_laptop, "", CRedup);
        return;
    }
    SetKotak(_laptop, CHijau, T("SETEL DYNO"), 64, CTeksHijau, "", 30, CRedup);
    if (st == DynoManager::Status::Disetel)
        SetBadge(_laptop, ZupBahasa::F("SETELAN {0}%", skor), CHijau);
    else if (st == DynoManager::Status::Belum)
        SetBadge(_laptop,
                 ZupBahasa::F("BELUM DISETEL \xC2\xB7 tenaga {0}%",
                              static_cast<int>(std::nearbyint(100 * DynoManager::BONUS_BELUM_DISETEL))),
                 CMerah);
    else
        SetBadge(_laptop, T("racikan lama"), CRedup);
}

void DynoTulisanRuang::Buang() {
    if (GameObject* w = _wadah.get()) destroy(w);
    _wadah = nullptr;
    // Emptying both boards drops their references along with the container, so IsiLaptop sees no
    // board and returns.
    _racik = {};
    _laptop = {};
    _tampil = false;
}

// ---- showing and following ---------------------------------------------------

void DynoTulisanRuang::Tampil(bool tampil) {
    GameObject* w = _wadah.get();
    if (tampil == _tampil || !w) return;
    _tampil = tampil;
    w->setActive(tampil);
    if (tampil) {
        // Forces a refill on each showing, even if state and score are the same as before.
        _kunciIsi = INT32_MIN;
        IsiLaptop();
        _waktuCek = 0;
    }
}

void DynoTulisanRuang::Tick(bool boleh, Camera* kamera) {
    if (!_wadah) return;
    // A missing camera counts as hidden, so the camera is non-null once the check on _tampil below
    // has passed.
    const bool tampil = boleh && kamera;
    if (tampil != _tampil) Tampil(tampil);
    if (!_tampil) return;
    // Unscaled time keeps the refresh, four times a second, running while the game time is
    // stopped.
    _waktuCek += Time::unscaledDeltaTime();
    if (_waktuCek >= 0.25f) {
        _waktuCek = 0;
        IsiLaptop();
    }
    Letakkan(_racik, *kamera);
    Letakkan(_laptop, *kamera);
}

Rect DynoTulisanRuang::Jepit(Rect b, const Rect& k) {
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow. A board too large for the canvas therefore sticks to the left or bottom margin.
    b.x = std::clamp(b.x, k.xMin() + MARGIN, std::max(k.xMin() + MARGIN, k.xMax() - MARGIN - b.width));
    b.y = std::clamp(b.y, k.yMin() + MARGIN, std::max(k.yMin() + MARGIN, k.yMax() - MARGIN - b.height));
    return b;
}

// Tries one move to each side of the obstacle, left, right, down and up, each ending JARAK_HINDAR
// away from it. The shortest move that stays on the canvas wins; if none fits, the box comes back
// unchanged.
Rect DynoTulisanRuang::Dorong(const Rect& b, const Rect& a, const Rect& k) {
    const Vector2 calon[4] = {
        {a.xMin() - JARAK_HINDAR - b.xMax(), 0},
        {a.xMax() + JARAK_HINDAR - b.xMin(), 0},
        {0, a.yMin() - JARAK_HINDAR - b.yMax()},
        {0, a.yMax() + JARAK_HINDAR - b.yMin()},
    };
    Rect terbaik = b;
    float jarak = INFINITY;
    for (const Vector2& d : calon) {
        const Rect geser{b.x + d.x, b.y + d.y, b.width, b.height};
        // Half a unit of slack, so a box that Jepit placed exactly on the margin is not rejected
        // over a rounding error.
        if (!diDalam(geser, k, MARGIN - 0.5f)) continue;
        const float n = std::fabs(d.x) + std::fabs(d.y);
        if (n < jarak) {
            jarak = n;
            terbaik = geser;
        }
    }
    return terbaik;
}

bool DynoTulisanRuang::RectHindari(RectTransform& r, Rect& out) const {
    if (!r.gameObject().activeInHierarchy()) return false;
    // A group faded below 0.05 is as good as invisible and does not push the boards away, even
    // though it is still active.
    if (CanvasGroup* g = r.gameObject().getComponent<CanvasGroup>(); g && g->alpha() < 0.05f) return false;
    RectTransform* kanvas = _kanvas.get();
    const auto sudut = r.worldCorners();
    const Vector3 a = kanvas->transform().inverseTransformPoint(sudut[0]);
    const Vector3 c = kanvas->transform().inverseTransformPoint(sudut[2]);
    // Two opposite corners are enough, and min and max keep the size positive if the conversion
    // swaps them.
    out = Rect::minMaxRect(std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y));
    return true;
}

void DynoTulisanRuang::Letakkan(Papan& p, Camera& kamera) {
    RectTransform* akar = p.akar.get();
    RectTransform* tiang = p.tiang.get();
    RectTransform* dot = p.titikBulat.get();
    RectTransform* kanvas = _kanvas.get();
    if (!akar || !tiang || !dot || !kanvas) return;
    // 1. Behind the camera (or at it): nothing of the board this frame.
    // Each part is switched only when its state changes: a toggle every frame is not free.
    auto tampil = [](RectTransform* r, bool on) {
        if (r->gameObject().activeSelf() != on) r->gameObject().setActive(on);
    };
    const Vector3 s = kamera.worldToScreenPoint(p.titik);
    const bool depan = s.z > 0.05f;
    tampil(akar, depan);
    tampil(tiang, depan);
    if (!depan) {
        tampil(dot, false);
        return;
    }
    // 2. Into the canvas root's own coordinates.
    Vector2 pt;
    if (!kanvas->screenPointToLocalPoint({s.x, s.y}, nullptr, pt)) return;
    const Rect K = kanvas->rect();
    const bool dalam = pt.x >= K.xMin() && pt.x < K.xMax() && pt.y >= K.yMin() && pt.y < K.yMax();
    // 3-5. The box above the anchor, inside the canvas, out of the buttons' way.
    Rect B = Jepit(Rect{pt.x - p.ukuran.x / 2, pt.y + TIANG, p.ukuran.x, p.ukuran.y}, K);
    // Moving away from one obstacle can land the box on another, so the list is checked again, up
    // to three times. The limit ends the search when two obstacles keep pushing the box back and
    // forth.
    for (int lintas = 0; lintas < 3; ++lintas) {
        bool gerak = false;
        for (const Ref<RectTransform>& h : _hindari) {
            RectTransform* r = h.get();
            Rect A;
            if (!r || !RectHindari(*r, A) || !tumpang(B, A)) continue;
            const Rect baru = Dorong(B, A, K);
            // Dorong returns the same box if it found no room; that is no movement, and it must
            // not cause another pass.
            if (!(baru == B)) gerak = true;
            B = baru;
        }
        if (!gerak) break;
    }
    // 6. The board by its bottom centre.
    diTengahKanvas(*akar);
    akar->setAnchoredPosition({B.center().x, B.yMin()});
    // 7. The dot and the pole's foot at the anchor, kept on the canvas.
    const Vector2 kaki{std::clamp(pt.x, K.xMin(), K.xMax()), std::clamp(pt.y, K.yMin(), K.yMax())};
    // With the anchor off the canvas the dot disappears, while the pole stays and starts from the
    // nearest point on the edge.
    tampil(dot, dalam);
    diTengahKanvas(*dot);
    dot->setAnchoredPosition(kaki);
    // 8. The pole from its foot to the box's nearer edge.
    const float tx = std::clamp(pt.x, B.xMin() + 20, std::max(B.xMin() + 20, B.xMax() - 20));
    // The box normally stands above the anchor and is met at its bottom edge. If it was pushed so
    // far that the anchor lies above that edge, the pole goes to the top edge.
    const float ty = pt.y > B.yMin() ? B.yMax() : B.yMin();
    const Vector2 d{tx - kaki.x, ty - kaki.y};
    diTengahKanvas(*tiang);
    tiang->setAnchoredPosition(kaki);
    tiang->setSizeDelta({6, std::sqrt(d.x * d.x + d.y * d.y)});
    // The unrotated pole points upward, hence the 90 degrees taken off: a target straight above (d
    // = 0, 50) gives 90 - 90 = 0, one to the right (50, 0) gives -90. The factor converts radians
    // to degrees.
    tiang->transform().setLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * 57.29578f - 90});
}

// ---- taps --------------------------------------------------------------------

void DynoTulisanRuang::Ketuk(const Papan& p) {
    if (!_tampil || !_diketuk) return;
    int kode = KENA_RACIK;
    // Reads the state at the moment of the tap, because the text on the board can be up to a
    // quarter of a second old.
    if (&p == &_laptop)
        kode = DynoManager::StatusMotor(_motorID) == DynoManager::Status::Standar ? KENA_BELUM : KENA_SETEL;
    _diketuk(kode);
}

}  // namespace zup::game
