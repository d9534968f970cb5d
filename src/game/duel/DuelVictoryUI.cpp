/*
 * Shows a duel's outcome to its riders and then brings the local bike back to the meeting point.
 * DuelManager's events lead to a result or no-contest page, which starts a countdown; its end or a
 * button press leads to BackToLobby, which hides the panel, moves the bike and lets the duel
 * manager reset. The move leaves a hold in tahan_ that update drives over the next frames, with
 * the bike's network views switched off until the hold hands them back. BangunDiMap creates the
 * widgets that the other methods fill, but leaves lobbyReturnPoint for its caller to set.
 */
#include "game/duel/DuelVictoryUI.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/camera/FreeOrbitCamera.h"
#include "game/duel/DuelManager.h"
#include "game/duel/DuelPopupGaya.h"
#include "game/duel/DuelStatsTracker.h"
#include "game/netsync/MotorNetworkSync.h"
#include "game/netsync/NetTransformView.h"
#include "game/online/TitikGridMabar.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/components/Physics.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Number of updates in which drift is corrected and the bike's network views stay off.
constexpr int kFrameTahan = 5;
// Smaller movements are left alone, so the bike can settle without being put back each frame.
constexpr float kJarakTahan = 0.5f;

// An unset or vanished reference is skipped, so a panel lacking some widget still works.
void tampil(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->setActive(on);
}

void teks(const Ref<Text>& t, const std::string& isi) {
    if (Text* x = t.get()) x->setText(isi);
}

std::string rekorLokal() {
    DuelStatsTracker* s = DuelStatsTracker::Instance.get();
    DuelManager* d = DuelManager::Instance.get();
    if (!s) return {};
    // A throwaway player is enough: the tracker recognises the local player by the actor number
    // inside a room and by isLocal outside one, and then answers from its own fields.
    NetPlayer aku;
    aku.actorNumber = d ? d->AktorLokal() : -1;
    aku.isLocal = true;
    return "Record: " + s->GetFormattedRecord(&aku);
}

int64_t taruhan() {
    DuelManager* d = DuelManager::Instance.get();
    return d ? d->CurrentBet() : 0;
}

}  // namespace

// The product is taken in double and rounded, not cut off: 10.8999996 gives 1089.99996 and so
// 1090, where truncation would give 1089.
long long DuelVictoryUI::Ratusan(float seconds) { return std::llround(double(seconds) * 100); }

std::string DuelVictoryUI::FormatTime(float seconds) {
    // Rounded as the duel's log lines round the arbiter's times: 10.9 s stored as 10.8999996 is 10.90s.
    const long long r = std::max(Ratusan(seconds), 0LL);
    return TextFormat::format("{0}.{1:00}s", r / 100, int(r % 100));
}

void DuelVictoryUI::awake() { claimSingleton(Instance, this); }

void DuelVictoryUI::start() {
    // A second panel that lost the claim in awake stops here, so it neither hides anything nor
    // reacts to duel events.
    if (Instance.get() != this) return;
    HideAll();
    // The handlers capture a Ref instead of the raw pointer and test it at each call, so one that
    // fires after the panel is gone does nothing.
    Ref<DuelVictoryUI> self = this;
    for (Ref<Button>* b : {&btnBackToLobby, &btnBackToLobbyLose})
        if (Button* x = b->get()) x->onClick().addListener([self] {
                if (DuelVictoryUI* u = self.get()) u->BackToLobby();
            });
    // The event belongs to DuelManager and not to this panel, so the token is kept for onDestroy
    // to remove the handler.
    tAkhir_ = DuelManager::OnDuelEnd().add([self](const NetPlayer* w, const NetPlayer* l, float tw, float tl) {
        if (DuelVictoryUI* u = self.get()) u->OnDuelEnd(w, l, tw, tl);
    });
    tBatal_ = DuelManager::OnDuelNoContest().add([self](const std::string& r) {
        if (DuelVictoryUI* u = self.get()) u->OnDuelNoContestHandler(r);
    });
}

void DuelVictoryUI::onDestroy() {
    DuelManager::OnDuelEnd().remove(tAkhir_);
    DuelManager::OnDuelNoContest().remove(tBatal_);
    if (Instance.get() == this) Instance = {};
}

bool DuelVictoryUI::Terbuka() const { return panelVictory && panelVictory->activeSelf(); }

void DuelVictoryUI::OnDuelEnd(const NetPlayer* winner, const NetPlayer* loser, float winnerTime, float loserTime) {
    DuelManager* d = DuelManager::Instance.get();
    const int aku = d ? d->AktorLokal() : -1;
    // Either pointer may be null, so each is tested before its actor number is read. A client
    // matching neither rider is a spectator: it gets a log line, and its bike stays where it is.
    if (winner && winner->actorNumber == aku) return ShowResult(true, winner, loser, winnerTime, loserTime);
    if (loser && loser->actorNumber == aku) return ShowResult(false, winner, loser, winnerTime, loserTime);
    Log::info("[DuelVictoryUI] 👀 Spectator: " + (winner ? winner->nickname : std::string("?")) + " vs " +
              (loser ? loser->nickname : std::string("?")) + " — skip ShowResult (no panel, no teleport).");
}

void DuelVictoryUI::OnDuelNoContestHandler(const std::string& reason) { ShowNoContest(reason); }

void DuelVictoryUI::ShowResult(bool iWon, const NetPlayer* winner, const NetPlayer* loser, float winnerTime,
                               float loserTime) {
    // Clears the page of an earlier result first, so the win and lose pages never show together.
    // The pages are children of panelVictory, which must be active as well for one of them to be
    // seen.
    HideAll();
    // The gap between the two shown times, so a tie shown as 10.90s and 10.90s is 0.00s apart.
    const long long beda = std::llabs(Ratusan(loserTime) - Ratusan(winnerTime));
    // Times of 10.90 and 11.25 are 1090 and 1125 hundredths, so 35 apart, shown as 0.35s.
    const std::string selisih = TextFormat::format("{0}.{1:00}s", beda / 100, int(beda % 100));
    tampil(panelVictory, true);
    const int64_t bet = taruhan();
    const std::string uangMenang = bet > 0 ? TextFormat::format("\n💰 +Rp {0:N0}", bet) : "";
    if (iWon) {
        tampil(panelWin, true);
        teks(txtWinTitle, "MENANG!");
        // A rival who left the room mid-duel has no time to compare.
        teks(txtWinTime, loser ? "Waktu: " + FormatTime(winnerTime) + uangMenang : "Menang, lawan keluar room" + uangMenang);
        teks(txtWinTimeDiff, loser ? "Unggul " + selisih : std::string());
        if (DuelStatsTracker::Instance) teks(txtWinRecord, rekorLokal());
    } else {
        tampil(panelLose, true);
        teks(txtLoseTitle, "KALAH!");
        teks(txtLoseName, (winner ? winner->nickname : std::string("Lawan")) + " menang");
        teks(txtLoseTime, "Waktu lo: " + FormatTime(loserTime) + (bet > 0 ? TextFormat::format("\n💸 -Rp {0:N0}", bet) : ""));
        teks(txtLoseTimeDiff, "Selisih " + selisih);
        if (DuelStatsTracker::Instance) teks(txtLoseRecord, rekorLokal());
    }
    Log::info(std::string("[DuelVictoryUI] Hasil: ") + (iWon ? "MENANG!" : "KALAH!"));
    // Comes last because a delay of zero or less goes back at once and hides the panel; anything
    // shown after that would stay open.
    mulaiHitungKembali();
}

// The win page is reused for a cancelled duel, so all four of its texts are overwritten; the
// record is emptied so that one from an earlier win doesn't remain.
void DuelVictoryUI::ShowNoContest(const std::string& reason) {
    HideAll();
    tampil(panelVictory, true);
    tampil(panelWin, true);
    const int64_t bet = taruhan();
    teks(txtWinTitle, "DUEL BATAL");
    teks(txtWinTime, reason + (bet > 0 ? TextFormat::format("\n💰 Taruhan Rp {0:N0} balik", bet) : ""));
    teks(txtWinTimeDiff, "Seri — gak ada yg menang");
    teks(txtWinRecord, "");
    Log::info("[DuelVictoryUI] Hasil: DUEL BATAL");
    mulaiHitungKembali();
}

void DuelVictoryUI::HideAll() {
    tampil(panelWin, false);
    tampil(panelLose, false);
    tampil(panelVictory, false);
}

// An empty _kembaliDalam means that no countdown runs, which a plain zero could not tell apart
// from one that has just ended.
void DuelVictoryUI::mulaiHitungKembali() {
    _kembaliDalam = autoReturnDelay;
    if (autoReturnDelay <= 0) {
        _kembaliDalam.reset();
        BackToLobby();
        return;
    }
    // Written here as well as in update, so the text is right from the moment the page opens.
    // Rounding up keeps the number from reaching 0 while time is left: 14.2 shows 15 and 0.3 shows
    // 1.
    teks(txtAutoReturn, TextFormat::format("Kembali dalam {0}...", int(std::ceil(autoReturnDelay))));
}

void DuelVictoryUI::update() {
    if (_kembaliDalam) {
        // The remaining time is shown first and reduced afterwards, so the return comes one update
        // after it has run out. With 15 s and steps of 0.5 s, 30 updates show 15 down to 1 and the
        // 31st goes back.
        if (*_kembaliDalam > 0) {
            teks(txtAutoReturn, TextFormat::format("Kembali dalam {0}...", int(std::ceil(*_kembaliDalam))));
            *_kembaliDalam -= Time::deltaTime();
        } else {
            _kembaliDalam.reset();
            BackToLobby();
        }
    }
    // Independent of the countdown, which BackToLobby has already cleared by the time a hold
    // begins.
    if (tahan_.aktif) jalanTahan();
}

void DuelVictoryUI::BackToLobby() {
    Log::info("[DuelVictoryUI] 🏠 BackToLobby called");
    // Stops the timer when a button was pressed, otherwise the countdown would later move the bike
    // a second time.
    _kembaliDalam.reset();
    HideAll();
    TeleportToLobby();
    DuelManager* d = DuelManager::Instance.get();
    // Any other state means the manager is busy with a duel, which a late return from the previous
    // result must not reset.
    if (d && (d->CurrentState() == DuelManager::DuelState::Idle || d->CurrentState() == DuelManager::DuelState::Ended))
        d->ResetState();
}

void DuelVictoryUI::TeleportToLobby() {
    if (!lobbyReturnPoint) {
        Log::error("[DuelVictoryUI] ❌ lobbyReturnPoint NULL — assign di Inspector!");
        return;
    }
    const auto motor = findObjectsOfType<RodalajuBikeController>();
    for (RodalajuBikeController* c : motor) {
        GameObject& root = c->transform().root().gameObject();
        // Other riders' bikes in the scene carry the same controller, so the network view on the
        // root decides which one is ours. The tag is tried only when no bike passes this test.
        if (BikeNetView::of(root) && BikeNetView::isLocal(root)) return DoTeleport(root, "view lokal");
    }
    if (GameObject* g = GameObject::findWithTag("PlayerMotor")) return DoTeleport(*g, "tag PlayerMotor");
    Log::error("[DuelVictoryUI] Motor lokal tidak ketemu (" + std::to_string(motor.size()) + " motor di scene).");
}

void DuelVictoryUI::DoTeleport(GameObject& bike, const std::string& label) {
    if (!lobbyReturnPoint) return;
    Tahan& t = tahan_;
    // A fresh record sets the frame count and the check timer back to zero, so the hold runs its
    // full length for this move.
    t = Tahan{};
    t.motor = &bike;
    t.pos = TitikKembali(bike);
    t.rot = lobbyReturnPoint->rotation();
    // The bike's pose is not streamed while it is put back: copies would see it slide there.
    if (MotorNetworkSync* s = bike.getComponentInChildren<MotorNetworkSync>()) {
        // The present state is noted rather than assumed, so a view that was already off is not
        // switched on when the hold ends.
        t.sinkronTadi = s->enabled();
        s->setEnabled(false);
    }
    if (NetTransformView* v = bike.getComponentInChildren<NetTransformView>()) {
        t.transformTadi = v->enabled();
        v->setEnabled(false);
    }
    if (RodalajuBikeController* c = bike.getComponentInChildren<RodalajuBikeController>()) c->TeleportTo(t.pos, t.rot);
    else bike.transform().setPositionAndRotation(t.pos, t.rot);
    // Hands the changed transforms to physics at once, so the next query or step works with the
    // new pose and not the old one.
    Physics::syncTransforms();
    t.aktif = true;
    Log::info(TextFormat::format("[DuelVictoryUI] Motor ({0}) dipindah ke {1} ({2:F1}, {3:F1}, {4:F1})", label,
                                 lobbyReturnPoint->gameObject().name(), double(t.pos.x), double(t.pos.y), double(t.pos.z)));
}

Vector3 DuelVictoryUI::TitikKembali(const GameObject& bike) const {
    // Both riders come back at once: each takes his own spot of the room's grid beside the point.
    const Transform& p = *lobbyReturnPoint;
    std::vector<Vector3> ada;
    for (RodalajuBikeController* c : findObjectsOfType<RodalajuBikeController>()) {
        const Transform& t = c->transform();
        // The bike's own controller is left out, whether it sits on the bike itself or on a child;
        // otherwise its present position would count as taken by someone else.
        if (&t != &bike.transform() && !t.isChildOf(bike.transform())) ada.push_back(t.position());
    }
    DuelManager* d = DuelManager::Instance.get();
    // The actor number goes in so that riders returning together ask for different spots; 1 stands
    // in when there is no duel manager.
    const int aktor = d ? d->AktorLokal() : 1;
    return TitikGridMabar::TitikBebas(p.position(), p.right(), p.forward(), aktor, ada);
}

void DuelVictoryUI::jalanTahan() {
    Tahan& t = tahan_;
    GameObject* bike = t.motor.get();
    // The bike may be destroyed during the hold; then there is nothing left to restore, and the
    // hold just ends.
    if (!bike) return void(t.aktif = false);
    // Two phases: the first five updates correct drift, and later ones only count time for the
    // final check. Updates one to four leave at the inner return; the fifth goes on to restore the
    // views and the camera.
    if (t.frame < kFrameTahan) {
        ++t.frame;
        if (Vector3::distance(bike->transform().position(), t.pos) > kJarakTahan) {
            Log::warning("[DuelVictoryUI] Motor bergeser dari titik kumpul — dikembalikan.");
            if (RodalajuBikeController* c = bike->getComponentInChildren<RodalajuBikeController>()) c->TeleportTo(t.pos, t.rot);
            else bike->transform().setPositionAndRotation(t.pos, t.rot);
            Physics::syncTransforms();
        }
        if (t.frame < kFrameTahan) return;
        // Restored after the fifth drift check, so streaming resumes from a corrected pose.
        if (MotorNetworkSync* s = bike->getComponentInChildren<MotorNetworkSync>()) s->setEnabled(t.sinkronTadi);
        if (NetTransformView* v = bike->getComponentInChildren<NetTransformView>()) v->setEnabled(t.transformTadi);
        if (FreeOrbitCamera* cam = FreeOrbitCamera::Instance.get()) {
            cam->SetTarget(&bike->transform());
            // The offset is in world axes and ignores the bike's heading. For a bike at (10, 0,
            // 20) the camera goes to (10, 3, 15) and looks at (10, 1, 20).
            cam->transform().setPosition(t.pos + Vector3(0, 3, -5));
            cam->transform().lookAt(t.pos + Vector3(0, 1, 0));
        }
        return;
    }
    t.cek += Time::deltaTime();
    if (t.cek < 0.5f) return;
    // The check runs once and only reports: a bike more than 5 away by now is logged as an error
    // but not moved again.
    t.aktif = false;
    const Vector3 p = bike->transform().position();
    if (Vector3::distance(p, t.pos) > 5)
        Log::error(TextFormat::format("[DuelVictoryUI] Motor lepas dari titik kumpul: harusnya ({0:F1}, {1:F1}, {2:F1}), ada di ({3:F1}, {4:F1}, {5:F1})",
                                      double(t.pos.x), double(t.pos.y), double(t.pos.z), double(p.x), double(p.y), double(p.z)));
    else
        Log::info("[DuelVictoryUI] Motor tetap di titik kumpul.");
}

DuelVictoryUI* DuelVictoryUI::BangunDiMap() {
    using namespace duelui;
    Canvas* c = kanvas("DuelVictoryUI", 64);
    // The component sits on the canvas object and not on the panel, so update keeps running the
    // hold after HideAll has switched the panel off. The references below must be filled before
    // start, which hides the pages and connects the buttons.
    auto* ui = c->gameObject().addComponent<DuelVictoryUI>();
    RectTransform* luar = lapis(c->transform(), "PanelVictory");
    ui->panelVictory = &luar->gameObject();
    const Color putih = ZupTemaUI::Teks(Color::white()), redup = ZupTemaUI::Redup(rgb(190, 196, 206));
    // Both pages fill the layer and carry a card of the same size, so they cover the same place
    // and differ only in which one is active.
    auto halaman = [&](const std::string& nama) {
        RectTransform* p = RectTransform::create(nama, &luar->transform());
        p->setAnchors({0, 0}, {1, 1});
        p->setOffsetMin({0, 0});
        p->setOffsetMax({0, 0});
        return kartu(p->transform(), 900, 620);
    };
    const Kartu win = halaman("PanelWin");
    ui->panelWin = &win.panel->gameObject();
    ui->txtWinTitle = tulis(win, "TxtWinTitle", 40, 30, 820, 100, "", 72, rgb(255, 209, 64));
    ui->txtWinTime = tulis(win, "TxtWinTime", 40, 150, 820, 120, "", 36, putih);
    ui->txtWinTimeDiff = tulis(win, "TxtWinTimeDiff", 40, 280, 820, 56, "", 32, redup);
    ui->txtWinRecord = tulis(win, "TxtWinRecord", 40, 350, 820, 56, "", 32, putih);
    // Centred by its numbers: (900 - 400) / 2 = 250. The texts likewise leave 40 on both sides of
    // their 820.
    ui->btnBackToLobby = tombol(win, "BtnBackToLobby", 250, 480, 400, 96, "KEMBALI", ZupTemaUI::AksenTeksPutih(rgb(40, 100, 180)));
    const Kartu lose = halaman("PanelLose");
    ui->panelLose = &lose.panel->gameObject();
    ui->txtLoseTitle = tulis(lose, "TxtLoseTitle", 40, 30, 820, 100, "", 72, rgb(255, 110, 90));
    ui->txtLoseName = tulis(lose, "TxtLoseName", 40, 130, 820, 50, "", 32, putih);
    ui->txtLoseTime = tulis(lose, "TxtLoseTime", 40, 186, 820, 110, "", 36, putih);
    ui->txtLoseTimeDiff = tulis(lose, "TxtLoseTimeDiff", 40, 300, 820, 50, "", 32, redup);
    ui->txtLoseRecord = tulis(lose, "TxtLoseRecord", 40, 360, 820, 50, "", 32, putih);
    ui->btnBackToLobbyLose = tombol(lose, "BtnBackToLobbyLose", 250, 480, 400, 96, "KEMBALI",
                                    ZupTemaUI::AksenTeksPutih(rgb(40, 100, 180)));
    // On the card between the record line and the button: the screen's bottom edge is the speedometer's.
    RectTransform* kembali = RectTransform::create("TxtAutoReturn", &luar->transform());
    kembali->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    kembali->setPivot({0.5f, 0.5f});
    kembali->setSizeDelta({700, 56});
    // The centre lies 442 below the card's top, so y is 310 - 442 = -132 and the text spans 414 to
    // 470. The record lines end at 406 and 410, and the buttons start at 480.
    kembali->setAnchoredPosition({0, 620 / 2.0f - 442});
    Text* t = kembali->gameObject().addComponent<Text>();
    t->setWordWrapping(false);
    t->setFontSize(32);
    t->setAutoSize(true);
    t->setFontSizeMin(14);
    t->setFontSizeMax(32);
    t->setAlignment(TextAlignment::Center);
    t->setColor(putih);
    t->setRaycastTarget(false);
    ui->txtAutoReturn = t;
    return ui;
}

}  // namespace zup::game
