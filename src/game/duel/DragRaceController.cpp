#include "game/duel/DragRaceController.h"

#include <algorithm>

#include "game/duel/DragStripFinishTrigger.h"
#include "game/duel/DuelHUD.h"
#include "game/duel/DuelManager.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RideTouchControls.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/ShellUi.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace zup::game {

namespace {

constexpr float kCariJeda = 0.2f, kCariBatas = 5;

DuelManager* dm() { return DuelManager::Instance.get(); }

/// The local player's networked view on the object or a parent; null for anything else.
GameObject* objekViewLokal(GameObject& g) {
    for (Transform* t = &g.transform(); t; t = t->parent()) {
        const BikeNetView* v = BikeNetView::of(t->gameObject());
        if (!v) continue;
        return v->viewId() != 0 && v->isMine() ? &t->gameObject() : nullptr;
    }
    return nullptr;
}

}  // namespace

void DragRaceController::awake() { claimSingleton(Instance, this); }

void DragRaceController::start() {
    if (Instance.get() != this) return;
    SetAlpha(0);
    if (DuelHUD* h = DuelHUD::Instance.get()) h->HideAll();
    Ref<DragRaceController> self = this;
    tMulai_ = DuelManager::OnDuelStart().add([self](const NetPlayer* a, const NetPlayer* b, DuelManager::DuelType type) {
        if (DragRaceController* c = self.get(); c && type == DuelManager::DuelType::DragRace) c->OnDuelStart(a, b);
    });
    tAkhir_ = DuelManager::OnDuelEnd().add([self](const NetPlayer* w, const NetPlayer* l, float, float) {
        if (DragRaceController* c = self.get()) c->OnDuelSelesai(w, l);
    });
    tBatal_ = DuelManager::OnDuelNoContest().add([self](const std::string& alasan) {
        if (DragRaceController* c = self.get()) c->OnDuelBatal(alasan);
    });
    tLewat_ = DragStripFinishTrigger::OnPlayerCrossed().add([self](int actor, float kmh) {
        if (DragRaceController* c = self.get()) c->OnPlayerCrossed(actor, kmh);
    });
}

void DragRaceController::onDestroy() {
    DuelManager::OnDuelStart().remove(tMulai_);
    DuelManager::OnDuelEnd().remove(tAkhir_);
    DuelManager::OnDuelNoContest().remove(tBatal_);
    DragStripFinishTrigger::OnPlayerCrossed().remove(tLewat_);
    if (Instance.get() == this) Instance = {};
}

int DragRaceController::aktorLokal() const {
    DuelManager* d = dm();
    return d ? d->AktorLokal() : -1;
}

void DragRaceController::OnDuelStart(const NetPlayer* a, const NetPlayer* b) {
    const int aku = aktorLokal();
    const bool sayaA = a && a->actorNumber == aku, sayaB = b && b->actorNumber == aku;
    if (aku < 1 || (!sayaA && !sayaB)) {
        Log::info("[DragRaceController] 👀 Spectator: " + (a ? a->nickname : std::string("?")) + " vs " +
                  (b ? b->nickname : std::string("?")) + " — skip BeginDuelSequence.");
        return;
    }
    if (_duelSequenceRunning) {
        Log::warning("[DragRaceController] OnDuelStart fired tapi sequence udah jalan — SKIP duplicate.");
        return;
    }
    _duelSequenceRunning = true;
    _actorA = a->actorNumber;
    _actorB = b->actorNumber;
    _myActorNr = aku;
    _raceStarted = _raceEnded = _go = false;
    _myFinishTime = -1;
    _opponentActorNr = sayaA ? _actorB : _actorA;
    startRoutine(Sequence());
}

bool DragRaceController::CariSekali() {
    for (GameObject* g : GameObject::findGameObjectsWithTag("PlayerMotor")) {
        GameObject* v = objekViewLokal(*g);
        if (!v) continue;
        if (RodalajuBikeController* c = g->getComponentInChildren<RodalajuBikeController>()) {
            _localMotor = v;
            _localBikeController = c;
            return true;
        }
    }
    for (RodalajuBikeController* c : findObjectsOfType<RodalajuBikeController>()) {
        if (GameObject* v = objekViewLokal(c->gameObject())) {
            _localMotor = v;
            _localBikeController = c;
            return true;
        }
    }
    return false;
}

Routine DragRaceController::CariMotorLokal() {
    if (_localMotor && _localBikeController) co_return;
    for (float waktu = 0;; waktu += kCariJeda) {
        if (CariSekali()) co_return;
        if (waktu >= kCariBatas) break;
        co_await waitSeconds(kCariJeda);
    }
    Log::error("[DragRaceController] Local motor tidak ditemukan!");
}

Routine DragRaceController::Sequence() {
    co_await CariMotorLokal();
    RodalajuBikeController* c = _localBikeController.get();
    if (c) {
        c->setEnabled(false);
        c->SetPhysicsFrozen(true);
    }
    TampilTombol(false);
    co_await Fade(1);
    Teleport();
    co_await waitSeconds(0.3f);
    co_await Fade(0);

    DuelHUD* hud = DuelHUD::Instance.get();
    if (!hud) {
        co_await FallbackCountdown();
        Release();
        co_return;
    }
    DuelManager* d = dm();
    const double go = d ? d->RaceGoTime() : 0;
    Ref<DragRaceController> self = this;
    auto saatGo = [self] {
        if (DragRaceController* s = self.get()) {
            s->Release();
            if (DuelHUD* h = DuelHUD::Instance.get()) h->StartRaceTimer();
            s->_go = true;
        }
    };
    if (d && d->KlienSiap() && go > d->JamServer()) hud->StartCountdownAt(go, saatGo);
    else hud->StartCountdown(saatGo);
    co_await waitUntil([this] { return _go; });
}

Routine DragRaceController::FallbackCountdown() {
    for (const char* angka : {"3", "2", "1"}) {
        Log::info(std::string("[DragRaceController] Countdown: ") + angka);
        co_await waitSeconds(countdownDelay);
    }
    Log::info("[DragRaceController] Countdown: GO!");
    co_await waitSeconds(goShowDuration);
}

Routine DragRaceController::Fade(float target) {
    Image* img = fadeOverlay.get();
    if (!img) co_return;
    const float dari = img->color().a;
    for (float t = 0; t < fadeDuration; t += Time::deltaTime()) {
        if (!(img = fadeOverlay.get())) co_return;
        SetAlpha(dari + (target - dari) * std::clamp(t / fadeDuration, 0.0f, 1.0f));
        co_await nextFrame();
    }
    SetAlpha(target);
}

void DragRaceController::SetAlpha(float a) {
    Image* img = fadeOverlay.get();
    if (!img) return;
    Color c = img->color();
    c.a = a;
    img->setColor(c);
    // Only a visible curtain may catch touches.
    img->setRaycastTarget(a > 0.01f);
}

void DragRaceController::Teleport() {
    RodalajuBikeController* c = _localBikeController.get();
    if (!c) {
        Log::error("[DragRaceController] Bike controller null — teleport dibatalkan.");
        return;
    }
    const bool laneA = _myActorNr == _actorA;
    Transform* lane = (laneA ? spawnLaneA : spawnLaneB).get();
    if (!lane) {
        Log::warning(std::string("[DragRaceController] Spawn point lane ") + (laneA ? "A" : "B") + " kosong — teleport dilewati.");
        return;
    }
    const Vector3 p = lane->position();
    const Vector3 e = lane->rotation().eulerAngles();
    c->TeleportTo(p, lane->rotation());
    Log::info(TextFormat::format("[DragRaceController] Teleported to lane {0} at ({1:F1}, {2:F1}, {3:F1}) rot=({4:F1}, {5:F1}, {6:F1})",
                                 laneA ? "A" : "B", double(p.x), double(p.y), double(p.z), double(e.x), double(e.y),
                                 double(e.z)));
}

void DragRaceController::Bebaskan() {
    if (RodalajuBikeController* c = _localBikeController.get()) {
        c->SetPhysicsFrozen(false);
        c->setEnabled(true);
    }
    TampilTombol(true);
}

void DragRaceController::Release() {
    Bebaskan();
    _raceStarted = true;
    _raceStartTime = Time::time();
}

void DragRaceController::TampilTombol(bool on) {
    for (const Ref<GameObject>& g : gasBrakeButtons)
        if (GameObject* x = g.get()) x->setActive(on);
}

void DragRaceController::OnPlayerCrossed(int actor, float topKmh) {
    if (!_raceStarted || _raceEnded || actor != _myActorNr || _myFinishTime >= 0) return;
    DuelManager* d = dm();
    float waktu = d && d->RaceGoTime() > 0 ? float(d->JamServer() - d->RaceGoTime()) : Time::time() - _raceStartTime;
    waktu = std::max(0.0f, waktu);
    _myFinishTime = waktu;
    if (DuelHUD* h = DuelHUD::Instance.get()) {
        h->StopRaceTimer();
        h->ShowFinishedWaiting();
    }
    Log::info(TextFormat::format("[DragRaceController] Gw finish! Time: {0:F2}s | Top: {1:F0} km/h", double(waktu), double(topKmh)));
    if (d) d->ReportLocalFinish(waktu);
}

void DragRaceController::OnDuelSelesai(const NetPlayer* menang, const NetPlayer* kalah) {
    const int aku = aktorLokal();
    if (aku < 1 || !((menang && menang->actorNumber == aku) || (kalah && kalah->actorNumber == aku))) return;
    _raceEnded = true;
    _duelSequenceRunning = false;
    Bebaskan();
    for (DragStripFinishTrigger* t : findObjectsOfType<DragStripFinishTrigger>()) t->ResetTrigger();
}

void DragRaceController::OnDuelBatal(const std::string& alasan) {
    // A no-contest reaches only the pair; a client that ran no sequence has nothing to free.
    if (!_duelSequenceRunning && !_raceStarted) return;
    Log::warning("[DragRaceController] ⚖️ Duel batal (no-contest): " + alasan);
    _raceEnded = true;
    _duelSequenceRunning = false;
    Bebaskan();
    for (DragStripFinishTrigger* t : findObjectsOfType<DragStripFinishTrigger>()) t->ResetTrigger();
}

DragRaceController* DragRaceController::BangunDiMap() {
    GameObject* a = GameObject::find("DragStrip/DragLaneA");
    GameObject* b = GameObject::find("DragStrip/DragLaneB");
    GameObject* finish = GameObject::find("DragStrip/DragFinish");
    if (!a || !b || !finish) return nullptr;
    GameObject* go = GameObject::create("DragRaceController");
    go->setActive(false);
    auto* c = go->addComponent<DragRaceController>();
    c->spawnLaneA = &a->transform();
    c->spawnLaneB = &b->transform();
    // Above every other layer of the map, the room's and the duel's.
    Canvas* kanvas = ui::kanvas("DuelFade", 500);
    Image* tirai = ui::gambar(kanvas->transform(), "Tirai", {0, 0}, {1, 1}, Color{0, 0, 0, 0});
    c->fadeOverlay = tirai;
    const std::string kelompok = std::string(RideTouchControls::kCanvas) + "/" + RideTouchControls::kGroup + "/";
    for (const char* nama : {"Accelerate", "Brake"})
        if (GameObject* t = GameObject::find(kelompok + nama)) c->gasBrakeButtons.push_back(t);
    if (!finish->getComponent<DragStripFinishTrigger>()) finish->addComponent<DragStripFinishTrigger>();
    go->setActive(true);
    return c;
}

}  // namespace zup::game
