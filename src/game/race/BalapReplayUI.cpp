// The replay's screen: controls, the reel's reduced set, gestures, the toast and the HD photo.
#include <algorithm>
#include <cmath>

#include "game/hud/core/ZupHudRapi.h"
#include "game/photo/ZupJepretHD.h"
#include "game/race/BalapReplay.h"
#include "game/race/BalapReplayKamera.h"
#include "game/race/BalapRekor.h"
#include "game/race/BalapUI.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

namespace zup::game {
namespace {

// Anchors are fractions of the parent with y pointing up, so KIRI_ATAS {0, 1} is the top left
// corner. The builders here pass the same point as anchor and pivot, which makes an offset the
// plain distance from that edge.
constexpr Vector2 BAWAH{0.5f, 0}, ATAS{0.5f, 1}, KIRI_ATAS{0, 1}, KANAN_ATAS{1, 1}, KANAN_BAWAH{1, 0},
    TENGAH{0.5f, 0.5f};

RectTransform& rt(GameObject& go) { return RectTransform::of(go); }

// Clears the touch flag on the object's own Image only. Children keep theirs, so a box with
// children needs one call per child.
void tanpaSentuh(GameObject& go) {
    if (auto* g = go.getComponent<Image>()) g->setRaycastTarget(false);
}

// Takes the outline's alpha on the 0..255 scale: 200 gives about 0.78.
void garis(Text* t, float alfa) {
    t->setOutlineWidth(0.2f);
    t->setOutlineColor(Color{0, 0, 0, alfa / 255.0f});
}

// The preview needs no more than the screen shows: every k-th pixel of the picture.
std::shared_ptr<UiTexture> keUi(const Texture2D& t) {
    const std::vector<Color32> px = t.getPixels32();
    const int w = t.width(), h = t.height();
    // This check must come before the sampling loop, which indexes px by w and h without looking
    // at its length. A picture with no size or too few pixels gives null.
    if (w <= 0 || h <= 0 || px.size() < size_t(w) * size_t(h)) return nullptr;
    // Rounds up, so the result is at most 1600 wide: 1600 gives k = 1, 1601 gives k = 2, and 3840
    // gives k = 3 and a preview 1280 wide. Height shrinks by the same k, which keeps the shape.
    const int k = std::max(1, (w + 1599) / 1600);
    const int w2 = w / k, h2 = h / k;
    std::vector<uint8_t> rgba(size_t(w2) * size_t(h2) * 4);
    for (int y = 0; y < h2; ++y)
        for (int x = 0; x < w2; ++x) {
            const Color32& c = px[size_t(y * k) * size_t(w) + size_t(x * k)];
            uint8_t* o = &rgba[(size_t(y) * size_t(w2) + size_t(x)) * 4];
            o[0] = c.r;
            o[1] = c.g;
            o[2] = c.b;
            // The preview is forced opaque, so alpha left in the render cannot let the backdrop
            // show through.
            o[3] = 255;
        }
    return UiTexture::create(w2, h2, std::move(rgba), "BalapReplayFoto");
}

}  // namespace

// Builds one button of the bottom row, x units from the centre. At 320 wide, the row's steps of
// 340 leave gaps of 20. `teks` may be null; otherwise it receives the label's Text so the caller
// can rewrite it later. _d and its UI must exist, because they are used unchecked: BangunUI and
// BukaPreview test them first.
GameObject* BalapReplay::TombolBawah(Transform* induk, const std::string& label, const Color& warna, float x,
                                     std::function<void()> aksi, Text** teks) {
    BalapUI* ui = _d->UIBalap();
    GameObject* go = BalapUI::Kotak("Tombol_" + label, induk, warna, ui->SpKotak());
    BalapUI::Taruh(*go, BAWAH, {x, 40}, {320, 150}, BAWAH);
    auto* b = go->addComponent<Button>();
    b->setTargetGraphic(go->getComponent<Image>());
    b->onClick().addListener(std::move(aksi));
    Text* l = ui->Txt("Teks", &go->transform(), label, 44, TextAlignment::Center, Color::white());
    BalapUI::Penuh(l->gameObject());
    if (teks) *teks = l;
    return go;
}

// The same button hung from the top right corner, so a negative x moves it left. At 260 wide, x =
// -40 and x = -320 stand 20 units apart. _d and its UI must exist here too.
GameObject* BalapReplay::TombolAtas(Transform* induk, const std::string& label, const Color& warna, float x, float y,
                                    std::function<void()> aksi, Text** teks) {
    BalapUI* ui = _d->UIBalap();
    GameObject* go = BalapUI::Kotak("Tombol_" + label, induk, warna, ui->SpKotak());
    BalapUI::Taruh(*go, KANAN_ATAS, {x, y}, {260, 130}, KANAN_ATAS);
    auto* b = go->addComponent<Button>();
    b->setTargetGraphic(go->getComponent<Image>());
    b->onClick().addListener(std::move(aksi));
    Text* l = ui->Txt("Teks", &go->transform(), label, 40, TextAlignment::Center, Color::white());
    BalapUI::Penuh(l->gameObject());
    if (teks) *teks = l;
    return go;
}

// Builds one of two screens. The highlight reel gets the label, progress bar, clip title, skip
// button and black curtain, then returns early; the normal replay gets the gestures, scrubbing and
// the button rows. Widgets of the other kind stay unset, so the code that refreshes them tests
// each one.
void BalapReplay::BangunUI() {
    BalapUI* ui = _d ? _d->UIBalap() : nullptr;
    if (!ui) {
        Log::warning("[BalapReplay] tanpa UI balap: layar replay tidak dibuat");
        return;
    }
    GameObject* akar = &RectTransform::create("Balap_ReplayUI", &transform())->gameObject();
    _akarUI = akar;
    auto* c = akar->addComponent<Canvas>();
    c->setRenderMode(RenderMode::ScreenSpaceOverlay);
    // Above the race UI's canvas at 60 and the preparing cover at 70, so the replay draws over
    // both.
    c->setSortingOrder(75);
    auto* s = akar->addComponent<CanvasScaler>();
    s->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    s->setReferenceResolution(Vector2(1920, 1080));
    s->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    // Matching height alone keeps the screen 1080 units tall at every aspect ratio; only the width
    // in units varies.
    s->setMatchWidthOrHeight(1);
    akar->addComponent<GraphicRaycaster>();
    BalapUI::Penuh(*akar);
    Transform* A = &akar->transform();
    // Callbacks capture this Ref and test it first, so a touch that arrives after the replay is
    // destroyed does nothing.
    Ref<BalapReplay> saya(this);
    const bool reel = Highlight();

    if (!reel) {
        // An invisible full-screen box for swipes and taps. It is created first, so the buttons
        // added later lie in front of it and take their own touches.
        GameObject* tangkap = BalapUI::Kotak("Penangkap", A, Color{0, 0, 0, 0});
        BalapUI::Penuh(*tangkap);
        auto* et = tangkap->addComponent<EventTrigger>();
        et->addListener(EventTriggerType::PointerDown, [saya](BaseEventData& e) {
            if (auto* p = dynamic_cast<PointerEventData*>(&e); p && saya) saya->_usapMulai = p->position;
        });
        // The swipe is the release point minus the point stored on press. Usap decides whether it
        // was a tap.
        et->addListener(EventTriggerType::PointerUp, [saya](BaseEventData& e) {
            if (auto* p = dynamic_cast<PointerEventData*>(&e); p && saya) saya->Usap(p->position - saya->_usapMulai);
        });

        // The touch area is an invisible 140-unit box around a 96-unit picture, and the picture
        // ignores touches so that the box gets them. It starts hidden: SembunyiUI shows it while
        // the panel is away.
        GameObject* ikon = BalapUI::Kotak("IkonKamera", A, Color{1, 1, 1, 0});
        BalapUI::Taruh(*ikon, KANAN_BAWAH, {-36, 36}, {140, 140}, KANAN_BAWAH);
        auto* bi = ikon->addComponent<Button>();
        bi->setTargetGraphic(ikon->getComponent<Image>());
        bi->onClick().addListener([saya] {
            if (!saya) return;
            saya->GantiKamera();
            saya->Kabar(saya->KabarKamera());
        });
        GameObject* gi = BalapUI::Kotak("Ikon", &ikon->transform(), Color{1, 1, 1, IKON_ALFA});
        BalapUI::Taruh(*gi, TENGAH, {0, 0}, {96, 96}, TENGAH);
        if (auto* img = gi->getComponent<Image>()) {
            img->setSprite(ZupHudRapi::SpZup("ic_kamera"));
            img->setPreserveAspect(true);
            img->setRaycastTarget(false);
        }
        ikon->setActive(false);
        _ikonKamera = ikon;

        // Hangs from the root and not from the panel, so camera and racer changes are still
        // announced while the panel is hidden.
        Text* kabar = ui->Txt("Kabar", A, "", 44, TextAlignment::Center, Color::white());
        BalapUI::Taruh(kabar->gameObject(), ATAS, {0, -60}, {1200, 70}, ATAS);
        garis(kabar, 200);
        _teksKabar = kabar;
    }

    // Controls under this panel are hidden together through one CanvasGroup. Whatever must outlive
    // that, such as the toast and the render text, belongs to the root.
    GameObject* panel = &RectTransform::create("Panel", A)->gameObject();
    BalapUI::Penuh(*panel);
    _panelCG = panel->addComponent<CanvasGroup>();
    Transform* P = &panel->transform();

    GameObject* label = BalapUI::Kotak("Label", P, BalapUI::Gelap(), ui->SpKotak());
    BalapUI::Taruh(*label, KIRI_ATAS, {40, -36}, {560, 150}, KIRI_ATAS);
    Text* judul = ui->Txt("Judul", &label->transform(), ZupBahasa::T(reel ? "HIGHLIGHT" : "REPLAY"), 56,
                          TextAlignment::TopLeft, BalapUI::Kuning());
    BalapUI::Taruh(judul->gameObject(), KIRI_ATAS, {28, -14}, {520, 70}, KIRI_ATAS);
    _teksTarget = ui->Txt("Target", &label->transform(), "", 36, TextAlignment::TopLeft, Color::white());
    BalapUI::Taruh(_teksTarget->gameObject(), KIRI_ATAS, {28, -84}, {520, 50}, KIRI_ATAS);

    GameObject* bilah = BalapUI::Kotak("Bilah", P, Color{1, 1, 1, 0.22f});
    tanpaSentuh(*bilah);
    BalapUI::Taruh(*bilah, BAWAH, {0, 230}, {1640, 12}, BAWAH);
    GameObject* isi = BalapUI::Kotak("Isi", &bilah->transform(), BalapUI::Kuning());
    tanpaSentuh(*isi);
    RectTransform& ri = rt(*isi);
    // Anchored to the left edge and stretched over the bar's height, so sizeDelta.x is the fill's
    // width and y = 0 means full height. SegarkanUI writes Progres() * 1640, which must match the
    // bar's width above.
    ri.setAnchors({0, 0}, {0, 1});
    ri.setPivot({0, 0.5f});
    ri.setAnchoredPosition({0, 0});
    ri.setSizeDelta({0, 0});
    _isiBilah = &ri;

    _teksWaktu = ui->Txt("Waktu", P, "", 36, TextAlignment::Right, Color::white());
    {
        RectTransform& r = rt(_teksWaktu->gameObject());
        r.setAnchors(BAWAH, BAWAH);
        // With the pivot on its right side, x = 820, half of 1640, lines the text up with the
        // bar's right end.
        r.setPivot({1, 0});
        r.setAnchoredPosition({820, 250});
        r.setSizeDelta({400, 50});
    }

    if (reel) {
        _teksJudulKlip = ui->Txt("JudulKlip", P, "", 64, TextAlignment::Center, BalapUI::Kuning());
        BalapUI::Taruh(_teksJudulKlip->gameObject(), BAWAH, {0, 270}, {1400, 90}, BAWAH);
        garis(_teksJudulKlip.get(), 220);
        // The index can lie outside the list when there are no clips, so it is compared with the
        // size before it is used.
        if (_klipKe < int(_klip.size())) _teksJudulKlip->setText(_klip[size_t(_klipKe)].judul);
        _teksWaktu->gameObject().setActive(false);
        TombolBawah(P, ZupBahasa::T("LEWATI"), BalapUI::TombolKedua(), 680, [saya] {
            if (saya) saya->Lewati();
        }, nullptr);
        GameObject* tirai = BalapUI::Kotak("Tirai", A, Color{0, 0, 0, 1});
        BalapUI::Penuh(*tirai);
        tanpaSentuh(*tirai);
        // Moved behind the panel, the curtain blacks out the picture but leaves the label, the
        // clip title and the skip button visible. It ignores touches as well.
        tirai->transform().setAsFirstSibling();
        _tirai = tirai->getComponent<Image>();
        return;
    }

    // An invisible strip 90 units high around the 12-unit bar gives a finger room. It also reaches
    // 20 units past each end, so the start and the end of the replay are easy to hit.
    GameObject* sentuh = BalapUI::Kotak("BilahSentuh", P, Color{0, 0, 0, 0});
    BalapUI::Taruh(*sentuh, BAWAH, {0, 196}, {1680, 90}, BAWAH);
    _bilahSentuh = &rt(*sentuh);
    auto* et = sentuh->addComponent<EventTrigger>();
    et->addListener(EventTriggerType::PointerDown, [saya](BaseEventData& e) {
        if (!saya) return;
        // The press itself goes through Seret, so a single tap on the bar jumps there without any
        // drag.
        saya->_seret = true;
        saya->Seret(e);
    });
    et->addListener(EventTriggerType::Drag, [saya](BaseEventData& e) {
        if (saya) saya->Seret(e);
    });
    et->addListener(EventTriggerType::PointerUp, [saya](BaseEventData&) {
        if (saya) saya->_seret = false;
    });

    // One variable receives several labels in turn, so each must be stored in its member before
    // the next call overwrites it.
    Text* t = nullptr;
    TombolAtas(P, "", BalapUI::TombolKedua(), -320, -36, [saya] {
        if (saya) saya->GantiKecepatan();
    }, &t);
    // The speed button is named by what it shows first.
    t->transform().parent()->gameObject().setName("Tombol_KECEPATAN");
    _teksKec = t;
    TombolAtas(P, ZupBahasa::T("JEPRET"), BalapUI::TombolUtama(), -40, -36, [saya] {
        if (saya) saya->Jepret();
    }, nullptr);

    TombolBawah(P, ZupBahasa::T("JEDA"), BalapUI::Hijau(), -680, [saya] {
        if (saya) saya->JedaLanjut();
    }, &t);
    _teksJeda = t;
    TombolBawah(P, ZupBahasa::T("DARI AWAL"), BalapUI::TombolInfo(), -340, [saya] {
        if (saya) saya->DariAwal();
    }, nullptr);
    TombolBawah(P, "", BalapUI::TombolUtama(), 0, [saya] {
        if (saya) saya->GantiKamera();
    }, &t);
    t->transform().parent()->gameObject().setName("Tombol_KAMERA");
    _teksKamera = t;
    TombolBawah(P, ZupBahasa::T("GANTI PEMBALAP"), BalapUI::TombolKedua(), 340, [saya] {
        if (saya) saya->GantiTarget();
    }, nullptr);
    TombolBawah(P, ZupBahasa::T("KELUAR"), BalapUI::TombolBahaya(), 680, [saya] {
        if (saya) saya->Keluar();
    }, nullptr);

    // Lives outside the panel because FotoRoutine makes the panel transparent exactly while this
    // text reports progress.
    _teksRender = ui->Txt("Render", A, "", 48, TextAlignment::Center, Color::white());
    BalapUI::Taruh(_teksRender->gameObject(), TENGAH, {0, 0}, {1400, 90}, TENGAH);
    garis(_teksRender.get(), 220);
}

// Without clips this is the share of the whole recording. With clips it is the share of their
// summed lengths, so skipped stretches do not count: with clips of 4 s and 6 s, 3 s into the
// second gives (4 + 3) / 10 = 0.7.
float BalapReplay::Progres() const {
    if (_klip.empty()) {
        const float d = Durasi();
        return d > 0 ? std::clamp(_t / d, 0.0f, 1.0f) : 0;
    }
    float total = 0, sebelum = 0;
    for (size_t i = 0; i < _klip.size(); ++i) {
        // A clip whose end lies before its start counts as zero and cannot pull the total down.
        const float l = std::max(_klip[i].t1 - _klip[i].t0, 0.0f);
        total += l;
        if (int(i) < _klipKe) sebelum += l;
    }
    if (total <= 0) return 0;
    const Klip& c = _klip[size_t(std::clamp(_klipKe, 0, int(_klip.size()) - 1))];
    const float l = std::max(c.t1 - c.t0, 0.0f);
    return (sebelum + std::clamp(_t - c.t0, 0.0f, l)) / total;
}

void BalapReplay::SegarkanUI() {
    if (!_akarUI) return;
    if (RectTransform* r = _isiBilah.get()) r->setSizeDelta({Progres() * 1640, 0});
    if (Text* t = _teksWaktu.get())
        t->setText(BalapRekor::FormatWaktu(std::max(_t, 0.01f)) + " / " + BalapRekor::FormatWaktu(Durasi()));
    if (Text* t = _teksTarget.get())
        if (BalapRekaman::Jejak* j = Target(); j && j->p)
            t->setText((j->p->pemain ? ZupBahasa::T("Kamu") : j->p->nama) + "  ·  " + j->p->motor);
    if (Text* t = _teksKamera.get())
        t->setText(ZupBahasa::T("KAMERA") + "\n<size=70%>" + (_kamera ? _kamera->NamaMode() : "") + "</size>");
    if (Text* t = _teksJeda.get()) {
        // Paused within 0.01 s of the end, the button offers to play again: at 59.995 of 60 s it
        // reads PUTAR LAGI, at 30 s LANJUT.
        if (!_jeda) t->setText(ZupBahasa::T("JEDA"));
        else t->setText(ZupBahasa::T(_t >= Durasi() - 0.01f ? "PUTAR LAGI" : "LANJUT"));
    }
    if (Text* t = _teksKabar.get()) {
        // The toast holds for 0.8 s and fades over the next 0.4 s, so 1.0 s after Kabar its alpha
        // is 0.5. Unscaled time keeps the fade independent of the time scale.
        const float a = 1 - std::clamp((Time::unscaledTime() - _kabarSejak - 0.8f) / 0.4f, 0.0f, 1.0f);
        if (a != _alfaKabar) {
            _alfaKabar = a;
            Color c = t->color();
            c.a = a;
            t->setColor(c);
        }
    }
    if (Text* t = _teksKec.get())
        t->setText(ZupBahasa::T("KECEPATAN") + "\n<size=80%>" + BalapRekor::Desimal(Kecepatan(), "0.##") + "×</size>");
}

// Only the text and the start time are set here; SegarkanUI works out the alpha on its next run.
// The reel has no toast, so the call then does nothing.
void BalapReplay::Kabar(const std::string& s) {
    if (!_teksKabar) return;
    _teksKabar->setText(s);
    _kabarSejak = Time::unscaledTime();
}

std::string BalapReplay::KabarKamera() const {
    return _kamera ? ZupBahasa::T("KAMERA") + ":  " + _kamera->NamaMode() : "";
}

// Reads one finished gesture: a short one toggles the panel, a sideways one changes the camera
// mode, an up or down one changes the followed racer. The reel and a photo in progress ignore them
// all.
void BalapReplay::Usap(Vector2 v) {
    if (_sibukFoto || Highlight()) return;
    const float L = std::sqrt(v.x * v.x + v.y * v.y);
    if (L < AmbangKetuk(float(UiScreen::height()))) {
        SembunyiUI();
        return;
    }
    // An exact diagonal counts as sideways. A swipe to the left goes to the next mode, one to the
    // right to the previous.
    if (std::fabs(v.x) >= std::fabs(v.y)) {
        if (_kamera) _kamera->GantiMode(v.x < 0 ? 1 : -1);
        Kabar(KabarKamera());
        return;
    }
    const int n = _rek ? int(_rek->jejak.size()) : 0;
    if (n == 0) return;
    // The remainder of a negative number is negative in C++, hence the second step: from racer 0
    // of 4, a swipe down gives -1 % 4 = -1, then (-1 + 4) % 4 = 3, the last racer.
    _target = ((_target + (v.y > 0 ? 1 : -1)) % n + n) % n;
    Potong();
    SuaraTarget();
    if (BalapRekaman::Jejak* j = Target(); j && j->p)
        Kabar(ZupBahasa::T("IKUTI") + ":  " + (j->p->pemain ? ZupBahasa::T("Kamu") : j->p->nama));
}

// Refused during a photo, because FotoRoutine has hidden the panel itself and TutupPreview uses
// _uiSembunyi to decide whether to bring it back.
void BalapReplay::SembunyiUI() {
    if (_sibukFoto) return;
    _uiSembunyi = !_uiSembunyi;
    if (CanvasGroup* g = _panelCG.get()) {
        g->setAlpha(_uiSembunyi ? 0 : 1);
        // Alpha 0 alone would leave the unseen buttons catching touches, and they would keep taps
        // from the swipe area that brings the panel back.
        g->setBlocksRaycasts(!_uiSembunyi);
        g->setInteractable(!_uiSembunyi);
    }
    if (GameObject* i = _ikonKamera.get()) i->setActive(_uiSembunyi);
}

// Turns a touch on the strip into a replay time. An event that is no pointer event, a missing
// strip or a zero duration changes nothing.
void BalapReplay::Seret(BaseEventData& e) {
    auto* p = dynamic_cast<PointerEventData*>(&e);
    RectTransform* r = _bilahSentuh.get();
    if (!p || !r || Durasi() <= 0) return;
    Vector2 lokal;
    if (!r->screenPointToLocalPoint(p->position, nullptr, lokal)) return;
    const float t2 = UDariLokal(lokal.x) * Durasi();
    // A finger resting on the bar keeps sending events; moves under a millisecond are dropped so
    // that they do not make the camera snap again.
    if (std::fabs(t2 - _t) > 0.001f) {
        _t = t2;
        if (_kamera) _kamera->Snap();
    }
}

// FotoRoutine uses the camera without testing it, so both the component and its camera are checked
// here before it starts.
void BalapReplay::Jepret() {
    if (_sibukFoto || Highlight() || ZupJepretHD::Lagi() || !_kamera || !_kamera->Kamera()) return;
    startRoutine(FotoRoutine());
}

// Freezes the replay, hides the panel, waits for the render and opens the preview. On success
// _sibukFoto stays set until TutupPreview clears it, so gestures and further photos remain blocked
// while the picture is open.
Routine BalapReplay::FotoRoutine() {
    // Must be read before _jeda is overwritten below; TutupPreview restores it.
    _jedaSebelumFoto = _jeda;
    _sibukFoto = true;
    _jeda = true;
    ++_jumlahRender;
    if (CanvasGroup* g = _panelCG.get()) {
        g->setAlpha(0);
        g->setBlocksRaycasts(false);
    }
    Ref<BalapReplay> saya(this);
    ZupJepretHD::Opsi o;
    o.blur = true;
    // Answers false once the replay is destroyed or has stopped playing.
    o.lanjut = [saya] { return bool(saya) && BalapReplay::SedangMain(); };
    Ref<Text> render = _teksRender;
    o.progres = [render](float p) {
        if (Text* t = render.get())
            t->setText(ZupBahasa::T("MERENDER FOTO HD...") + "  " + std::to_string(int(std::nearbyint(p * 100))) + "%");
    };
    // Both results sit in shared slots owned by this routine and by the callback, so the callback
    // still has somewhere valid to write if the routine is dropped first.
    auto hasil = std::make_shared<std::shared_ptr<Texture2D>>();
    BalapRekaman::Jejak* j = Target();
    const Vector3 fokus = ZupJepretHD::PusatMotor(j ? j->akar.get() : nullptr);
    auto gambar = std::make_shared<std::shared_ptr<UiTexture>>();
    ZupJepretHD::Selesai terima = [hasil, gambar](std::shared_ptr<Texture2D> f) {
        // Read while the render still hands it over.
        if (f) *gambar = keUi(*f);
        *hasil = std::move(f);
    };
    // Named, not temporaries inside the co_await: the compiler mishandles those.
    Routine hd = ZupJepretHD::Render(Ref<Camera>(_kamera->Kamera()), fokus, o, terima);
    co_await std::move(hd);
    // The render hands over at the end of a frame; the preview is built in the next one.
    co_await nextFrame();
    // The replay may have been destroyed during the waits, so saya is tested before any member is
    // read.
    if (!saya || !_sedangMain) co_return;
    if (Text* t = _teksRender.get()) t->setText("");
    if (!*hasil) {
        if (Text* t = _teksRender.get()) t->setText(ZupBahasa::T("GAGAL MEMBUAT FOTO"));
        co_await waitRealtime(1.2f);
        if (!saya) co_return;
        if (Text* t = _teksRender.get()) t->setText("");
        // Used as clean-up even though no preview was opened: it lifts the photo lock, restores
        // the pause state and shows the panel again.
        TutupPreview();
        co_return;
    }
    _foto = *hasil;
    _fotoUi = *gambar;
    Log::info("[BalapReplay] foto " + std::to_string(_foto->width()) + "x" + std::to_string(_foto->height()));
    BukaPreview();
}

// The preview hangs from the root, since the panel is still transparent, and comes last, so its
// dark box covers the other controls and takes their touches.
void BalapReplay::BukaPreview() {
    if (!_akarUI || !_foto) return;
    BalapUI* ui = _d ? _d->UIBalap() : nullptr;
    if (!ui) return;
    GameObject* pv = BalapUI::Kotak("Preview", &_akarUI->transform(), Color{0, 0, 0, 0.85f});
    BalapUI::Penuh(*pv);
    _preview = pv;
    GameObject* fg = &RectTransform::create("Foto", &pv->transform())->gameObject();
    auto* raw = fg->addComponent<RawImage>();
    raw->setTexture(_fotoUi ? _fotoUi : keUi(*_foto));
    raw->setRaycastTarget(false);
    // Fits the photo into 1600 by 760 without distortion: 16:9 becomes about 1351 by 760, while
    // 21:9 would be 1773 wide and so becomes 1600 by about 686.
    const float a = _foto->height() < 1 ? 16.0f / 9 : float(_foto->width()) / float(_foto->height());
    const bool lebar = 760 * a > 1600;
    BalapUI::Taruh(*fg, TENGAH, {0, 70}, {std::min(760 * a, 1600.0f), lebar ? 1600 / a : 760}, TENGAH);
    Ref<BalapReplay> saya(this);
    Text* simpan = nullptr;
    TombolBawah(&pv->transform(), ZupBahasa::T("SIMPAN"), BalapUI::Hijau(), -220, [saya] {
        if (!saya || !saya->_foto) return;
        // The save reports through its own Ref to the label, so a message that arrives after the
        // preview is closed is dropped.
        Ref<Text> label = saya->_teksPreview;
        ZupJepretHD::SimpanKeGaleri(saya->_foto, [label](const std::string& s) {
            if (Text* t = label.get()) t->setText(s);
        });
    }, &simpan);
    _teksPreview = simpan;
    TombolBawah(&pv->transform(), ZupBahasa::T("TUTUP"), BalapUI::TombolKedua(), 220, [saya] {
        if (saya) saya->TutupPreview();
    }, nullptr);
}

// The common end of a photo, successful or not. It drops the picture, unlocks the gestures and
// resumes only if the replay was running before the photo. A panel the player had hidden stays
// hidden.
void BalapReplay::TutupPreview() {
    if (GameObject* pv = _preview.get()) destroy(pv);
    _preview = nullptr;
    _teksPreview = nullptr;
    _foto.reset();
    _fotoUi.reset();
    _sibukFoto = false;
    _jeda = _jedaSebelumFoto;
    if (!_uiSembunyi)
        if (CanvasGroup* g = _panelCG.get()) {
            g->setAlpha(1);
            g->setBlocksRaycasts(true);
            g->setInteractable(true);
        }
}

}  // namespace zup::game
