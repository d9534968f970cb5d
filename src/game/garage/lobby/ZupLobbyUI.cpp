/*
 * Keeps the lobby screen in step with the garage, wallet and language, and turns its clicks into
 * calls on the garage, the shop or the older layout's buttons. start() fills links that are still
 * empty, attaches the click handlers and builds the menu before the first Segarkan(). After that
 * update() calls Segarkan() about every half second, setting nextRefresh to 0 brings it forward to
 * the next frame, and change events update their own part at once. modeLama_ tells which layout
 * shows: ModifLama() switches it, and lateUpdate() holds the older groups hidden while it is
 * false. Long-lived handlers keep a Ref and test it before use, so one that outlives the screen
 * does nothing.
 */
#include "game/garage/lobby/ZupLobbyUI.h"

#include <limits>

#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/MotorPartType.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/economy/AdsManager.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiRebase.h"
#include "game/economy/LimitedMotorManager.h"
#include "game/economy/RedeemCodeManager.h"
#include "game/economy/ZupPopupKonversi.h"
#include "game/economy/ZupTokoUI.h"
#include "game/economy/ZupWallet.h"
#include "game/engine/ZupMesinJebolLobi.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/RaceAnimatedButton.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/core/Time.h"
#include "platform/device/LinkOpener.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/StringUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Status colour in the bike list for an owned bike that is not the current one; the current one
// gets warnaPunya.
const Color kAbuPunya{0.8352941f, 0.85490197f, 0.88235295f, 1};


}  // namespace

// Accepts null, so callers can pass an unset link as it is. The comparison keeps the repeated
// refreshes from setting a state the object already has.
void ZupLobbyUI::aktif(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}

void ZupLobbyUI::awake() { Instance = this; }

void ZupLobbyUI::onDestroy() {
    // The test matters when another lobby has already registered in awake(): destroying this one
    // must not clear the newer one's entry.
    if (Instance.get() == this) Instance = nullptr;
}

void ZupLobbyUI::onEnable() {
    Ref<ZupLobbyUI> self = this;
    // A money change rewrites the coin label alone; price and ownership texts follow with the next
    // Segarkan().
    langganan_.push_back(EconomyManager::OnMoneyChanged.add([self] {
        if (ZupLobbyUI* l = self.get()) l->SegarkanSaldo();
    }));
    langgananKategori_ = GarageUIManager::OnCategoriesChanged.add([self] {
        if (ZupLobbyUI* l = self.get()) l->Segarkan();
    });
    langgananBahasa_ = ZupBahasa::OnGanti.add([self] {
        if (ZupLobbyUI* l = self.get()) l->OnBahasaGanti();
    });
    // The event is optional: a null pointer means there is no account change to listen to.
    if (Event<>* e = kaitAkun.berubah)
        langgananAkun_ = e->add([self] {
            if (ZupLobbyUI* l = self.get()) l->SaatAkunBerubah();
        });
}

void ZupLobbyUI::onDisable() {
    // Tokens are removed and the list emptied because onEnable() appends again; leftovers would
    // make one change run the handler twice after the screen is hidden and shown.
    for (EventToken t : langganan_) EconomyManager::OnMoneyChanged.remove(t);
    langganan_.clear();
    GarageUIManager::OnCategoriesChanged.remove(langgananKategori_);
    ZupBahasa::OnGanti.remove(langgananBahasa_);
    if (Event<>* e = kaitAkun.berubah) e->remove(langgananAkun_);
}

void ZupLobbyUI::start() {
    // Has to come before the other steps, because the hook may still fill the links, shortcuts and
    // mode buttons that they read.
    if (SebelumMulai) SebelumMulai(*this);
    if (!modif) modif = ZupModifUI::Instance.get();
    if (!ui) ui = GarageUIManager::Instance.get();
    if (!garage) garage = GarageManager::Instance.get();
    SegarkanNama();
    pasangKontrol();
    // SusunMenu() must precede PasangTandaAkun(): it finds the account row's label but leaves it
    // unwritten, and the latter writes its first text.
    SusunMenu();
    PasangTandaAkun();
    for (GameObject* go : {panelMenu.get(), panelPilihMode.get(), panelMotor.get()})
        if (go) ZupBahasa::Daftar(&go->transform());
    for (Button* b : {btnTutupPilihMap.get(), btnLobbyBaru.get(), btnSemuaMotor.get()})
        if (b) ZupBahasa::Daftar(&b->transform());
    aktif(panelMenu.get(), false);
    aktif(panelPilihMode.get(), false);
    aktif(panelMotor.get(), false);
    // The template serves as a source of copies; SusunDaftarMotor() shows each copy once it is
    // filled in.
    if (Button* b = motorTemplate.get()) aktif(&b->gameObject(), false);
    if (Button* b = btnTutupPilihMap.get()) aktif(&b->gameObject(), false);
    if (Button* b = btnLobbyBaru.get()) aktif(&b->gameObject(), false);
    // Must come before Segarkan(), which reads modeLama_ to decide on the arrows and the older
    // purchase panel.
    if (!pakaiUIBaru) ModifLama(true);
    Segarkan();
    ZupPopupKonversi::TampilUtamaJikaPerlu();
}

void ZupLobbyUI::pasangKontrol() {
    Ref<ZupLobbyUI> self = this;
    // Adds a listener that passes the live screen to the action; an unset button is skipped, so a
    // scene may leave controls out.
    auto pasang = [self](Ref<Button>& b, auto aksi) {
        if (Button* t = b.get()) t->onClick().addListener([self, aksi] {
                if (ZupLobbyUI* l = self.get()) aksi(*l);
            });
    };
    pasang(btnPremium, [](ZupLobbyUI& l) {
        if (ZupModifUI* m = l.modif.get()) m->BukaPopupPremium(0);
    });
    pasang(btnMenu, [](ZupLobbyUI& l) { l.BukaMenu(true); });
    pasang(btnTutupMenu, [](ZupLobbyUI& l) { l.BukaMenu(false); });
    pasang(btnMain, [](ZupLobbyUI& l) { l.Main(); });
    pasang(btnTutupPilihMode, [](ZupLobbyUI& l) {
        // BukaPilihMode() is silent, so the handler plays the sound. Main(), GantiMotor() and
        // KeMotorLimited() make their own, and adding one here for them would double it.
        KlikSuara();
        l.BukaPilihMode(false);
    });
    pasang(btnTutupPilihMap, [](ZupLobbyUI& l) {
        KlikSuara();
        l.TutupPilihMap();
    });
    pasang(btnLimited, [](ZupLobbyUI& l) { l.KeMotorLimited(); });
    pasang(btnMotorSebelum, [](ZupLobbyUI& l) { l.GantiMotor(-1); });
    pasang(btnMotorBerikut, [](ZupLobbyUI& l) { l.GantiMotor(1); });
    pasang(btnSemuaMotor, [](ZupLobbyUI& l) {
        Klik();
        l.BukaDaftarMotor(true);
    });
    pasang(btnTutupMotor, [](ZupLobbyUI& l) {
        KlikSuara();
        l.BukaDaftarMotor(false);
    });
    pasang(btnFilterSemua, [](ZupLobbyUI& l) {
        KlikSuara();
        l.filterPunya = false;
        l.SusunDaftarMotor();
    });
    pasang(btnFilterPunya, [](ZupLobbyUI& l) {
        KlikSuara();
        l.filterPunya = true;
        l.SusunDaftarMotor();
    });
    pasang(btnLobbyBaru, [](ZupLobbyUI& l) {
        KlikSuara();
        l.ModifLama(false);
    });
    for (TombolMode& m : tombolMode) {
        if (!m.baru || !m.lama) continue;
        // The Ref is copied because the click comes long after the loop variable is gone. A pair
        // lacking either button was skipped above.
        Ref<Button> lama = m.lama;
        m.baru->onClick().addListener([lama] {
            KlikSuara();
            if (Button* b = lama.get()) b->onClick().invoke();
        });
    }
}

// ---- Main screen ----

void ZupLobbyUI::Segarkan() {
    // Unscaled time keeps the refresh going while game time is stopped. Each call moves the
    // deadline, whoever made it: a refresh at 10.0 puts the next timed one at 10.5.
    nextRefresh = Time::unscaledTime() + 0.5f;
    GarageUIManager* menu = ui.get();
    // Without a garage menu the bike counts as not owned, so the screen offers the purchase texts.
    const bool punya = menu && menu->IsCurrentMotorOwned();
    GarageManager* g = garage.get();
    MotorModManager* motor = g ? g->currentActiveMotor.get() : nullptr;
    if (Text* t = txtNamaMotor.get(); t && motor) t->setText(motor->motorName);
    // The ID comparison keeps the log to one line per change of bike, although this method runs
    // about twice a second.
    if (motor && motor->motorIDString != motorDilapor_) laporMotor(*motor);
    std::string harga;
    bool terkunci = false;
    if (!punya) {
        // For a locked bike this text is the countdown, not a price. The status label can
        // therefore show it unchanged, while the line under the play button is left empty.
        harga = TeksHargaMotor(motor);
        terkunci = motor && LimitedTerkunci(motor->motorIDString);
    }
    Image* pita = pitaStatus.get();
    if (Text* t = txtStatus.get()) {
        t->setText(punya ? ZupBahasa::T(teksPunya) : !harga.empty() ? harga : ZupBahasa::T(teksBelumPunya));
        // An owned bike's text lies on the ribbon when there is one and takes the ribbon's text
        // colour; without a ribbon it takes warnaPunya. A lock outranks the plain not-owned
        // colour.
        t->setColor(pita && punya ? warnaStatusDiPita : punya ? warnaPunya : terkunci ? warnaLimited : warnaBelumPunya);
    }
    if (pita && pita->enabled() != punya) pita->setEnabled(punya);
    if (Text* t = txtMain.get()) t->setText(ZupBahasa::T(punya ? "MAIN" : terkunci ? "TERKUNCI" : "BELI"));
    if (Text* t = txtMainSub.get()) t->setText(punya ? ZupBahasa::T("Pilih map dan mode") : terkunci ? "" : harga);
    aktif(ikonMain.get(), punya);
    // This changes the look alone: a press on the dimmed button still goes through Main() to
    // BuyCurrentMotor().
    if (CanvasGroup* c = mainGroup.get()) c->setAlpha(terkunci ? 0.45f : 1.0f);
    if (Button* b = btnMain.get())
        ZupMesinJebolLobi::Segarkan(b->transform().parent(), txtNamaMotor.get(), motor, punya && !modeLama_);
    // Repeated on each refresh because lateUpdate() watches lamaDisembunyiin and not this list.
    if (!modeLama_) AturGrup(&panelBeliLama, false);
    // The older layout brings the garage's own arrows back; one pair is enough.
    const bool panah = !modeLama_ && JumlahMotor() > 1;
    for (Button* b : {btnMotorSebelum.get(), btnMotorBerikut.get()})
        if (b) aktif(&b->gameObject(), panah);
    if (Text* t = txtPremium.get(); t && modif) t->setText(ZupModifUI::TeksTombolPremium());
    if (GameObject* t = titikMenu.get(); t && t->activeSelf()) t->setActive(false);
    SegarkanSaldo();
    SegarkanLimited();
}

// Once per bike shown: the parts it carries beyond its stock ones, so a run's log tells what is fitted.
void ZupLobbyUI::laporMotor(const MotorModManager& motor) {
    // Just the latest ID is remembered, so going from one bike to another and back logs the first
    // one again.
    motorDilapor_ = motor.motorIDString;
    std::string daftar;
    for (const ModSlot& slot : motor.modSlots) {
        const std::string id = motor.IdTersimpan(slot);
        // Slots still on their default part are left out; when none remain, the log line ends in
        // "-".
        if (id == slot.defaultPartID) continue;
        daftar += (daftar.empty() ? "" : ", ") + std::string(NamaTipe(slot.partType)) + "=" + id;
    }
    Log::info("[Lobby] " + motor.motorIDString + " di lobi, part modif: " + (daftar.empty() ? "-" : daftar));
}

void ZupLobbyUI::SegarkanSaldo() {
    if (Text* t = txtKoin.get())
        if (EconomyManager* e = EconomyManager::Instance.get()) t->setText(NumberFormat::format(e->GetMoney(), "N0"));
    // The diamond value is the luck-token label's own (TokenDisplay).
}

void ZupLobbyUI::Main() {
    Klik();
    GarageUIManager* menu = ui.get();
    if (menu && menu->IsCurrentMotorOwned()) {
        // The hook runs before the mode choice or the older race menu opens, and not at all for a
        // bike that is still to be bought.
        if (GarageUIKait& k = GarageUIManager::kait(); k.simpanSaatMain) k.simpanSaatMain();
        if (panelPilihMode) {
            // The older menu is a fallback for scenes without the mode panel. ToggleMenu() flips
            // its state, so it is called just when the menu is closed; otherwise a second press
            // would shut it.
            BukaPilihMode(true);
        } else if (RaceAnimatedButton* r = menuRace.get(); r && !PilihMapLamaKebuka()) {
            r->ToggleMenu();
        }
        // Ends the owned case even when neither menu exists, so an owned bike never reaches the
        // purchase below.
        return;
    }
    if (GarageManager* g = garage.get()) g->BuyCurrentMotor();
}

void ZupLobbyUI::MainDariModif() {
    // The modification menu is closed first, then the press is handled exactly like one on the
    // lobby's own play button.
    if (ZupModifUI* m = modif.get(); m && m->IsOpen()) m->Tutup();
    Main();
}

void ZupLobbyUI::BukaPilihMode(bool buka) { aktif(panelPilihMode.get(), buka); }

void ZupLobbyUI::GantiMotor(int arah) {
    GarageManager* g = garage.get();
    // With fewer than two bikes there is nothing to change to, so the press stays silent too.
    if (!g || g->MotorCount() < 2) return;
    KlikSuara();
    if (arah > 0) {
        g->NextMotor();
    } else {
        g->PrevMotor();
    }
    // Zero is already past, so the next update() redraws for the new bike instead of waiting up to
    // half a second.
    nextRefresh = 0;
}

bool ZupLobbyUI::PilihMapLamaKebuka() const {
    RaceAnimatedButton* r = menuRace.get();
    if (!r || !r->gameObject().activeInHierarchy()) return false;
    // The open state is read from the sub-buttons: one visible button is enough. activeInHierarchy
    // also takes hidden parents into account, which activeSelf would miss.
    for (const auto& s : r->subButtons)
        if (s && s->gameObject().activeInHierarchy()) return true;
    return false;
}

void ZupLobbyUI::TutupPilihMap() {
    // The check does two jobs: it keeps the toggle from opening a closed menu, and its true result
    // means menuRace is set.
    if (PilihMapLamaKebuka()) menuRace->ToggleMenu();
}

void ZupLobbyUI::ModifLama(bool buka) {
    modeLama_ = buka;
    if (ZupModifUI* m = modif.get()) m->sembunyiLobby = buka;
    AturGrup(&lamaDisembunyiin, buka);
    // Just the showing is done here. Hiding this panel again is left to Segarkan(), which the
    // reset of nextRefresh below brings on.
    if (buka) AturGrup(&panelBeliLama, true);
    aktif(panelMenu.get(), false);
    aktif(panelPilihMode.get(), false);
    aktif(panelMotor.get(), false);
    // The way back to the new layout is offered just where that layout is in use; with pakaiUIBaru
    // false the older one stays.
    if (Button* b = btnLobbyBaru.get()) aktif(&b->gameObject(), buka && pakaiUIBaru);
    // Going back to the new layout ends any part preview and open category, which belong to the
    // garage menu being left.
    if (!buka)
        if (GarageUIManager* m = ui.get()) {
            m->CancelPreview();
            m->OnCloseCategory();
        }
    nextRefresh = 0;
}

void ZupLobbyUI::update() {
    if (CanvasGroup* c = grupLayar.get()) {
        ZupModifUI* m = modif.get();
        // A tool of the menu may hide the menu for its own screen: the lobby stays hidden under it.
        const bool tampil = !(m && m->LayarGarasiTerbuka());
        // blocksRaycasts stands for the whole shown state, since AturGrup() sets it together with
        // alpha and interactable. The groups are written just when the state changes.
        if (c->blocksRaycasts() != tampil) AturGrup(std::vector<Ref<CanvasGroup>>{c}, tampil);
    }
    // Needed only without the new mode panel, when play opens the older map choice. It is checked
    // each frame because that menu can also be toggled from elsewhere.
    if (Button* b = btnTutupPilihMap.get(); b && !panelPilihMode) aktif(&b->gameObject(), !modeLama_ && PilihMapLamaKebuka());
    if (Time::unscaledTime() >= nextRefresh) Segarkan();
}

void ZupLobbyUI::lateUpdate() {
    // Other code may show the older layout again; the new layout keeps it hidden.
    if (modeLama_) return;
    for (const auto& g : lamaDisembunyiin) {
        CanvasGroup* c = g.get();
        // Any one of the three properties being on is enough to hide the group again; groups still
        // hidden are left untouched.
        if (c && (c->alpha() > 0 || c->blocksRaycasts() || c->interactable())) {
            c->setAlpha(0);
            c->setInteractable(false);
            c->setBlocksRaycasts(false);
        }
    }
}

void ZupLobbyUI::AturGrup(const std::vector<Ref<CanvasGroup>>& grup, bool tampil) { AturGrup(&grup, tampil); }

// Sets the three properties together, because alpha alone would leave an invisible group that
// still catches clicks. A null list and dead entries are skipped.
void ZupLobbyUI::AturGrup(const std::vector<Ref<CanvasGroup>>* grup, bool tampil) {
    if (!grup) return;
    for (const auto& g : *grup) {
        if (CanvasGroup* c = g.get()) {
            c->setAlpha(tampil ? 1.0f : 0.0f);
            c->setInteractable(tampil);
            c->setBlocksRaycasts(tampil);
        }
    }
}

// Plays the sound and also reports the click to AdsManager, while KlikSuara() plays the sound
// alone. Swapping one for the other changes how many clicks AdsManager is told of.
void ZupLobbyUI::Klik() {
    KlikSuara();
    if (AdsManager* a = AdsManager::instance.get()) a->Klick7xmunculiklan();
}

void ZupLobbyUI::KlikSuara() {
    if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(AudioID::UI_Click);
}

bool ZupLobbyUI::LimitedTerkunci(const std::string& id) {
    LimitedMotorManager* l = LimitedMotorManager::Instance.get();
    // A missing manager or an empty ID means not locked. A true result therefore also tells
    // callers that LimitedMotorManager::Instance exists, and they use it without testing again.
    return l && !id.empty() && l->IsLocked(id);
}

std::string ZupLobbyUI::TeksHargaMotor(const MotorModManager* motor) {
    if (!motor) return {};
    if (LimitedTerkunci(motor->motorIDString))
        return ZupBahasa::T("Kebuka dalam") + " " + Durasi(LimitedMotorManager::Instance->GetTimeRemaining(motor->motorIDString));
    // The bike's own price passes through HargaInt() first, whereas the bike list formats
    // DataMotor::harga as stored.
    return formatMoney(EkonomiRebase::HargaInt(motor->motorPrice));
}

// Shows the two largest units that fit: 26 h 5 min gives "1 hari 2 jam", 90 min gives "1 jam 30
// menit" and 75 s gives "1 menit 15 detik". Time already past is shown as zero.
std::string ZupLobbyUI::Durasi(TimeSpan sisa) {
    if (sisa.ticks() < 0) sisa = TimeSpan::zero();
    if (sisa.days() >= 1) return ZupBahasa::F("{0} hari {1} jam", sisa.days(), sisa.hours());
    const int64_t jam = int64_t(sisa.totalHours());
    if (jam >= 1) return ZupBahasa::F("{0} jam {1} menit", jam, sisa.minutes());
    return ZupBahasa::F("{0} menit {1} detik", sisa.minutes(), sisa.seconds());
}

// ---- Menu ----

Text* ZupLobbyUI::AmbilLabel(Button& baris) {
    // The true argument takes in inactive objects, which is needed because menu rows are still
    // hidden when their label is looked up. The first text found counts as the label.
    auto teks = baris.gameObject().getComponentsInChildren<Text>(true);
    return teks.empty() ? nullptr : teks.front();
}

void ZupLobbyUI::SusunMenu() {
    Button* templat = menuItemTemplate.get();
    Transform* wadah = menuContainer.get();
    if (!templat || !wadah) return;
    // Hidden before it is copied, so each row starts hidden and appears only after its text and
    // click handler are in place.
    aktif(&templat->gameObject(), false);
    auto baris = [&](const std::string& nama) -> Button* {
        GameObject* go = instantiate(templat->gameObject(), wadah);
        go->setName(nama);
        Button* b = go->getComponent<Button>();
        // A copy may bring along the template's listeners, which would run beside the row's own
        // action.
        if (b) b->onClick().removeAllListeners();
        return b;
    };
    if (Button* b = baris("Menu_Bahasa")) {
        // Kept so that OnBahasaGanti() can rewrite it; the click handler below changes the
        // language but not this text.
        bahasaLabel = AmbilLabel(*b);
        if (Text* t = bahasaLabel.get()) t->setText(ZupBahasa::F("Bahasa: {0}", ZupBahasa::NamaSekarang()));
        b->onClick().addListener([] {
            KlikSuara();
            ZupBahasa::Berikutnya();
        });
        aktif(&b->gameObject(), true);
    }
    Ref<ZupLobbyUI> self = this;
    for (const Pintasan& p : pintasan) {
        if (!p.tombolLama) continue;
        Button* b = baris("Menu_" + p.label);
        if (!b) continue;
        // The row gets account behaviour only while the feature is on; otherwise the same older
        // button is treated as an ordinary shortcut.
        const bool barisAkun = FiturAkun() && p.tombolLama->gameObject().name() == TOMBOL_AKUN;
        if (Text* t = AmbilLabel(*b)) {
            if (barisAkun) {
                // Left out of menuLabel on purpose: a language change would overwrite the warning
                // mark. Rich text is needed for the colour and bold tags of that mark.
                labelAkun = t;
                t->setRichText(true);
            } else {
                t->setText(ZupBahasa::T(p.label));
                // Stores the untranslated label as the key, so each language change translates
                // from the source and not from an earlier translation.
                menuLabel.emplace_back(t, p.label);
            }
        }
        Ref<Button> lama = p.tombolLama;
        b->onClick().addListener([self, lama, barisAkun] {
            Klik();
            // Closing makes no click of its own, so the press is counted once. The menu goes away
            // before the chosen action opens its screen.
            if (ZupLobbyUI* l = self.get()) l->BukaMenu(false);
            if (barisAkun) {
                if (kaitAkun.bukaUtama) kaitAkun.bukaUtama();
            } else if (Button* t = lama.get()) {
                t->onClick().invoke();
            }
        });
        aktif(&b->gameObject(), true);
    }
}

bool ZupLobbyUI::FiturAkun() { return kaitAkun.fiturAktif && kaitAkun.fiturAktif(); }

void ZupLobbyUI::PasangTandaAkun() {
    if (!FiturAkun()) return;
    // An existing mark is kept, so a repeated call does not put a second one on the menu button.
    if (Button* b = btnMenu.get(); b && !tandaAkun && kaitAkun.pasangTanda)
        tandaAkun = kaitAkun.pasangTanda(&RectTransform::of(b->gameObject()), 50);
    PerbaruiTandaAkun(true);
}

void ZupLobbyUI::PerbaruiTandaAkun(bool paksa) {
    if (!FiturAkun()) return;
    const bool perhatian = kaitAkun.perluPerhatian && kaitAkun.perluPerhatian();
    // statusAkun starts at -1, which equals neither 0 nor 1, so the first call always writes.
    // paksa is for a language change, where the status is the same but the text is not.
    if (!paksa && int(perhatian) == statusAkun) return;
    statusAkun = int(perhatian);
    if (GameObject* t = tandaAkun.get(); t && t->activeSelf() != perhatian) t->setActive(perhatian);
    if (Text* l = labelAkun.get())
        l->setText(ZupBahasa::T("Akun Google") + (perhatian ? "  <color=#FFC400><b>(!)</b></color>" : ""));
}

void ZupLobbyUI::BukaMenu(bool buka) {
    // Tested before the click, so without a panel the press makes no sound and reports nothing.
    if (!panelMenu) return;
    if (buka) Klik();
    aktif(panelMenu.get(), buka);
}

void ZupLobbyUI::SegarkanNama() {
    if (Text* t = txtNamaPemain.get()) {
        const std::string nama = PreferenceStore::shared().getString("PlayerNickname", "");
        t->setText(StringUtil::isBlank(nama) ? ZupBahasa::T("PEMAIN") : nama);
    }
}

void ZupLobbyUI::OnBahasaGanti() {
    SegarkanNama();
    if (Text* t = bahasaLabel.get()) t->setText(ZupBahasa::F("Bahasa: {0}", ZupBahasa::NamaSekarang()));
    for (auto& [teks, kunci] : menuLabel)
        if (Text* t = teks.get()) t->setText(ZupBahasa::T(kunci));
    PerbaruiTandaAkun(true);
    Segarkan();
}

void ZupLobbyUI::JalankanAksi(const std::string& aksi) {
    const std::string teks(StringUtil::trim(aksi));
    if (teks.empty()) return;
    Klik();
    // Tested on the text as written, since lower-casing a link could change where it leads. The
    // scheme itself must therefore be in lower case.
    if (teks.rfind("http://", 0) == 0 || teks.rfind("https://", 0) == 0) {
        LinkOpener::open(teks);
        return;
    }
    // Action words ignore case and outer spaces: " Toko " is handled as "toko".
    const std::string kata = StringUtil::toLowerInvariant(teks);
    // The shop window comes first for redeem, toko, diamond and gacha; the separate panels are
    // used just when it does not exist.
    ZupTokoUI* toko = ZupTokoUI::Instance.get();
    if (kata == "redeem") {
        if (toko) {
            toko->Buka(4);
        } else if (RedeemCodeManager* r = RedeemCodeManager::Instance.get()) {
            r->OpenPanel();
        }
    } else if (kata == "toko" || kata == "diamond") {
        if (toko) {
            toko->Buka(1);
        } else if (ZupModifUI* m = modif.get(); m && m->panelTokoDiamond) {
            m->panelTokoDiamond->setActive(true);
        }
    } else if (kata == "premium") {
        if (ZupModifUI* m = modif.get()) m->BukaPopupPremium(0);
    } else if (kata == "gacha") {
        if (toko) {
            // With a shop window present but no gacha linked to it, nothing opens: layarGacha is
            // not asked in that case.
            if (toko->gacha) toko->gacha->setActive(true);
        } else if (GameObject* layar = layarGacha ? layarGacha() : nullptr) {
            layar->setActive(true);
        }
    } else if (kata == "misi") {
        BukaMisi();
    } else if (kata == "hadiah") {
        BukaHadiah();
    } else {
        Log::warning("[ZUP Lobby] aksi tidak dikenal: '" + teks + "' (pakai: redeem, toko, diamond, hadiah, premium, misi, gacha, atau link http/https)");
    }
}

// ---- Bike list and banner ----

int ZupLobbyUI::JumlahMotor() const {
    GarageManager* g = garage.get();
    // Zero without a garage, so the loops over bikes do not run and the arrows stay hidden.
    return g ? g->MotorCount() : 0;
}

ZupLobbyUI::DataMotor ZupLobbyUI::AmbilData(int i) const {
    // An entry without an ID is passed over, because ownership and lock state are looked up by ID.
    if (i >= 0 && i < int(daftarMotor.size()) && !daftarMotor[size_t(i)].id.empty()) return daftarMotor[size_t(i)];
    GarageManager* g = garage.get();
    if (g && i >= 0 && i < int(g->motorPrefabNames.size())) {
        std::string nama = g->motorPrefabNames[size_t(i)];
        // Removes each occurrence, not just a leading one: "RDL_X" becomes "X". The loop ends
        // because every pass shortens the name.
        for (size_t p; (p = nama.find("RDL_")) != std::string::npos;) nama.erase(p, 4);
        // The price of 1 is a placeholder above 0: PunyaMotor() treats 0 or less as free, so a
        // bike without list data still needs its stored ownership flag.
        return {nama, nama, 1};
    }
    // Last resort when no name is known; index 2 gives "Motor 3", which serves as both name and
    // ID.
    const std::string nama = "Motor " + std::to_string(i + 1);
    return {nama, nama, 1};
}

bool ZupLobbyUI::PunyaMotor(const DataMotor* data) {
    if (!data) return false;
    // The ID must match the one under which the flag is stored, or a bought bike shows as not
    // owned. A missing flag reads as 0.
    return data->harga <= 0 || PreferenceStore::shared().getInt(std::string(GarageManager::AWALAN_PUNYA) + data->id, 0) == 1;
}

void ZupLobbyUI::BukaDaftarMotor(bool buka) {
    if (!panelMotor) return;
    aktif(panelMotor.get(), buka);
    // Built on each opening and on each filter press, not by the timed refresh, so countdowns in
    // an open list stand still.
    if (buka) SusunDaftarMotor();
}

void ZupLobbyUI::SusunDaftarMotor() {
    aktif(tandaFilterSemua.get(), !filterPunya);
    aktif(tandaFilterPunya.get(), filterPunya);
    Button* templat = motorTemplate.get();
    Transform* wadah = motorContainer.get();
    GarageManager* g = garage.get();
    if (!templat || !wadah || !g) return;
    const int sekarang = g->currentIndex;
    // Counts cards in use, separately from the garage index i. If bikes 0 and 2 of three are
    // owned, the owned filter puts them on cards 0 and 1.
    size_t dipakai = 0;
    Ref<ZupLobbyUI> self = this;
    for (int i = 0; i < JumlahMotor(); ++i) {
        const DataMotor d = AmbilData(i);
        const bool punya = PunyaMotor(&d);
        if (filterPunya && !punya) continue;
        if (dipakai == kartuMotor.size()) kartuMotor.emplace_back();
        // Cards are kept and reused between openings; a copy is made just for a slot that is new
        // or whose card is gone.
        if (!kartuMotor[dipakai]) kartuMotor[dipakai] = instantiate(templat->gameObject(), wadah)->getComponent<Button>();
        Button* kartu = kartuMotor[dipakai++].get();
        if (!kartu) continue;
        GameObject& go = kartu->gameObject();
        go.setName("Motor_" + d.id);
        std::string status;
        Color warna = warnaBelumPunya;
        // Being on show is not enough: the current bike may be one the player is merely looking
        // at, and then it gets its countdown or price.
        if (punya && i == sekarang) {
            status = ZupBahasa::T("Lagi dipakai");
            warna = warnaPunya;
        } else if (punya) {
            status = ZupBahasa::T("Punya");
            warna = kAbuPunya;
        } else if (LimitedTerkunci(d.id)) {
            status = ZupBahasa::T("Kebuka dalam") + " " + Durasi(LimitedMotorManager::Instance->GetTimeRemaining(d.id));
            warna = warnaLimited;
        } else {
            status = formatMoney(d.harga);
        }
        // The card's parts are found by object name, so renaming one in the template leaves it
        // unfilled without any error.
        if (Transform* t = go.transform().find("Nama"))
            if (Text* x = t->gameObject().getComponent<Text>()) x->setText(d.nama);
        if (Transform* t = go.transform().find("Status"))
            if (Text* x = t->gameObject().getComponent<Text>()) {
                x->setText(status);
                x->setColor(warna);
            }
        // Follows the bike on show, owned or not, unlike the status text.
        if (Transform* t = go.transform().find("Pilih")) aktif(&t->gameObject(), i == sekarang);
        // A reused card still carries the handler from its last use, which would show that earlier
        // bike as well.
        kartu->onClick().removeAllListeners();
        // i is captured by value and is the garage index, which ShowMotorAt() needs; the card's
        // own position would be wrong under the filter.
        kartu->onClick().addListener([self, i] {
            KlikSuara();
            ZupLobbyUI* l = self.get();
            if (!l) return;
            l->BukaDaftarMotor(false);
            if (GarageManager* gm = l->garage.get(); gm && i != gm->currentIndex) gm->ShowMotorAt(i);
        });
        aktif(&go, true);
    }
    // Spare cards are hidden for later use: after a list of ten, one of four hides cards 4 to 9.
    for (size_t k = dipakai; k < kartuMotor.size(); ++k)
        if (Button* b = kartuMotor[k].get()) aktif(&b->gameObject(), false);
}

void ZupLobbyUI::SegarkanLimited() {
    GameObject* banner = bannerLimited.get();
    if (!banner) return;
    // Reset first, so that a bike which has unlocked since the last refresh does not remain the
    // banner's target.
    limitedIndex = -1;
    // Starts at the largest value, so the first locked bike found becomes the best so far.
    TimeSpan terbaik(std::numeric_limits<int64_t>::max());
    std::string nama;
    if (LimitedMotorManager* l = LimitedMotorManager::Instance.get()) {
        // Remaining times are measured against one instant, so bikes that unlock together tie.
        const DateTime kini = LimitedMotorManager::GetCurrentTimeUtc();
        for (int i = 0; i < JumlahMotor(); ++i) {
            const DataMotor d = AmbilData(i);
            if (!l->IsLocked(d.id)) continue;
            const TimeSpan sisa(l->GetUnlockTime(d.id).ticks() - kini.ticks());
            // Strictly less, so on a tie the lower index stays: with 5, 2 and 2 hours left, index
            // 1 is chosen.
            if (sisa.ticks() < terbaik.ticks()) {
                terbaik = sisa;
                limitedIndex = i;
                nama = d.nama;
            }
        }
    }
    aktif(banner, limitedIndex >= 0);
    if (limitedIndex < 0) return;
    if (Text* t = txtLimitedNama.get()) t->setText(nama);
    if (Text* t = txtLimitedSisa.get()) t->setText(ZupBahasa::T("Kebuka dalam") + " " + Durasi(terbaik));
}

void ZupLobbyUI::KeMotorLimited() {
    GarageManager* g = garage.get();
    // Uses the index from the latest SegarkanLimited(); -1 means no locked bike was found, and the
    // press is ignored without a sound.
    if (limitedIndex < 0 || !g) return;
    Klik();
    g->ShowMotorAt(limitedIndex);
}

}  // namespace zup::game
