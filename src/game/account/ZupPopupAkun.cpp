/*
 * Builds and drives a modal account dialog. The static entry points fetch the live popup from
 * Pastikan and call a page method; a page picks its texts and buttons and hands them to Susun,
 * directly or through TampilKabar, and Susun replaces the dialog on screen. Button actions call
 * into ZupAkun or CloudSaveManager, close the popup or show the next page. The popup reference,
 * fonts, box sprite and the unanswered bring-data question sit in one static state, so the
 * question outlives a destroyed popup and the scene-load listener can ask it again.
 */
#include "game/account/ZupPopupAkun.h"

#include <cmath>
#include <cstdlib>

#include "game/account/CloudSaveManager.h"
#include "game/account/ZupAkun.h"
#include "game/economy/EkonomiUI.h"
#include "game/shell/AudioManager.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/AppQuit.h"
#include "platform/gamesvc/GamesServices.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

struct Keadaan {
    Ref<ZupPopupAkun> inst;
    // Raised by TanyaBawaProgres, dropped by either answer on the bring page or by ResetStatic,
    // and raised again when the cloud manager does not accept the new account.
    bool tungguBawa = false;
    std::shared_ptr<Font> fJudul, fIsi;
    std::shared_ptr<Sprite> spBulat;
    bool asetDicari = false;
    // Valid only while terdaftar is true; DaftarPindahScene needs it to remove the earlier
    // listener.
    EventToken pindahScene{};
    bool terdaftar = false;
};

// A function-local static is built on first use, so callers do not depend on the order in which
// static objects are initialised.
Keadaan& st() {
    static Keadaan k;
    return k;
}

void klik() {
    if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(AudioID::UI_Click);
}

std::string platform() { return ZupAkun::NamaPlatform(); }
// The account name ready for rich text. Pages use this rather than the raw name, because a "<" in
// a name could otherwise open a tag and change the rest of the text.
std::string nama() { return ZupPopupAkun::Aman(ZupAkun::NamaSekarang()); }

// Width shared by all buttons of a page, gaps included; Susun divides it.
constexpr float LEBAR_BARIS = 1080;
constexpr float JEDA = 24;

}  // namespace

Color ZupPopupAkun::Bg0() { return ZupTemaUI::Latar(rgb(16, 19, 23)); }
Color ZupPopupAkun::Bg1() { return ZupTemaUI::Panel(rgb(24, 29, 36)); }
Color ZupPopupAkun::Line2() { return ZupTemaUI::Garis(rgb(58, 69, 86)); }
Color ZupPopupAkun::Teks() { return ZupTemaUI::Teks(rgb(242, 244, 247)); }
Color ZupPopupAkun::Aksen() { return ZupTemaUI::Aksen(rgb(255, 138, 31)); }
Color ZupPopupAkun::Gelap() { return ZupTemaUI::TeksDiAksen(rgb(20, 22, 26)); }

// Without a theme this is a fixed light grey. With one it lies 40% of the way from the theme's
// text colour to its dimmed colour, so it follows theme changes without an entry of its own.
Color ZupPopupAkun::TeksLembut() {
    if (!ZupTemaUI::Aktif()) return rgb(213, 218, 225);
    const Color putih = Color::white();
    return Color::lerp(ZupTemaUI::Teks(putih), ZupTemaUI::Redup(putih), 0.4f);
}

// ---------------------------------------------------------------- entry points

ZupPopupAkun* ZupPopupAkun::Instance() { return st().inst.get(); }

bool ZupPopupAkun::TungguBawa() { return st().tungguBawa; }

// Leaves the live popup and the scene listener's token alone, so a later DaftarPindahScene can
// still remove the listener it registered before.
void ZupPopupAkun::ResetStatic() {
    Keadaan& k = st();
    k.tungguBawa = false;
    k.fJudul.reset();
    k.fIsi.reset();
    k.spBulat.reset();
    k.asetDicari = false;
}

// A popup already marked for destruction counts as gone and a new one is built in its place. The
// reference is stored at once, so both may exist for a while; onDestroy allows for that.
ZupPopupAkun& ZupPopupAkun::Pastikan() {
    if (ZupPopupAkun* p = st().inst.get(); p && !p->isDestroyPending()) return *p;
    Canvas* kanvas = EkonomiUI::kanvas("ZupPopupAkun", URUTAN);
    auto* p = kanvas->gameObject().addComponent<ZupPopupAkun>();
    st().inst = p;
    CariAset();
    // Dims the screen and takes every tap meant for what lies below.
    EkonomiUI::penuh(p->transform(), "Gelap", Gelapin);
    // Stays hidden until Susun has a page to show and activates it.
    kanvas->gameObject().setActive(false);
    return *p;
}

void ZupPopupAkun::BukaUtama() {
    if (!ZupAkun::FITUR_AKTIF) return;
    // The pending question goes first, but only while the signed-in account still differs from the
    // recorded owner; otherwise the flag is ignored and the main page opens.
    if (st().tungguBawa && ZupAkun::AkunBeda()) Pastikan().TampilBawa();
    else Pastikan().TampilUtama();
}

// The flag is raised before the page is shown, so if the popup disappears with its scene
// unanswered, SaatPindahScene can bring the question back.
void ZupPopupAkun::TanyaBawaProgres() {
    st().tungguBawa = true;
    Pastikan().TampilBawa();
}

void ZupPopupAkun::Kabar(const std::string& judul, const std::string& teks) { Pastikan().TampilKabar(judul, teks); }

void ZupPopupAkun::KonfirmasiBeli(std::function<void()> lanjut) { Pastikan().TampilBeli(std::move(lanjut)); }

void ZupPopupAkun::onDestroy() {
    // Clears the reference only if it still points here; an old popup destroyed late must not wipe
    // the one Pastikan built to replace it.
    if (st().inst.get() == this) st().inst.reset();
}

bool ZupPopupAkun::Terbuka() const { return gameObject().activeSelf(); }

// ---------------------------------------------------------------- assets and builders

void ZupPopupAkun::CariAset() {
    Keadaan& k = st();
    // Runs again on later calls until a body font has been found; after that the cached fonts and
    // sprite are kept until ResetStatic.
    if (k.asetDicari && k.fIsi) return;
    k.asetDicari = true;
    // Fallback order for titles: theme font, the condensed bold font, then whatever the body text
    // uses. The body font falls back to the default font, and must be settled before the last
    // title fallback copies it.
    if (!k.fJudul) k.fJudul = ZupTemaUI::FontJudul();
    if (!k.fIsi && ZupTemaUI::Aktif()) k.fIsi = ZupTemaUI::FontIsi();
    if (!k.fJudul) k.fJudul = Font::findByNamePrefix("BarlowCondensed-Bold SDF");
    if (!k.fIsi) k.fIsi = Font::findByNamePrefix("Barlow-SemiBold SDF");
    if (!k.fIsi) k.fIsi = Font::defaultFont();
    if (!k.fJudul) k.fJudul = k.fIsi;
    // The rounded box whose corner radius is nearest 24; the first found wins a tie.
    int jarakTerbaik = -1;
    for (const auto& sp : SpriteLoader::loadedWithPrefix("kotak_r")) {
        // The radius is the text after the 7 characters of "kotak_r", up to the next underscore or
        // the end: "kotak_r16_a" gives "16", at distance 8 from 24. Names whose remainder is empty
        // or not a whole number are skipped below.
        const std::string sisa = sp->name().substr(7, sp->name().find('_', 7) - 7);
        char* akhir = nullptr;
        const long r = std::strtol(sisa.c_str(), &akhir, 10);
        if (sisa.empty() || *akhir != '\0') continue;
        const int jarak = int(std::labs(r - 24));
        if (jarakTerbaik < 0 || jarak < jarakTerbaik) {
            jarakTerbaik = jarak;
            k.spBulat = sp;
        }
    }
}

// Only the brackets are removed, not the text between them: "A<i>B" becomes "<b>AiB</b>". An empty
// name becomes the word "ini", so the sentences around it still read.
std::string ZupPopupAkun::Aman(const std::string& n) {
    if (n.empty()) return "ini";
    std::string bersih;
    for (char c : n)
        if (c != '<' && c != '>') bersih += c;
    return "<b>" + bersih + "</b>";
}

GameObject* ZupPopupAkun::Kotak(Transform& induk, const std::string& namaKotak, Color warna, float w, float h) {
    Image* img = EkonomiUI::kotak(induk, namaKotak, warna, {0, 0}, {w, h});
    // Without a rounded sprite the box stays a plain rectangle. Sliced drawing keeps the corners
    // undistorted at any box size.
    if (const auto& sp = st().spBulat) {
        img->setSprite(sp);
        img->setType(ImageType::Sliced);
    }
    return &img->gameObject();
}

Text* ZupPopupAkun::Tulis(Transform& induk, const std::string& isi, const std::shared_ptr<Font>& font, float ukuran,
                          Color warna, float x, float y, float w, float h) {
    return EkonomiUI::tulis(induk, isi, font, ukuran, warna, TextAlignment::Center, {x, y}, {w, h});
}

// Draws one choice in the button row. The style number picks face and label colour together, and
// any value other than 1 or 2 falls back to the neutral look. The label shrinks to size 28 at the
// least, which narrow buttons of a four-button row may need.
GameObject* ZupPopupAkun::Tombol(Transform& induk, const Pilihan& p, float x, float lebar) {
    const Color muka = p.gaya == 1 ? Aksen() : p.gaya == 2 ? Merah : Bg0();
    const Color label = p.gaya == 1 ? Gelap() : p.gaya == 2 ? Color{1, 1, 1, 1} : TeksLembut();
    GameObject* go = Kotak(induk, "Btn_" + p.label, muka, lebar, 128);
    go->getComponent<RectTransform>()->setAnchoredPosition({x, -276});
    auto* b = go->addComponent<Button>();
    b->setTargetGraphic(go->getComponent<Image>());
    Text* t = Tulis(go->transform(), p.label, st().fJudul, 44, label, 0, 0, lebar - 24, 128);
    t->setFontStyle(FontStyles::Bold);
    t->setAutoSize(true);
    t->setFontSizeMin(28);
    t->setFontSizeMax(48);
    // Copied so the listener owns its action; the Pilihan passed in is usually a temporary that is
    // gone before the tap. An empty action still plays the click.
    std::function<void()> aksi = p.aksi;
    b->onClick().addListener([aksi] {
        klik();
        if (aksi) aksi();
    });
    return go;
}

// Every page ends up here. It shows the popup, moves it to the front, removes the previous dialog
// and builds a new one, so pages need no clean-up of their own and can call each other freely.
void ZupPopupAkun::Susun(const std::string& judul, const std::string& teks, const std::vector<Pilihan>& tombol) {
    gameObject().setActive(true);
    transform().setAsLastSibling();
    if (GameObject* lama = _dialog.get()) destroy(lama);
    CariAset();
    // The line-coloured box is 4 units larger than the panel inside it, which leaves a border 2
    // units wide on each side.
    GameObject* luar = Kotak(transform(), "Dialog", Line2(), 1184, 764);
    _dialog = luar;
    GameObject* isi = Kotak(luar->transform(), "Isi", Bg1(), 1180, 760);
    Text* tJudul = Tulis(isi->transform(), judul, st().fJudul, 64, Teks(), 0, 310, 1080, 90);
    tJudul->setFontStyle(FontStyles::Bold);
    tJudul->setCharacterSpacing(4);
    const bool adaTombol = !tombol.empty();
    // With no buttons the body text gets the space of the button row as well: 560 units high
    // instead of 420.
    Text* tIsi = adaTombol ? Tulis(isi->transform(), teks, st().fIsi, 40, TeksLembut(), 0, 30, 1060, 420)
                           : Tulis(isi->transform(), teks, st().fIsi, 40, TeksLembut(), 0, -40, 1060, 560);
    tIsi->setVerticalAlignment(VerticalAlignment::Top);
    tIsi->setAutoSize(true);
    tIsi->setFontSizeMin(28);
    tIsi->setFontSizeMax(42);
    const float n = float(tombol.size());
    // For two buttons this is (1080 - 24) / 2 = 528, centred at -276 and 276; for four it is (1080
    // - 72) / 4 = 252, centred at -414, -138, 138 and 414. The check avoids dividing by zero on a
    // page without buttons.
    const float lebar = adaTombol ? (LEBAR_BARIS - JEDA * (n - 1)) / n : 0;
    for (size_t i = 0; i < tombol.size(); ++i)
        Tombol(isi->transform(), tombol[i], lebar / 2 - LEBAR_BARIS / 2 + float(i) * (lebar + JEDA), lebar);
}

void ZupPopupAkun::Tutup() { gameObject().setActive(false); }

// ---------------------------------------------------------------- pages

void ZupPopupAkun::TampilUtama() {
    // The order of the checks decides the page: a switch waiting for a restart hides every other
    // state, then a released account, then a sign-in that matches the owner, then a differing
    // account, and last no link at all.
    if (ZupAkun::TungguRestart) return TampilTungguRestart();
    const std::string judul = "AKUN " + platform();
    auto tutup = Pilihan{"TUTUP", 0, [this] { Tutup(); }};
    auto ganti = Pilihan{"GANTI AKUN", 0, [this] { TampilGanti(); }};
    auto tautkan = Pilihan{"TAUTKAN AKUN", 1, [this] {
                               Tutup();
                               ZupAkun::Tautkan();
                           }};
    if (ZupAkun::Dilepas()) {
        Susun(judul,
              "<color=#FFC400><b>(!) Akun " + platform() + " dilepas</b></color>\n\nProgres kamu <b>TIDAK tersimpan</b> ke akun " +
                  platform() + ".\nHapus game, hapus data, atau ganti HP = progres <b>hilang</b>.\n\nTautkan lagi supaya progres aman.",
              {tutup, ganti, tautkan});
    } else if (ZupAkun::GpgsLogin() && !ZupAkun::AkunBeda()) {
        Susun(judul,
              "<color=#7BE07B><b>TERTAUT</b></color>  " + nama() +
                  "\n\nProgres kamu tersimpan otomatis ke akun ini.\nGanti akun atau lepas akun di bawah.",
              {tutup, ganti, {"HP LAIN", 0, [this] { TampilKodeTautan(); }},
               {"LEPAS AKUN", 2, [this] { TampilKonfirmasiLepas(); }}});
    } else if (ZupAkun::AkunBeda()) {
        Susun(judul,
              "<b>Menyinkronkan akun " + nama() +
                  "...</b>\n\nData akun ini sedang dibaca. Progres <b>belum disimpan</b> ke akun ini sampai selesai.\n\n<size=85%>Kalau lama, cek internet lalu tekan COBA LAGI.</size>",
              {tutup, {"COBA LAGI", 1, [this] {
                           // Starts another read of the cloud data and shows a notice at once; the
                           // page does not follow the result, so the text asks the player to open
                           // the menu again.
                           if (CloudSaveManager* m = CloudSaveManager::Instance.get()) m->LoadFromCloud();
                           TampilKabar("AKUN " + platform(),
                                       "Membaca data akun " + nama() + "...\n\nBuka lagi menu ini sebentar lagi.");
                       }}});
    } else {
        Susun(judul,
              "<color=#FFC400><b>(!) Belum tertaut ke akun " + platform() +
                  "</b></color>\n\nProgres kamu cuma ada di HP ini.\nHapus game / ganti HP = progres <b>hilang</b>.\n\nTautkan akun " +
                  platform() + " supaya progres tersimpan otomatis.",
              {tutup, tautkan});
    }
}

void ZupPopupAkun::TampilKonfirmasiLepas() {
    Susun("LEPAS AKUN?",
          "<color=#FFC400><b>(!) PERINGATAN</b></color>\n\nKalau akun dilepas, <b>SEMUA progres di game</b> (koin, diamond, motor, modif, pembelian) <color=#E54B4B><b>TIDAK AKAN TERSIMPAN</b></color> ke akun " +
              platform() +
              ".\n\nHapus game, hapus data, atau ganti HP = progres <b>hilang dan tidak bisa dikembalikan</b>.\n\n<size=85%>Game mencoba menyimpan data terakhir ke akun " +
              nama() + " (butuh internet).</size>",
          {{"BATAL", 0, [this] { TampilUtama(); }},
           {"YA, LEPAS AKUN", 2, [this] {
                // Passing true asks for a last save before the release. The cancel button of
                // TampilBawa passes false, since there the player has just declined to put this
                // phone's progress on the account.
                ZupAkun::Lepas(true);
                TampilKabar("AKUN DILEPAS",
                            "Akun " + platform() +
                                " sudah dilepas.\n\nTanda <color=#FFC400><b>(!)</b></color> kuning di tombol menu akan tetap muncul sampai akun ditautkan lagi (Menu > Akun " +
                                platform() + " > TAUTKAN AKUN).");
            }}});
}

// The released state is read once and captured, so the text, the button label and the action agree
// even if the state changes while the page is open.
void ZupPopupAkun::TampilGanti() {
    const bool dilepas = ZupAkun::Dilepas();
    std::string teks = dilepas ? "1. <color=#FFC400>Akun sedang dilepas: data HP tidak disimpan ke akun mana pun.</color>\n"
                               : "1. Data kamu disimpan dulu ke akun " + nama() + ".\n";
    teks += "2. Di Setelan HP buka <b>" + ZupAkun::JalurSetelan() + "</b>, lalu pilih akun lain untuk ZUP KAR.\n";
    teks += dilepas ? "3. <b>Tutup game lalu buka lagi</b>, lalu Menu > Akun " + platform() + " > <b>TAUTKAN AKUN</b>.\n\n"
                    : std::string("3. <b>Tutup game lalu buka lagi.</b>\n\n");
    teks += "<size=85%>Kalau akun baru sudah punya data ZUP, data itu yang dipakai. Kalau masih kosong, kamu ditanya mau bawa progres HP ini atau tidak.</size>";
    Susun("GANTI AKUN " + platform(), teks,
          {{"BATAL", 0, [this] { TampilUtama(); }},
           {dilepas ? "BUKA SETELAN" : "SIMPAN & BUKA SETELAN", 1, [this, dilepas] {
                // The save is only requested here; the routine started next waits for it to
                // finish.
                if (!dilepas) ZupAkun::SimpanSebelumGanti();
                startRoutine(BukaSetelanSebentarLagi(dilepas));
            }}});
}

// Shows a page without buttons while it waits, so the dialog offers no second press, then marks
// the switch as pending, opens the phone's settings and leaves the restart page up for the
// player's return.
Routine ZupPopupAkun::BukaSetelanSebentarLagi(bool dilepas) {
    Susun("GANTI AKUN " + platform(), dilepas ? "Membuka Setelan HP..." : "Menyimpan data ke akun " + platform() + "...",
          {});
    const double t0 = Time::realtimeSinceStartupAsDouble();
    if (dilepas) {
        co_await waitUntil([t0] { return Time::realtimeSinceStartupAsDouble() >= t0 + 0.3; });
    } else {
        // Two frames pass before the first look at SedangSimpan, so a save that begins within them
        // is still waited for.
        co_await nextFrame();
        co_await nextFrame();
        co_await waitUntil([t0] {
            const CloudSaveManager* m = CloudSaveManager::Instance.get();
            // Goes on when no save is running or after 20 seconds, so a stalled connection cannot
            // hold the player here.
            return !(m && m->SedangSimpan()) || Time::realtimeSinceStartupAsDouble() - t0 >= 20.0;
        });
        // Keeps the message readable for at least one second from the start: a save done after 0.3
        // s continues at 1.0 s, one done after 4 s continues at once.
        co_await waitUntil([t0] { return Time::realtimeSinceStartupAsDouble() >= t0 + 1.0; });
    }
    // Set before the settings open, so the pending state already holds when the player leaves the
    // game, and TampilUtama shows the restart page from then on.
    ZupAkun::SetTungguRestart();
    ZupAkun::BukaSetelanHP();
    TampilTungguRestart();
}

void ZupPopupAkun::TampilTungguRestart() {
    Susun("GANTI AKUN " + platform(),
          std::string("Setelah memilih akun di Setelan HP, <b>tutup game lalu buka lagi</b>") +
              (ZupAkun::Dilepas() ? ", lalu tekan <b>TAUTKAN AKUN</b>." : " supaya akun baru dipakai.") +
              "\n\n<color=#FFC400><b>(!)</b></color> Sampai game dibuka ulang, progres <b>tidak disimpan</b> ke akun " + platform() +
              " mana pun.",
          {{"NANTI", 0, [this] { Tutup(); }},
           {"TUTUP GAME", 1, [this] {
                Tutup();
                AppQuit::request(0);
            }}});
}

void ZupPopupAkun::TampilBawa() {
    Susun("AKUN BARU",
          "Akun " + nama() + " <b>belum punya data ZUP KAR</b>.\n\nBawa progres di HP ini (koin, diamond, motor, modif) ke akun " + nama() +
              "?\n\n<size=85%>BATAL = akun dilepas dulu (progres HP tidak tersimpan ke akun mana pun). Untuk kembali ke akun lama, pilih akun lama di Setelan HP, buka ulang game, lalu TAUTKAN AKUN.</size>",
          {{"BATAL", 0, [this] {
                st().tungguBawa = false;
                ZupAkun::Lepas(false);
                TampilKabar("AKUN DILEPAS", "Akun " + platform() +
                                                " dilepas. Progres tetap ada di HP ini tapi <b>tidak tersimpan</b> ke akun.\n\nBalik ke akun lama: Setelan HP > " +
                                                ZupAkun::JalurSetelan() + " > pilih akun lama, buka ulang game, lalu Menu > Akun " +
                                                platform() + " > TAUTKAN AKUN.");
            }},
           {"BAWA PROGRES", 1, [this] {
                // Dropped before the attempt and raised again when there is no cloud manager or it
                // refuses, so that the question returns on a later scene load or menu opening.
                st().tungguBawa = false;
                CloudSaveManager* m = CloudSaveManager::Instance.get();
                if (m && m->TerimaAkunBaruKosong()) {
                    TampilKabar("AKUN " + platform(), "Progres HP ini sekarang disimpan ke akun " + nama() + ".");
                } else {
                    st().tungguBawa = true;
                    TampilKabar("AKUN " + platform(),
                                "Akun " + platform() + " belum terbaca. Cek internet, tutup game lalu buka lagi.");
                }
            }}});
}

// The purchase step is held by the button's action and runs only after "TETAP BELI"; linking first
// closes the dialog and drops it, so the player has to start the purchase again.
void ZupPopupAkun::TampilBeli(std::function<void()> lanjut) {
    Susun("AKUN DILEPAS",
          "<color=#FFC400><b>(!) Akun " + platform() +
              " sedang dilepas</b></color>\n\nPembelian ini <b>cuma tersimpan di HP ini</b>. Hapus game / ganti HP = hilang.\n\nTautkan akun dulu supaya pembelian aman.",
          {{"TAUTKAN DULU", 0, [this] {
                Tutup();
                ZupAkun::Tautkan();
            }},
           {"TETAP BELI", 1, [this, lanjut] {
                Tutup();
                if (lanjut) lanjut();
            }}});
}

// The store lets another phone onto this account only with a code this phone asked for.
void ZupPopupAkun::TampilKodeTautan() {
    TampilKabar("KODE HP LAIN", "Meminta kode dari server...");
    // The answer may arrive after the popup is gone or closed. The reference is resolved inside
    // the callback, and a late answer is discarded instead of reopening the dialog.
    Ref<ZupPopupAkun> diri(this);
    GamesServices::shared().requestLinkCode([diri](std::optional<std::string> kode, std::int64_t) {
        ZupPopupAkun* p = diri.get();
        if (!p || !p->Terbuka()) return;
        if (!kode) {
            p->TampilKabar("KODE HP LAIN", "Kode belum bisa dibuat. Cek internet lalu coba lagi.");
            return;
        }
        p->TampilKabar("KODE HP LAIN", "Kode untuk HP lain:\n<size=150%><b>" + *kode +
                                        "</b></size>\n\nMasuk ke akun " + nama() +
                                        " di HP lain dengan kode ini dalam 10 menit. Kode cuma bisa dipakai sekali."
                                        "\n\n<size=85%>Jangan kasih kode ini ke orang lain.</size>");
    });
}

void ZupPopupAkun::TampilKabar(const std::string& judul, const std::string& teks) {
    Susun(judul, teks, {{"OK", 1, [this] { Tutup(); }}});
}

// ---------------------------------------------------------------- the reminder and the mark

void ZupPopupAkun::DaftarPindahScene() {
    Keadaan& k = st();
    // Calling this again replaces the listener instead of adding a second one, which would show
    // the question twice per load.
    if (k.terdaftar) SceneManager::sceneLoaded().remove(k.pindahScene);
    k.pindahScene = SceneManager::sceneLoaded().add(
        [](Scene s, LoadSceneMode m) { SaatPindahScene(s.name(), m == LoadSceneMode::Additive); });
    k.terdaftar = true;
}

void ZupPopupAkun::SaatPindahScene(const std::string& namaScene, bool tambahan) {
    // Additive loads only add to the running scene, so they do not trigger the reminder. The
    // account check drops it once the signed-in account matches the owner again.
    if (tambahan || !st().tungguBawa || !ZupAkun::FITUR_AKTIF || !ZupAkun::AkunBeda()) return;
    // Our start-up scene is "Splash".
    if (namaScene == "Splash" || namaScene == "SCENEBARU") Pastikan().TampilBawa();
}

// Adds a new mark on each call, so call it once per button. The assets are looked up here because
// a mark can be placed before any popup has been built.
GameObject* ZupPopupAkun::PasangTanda(RectTransform* tombol, float ukuran) {
    if (!tombol) return nullptr;
    CariAset();
    Image* tanda = EkonomiUI::kotak(tombol->transform(), "TandaAkun", Kuning, {0, 0}, {ukuran, ukuran});
    if (const auto& sp = st().spBulat) {
        tanda->setSprite(sp);
        tanda->setType(ImageType::Sliced);
    }
    auto* rt = tanda->gameObject().getComponent<RectTransform>();
    rt->setAnchorMin({1, 1});
    rt->setAnchorMax({1, 1});
    rt->setPivot({1, 1});
    // Anchors and pivot sit at the top-right corner, so this pushes the mark past the button's
    // right edge by a fifth of its size: 10 units for a size of 50.
    rt->setAnchoredPosition({0.2f * ukuran, 0});
    // The visible mark ignores taps; the larger invisible area below takes them.
    tanda->setRaycastTarget(false);
    // Keeps a layout group on the button from moving or resizing the mark.
    tanda->gameObject().addComponent<LayoutElement>()->setIgnoreLayout(true);
    // The "!" fills 80% of the mark but never drops below 28: size 50 gives 40, size 30 gives 28
    // instead of 24.
    Text* seru = EkonomiUI::tulis(tanda->transform(), "!", st().fJudul, std::max(28.0f, 0.8f * ukuran), KuningGelap,
                                  TextAlignment::Center, {0, 0}, {ukuran, ukuran});
    seru->setFontStyle(FontStyles::Bold);
    // Fully transparent, 120 by 120 whatever the mark's size, so a small mark remains easy to hit.
    Image* area = EkonomiUI::kotak(tanda->transform(), "AreaPencet", Color{0, 0, 0, 0}, {0, 0}, {120, 120});
    auto* b = area->gameObject().addComponent<Button>();
    b->setTargetGraphic(area);
    b->setTransition(Transition::None);
    b->onClick().addListener([] {
        klik();
        BukaUtama();
    });
    return &tanda->gameObject();
}

}  // namespace zup::game
