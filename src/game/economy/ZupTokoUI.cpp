/*
 * Drives a tabbed window whose visibility is the active flag of `screen`; opening, closing and
 * IsOpen all work on that one object. Buka refreshes the balances and selects a tab, PilihTab
 * stores the clamped number in tab_, switches the contents and fills what the chosen tab shows,
 * and update polls the diamond and redeem tabs while the window is open. Balance and language
 * events refresh the texts while the component is enabled. Adverts, codes, banners and translation
 * are reached through optional EkonomiKait hooks, which are tested before they are called.
 */
#include "game/economy/ZupTokoUI.h"

#include <algorithm>

#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiKait.h"
#include "game/economy/EkonomiRebase.h"
#include "game/economy/ZupWallet.h"
#include "game/shell/AudioManager.h"
#include "game/shell/ShellClock.h"
#include "game/shell/ZupBahasa.h"
#include "platform/text/NumberFormat.h"

namespace zup::game {

void ZupTokoUI::awake() { Instance = this; }

void ZupTokoUI::onDestroy() {
    // Another window may have taken the slot in its awake before this one is destroyed; clearing
    // only an own entry keeps that one reachable.
    if (Instance.get() == this) Instance.reset();
}

void ZupTokoUI::onEnable() {
    uang_ = EconomyManager::OnMoneyChanged.add([this] { SegarkanSaldo(); });
    token_ = EkonomiKait::OnTokenChanged.add([this] { SegarkanSaldo(); });
    bahasa_ = ZupBahasa::OnGanti.add([this] { OnBahasaGanti(); });
}

void ZupTokoUI::onDisable() {
    EconomyManager::OnMoneyChanged.remove(uang_);
    EkonomiKait::OnTokenChanged.remove(token_);
    ZupBahasa::OnGanti.remove(bahasa_);
}

void ZupTokoUI::start() {
    if (Button* b = btnKembali.get()) b->onClick().addListener([this] { Tutup(); });
    if (Button* b = btnBukaGacha.get()) b->onClick().addListener([this] { BukaGacha(); });
    if (Button* b = btnKlaim.get()) b->onClick().addListener([this] { Klaim(); });
    if (Button* b = btnPremium.get())
        b->onClick().addListener([this] {
            Klik();
            PilihTab(TabPremium);
        });
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        // The index is captured by value, so each button keeps its own tab number after the loop
        // moves on.
        if (Button* b = tabButtons[i].get())
            b->onClick().addListener([this, i] {
                Klik();
                PilihTab(int(i));
            });
    }
    daftarTeks();
    if (GameObject* s = screen.get()) s->setActive(false);
}

void ZupTokoUI::daftarTeks() {
    if (auto& daftar = EkonomiKait::kait().daftarBahasa) {
        if (GameObject* s = screen.get()) daftar(*s);
    }
}

void ZupTokoUI::Klik() {
    if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(AudioID::UI_Click);
    if (auto& klik = EkonomiKait::kait().hitungKlikIklan) klik();
}

void ZupTokoUI::Buka(int tab) {
    GameObject* s = screen.get();
    if (!s) return;
    Klik();
    s->setActive(true);
    SegarkanSaldo();
    PilihTab(tab);
    Log::info("[Toko] toko dibuka di tab " + std::to_string(tab));
}

void ZupTokoUI::Tutup() {
    if (GameObject* s = screen.get()) s->setActive(false);
}

bool ZupTokoUI::IsOpen() const {
    GameObject* s = screen.get();
    return s && s->activeSelf();
}

void ZupTokoUI::PilihTab(int tab) {
    // The inner max keeps the upper bound at 0 when there are no contents, as clamp needs low <=
    // high. With five contents, tab 7 becomes 4 and -1 becomes 0.
    tab_ = std::clamp(tab, 0, std::max(0, int(tabContents.size()) - 1));
    for (size_t i = 0; i < tabContents.size(); ++i) {
        if (GameObject* c = tabContents[i].get()) c->setActive(int(i) == tab_);
    }
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        Button* b = tabButtons[i].get();
        if (!b) continue;
        const bool pilih = int(i) == tab_;
        if (TandaiTab) {
            TandaiTab(*b, pilih);
        } else if (Image* img = b->gameObject().getComponent<Image>()) {
            img->setColor(pilih ? WARNA_TAB : WARNA_TAB_MATI);
        }
    }
    if (tab_ == TabPremium) {
        if (auto& segarkan = EkonomiKait::kait().segarkanKartuToko) segarkan();
    }
    if (txtPremium) SegarkanSaldo();
    if (tab_ == TabGacha) SegarkanGacha();
    if (tab_ == TabRedeem) {
        // Drops a code typed earlier, also when a language change selects this tab again.
        if (InputField* in = inputKode.get()) in->setText("");
    }
}

void ZupTokoUI::SegarkanSaldo() {
    if (Text* t = txtKoin.get()) {
        if (EconomyManager* m = EconomyManager::Instance.get()) t->setText(NumberFormat::format(m->GetMoney(), "N0"));
    }
    if (Text* t = txtDiamond.get(); t && EkonomiKait::adaToken())
        t->setText(NumberFormat::format(ZupWallet::GetDiamond(), "N0"));
    if (Text* t = txtPremium.get()) {
        if (auto& teks = EkonomiKait::kait().teksTombolPremium) t->setText(teks());
    }
}

void ZupTokoUI::SegarkanGacha() {
    // The button depends on the gacha screen alone, so it stays usable when no banner is active.
    if (Button* b = btnBukaGacha.get()) b->setInteractable(static_cast<bool>(gacha));
    std::optional<GachaBannerInfo> banner;
    if (auto& baca = EkonomiKait::kait().bannerGacha) banner = baca();
    Image* img = imgGacha.get();
    if (banner) {
        if (Text* t = txtGachaNama.get()) t->setText(banner->bannerName);
        if (Text* t = txtGachaIsi.get()) t->setText(banner->description);
        if (Text* t = txtGachaHarga.get())
            t->setText("1x  " + NumberFormat::format(EkonomiRebase::BiayaGacha(banner->costPerPull), "N0") + "\n" +
                       "10x  " + NumberFormat::format(EkonomiRebase::BiayaGacha(banner->costPer10Pull), "N0"));
        if (img) {
            img->setSprite(banner->bannerCover);
            img->gameObject().setActive(static_cast<bool>(banner->bannerCover));
        }
    } else {
        if (Text* t = txtGachaNama.get()) t->setText("Gacha");
        if (Text* t = txtGachaIsi.get()) t->setText(ZupBahasa::T("Belum ada banner gacha yang aktif."));
        if (Text* t = txtGachaHarga.get()) t->setText("");
        if (img) img->gameObject().setActive(false);
    }
}

void ZupTokoUI::BukaGacha() {
    GameObject* g = gacha.get();
    // Returning before Tutup keeps the shop open when there is no screen to replace it.
    if (!g) return;
    Klik();
    Tutup();
    g->setActive(true);
}

void ZupTokoUI::Klaim() {
    const EkonomiKait& k = EkonomiKait::kait();
    InputField* in = inputKode.get();
    if (!(k.redeemAda && k.redeemAda()) || !in) return;
    Klik();
    // The claim hook takes no argument, so the typed text has to be handed over before it runs.
    if (k.redeemSalinKode) k.redeemSalinKode(in->text());
    if (k.redeemKlaim) k.redeemKlaim();
}

void ZupTokoUI::OnBahasaGanti() {
    daftarTeks();
    // Selecting the current tab again rewrites the texts this code fills in, such as the gacha
    // placeholder. A closed window can skip this, since Buka calls PilihTab anyway.
    if (IsOpen()) PilihTab(tab_);
}

void ZupTokoUI::update() {
    if (!IsOpen()) return;
    // Hands the diamond content to the translation hook again at most every 0.5 real seconds, so
    // labels added after the last full pass are reached too. Language index 0 skips it.
    if (tab_ == TabDiamond && ZupBahasa::Index() != 0) {
        const double now = ShellClock::realSeconds();
        if (now >= nextDaftar_) {
            nextDaftar_ = now + 0.5;
            auto& daftar = EkonomiKait::kait().daftarBahasa;
            if (daftar && size_t(TabDiamond) < tabContents.size()) {
                if (GameObject* c = tabContents[TabDiamond].get()) daftar(*c);
            }
        }
    }
    if (tab_ == TabRedeem) {
        if (Button* b = btnKlaim.get()) {
            // Stays empty when a hook is unset or redeemAda says no; the button is then enabled,
            // and Klaim makes its own check.
            std::optional<bool> aktif;
            if (auto& baca = EkonomiKait::kait().redeemTombolAktif; baca && EkonomiKait::kait().redeemAda &&
                                                                   EkonomiKait::kait().redeemAda())
                aktif = baca();
            b->setInteractable(aktif.value_or(true));
        }
    }
}

}  // namespace zup::game
