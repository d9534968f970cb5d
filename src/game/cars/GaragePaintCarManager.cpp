/*
 * Runs the paint menu for the car on show in the shop: it previews colours and finishes, sells
 * them as one package and stores them per car and area. Opening the menu builds one button per
 * paint area; a button points the colour picker at its area, and each pick paints the meshes and
 * is noted in pendingChanges, as finishes are in pendingFinish. Those two maps hold what is
 * unpaid: a purchase writes them to the preferences and empties them, while closing the menu loads
 * the saved look back. With no car on show, the previews have no meshes to paint.
 */
#include "game/cars/GaragePaintCarManager.h"

#include <algorithm>

#include "game/cars/CarColorLoader.h"
#include "game/cars/CarModShopUI.h"
#include "game/cars/CarUi.h"
#include "game/economy/EconomyManager.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

using mobil::aktif;
using mobil::bunyi;

}  // namespace

void GaragePaintCarManager::awake() { Instance = this; }

void GaragePaintCarManager::onDestroy() {
    // Only the current instance clears the link, so an old manager destroyed late does not remove
    // its successor.
    if (Instance.get() == this) Instance.reset();
}

void GaragePaintCarManager::start() { startRoutine(TerapkanUlang()); }

Routine GaragePaintCarManager::TerapkanUlang() {
    // One frame passes first, so that objects starting in this same frame get their turn before
    // the car on show is asked for.
    co_await nextFrame();
    LoadSavedColors();
    LoadSavedFinish();
}

bool GaragePaintCarManager::Terbuka() const {
    const GameObject* p = paintPanel.get();
    // Checks the parents as well: a panel switched on under a hidden parent does not count as
    // open.
    return p && p->activeInHierarchy();
}

GameObject* GaragePaintCarManager::CurrentCar() const { return mobil::diToko(); }

std::string GaragePaintCarManager::CurrentCarID() const { return mobil::idDiToko(); }

// Collected anew on each call, since the car on show can change between calls.
std::vector<PaintablePartMobil*> GaragePaintCarManager::GetParts() const {
    GameObject* car = CurrentCar();
    return car ? car->getComponentsInChildren<PaintablePartMobil>(true) : std::vector<PaintablePartMobil*>{};
}

void GaragePaintCarManager::OpenPaintMenu() {
    // Emptied before BangunTombol runs, which reloads the saved colours only when no colour is
    // pending.
    pendingChanges.clear();
    pendingFinish.clear();
    aktif(modPanelToHide, false);
    aktif(paintPanel, true);
    if (ColorPicker* p = picker.get()) p->gameObject().setActive(false);
    if (Text* t = priceText.get()) t->setText(formatMoney(paintCost));
    if (GarageCamera* cam = carCamera.get()) {
        if (Transform* fokus = paintModeCameraPos.get()) {
            cam->SetFocus(fokus);
        } else {
            cam->ResetView();
        }
    }
    BangunTombol();
}

void GaragePaintCarManager::BangunTombol() {
    Transform* wadah = buttonContainer.get();
    const GameObject* templat = paintButtonPrefab.get();
    if (!wadah) {
        Log::error("[CarPaint] ❌ 'Button Container' BELUM di-assign!");
        return;
    }
    if (!templat) {
        Log::error("[CarPaint] ❌ 'Paint Button Prefab' BELUM di-assign!");
        return;
    }
    // Counts down because destroyImmediate removes the child at once, which would shift the
    // indexes of those after it.
    for (size_t i = wadah->childCount(); i-- > 0;) destroyImmediate(&wadah->getChild(i)->gameObject());
    // With a preview pending, a reload would paint the saved colours over it.
    if (pendingChanges.empty()) LoadSavedColors();
    if (!CurrentCar()) {
        Log::warning("[CarPaint] ⚠️ Ga ada mobil aktif (CurrentCarObject null). Preview mobil dulu.");
        return;
    }
    const auto parts = GetParts();
    if (parts.empty()) {
        Log::warning("[CarPaint] ⚠️ Mobil '" + CurrentCarID() + "' ga punya PaintablePartMobil. Tandain mesh-nya dulu.");
        return;
    }
    std::vector<CarPaintType> sudah;
    for (const PaintablePartMobil* p : parts) {
        const CarPaintType area = p->partType;
        // Several meshes can share an area; the first one makes the button and the rest are
        // skipped. Three meshes marked body, body, roof give two buttons.
        if (std::find(sudah.begin(), sudah.end(), area) != sudah.end()) continue;
        sudah.push_back(area);
        GameObject* go = instantiate(*templat, wadah, false);
        if (!go) continue;
        go->setName("Area_" + NamaArea(area));
        go->setActive(true);
        go->transform().setLocalScale(Vector3{1, 1, 1});
        std::string label = NamaArea(area);
        std::replace(label.begin(), label.end(), '_', ' ');
        if (Text* t = go->getComponentInChildren<Text>(true)) t->setText(label);
        const auto ikon = std::find_if(paintIcons.begin(), paintIcons.end(), [area](const PaintIconData& d) { return d.type == area; });
        if (ikon != paintIcons.end() && ikon->icon) {
            Image* img = nullptr;
            if (Transform* t = go->transform().find("Image")) {
                img = t->gameObject().getComponent<Image>();
            } else if (auto imgs = go->getComponentsInChildren<Image>(true); imgs.size() > 1) {
                // Without a child named "Image" the second image found is used, since the first
                // may be the button's own background.
                img = imgs[1];
            }
            if (img) {
                img->setSprite(ikon->icon);
                img->gameObject().setActive(true);
            }
        }
        if (Button* b = go->getComponent<Button>()) {
            // The listener holds a Ref and checks it, so a click after the manager is gone does
            // nothing.
            Ref<GaragePaintCarManager> ini = this;
            b->onClick().addListener([ini, area] {
                if (GaragePaintCarManager* m = ini.get()) m->SelectCategory(area);
            });
        } else {
            Log::warning("[CarPaint] tombol area '" + go->name() + "' ga punya Button — klik ga ngapa-ngapain.");
        }
    }
    Log::info("[CarPaint] " + std::to_string(sudah.size()) + " tombol area dibuat buat mobil '" + CurrentCarID() + "'.");
}

void GaragePaintCarManager::SelectCategory(CarPaintType area) {
    // Set even when there is no picker, because SetFinish works on the area chosen last.
    _currentType = area;
    ColorPicker* p = picker.get();
    if (!p) return;
    if (!p->gameObject().activeSelf()) p->gameObject().setActive(true);
    // The old listener goes before the picker gets its new colour, or the area chosen earlier
    // could be painted with it. The new one is added last, so that filling the picker does not
    // count as a change to pay for.
    p->onColorChanged().removeAllListeners();
    Color c = GetCurrentColorOrPreview(area);
    c.a = 1;
    p->setStartingColor(c);
    p->setColorWithoutNotify(c);
    Ref<GaragePaintCarManager> ini = this;
    p->onColorChanged().addListener([ini, area](Color baru) {
        if (GaragePaintCarManager* m = ini.get()) m->ApplyPreviewColor(area, baru);
    });
}

// An unpaid preview comes first, then the saved colour; white is the answer when nothing is saved
// or the saved text cannot be read.
Color GaragePaintCarManager::GetCurrentColorOrPreview(CarPaintType area) const {
    if (auto it = pendingChanges.find(area); it != pendingChanges.end()) return it->second;
    const std::string car = CurrentCarID();
    if (!car.empty()) {
        const PreferenceStore& prefs = PreferenceStore::shared();
        const std::string kunci = CarColorLoader::KunciWarna(car, NamaArea(area));
        if (prefs.hasKey(kunci))
            if (const auto c = WarnaMobil::Baca(prefs.getString(kunci))) return *c;
    }
    return Color{1, 1, 1, 1};
}

// Nothing is stored here. The map keeps one colour per area, so dragging through many shades
// leaves only the last one to buy.
void GaragePaintCarManager::ApplyPreviewColor(CarPaintType area, const Color& c) {
    for (PaintablePartMobil* p : GetParts())
        if (p->partType == area) p->SetWarna(c);
    pendingChanges[area] = c;
}

void GaragePaintCarManager::SetFinish(int index) {
    // The value returned by JepitFinish goes to both the meshes and the map, so what is bought
    // matches what was shown.
    const int i = PaintablePartMobil::JepitFinish(index);
    for (PaintablePartMobil* p : GetParts())
        if (p->partType == _currentType) p->SetFinish(i);
    pendingFinish[_currentType] = i;
}

void GaragePaintCarManager::LoadSavedColors() {
    if (GameObject* car = CurrentCar(); car && !CurrentCarID().empty()) CarColorLoader::WarnaTersimpan(*car, CurrentCarID());
}

void GaragePaintCarManager::LoadSavedFinish() {
    if (GameObject* car = CurrentCar(); car && !CurrentCarID().empty()) CarColorLoader::FinishTersimpan(*car, CurrentCarID());
}

void GaragePaintCarManager::ConfirmPurchaseAndSave() {
    if (pendingChanges.empty() && pendingFinish.empty()) {
        ShowPopupMessage("Gak ada perubahan bro!");
        return;
    }
    // The balance is 0 without an economy manager. Too little money only adds a line to the
    // question; whether the sale goes through is settled in ProcessTransaction.
    const EconomyManager* e = EconomyManager::Instance.get();
    const int64_t saldo = e ? e->GetMoney() : 0;
    std::string pesan = TextFormat::format("Cat mobil ini?\n\nHarga : Rp {0:N0}\nKoin kamu : Rp {1:N0}", int64_t(paintCost), saldo);
    if (saldo < paintCost) pesan += "\n\n<color=red>Koin kamu kurang!</color>";
    Ref<GaragePaintCarManager> ini = this;
    auto bayar = [ini] {
        if (GaragePaintCarManager* m = ini.get()) m->ProcessTransaction();
    };
    // The car shop's dialog is preferred over the global one. With neither, nothing is charged and
    // the changes stay pending.
    if (CarModShopUI* ui = CarModShopUI::Instance.get()) {
        ui->ShowConfirm(pesan, bayar);
    } else if (GlobalUIManager* g = GlobalUIManager::Instance.get()) {
        g->ShowPurchaseConfirmation("Paket Cat Mobil", paintCost, nullptr, bayar);
    }
}

void GaragePaintCarManager::ProcessTransaction() {
    const std::string car = CurrentCarID();
    // Checked before any money is taken, because the car id is part of every key the purchase is
    // saved under.
    if (car.empty()) {
        ShowPopupMessage("Mobil belum kepilih!");
        return;
    }
    EconomyManager* e = EconomyManager::Instance.get();
    // The price is flat: one area or five, with or without finishes, cost a single paintCost. Keys
    // are written only after the spend succeeds.
    if (e && e->TrySpendMoney(int64_t(paintCost))) {
        PreferenceStore& prefs = PreferenceStore::shared();
        for (const auto& [area, c] : pendingChanges) prefs.setString(CarColorLoader::KunciWarna(car, NamaArea(area)), WarnaMobil::Tulis(c));
        for (const auto& [area, f] : pendingFinish) prefs.setInt(CarColorLoader::KunciFinish(car, NamaArea(area)), f);
        ZupSimpanPrefs::Minta();
        bunyi(AudioID::Buy_Success);
        Log::info("✅ [CarPaint] Cat + finish mobil dibeli & disimpan.");
        // Emptied once paid, so that closing the menu does not treat the bought paint as
        // cancelled. A failed payment leaves both maps filled and the player can try again.
        pendingChanges.clear();
        pendingFinish.clear();
        return;
    }
    // A spend the economy's pending conversion refused leaves a balance that may cover the cost:
    // a shortfall is only told when there is one.
    const int64_t saldo = e ? e->GetMoney() : 0;
    // With a cost of 50000 and a balance of 30000 the message names 20000.
    if (saldo < paintCost) ShowPopupMessage(TextFormat::format("Duit kurang Rp {0:N0} buat ngecat!", int64_t(paintCost) - saldo));
    bunyi(AudioID::Buy_Fail);
}

void GaragePaintCarManager::ClosePaintMenu() {
    // Has to run before the maps are emptied, as they are the only sign that the car wears unpaid
    // paint.
    if (!pendingChanges.empty() || !pendingFinish.empty()) {
        Log::info("⚠️ [CarPaint] Batal beli: balikin warna & finish asli...");
        LoadSavedColors();
        LoadSavedFinish();
    }
    pendingChanges.clear();
    pendingFinish.clear();
    aktif(paintPanel, false);
    aktif(modPanelToHide, true);
    if (ColorPicker* p = picker.get()) p->gameObject().setActive(false);
    if (GarageCamera* cam = carCamera.get()) cam->ResetView();
}

// Uses the car shop's message box if there is one, else the global one; with neither, the message
// is dropped.
void GaragePaintCarManager::ShowPopupMessage(const std::string& pesan) {
    if (CarModShopUI* ui = CarModShopUI::Instance.get()) {
        ui->ShowMessage(pesan);
    } else if (GlobalUIManager* g = GlobalUIManager::Instance.get()) {
        g->ShowErrorMessage(pesan);
    }
}

}  // namespace zup::game
