/*
 * Moves the player's bike between riding and part placement. start() turns the path list into
 * objects and launches a routine that searches for the bike until one is known. ToggleEditMode()
 * makes sure it holds the right bike, flips isEditing, and then switches the controller, the body,
 * the riding controls, the part colliders and the editor. The editor is reached through the hooks
 * in kaitFitment(), so the switch also works where they are unset.
 */
#include "game/hud/widgets/GameplayEditButton.h"

#include "game/hud/widgets/KaitFitment.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/scenedata/SceneUi.h"

namespace zup::game {

namespace {

GameObject* motorPemain() {
    GameplayManager* gm = GameplayManager::Instance.get();
    return gm ? gm->playerMotorObject.get() : nullptr;
}

}  // namespace

RodalajuBikeController* GameplayEditButton::dariObjek(GameObject& motor) {
    if (auto* c = motor.getComponent<RodalajuBikeController>()) return c;
    return motor.getComponentInChildren<RodalajuBikeController>(false);
}

void GameplayEditButton::awake() {
    // The first live instance keeps the slot; a later one leaves it alone, and onDestroy() clears
    // it just for its owner.
    if (!Instance || Instance.get() == this) Instance = this;
}

void GameplayEditButton::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void GameplayEditButton::start() {
    const Scene scene = gameObject().scene();
    size_t mulai = 0;
    // Runs one step past the end so that the last path needs no comma after it. "A/B,,C" gives
    // "A/B" and "C"; the empty piece is skipped. Spaces are not trimmed.
    for (size_t i = 0; i <= jalurUi_.size(); ++i) {
        if (i < jalurUi_.size() && jalurUi_[i] != ',') continue;
        if (i > mulai) {
            const std::string j = jalurUi_.substr(mulai, i - mulai);
            if (GameObject* g = scene.findPath(j)) uiGameplayElements.emplace_back(g);
            else Log::warning("[EditButton] objek UI '" + j + "' tidak ada di scene");
        }
        mulai = i + 1;
    }
    const KaitFitment& k = kaitFitment();
    if (GameObject* f = k.editor ? k.editor() : nullptr) f->setActive(true);
    else Log::error("\xE2\x9B\x94 ERROR: Slot 'Fitment Manager' KOSONG! Drag dulu!");
    startRoutine(cariMotor());
}

Routine GameplayEditButton::cariMotor() {
    // The condition is tested again after each wait, so the search also ends when ToggleEditMode()
    // has set a bike meanwhile. The manager's bike is preferred over a local one found in the
    // scene.
    while (!bikeController) {
        RodalajuBikeController* ketemu = nullptr;
        if (GameObject* m = motorPemain()) ketemu = dariObjek(*m);
        if (!ketemu) ketemu = CariMotorLokal();
        if (ketemu) {
            bikeController = ketemu;
            Log::info("\xE2\x9C\x85 RADAR: SUKSES! Motor ditemukan: " + ketemu->gameObject().name());
            break;
        }
        co_await waitSeconds(1.0f);
    }
}

RodalajuBikeController* GameplayEditButton::CariMotorLokal() {
    const auto semua = findObjectsOfType<RodalajuBikeController>(false);
    for (RodalajuBikeController* c : semua) {
        // No network view, no view id, or an own view.
        if (BikeNetView::isLocal(c->gameObject())) return c;
    }
    if (!semua.empty())
        Log::info("[EditButton] \xE2\x8F\xB3 Ada " + std::to_string(semua.size()) +
                  " motor di scene, belum ada yang milik kita \xE2\x80\x94 nunggu.");
    return nullptr;
}

void GameplayEditButton::SetGameplayUIActive(bool isActive) {
    for (const auto& g : uiGameplayElements)
        if (GameObject* o = g.get()) o->setActive(isActive);
}

void GameplayEditButton::ToggleEditMode() {
    GameObject* motor = motorPemain();
    // The bike is compared with the player's current one on entry, as it may have been replaced.
    // On leaving this is skipped, so that the bike that was stopped is the one released.
    if (!isEditing && motor) {
        RodalajuBikeController* kini = bikeController.get();
        if (!kini || &kini->transform().root().gameObject() != motor)
            if (RodalajuBikeController* c = dariObjek(*motor)) bikeController = c;
    }
    // One immediate search is tried; if it fails, the return comes before isEditing flips, so
    // nothing is half switched.
    if (!bikeController) {
        Log::error("\xE2\x9D\x8C SABAR BOS! Motor belum ketemu. Tunggu spawn selesai.");
        RodalajuBikeController* c = CariMotorLokal();
        if (!c) return;
        bikeController = c;
    }
    RodalajuBikeController& bike = *bikeController;
    GameObject& akar = bike.transform().root().gameObject();
    RideBody* body = akar.getComponentInChildren<RideBody>(true);
    isEditing = !isEditing;
    const KaitFitment& f = kaitFitment();
    const bool adaEditor = f.toggle && f.editor && f.editor();
    if (!isEditing) {
        Log::info("\xF0\x9F\x8F\x81 Balik Balapan");
        if (adaEditor) f.toggle(false);
        SetGameplayUIActive(true);
        if (body) body->setKinematic(false);
        bike.setEnabled(true);
        if (aturKoliderBody) aturKoliderBody(akar, false);
    } else {
        Log::info("\xF0\x9F\x94\xA7 Masuk Mode Edit");
        // The controller stops before the body turns kinematic, which keeps forces from moving the
        // bike during editing. Leaving frees the body first and then enables the controller.
        bike.setEnabled(false);
        if (body) body->setKinematic(true);
        SetGameplayUIActive(false);
        if (aturKoliderBody) aturKoliderBody(akar, true);
        if (adaEditor) f.toggle(true);
    }
}

void installGameplayEditButton() {
    SceneUi::registerComponent("GameplayEditButton", [](GameObject& o, const std::string& arg) {
        // The list must be stored before start() runs, because it is split there.
        o.addComponent<GameplayEditButton>()->setJalurUi(arg);
    });
    SceneUi::registerMethod("GameplayEditButton.ToggleEditMode", [](GameObject& target) {
        if (auto* e = target.getComponent<GameplayEditButton>()) e->ToggleEditMode();
    });
}

}  // namespace zup::game
