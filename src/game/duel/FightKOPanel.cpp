/*
 * Shows the knocked-out player the price and two buttons, and passes the choice on to whoever
 * opened the panel. Show stores one callback per button, writes the price into the texts and
 * unhides the panel; a click hides it and runs the matching callback. The panel never looks at the
 * wallet: the caller says whether the price can be paid. awake must run with the buttons assigned
 * before Show is of use.
 */
#include "game/duel/FightKOPanel.h"

#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// The search resumes behind the inserted text, so a replacement is never scanned again and the
// loop ends. With "500", "Respawn (Rp {cost})" is cut at position 12, becomes "Respawn (Rp 500)",
// and the search goes on at 15.
std::string ganti(std::string s, const std::string& biaya) {
    const std::string kunci = "{cost}";
    for (size_t i = s.find(kunci); i != std::string::npos; i = s.find(kunci, i + biaya.size())) s.replace(i, kunci.size(), biaya);
    return s;
}

}  // namespace

void FightKOPanel::awake() {
    Instance = this;
    if (GameObject* p = panel.get()) p->setActive(false);
    // The buttons can outlive this component, so the listeners hold a reference and check it on
    // each click.
    Ref<FightKOPanel> self(this);
    if (Button* b = btnRespawn.get()) b->onClick().addListener([self] {
        if (auto* me = self.get()) me->OnRespawnClicked();
    });
    if (Button* b = btnLobby.get()) b->onClick().addListener([self] {
        if (auto* me = self.get()) me->OnLobbyClicked();
    });
}

void FightKOPanel::onDestroy() {
    // Another panel may have become the instance since; only the current one may clear it.
    if (Instance.get() == this) Instance = nullptr;
}

bool FightKOPanel::tampil() const { return panel && panel->activeSelf(); }

void FightKOPanel::Show(int64_t cost, bool mampu, std::function<void()> onRespawn, std::function<void()> onLobby) {
    // Each Show replaces both callbacks, so an earlier caller's choice can no longer fire.
    _onRespawn = std::move(onRespawn);
    _onLobby = std::move(onLobby);
    const std::string biaya = TextFormat::format("{0:N0}", cost);
    if (Text* t = infoLabel.get()) t->setText(ganti(mampu ? infoAda : infoKurang, biaya));
    if (Text* t = btnRespawnLabel.get()) t->setText(ganti(btnRespawnText, biaya));
    // Only the respawn button is locked; the lobby stays open to a player without money.
    if (Button* b = btnRespawn.get()) b->setInteractable(mampu);
    if (GameObject* p = panel.get()) p->setActive(true);
    Log::info(std::string("[FightKOPanel] tampil, respawn ") + (mampu ? "bisa" : "mati") + " (Rp " + biaya + ")");
}

void FightKOPanel::Hide() {
    if (GameObject* p = panel.get()) p->setActive(false);
}

void FightKOPanel::OnRespawnClicked() {
    // Hidden before the callback runs, so a callback that shows the panel again leaves it visible.
    Hide();
    // Runs a copy, because the callback may call Show and overwrite the stored function while it
    // is still running.
    if (auto f = _onRespawn) f();
}

void FightKOPanel::OnLobbyClicked() {
    Hide();
    if (auto f = _onLobby) f();
}

void FightKOPanel::DevShow() {
    if (!panel) {
        Log::warning("[FightKOPanel] field 'panel' KOSONG — wire dulu.");
        return;
    }
    // Shows the panel with whatever texts and callbacks it last had; DevTest goes through Show
    // instead.
    panel->setActive(true);
}

void FightKOPanel::DevHide() { Hide(); }

void FightKOPanel::DevTest() {
    Show(500'000'000, true, [] { Log::info("[FightKOPanel] tombol RESPAWN diklik ✔"); },
         [] { Log::info("[FightKOPanel] tombol LOBBY diklik ✔"); });
}

}  // namespace zup::game
