/*
 * Runs the stake popup from opening to sent challenge. TryOpenForPlayer finds or revives the popup
 * and hands over to OpenForPlayer, which copies the target, resets the texts and shows the panel.
 * OK then parses the typed stake, compares it with the local balance and passes it to DuelManager;
 * the popup closes only when the challenge was accepted for sending or when there is no target or
 * manager. _target is set while the popup is open and emptied by Close, so it doubles as the
 * record of whom the stake is for.
 */
#include "game/duel/DuelBetUI.h"

#include <algorithm>

#include "game/duel/DuelManager.h"
#include "game/duel/DuelPopupGaya.h"
#include "game/economy/EconomyManager.h"
#include "game/online/PenjagaRPC.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Singleton.h"
#include "platform/log/Log.h"
#include "platform/text/NumberParse.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Without an economy manager the balance counts as 0, which still lets a duel without a stake
// through.
int64_t saldoLokal() {
    EconomyManager* e = EconomyManager::Instance.get();
    return e ? e->GetMoney() : 0;
}

void teks(Ref<Text>& t, const std::string& isi) {
    if (Text* x = t.get()) x->setText(isi);
}

}  // namespace

void DuelBetUI::awake() {
    // Logged before claimSingleton, while both objects can still be named.
    if (DuelBetUI* lama = Instance.get(); lama && lama != this && !lama->isDestroyPending())
        Log::warning("[DuelBetUI] Ada 2 DuelBetUI: '" + lama->gameObject().name() + "' (scene " +
                     lama->gameObject().scene().name() + ") dan '" + gameObject().name() + "' (scene " +
                     gameObject().scene().name() + ") — yang kedua dihapus.");
    if (!claimSingleton(Instance, this)) return;
    if (GameObject* p = panelBet.get(); p && p->activeSelf()) p->setActive(false);
}

void DuelBetUI::start() {
    // A popup that lost the claim must not wire its buttons.
    if (Instance.get() != this) return;
    if (GameObject* p = panelBet.get()) p->setActive(false);
    Ref<DuelBetUI> self = this;
    if (Button* b = btnOk.get()) b->onClick().addListener([self] {
            if (DuelBetUI* u = self.get()) u->OnOkClicked();
        });
    if (Button* b = btnCancel.get()) b->onClick().addListener([self] {
            if (DuelBetUI* u = self.get()) u->Close();
        });
}

void DuelBetUI::onDestroy() {
    // Only the registered popup clears Instance, so destroying a duplicate leaves the surviving
    // one reachable.
    if (Instance.get() == this) Instance = {};
}

bool DuelBetUI::TryOpenForPlayer(const NetPlayer* target) {
    if (!target) {
        Log::warning("[DuelBetUI] TryOpenForPlayer: target null.");
        return false;
    }
    DuelBetUI* ui = Instance.get();
    if (!ui || ui->isDestroyPending()) {
        // The search includes inactive objects, since a popup that was disabled in the scene may
        // never have registered itself.
        std::vector<DuelBetUI*> ada = findObjectsOfType<DuelBetUI>(true);
        if (ada.empty()) {
            Log::error("[DuelBetUI] Tidak ada DuelBetUI di scene — popup taruhan belum dipasang!");
            return false;
        }
        ui = ada.front();
        Log::warning("[DuelBetUI] Instance kosong, pakai '" + ui->gameObject().name() + "' dari scene.");
        if (!ui->gameObject().activeSelf()) ui->gameObject().setActive(true);
        Instance = ui;
    } else if (!ui->gameObject().activeInHierarchy()) {
        Log::warning("[DuelBetUI] Objek DuelBetUI nonaktif → diaktifkan.");
        ui->gameObject().setActive(true);
    }
    ui->OpenForPlayer(target);
    return true;
}

void DuelBetUI::OpenForPlayer(const NetPlayer* target) {
    GameObject* panel = panelBet.get();
    if (!target || !panel) {
        Log::warning("[DuelBetUI] OpenForPlayer: target atau panelBet kosong.");
        return;
    }
    // A copy, not the pointer: the popup can stay open for long, and the player record it was
    // opened with need not live until OK is pressed.
    _target = *target;
    teks(txtTitle, "⚔️ Tantang " + PenjagaRPC::BersihkanTeks(target->nickname, 32) + "\nDrag Race 400m");
    RefreshBalance();
    teks(txtFeedback, "Masukin nominal taruhan (kosong/0 = duel biasa)");
    if (InputField* f = inputBet.get()) f->setTextWithoutNotify("");
    panel->setActive(true);
    // An active panel stays invisible under an inactive parent, so each disabled ancestor is
    // switched on up to the root.
    for (Transform* t = panel->transform().parent(); t; t = t->parent()) {
        if (t->gameObject().activeSelf()) continue;
        Log::warning("[DuelBetUI] Paksa aktifin parent yang disabled: '" + t->gameObject().name() +
                     "' (ini sebabnya popup ga muncul!)");
        t->gameObject().setActive(true);
    }
    // Last among its siblings, the panel is drawn over them.
    panel->transform().setAsLastSibling();
    Log::info("[DuelBetUI] Buka taruhan buat " + PenjagaRPC::BersihkanTeks(target->nickname, 32));
}

void DuelBetUI::RefreshBalance() { teks(txtBalance, TextFormat::format("Saldo lo: Rp {0:N0}", saldoLokal())); }

void DuelBetUI::SetQuickAmount(const std::string& amount) {
    if (InputField* f = inputBet.get()) f->setText(amount);
}

void DuelBetUI::Close() {
    if (GameObject* p = panelBet.get()) p->setActive(false);
    _target.reset();
}

// Strips the formatting and parses what is left: "Rp 10.000" becomes "10000" and gives 10000,
// "-500" gives 0, "abc" gives none. Dots and commas are both dropped wherever they stand, so there
// are no fractions and "1.5" reads as 15. Empty input, or input made only of separators, is 0, a
// duel without a stake.
std::optional<int64_t> DuelBetUI::BacaTaruhan(const std::string& teks) {
    if (teks.empty()) return 0;
    std::string s;
    for (size_t i = 0; i < teks.size(); ++i) {
        const char c = teks[i];
        if (c == '.' || c == ',' || c == ' ') continue;
        if ((c == 'R' || c == 'r') && i + 1 < teks.size() && teks[i + 1] == 'p') {
            ++i;
            continue;
        }
        s += c;
    }
    if (s.empty()) return 0;
    const auto n = NumberParse::parseInt64(s);
    if (!n) return std::nullopt;
    return std::max<int64_t>(*n, 0);
}

void DuelBetUI::OnOkClicked() {
    DuelManager* dm = DuelManager::Instance.get();
    if (!_target || !dm) return Close();
    const std::string isi = inputBet ? inputBet->text() : std::string();
    const auto taruhan = BacaTaruhan(isi);
    // An unreadable amount keeps the popup and its target, so the player can correct the text and
    // press OK again.
    if (!taruhan) {
        teks(txtFeedback, "⚠️ Nominal ga valid (angka aja)");
        return;
    }
    const int64_t punya = saldoLokal();
    Log::info(TextFormat::format("[DuelBetUI] Kirim tantangan, taruhan Rp {0:N0}", *taruhan));
    // The balance is tested first, so a stake the player can't cover never reaches SendChallenge.
    // No coins are taken here. The pointer passed leads into _target, which Close empties only
    // after the call has returned.
    if (punya >= *taruhan && dm->SendChallenge(&*_target, DuelManager::DuelType::DragRace, *taruhan)) return Close();
    teks(txtFeedback, punya < *taruhan ? "⚠️ Saldo lo ga cukup buat taruhan segitu!"
                                      : "⚠️ Gagal kirim tantangan (lawan sibuk / lagi duel?)");
}

// Creates the canvas, the panel and its widgets in code and assigns them to the public fields. The
// click handlers are attached later by start(), which reads btnOk and btnCancel, so both must be
// set before it runs.
DuelBetUI* DuelBetUI::BangunDiMap() {
    using namespace duelui;
    Canvas* c = kanvas("DuelBetUI", 62);
    auto* ui = c->gameObject().addComponent<DuelBetUI>();
    RectTransform* panel = lapis(c->transform(), "PanelBet");
    ui->panelBet = &panel->gameObject();
    panel->gameObject().setActive(false);
    const Kartu k = kartu(panel->transform(), 860, 640);
    const Color putih = ZupTemaUI::Teks(Color::white());
    ui->txtTitle = tulis(k, "TxtTitle", 40, 28, 780, 130, "", 40, putih);
    ui->txtBalance = tulis(k, "TxtBalance", 40, 170, 780, 56, "", 32, ZupTemaUI::Koin(rgb(255, 209, 64)));
    ui->inputBet = kolom(k, "InputBet", 80, 246, 700, 90, "Rp 0");
    ui->txtFeedback = tulis(k, "TxtFeedback", 40, 352, 780, 110, "", 28, ZupTemaUI::Redup(rgb(190, 196, 206)));
    // Two 320 wide buttons at x = 80 and 460 leave a gap of 60 between them and 80 to each edge of
    // the 860 wide card.
    ui->btnCancel = tombol(k, "BtnCancel", 80, 500, 320, 96, "BATAL", ZupTemaUI::Kartu(rgb(60, 64, 72)));
    ui->btnOk = tombol(k, "BtnOk", 460, 500, 320, 96, "TANTANG", ZupTemaUI::AksenTeksPutih(rgb(200, 120, 20)));
    return ui;
}

}  // namespace zup::game
