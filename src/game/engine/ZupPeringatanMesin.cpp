/*
 * Turns engine reports into an on-screen layer that fades itself in and out. The static report
 * calls store a value and a frame number on the single instance, or start the message box at once.
 * lateUpdate then compares those frame numbers with the current frame to decide what is lit, and
 * runs after the reports of the same frame. The box alone is driven by a coroutine, with adaRutin_
 * telling lateUpdate that it is running. Canvas visibility is settled last, from the opacities
 * just written, so the canvas is off while nothing shows or a cinematic camera is active.
 */
#include "game/engine/ZupPeringatanMesin.h"

#include <algorithm>
#include <cmath>

#include "game/engine/MesinSuhu.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "game/shell/ZupTumpukLayar.h"
#include "platform/core/Core.h"
#include "platform/device/Vibration.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

// Holds no state and looks nothing up itself. Each call goes to the static reports, which find or
// create the layer, so the sink outlives any one instance.
class Penerus : public EngineWarningSink {
public:
    void LaporOverheat() override { ZupPeringatanMesin::LaporOverheat(); }
    void BaruOverheat() override { ZupPeringatanMesin::BaruOverheat(); }
    void MulaiNgeden(bool parah) override { ZupPeringatanMesin::MulaiNgeden(parah); }
    void LaporSuhu(float t, bool bahaya) override { ZupPeringatanMesin::LaporSuhu(t, bahaya); }
};

float menuju(float from, float to, float step) {
    return from < to ? std::min(from + step, to) : std::max(from - step, to);
}

// Blends linearly, alpha included. The factor k is not clamped, so callers keep it within 0 and 1.
Color campur(const Color& a, const Color& b, float k) {
    return Color{a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

Color rgb(int r, int g, int b, float a = 1) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// The text stretches over its parent and auto-sizes between min and max, so a longer translation
// shrinks instead of spilling at full size. Rich text is on because the message box puts a size
// tag into its string.
Text* teks(Transform& induk, const std::string& nama, const std::string& isi, float min, float max) {
    Text* t = ui::teks(induk, nama, Vector2(0, 0), Vector2(1, 1), isi, max, Color{1, 1, 1, 1});
    t->setAutoSize(true);
    t->setFontSizeMin(min);
    t->setFontSizeMax(max);
    t->setRichText(true);
    t->setRaycastTarget(false);
    if (auto f = ZupTemaUI::FontJudul()) t->setFont(f);
    return t;
}

// A piece hanging from the top centre (pivot top) or standing on the bottom centre (pivot bottom).
RectTransform* potong(Transform& induk, const std::string& nama, bool atas, float jarak, Vector2 ukuran) {
    // Anchor and pivot share the same edge, so jarak is a positive inset for both cases. With 170
    // the y position becomes -170 from the top or +170 from the bottom.
    RectTransform* r = ui::kotak(induk, nama, Vector2(0.5f, atas ? 1.0f : 0.0f), Vector2(0.5f, atas ? 1.0f : 0.0f));
    r->setPivot(Vector2(0.5f, atas ? 1.0f : 0.0f));
    r->setSizeDelta(ukuran);
    r->setAnchoredPosition(Vector2(0, atas ? -jarak : jarak));
    return r;
}

}  // namespace

EngineWarningSink& ZupPeringatanMesin::Sink() {
    static Penerus sink;
    return sink;
}

// awake fills Instance, so later calls find the layer already there. Every report goes through
// here, which means that the first report in a scene also builds the widgets.
ZupPeringatanMesin* ZupPeringatanMesin::Pastikan() {
    if (ZupPeringatanMesin* p = Instance.get()) return p;
    return GameObject::create("ZupPeringatanMesin")->addComponent<ZupPeringatanMesin>();
}

void ZupPeringatanMesin::awake() {
    Instance = this;
    bangun();
}

void ZupPeringatanMesin::onDestroy() {
    // Clears the reference only if it still points here. Another component's awake may have
    // replaced it, and that one must stay registered.
    if (Instance.get() == this) Instance.reset();
}

// Builds the whole widget tree once and keeps references to the parts that change later. Each
// group starts at opacity 0 and the canvas starts disabled, so building shows nothing.
void ZupPeringatanMesin::bangun() {
    Canvas* c = ui::kanvas("KanvasPeringatan", 4400, &transform());
    canvas_ = c;
    Transform& akar = c->transform();
    auto grup = [](RectTransform* r) {
        auto* g = r->gameObject().addComponent<CanvasGroup>();
        g->setAlpha(0);
        g->setBlocksRaycasts(false);
        return g;
    };
    // The message box.
    RectTransform* k = potong(akar, "Kotak", true, 170, Vector2(900, 150));
    k->gameObject().addComponent<Image>()->setColor(ZupTemaUI::Panel(rgb(18, 22, 30, 238 / 255.0f)));
    gKotak_ = grup(k);
    // Both x anchors sit at 0, so the strip has no width of its own. The size delta gives it 12
    // units, and the left pivot makes it grow inwards from the box's edge.
    Image* garis = ui::gambar(k->transform(), "Garis", Vector2(0, 0), Vector2(0, 1), Merah());
    RectTransform::find(garis->gameObject())->setSizeDelta(Vector2(12, 0));
    RectTransform::find(garis->gameObject())->setPivot(Vector2(0, 0.5f));
    garis_ = garis;
    Text* tk = teks(k->transform(), "Teks", "", 22, 44);
    RectTransform* tkr = RectTransform::find(tk->gameObject());
    tkr->setOffsetMin(Vector2(36, 10));
    tkr->setOffsetMax(Vector2(-24, -10));
    teksKotak_ = tk;
    // The overheat label.
    RectTransform* l = potong(akar, "Label", true, 110, Vector2(420, 54));
    l->gameObject().addComponent<Image>()->setColor(Color{Merah().r, Merah().g, Merah().b, 0.92f});
    gLabel_ = grup(l);
    teks(l->transform(), "Teks", ZupBahasa::T("MESIN OVERHEAT"), 18, 32);
    // The top middle also holds the parcel job's panel and the reset button: the label and the
    // box keep below them; the bar and its hot label stay under the job toasts.
    ZupTumpukLayar::Daftar(l, ZupTumpukLayar::Kolom::Atas, 30);
    ZupTumpukLayar::Daftar(k, ZupTumpukLayar::Kolom::Atas, 40);
    // The temperature bar.
    RectTransform* b = potong(akar, "BarSuhu", false, 170, Vector2(330, 70));
    barRt_ = b;
    ZupTumpukLayar::Daftar(b, ZupTumpukLayar::Kolom::Bawah, 10);
    b->gameObject().addComponent<Image>()->setColor(ZupTemaUI::Panel(rgb(13, 15, 20, 217 / 255.0f)));
    gBar_ = grup(b);
    Text* judul = ui::teks(b->transform(), "Judul", Vector2(0, 0.42f), Vector2(0.62f, 1), ZupBahasa::T("SUHU MESIN"), 26,
                           rgb(214, 219, 227));
    judul->setAlignment(TextAlignment::MidlineLeft);
    Text* cel = ui::teks(b->transform(), "Celsius", Vector2(0.55f, 0.36f), Vector2(1, 1), "", 34, Hijau());
    cel->setAlignment(TextAlignment::MidlineRight);
    teksCelsius_ = cel;
    RectTransform* jalur = ui::kotak(b->transform(), "Jalur", Vector2(0, 0), Vector2(1, 0));
    // The track is anchored to the bottom edge, so these offsets are heights above it: from 10 to
    // 26, a strip 16 units high with 12 units free on each side.
    jalur->setOffsetMin(Vector2(12, 10));
    jalur->setOffsetMax(Vector2(-12, 26));
    jalur->gameObject().addComponent<Image>()->setColor(rgb(28, 32, 39));
    // Starts with both x anchors at 0, thus empty. tampilSuhu fills it by moving only the right
    // anchor.
    Image* isi = ui::gambar(jalur->transform(), "Isi", Vector2(0, 0), Vector2(0, 1), Hijau());
    isi_ = isi;
    isiRt_ = RectTransform::find(isi->gameObject());
    // The ticks mark the zone limits 0.6 and 0.85 that tampilSuhu tests. A changed limit has to be
    // changed here too, or the colours switch away from the marks.
    for (float x : {0.6f, 0.85f}) {
        RectTransform* tanda = ui::kotak(jalur->transform(), "Tanda", Vector2(x, 0), Vector2(x, 1));
        tanda->setOffsetMin(Vector2(-1.5f, -3));
        tanda->setOffsetMax(Vector2(1.5f, 3));
        tanda->gameObject().addComponent<Image>()->setColor(Color{1, 1, 1, 0.85f});
    }
    // The hot label on top of the bar.
    // The hot label rides on top of the bar wherever the bar goes.
    RectTransform* p = ui::kotak(b->transform(), "LabelPanas", Vector2(0.5f, 1), Vector2(0.5f, 1));
    p->setPivot(Vector2(0.5f, 0));
    p->setSizeDelta(Vector2(560, 54));
    p->setAnchoredPosition(Vector2(0, 8));
    panasRt_ = p;
    latarPanas_ = p->gameObject().addComponent<Image>();
    gPanas_ = grup(p);
    gPanas_->setIgnoreParentGroups(true);  // its own fade, whatever the bar's
    teksPanas_ = teks(p->transform(), "Teks", "", 18, 32);
    // Runs after all the pieces exist and includes inactive ones, so the layer does not catch
    // touches meant for the controls below. A graphic added after this loop would need the same
    // setting.
    for (Graphic* g : c->gameObject().getComponentsInChildren<Graphic>(true)) g->setRaycastTarget(false);
    c->setEnabled(false);
}

// Only stamps the frame. The label stays lit while the stamp is at most two frames old, so the
// caller has to repeat this for as long as the overheat lasts.
void ZupPeringatanMesin::LaporOverheat() { Pastikan()->frameJebol_ = Time::frameCount(); }

void ZupPeringatanMesin::BaruOverheat() {
    Pastikan()->kotak("MESIN OVERHEAT!", "Motor jadi lari pelan. Servis di garasi: MESIN > SERVIS", Merah(), 5);
}

void ZupPeringatanMesin::MulaiNgeden(bool parah) {
    Pastikan()->kotak("Mesin mulai NGEDEN!",
                      parah ? "Racikan mesin jelek. Jangan digeber terus, nanti OVERHEAT!"
                            : "Racikan mesin kurang pas. Benerin di garasi: MESIN",
                      Oranye(), 4);
}

// Stores the reading for lateUpdate and fires the red box once per approach. The box fires from
// 0.85 up to, but not including, 1, and is armed again below 0.8 or when bahaya is false. For
// example 0.86 fires, 0.83 and then 0.87 stay silent, 0.79 arms it and the next 0.86 fires again.
// The gap stops a reading that wavers around 0.85 from repeating the box and the vibration.
void ZupPeringatanMesin::LaporSuhu(float t, bool bahaya) {
    ZupPeringatanMesin* p = Pastikan();
    p->suhu_ = t;
    p->bahaya_ = bahaya;
    p->frameSuhu_ = Time::frameCount();
    if (t < 0.8f || !bahaya) {
        p->kotakMerahSudah_ = false;
    } else if (t >= 0.85f && t < 1 && !p->kotakMerahSudah_) {
        p->kotakMerahSudah_ = true;
        p->kotak("AWAS! MESIN MAU OVERHEAT", "Lepas gas / naik gigi. Kalau dipaksa mesin NGEBUL & jebol", Merah(), 3);
        Vibration::vibrate();
    }
}

// The anchor element is static, so it can be set before any layer exists. A real change drops the
// cached target and zeroes the timer, so a visible bar moves on its next update instead of waiting
// up to a second.
void ZupPeringatanMesin::AturPatokanBar(RectTransform* element) {
    if (patokan_.get() == element) return;
    patokan_ = element;
    if (ZupPeringatanMesin* p = Instance.get()) {
        p->target_ = nullptr;
        p->taruhLagi_ = 0;
    }
}

void ZupPeringatanMesin::taruhDiAtasSpeedo() {
    RectTransform* bar = barRt_.get();
    if (!bar) return;
    // The element given by AturPatokanBar wins while it is active in the hierarchy. Otherwise the
    // target from the last placement is tried, and the search by name runs only if that is gone or
    // inactive.
    RectTransform* t = patokan_ && patokan_->gameObject().activeInHierarchy() ? patokan_.get() : target_.get();
    if (!t || !t->gameObject().activeInHierarchy()) {
        // The riding HUD's speedometer slot ("HudRapi_Speedo") once the HUD exists.
        GameObject* g = GameObject::find("HudRapi_Speedo");
        t = g ? RectTransform::find(*g) : nullptr;
    }
    target_ = t;
    bool placed = false;
    if (t && t->gameObject().activeInHierarchy()) {
        const Canvas* root = t->gameObject().getComponentInParent<Canvas>();
        root = root ? root->rootCanvas() : nullptr;
        const UiCamera* cam = root ? root->worldCamera() : nullptr;
        // The limits start inverted, so the first corner replaces them all. If right is still not
        // beyond left afterwards, there was no usable width.
        float left = 1e30f, right = -1e30f, top = -1e30f;
        auto take = [&](const RectTransform& r) {
            const auto c = r.worldCorners();
            // Two corners are enough, since only the left, right and top limits are needed to
            // stand the bar above the element.
            for (int i : {1, 2}) {
                const Vector2 s = RectTransform::worldToScreenPoint(cam, c[i]);
                left = std::min(left, s.x);
                right = std::max(right, s.x);
                top = std::max(top, s.y);
            }
        };
        take(*t);
        // Active direct children count too, because they may reach beyond the slot's own
        // rectangle. Deeper descendants are not measured.
        for (size_t i = 0; i < t->transform().childCount(); ++i) {
            Transform* ch = t->transform().getChild(i);
            RectTransform* cr = ch && ch->gameObject().activeSelf() ? RectTransform::find(ch->gameObject()) : nullptr;
            if (cr) take(*cr);
        }
        const RectTransform* self = RectTransform::find(canvas_->gameObject());
        Vector2 a, b;
        // Converts the screen limits into this canvas's own space, as the target may belong to
        // another canvas with another scale. If either conversion fails, the fixed place below is
        // used.
        if (right > left && self && self->screenPointToLocalPoint(Vector2(left, top), nullptr, a) &&
            self->screenPointToLocalPoint(Vector2(right, top), nullptr, b)) {
            bar->setAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
            bar->setPivot(Vector2(0.5f, 0));
            bar->setAnchoredPosition(Vector2((a.x + b.x) / 2, a.y + 10));
            // The bar is as wide as the target but at least 330: limits of -100 and 150 span 250,
            // so the bar gets 330 and stays centred on x 25.
            bar->setSizeDelta(Vector2(std::max(b.x - a.x, 330.0f), 70));
            placed = true;
        }
    }
    // Restores anchors, pivot, position and size together, as an earlier placement may have moved
    // the anchors to the canvas centre. The numbers match those in bangun.
    if (!placed) {
        bar->setAnchors(Vector2(0.5f, 0), Vector2(0.5f, 0));
        bar->setPivot(Vector2(0.5f, 0));
        bar->setAnchoredPosition(Vector2(0, 170));
        bar->setSizeDelta(Vector2(330, 70));
    }
}

// Shows a new message in the one box, replacing whatever it holds. judulTerakhir and the log keep
// the untranslated title, while the text on screen is translated.
void ZupPeringatanMesin::kotak(const std::string& judul, const std::string& kecil, const Color& pita, float detik) {
    if (Text* t = teksKotak_.get()) {
        t->setText(ZupBahasa::T(judul) + "\n<size=62%>" + ZupBahasa::T(kecil) + "</size>");
        t->setColor(Color{1, 1, 1, 1});
    }
    if (Image* g = garis_.get()) g->setColor(pita);
    ++jumlahKotak;
    judulTerakhir = judul;
    Log::info("[PeringatanMesin] " + judul);
    // The old coroutine has to stop first, or two of them would write the same opacity and the
    // older one would fade out the new message. A stopped run does not reach its own reset of
    // adaRutin_, and the new run sets the flag again.
    if (adaRutin_) stopRoutine(rutin_);
    rutin_ = startRoutine(jalankanKotak(detik));
}

// Fades in over 0.25 s, holds for detik and fades out over 0.4 s, so a 5 second message takes
// about 5.65 s. All of it uses unscaled time and goes on while the game time is paused.
Routine ZupPeringatanMesin::jalankanKotak(float detik) {
    adaRutin_ = true;
    // Enables the canvas without waiting for the next lateUpdate, except during a cinematic, when
    // the run goes on unseen.
    if (!sinema_ && canvas_) canvas_->setEnabled(true);
    CanvasGroup* g = gKotak_.get();
    const float mulai = Time::unscaledTime();
    while (g && Time::unscaledTime() - mulai < 0.25f) {
        g->setAlpha(std::min(4 * (Time::unscaledTime() - mulai), 1.0f));
        co_await nextFrame();
    }
    if (g) g->setAlpha(1);
    co_await waitRealtime(detik);
    const float turun = Time::unscaledTime();
    while (g && Time::unscaledTime() - turun < 0.4f) {
        g->setAlpha(1 - (Time::unscaledTime() - turun) / 0.4f);
        co_await nextFrame();
    }
    if (g) g->setAlpha(0);
    adaRutin_ = false;
}

RectTransform* ZupPeringatanMesin::bar() const { return barRt_.get(); }

float ZupPeringatanMesin::alphaBar() const { return gBar_ ? gBar_->alpha() : 0; }
float ZupPeringatanMesin::alphaLabel() const { return gLabel_ ? gLabel_->alpha() : 0; }

float ZupPeringatanMesin::alphaKotak() const { return gKotak_ ? gKotak_->alpha() : 0; }
std::string ZupPeringatanMesin::teksCelsius() const { return teksCelsius_ ? teksCelsius_->text() : std::string{}; }

// Uses unscaled time, so fades and pulses do not depend on the game's time scale. The order
// matters: the cinematic state is read first, then the opacities are updated, and the canvas
// decision reads the results.
void ZupPeringatanMesin::lateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    const float now = Time::unscaledTime();
    const int frame = Time::frameCount();
    // Asks for a cinematic camera only twice a second, so the layer may react up to half a second
    // late. With no function set, sinema_ is false.
    if (now >= cekSinema_) {
        cekSinema_ = now + 0.5f;
        sinema_ = adaKameraSinema && adaKameraSinema();
    }
    if (CanvasGroup* l = gLabel_.get()) {
        // The stamp starts at -10, so even at frame 0 the difference is 10 and the label stays
        // dark until a report comes.
        if (frame - frameJebol_ > 2 || sinema_)
            l->setAlpha(menuju(l->alpha(), 0, 4 * dt));
        else
            l->setAlpha(0.45f + 0.55f * (0.5f + 0.5f * std::sin(5 * now)));
    }
    tampilSuhu(frame - frameSuhu_ <= 2 && bahaya_ && !sinema_, frame - frameJebol_ < 3, dt);
    if (Canvas* c = canvas_.get()) {
        // Written only on a change. A cinematic overrides everything; otherwise a running box or
        // one visible group is enough to keep the canvas on.
        bool on;
        if (sinema_)
            on = false;
        else if (alphaLabel() > 0.001f || adaRutin_)
            on = true;
        else
            on = alphaBar() > 0.001f || (gPanas_ && gPanas_->alpha() > 0.001f);
        if (c->enabled() != on) c->setEnabled(on);
    }
}

void ZupPeringatanMesin::tampilSuhu(bool tampil, bool jebol, float dt) {
    const float t = suhu_;
    // Shows from 0.4 and, once wanted, holds down to 0.33, so a reading between them does not make
    // the bar flicker: 0.36 keeps a shown bar but does not bring up a hidden one. An overheat
    // shows it at any reading, though still only while tampil is true.
    barWanted_ = tampil && (jebol || t >= 0.4f || (barWanted_ && t >= 0.33f));
    CanvasGroup* bar = gBar_.get();
    if (!bar) return;
    bar->setAlpha(menuju(bar->alpha(), barWanted_ ? 1.0f : 0.0f, 4 * dt));
    if (bar->alpha() > 0.001f) {
        // Placement searches and measures UI objects, so it runs once a second and only while the
        // bar is visible. This still follows a HUD that appears or moves later.
        if (Time::unscaledTime() >= taruhLagi_) {
            taruhLagi_ = Time::unscaledTime() + 1;
            taruhDiAtasSpeedo();
        }
        if (RectTransform* isi = isiRt_.get()) isi->setAnchorMax(Vector2(std::clamp(t, 0.0f, 1.0f), 1));
        const int z = t >= 0.85f ? 2 : t >= 0.6f ? 1 : 0;
        const Color warna = z == 2 ? Merah() : z == 1 ? Kuning() : Hijau();
        // zona_ starts at -1, so the first visible update paints the colours. After that they are
        // rewritten only when a limit is crossed.
        if (z != zona_) {
            zona_ = z;
            if (isi_) isi_->setColor(warna);
            if (teksCelsius_) teksCelsius_->setColor(warna);
        }
        // Runs after the zone colour and overrides it each frame, mixing in 0 to 35 percent white.
        // Leaving the zone changes z, and the block above puts back a plain colour.
        if (z == 2 && isi_)
            isi_->setColor(campur(Merah(), Color{1, 1, 1, 1}, 0.35f * (0.5f + 0.5f * std::sin(10 * Time::unscaledTime()))));
        // The text is rebuilt only when the rounded degree changes, not on each small change of
        // the reading.
        const int c = static_cast<int>(Mathf::roundHalfEven(MesinSuhu::KeCelsius(t)));
        if (c != celsius_ && teksCelsius_) {
            celsius_ = c;
            teksCelsius_->setText(std::to_string(c) + "°C");
        }
    }
    CanvasGroup* panas = gPanas_.get();
    if (!panas) return;
    // Warns from 0.6 until just below 1. An overheat ends it, leaving the message to the overheat
    // label.
    if (tampil && !jebol && t >= 0.6f && t < 1) {
        const bool merah = t >= 0.85f;
        // The empty-text test is needed for the first yellow warning: panasMerah_ starts false, so
        // the comparison alone would see no change and leave the label blank.
        if (merah != panasMerah_ || !teksPanas_->text().size()) {
            panasMerah_ = merah;
            teksPanas_->setText(ZupBahasa::T(merah ? "AWAS! LEPAS GAS / NAIK GIGI" : "MESIN PANAS · kurangi gas"));
            teksPanas_->setColor(merah ? Color{1, 1, 1, 1} : rgb(26, 19, 0));
            latarPanas_->setColor(merah ? Color{Merah().r, Merah().g, Merah().b, 0.92f} : Color{Kuning().r, Kuning().g, Kuning().b, 0.92f});
        }
        panas->setAlpha(merah ? 0.55f + 0.45f * (0.5f + 0.5f * std::sin(8 * Time::unscaledTime())) : 1.0f);
    } else {
        panas->setAlpha(menuju(panas->alpha(), 0, 4 * dt));
    }
}

}  // namespace zup::game
