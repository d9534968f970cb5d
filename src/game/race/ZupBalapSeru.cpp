/*
 * Adds murmur, cheers, countdown tones, a banner, stakes and a finish shot to races outside rooms
 * and Freeride. One host object, created on first use by Ambil, owns the canvas and the audio
 * sources that awake builds. The race flow calls the entry points in order: SebelumMulai, Hitung
 * for each count, then PemainFinish or PemainKalah. They set targets and deadlines, and update
 * eases the murmur and clears the banner. PilihLawan and RapikanLawan prepare opponents without
 * needing the host, and the helpers at the end build the boxes, texts and buttons.
 */
#include "game/race/ZupBalapSeru.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "game/garage/menus/GarageUIManager.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/netsync/RotatorNetworkSync.h"
#include "game/race/ZupBalapPenonton.h"
#include "game/ride/BikeScrapeSparks.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ZupHudFont.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/text/StringUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

constexpr int RATE = 22050;
// A third of a second at RATE, the length of the overlap that closes the murmur loop.
constexpr int SILANG = 7350;

Color rgba(int r, int g, int b, int a) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

bool diRoom() {
    const auto& f = GameplayManager::kait().diRoom;
    return f && f();
}

void hebohPenonton(float detik) { ZupBalapPenonton::Heboh(detik); }

}  // namespace

// ---- palette ----

Color ZupBalapSeru::Gelap() { return ZupTemaUI::Panel(rgba(27, 30, 35, 245)); }
Color ZupBalapSeru::Gelap2() { return ZupTemaUI::Latar(rgba(16, 18, 22, 250)); }
Color ZupBalapSeru::Garis() { return ZupTemaUI::Garis(rgba(90, 96, 106, 255)); }
Color ZupBalapSeru::Hijau() { return ZupTemaUI::AksenTeksPutih(rgba(79, 168, 42, 255)); }
Color ZupBalapSeru::Kuning() { return ZupTemaUI::Koin(rgba(245, 197, 24, 255)); }
Color ZupBalapSeru::Abu() { return ZupTemaUI::Redup(rgba(154, 161, 172, 255)); }
// The one colour here that does not go through ZupTemaUI.
Color ZupBalapSeru::Merah() { return rgba(224, 90, 78, 255); }

// ---- the host ----

ZupBalapSeru* ZupBalapSeru::Ambil() {
    // Callers must expect null: the feature is off, in a room or in Freeride, even if a host
    // already exists from before.
    if (!FITUR_AKTIF || diRoom() || RaceSessionData::CurrentMode == GameMode::Freeride) return nullptr;
    if (ZupBalapSeru* h = _i.get()) return h;
    GameObject* go = GameObject::create("ZupBalapSeru (otomatis)");
    return go->addComponent<ZupBalapSeru>();
}

void ZupBalapSeru::awake() {
    // Registers the host, so later Ambil calls return this one instead of creating another.
    _i = this;
    // Without a title font, texts keep the default font of their component.
    if (auto tema = ZupHudFont::Muat(); tema && tema->judul) _font = tema->judul;
    auto* rt = RectTransform::create("ZupBalapSeru_UI", &transform());
    GameObject& kv = rt->gameObject();
    auto* c = kv.addComponent<Canvas>();
    c->setRenderMode(RenderMode::ScreenSpaceOverlay);
    c->setSortingOrder(40);
    auto* s = kv.addComponent<CanvasScaler>();
    s->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    s->setReferenceResolution(Vector2(1920, 1080));
    s->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    // Scales by height alone, so sizes and offsets are in units of a 1080-high screen whatever its
    // width.
    s->setMatchWidthOrHeight(1);
    kv.addComponent<GraphicRaycaster>();
    _kanvas = &kv;

    GameObject& sp = RectTransform::create("Spanduk", &kv.transform())->gameObject();
    // Under the older flow's standings line at the top centre (only that flow takes stakes).
    Taruh(sp, {0.5f, 1}, {0, -158}, {1100, 64});
    auto* t = sp.addComponent<Text>();
    if (_font) t->setFont(_font);
    t->setFontSize(40);
    t->setColor(Kuning());
    t->setAlignment(TextAlignment::Center);
    t->setRaycastTarget(false);
    t->setOutlineWidth(0.25f);
    t->setOutlineColor({0, 0, 0, 230 / 255.0f});
    t->setText("");
    _teksSpanduk = t;

    // With sound off, both sources stay unset, and update, Bunyi and Gumam skip their work.
    if (SUARA_AKTIF) siapkanSuara();
}

// Each sound comes from a resource if there is one and is otherwise synthesized, so the race has
// sound without any audio assets. Murmur and effects use separate sources, so fading the murmur
// does not change the volume of a cheer.
void ZupBalapSeru::siapkanSuara() {
    auto muat = [](const char* nama) { return Resources::load<AudioClip>(nama); };
    _kerumunan = muat("ZupBalap/kerumunan");
    if (!_kerumunan) _kerumunan = BikinKerumunan(4, false);
    _sorak = muat("ZupBalap/sorak");
    if (!_sorak) _sorak = BikinKerumunan(3.2f, true);
    _bip = muat("ZupBalap/bip");
    if (!_bip) _bip = BikinNada(880, 0.16f);
    _go = muat("ZupBalap/go");
    if (!_go) _go = BikinNada(1320, 0.55f);
    auto* g = gameObject().addComponent<AudioSourceComponent>();
    g->playOnAwake = false;
    g->setClip(_kerumunan);
    g->setLoop(true);
    g->setSpatialBlend(0);
    // Starts silent and stopped; Gumam starts playback and update raises the volume.
    g->setVolume(0);
    _srcGumam = g;
    auto* e = gameObject().addComponent<AudioSourceComponent>();
    e->playOnAwake = false;
    e->setSpatialBlend(0);
    _srcEfek = e;
}

void ZupBalapSeru::onDestroy() {
    _kameraJalan = false;
    // Time is set back only if this host slowed it, so a time scale set by something else is left
    // alone. Without this, a host destroyed during slow motion would leave the game slow.
    if (_lambat) Time::setTimeScale(1);
    _lambat = false;
    _foto.reset();
    _fotoUi.reset();
    if (_i.get() == this) _i = nullptr;
}

void ZupBalapSeru::update() {
    if (AudioSourceComponent* g = _srcGumam.get()) {
        const float v = g->volume();
        // Unscaled time keeps fades and the banner at their real length while the game is slowed.
        const float langkah = _gumamLaju * Time::unscaledDeltaTime();
        const float beda = _gumamSasaran - v;
        // Takes the target itself once it is within one step, so the volume does not swing around
        // it. At 0.6 per second and a 0.02 s frame, a step is 0.012.
        g->setVolume(std::abs(beda) <= langkah ? _gumamSasaran : v + std::copysign(langkah, beda));
        // Stops only when the target is zero too; a murmur that has just started from silence must
        // keep playing.
        if (g->volume() <= 0.001f && _gumamSasaran <= 0 && g->isPlaying()) g->stop();
    }
    if (_spandukSampai > 0 && Time::unscaledTime() >= _spandukSampai) {
        if (Text* t = _teksSpanduk.get()) t->setText("");
        // Zero means no banner is waiting to be cleared.
        _spandukSampai = 0;
    }
}

AudioSourceComponent* ZupBalapSeru::SumberGumam() const { return _srcGumam.get(); }

Transform* ZupBalapSeru::Kanvas() const {
    GameObject* k = _kanvas.get();
    return k ? &k->transform() : nullptr;
}

// ---- sounds and banner ----

void ZupBalapSeru::Bunyi(const std::shared_ptr<AudioClip>& clip, float volume) {
    AudioSourceComponent* e = _srcEfek.get();
    if (SUARA_AKTIF && e && clip) e->playOneShot(clip, volume);
}

void ZupBalapSeru::Gumam(float sasaran, float detikPudar) {
    AudioSourceComponent* g = _srcGumam.get();
    if (!SUARA_AKTIF || !g) return;
    _gumamSasaran = sasaran;
    _gumamLaju = detikPudar > 0 ? std::max(g->volume() / detikPudar, 0.02f) : 0.6f;
    if (sasaran > 0 && !g->isPlaying()) g->play();
}

// A new banner replaces the one on show and restarts the time. The text is logged even if there is
// no text component to show it.
void ZupBalapSeru::Spanduk(const std::string& teks, const Color& warna, float detik) {
    if (Text* t = _teksSpanduk.get()) {
        t->setText(teks);
        t->setColor(warna);
    }
    _spandukSampai = Time::unscaledTime() + detik;
    Log::info("[BalapSeru] 📢 " + teks);
}

const std::string& ZupBalapSeru::TeksSpanduk() const {
    // Static, so the returned reference stays valid when the text component is gone.
    static const std::string kosong;
    const Text* t = _teksSpanduk.get();
    return t ? t->text() : kosong;
}

// Makes crowd noise from filtered random samples: a murmur that loops, or a cheer with a start and
// an end. The seeds are fixed, so the same arguments give the same sound on each run.
std::shared_ptr<AudioClip> ZupBalapSeru::BikinKerumunan(float d, bool sorak) {
    // The small guard keeps 3.2 s at 70,560 samples although 3.2f is a hair above 3.2.
    const int n = int(std::ceil(double(d) * RATE - 1e-2));
    std::vector<float> s(size_t(std::max(n, 0)));
    std::mt19937 acak(sorak ? 7u : 3u);
    std::uniform_real_distribution<double> r01(0.0, 1.0);
    double low = 0, high = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / RATE;
        const double white = 2 * r01(acak) - 1;
        // Smooths the white noise, and the next line removes its slow drift; what is left is a
        // band of noise that sounds like distant voices.
        const double baru = low + (white - low) * 0.32;
        high = (high + baru - low) * 0.985;
        low = baru;
        // Three slow waves make the loudness swell. The factors add up to 1, so the result stays
        // between 0.24 and 1.
        const double ombak = 0.62 + 0.16 * std::sin(1.9477875 * t) + 0.12 * std::sin(3.3300881 * t + 1.3) +
                             0.1 * std::sin(5.215044 * t + 2.1);
        double amplop = 1;
        if (sorak) {
            // Mixes in a faint rising whistle that fades out over the first 1.4 s.
            high += std::sin(2 * M_PI * t * (700 + 500 * std::min(t / 0.9, 1.0))) * 0.05 *
                    std::clamp(1 - t / 1.4, 0.0, 1.0);
            // The cheer swells for 0.35 s and dies away over its last 1.6 s, reaching zero at the
            // end.
            amplop = std::min(t / 0.35, 1.0) * std::clamp((d - t) / 1.6, 0.0, 1.0);
        }
        s[size_t(i)] = float(std::clamp(amplop * high * 1.9 * ombak, -1.0, 1.0));
    }
    // Needs more than two overlaps of samples, so head and tail do not share any. For 4 s, 88,200
    // samples shrink to 80,850; the new first sample is old sample 80,850, which directly follows
    // the last one kept.
    if (!sorak && n > 2 * SILANG) {
        // The loop's head takes over its tail, so the join has no click.
        for (int j = 0; j < SILANG; ++j) {
            const float a = float(j) / SILANG;
            s[size_t(j)] = a * s[size_t(j)] + (1 - a) * s[size_t(n - SILANG + j)];
        }
        s.resize(size_t(n - SILANG));
    }
    return AudioClip::create(sorak ? "BalapSorak" : "BalapKerumunan", std::move(s), 1, RATE);
}

// A tone with a quieter octave above it; the two peaks add up to at most 0.75, so nothing clips.
std::shared_ptr<AudioClip> ZupBalapSeru::BikinNada(float hz, float d) {
    const int n = int(std::ceil(double(d) * RATE - 1e-3));
    std::vector<float> s(size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / RATE;
        const double v = 0.6 * std::sin(2 * M_PI * hz * t) + 0.15 * std::sin(4 * M_PI * hz * t);
        // Fades in over 12.5 ms and out over about 71 ms, so the tone neither starts nor ends with
        // a click.
        s[size_t(i)] = float(v * std::min(80 * t, 1.0) * std::min(14 * (d - t), 1.0));
    }
    return AudioClip::create("BalapNada" + std::to_string(int(std::lround(hz))), std::move(s), 1, RATE);
}

// ---- entry points ----

Routine ZupBalapSeru::SebelumMulai() {
    // Without a host the routine ends at once, and the race starts without murmur, crowd or
    // question.
    ZupBalapSeru* h = Ambil();
    if (!h) co_return;
    h->Gumam(0.22f, 0);
    ZupBalapPenonton::Pasang();
    if (!TARUHAN_AKTIF) co_return;
    // The question runs on the host, so it ends with it; the caller waits for either.
    Ref<ZupBalapSeru> host = h;
    // Raised before the routine starts, so a question that ends at once still leaves it lowered
    // and the wait below finishes.
    h->_tanyaJalan = true;
    h->startRoutine(h->tanyaLalu());
    // Points into this coroutine's own frame, which stays alive while it waits. The host is looked
    // up afresh on each check, because it may be destroyed in the meantime.
    const Ref<ZupBalapSeru>* p = &host;
    auto selesai = [p] {
        const ZupBalapSeru* x = p->get();
        return !x || !x->_tanyaJalan;
    };
    co_await waitUntil(selesai);
}

Routine ZupBalapSeru::tanyaLalu() {
    co_await TanyaTaruhan();
    // Lowered only after the question has ended, which releases the wait in SebelumMulai.
    _tanyaJalan = false;
}

// Positive n is a countdown number, and zero or less is the start signal. The murmur grows with
// the count: 0.30 at 3, 0.38 at 2 and 0.46 at 1. At the start it fades out over 5 s while the
// cheer plays.
void ZupBalapSeru::Hitung(int n) {
    ZupBalapSeru* h = Ambil();
    if (!h) return;
    if (n > 0) {
        h->Bunyi(h->_bip, 0.55f);
        h->Gumam(float(3 - n) * 0.08f + 0.3f, 0);
        return;
    }
    h->Bunyi(h->_go, 0.6f);
    h->Bunyi(h->_sorak, 0.75f);
    h->Gumam(0, 5);
    hebohPenonton(5);
}

void ZupBalapSeru::PemainFinish(GameObject* bike, int rank) {
    // Runs before the host check, so the HUD is arranged even in modes where Ambil gives null.
    ZupHudRapi::SegeraAtur();
    ZupBalapSeru* h = Ambil();
    if (!h) return;
    // Only first place wins the stake. Second and third still get a cheer, at 0.5 instead of 0.9,
    // and lower ranks none.
    h->BayarTaruhan(rank == 1);
    if (rank >= 1 && rank <= 3) h->Bunyi(h->_sorak, rank == 1 ? 0.9f : 0.5f);
    hebohPenonton(10);
    // The shot needs a bike to film and is skipped while KameraDiambilAlih is set.
    if (KAMERA_FINISH_AKTIF && bike && !KameraDiambilAlih) h->startRoutine(h->FotoFinish(bike, rank));
}

void ZupBalapSeru::PemainKalah() {
    ZupHudRapi::SegeraAtur();
    if (ZupBalapSeru* h = Ambil()) h->BayarTaruhan(false);
}

// Picks an opponent from the given templates and the names in the list resource, without repeats
// within one frame while others are left. The result can be null when there are no templates, so
// callers must check it.
GameObject* ZupBalapSeru::PilihLawan(const std::vector<Ref<GameObject>>& templat) {
    static std::mt19937 acak{std::random_device{}()};
    auto acakIndeks = [](int n) { return std::uniform_int_distribution<int>(0, n - 1)(acak); };
    // Drawn first, as the answer when the wider choice is off or ten tries find nothing.
    GameObject* cadangan = templat.empty() ? nullptr : templat[size_t(acakIndeks(int(templat.size())))].get();
    if (!FITUR_AKTIF || !LAWAN_BANYAK || diRoom()) return cadangan;
    if (!_daftarDimuat) {
        // Set before loading, so a missing list is not looked for again on each pick.
        _daftarDimuat = true;
        if (auto teks = Resources::load<TextAsset>("ZupBalap/DaftarAI")) {
            std::string isi = teks->text();
            // Turns carriage returns into line breaks, so lists with either line ending split
            // alike; the empty pieces this creates are dropped.
            std::replace(isi.begin(), isi.end(), '\r', '\n');
            _daftarAI = StringUtil::split(isi, "\n", SplitOptions::RemoveEmpty);
        }
    }
    // The used list lasts one frame. Opponents picked in the same frame differ, while picks in a
    // later frame start afresh.
    if (Time::frameCount() != _framePilih) {
        _framePilih = Time::frameCount();
        _lawanTerpakai.clear();
    }
    const int total = int(templat.size() + _daftarAI.size());
    if (total == 0) return nullptr;
    // Indices run through the templates first and then the names: with 3 templates, index 4 is the
    // second name. A name listed twice has one key, so using it once rules out both entries.
    auto kunciDari = [&](int i) {
        return i < int(templat.size()) ? "templat" + std::to_string(i)
                                       : std::string(StringUtil::trim(_daftarAI[size_t(i) - templat.size()]));
    };
    auto terpakai = [](const std::string& k) {
        return std::find(_lawanTerpakai.begin(), _lawanTerpakai.end(), k) != _lawanTerpakai.end();
    };
    // Draw among the candidates this frame has not used yet, so a run of unlucky draws never
    // repeats an opponent while others are left; a name without a template drops out.
    std::vector<int> bebas;
    for (int i = 0; i < total; ++i)
        if (!terpakai(kunciDari(i))) bebas.push_back(i);
    for (int coba = 1; coba <= 10; ++coba) {
        // Once no unused candidate is left, the draw is over all of them and repeats are allowed.
        const int pilih = bebas.empty() ? acakIndeks(total) : acakIndeks(int(bebas.size()));
        const int i = bebas.empty() ? pilih : bebas[size_t(pilih)];
        const bool dariTemplat = i < int(templat.size());
        const std::string kunci = kunciDari(i);
        GameObject* hasil = dariTemplat ? templat[size_t(i)].get() : Resources::loadTemplate("MotorPrefabs/AI/" + kunci);
        if (!hasil) {
            // pilih is the position in bebas, not the candidate's index i, so it is the one to
            // erase by.
            if (!bebas.empty()) bebas.erase(bebas.begin() + pilih);
            continue;
        }
        // Recorded only when a template was found, so a failed name does not count as used.
        _lawanTerpakai.push_back(kunci);
        return hasil;
    }
    return cadangan;
}

void ZupBalapSeru::RapikanLawan(GameObject& lawan) {
    for (BikeScrapeSparks* s : lawan.getComponentsInChildren<BikeScrapeSparks>(true)) {
        // Switched off first, so the sparks are already inactive if the removal takes effect
        // later.
        s->setEnabled(false);
        destroy(s);
    }
    // Outside a room the opponent has no network state to follow, so its sync components are
    // disabled; in a room they stay on.
    if (!diRoom())
        for (RotatorNetworkSync* r : lawan.getComponentsInChildren<RotatorNetworkSync>(true)) r->setEnabled(false);
}

// ---- UI kit ----

void ZupBalapSeru::Taruh(GameObject& go, Vector2 jangkar, Vector2 pos, Vector2 ukuran) {
    // Anchor and pivot are the same point, so pos is measured between matching points of parent
    // and child. The banner's {0.5, 1} with {0, -158} puts its top edge 158 units below the top
    // centre.
    RectTransform& r = RectTransform::of(go);
    r.setAnchors(jangkar, jangkar);
    r.setPivot(jangkar);
    r.setAnchoredPosition(pos);
    r.setSizeDelta(ukuran);
}

// Stretches over the parent with the same margin on all sides; the upper offsets are negative
// because they count inward from the far corner.
void ZupBalapSeru::Penuh(GameObject& go, float tepi) {
    RectTransform& r = RectTransform::of(go);
    r.setAnchors({0, 0}, {1, 1});
    r.setOffsetMin({tepi, tepi});
    r.setOffsetMax({-tepi, -tepi});
}

// Expects the stretched anchors that Penuh sets in Teks. It keeps the 10 units at the sides and
// gives a low box its full height for the text.
void ZupBalapSeru::TanpaTepiAtasBawah(Text& t) {
    RectTransform& r = RectTransform::of(t.gameObject());
    r.setOffsetMin({10, 0});
    r.setOffsetMax({-10, 0});
}

Text* ZupBalapSeru::Teks(Transform& induk, const std::string& isi, float ukuran, const Color& warna,
                         TextAlignment rata) {
    GameObject& go = RectTransform::create("Teks", &induk)->gameObject();
    auto* t = go.addComponent<Text>();
    if (_font) t->setFont(_font);
    t->setFontStyle(FontStyles::Bold);
    t->setRaycastTarget(false);
    t->setWordWrapping(true);
    t->setRichText(true);
    // ukuran is the largest size; longer text shrinks to fit its box, down to 12.
    t->setAutoSize(true);
    t->setFontSizeMin(12);
    t->setFontSizeMax(ukuran);
    t->setFontSize(ukuran);
    t->setLineSpacing(-15);
    t->setColor(warna);
    t->setAlignment(rata);
    t->setText(isi);
    Penuh(go, 10);
    return t;
}

// Returns the filled box and its border, which is a child on top of it. Neither pointer is null,
// but the border may be disabled.
std::pair<Image*, Image*> ZupBalapSeru::Kotak(const std::string& nama, Transform& induk, const Color& isi) {
    GameObject& go = RectTransform::create(nama, &induk)->gameObject();
    auto* img = go.addComponent<Image>();
    if (auto sp = ZupHudRapi::SpZup("kotak_r12")) {
        img->setSprite(sp);
        img->setType(ImageType::Sliced);
    }
    img->setColor(isi);
    GameObject& g = RectTransform::create("Garis", &go.transform())->gameObject();
    Penuh(g, 0);
    auto* garis = g.addComponent<Image>();
    garis->setRaycastTarget(false);
    garis->setColor(Garis());
    if (auto sp = ZupHudRapi::SpZup("garis_r12_w2")) {
        garis->setSprite(sp);
        garis->setType(ImageType::Sliced);
    } else {
        // Without its sprite the border would be a solid rectangle covering the box, so it is
        // hidden.
        garis->setEnabled(false);
    }
    return {img, garis};
}

// Builds a button from a box and a label. Border and label ignore the pointer, so clicks reach the
// box image. An empty action adds no listener; the caller can still add one through the returned
// tombol.
ZupBalapSeru::TombolIsi ZupBalapSeru::Tombol(const std::string& nama, Transform& induk, const std::string& label,
                                             const Color& isi, std::function<void()> aksi) {
    auto [img, garis] = Kotak(nama, induk, isi);
    TombolIsi t;
    t.garis = garis;
    t.label = Teks(img->transform(), label, 30, Color::white(), TextAlignment::Center);
    auto* b = img->gameObject().addComponent<Button>();
    b->setTargetGraphic(img);
    b->setTransition(Transition::ColorTint);
    ColorBlock warna = b->colors();
    warna.disabledColor = Color::white();  // a disabled button keeps the colours set on it
    b->setColors(warna);
    if (aksi) b->onClick().addListener(std::move(aksi));
    t.tombol = b;
    return t;
}

}  // namespace zup::game
