/*
 * Polls the placement editor each frame and shows the hose rows that fit the selected part.
 * Pastikan opens or closes the component; while it is open, lateUpdate refreshes the see-through
 * view, works out the selected point and pipe, builds the rows on first need, then shows and
 * places them. The click handlers look the selection up again, change the hose or the mode and
 * select another part, which the next lateUpdate reads.
 */
#include "game/fitment/SelangLenturUI.h"

#include <algorithm>
#include <cmath>

#include "game/fitment/FitmentManager.h"
#include "game/fitment/FitmentTembusBody.h"
#include "game/fitment/SelangLentur.h"
#include "game/fitment/SelangLenturTembus.h"
#include "game/fitment/TombolFitment.h"
#include "game/hud/core/ZupHudRapi.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

// The component is created only on opening, so closing an editor that never opened does nothing.
// Closing clears everything at once because lateUpdate returns early from then on.
void SelangLenturUI::Pastikan(FitmentManager* fm, bool buka) {
    if (!fm) return;
    auto* ui = fm->gameObject().getComponent<SelangLenturUI>();
    if (!ui && buka) ui = fm->gameObject().addComponent<SelangLenturUI>();
    if (!ui) return;
    ui->_fm = fm;
    ui->_aktif = buka;
    if (!buka) {
        ui->Tampil(false);
        ui->TampilMode(false);
        SelangLenturTembus::Atur(nullptr, nullptr);
    }
}

// A pipe in whole mode gives no point even with one of its points selected, which hides the bend
// row and stops its clicks.
SelangLenturTitik* SelangLenturUI::TitikTerpilih() const {
    FitmentPart* p = _fm ? _fm->PartUtama() : nullptr;
    auto* t = p ? p->gameObject().getComponent<SelangLenturTitik>() : nullptr;
    SelangLentur* s = t ? t->selang.get() : nullptr;
    if (!s || !s->Siap() || !s->PeganganNyala()) return nullptr;
    if (s->Pipa() && SelangLentur::ModeUtuh()) return nullptr;
    return t;
}

// Holds in both modes, so a pipe in bend mode can give a point as well and show both rows.
// PartAkar is required because KlikUtuh selects it.
SelangLentur* SelangLenturUI::PipaTerpilih() const {
    SelangLentur* s = _fm ? SelangLentur::DariPart(_fm->PartUtama()) : nullptr;
    return s && s->Pipa() && s->Siap() && s->PeganganNyala() && s->PartAkar() ? s : nullptr;
}

void SelangLenturUI::Tampil(bool on) {
    if (GameObject* g = _baris.get(); g && g->activeSelf() != on) g->setActive(on);
}

void SelangLenturUI::TampilMode(bool on) {
    if (GameObject* g = _barisMode.get(); g && g->activeSelf() != on) g->setActive(on);
}

void SelangLenturUI::Redup(Button* b, bool redup) {
    if (!b) return;
    auto* cg = b->gameObject().getComponent<CanvasGroup>();
    if (!cg) cg = b->gameObject().addComponent<CanvasGroup>();
    const float a = redup ? 0.45f : 1.0f;
    if (cg->alpha() != a) cg->setAlpha(a);
}

// A disabled component gets no lateUpdate, so the ghost materials would otherwise stay on the
// bike.
void SelangLenturUI::onDisable() { SelangLenturTembus::Atur(nullptr, nullptr); }

void SelangLenturUI::lateUpdate() {
    FitmentManager* fm = _fm.get();
    if (!_aktif || !fm) return;
    if (!fm->ModeAktif()) {
        _aktif = false;
        Tampil(false);
        TampilMode(false);
        SelangLenturTembus::Atur(nullptr, nullptr);
        return;
    }
    GameObject* kept = FitmentTembusBody::SelangPakaiTembus() ? SelangLenturTembus::RadiatorDari(fm->PartUtama()) : nullptr;
    SelangLenturTembus::Atur(fm, kept);
    SelangLenturTitik* titik = TitikTerpilih();
    SelangLentur* pipa = PipaTerpilih();
    if ((titik || pipa) && !_dibangun) bangun();
    Tampil(titik != nullptr);
    TampilMode(pipa != nullptr);
    if ((!titik && !pipa) || !_baris) return;
    if (titik) {
        const int n = titik->selang->JumlahLekuk();
        // The buttons keep the hose between one and five bends: 5 greys out adding, 1 removing.
        if (_bTambah) _bTambah->setInteractable(n < 5);
        if (_bKurangi) _bKurangi->setInteractable(n > 1);
    }
    if (pipa) {
        const bool utuh = SelangLentur::ModeUtuh();
        Redup(_bUtuh.get(), !utuh);
        Redup(_bLekuk.get(), utuh);
    }
    posisikan();
}

// The bottom-middle pivot makes a row's position the middle of its lower edge, which both
// placements count on.
GameObject* SelangLenturUI::buatBaris(const char* nama) {
    RectTransform* r = RectTransform::create(nama, _akar.get());
    r->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r->setPivot({0.5f, 0});
    r->transform().setAsLastSibling();
    return &r->gameObject();
}

void SelangLenturUI::bangun() {
    // Set before the search, so a missing panel is logged once and not looked for again every
    // frame.
    _dibangun = true;
    Transform* akar = _fm ? TombolFitment::AkarPanel(*_fm, true) : nullptr;
    if (!akar) {
        Log::warning("[SelangLentur] Panel Fitment ga ketemu \xE2\x86\x92 tombol selang ga dipasang.");
        return;
    }
    _akar = akar;
    Button* sumber = TombolFitment::CariSumber(*akar);
    if (sumber) {
        _patokan = sumber->transform().parent();
        _sumberRt = RectTransform::find(sumber->gameObject());
    }
    GameObject* b = buatBaris("ZUP_SelangLentur");
    _baris = b;
    _bTambah = buatTombol(sumber, "BtnTambahLekuk", "TAMBAH LEKUKAN", &SelangLenturUI::KlikTambah, b->transform());
    _bKurangi = buatTombol(sumber, "BtnKurangiLekuk", "KURANGI", &SelangLenturUI::KlikKurangi, b->transform());
    _bReset = buatTombol(sumber, "BtnResetSelang", "RESET SELANG", &SelangLenturUI::KlikReset, b->transform());
    b->setActive(false);
    GameObject* m = buatBaris("ZUP_PipaMode");
    _barisMode = m;
    _bUtuh = buatTombol(sumber, "BtnPipaUtuh", "1 PIPA", &SelangLenturUI::KlikUtuh, m->transform());
    _bLekuk = buatTombol(sumber, "BtnPipaLekuk", "LEKUK", &SelangLenturUI::KlikLekuk, m->transform());
    m->setActive(false);
    posisikan();
}

Button* SelangLenturUI::buatTombol(Button* sumber, const char* nama, const char* label, void (SelangLenturUI::*aksi)(),
                                   Transform& induk) {
    auto klik = [ref = Ref<SelangLenturUI>(this), aksi] {
        if (SelangLenturUI* ui = ref.get()) (ui->*aksi)();
    };
    GameObject* g = sumber ? TombolFitment::Salin(*sumber, induk, nama, klik) : TombolFitment::Polos(induk, nama, klik);
    if (Text* t = g->getComponentInChildren<Text>(true)) {
        t->setText(label);
        // Wrapping and auto size are off while measuring, so the width is that of one line at the
        // source's font size; _lebarTeks keeps the widest. Auto size then returns with a capped
        // maximum: a source font of 60 gives 48.
        t->setWordWrapping(false);
        t->setAutoSize(false);
        const float ukuran = std::clamp(t->fontSize(), 18.f, 48.f);
        _lebarTeks = std::max(_lebarTeks, t->preferredWidth() + 64);
        t->setAutoSize(true);
        t->setFontSizeMax(ukuran);
        t->setFontSizeMin(std::min(ukuran, 16.f));
    }
    return g->getComponent<Button>();
}

// Three buttons 300 wide with gaps of 16 make a row of 932, their left edges at 0, 316 and 632.
void SelangLenturUI::atur(GameObject* baris, int n, float w, float h, float jarak) {
    if (!baris) return;
    RectTransform::of(*baris).setSizeDelta({n * w + (n - 1) * jarak, h});
    for (size_t i = 0; i < baris->transform().childCount() && i < static_cast<size_t>(n); ++i) {
        RectTransform& r = RectTransform::of(baris->transform().getChild(i)->gameObject());
        r.setAnchors({0, 0.5f}, {0, 0.5f});
        r.setPivot({0, 0.5f});
        r.setSizeDelta({w, h});
        r.setAnchoredPosition({(w + jarak) * static_cast<float>(i), 0});
    }
}

void SelangLenturUI::posisikan() {
    if (!_baris || !_akar) return;
    if (PAKAI_HUD_RAPI && posisikanHudRapi()) return;
    if (RectTransform* s = _sumberRt.get()) {
        const Vector2 u = s->size();
        // A smaller source leaves the last accepted size in place, at first 300 by 88.
        if (u.x > 60 && u.y > 30) _ukuranSumber = u;
    }
    RectTransform& P = RectTransform::of(_akar->gameObject());
    const Rect pr = P.rect();
    // Three buttons and two gaps of 16 must fit the panel width less 1000, or 600 if that is more.
    // A panel of 1920 leaves 920, so the cap is (920 - 32) / 3 = 296.
    const float w = std::min(std::max(_ukuranSumber.x, _lebarTeks), (std::max(pr.width - 1000, 600.f) - 32) / 3);
    const float h = std::max(_ukuranSumber.y, 56.f);
    atur(_baris.get(), 3, w, h, JARAK);
    float y = pr.y + 170;
    Transform* pat = _patokan.get();
    if (pat == _akar.get()) {
        // The panel's buttons sit straight on the panel, in rows the hose tools would cover: the rows go
        // to the top middle, under the see-through button and its note.
        y = pr.y + pr.height - BAWAH_ATAS - 18;
        // Both rows: the pipe row takes the hose row's place and the hose row goes under it, so
        // neither reaches the note.
        if (_barisMode && _barisMode->activeSelf() && _baris->activeSelf()) y -= h + JARAK;
        // Without this the lookup below would replace y with the panel's own top edge.
        pat = nullptr;
    }
    if (pat) {
        if (RectTransform* pr2 = RectTransform::find(pat->gameObject())) {
            _sudut = pr2->worldCorners();
            y = _akar->inverseTransformPoint(_sudut[1]).y;
        }
    }
    // Leaves 18 above the button row. In the top layout it cancels the 18 taken off there, so the
    // upper row's lower edge lands exactly 340 below the panel's top.
    y += 18;
    const float x = pr.x + pr.width / 2;
    auto taruh = [&](GameObject* g, float yy) {
        RectTransform& r = RectTransform::of(*g);
        r.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r.setPivot({0.5f, 0});
        r.transform().setPosition(_akar->transformPoint(Vector3{x, yy, 0}));
    };
    taruh(_baris.get(), y);
    if (GameObject* m = _barisMode.get()) {
        atur(m, 2, w, h, JARAK);
        taruh(m, _baris->activeSelf() ? y + h + JARAK : y);
    }
}

// The strip is measured in screen pixels: sizes are divided by the canvas scale for the rows,
// positions stay in pixels for taruhDiLayar. False sends posisikan on to the panel layout.
bool SelangLenturUI::posisikanHudRapi() {
    Rect S;
    Vector2 tombol;
    float g = 0;
    Canvas* kanvas = _akar->gameObject().getComponentInParent<Canvas>(true);
    Canvas* akar = kanvas ? kanvas->rootCanvas() : nullptr;
    if (!akar || !ZupHudRapi::PetakKananAtas(S, tombol, g)) return false;
    const float k = std::max(akar->scaleFactor(), 0.0001f);
    const int baris = (_baris->activeSelf() ? 1 : 0) + (_barisMode && _barisMode->activeSelf() ? 1 : 0);
    float d = tombol.y;
    // Rows too tall for the strip share its height: two of 88 with a gap of 16 need 192, so a
    // strip of 150 gives (150 - 16) / 2 = 67 each.
    if (baris > 0 && S.height < d * baris + g * (baris - 1)) d = std::max(28 * k, (S.height - g * (baris - 1)) / baris);
    const float b = (S.width - 2 * g) / 3;
    const float G = g / k, W = b / k, H = d / k;
    atur(_baris.get(), 3, W, H, G);
    float atas = S.y + S.height;
    if (GameObject* m = _barisMode.get()) {
        atur(m, 2, W, H, G);
        // Centred half its own width in from the right edge, the pipe row lines up with the right
        // two of the three columns.
        taruhDiLayar(m, {S.x + S.width - (2 * b + g) / 2, atas - d});
        if (m->activeSelf()) atas = atas - d - g;
    }
    taruhDiLayar(_baris.get(), {S.x + S.width / 2, atas - d});
    return true;
}

void SelangLenturUI::taruhDiLayar(GameObject* baris, Vector2 layar) {
    Canvas* kanvas = _akar->gameObject().getComponentInParent<Canvas>(true);
    Canvas* akar = kanvas ? kanvas->rootCanvas() : nullptr;
    // An overlay canvas is converted without a camera; a failed conversion leaves the row where it
    // was.
    const UiCamera* c = akar && akar->renderMode() != RenderMode::ScreenSpaceOverlay ? akar->worldCamera() : nullptr;
    RectTransform* p = RectTransform::find(_akar->gameObject());
    Vector3 dunia;
    if (p && p->screenPointToWorldPoint(layar, c, dunia)) baris->transform().setPosition(dunia);
}

// The part that comes back becomes the selection, so editing goes on there; none leaves the
// selection alone.
void SelangLenturUI::KlikTambah() {
    SelangLenturTitik* t = TitikTerpilih();
    if (!t || !_fm) return;
    if (FitmentPart* baru = t->selang->TambahLekuk(t->indeks)) _fm->PilihPartTunggal(baru);
}

void SelangLenturUI::KlikKurangi() {
    SelangLenturTitik* t = TitikTerpilih();
    if (!t || !_fm) return;
    if (FitmentPart* baru = t->selang->KurangiLekuk(t->indeks)) _fm->PilihPartTunggal(baru);
}

void SelangLenturUI::KlikReset() {
    SelangLenturTitik* t = TitikTerpilih();
    if (!t || !_fm) return;
    // Hose and index are copied out so that nothing reads the point after the reset.
    SelangLentur* s = t->selang.get();
    const int i = t->indeks;
    s->ResetBentuk();
    _fm->ForceSaveFitment();
    FitmentPart* p = s->TitikNyala(i) ? s->PartTitik(i) : nullptr;
    _fm->PilihPartTunggal(p ? p : s->PartTitik(SelangLentur::I_KEPALA));
}

// The mode switches even with no pipe selected. The selection moves to the root part because pipe
// points give no TitikTerpilih in whole mode.
void SelangLenturUI::KlikUtuh() {
    SelangLentur* s = PipaTerpilih();
    SelangLentur::AturModeUtuh(true);
    if (s && _fm) _fm->PilihPartTunggal(s->PartAkar());
}

void SelangLenturUI::KlikLekuk() {
    SelangLentur* s = PipaTerpilih();
    SelangLentur::AturModeUtuh(false);
    if (s && _fm) _fm->PilihPartTunggal(s->PartTitik(SelangLentur::I_KEPALA));
}

}  // namespace zup::game
