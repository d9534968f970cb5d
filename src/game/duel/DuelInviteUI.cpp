/*
 * Shows an incoming challenge with its stake and a countdown, and passes the player's answer back
 * to DuelManager. BangunDiMap builds the hidden panel and fills the references, start subscribes
 * to the manager's events, and a received challenge then runs through ShowInvite, which sets up
 * the countdown that update draws each frame. The countdown is for display: when it runs out the
 * popup closes itself, while declining on timeout is done by the manager's own timer. HideInvite
 * is the common way out for the buttons, a cancelled challenge and a duel start.
 */
#include "game/duel/DuelInviteUI.h"

#include <algorithm>
#include <cmath>

#include "game/duel/DuelPopupGaya.h"
#include "game/shell/ShellUi.h"
#include "game/economy/EconomyManager.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/online/PenjagaRPC.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

// A type without a label of its own is shown as its number.
std::string DuelInviteUI::DuelTypeLabel(DuelManager::DuelType type) {
    if (type == DuelManager::DuelType::DragRace) return "Drag Race 400m";
    return std::to_string(int(type));
}

// Two blends meet at yellow: f = 0.75 gives a weight of 0.5 between yellow and green, f = 0.25 a
// weight of 0.5 between red and yellow. Exactly 0.5 takes the second branch with weight 1, which
// is plain yellow. Values outside 0 to 1 stay at the end colours.
Color DuelInviteUI::WarnaHitung(float f) {
    const Color hijau{0, 1, 0, 1}, merah{1, 0, 0, 1};
    Color c = f > 0.5f ? Color::lerp(KUNING, hijau, std::clamp((f - 0.5f) / 0.5f, 0.0f, 1.0f))
                       : Color::lerp(merah, KUNING, std::clamp(f / 0.5f, 0.0f, 1.0f));
    c.a = 1;
    return c;
}

void DuelInviteUI::awake() {
    if (!claimSingleton(Instance, this)) return;
}

void DuelInviteUI::start() {
    // A copy that didn't get Instance in awake wires nothing, so one challenge doesn't open two
    // popups.
    if (Instance.get() != this) return;
    if (GameObject* p = panelInvite.get()) p->setActive(false);
    // The listeners hold this Ref and check it on each call, so one that fires after the popup is
    // gone does nothing.
    Ref<DuelInviteUI> self = this;
    if (Button* b = btnAccept.get()) b->onClick().addListener([self] {
            if (DuelInviteUI* u = self.get()) u->OnAcceptClicked();
        });
    if (Button* b = btnDecline.get()) b->onClick().addListener([self] {
            if (DuelInviteUI* u = self.get()) u->OnDeclineClicked();
        });
    // The ring takes its length from the manager's challengeTimeout so that both count the same
    // span; 15 seconds stands in when there is no manager.
    _tDiterima = DuelManager::OnChallengeReceived().add([self](const NetPlayer* p, DuelManager::DuelType t) {
        DuelInviteUI* u = self.get();
        if (!u) return;
        DuelManager* dm = DuelManager::Instance.get();
        u->ShowInvite(p, t, dm ? dm->challengeTimeout : 15.0f);
    });
    // This event also reports the player's own outgoing challenge being refused or cancelled.
    // HideInvite then finds nothing open and changes nothing visible.
    _tBatal = DuelManager::OnChallengeCancelled().add([self](const std::string&) {
        if (DuelInviteUI* u = self.get()) u->HideInvite();
    });
    // RPC_StartDuel raises this event for other players' duels in the room too, so the invitation
    // closes only if the local player is one of the two.
    _tMulai = DuelManager::OnDuelStart().add([self](const NetPlayer* a, const NetPlayer* b, DuelManager::DuelType) {
        DuelInviteUI* u = self.get();
        DuelManager* dm = DuelManager::Instance.get();
        if (!u || !dm) return;
        const int lokal = dm->AktorLokal();
        if ((a && a->actorNumber == lokal) || (b && b->actorNumber == lokal)) u->HideInvite();
    });
}

// The events are static and outlive this object, so its handlers are taken out here. Instance is
// cleared only by its holder, so a rejected copy leaves the live popup registered.
void DuelInviteUI::onDestroy() {
    DuelManager::OnChallengeReceived().remove(_tDiterima);
    DuelManager::OnChallengeCancelled().remove(_tBatal);
    DuelManager::OnDuelStart().remove(_tMulai);
    if (Instance.get() == this) Instance = {};
}

// May be called while an invitation is open: texts, buttons and countdown are all set anew.
void DuelInviteUI::ShowInvite(const NetPlayer* challenger, DuelManager::DuelType type, float timeoutSeconds) {
    GameObject* panel = panelInvite.get();
    if (!panel) return;
    // HideInvite switches this text off, so it has to be switched on again for each invitation.
    if (Text* t = txtCountdown.get()) t->gameObject().setActive(true);
    const std::string nama = PenjagaRPC::BersihkanTeks(challenger ? challenger->nickname : std::string("?"), 32);
    const std::string baris = nama + " nantangin lo!";
    if (Text* t = txtChallengerName.get()) t->setText(baris);
    if (Text* t = txtDuelType.get()) t->setText(DuelTypeLabel(type));
    DuelManager* dm = DuelManager::Instance.get();
    // The event carries no stake. The manager stores the bet before raising it, so the value read
    // here belongs to this challenge.
    const int64_t taruhan = dm ? dm->CurrentBet() : 0;
    EconomyManager* e = EconomyManager::Instance.get();
    const int64_t saldo = e ? e->GetMoney() : 0;
    std::string garis = "Duel biasa (tanpa taruhan)";
    if (taruhan >= 1) {
        garis = TextFormat::format("💰 Taruhan: Rp {0:N0}", taruhan);
        if (saldo < taruhan) garis += "\n⚠️ Saldo lo ga cukup!";
    }
    if (Text* t = txtBet.get()) t->setText(garis);
    // With a stake of Rp 50,000 and a balance of Rp 20,000 the warning line shows and Accept is
    // off, while Decline stays usable. With no economy manager the balance counts as 0, so any
    // stake turns Accept off.
    if (Button* b = btnAccept.get()) b->setInteractable(taruhan < 1 || saldo >= taruhan);
    if (Button* b = btnDecline.get()) b->setInteractable(true);
    _totalTime = timeoutSeconds;
    _sisa = timeoutSeconds;
    _jalan = true;
    // Drops a closing wait left from the previous invitation, which would otherwise hide this one
    // within JEDA_TUTUP.
    _tutupDalam.reset();
    tampilkanSisa(_sisa);
    panel->setActive(true);
    panel->transform().setAsLastSibling();
    Log::info("[DuelInviteUI] 📨 " + baris);
}

// Ends both the countdown and the closing wait, and can be called when nothing is open.
void DuelInviteUI::HideInvite() {
    _jalan = false;
    _tutupDalam.reset();
    if (Text* t = txtCountdown.get()) {
        t->setText("");
        t->gameObject().setActive(false);
    }
    if (Text* t = txtBet.get()) t->setText("");
    if (GameObject* p = panelInvite.get()) p->setActive(false);
}

bool DuelInviteUI::Terbuka() const {
    const GameObject* p = panelInvite.get();
    return p && p->activeSelf();
}

// Rounds the number up so that 0 isn't shown while time remains: 7.2 of 15 seconds left shows "8",
// with f = 0.48 for the colour and the fill. A total of 0 counts as no time left instead of
// dividing by it.
void DuelInviteUI::tampilkanSisa(float sisa) {
    const float f = _totalTime > 0 ? sisa / _totalTime : 0;
    if (Text* t = txtCountdown.get()) {
        t->setText(std::to_string(int(std::ceil(std::max(sisa, 0.0f)))));
        t->setColor(WarnaHitung(f));
    }
    if (Image* img = imgCountdownFill.get()) img->setFillAmount(std::clamp(f, 0.0f, 1.0f));
}

// Two phases on unscaled time: the running countdown, then the short wait that keeps the red 0
// visible before closing. The popup has to close by itself because DeclineChallenge, which the
// manager also calls on timeout, raises no event.
void DuelInviteUI::update() {
    const float dt = Time::unscaledDeltaTime();
    if (_tutupDalam) {
        *_tutupDalam -= dt;
        if (*_tutupDalam <= 0) HideInvite();
        return;
    }
    if (!_jalan) return;
    if (_sisa > 0) {
        // Drawn before the time is taken off, so the first frame shows the full span.
        tampilkanSisa(_sisa);
        _sisa -= dt;
        return;
    }
    // Clearing the flag makes this ending run once per invitation.
    _jalan = false;
    if (Text* t = txtCountdown.get()) {
        t->setText("0");
        t->setColor(Color{1, 0, 0, 1});
    }
    if (Image* img = imgCountdownFill.get()) img->setFillAmount(0);
    _tutupDalam = JEDA_TUTUP;
}

// Without a manager the click does nothing and the popup stays. Otherwise it closes first; if
// AcceptChallenge then refuses for balance or limits, the cancel event merely hides it again.
void DuelInviteUI::OnAcceptClicked() {
    DuelManager* dm = DuelManager::Instance.get();
    if (!dm) return;
    HideInvite();
    dm->AcceptChallenge();
}

void DuelInviteUI::OnDeclineClicked() {
    HideInvite();
    // False marks a choice of the player, so the challenger reads "Ditolak" and not "Timeout".
    if (DuelManager* dm = DuelManager::Instance.get()) dm->DeclineChallenge(false);
}

// Positions are inside the 860 by 660 card. The buttons leave 80 free on each side: Decline starts
// at 80, Accept ends at 460 + 320 = 780.
DuelInviteUI* DuelInviteUI::BangunDiMap() {
    using namespace duelui;
    Canvas* c = kanvas("DuelInviteUI", 63);
    auto* ui = c->gameObject().addComponent<DuelInviteUI>();
    RectTransform* panel = lapis(c->transform(), "PanelInvite");
    ui->panelInvite = &panel->gameObject();
    // Hidden from the start, so the empty card doesn't show before the first challenge.
    panel->gameObject().setActive(false);
    const Kartu k = kartu(panel->transform(), 860, 660);
    const Color putih = ZupTemaUI::Teks(Color::white());
    ui->txtChallengerName = tulis(k, "TxtChallengerName", 40, 28, 780, 70, "", 40, putih);
    ui->txtDuelType = tulis(k, "TxtDuelType", 40, 104, 780, 50, "", 30, ZupTemaUI::Redup(rgb(190, 196, 206)));
    // The time left as a ring over a dark disc, the number in its colour on top.
    Image* latar = duelui::taruh(k, "ImgCountdownLatar", 330, 170, 200, 200)->gameObject().addComponent<Image>();
    latar->setColor(rgb(12, 14, 18));
    latar->setRaycastTarget(false);
    RectTransform* isi = duelui::taruh(k, "ImgCountdownFill", 330, 170, 200, 200);
    Image* lingkar = isi->gameObject().addComponent<Image>();
    lingkar->setColor(rgb(255, 255, 255, 70));
    if (auto sp = ZupHudRapi::SpZup("bulat")) {
        latar->setSprite(sp);
        lingkar->setSprite(sp);
    }
    // The radial fill is what lets setFillAmount in tampilkanSisa draw the time left as a share of
    // the circle.
    lingkar->setType(ImageType::Filled);
    lingkar->setFillMethod(FillMethod::Radial360);
    lingkar->setRaycastTarget(false);
    ui->imgCountdownFill = lingkar;
    ui->txtCountdown = tulis(k, "TxtCountdown", 330, 170, 200, 200, "", 80, Color{0, 1, 0, 1});
    ui->txtBet = tulis(k, "TxtBet", 40, 390, 780, 110, "", 32, ZupTemaUI::Koin(rgb(255, 209, 64)));
    ui->btnDecline = tombol(k, "BtnDecline", 80, 530, 320, 96, "TOLAK", ZupTemaUI::MerahTeksPutih(rgb(160, 50, 50)));
    ui->btnAccept = tombol(k, "BtnAccept", 460, 530, 320, 96, "TERIMA", ZupTemaUI::SuksesTeksPutih(rgb(46, 160, 80)));
    return ui;
}

}  // namespace zup::game
