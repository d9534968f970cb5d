/*
 * Shows the popup that converts a player's balance to the new coin system, and converts without
 * asking when EkonomiRebase allows it. The player goes from the main or the locked dialog to the
 * confirmation, where KlikKonversi does the conversion and opens the success dialog; each change
 * of dialog passes through Tampil. When an automatic conversion has to wait for the cloud,
 * EkonomiTungguOtomatis checks once a second and then converts or opens the main dialog. The
 * popup, the waiter and a flag for a held-back daily panel are kept in function-level statics.
 */
#include "game/economy/ZupPopupKonversi.h"

#include <limits>

#include <vector>

#include "game/economy/EkonomiKait.h"
#include "game/economy/EkonomiRebase.h"
#include "game/economy/EkonomiUI.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

Ref<ZupPopupKonversi>& inst() {
    static Ref<ZupPopupKonversi> r;
    return r;
}

// True while a daily panel is owed to the player: closing the popup opens that panel and clears
// the flag.
bool& harianDitahan() {
    static bool b = false;
    return b;
}

Ref<EkonomiTungguOtomatis>& tunggu() {
    static Ref<EkonomiTungguOtomatis> r;
    return r;
}

struct Palet {
    Color latar, panel, garis, teks, redup, aksen, teksDiAksen, sorot, koin, teksLembut, bg2, aksenBg;
    static constexpr Color hijau = rgb(123, 224, 123);
    static constexpr Color merahBg = rgb(43, 22, 22);
    static constexpr Color merahTeks = rgb(242, 201, 201);
    static constexpr Color gelapin = rgb(8, 10, 13, 215);

    // Reads the colours at the moment of the call, with the fixed values as the fallback for each
    // role. The last three are mixed from theme colours only when a theme is active. With panel
    // (24, 29, 36) and accent (255, 138, 31), aksenBg is 12 percent of the way from one to the
    // other, about (52, 42, 35).
    static Palet sekarang() {
        Palet p;
        p.latar = EkonomiKait::warna(TemaPeran::Latar, rgb(16, 19, 23));
        p.panel = EkonomiKait::warna(TemaPeran::Panel, rgb(24, 29, 36));
        p.garis = EkonomiKait::warna(TemaPeran::Garis, rgb(58, 69, 86));
        p.teks = EkonomiKait::warna(TemaPeran::Teks, rgb(242, 244, 247));
        p.redup = EkonomiKait::warna(TemaPeran::Redup, rgb(163, 173, 187));
        p.aksen = EkonomiKait::warna(TemaPeran::Aksen, rgb(255, 138, 31));
        p.teksDiAksen = EkonomiKait::warna(TemaPeran::TeksDiAksen, rgb(20, 22, 26));
        p.sorot = EkonomiKait::warna(TemaPeran::Sorot, rgb(108, 196, 255));
        p.koin = EkonomiKait::warna(TemaPeran::Koin, rgb(255, 196, 0));
        const bool tema = EkonomiKait::kait().temaAktif && EkonomiKait::kait().temaAktif();
        p.teksLembut = tema ? Color::lerp(p.teks, p.redup, 0.4f) : rgb(213, 218, 225);
        p.bg2 = tema ? Color::lerp(p.panel, p.teks, 0.06f) : rgb(33, 40, 51);
        p.aksenBg = tema ? Color::lerp(p.panel, p.aksen, 0.12f) : rgb(42, 30, 16);
        return p;
    }
};

// Line breaks go only between rows, so two columns with the same number of rows stay level; an
// empty list gives an empty text.
std::string gabung(const std::vector<std::string>& baris) {
    std::string out;
    for (size_t i = 0; i < baris.size(); ++i) {
        if (i) out += "\n";
        out += baris[i];
    }
    return out;
}

}  // namespace

// Uses the Indonesian format whatever the current culture is, to match the popup's fixed
// Indonesian texts.
std::string ZupPopupKonversi::Rp(int64_t v) { return formatMoney(v, Culture::indonesian()); }

ZupPopupKonversi* ZupPopupKonversi::Instance() { return inst().get(); }

ZupPopupKonversi* ZupPopupKonversi::Pastikan() {
    if (ZupPopupKonversi* p = inst().get()) return p;
    Canvas* canvas = EkonomiUI::kanvas("ZupPopupKonversi", 900);
    auto* p = canvas->gameObject().addComponent<ZupPopupKonversi>();
    // Recorded before the dialogs are built, and followed by a switch to Tutup that leaves the
    // canvas and all four dialogs inactive until an entry point picks one.
    inst() = p;
    p->bangun();
    p->Tampil(Mode::Tutup);
    return p;
}

// The order of the checks matters: nothing happens when no conversion is due, a conversion that
// succeeds on the spot needs no dialog, and a candidate that cannot convert yet is left to the
// waiter. Only the remaining players are asked.
void ZupPopupKonversi::TampilUtamaJikaPerlu() {
    if (!EkonomiRebase::PerluKunci()) return;
    if (EkonomiRebase::CobaKonversiOtomatis()) return;
    if (EkonomiRebase::CalonOtomatis()) {
        EkonomiTungguOtomatis::Mulai();
        return;
    }
    Pastikan()->Tampil(Mode::Utama);
}

void ZupPopupKonversi::TampilKunci() {
    if (!EkonomiRebase::PerluKunci()) return;
    Pastikan()->Tampil(Mode::Kunci);
}

void ZupPopupKonversi::TampilSinkron() {
    if (!EkonomiRebase::PerluKunci()) return;
    ZupPopupKonversi* p = Pastikan();
    p->Tampil(Mode::Kunci);
    // Has to follow Tampil, which fills this same text with the converted balance through isiAngka
    // and would overwrite the message.
    if (Text* t = p->tKunciSaldo()) t->setText("Menyinkronkan data akun kamu... coba lagi sebentar.");
    EkonomiTungguOtomatis::Mulai();
}

void ZupPopupKonversi::TutupDariLuar() {
    // Closes a popup that exists but never builds one just to close it.
    if (ZupPopupKonversi* p = inst().get()) p->Tampil(Mode::Tutup);
}

bool ZupPopupKonversi::Terbuka() {
    ZupPopupKonversi* p = inst().get();
    return p && p->gameObject().activeSelf() && p->mode_ != Mode::Tutup;
}

// For a caller that holds the daily panel back itself; the next closing of the popup then opens it
// through the hook.
void ZupPopupKonversi::TahanHarian() { harianDitahan() = true; }

bool ZupPopupKonversi::HarianDitahan() { return harianDitahan(); }

void ZupPopupKonversi::onDestroy() {
    // Another live popup keeps its registration; only this one's, or a reference that is already
    // empty, is cleared.
    if (inst().get() == this || !inst()) inst().reset();
    // The flag is static and would otherwise carry a panel owed in this popup's time over to the
    // next popup.
    harianDitahan() = false;
}

GameObject* ZupPopupKonversi::dialog(Mode mode) const {
    switch (mode) {
        case Mode::Utama: return pUtama_.get();
        case Mode::Konfirmasi: return pKonfirmasi_.get();
        case Mode::Berhasil: return pBerhasil_.get();
        case Mode::Kunci: return pKunci_.get();
        case Mode::Tutup: break;
    }
    return nullptr;
}

// The one place that changes mode_. It refreshes the amounts, shows the dialog of the new mode,
// switches the whole canvas and hands the screen over from or back to the daily panel.
void ZupPopupKonversi::Tampil(Mode mode) {
    // The success dialog is left out because the conversion is done by then; KlikKonversi has
    // filled it from the actual result.
    if (mode == Mode::Utama || mode == Mode::Konfirmasi || mode == Mode::Kunci) isiAngka();
    // Both must be worked out before mode_ is overwritten. A step between two dialogs, such as
    // main to confirmation, is neither an opening nor a closing and leaves the daily panel alone.
    const bool membuka = mode_ == Mode::Tutup && mode != Mode::Tutup;
    const bool menutup = mode_ != Mode::Tutup && mode == Mode::Tutup;
    mode_ = mode;
    for (Mode m : {Mode::Utama, Mode::Konfirmasi, Mode::Berhasil, Mode::Kunci}) {
        if (GameObject* d = dialog(m)) d->setActive(m == mode);
    }
    gameObject().setActive(mode != Mode::Tutup);
    const EkonomiKait& k = EkonomiKait::kait();
    if (menutup && harianDitahan()) {
        // Cleared before the hook runs, so a hook that leads back into Tampil does not find the
        // panel still owed.
        harianDitahan() = false;
        if (k.bukaPanelHarian) k.bukaPanelHarian();
    }
    // Only a panel that was visible when the popup opened is hidden and noted, so closing does not
    // bring up one the player had not been looking at.
    if (membuka && k.panelHarianTerlihat && k.panelHarianTerlihat()) {
        if (k.sembunyikanPanelHarian) k.sembunyikanPanelHarian();
        harianDitahan() = true;
    }
}

// Computes the conversion afresh without carrying it out and writes the figures into three
// dialogs, so they agree whichever one is shown.
void ZupPopupKonversi::isiAngka() {
    const EkonomiRebase::Rincian r = EkonomiRebase::Hitung();
    // Saturates as the converted sum does.
    const std::string lama = Rp(r.saldoLama > std::numeric_limits<int64_t>::max() - r.tambahanSetelah
                                    ? std::numeric_limits<int64_t>::max()
                                    : r.saldoLama + r.tambahanSetelah);
    const std::string baru = Rp(r.saldoBaru);
    // Labels and amounts are two separate texts laid over each other, so each row must be added to
    // both lists or the amounts slip beside the wrong labels.
    std::vector<std::string> kiri{"Hasil konversi"}, kanan{Rp(r.hasilRumus)};
    if (r.tambahanSetelah > 0) {
        kiri.push_back("Koin baru (tidak ditekan)");
        kanan.push_back("+ " + Rp(r.tambahanSetelah));
    }
    if (r.bonus > 0) {
        // The days left are named only for the early bonus; with sisaHariBonus = 3 the label ends
        // in "(3 hari lagi)".
        kiri.push_back(r.bonusAwal ? "Bonus setuju (" + std::to_string(r.sisaHariBonus) + " hari lagi)" : "Bonus setuju");
        kanan.push_back("<color=#7BE07B>+ " + Rp(r.bonus) + "</color>");
    }
    if (r.lencana) {
        kiri.push_back("Lencana");
        kanan.push_back("<color=#6CC4FF>SULTAN LAMA</color>");
    }
    if (Text* t = tLama_.get()) t->setText(lama);
    if (Text* t = tBaru_.get()) t->setText(baru);
    if (Text* t = tRincianKiri_.get()) t->setText(gabung(kiri));
    if (Text* t = tRincianKanan_.get()) t->setText(gabung(kanan));
    if (Text* t = tKonfirmasi_.get())
        t->setText("Saldo kamu akan menjadi <color=#FFC400><b>" + baru +
                   "</b></color>. Konversi hanya sekali dan <b>tidak bisa dibatalkan</b>.");
    if (Text* t = tKunciSaldo_.get())
        t->setText("Saldo kamu jadi <color=#FFC400><b>" + baru + "</b></color>" +
                   (r.lencana ? " + lencana Sultan Lama" : ""));
}

// Runs from the confirmation's main button. Until the cloud is ready it changes only the text and
// keeps the dialog open, so the player can press again; nothing is converted in that case.
void ZupPopupKonversi::KlikKonversi() {
    if (!EkonomiRebase::CloudSiapKonversi()) {
        if (Text* t = tKonfirmasi_.get())
            t->setText("<color=#FFC400><b>Menyinkronkan data akun kamu...</b></color>\n"
                       "Tunggu sebentar, lalu tekan YA, KONVERSI lagi.");
        return;
    }
    EkonomiRebase::Rincian r;
    // A refused conversion closes the popup, since there is no result to show.
    if (!EkonomiRebase::Konversi(r)) {
        Tampil(Mode::Tutup);
        return;
    }
    // Taken from the result Konversi filled in, not from the figures shown before the press.
    if (Text* t = tBerhasilSaldo_.get()) t->setText(Rp(r.saldoBaru));
    if (Text* t = tBerhasilLencana_.get()) t->gameObject().setActive(r.lencana);
    Tampil(Mode::Berhasil);
}

// Each font is looked for in turn: theme, then name, then default. The theme is asked for the
// title font whenever the hook is set, but for the body font only while a theme is active.
void ZupPopupKonversi::cariAset() {
    const EkonomiKait& k = EkonomiKait::kait();
    if (k.fontTema) {
        fJudul_ = k.fontTema(true);
        if (k.temaAktif && k.temaAktif()) fIsi_ = k.fontTema(false);
    }
    if (!fJudul_) fJudul_ = Font::findByNamePrefix("BarlowCondensed-Bold SDF");
    if (!fIsi_) fIsi_ = Font::findByNamePrefix("Barlow-SemiBold SDF");
    if (!fIsi_) fIsi_ = Font::defaultFont();
    // The title falls back on the body font, so this has to stay after the body font's own
    // fallbacks.
    if (!fJudul_) fJudul_ = fIsi_;
}

// The border is a larger box behind the panel, showing 2 units on every side: a 1400 by 960 dialog
// gets one of 1404 by 964. The border's object is returned, so switching it also switches the
// panel inside, while isi receives the panel for the contents.
GameObject* ZupPopupKonversi::buatDialog(const std::string& nama, float lebar, float tinggi, Transform*& isi) {
    const Palet p = Palet::sekarang();
    Image* garis = EkonomiUI::kotak(transform(), nama, p.garis, {0, 0}, {lebar + 4, tinggi + 4});
    Image* panel = EkonomiUI::kotak(garis->transform(), "Isi", p.panel, {0, 0}, {lebar, tinggi});
    isi = &panel->transform();
    return &garis->gameObject();
}

void ZupPopupKonversi::tombolPrimer(Transform& induk, const std::string& label, float x, float y, float w,
                                    std::function<void()> klik) {
    const Palet p = Palet::sekarang();
    EkonomiUI::tombol(induk, label, fJudul_, 52, p.aksen, p.teksDiAksen, {x, y}, {w, 128}, std::move(klik));
}

void ZupPopupKonversi::tombolSekunder(Transform& induk, const std::string& label, float x, float y, float w,
                                      std::function<void()> klik) {
    const Palet p = Palet::sekarang();
    EkonomiUI::tombol(induk, label, fJudul_, 48, p.latar, p.teksLembut, {x, y}, {w, 128}, std::move(klik));
}

// Runs once per popup, from Pastikan. Colours and fonts are fixed here, so a later theme change
// does not reach a popup that is already built. Texts created empty are filled by isiAngka or
// KlikKonversi.
void ZupPopupKonversi::bangun() {
    cariAset();
    const Palet p = Palet::sekarang();
    using A = TextAlignment;
    auto& B = fIsi_;
    auto& T = fJudul_;
    // Made first so that the dialogs, added after it, are drawn over the dimming layer.
    EkonomiUI::penuh(transform(), "Gelapin", Palet::gelapin);
    Transform* isi = nullptr;
    // The handlers capture this; their buttons are children of the popup's own object and do not
    // outlive it.
    auto tutup = [this] { Tampil(Mode::Tutup); };
    auto keKonfirmasi = [this] { Tampil(Mode::Konfirmasi); };

    // Main dialog.
    pUtama_ = buatDialog("Utama", 1400, 960, isi);
    EkonomiUI::tulis(*isi, "PEMBARUAN EKONOMI", B, 30, p.aksen, A::Left, {0, 420}, {1260, 40});
    EkonomiUI::tulis(*isi, "SISTEM KOIN BARU ZUP", T, 72, p.teks, A::Left, {0, 360}, {1260, 80});
    EkonomiUI::tulis(*isi,
                     "Harga dan hadiah sekarang pakai skala jutaan. Konversi saldo kamu untuk membuka semua fitur.", B,
                     36, p.teksLembut, A::TopLeft, {0, 268}, {1260, 100});
    Image* lamaBox = EkonomiUI::kotak(*isi, "SaldoLama", p.latar, {-350, 120}, {580, 170});
    EkonomiUI::tulis(lamaBox->transform(), "SALDO LAMA", B, 30, p.redup, A::Left, {0, 40}, {520, 40});
    tLama_ = EkonomiUI::tulis(lamaBox->transform(), "", B, 52, p.redup, A::Left, {0, -22}, {520, 70});
    tLama_->setFontStyle(FontStyles::Strikethrough);
    // Long balances shrink from size 52 down to 30 to stay inside the 520-wide field.
    tLama_->setAutoSize(true);
    tLama_->setFontSizeMin(30);
    tLama_->setFontSizeMax(52);
    EkonomiUI::tulis(*isi, "→", T, 72, p.aksen, A::Center, {0, 120}, {80, 90});
    Image* baruBox = EkonomiUI::kotak(*isi, "SaldoBaru", p.aksenBg, {350, 120}, {580, 170});
    EkonomiUI::tulis(baruBox->transform(), "SALDO BARU", B, 30, rgb(255, 176, 106), A::Left, {0, 40}, {520, 40});
    tBaru_ = EkonomiUI::tulis(baruBox->transform(), "", T, 60, p.koin, A::Left, {0, -22}, {520, 76});
    tBaru_->setAutoSize(true);
    tBaru_->setFontSizeMin(34);
    tBaru_->setFontSizeMax(60);
    Image* rincian = EkonomiUI::kotak(*isi, "Rincian", p.bg2, {-322, -110}, {616, 250});
    // Shares its box, size and line spacing with the amounts below, one aligned left and the other
    // right; changing just one of them would pull the rows apart.
    tRincianKiri_ = EkonomiUI::tulis(rincian->transform(), "", B, 30, p.teksLembut, A::Left, {0, 0}, {560, 220});
    tRincianKiri_->setLineSpacing(18);
    tRincianKanan_ = EkonomiUI::tulis(rincian->transform(), "", B, 30, p.teks, A::Right, {0, 0}, {560, 220});
    tRincianKanan_->setFontStyle(FontStyles::Bold);
    tRincianKanan_->setLineSpacing(18);
    // Mirrors the breakdown box: the two span -630 to -14 and 14 to 630, the same 1260 units as
    // the headings.
    Image* aman = EkonomiUI::kotak(*isi, "TetapAman", p.bg2, {322, -110}, {616, 250});
    Text* amanTeks = EkonomiUI::tulis(aman->transform(),
                                      "<b>Tetap aman</b>\n"
                                      "<color=#7BE07B>•</color> Semua motor & part tetap milikmu\n"
                                      "<color=#7BE07B>•</color> Diamond tidak berubah\n"
                                      "<color=#7BE07B>•</color> Barang mahal ikut turun harga",
                                      B, 30, p.teksLembut, A::Left, {0, 0}, {560, 220});
    amanTeks->setLineSpacing(14);
    Image* peringatan = EkonomiUI::kotak(*isi, "Peringatan", Palet::merahBg, {0, -290}, {1256, 100});
    EkonomiUI::tulis(peringatan->transform(),
                     "Kalau pilih NANTI SAJA: modif, beli motor/mobil, gacha, Toko Hoki & taruhan duel terkunci sampai "
                     "kamu konversi. Kode redeem lama tidak berlaku lagi.",
                     B, 28, Palet::merahTeks, A::Left, {0, 0}, {1200, 90});
    // Putting it off only closes the popup; the conversion stays due and the locks described above
    // stay on.
    tombolSekunder(*isi, "NANTI SAJA", -418, -398, 420, tutup);
    tombolPrimer(*isi, "KONVERSI SEKARANG", 212, -398, 812, keKonfirmasi);

    // Confirmation.
    pKonfirmasi_ = buatDialog("Konfirmasi", 1000, 680, isi);
    EkonomiUI::tulis(*isi, "YAKIN KONVERSI?", T, 72, p.teks, A::Left, {0, 240}, {870, 90});
    tKonfirmasi_ = EkonomiUI::tulis(*isi, "", B, 40, p.teksLembut, A::TopLeft, {0, 90}, {870, 170});
    Image* info = EkonomiUI::kotak(*isi, "Info", p.latar, {0, -60}, {870, 110});
    EkonomiUI::tulis(info->transform(), "Setelah konversi, saldo ikut cloud save. Ganti HP atau install ulang tetap aman.",
                     B, 30, p.redup, A::Left, {0, 0}, {820, 100});
    // Goes to the main dialog even when the player came from the locked one, as no earlier mode is
    // remembered.
    tombolSekunder(*isi, "KEMBALI", -255, -238, 360, [this] { Tampil(Mode::Utama); });
    tombolPrimer(*isi, "YA, KONVERSI", 185, -238, 500, [this] { KlikKonversi(); });

    // Success.
    pBerhasil_ = buatDialog("Berhasil", 1100, 820, isi);
    EkonomiUI::tulis(*isi, "KONVERSI BERHASIL", T, 72, Palet::hijau, A::Center, {0, 300}, {980, 90});
    EkonomiUI::tulis(*isi, "SALDO KAMU SEKARANG", B, 30, p.redup, A::Center, {0, 190}, {980, 40});
    tBerhasilSaldo_ = EkonomiUI::tulis(*isi, "", T, 88, p.koin, A::Center, {0, 100}, {980, 110});
    // Hidden by KlikKonversi when the result carries no badge.
    tBerhasilLencana_ = EkonomiUI::tulis(*isi,
                                         "<color=#6CC4FF><b>Lencana SULTAN LAMA</b></color>\n"
                                         "<size=30><color=#A3ADBB>Tampil di nickname & garasi kamu</color></size>",
                                         B, 40, p.sorot, A::Center, {0, -40}, {980, 110});
    EkonomiUI::tulis(*isi, "Semua fitur modif sudah terbuka. Selamat ngoprek!", B, 36, p.teksLembut, A::Center,
                     {0, -160}, {980, 60});
    tombolPrimer(*isi, "MANTAP", 0, -312, 640, tutup);

    // Locked.
    pKunci_ = buatDialog("Kunci", 1000, 740, isi);
    EkonomiUI::tulis(*isi, "MODIF TERKUNCI", T, 72, p.aksen, A::Center, {0, 270}, {870, 90});
    EkonomiUI::tulis(*isi,
                     "Konversi saldo dulu ke sistem koin baru untuk membuka semua fitur modif, beli motor, gacha & "
                     "Toko Hoki.",
                     B, 40, p.teksLembut, A::Center, {0, 110}, {870, 170});
    Image* saldo = EkonomiUI::kotak(*isi, "Saldo", p.latar, {0, -50}, {870, 100});
    // Normally holds the converted balance; TampilSinkron replaces it with a note that account
    // data is being synchronised.
    tKunciSaldo_ = EkonomiUI::tulis(saldo->transform(), "", B, 34, p.redup, A::Center, {0, 0}, {820, 90});
    tombolSekunder(*isi, "TUTUP", -265, -268, 340, tutup);
    // Skips the main dialog, but not the confirmation.
    tombolPrimer(*isi, "KONVERSI SEKARANG", 175, -268, 520, keKonfirmasi);
}

// ---- automatic wait ----

void EkonomiTungguOtomatis::Mulai() {
    // A waiter that is already running is enough, so repeated calls do not pile up.
    if (tunggu()) return;
    GameObject::create("EkonomiTungguOtomatis")->addComponent<EkonomiTungguOtomatis>();
}

bool EkonomiTungguOtomatis::Berjalan() { return static_cast<bool>(tunggu()); }

void EkonomiTungguOtomatis::awake() { tunggu() = this; }

void EkonomiTungguOtomatis::onDestroy() {
    // The slot is cleared only if it still holds this waiter, since cek empties it early and a new
    // one may have taken it.
    if (tunggu().get() == this) tunggu().reset();
}

void EkonomiTungguOtomatis::update() {
    if (selesai_) return;
    // Unscaled time keeps the checks going while the game is paused or slowed.
    tunggu_ -= Time::unscaledDeltaTime();
    if (tunggu_ > 0) return;
    // The full second is set again instead of added, so one long frame causes one check and not a
    // burst.
    tunggu_ = 1.0;
    cek();
}

// Ends the waiter when no conversion is due any more, keeps it alive while the cloud is not ready,
// and otherwise makes a single automatic attempt and ends whatever its result.
void EkonomiTungguOtomatis::cek() {
    auto selesai = [this] {
        // Stops update for good even if the object lasts until the end of the frame, and the
        // emptied slot lets Mulai start a new waiter at once.
        selesai_ = true;
        tunggu().reset();
        destroy(&gameObject());
    };
    if (!EkonomiRebase::PerluKunci()) return selesai();
    // Returns without ending, so the next check comes a second later.
    if (!EkonomiRebase::CloudSiapKonversi()) return;
    // Read before the attempt, so it tells whether the popup was open when the conversion began.
    const bool terbuka = ZupPopupKonversi::Terbuka();
    if (EkonomiRebase::CobaKonversiOtomatis()) {
        // The balance is already converted, so an open dialog would be asking for something that
        // is done.
        if (terbuka) ZupPopupKonversi::TutupDariLuar();
    } else if (!EkonomiRebase::CalonOtomatis()) {
        // The player no longer qualifies for the automatic way and has to be asked.
        ZupPopupKonversi::TampilUtamaJikaPerlu();
    }
    selesai();
}

}  // namespace zup::game
