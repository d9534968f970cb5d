/*
 * Builds the result card once, hidden, and fills it when Tampil is called with the place and
 * prize. From then on update counts the prize from a start value to a target along a curve and
 * refreshes the standings every half second, because rivals may still be riding. HadiahDigandakan
 * restarts that count towards a new total, and PasangFoto narrows the standings to make room for
 * the finish photo. The clocks are unscaled, so the count does not depend on the game's time
 * scale.
 */
#include "game/race/BalapLayarHasil.h"

#include <algorithm>
#include <cmath>

#include "game/engine/DynoManager.h"
#include "game/race/ZupBalapSeru.h"
#include "game/race/BalapRekaman.h"
#include "game/race/BalapRekor.h"
#include "game/race/BalapUI.h"
#include "game/race/RaceManager.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

constexpr const char* PISAH = "   ·   ";
constexpr Vector2 ATAS{0.5f, 1}, BAWAH{0.5f, 0}, TENGAH{0.5f, 0.5f};
Color putih(float a) { return Color{1, 1, 1, a}; }

// Accepts null and leaves an object alone that is already in the wanted state.
void aktif(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}

}  // namespace

// _ui and _d must be set before Bangun, which uses the first at once and copies the second into
// the button callbacks.
BalapLayarHasil* BalapLayarHasil::Bikin(BalapUI& ui, BalapDirektur& d) {
    RectTransform* akar = ui.Akar();
    GameObject* go = &RectTransform::create("LayarHasil", akar ? &akar->transform() : &ui.transform())->gameObject();
    BalapUI::Penuh(*go);
    auto* h = go->addComponent<BalapLayarHasil>();
    h->_ui = &ui;
    h->_d = &d;
    h->Bangun();
    go->setActive(false);
    return h;
}

std::string BalapLayarHasil::TeksHadiah(int64_t n) { return "+" + BalapRekor::Ribu(n) + " " + ZupBahasa::T("koin"); }

// Needs _panel with its child "Kartu" in place, so Bangun makes both before any button. The
// object's name contains the translated label and therefore changes with the language.
GameObject* BalapLayarHasil::Tombol(const std::string& label, const Color& warna, float x, float lebar,
                                    std::function<void()> aksi) {
    const std::string teks = ZupBahasa::T(label);
    GameObject* go = BalapUI::Kotak("Tombol_" + teks, &_panel->transform().find("Kartu")->transform(), warna,
                                    _ui->SpKotak());
    BalapUI::Taruh(*go, BAWAH, {x, 40}, {lebar, 150}, BAWAH);
    auto* b = go->addComponent<Button>();
    b->setTargetGraphic(go->getComponent<Image>());
    b->onClick().addListener(std::move(aksi));
    Text* l = _ui->Txt("Label", &go->transform(), teks, 46, TextAlignment::Center, Color::white());
    BalapUI::Penuh(l->gameObject());
    return go;
}

void BalapLayarHasil::Bangun() {
    BalapUI& ui = *_ui;
    GameObject* redup = BalapUI::Kotak("Redup", &transform(), Color{0, 0, 0, 0.62f});
    BalapUI::Penuh(*redup);
    _panel = redup;
    GameObject* kartu = BalapUI::Kotak("Kartu", &redup->transform(), BalapUI::Gelap(), ui.SpKotak());
    BalapUI::Taruh(*kartu, TENGAH, {0, 0}, {1500, 960}, TENGAH);
    Transform* k = &kartu->transform();
    auto teks = [&](const char* nama, float ukuran, TextAlignment rata, const Color& warna, Vector2 pos,
                    Vector2 ukuranKotak) {
        Text* t = ui.Txt(nama, k, "", ukuran, rata, warna);
        BalapUI::Taruh(t->gameObject(), ATAS, pos, ukuranKotak, ATAS);
        return t;
    };
    _judul = teks("Judul", 96, TextAlignment::Center, Emas, {0, -26}, {1400, 120});
    _tabel = teks("Tabel", 40, TextAlignment::TopLeft, Color::white(), {0, -160}, {1360, 330});
    // Each racer is one line with fixed column positions; a wrapped line would break the columns.
    _tabel->setWordWrapping(false);
    // Beside the finish photo the rows are narrower: "belum finish" ran on under the photo.
    _tabel->setAutoSize(true);
    _tabel->setFontSizeMin(26);
    _tabel->setFontSizeMax(40);

    GameObject* foto = BalapUI::Kotak("FotoFinish", k, putih(0.12f), ui.SpKotak());
    BalapUI::Taruh(*foto, ATAS, {440, -160}, {460, 300}, ATAS);
    auto* fb = foto->addComponent<Button>();
    fb->setTargetGraphic(foto->getComponent<Image>());
    // The callback keeps a Ref instead of a bare this, so a tap after the screen is gone does
    // nothing.
    Ref<BalapLayarHasil> self = this;
    fb->onClick().addListener([self] {
        if (BalapLayarHasil* h = self.get()) h->SimpanFoto();
    });
    GameObject* gambar = &RectTransform::create("Foto", &foto->transform())->gameObject();
    BalapUI::Taruh(*gambar, ATAS, {0, -8}, {444, 250}, ATAS);
    _foto = gambar->addComponent<RawImage>();
    // Taps are left to the frame behind the picture, which carries the save button.
    _foto->setRaycastTarget(false);
    _fotoLabel = ui.Txt("Label", &foto->transform(), "", 30, TextAlignment::Center, Color::white());
    BalapUI::Taruh(_fotoLabel->gameObject(), BAWAH, {0, 2}, {450, 42}, BAWAH);
    // Stays hidden until PasangFoto brings a picture.
    foto->setActive(false);
    _fotoAkar = foto;

    _statistik = teks("Statistik", 40, TextAlignment::Center, BalapUI::HijauTerang, {0, -500}, {1400, 60});
    // A perfect start and a new record make the line longer than the card: it shrinks rather
    // than wrap down onto the prize.
    _statistik->setWordWrapping(false);
    _statistik->setAutoSize(true);
    _statistik->setFontSizeMin(26);
    _statistik->setFontSizeMax(40);
    _hadiah = teks("Hadiah", 72, TextAlignment::Center, Emas, {0, -570}, {1400, 90});
    _rincian = teks("Rincian", 32, TextAlignment::Center, putih(0.75f), {0, -660}, {1400, 50});
    _tip = teks("Tip", 30, TextAlignment::Center, putih(0.6f), {0, -706}, {1400, 44});

    // A local copy, so the callbacks below capture the director's Ref and never touch this screen.
    Ref<BalapDirektur> d = _d;
    _tombolGanda = Tombol("2× HADIAH (IKLAN)", BalapUI::Hijau(), -515, 420, [d] {
        if (BalapDirektur* x = d.get(); x && x->RM) x->RM->Button_WatchAdDoubleReward();
    });
    _tombolReplay = Tombol("REPLAY", BalapUI::TombolUtama(), -80, 320, [d] {
        if (BalapDirektur* x = d.get()) x->PutarReplay();
    });
    Tombol("ULANG", BalapUI::TombolInfo(), 270, 300, [d] {
        if (BalapDirektur* x = d.get()) x->UlangCepat();
    });
    Tombol("GARASI", BalapUI::TombolKedua(), 590, 280, [d] {
        if (BalapDirektur* x = d.get()) x->KeGarasi();
    });
}

void BalapLayarHasil::Tampil(int rank, int hadiah, const std::string& rincian, bool rekorBaru) {
    aktif(&gameObject(), true);
    // The last sibling is drawn on top, so the card covers the rest of the race UI.
    transform().setAsLastSibling();
    BalapDirektur* d = _d.get();

    // A rank of 99 or more means the player did not finish; it gets the white title and, like each
    // rank but 1, the tip.
    if (rank >= 99) _judul->setText(ZupBahasa::T("TIDAK FINISH"));
    else if (rank == 1) _judul->setText(ZupBahasa::T("JUARA 1"));
    else _judul->setText(ZupBahasa::F("POSISI {0}", rank));
    _judul->setColor(rank == 1 ? Emas : rank == 2 ? Perak : rank == 3 ? Perunggu : Color::white());

    const BalapDirektur::Pembalap* p = d ? d->Pemain() : nullptr;
    std::string s = ZupBahasa::F("Waktu {0}", p && p->waktu > 0 ? BalapRekor::FormatWaktu(p->waktu) : "—");
    const double kmj = d ? double(DynoManager::KeKmj(d->KecepatanPuncak)) : 0.0;
    s += PISAH + ZupBahasa::F("Puncak {0} km/j", int(std::nearbyint(kmj)));
    if (d && d->StartSempurnaDidapat) s += PISAH + ZupBahasa::T("START SEMPURNA");
    const float rekor = BalapRekor::Rekor(SceneManager::activeScene().name());
    // A new record takes the place of the stored one in the line, so the same time is not shown
    // twice.
    if (rekorBaru) s += std::string(PISAH) + "<color=#F5C518>" + ZupBahasa::T("REKOR BARU!") + "</color>";
    else if (rekor > 0) s += PISAH + ZupBahasa::F("Rekor {0}", BalapRekor::FormatWaktu(rekor));
    _statistik->setText(s);

    _hadiahTampil = 0;
    _hadiahTarget = hadiah;
    _hitungSejak = Time::unscaledTime();
    _hitungMaju = 0;
    // No count from 0 upwards equals -1, so the next update is sure to write the prize text.
    _tertulis = -1;
    _rincianTeks = rincian;
    _rincian->setText(rincian);
    _tip->setText(rank == 1 ? "" : ZupBahasa::T("Tip: racik mesin & atur gear ratio di garasi biar lebih kencang"));
    // With no prize there is nothing to double, so the advert button is hidden.
    aktif(_tombolGanda.get(), hadiah > 0);
    aktif(_tombolReplay.get(), _d && _d->Rekaman && _d->Rekaman->Ada());
    _hadiah->setText(TeksHadiah(0));
    SegarkanTabel();
    _segar = Time::unscaledTime() + 0.5f;
}

void BalapLayarHasil::SegarkanTabel() {
    BalapDirektur* d = _d.get();
    if (!d || !_tabel) return;
    // The list holds pointers into d->pembalap, so it is rebuilt on each refresh instead of being
    // trusted after that vector may have changed.
    _urut.clear();
    for (const BalapDirektur::Pembalap& p : d->pembalap) _urut.push_back(&p);
    auto selesai = [](const BalapDirektur::Pembalap* p) { return p->info && p->info->isFinished; };
    // Finished racers come first by rank, the others follow by progress, furthest first. The
    // stable sort keeps the director's order on a tie, so equal rows do not swap between
    // refreshes.
    std::stable_sort(_urut.begin(), _urut.end(), [&](const auto* a, const auto* b) {
        const bool fa = selesai(a), fb = selesai(b);
        if (fa != fb) return fa;
        if (fa) return a->info->currentRank < b->info->currentRank;
        return a->progres > b->progres;
    });
    // The first finisher with a time above 0 is the reference for the gaps. With 60.5 s as
    // reference, a time of 62.75 s is shown as +2.25. If no such time exists, finishers get their
    // own time instead of a gap.
    float acuan = -1;
    for (const auto* p : _urut)
        if (selesai(p) && p->waktu > 0) {
            acuan = p->waktu;
            break;
        }
    std::string isi;
    int i = 0;
    for (const auto* p : _urut) {
        ++i;
        const bool f = selesai(p);
        const std::string nama = p->pemain ? "<color=#F5C518>" + p->nama + "</color>" : p->nama;
        std::string waktu;
        if (!f) waktu = "<alpha=#88>" + ZupBahasa::T("belum finish") + "<alpha=#FF>";
        else if (i == 1 || acuan <= 0) waktu = BalapRekor::FormatWaktu(p->waktu);
        else waktu = "+" + BalapRekor::Desimal(double(p->waktu) - double(acuan), "0.00") + " " + ZupBahasa::T("dtk");
        // A racer still riding gets a dash, since his place is not settled. Full alpha is set
        // again after each dimmed part, or the rest of the text would stay dim.
        isi += "<pos=0%>" + (f ? std::to_string(i) : std::string("-")) + "<pos=7%>" + nama + "<pos=40%><alpha=#AA>" +
               p->motor + "<alpha=#FF>" + "<pos=72%>" + waktu + "\n";
    }
    // Unchanged text is not set again, which spares a needless rebuild of the table twice a
    // second.
    if (_tabel->text() != isi) _tabel->setText(isi);
}

// Seconds into the count, including the head start that a doubled prize gets.
float BalapLayarHasil::Lewat(float sekarang) const { return sekarang - _hitungSejak + _hitungMaju; }

// The count starts fast and slows towards the target: from 0 to 1000, half of HITUNG_LAMA gives 1
// - 0.5 × 0.5 = 0.75, so 750 is shown. The clamp holds it at the target afterwards.
int BalapLayarHasil::Tampak(float sekarang) const {
    const float a = std::clamp(Lewat(sekarang) / HITUNG_LAMA, 0.0f, 1.0f);
    const float e = 1 - (1 - a) * (1 - a);
    return BalapDirektur::BulatGenap(double(_hadiahTampil) + double(_hadiahTarget - _hadiahTampil) * double(e));
}

void BalapLayarHasil::update() {
    const float t = Time::unscaledTime();
    const int n = Tampak(t);
    // Once the count has arrived, its start moves up to the target, so a later doubling goes on
    // from the shown amount.
    if (Lewat(t) >= HITUNG_LAMA) _hadiahTampil = _hadiahTarget;
    if (n != _tertulis && _hadiah) {
        _tertulis = n;
        _hadiah->setText(TeksHadiah(n));
    }
    if (t >= _segar) {
        _segar = t + 0.5f;
        SegarkanTabel();
    }
}

// With 500 fully counted and a total of 1000, the number runs from 500 to 1000; called halfway, it
// runs from 0 to 1000. The elapsed time must be tested before _hitungSejak is reset, or the first
// count would never look complete.
void BalapLayarHasil::HadiahDigandakan(int total) {
    // From the earlier target once the first count has arrived, else from 0 again.
    if (Lewat(Time::unscaledTime()) >= HITUNG_LAMA) _hadiahTampil = _hadiahTarget;
    _hadiahTarget = total;
    // The head start is kept apart: now - 0.3 taken back off a later clock is not 0.3 exactly,
    // and the curve's first value could land a coin off its half-to-even rounding.
    _hitungSejak = Time::unscaledTime();
    _hitungMaju = MAJU_GANDA;
    // Hidden at once so that the doubling cannot be asked for a second time from this card.
    aktif(_tombolGanda.get(), false);
    _rincianTeks += PISAH + ZupBahasa::T("Iklan ×2");
    if (_rincian) _rincian->setText(_rincianTeks);
}

// A null photo hides the frame and gives the table its full width back, so a card used again shows
// no old picture.
void BalapLayarHasil::PasangFoto(std::shared_ptr<UiTexture> foto) {
    RectTransform& t = RectTransform::of(_tabel->gameObject());
    if (!foto) {
        aktif(_fotoAkar.get(), false);
        t.setAnchoredPosition({0, -160});
        t.setSizeDelta({1360, 330});
        return;
    }
    aktif(_fotoAkar.get(), true);
    // With both boxes centred on their x, the table now ends at -230 + 440 = 210, just where the
    // photo begins at 440 - 230 = 210. Change the two together.
    t.setAnchoredPosition({-230, -160});
    t.setSizeDelta({880, 330});
    if (_foto) _foto->setTexture(std::move(foto));
    _fotoSimpan = false;
    if (_fotoLabel)
        _fotoLabel->setText(ZupBahasa::T(ZupBalapSeru::FotoSudahDisimpan() ? "TERSIMPAN DI GALERI"
                                                                           : "KETUK UNTUK SIMPAN FOTO"));
}

// _fotoSimpan blocks further taps while a save is running. The callback clears it on success and
// on failure alike, so a failed save can be tried again with another tap.
void BalapLayarHasil::SimpanFoto() {
    if (_fotoSimpan) return;
    _fotoSimpan = true;
    if (_fotoLabel) _fotoLabel->setText(ZupBahasa::T("MENYIMPAN…"));
    Ref<BalapLayarHasil> self = this;
    ZupBalapSeru::SimpanFotoTerakhir([self](bool ok) {
        // The save may end after this screen has been destroyed; the Ref is then null and the
        // result is dropped.
        BalapLayarHasil* h = self.get();
        if (!h) return;
        h->_fotoSimpan = false;
        if (Text* l = h->_fotoLabel.get()) l->setText(ZupBahasa::T(ok ? "TERSIMPAN DI GALERI" : "GAGAL MENYIMPAN, KETUK LAGI"));
    });
}

void BalapLayarHasil::Sembunyi() { aktif(&gameObject(), false); }

// Shows the card with the contents it had. The prize count is not restarted, and as it is reckoned
// from the clock, the time spent hidden counts towards it.
void BalapLayarHasil::TampilLagi() {
    aktif(&gameObject(), true);
    transform().setAsLastSibling();
}

}  // namespace zup::game
