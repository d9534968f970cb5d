/*
 * Drives the category side of the garage menus: it switches between bike and rider mode, builds
 * one button per part type on offer, and fills a reusable pool of item cards when a category
 * opens. A tapped button leads to OpenCategory, which undoes any running preview, moves the camera
 * through FokusKategori and shows what DaftarItem returns. The current mode decides at nearly
 * every step whether bike slots or rider rules apply. Optional features are reached through the
 * hooks in kait(), so each hook is tested before it is called. Mode changes depend on order:
 * cleanup runs while the old mode is still set, then the buttons are rebuilt for the new one.
 */
#include "game/garage/menus/GarageUIManager.h"

#include <algorithm>
#include <cctype>

#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModItemUI.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/PartPrefabLoader.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/economy/EkonomiKait.h"
#include "game/economy/EkonomiRebase.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/controller/SimpleRotator.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ZupJejak.h"
#include "game/shell/ZupProfil.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

using T = MotorPartType;

// Gives the button text by turning underscores into spaces, so "Warna_Rambut" reads "Warna
// Rambut". The buttons are sorted by this same text.
std::string label(MotorPartType t) {
    std::string s(NamaTipe(t));
    std::replace(s.begin(), s.end(), '_', ' ');
    return s;
}

// Works on its own copy of the string. The lambda takes unsigned char because std::tolower is
// undefined for negative char values.
std::string kecil(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

void klik() {
    if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(AudioID::UI_Click);
}

// Scales a fresh button to 1,1,1 over 0.3 s after a delay of tunda seconds, with OutBack
// overshooting slightly at the end. No starting scale is set here, so the template's own scale
// decides how much growth is seen.
void tumbuh(GameObject& go, float tunda) {
    Ref<Transform> t = &go.transform();
    // Both lambdas go through a Ref and test it, because a rebuild of the categories can destroy
    // the button while its tween is still running.
    auto tw = TweenEngine::shared().toVector3(
        &go, [t] { return t ? t->localScale() : Vector3{}; },
        [t](Vector3 v) {
            if (Transform* x = t.get()) x->setLocalScale(v);
        },
        Vector3{1, 1, 1}, 0.3f);
    if (tw) tw->setEase(Ease::OutBack).setDelay(tunda);
}

// Gives the first text found under the object, or null when it has none. The caller activates the
// text after setting it.
Text* teksPertama(GameObject& go) {
    auto semua = go.getComponentsInChildren<Text>(true);
    return semua.empty() ? nullptr : semua.front();
}

}  // namespace

// One hook set, created on first use and shared by the whole program. It is returned by mutable
// reference so features can fill it in; calling a std::function that was left unset throws, hence
// the test before each call.
GarageUIKait& GarageUIManager::kait() {
    static GarageUIKait k;
    return k;
}

// The four IsPremium tests together name the types GenerateCategoryButtons leaves out of the
// ordinary bike buttons. Those types are opened by their own methods, such as
// OpenMountingCategory. A type added here loses its generated button and needs another way in.
bool GarageUIManager::IsPremiumPartType(MotorPartType t) { return t == T::Mounting; }
// The catalogue names the swing arm "Swingarm" and the box filter "FilterUdara"; it has no
// action-figure slot type.
bool GarageUIManager::IsPremium2PartType(MotorPartType t) { return t == T::Swingarm; }
bool GarageUIManager::IsPremium3PartType(MotorPartType t) {
    return t == T::VerticalExhaustPipe || t == T::BelowExhaustPipe || t == T::VExhaustPipeTrail;
}
bool GarageUIManager::IsPremium4PartType(MotorPartType t) {
    return t == T::FilterUdara || t == T::Arm_Matic || t == T::Kepala_Motor;
}

void GarageUIManager::awake() { Instance = this; }

// Clears Instance only while it still points here, so a manager that woke later and took the place
// is not wiped out.
void GarageUIManager::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void GarageUIManager::start() {
    Ref<GarageUIManager> self = this;
    if (Button* b = btnSwitchToMotor.get())
        b->onClick().addListener([self] {
            if (GarageUIManager* m = self.get()) m->SwitchMode(GarageMode::Motor);
        });
    if (Button* b = btnSwitchToAvatar.get())
        b->onClick().addListener([self] {
            if (GarageUIManager* m = self.get()) m->SwitchMode(GarageMode::Avatar);
        });
    if (GameObject* p = previewActionPanel.get()) p->setActive(false);
    // Backups left by an earlier run are put back before SwitchMode builds the first set of
    // categories.
    PulihkanBackupTertinggal();
    SwitchMode(GarageMode::Motor);
}

// Null both when no garage manager is set and when no bike is active, so callers need just one
// test.
MotorModManager* GarageUIManager::motor() const {
    GarageManager* g = garageManager.get();
    return g ? g->currentActiveMotor.get() : nullptr;
}

// Empty in rider mode as well as when no bike is active.
std::string GarageUIManager::idMotorMode() const {
    MotorModManager* m = currentMode == GarageMode::Motor ? motor() : nullptr;
    return m ? m->motorIDString : std::string{};
}

void GarageUIManager::pesan(const std::string& teks) const {
    if (GlobalUIManager* g = GlobalUIManager::Instance.get()) g->ShowErrorMessage(teks);
}

// --- Modes -----------------------------------------------------------------------------------

void GarageUIManager::SwitchMode(GarageMode mode) {
    // Must run before currentMode changes: it re-enables the garage camera only in rider mode, so
    // on the way from rider to bike a later call would skip that.
    PulihkanKameraGarasi();
    // The preview is undone while currentMode still names the mode being left.
    if (isPreviewing) RevertPreviewToOriginal(pendingPreviewType, pendingPreviewMotorID);
    currentMode = mode;
    OnCloseCategory();
    GenerateCategoryButtons();
    // Only the button leading to the other mode can be pressed.
    if (Button* b = btnSwitchToMotor.get()) b->setInteractable(mode == GarageMode::Avatar);
    if (Button* b = btnSwitchToAvatar.get()) b->setInteractable(mode == GarageMode::Motor);
    UpdateRotatorState();
    // Comes last, so the hook sees the new mode with its buttons and rotators already in place.
    if (kait().setelahGantiMode) kait().setelahGantiMode(mode);
}

// Lets only the model of the current mode be turned. It reads currentMode, so it has to be called
// after the mode is set.
void GarageUIManager::UpdateRotatorState() {
    if (SimpleRotator* r = avatarRotator.get()) r->setEnabled(currentMode == GarageMode::Avatar);
    if (MotorModManager* m = motor()) {
        // The rotator may sit on the bike itself or on a child object, so the children are
        // searched second.
        SimpleRotator* r = m->getComponent<SimpleRotator>();
        if (!r) r = m->gameObject().getComponentInChildren<SimpleRotator>(true);
        if (r) r->setEnabled(currentMode == GarageMode::Motor);
    }
}

// Drops the passenger preview camera in either mode, but switches the garage camera back on in
// rider mode only; in bike mode its enabled state is left as it is.
void GarageUIManager::PulihkanKameraGarasi() {
    if (kait().batalkanKameraPreview) kait().batalkanKameraPreview();
    if (currentMode == GarageMode::Avatar)
        if (GarageCamera* k = garageCamera.get(); k && !k->enabled()) k->setEnabled(true);
}

// Returns the screen to no open category. Cards are hidden rather than destroyed because
// OpenCategory reuses them. It does not undo a preview; SwitchMode does that before calling here.
void GarageUIManager::OnCloseCategory() {
    ZupProfil::Sampel sampel(&ZupProfil::Penanda("ZUP.GarageUI.OnCloseCategory"));
    PulihkanKameraGarasi();
    if (kait().tutupPanelLemari) kait().tutupPanelLemari();
    if (kait().kategoriBarang) kait().kategoriBarang(false, T::BoncengVelg);
    for (auto& kartu : buttonPool)
        if (GameObject* k = kartu.get()) k->setActive(false);
    if (GarageCamera* k = garageCamera.get()) k->ResetView();
    if (GameObject* p = previewActionPanel.get()) p->setActive(false);
    // Runs after ResetView so the rider's whole-body view can replace the reset one. Its result is
    // ignored: if it cannot show, the reset view simply stays.
    if (currentMode == GarageMode::Avatar && kait().fokusAwalChar) kait().fokusAwalChar();
}

bool GarageUIManager::IsCurrentMotorOwned() const {
    MotorModManager* m = motor();
    return m && MotorOwnership::IsOwnedPermanent(m);
}

void GarageUIManager::SetLockedButtonsActive(bool on) {
    for (auto& r : hideWhenMotorLocked)
        if (GameObject* g = r.get()) g->setActive(on);
}

// Tells whether a rider category deserves a button. The filters match those in DaftarItem, except
// that "not wearing" entries don't count here: a category holding nothing else gets no button.
// Keep the two methods in step when a filter changes.
bool GarageUIManager::KategoriAvatarAdaIsi(MotorPartType t) const {
    const GarageUIKait& k = kait();
    const bool avatar = static_cast<bool>(k.avatarSlots);
    if (t == T::Ekspresi) return avatar && k.punyaEkspresi && k.punyaEkspresi();
    if (k.isWarnaOutfit && k.isWarnaOutfit(t)) return avatar && k.punyaWarnaOutfit && k.punyaWarnaOutfit(t);
    const bool warna = k.isWarna && k.isWarna(t);
    if (warna && avatar && k.punyaWarnaBadan && !k.punyaWarnaBadan(t)) {
        // Hair colour is the exception: it survives a missing body colour as long as the hair
        // category has something to show. The recursion ends after one step, since Rambut never
        // reaches this call.
        if (t != T::Warna_Rambut || !KategoriAvatarAdaIsi(T::Rambut)) return false;
    }
    if (t == T::Badan || t == T::Postur || t == T::Slot_Gaya) return true;
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    // Colour types that got this far are shown without looking at the catalogue, and with no
    // catalogue loaded there is nothing to check against, so the category stays.
    if (warna || !db) return true;
    const std::string badan = PreferenceStore::shared().getString("EQUIPPED_Badan", "Cowok");
    const bool utuh = k.badanUtuhAktif && k.badanUtuhAktif();
    for (const ModPartData* d : db->GetPartsByCategory(t)) {
        if (!d || ItemTidakPakai(d)) continue;
        if (k.outfitBoleh && !k.outfitBoleh(*d, t, badan)) continue;
        // While a full-body item is active, faces meant for every body are not offered; DaftarItem
        // removes the same ones.
        if (t == T::Muka && utuh && d->tipeBadan == TipeBadan::Semua) continue;
        return true;
    }
    return false;
}

// Rebuilds all category buttons from scratch. Every child of the container is destroyed, so the
// template and the custom source buttons must live outside it. The event is raised first, even
// when there is no container to fill.
void GarageUIManager::GenerateCategoryButtons() {
    ZupJejak::Tanda("susun tombol kategori");
    OnCategoriesChanged.raise();
    Transform* wadah = categoryContainer.get();
    if (!wadah) {
        SetLockedButtonsActive(IsCurrentMotorOwned());
        return;
    }
    // The children are collected before any is destroyed, so the index loop never runs over a list
    // that is changing.
    std::vector<GameObject*> lama;
    for (size_t i = 0; i < wadah->childCount(); ++i) lama.push_back(&wadah->getChild(i)->gameObject());
    for (GameObject* g : lama) destroy(g);
    SetLockedButtonsActive(IsCurrentMotorOwned());
    std::vector<MotorPartType> tipe;
    // Several slots of a bike can share a part type; each type still gets a single button.
    auto tambah = [&tipe](MotorPartType t) {
        if (std::find(tipe.begin(), tipe.end(), t) == tipe.end()) tipe.push_back(t);
    };
    if (currentMode == GarageMode::Avatar) {
        if (GameObject* p = panelModifanUtama.get()) p->setActive(true);
        if (kait().avatarSlots)
            for (MotorPartType t : kait().avatarSlots())
                if (KategoriAvatarAdaIsi(t)) tambah(t);
        if (tipe.empty()) Log::warning("⚠️ List Slot Avatar Kosong!");
    } else if (MotorModManager* m = motor()) {
        // A bike not owned permanently gets no buttons at all: the return also skips the custom
        // ones further down.
        if (!MotorOwnership::IsOwnedPermanent(m)) {
            if (GameObject* p = panelModifanUtama.get()) p->setActive(false);
            return;
        }
        if (GameObject* p = panelModifanUtama.get()) p->setActive(true);
        for (const ModSlot& s : m->modSlots) {
            const MotorPartType t = s.partType;
            if (!IsPremiumPartType(t) && !IsPremium2PartType(t) && !IsPremium3PartType(t) && !IsPremium4PartType(t))
                tambah(t);
        }
    }
    // Sorts by the visible text regardless of case, so the order given by avatarSlots or modSlots
    // is not kept.
    std::sort(tipe.begin(), tipe.end(), [](MotorPartType a, MotorPartType b) { return kecil(label(a)) < kecil(label(b)); });
    GameObject* templat = categoryTemplate.get();
    int n = 0;
    Ref<GarageUIManager> self = this;
    for (MotorPartType t : tipe) {
        if (!templat) break;
        GameObject* tombol = instantiate(*templat, wadah);
        tombol->setActive(true);
        tombol->setName("Kategori_" + std::string(NamaTipe(t)));
        // Staggers the growth by 0.05 s per button. The counter runs on into the custom buttons:
        // after six categories the first custom one starts at 0.30 s.
        tumbuh(*tombol, 0.05f * float(n++));
        if (Text* teks = teksPertama(*tombol)) {
            teks->setText(label(t));
            teks->gameObject().setActive(true);
        }
        for (const auto& ikon : categoryIcons) {
            // An entry of the right type but without a sprite is passed over, so a later entry can
            // still supply the icon.
            if (ikon.type != t || !ikon.icon) continue;
            if (Transform* gambar = tombol->transform().find("Image")) {
                gambar->gameObject().setActive(true);
                if (Image* img = gambar->gameObject().getComponent<Image>()) img->setSprite(ikon.icon);
            }
            break;
        }
        if (Button* b = tombol->getComponent<Button>()) {
            // Clears whatever listeners came with the template, so a click runs only the one added
            // below.
            b->onClick().removeAllListeners();
            b->onClick().addListener([self, t] {
                klik();
                if (auto& hitung = EkonomiKait::kait().hitungKlikIklan) hitung();
                if (GarageUIManager* m = self.get()) m->OpenCategory(t);
            });
        }
    }
    if (currentMode != GarageMode::Motor) return;
    for (auto& r : customCategoryButtons) {
        GameObject* src = r.get();
        if (!src) continue;
        GameObject* salinan = instantiate(*src, wadah);
        salinan->setActive(true);
        tumbuh(*salinan, 0.05f * float(n++));
        // Unlike the generated buttons, the copy's listeners are not cleared; the click count is
        // simply added to them.
        if (Button* b = salinan->getComponent<Button>())
            b->onClick().addListener([] {
                if (auto& hitung = EkonomiKait::kait().hitungKlikIklan) hitung();
            });
    }
}

// --- Item list ----------------------------------------------------------------------------------

std::vector<const ModPartData*> GarageUIManager::FilterPartsByBike(const std::vector<const ModPartData*>* list,
                                                                  const std::string& motorId) {
    // An empty compatibleBikeIds means the part fits every bike. With ids {A, B}, bike A keeps the
    // part and bike C loses it.
    std::vector<const ModPartData*> out;
    if (!list) return out;
    for (const ModPartData* d : *list) {
        if (!d) continue;
        const auto& ids = d->compatibleBikeIds;
        if (ids.empty() || std::find(ids.begin(), ids.end(), motorId) != ids.end()) out.push_back(d);
    }
    return out;
}

// Compares without spaces, underscores or case: an id "Helm_Default" becomes "helmdefault" and
// matches by its ending, and a name "Tidak Pakai" becomes "tidakpakai". Null gives false, so
// callers must test for null themselves.
bool GarageUIManager::ItemTidakPakai(const ModPartData* item) {
    if (!item) return false;
    auto bersih = [](std::string s) {
        std::erase_if(s, [](char c) { return c == ' ' || c == '_'; });
        return kecil(s);
    };
    const std::string id = bersih(item->id), nama = bersih(item->partName);
    return id.ends_with("default") || id.starts_with("tidakpakai") || nama.starts_with("tidakpakai");
}

// Starts from the catalogue group, narrows it by bike or by the rider's body, then removes entries
// that are never shown as cards. The result holds no nulls unless the sort hook adds one, and
// OpenCategory relies on that. Without a catalogue it is empty.
std::vector<const ModPartData*> GarageUIManager::DaftarItem(MotorPartType t) const {
    std::vector<const ModPartData*> daftar;
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    if (!db) return daftar;
    const GarageUIKait& k = kait();
    MotorPartType grup = t;
    // A seat slot lists the picked other bike's seats (JokLintas), any other slot its own group.
    const bool grupJok = currentMode == GarageMode::Motor && k.pakaiGrupJok && k.pakaiGrupJok(t, grup);
    // The seat hook is asked first, and if it answers true the other is not called, so grup keeps
    // the seat's pick. The hooks write their choice into grup, which is used only when one of them
    // said yes.
    const bool pakaiGrup = grupJok || (currentMode == GarageMode::Motor && k.pakaiGrup && k.pakaiGrup(t, grup));
    daftar = db->GetPartsByCategory(pakaiGrup ? grup : t);
    if (currentMode == GarageMode::Motor) {
        // Seat groups of other bikes and the cross-bike underbone list come with the seat and
        // underbone features; exhausts (of every type) are listed for every bike.
        const bool bebas = grupJok || (k.bebasMotor && k.bebasMotor(pakaiGrup ? grup : t));
        // With no active bike there is no id to filter by, so the whole group is listed.
        if (MotorModManager* m = motor(); m && !bebas) {
            std::vector<const ModPartData*> lintas;
            // The hook receives the slot's own type t, even when the list came from another group.
            // If it declines, the plain per-bike filter applies.
            if (k.saringLintas && k.saringLintas(t, daftar, m->motorIDString, lintas))
                daftar = std::move(lintas);
            else
                daftar = FilterPartsByBike(&daftar, m->motorIDString);
        }
    } else if (t != T::Badan) {
        const std::string badan = PreferenceStore::shared().getString("EQUIPPED_Badan", "Cowok");
        const bool utuh = k.badanUtuhAktif && k.badanUtuhAktif();
        std::erase_if(daftar, [&](const ModPartData* d) {
            if (!d) return true;
            if (k.outfitBoleh && !k.outfitBoleh(*d, t, badan)) return true;
            return t == T::Muka && utuh && d->tipeBadan == TipeBadan::Semua;
        });
    }
    const bool warna = currentMode == GarageMode::Avatar && k.isWarna && k.isWarna(t);
    std::erase_if(daftar, [warna](const ModPartData* d) {
        return !d || d->id == "Atur_Simpan" || (warna && d->id == "Warna_Kulit_Simpan");
    });
    if (currentMode == GarageMode::Avatar && k.urutkanOutfit) k.urutkanOutfit(daftar, t);
    return daftar;
}

// Counts cards by their own active flag, so a hidden parent panel does not change the number.
int GarageUIManager::KartuAktif() const {
    int n = 0;
    for (auto& k : buttonPool)
        if (GameObject* g = k.get(); g && g->activeSelf()) ++n;
    return n;
}

// Points the camera at a category. A rider category tries fokusChar, then getCameraFocus; a bike
// category uses its slot's cameraAngle. Whichever finds no point falls back to the reset view.
void GarageUIManager::FokusKategori(MotorPartType tipe) {
    GarageCamera* kamera = garageCamera.get();
    if (!kamera) return;
    MotorModManager* m = currentMode == GarageMode::Motor ? motor() : nullptr;
    const ModSlot* slot = m ? m->SlotDari(tipe) : nullptr;
    if (currentMode == GarageMode::Avatar) {
        Transform* titik = nullptr;
        if (kait().fokusChar) titik = kait().fokusChar(tipe, kamera->TargetSekarang());
        if (!titik && kait().getCameraFocus) titik = kait().getCameraFocus(tipe);
        if (titik) {
            kamera->SetFocus(titik);
        } else {
            kamera->ResetView();
        }
        return;
    }
    // A slot is found only when a bike is, so past this test both slot and m can be dereferenced.
    if (!slot || !slot->cameraAngle) {
        kamera->ResetView();
        return;
    }
    Transform* titik = slot->cameraAngle.get();
    Transform* duduk = kait().riderDuduk ? kait().riderDuduk(*m) : nullptr;
    kamera->SetFocusPart(titik, slot->mountPoint.get(), &m->transform(), activeAvatar.get(), duduk);
    // Only slots that name a body root have the parts in the way hidden.
    if (Transform* body = slot->tembusBodyAkar.get()) kamera->SembunyikanPenghalang(titik, slot->mountPoint.get(), body);
    if (tipe == T::SubFrame) kamera->SembunyikanJok(&m->transform());
    Log::info("[GarageCamera] fokus " + titik->gameObject().name());
}

// Opens a category in either mode. Leftovers of the previous one (pending loads, preview,
// passenger camera, action panel, side panels) are cleared before the new list is shown. If
// BolehLanjut refuses, nothing at all is touched.
void GarageUIManager::OpenCategory(MotorPartType t) {
    ZupProfil::Sampel sampel(&ZupProfil::Penanda("ZUP.GarageUI.OpenCategory"));
    if (!EkonomiRebase::BolehLanjut()) return;
    PartPrefabLoader::BatalMuatDulu();
    // Undone before the list is built, so the new cards are set up against the parts really worn,
    // not the ones on trial.
    if (isPreviewing) RevertPreviewToOriginal(pendingPreviewType, pendingPreviewMotorID);
    PulihkanKameraGarasi();
    FokusKategori(t);
    // The previous list's action panel belongs to an item no longer on show.
    if (GameObject* p = previewActionPanel.get()) p->setActive(false);
    if (kait().tutupPanelLemari) kait().tutupPanelLemari();
    if (kait().kategoriBarang) kait().kategoriBarang(currentMode == GarageMode::Motor, t);
    // Without a catalogue the camera has still moved and the panels are closed, but the cards are
    // left as they were.
    if (!GameDatabaseManager::Instance) return;
    // The rider's posture is set on its own panel, not picked from a list.
    if (currentMode == GarageMode::Avatar && t == T::Postur && kait().bukaPanelPostur) {
        for (auto& kartu : buttonPool)
            if (GameObject* k = kartu.get()) k->setActive(false);
        if (GameObject* p = previewActionPanel.get()) p->setActive(false);
        kait().bukaPanelPostur();
        return;
    }
    const std::vector<const ModPartData*> daftar = DaftarItem(t);
    GameObject* templat = itemTemplate.get();
    // The pool only grows. With 8 cards and 12 items, 4 more are made; a later list of 5 fills the
    // first 5 and hides the other 7.
    while (templat && buttonPool.size() < daftar.size()) {
        GameObject* kartu = instantiate(*templat, listContainer.get());
        kartu->setActive(false);
        if (Button* b = kartu->getComponent<Button>()) {
            Ref<ModItemUI> item = kartu->getComponent<ModItemUI>();
            // The listener is added once per card and asks the card's ModItemUI on each click, so
            // giving the card another item through Setup needs no new listener.
            b->onClick().addListener([item] {
                if (ModItemUI* i = item.get()) i->OnClickButton();
            });
        }
        buttonPool.push_back(kartu);
    }
    for (size_t i = 0; i < buttonPool.size(); ++i) {
        GameObject* kartu = buttonPool[i].get();
        if (!kartu) continue;
        if (i < daftar.size()) {
            kartu->setName("Item_" + daftar[i]->id);
            if (ModItemUI* ui = kartu->getComponent<ModItemUI>()) ui->Setup(t, daftar[i]);
            kartu->setActive(true);
        } else {
            kartu->setActive(false);
        }
    }
    // Needs the cards filled first, since the hook puts its own card into the list.
    if (currentMode == GarageMode::Avatar && kait().isWarna && kait().isWarna(t) && kait().pasangKartuWarna)
        kait().pasangKartuWarna(t);
}

// This method and the four after it open their type without checking that the bike has such a
// slot; the ones that go through OpenPremium4Category do check.
void GarageUIManager::OpenMountingCategory() { klik(); OpenCategory(T::Mounting); }
void GarageUIManager::OpenSwingArmCategory() { klik(); OpenCategory(T::Swingarm); }
void GarageUIManager::OpenVerticalExhaustCategory() { klik(); OpenCategory(T::VerticalExhaustPipe); }
void GarageUIManager::OpenBelowExhaustCategory() { klik(); OpenCategory(T::BelowExhaustPipe); }
void GarageUIManager::OpenVExhaustTrailCategory() { klik(); OpenCategory(T::VExhaustPipeTrail); }
void GarageUIManager::OpenBoxFilterCategory() { klik(); OpenPremium4Category(T::FilterUdara, "Box Filter"); }
// Opens no category: with a bike active it shows a message, and without one only the click is
// heard.
void GarageUIManager::OpenActionFigureCategory() {
    klik();
    // No bike carries an action-figure slot yet.
    if (motor()) {
        Log::warning("[GarageUI] Motor aktif ga punya slot Action_Figure di modSlots.");
        pesan("Motor ini belum punya Action Figure!");
    }
}
void GarageUIManager::OpenArmMaticCategory() { klik(); OpenPremium4Category(T::Arm_Matic, "Arm Matic"); }
void GarageUIManager::OpenKepalaMotorCategory() { klik(); OpenPremium4Category(T::Kepala_Motor, "Kepala Motor"); }

// Returns the first slot whose type name starts with "jok" in any case, so every seat variant is
// covered without listing them. Empty when there is no bike or no such slot.
std::optional<MotorPartType> GarageUIManager::GetCurrentMotorJokType() const {
    MotorModManager* m = motor();
    if (!m) return std::nullopt;
    for (const ModSlot& s : m->modSlots)
        if (kecil(std::string(NamaTipe(s.partType))).starts_with("jok")) return s.partType;
    return std::nullopt;
}

void GarageUIManager::OpenJokCategory() {
    klik();
    if (auto t = GetCurrentMotorJokType()) {
        OpenCategory(*t);
        return;
    }
    // Also reached when no bike is active, because the lookup returns empty for that too.
    Log::warning("[GarageUI] Motor aktif ga punya Jok variant di modSlots.");
    pesan("Motor ini ga punya custom Jok!");
}

// Refuses with a message when the active bike lacks the slot. With no active bike the check is
// skipped and the category opens.
void GarageUIManager::OpenPremium4Category(MotorPartType t, const std::string& nama) {
    MotorModManager* m = motor();
    if (m && !m->SlotDari(t)) {
        Log::warning("[GarageUI] Motor aktif ga punya slot " + std::string(NamaTipe(t)) + " di modSlots.");
        pesan("Motor ini belum punya " + nama + "!");
        return;
    }
    OpenCategory(t);
}

}  // namespace zup::game
