// The stake before an older-flow race: three stakes, five a day, twice back for a win.
#include <algorithm>
#include <cmath>

#include "game/economy/EconomyManager.h"
#include "game/economy/ZupPremiumSewa.h"
#include "game/economy/ZupWallet.h"
#include "game/race/BalapRekor.h"
#include "game/race/ZupBalapSeru.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Takes a stake before the race and settles it afterwards. TanyaTaruhan shows the panel and polls
// _pilih, which the buttons set through Pilih, until a choice or the timeout; then it takes the
// coins and counts the stake against the day's limit. The amount waits in _taruhan until
// BayarTaruhan pays out or announces the loss. The daily count lives in the preferences, stored
// together with the day it belongs to.
constexpr int MENUNGGU = -2;

Color rgba(int r, int g, int b) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// A stake that can't be chosen gets a grey last line. That line says coins are short only when
// koinKurang is set; with the daily limit used up it still shows the possible win.
std::string labelTaruhan(int n, bool bisa, bool koinKurang) {
    const int64_t nilai = ZupBalapSeru::NilaiTaruhan[size_t(n)];
    std::string s = ZupBahasa::T(ZupBalapSeru::NamaTaruhan[size_t(n)]) + "\n<size=70%>Rp " + BalapRekor::Ribu(nilai) +
                    "</size>\n<size=55%><color=#" + (bisa ? "7CFF8A" : "9AA1AC") + ">";
    s += koinKurang ? ZupBahasa::T("koin kurang") : ZupBahasa::F("menang: Rp {0}", BalapRekor::Ribu(2 * nilai));
    return s + "</color></size>";
}

}  // namespace

// Whole days as a number: 86,399 gives 0 and 86,400 gives 1.
int ZupBalapSeru::HariIni() { return int(ZupPremiumSewa::Sekarang() / 86'400); }

int ZupBalapSeru::TaruhanTerpakai() {
    // A count stored under another day is worth 0, so nothing has to reset it at midnight. The
    // clamp keeps a bad stored value in range: 9 counts as 5 and leaves no stakes.
    if (PreferenceStore::shared().getInt(KunciHari, 0) != HariIni()) return 0;
    return std::clamp(PreferenceStore::shared().getInt(KunciJumlah, 0), 0, TaruhanSehari);
}

void ZupBalapSeru::CatatTaruhan() {
    // Read this before the day is written. Once KunciHari holds today, yesterday's count would
    // pass for today's.
    const int dipakai = TaruhanTerpakai();
    PreferenceStore::shared().setInt(KunciHari, HariIni());
    PreferenceStore::shared().setInt(KunciJumlah, dipakai + 1);
    ZupSimpanPrefs::Minta();
}

Routine ZupBalapSeru::TanyaTaruhan() {
    EconomyManager* em = EconomyManager::Instance.get();
    if (!em) co_return;
    BikinPanelTaruhan(TaruhanSehari - TaruhanTerpakai(), em->GetMoney());
    // The waiting value -2 differs from the stakes 0 to 2 and from -1, the button for racing
    // without one. Nothing is awaited between building the panel and this line, so no press is
    // overwritten.
    _pilih = MENUNGGU;
    const float batas = Time::unscaledTime() + TungguPilih;
    while (_pilih == MENUNGGU && Time::unscaledTime() < batas) {
        // Rounded up, so 14.2 s left shows 15 and the text doesn't reach 0 while the panel still
        // waits.
        const int sisa = int(std::ceil(batas - Time::unscaledTime()));
        if (Text* t = _teksHitung.get()) t->setText(ZupBahasa::F("Mulai sendiri dalam {0} detik", sisa));
        co_await nextFrame();
    }
    if (GameObject* p = _panelTaruhan.get()) destroy(p);
    _panelTaruhan = nullptr;
    const int pilih = _pilih;
    // Both the skip button (-1) and a timeout (still -2) end here without a stake.
    if (pilih < 0 || pilih >= int(NilaiTaruhan.size())) co_return;
    const int64_t nilai = NilaiTaruhan[size_t(pilih)];
    // Looked up again because the manager may have gone during the wait. The spend is the last
    // condition, so coins are taken only when the limit allows it, and the stake is recorded only
    // after the spend succeeded.
    em = EconomyManager::Instance.get();
    if (TaruhanSehari - TaruhanTerpakai() <= 0 || !em || !em->TrySpendMoney(nilai)) co_return;
    _taruhan = nilai;
    CatatTaruhan();
    Spanduk(ZupBahasa::F("Taruhan Rp {0} masuk. Juara 1 = dapet Rp {1}", BalapRekor::Ribu(nilai),
                         BalapRekor::Ribu(2 * nilai)),
            Kuning(), 4);
}

void ZupBalapSeru::BayarTaruhan(bool menang) {
    const int64_t nilai = _taruhan;
    if (nilai < 1) return;
    // Cleared before paying, so a second call for the same race finds 0 and does nothing.
    _taruhan = 0;
    if (menang) {
        // The stake was already taken at the start, so a win adds twice its value: 150,000 brings
        // 300,000, a gain of 150,000. A loss takes nothing more. Without a manager the coins go to
        // the wallet directly.
        if (EconomyManager* em = EconomyManager::Instance.get())
            em->AddMoney(2 * nilai);
        else
            ZupWallet::TambahKoin(2 * nilai, true);
        Spanduk(ZupBahasa::F("TARUHAN MENANG  +Rp {0}", BalapRekor::Ribu(2 * nilai)), Hijau(), 7);
        return;
    }
    Spanduk(ZupBahasa::F("TARUHAN KALAH  \u2212Rp {0}", BalapRekor::Ribu(nilai)), Merah(), 7);
}

void ZupBalapSeru::BikinPanelTaruhan(int sisa, int64_t koin) {
    Transform* kv = Kanvas();
    if (!kv) return;
    if (GameObject* lama = _panelTaruhan.get()) destroy(lama);
    GameObject& panel = RectTransform::create("PanelTaruhan", kv)->gameObject();
    Penuh(panel, 0);
    panel.addComponent<Image>()->setColor({0, 0, 0, 0.55f});
    _panelTaruhan = &panel;

    auto [kotak, garisKotak] = Kotak("Kotak", panel.transform(), Gelap2());
    Taruh(kotak->gameObject(), {0.5f, 0.5f}, {0, 0}, {1040, 520});
    Transform& k = kotak->transform();

    GameObject& judul = RectTransform::create("Judul", &k)->gameObject();
    Taruh(judul, {0.5f, 1}, {0, -18}, {980, 64});
    Teks(judul.transform(), ZupBahasa::T("MAU TARUHAN?"), 46, Color::white(), TextAlignment::Center);

    GameObject& ket = RectTransform::create("Ket", &k)->gameObject();
    Taruh(ket, {0.5f, 1}, {0, -86}, {980, 80});
    const std::string baris2 = sisa >= 1 ? ZupBahasa::F("Sisa taruhan hari ini: {0} dari {1}", sisa, TaruhanSehari)
                                         : ZupBahasa::F("Jatah taruhan hari ini udah abis ({0} kali). Besok bisa lagi.",
                                                        TaruhanSehari);
    Teks(ket.transform(), ZupBahasa::T("Juara 1 = taruhan balik 2 kali lipat. Selain juara 1 = taruhan ilang.") + "\n" + baris2,
         26, Abu(), TextAlignment::Center);

    Ref<ZupBalapSeru> self = this;
    for (int n = 0; n < int(NilaiTaruhan.size()); ++n) {
        // With 100,000 coins and stakes left, 50,000 can be chosen while 150,000 and 300,000 are
        // marked short of coins. With no stakes left all three are disabled, but not marked short.
        const bool bisa = sisa >= 1 && koin >= NilaiTaruhan[size_t(n)];
        const bool koinKurang = sisa >= 1 && !bisa;
        TombolIsi t = Tombol("T" + std::to_string(n), k, labelTaruhan(n, bisa, koinKurang), bisa ? Gelap() : rgba(20, 22, 26),
                             [self, n] {
                                 // The press only records the choice; TanyaTaruhan picks it up on
                                 // a later frame and does the spending. The Ref covers a host
                                 // destroyed while the panel is still up.
                                 if (ZupBalapSeru* h = self.get()) h->Pilih(n);
                             });
        // Left edges at 40, 364 and 688 with a width of 312 leave gaps of 12 and end at 1000,
        // which gives the 1040 box equal margins of 40.
        Taruh(t.tombol->gameObject(), {0, 1}, {40.0f + 324.0f * n, -186}, {312, 190});
        t.label->setFontSizeMax(40);
        t.label->setColor(bisa ? Color::white() : Garis());
        if (t.garis) t.garis->setColor(bisa ? Kuning() : Garis());
        t.tombol->setInteractable(bisa);
    }

    TombolIsi lewat = Tombol("Lewat", k, ZupBahasa::T("BALAP AJA, TANPA TARUHAN"), Hijau(), [self] {
        if (ZupBalapSeru* h = self.get()) h->Pilih(-1);
    });
    Taruh(lewat.tombol->gameObject(), {0.5f, 0}, {0, 62}, {620, 78});
    lewat.label->setFontSizeMax(32);
    if (lewat.garis) lewat.garis->setEnabled(false);

    GameObject& hitung = RectTransform::create("Hitung", &k)->gameObject();
    Taruh(hitung, {0.5f, 0}, {0, 14}, {700, 40});
    // Starts empty; TanyaTaruhan fills in the countdown on each frame it waits.
    _teksHitung = Teks(hitung.transform(), "", 22, Abu(), TextAlignment::Center);
    // 40 high less the usual margins would shrink it under 14 px on a 720p screen.
    TanpaTepiAtasBawah(*_teksHitung);
}

}  // namespace zup::game
