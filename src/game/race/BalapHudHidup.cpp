/*
 * Draws the live race overlay: a standings table, a line with the gaps to the neighbouring ranks,
 * short pop-up reactions and tags over the rivals' heads. Pasang creates the object and builds the
 * hidden widgets; after that update() refreshes table, gap line and reactions, and lateUpdate()
 * places the tags. TahapTampil decides whether table, gap line and tags may show, while the
 * reactions have their own conditions. Racer data is read from the director's list, and table rows
 * and tags refer to racers by their index in it, so the order of that list must stay fixed during
 * a race.
 */
#include "game/race/BalapHudHidup.h"
#include "game/race/BalapFinishLive.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/engine/AdvancedEngineAudio.h"
#include "game/race/BalapAI.h"
#include "game/race/ZupBalapSeru.h"
#include "game/race/BalapReplay.h"
#include "game/race/BalapRekor.h"
#include "game/race/BalapUI.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/ride/ZupGigiOtomatis.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/core/StructureVersion.h"
#include "platform/device/Vibration.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

namespace zup::game {
namespace {

constexpr const char* PISAH = "   ·   ";
const Color HITAM{0.07f, 0.07f, 0.07f, 1};

// Changes ASCII letters only; the bytes of multi-byte UTF-8 characters pass through untouched.
std::string besar(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

// Switches only on a real change, so it can be called each frame. AreaHud watches the activation
// counter and searches the scene again when that moves.
void aktif(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}

// Rank 0 stands for a racer without race info; callers clamp it or test for it before showing a
// number.
int rankDari(const BalapDirektur::Pembalap& p) { return p.info ? p.info->currentRank : 0; }
bool selesai(const BalapDirektur::Pembalap& p) { return p.info && p.info->isFinished; }

void tulis(Text* t, const std::string& s) {
    if (t) t->assignText(s);
}

// An object counts as a control when one of its components handles pointer down, click or drag. A
// disabled Behaviour is passed over, so a switched-off button does not count.
bool kontrol(const GameObject& go) {
    for (Component* c : go.getComponents<Component>()) {
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->enabled()) continue;
        if (dynamic_cast<PointerDownHandler*>(c) || dynamic_cast<PointerClickHandler*>(c) || dynamic_cast<DragHandler*>(c))
            return true;
    }
    return false;
}

// The box of `r` in the local space of `ke` (both on screen-space canvases).
Rect kotakDi(const RectTransform& r, const RectTransform& ke) {
    const Rect a = r.rect();
    // Starting from inverted extremes lets the first corner set the box. All four corners are
    // converted because a rotated element's extremes need not come from the two corners that span
    // its own rectangle.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector2 c : {Vector2{a.xMin(), a.yMin()}, Vector2{a.xMax(), a.yMax()}, Vector2{a.xMin(), a.yMax()},
                            Vector2{a.xMax(), a.yMin()}}) {
        const Vector3 p = ke.transform().inverseTransformPoint(r.transform().transformPoint(c.toVector3()));
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Rect::minMaxRect(x0, y0, x1, y1);
}

}  // namespace

Color BalapHudHidup::Hijau() { return BalapUI::HijauTerang; }

BalapHudHidup* BalapHudHidup::Pasang(BalapUI& ui, BalapDirektur& d) {
    RectTransform* akar = ui.Akar();
    RectTransform* r = RectTransform::create("HudHidup", akar ? &akar->transform() : &ui.transform());
    // As first sibling the overlay is drawn beneath the other children of the same parent.
    r->transform().setAsFirstSibling();
    BalapUI::Penuh(r->gameObject());
    auto* h = r->gameObject().addComponent<BalapHudHidup>();
    // These references must be set before Bangun, which dereferences _ui straight away.
    h->_ui = &ui;
    h->_d = &d;
    h->_root = r;
    h->Bangun();
    return h;
}

// Builds the fixed widgets once and leaves them hidden until update() or Reaksi switches them on.
// The panels take no raycasts, so touches reach the controls below them.
void BalapHudHidup::Bangun() {
    BalapUI& ui = *_ui;
    Transform* akar = &transform();
    GameObject* k = BalapUI::Kotak("Klasemen", akar, BalapUI::Gelap(), ui.SpKotak());
    BalapUI::Taruh(*k, {0, 1}, {170, KLAS_Y}, {KLAS_W, 20}, {0, 1});
    k->getComponent<Image>()->setRaycastTarget(false);
    k->setActive(false);
    _klas = &RectTransform::of(*k);

    GameObject* s = BalapUI::Kotak("Selisih", akar, BalapUI::Gelap(), ui.SpKotak());
    BalapUI::Taruh(*s, {0.5f, 1}, {0, -250}, {900, 56}, {0.5f, 1});
    s->getComponent<Image>()->setRaycastTarget(false);
    _selisihTeks = ui.Txt("Teks", &s->transform(), "", 32, TextAlignment::Center, Color::white());
    _selisihTeks->setWordWrapping(false);
    BalapUI::Penuh(_selisihTeks->gameObject());
    s->setActive(false);
    _selisih = s;

    _reaksi = ui.Txt("Reaksi", akar, "", 76, TextAlignment::Center, Color::white());
    _reaksi->setWordWrapping(false);
    _reaksi->setFontStyle(FontStyles::Bold | FontStyles::Italic);
    _reaksi->setOutlineWidth(0.22f);
    _reaksi->setOutlineColor(Color{0, 0, 0, 220 / 255.0f});
    // Under the start verdict's and the wrong-way sign's place, which is under the banner.
    BalapUI::Taruh(_reaksi->gameObject(), {0.5f, 0.5f}, {0, -70}, {1500, 120}, {0.5f, 0.5f});
    _reaksi->gameObject().setActive(false);
    AmbilPola();
}

GameObject* BalapHudHidup::klasemen() const { return _klas ? &_klas->gameObject() : nullptr; }
GameObject* BalapHudHidup::selisih() const { return _selisih.get(); }

void BalapHudHidup::ResetUlang() {
    // A negative _goSejak makes the next CekReaksi take the current rank as its starting point, so
    // the new race does not announce a rank change against the old one.
    _goSejak = -1;
    _gigiLama = _rankStabil = _rankKand = _telatGigi = -1;
    _mintaOperSejak = _wheelieSejak = -1;
    AmbilPola();
    // A time of -10 puts the last event far enough back that neither the 0.5 s shift window nor
    // the 6 s wheelie pause is running, even when the clock stands at 0.
    _mintaOperTerakhir = _jumpingTerakhir = -10;
    if (_reaksi) aktif(&_reaksi->gameObject(), false);
}

bool BalapHudHidup::TahapTampil() const {
    const BalapDirektur* d = _d.get();
    if (!d) return false;
    const TahapBalap t = d->Tahap();
    return (t == TahapBalap::HitungMundur || t == TahapBalap::Balap) && !BalapReplay::SedangMain() &&
           !BalapFinishLive::Aktif;
}

// Returns the first racer with that rank, or null when nobody holds it, which happens past the
// last place and while ranks skip. The pointer leads into the director's list, so don't keep it
// across changes to that list.
const BalapDirektur::Pembalap* BalapHudHidup::DiRank(int r) const {
    if (!_d) return nullptr;
    for (const BalapDirektur::Pembalap& p : _d->pembalap)
        if (p.info && p.info->currentRank == r) return &p;
    return nullptr;
}

void BalapHudHidup::Getar() {
    try {
        Vibration::vibrate();
    } catch (...) {
        // A phone without a motor is no reason to stop the race.
    }
}

// Judges the first thing hit between camera and point. Nothing hit, a non-kinematic body or a
// collider that belongs to a racer leaves the tag visible; other hits hide it. The cast relies on
// the collider's userData being null or a Component.
bool BalapHudHidup::Terlihat(const Vector3& kam, const Vector3& w) const {
    const auto hit = Physics::linecast(kam, w, PhysicsLayers::kAllLayers, QueryTriggerInteraction::Ignore);
    if (!hit || !hit->collider) return true;
    if (hit->body && !hit->body->isKinematic()) return true;
    auto* pemilik = static_cast<Component*>(hit->collider->userData());
    RaceManager* rm = _d ? _d->RM.get() : nullptr;
    return pemilik && rm && rm->CariRacer(&pemilik->transform());
}

// ---- every frame ----

void BalapHudHidup::update() {
    BalapDirektur* d = _d.get();
    const float t = Time::unscaledTime();
    const bool s = TahapTampil();
    if (!s) {
        aktif(klasemen(), false);
        aktif(_selisih.get(), false);
    } else {
        // TahapTampil returns false without a director, so d is not null in this branch.
        aktif(klasemen(), pakaiKlasemen);
        // The gap line waits while "GO!" pops up under it.
        const bool selisihHidup = pakaiSelisih && d->Tahap() == TahapBalap::Balap && !(_ui && _ui->AngkaTampil());
        // Hiding happens at once, while showing is left to the next SegarSelisih, which first
        // checks that there is something to say.
        if (!selisihHidup) aktif(_selisih.get(), false);
        if (t >= _segarBerikut) {
            // Texts are renewed five times a second; the rows move in every frame through
            // GeserBaris, so a change of rank shows without that delay.
            _segarBerikut = t + 0.2f;
            if (pakaiKlasemen) SegarKlasemen();
            if (selisihHidup) SegarSelisih();
        }
        if (pakaiKlasemen) GeserBaris();
    }
    if (pakaiReaksi && d && d->Tahap() == TahapBalap::Balap && !d->Dijeda && !BalapReplay::SedangMain()) CekReaksi();
    // Runs outside the stage checks so that a reaction still on screen fades out or is cut off
    // after the race stage ends.
    AnimReaksi();
}

// Tags are placed in the late pass, so they follow the positions that this frame's update() calls
// gave to bikes and camera.
void BalapHudHidup::lateUpdate() { TaruhLabel(); }

// ---- standings ----

void BalapHudHidup::SegarKlasemen() {
    BalapDirektur* d = _d.get();
    if (!d || !_klas) return;
    const size_t n = d->pembalap.size();
    // Row i belongs to racer i of the list for good; its place on screen comes from GeserBaris.
    // Rows are added when the list grows and hidden, not destroyed, when it shrinks.
    while (_baris.size() < n) {
        const float i = float(_baris.size());
        GameObject* b = BalapUI::Kotak("Baris", &_klas->transform(), Color{0, 0, 0, 0}, _ui->SpKotak());
        BalapUI::Taruh(*b, {0, 1}, {8, -BARIS_T * i - 10}, {304, 42}, {0, 1});
        Baris r;
        r.rt = &RectTransform::of(*b);
        r.latar = b->getComponent<Image>();
        r.latar->setRaycastTarget(false);
        r.no = _ui->Txt("No", &b->transform(), "", 30, TextAlignment::Center, Color{1, 1, 1, 0.6f});
        BalapUI::Taruh(r.no->gameObject(), {0, 0.5f}, {4, 0}, {44, 46}, {0, 0.5f});
        r.nama = _ui->Txt("Nama", &b->transform(), "", 30, TextAlignment::Left, Color::white());
        r.nama->setVerticalAlignment(VerticalAlignment::Middle);
        r.nama->setWordWrapping(false);
        r.nama->setOverflowMode(TextOverflowMode::Ellipsis);
        BalapUI::Taruh(r.nama->gameObject(), {0, 0.5f}, {56, 0}, {240, 46}, {0, 0.5f});
        _baris.push_back(r);
    }
    if (int(n) != _klasN) {
        _klasN = int(n);
        // The 20 extra units are the 10 above the first row, which the row positions also use, and
        // the 10 below the last.
        _klas->setSizeDelta({KLAS_W, BARIS_T * float(n) + 20});
    }
    for (size_t i = 0; i < _baris.size(); ++i) {
        Baris& b = _baris[i];
        if (!b.rt) continue;
        aktif(&b.rt->gameObject(), i < n);
        if (i >= n) continue;
        const BalapDirektur::Pembalap& p = d->pembalap[i];
        // Clamping turns the rank 0 of an unranked racer into 1 and keeps a number above the field
        // size out of the table. The outer max keeps the clamp's bounds in order.
        tulis(b.no.get(), std::to_string(std::clamp(rankDari(p), 1, std::max(int(n), 1))));
        tulis(b.nama.get(), p.pemain ? ZupBahasa::T("KAMU") : besar(p.nama));
        const Color latar = p.pemain ? BalapUI::Kuning() : Color{0, 0, 0, 0};
        // Colours are compared first, so a refresh that changes nothing leaves the widgets alone.
        if (b.latar && b.latar->color() != latar) b.latar->setColor(latar);
        const Color no = p.pemain ? HITAM : Color{1, 1, 1, 0.6f};
        const Color nama = p.pemain ? HITAM : Color::white();
        if (b.no && b.no->color() != no) b.no->setColor(no);
        if (b.nama && b.nama->color() != nama) b.nama->setColor(nama);
    }
}

void BalapHudHidup::SlotBaris(const std::vector<int>& rank, std::vector<int>& slot) {
    // Ranks can tie or skip for a frame (at GO, as two racers pass): each row still gets a
    // slot of its own, by rank and then by list order. Kept between calls: no allocation a frame.
    static std::vector<int> urut;
    // The buffer is static and shared by all calls, so this must run on one thread.
    urut.resize(rank.size());
    for (size_t i = 0; i < urut.size(); ++i) urut[i] = int(i);
    auto kunci = [&](int i) { return std::clamp(rank[size_t(i)], 1, 99); };
    std::stable_sort(urut.begin(), urut.end(), [&](int a, int b) { return kunci(a) < kunci(b); });
    slot.resize(rank.size());
    // Turns the sorted list of racers into a slot per racer. Ranks {2, 1, 1} sort to the indices
    // {1, 2, 0}, which gives the slots {2, 0, 1}: the two tied racers take the top slots in list
    // order.
    for (size_t k = 0; k < urut.size(); ++k) slot[size_t(urut[k])] = int(k);
}

void BalapHudHidup::GeserBaris() {
    BalapDirektur* d = _d.get();
    if (!d) return;
    // The list may have grown since the last SegarKlasemen, so racers without a row yet are left
    // out until the next refresh.
    const size_t n = std::min(_baris.size(), d->pembalap.size());
    _rankBaris.resize(n);
    for (size_t i = 0; i < n; ++i) _rankBaris[i] = rankDari(d->pembalap[i]);
    SlotBaris(_rankBaris, _slotBaris);
    const std::vector<int>& slot = _slotBaris;
    // Straight to the new slot: two rows trading places would pass through each other.
    for (size_t i = 0; i < n; ++i) {
        RectTransform* r = _baris[i].rt.get();
        if (!r || !r->gameObject().activeSelf()) continue;
        const Vector2 p = r->anchoredPosition();
        const float y = -BARIS_T * float(slot[i]) - 10;
        if (y != p.y) r->setAnchoredPosition({p.x, y});
    }
}

// ---- gap line ----

namespace {

/// Appends `pola` with "{0}" as the name in upper case and "{1}" as metres with one decimal
/// and a comma, into a buffer kept from refresh to refresh: the line changes five times a
/// second all race long.
void isiPola(std::string& out, const std::string& pola, std::string_view nama, double m) {
    for (size_t i = 0; i < pola.size(); ++i) {
        // Near the end of the pattern compare() sees fewer than three characters and simply finds
        // no match. After a match i moves by 2 and the loop adds the third step.
        if (pola.compare(i, 3, "{0}") == 0) {
            for (char c : nama) out.push_back(c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
            i += 2;
        } else if (pola.compare(i, 3, "{1}") == 0) {
            // A racer not yet on the path reads 0 m rather than a broken number.
            const double jarak = std::isfinite(m) ? std::clamp(m, 0.0, 1e9) : 0.0;
            // Rounding to whole tenths before splitting carries correctly: 12.34 becomes 123 and
            // prints as 12,3, while 9.96 becomes 100 and prints as 10,0. The cap of 1e9 above
            // keeps the product well inside the integer's range.
            const long long persepuluh = std::llround(jarak * 10);
            char buf[24];
            auto [akhir, ec] = std::to_chars(buf, buf + sizeof buf, persepuluh / 10);
            if (ec == std::errc()) out.append(buf, akhir);
            out.push_back(',');
            out.push_back(char('0' + persepuluh % 10));
            i += 2;
        } else {
            out.push_back(pola[i]);
        }
    }
}

}  // namespace

// Fetches the line patterns once per build and restart instead of at each refresh. isiPola looks
// for {0} and {1} literally, so a changed pattern must keep them.
void BalapHudHidup::AmbilPola() {
    _polaKejar = ZupBahasa::T("Kejar {0}  {1} m");
    _polaUnggul = ZupBahasa::T("Unggul dari {0}  {1} m");
    _polaSelesai = ZupBahasa::T("{0} sudah finish");
    _isi.reserve(256);
}

void BalapHudHidup::SegarSelisih() {
    BalapDirektur* d = _d.get();
    const BalapDirektur::Pembalap* pm = d ? d->Pemain() : nullptr;
    // Once the player has finished there is no gap left to report, so the line goes away.
    if (!pm || selesai(*pm)) {
        aktif(_selisih.get(), false);
        return;
    }
    const int r = rankDari(*pm);
    _isi.clear();
    // The leader has nobody ahead, so this half is written from rank 2 on. It is also skipped
    // while no racer holds the rank above.
    if (r >= 2) {
        if (const BalapDirektur::Pembalap* a = DiRank(r - 1); a && a->T()) {
            if (selesai(*a)) {
                isiPola(_isi, _polaSelesai, a->nama, 0);
            } else {
                // Rank and progress can disagree for a moment, for instance while two racers pass
                // each other; the gap then reads 0 instead of a negative distance.
                const double m = std::max(double(a->progres) - double(pm->progres), 0.0);
                _isi += "<color=#FF8A80>";
                isiPola(_isi, _polaKejar, a->nama, m);
                _isi += "</color>";
            }
        }
    }
    if (const BalapDirektur::Pembalap* b = DiRank(r + 1); b && b->T() && !selesai(*b)) {
        const double m = std::max(double(pm->progres) - double(b->progres), 0.0);
        // The separator is needed only when the half about the racer ahead was written.
        if (!_isi.empty()) _isi += PISAH;
        _isi += "<color=#8BE04E>";
        isiPola(_isi, _polaUnggul, b->nama, m);
        _isi += "</color>";
    }
    if (_isi.empty()) {
        aktif(_selisih.get(), false);
        return;
    }
    aktif(_selisih.get(), true);
    if (_selisihTeks) _selisihTeks->assignText(_isi);
}

// ---- reactions ----

void BalapHudHidup::Reaksi(const std::string& s, const Color& warna, int prio) {
    if (!pakaiReaksi || s.empty() || !_reaksi) return;
    const float t = Time::unscaledTime();
    // While a reaction is still running, one of lower priority is dropped, not queued; an equal or
    // higher one replaces it. A gear message (1) therefore cannot cover the message for taking the
    // lead (3).
    if (_reaksi->gameObject().activeSelf() && t - _reaksiSejak < REAKSI_LAMA && prio < _reaksiPrio) return;
    _reaksi->setText(s);
    _reaksi->setColor(warna);
    _reaksiSejak = t;
    _reaksiPrio = prio;
    aktif(&_reaksi->gameObject(), true);
}

// Compares this frame's rank, gear and wheelie state with what earlier frames stored and passes
// the resulting message to Reaksi. A message needs a change or a lasting state, so the stored
// values must be updated even while the start is quiet.
void BalapHudHidup::CekReaksi() {
    BalapDirektur* d = _d.get();
    BalapDirektur::Pembalap* pm = d ? d->Pemain() : nullptr;
    if (!pm || !pm->T() || selesai(*pm)) return;
    const float t = Time::unscaledTime();
    const int c = rankDari(*pm);
    if (_goSejak < 0) {
        _goSejak = t;
        _rankStabil = _rankKand = c;
    }
    const bool diam = t - _goSejak < DIAM_SETELAH_GO;

    // A new rank has to hold for RANK_STABIL before it counts. Going from 3 to 2 and back to 3
    // within that time only restarts the timer, and no message appears.
    if (c != _rankKand) {
        _rankKand = c;
        _kandSejak = t;
    } else if (c != _rankStabil && t - _kandSejak >= RANK_STABIL) {
        const int o = _rankStabil;
        // Stored before the quiet check, so a place won or lost just after GO is taken over
        // silently and not announced later.
        _rankStabil = c;
        if (!diam && o >= 1) {
            if (c < o) {
                if (c == 1) {
                    Reaksi(ZupBahasa::T("MEMIMPIN!"), Hijau(), 3);
                } else {
                    // After moving up, the racer now directly behind is named as the one passed. A
                    // jump over several places names just that one.
                    const BalapDirektur::Pembalap* b = DiRank(c + 1);
                    Reaksi(b ? ZupBahasa::F("NYALIP {0}!", besar(b->nama)) : ZupBahasa::T("NYALIP!"), Hijau(), 2);
                }
                Getar();
            } else if (c > o) {
                const BalapDirektur::Pembalap* a = DiRank(c - 1);
                Reaksi(a ? ZupBahasa::F("DISALIP {0}!", besar(a->nama)) : ZupBahasa::T("DISALIP!"), MerahReaksi, 2);
            }
        }
    }

    RodalajuBikeController* bike = pm->bike.get();
    if (!bike) return;
    if (bike->manualTransmission && !ZupGigiOtomatis::Aktif()) {
        // The engine search runs once, whether it finds something or not, so a bike without that
        // component is not searched again in each frame.
        if (!_mesinDicari) {
            _mesinDicari = true;
            _mesin = pm->T()->gameObject().getComponentInChildren<AdvancedEngineAudio>(true);
        }
        const int g = bike->currentGear;
        // The previous gear must be at least 1, so neither the first reading after a reset nor a
        // shift out of gear 0 counts as an upshift.
        const bool naik = _gigiLama >= 1 && !diam && g > _gigiLama;
        if (_mesin && _mesin->ShouldShiftUp()) {
            _mintaOperTerakhir = t;
            if (_mintaOperSejak < 0) _mintaOperSejak = t;
            if (naik) {
                Reaksi(ZupBahasa::T("OPER PAS!"), Hijau(), 1);
            } else if (_mintaOperSejak > 0 && t - _mintaOperSejak > REAKSI_LAMA && g != _telatGigi) {
                // Once per gear; the quiet start does not hold this one back.
                _telatGigi = g;
                Reaksi(ZupBahasa::T("TELAT OPER!"), MerahReaksi, 1);
            }
        } else {
            // The upshift itself can end the engine's call in the same frame, so a shift up to 0.5
            // s after the last call still counts as well timed.
            if (naik && t - _mintaOperTerakhir < 0.5f) Reaksi(ZupBahasa::T("OPER PAS!"), Hijau(), 1);
            _mintaOperSejak = -1;
        }
        if (naik) _mintaOperSejak = -1;
        _gigiLama = g;
    }

    if (bike->isDoingWheelie) {
        if (_wheelieSejak < 0) _wheelieSejak = t;
    } else {
        _wheelieSejak = -1;
    }
    // The wheelie must last over 0.6 s, so a short hop stays silent. One held on for long warns
    // again after more than 6 s.
    if (!diam && _wheelieSejak >= 0 && t - _wheelieSejak > 0.6f && t - _jumpingTerakhir > 6) {
        _jumpingTerakhir = t;
        Reaksi(ZupBahasa::T("AWAS JUMPING!"), BalapUI::Kuning(), 1);
    }
}

void BalapHudHidup::AnimReaksi() {
    Text* r = _reaksi.get();
    if (!r || !r->gameObject().activeSelf()) return;
    const float e = Time::unscaledTime() - _reaksiSejak;
    if (e > REAKSI_LAMA || BalapReplay::SedangMain() || BalapFinishLive::Aktif) {
        r->gameObject().setActive(false);
        return;
    }
    // Shrinks from 1.35 to normal size within 0.12 s; halfway, at 0.06 s, the scale is 1.175.
    const float s = 1.35f - 0.35f * std::min(e / 0.12f, 1.0f);
    r->transform().setLocalScale({s, s, 1});
    Color c = r->color();
    // Opaque until the last quarter second, then fading: with 0.1 s left the alpha is 0.4. Reaksi
    // sets the whole colour again for the next message.
    c.a = std::clamp((REAKSI_LAMA - e) * 4, 0.0f, 1.0f);
    r->setColor(c);
}

// ---- head tags ----

void BalapHudHidup::BikinLabel() {
    // Set before any work, so the tags are built a single time. Each one keeps its racer's list
    // index, because skipped racers make tag and list positions differ.
    _labelDibuat = true;
    BalapDirektur* d = _d.get();
    if (!d) return;
    for (size_t i = 0; i < d->pembalap.size(); ++i) {
        const BalapDirektur::Pembalap& p = d->pembalap[i];
        if (p.pemain || !p.T()) continue;
        // AreaHud recognises tags by this name prefix, so the two must change together.
        RectTransform* r = RectTransform::create("Label_" + p.nama, &transform());
        r->transform().setAsFirstSibling();
        BalapUI::Taruh(r->gameObject(), {0.5f, 0.5f}, {0, 0}, {320, 130}, {0.5f, 0});
        Label l;
        l.i = i;
        l.rt = r;
        l.cg = r->gameObject().addComponent<CanvasGroup>();
        l.cg->setBlocksRaycasts(false);
        l.cg->setInteractable(false);
        GameObject* pos = BalapUI::Kotak("Pos", &r->transform(), BalapUI::Gelap(), _ui->SpKotak());
        // The box spans 44 to 114 units above the tag's foot, with the name below it. LuasLabel
        // repeats these sizes and both widths.
        BalapUI::Taruh(*pos, {0.5f, 0}, {0, 44}, {110, 70}, {0.5f, 0});
        l.kotak = pos->getComponent<Image>();
        l.kotak->setRaycastTarget(false);
        l.pos = _ui->Txt("Teks", &pos->transform(), "P2", 50, TextAlignment::Center, Color::white());
        l.pos->setFontStyle(FontStyles::Bold);
        l.pos->setWordWrapping(false);
        BalapUI::Penuh(l.pos->gameObject());
        l.nama = _ui->Txt("Nama", &r->transform(), besar(p.nama), 30, TextAlignment::Center, Color::white());
        l.nama->setWordWrapping(false);
        l.nama->setOutlineWidth(0.25f);
        l.nama->setOutlineColor(Color{0, 0, 0, 230 / 255.0f});
        BalapUI::Taruh(l.nama->gameObject(), {0.5f, 0}, {0, 0}, {420, 42}, {0.5f, 0});
        r->gameObject().setActive(false);
        _label.push_back(l);
    }
}

// Works in passes: find each tag's place, let crowded or covered tags drop out, then write the
// result to the widgets. A z of -1 means hidden, and without a camera all tags stay that way.
void BalapHudHidup::TaruhLabel() {
    BalapDirektur* d = _d.get();
    Camera* kam = nullptr;
    // The tags over the rivals wait while the big countdown text is up (they would sit under it).
    const BalapUI* ui = _ui.get();
    if (TahapTampil() && pakaiLabel && !(ui && ui->AngkaTampil())) {
        if (!_labelDibuat) BikinLabel();
        kam = Camera::main();
        // Where the camera stands now, not where it last drew.
        if (kam) kam->syncFromScene();
    }
    const float t = Time::unscaledTime();
    // The line-of-sight test runs four times a second at most; between tests each tag keeps its
    // last answer in kelihatan.
    const bool cek = kam && t >= _cekHalangBerikut;
    if (cek) _cekHalangBerikut = t + 0.25f;
    // First where each tag would stand, then which of them show.
    for (Label& l : _label) {
        l.z = -1;
        const BalapDirektur::Pembalap* p = d && l.i < d->pembalap.size() ? &d->pembalap[l.i] : nullptr;
        if (!kam || !p || !p->T()) continue;
        const auto* ai = dynamic_cast<const BalapAI*>(p->ai.get());
        const Vector3 w = p->T()->position() + Vector3(0, LABEL_TINGGI, 0);
        // Through the viewport: the camera learns the screen's pixels only when it draws.
        const float lw = float(UiScreen::width()), lh = float(UiScreen::height());
        const Vector3 v = kam->worldToViewportPoint(w);
        const Vector3 layar{v.x * lw, v.y * lh, v.z};
        const bool diLayar = layar.x > -50 && layar.y > -50 && layar.x < lw + 50 && layar.y < lh + 50 && layar.z > 0.5f &&
                             layar.z < LABEL_JARAK_MAKS;
        // The cheap tests come first, so no ray is cast for ghosts or for racers off screen.
        if ((ai && ai->Hantu()) || !diLayar) continue;
        if (cek) l.kelihatan = Terlihat(kam->transform().position(), w);
        Vector2 lokal;
        if (!l.kelihatan || !_root || !_root->screenPointToLocalPoint({layar.x, layar.y}, nullptr, lokal)) continue;
        l.z = layar.z;
        l.titik = lokal;
        // Size falls with distance: 1 at 13 m, capped at 1.2 from about 10.8 m inwards, and not
        // below SKALA_MIN far away.
        l.skala = std::clamp(13 / layar.z, SKALA_MIN, 1.2f);
    }
    PisahkanLabel();
    if (kam) JauhkanDariHud();
    const bool balap = d && d->Tahap() == TahapBalap::Balap;
    for (Label& l : _label) {
        if (!l.rt) continue;
        const bool tampil = l.z > 0;
        if (tampil != l.tampil) {
            l.tampil = tampil;
            aktif(&l.rt->gameObject(), tampil);
        }
        if (!tampil) continue;
        const float z = l.z;
        l.rt->setAnchoredPosition(l.titik);
        l.rt->transform().setLocalScale({l.skala, l.skala, 1});
        // A positive z shows that the first pass found this index inside the list, so the access
        // is within bounds.
        const int rank = std::max(rankDari(d->pembalap[l.i]), 1);
        if (rank != l.rank) {
            l.rank = rank;
            l.pos->setText("P" + std::to_string(rank));
        }
        const bool dekat = z < LABEL_DEKAT && balap;
        if (int(dekat) != l.dekat) {
            l.dekat = int(dekat);
            l.kotak->setColor(dekat ? BalapUI::Kuning() : BalapUI::Gelap());
            l.pos->setColor(dekat ? HITAM : Color::white());
        }
        const bool nama = z < 45;
        if (int(nama) != l.namaTampil) {
            l.namaTampil = int(nama);
            aktif(&l.nama->gameObject(), nama);
        }
        // Fades over the last 15 m before LABEL_JARAK_MAKS, so a tag 5 m short of it has an alpha
        // of a third.
        const float a = std::clamp((LABEL_JARAK_MAKS - z) / 15, 0.0f, 1.0f);
        if (l.cg->alpha() != a) l.cg->setAlpha(a);
    }
}

Rect BalapHudHidup::LuasLabel(const Label& l) {
    // From the bottom-centre pivot: the name's width when it shows, the box's else.
    const float w = (l.z < 45 ? 420.0f : 110.0f) * l.skala / 2;
    return Rect::minMaxRect(l.titik.x - w, l.titik.y + (l.z < 45 ? 0.0f : 44.0f) * l.skala, l.titik.x + w,
                            l.titik.y + 114 * l.skala);
}

void BalapHudHidup::PisahkanLabel() {
    for (Label& a : _label) {
        if (a.z <= 0) continue;
        const Rect ra = LuasLabel(a);
        for (const Label& b : _label) {
            // A tag gives way only to a visible one that is nearer; at equal distance the earlier
            // one in the list stays. Tags already hidden push nobody out.
            if (&a == &b || b.z <= 0 || b.z > a.z || (b.z == a.z && &b > &a)) continue;
            if (ra.overlaps(LuasLabel(b))) {
                a.z = -1;
                break;
            }
        }
    }
}

// Walks through the scene's objects, which is why AreaHud limits how often it runs. This HUD's own
// parts and world-space canvases are left out.
void BalapHudHidup::SegarKontrol() {
    _kontrol.clear();
    for (GameObject* go : GameObject::allObjects(false)) {
        // The controls and the panels they stand on (a pose's "idle" tag, the speedometer's box).
        const Image* img = go->getComponent<Image>();
        const bool panel = img && img->enabled() && img->color().a >= 0.5f;
        if (!(kontrol(*go) || panel) || go->transform().isChildOf(transform())) continue;
        RectTransform* r = RectTransform::find(*go);
        Canvas* c = r ? go->getComponentInParent<Canvas>() : nullptr;
        if (c && c->effectiveRenderMode() != RenderMode::WorldSpace) _kontrol.emplace_back(r);
    }
}

// The result refers to _area, which the next call overwrites. All rectangles are in the local
// space of _root, like the tag positions.
const std::vector<Rect>& BalapHudHidup::AreaHud() {
    std::vector<Rect>& area = _area;
    area.clear();
    if (!_root) return area;
    const Rect layar = _root->rect();
    auto tambah = [&](RectTransform* r) {
        if (!r || !r->gameObject().activeInHierarchy()) return;
        const Rect k = kotakDi(*r, *_root);
        // Whole-screen layers (the tap catcher, dimmed backdrops) are no place of their own.
        if (k.width * k.height < 0.5f * layar.width * layar.height) area.push_back(k);
    };
    // The race UI's own texts and bars, and this HUD's standings, gap line and reaction.
    if (RectTransform* akar = _ui ? _ui->Akar() : nullptr)
        for (size_t i = 0; i < akar->transform().childCount(); ++i) {
            Transform* t = akar->transform().getChild(i);
            if (t != &transform()) tambah(RectTransform::find(t->gameObject()));
        }
    for (size_t i = 0; i < transform().childCount(); ++i) {
        GameObject& go = transform().getChild(i)->gameObject();
        // Tags must stay out of the list; otherwise each would overlap its own area and hide
        // itself.
        if (go.name().rfind("Label_", 0) != 0) tambah(RectTransform::find(go));
    }
    const float t = Time::unscaledTime();
    // Looked up again only after objects came, went or were switched, at most twice a second.
    const uint64_t versi = structureVersion() * 1000003u + activationVersion();
    if (t >= _kontrolBerikut && versi != _kontrolVersi) {
        _kontrolBerikut = t + 0.5f;
        SegarKontrol();
        // Stored only after a search, so a change that comes during the half-second wait is still
        // noticed once the wait is over.
        _kontrolVersi = versi;
    }
    for (const Ref<RectTransform>& r : _kontrol) tambah(r.get());
    return area;
}

// Hides a tag for this frame instead of moving it. It runs after PisahkanLabel, so tags that lost
// to a nearer one need no test here.
void BalapHudHidup::JauhkanDariHud() {
    const std::vector<Rect>& area = AreaHud();
    const Rect layar = _root ? _root->rect() : Rect{};
    for (Label& l : _label) {
        if (l.z <= 0) continue;
        const Rect r = LuasLabel(l);
        // A tag cut by the screen's edge or lying on the HUD's controls and texts waits.
        bool bebas = r.xMin() >= layar.xMin() && r.yMin() >= layar.yMin() && r.xMax() <= layar.xMax() &&
                     r.yMax() <= layar.yMax();
        for (const Rect& a : area)
            if (bebas && r.overlaps(a)) bebas = false;
        if (!bebas) l.z = -1;
    }
}

}  // namespace zup::game
