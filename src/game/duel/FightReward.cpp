/*
 * Settles what a knock-out costs and pays, and gives newcomers a short shield. It listens to the
 * events of the FightHealth on the same character: on the victim's own client a knock-out leads to
 * the paid revive or the lobby, on the killer's client to the reward. A revive clears the state on
 * each copy, ready for the next knock-out. The newcomer shield and the safe zone share one
 * invincibility flag, which is recomputed from both whenever either changes.
 */
#include "game/duel/FightReward.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "game/duel/FightCombo.h"
#include "game/duel/FightHealth.h"
#include "game/duel/FightKOPanel.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiRebase.h"
#include "game/economy/GiftManager.h"
#include "game/online/CreatorManager.h"
#include "game/online/JoinFadeOverlay.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Core.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

PreferenceStore& prefs() { return PreferenceStore::shared(); }

// Replaces every occurrence and continues behind the inserted text, so a replacement holding the
// searched word cannot loop.
std::string ganti(std::string s, const std::string& dari, const std::string& ke) {
    for (size_t i = s.find(dari); i != std::string::npos; i = s.find(dari, i + ke.size())) s.replace(i, dari.size(), ke);
    return s;
}

// A whole decimal number and nothing else, as 64 bits.
std::optional<int64_t> angka(const std::string& s) {
    if (s.empty() || s.size() > 19) return std::nullopt;
    size_t i = s[0] == '-' ? 1 : 0;
    // A lone minus sign has no digits and is refused.
    if (i == s.size()) return std::nullopt;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        v = v * 10 + (s[i] - '0');
    }
    return s[0] == '-' ? -v : v;
}

}  // namespace

FightReward::Kait& FightReward::kait() {
    // One set of hooks for the whole process, created on first use. An empty hook means the
    // built-in behaviour.
    static Kait k;
    return k;
}

std::string FightReward::HariIni() { return kait().hariIni ? kait().hariIni() : GiftManager::TodayStr(); }

// The stored value reads "day|count". With "D|3" the result is 3 while today is D and 0 on any
// other day, so the counter restarts without being cleared.
int FightReward::KoHariIni() {
    const std::string v = prefs().getString(KEY_KO_CLAIM, "");
    const size_t bar = v.find('|');
    if (bar == std::string::npos || bar == 0) return 0;
    if (v.substr(0, bar) != HariIni()) return 0;
    const auto n = angka(v.substr(bar + 1));
    // A missing, malformed, negative or seven-digit count is read as 0.
    return n && *n >= 0 && *n < 1'000'000 ? int(*n) : 0;
}

// ---------------------------------------------------------------- life

void FightReward::awake() {
    // Fetched here because onEnable subscribes through it; without a health component nothing is
    // subscribed.
    health = getComponent<FightHealth>();
    if (EkonomiRebase::Aktif()) {
        // Under the rebased economy these two amounts override whatever was set on the component.
        rewardPerKO = 500'000;
        reviveCost = 1'000'000;
    }
}

// The tokens are kept so that onDisable removes exactly these listeners. Without that, switching
// the component off and on would handle each event twice.
void FightReward::onEnable() {
    FightHealth* h = health.get();
    if (!h) return;
    Ref<FightReward> self(this);
    _tKO = h->OnKnockedOut.add([self](int k) {
        if (auto* me = self.get()) me->HandleKO(k);
    });
    _tRevive = h->OnRevive.add([self] {
        if (auto* me = self.get()) me->HandleRevive();
    });
    _tMode = h->OnFightModeChanged.add([self](bool on) {
        if (auto* me = self.get()) me->HandleFightMode(on);
    });
}

void FightReward::onDisable() {
    if (FightHealth* h = health.get()) {
        h->OnKnockedOut.remove(_tKO);
        h->OnRevive.remove(_tRevive);
        h->OnFightModeChanged.remove(_tMode);
    }
}

void FightReward::start() { TryApplyNewbieShield(); }

// ---------------------------------------------------------------- knock-out

void FightReward::HandleKO(int pembunuh) {
    // A knock-out reported twice counts once; HandleRevive opens the gate again.
    if (_koHandled) return;
    _koHandled = true;
    FightHealth* h = health.get();
    if (!h) return;
    if (h->IsMine()) {
        HandleLocalKO(pembunuh);
        return;
    }
    // Zero or less names no killer. The test also matters because AktorLokal gives 0 when unknown,
    // which would otherwise match a killer number of 0.
    if (pembunuh <= 0 || pembunuh != h->AktorLokal()) return;
    // The killer's number comes from the victim's client, so this client also wants its own record
    // of a recent hit on the victim before it pays.
    if (!h->BaruDipukulLokal(h->jendelaKillerDetik)) {
        Log::warning("[FightReward] 🛡️ KO atas nama gw tapi gw ga mukul korban barusan — reward TIDAK dikasih.");
        return;
    }
    GiveKillReward();
}

void FightReward::GiveKillReward() {
    EconomyManager* eco = EconomyManager::Instance.get();
    if (!eco || rewardPerKO < 1) return;
    int64_t jumlah = rewardPerKO;
    const FightHealth* h = health.get();
    // The daily limits fall away when either side is a creator: the local player or the
    // knocked-out one.
    const bool bebas = CreatorManager::IsLocalCreatorStatic() || (h && CreatorManager::IsCreatorActor(h->PemilikAktor()));
    if (!bebas) {
        if (EkonomiRebase::Aktif()) {
            // Only the rebased economy limits the number of paid knock-outs per day.
            const int n = KoHariIni();
            if (n >= kKoHarianMaks) {
                FightCombo::ShowToast(TextFormat::format("🥊 KO menang! Hadiah KO hari ini sudah habis ({0}x). Besok lagi ya.", n), true);
                return;
            }
            // Day and count are written together, which also drops a count left from an earlier
            // day.
            prefs().setString(KEY_KO_CLAIM, HariIni() + "|" + std::to_string(n + 1));
            ZupSimpanPrefs::Minta();
        }
        if (GiftManager* g = GiftManager::Instance.get()) {
            const int64_t sisa = g->RemainingDailyReceive();
            // Pays what is left of the daily coin limit. With a reward of 500,000 and 200,000
            // left, the toast reports 300,000 lost and 200,000 goes on to the wallet; with nothing
            // left the method ends here.
            if (sisa < jumlah) {
                FightCombo::ShowToast(
                    TextFormat::format("🥊 KO menang! Limit terima coin harian tercapai — Rp {0:N0} HANGUS (anti-farm).",
                                       jumlah - std::max<int64_t>(0, sisa)),
                    true);
                if (verboseLog)
                    Log::warning(TextFormat::format("[FightReward] Reward di-cap: {0:N0} → {1:N0}, hangus {2:N0}.", jumlah,
                                                    std::max<int64_t>(0, sisa), jumlah - std::max<int64_t>(0, sisa)));
                if (sisa < 1) return;
                jumlah = sisa;
            }
            // Records the amount after the cut, so the day's total matches what is paid.
            g->RecordDailyReceive(jumlah);
        }
    }
    eco->AddMoney(jumlah);
    OnRewardGranted(jumlah);
    FightCombo::ShowToast(TextFormat::format("🥊 KO menang! +Rp {0:N0}", jumlah), false);
    if (verboseLog) Log::info(TextFormat::format("[FightReward] 🏆 +Rp {0:N0} (exempt={1})", jumlah, bebas ? "True" : "False"));
}

// Only looks at the balance; the money is taken in ChooseRevive. Without an economy manager the
// answer is no.
bool FightReward::MampuRevive() const {
    const EconomyManager* eco = EconomyManager::Instance.get();
    return eco && eco->GetMoney() >= reviveCost;
}

void FightReward::HandleLocalKO(int pembunuh) {
    const bool mampu = MampuRevive();
    Log::info("[FightReward] 💀 KO oleh aktor " + std::to_string(pembunuh) + (mampu ? ", bisa bayar revive" : ", uang kurang"));
    OnLocalKnockedOut(pembunuh, mampu);
    // With the built-in prompt off, the listeners of OnLocalKnockedOut have to offer the choice
    // and call ChooseRevive or ChooseLobby.
    if (!useBuiltInPrompt) return;
    // Two running prompts could both act on the same knock-out, so an older one is stopped first.
    if (_koRoutine) stopRoutine(_koRoutine);
    _koRoutine = startRoutine(Knockdown());
}

// Lets the fall play out, then offers the panel. Without a panel it counts down and decides alone:
// revive if the money is there, otherwise the lobby.
Routine FightReward::Knockdown() {
    co_await waitSeconds(std::max(0.0f, knockdownSeconds));
    FightHealth* h = health.get();
    // The fighter may have been revived or removed during the wait.
    if (!h || !h->IsKO) co_return;
    // Read again, as the balance may have changed since the fall.
    const bool mampu = MampuRevive();
    if (FightKOPanel* p = FightKOPanel::Instance.get()) {
        Ref<FightReward> self(this);
        p->Show(reviveCost, mampu, [self] {
            if (auto* me = self.get()) me->ChooseRevive();
        }, [self] {
            if (auto* me = self.get()) me->ChooseLobby();
        });
        // The panel has no time limit; from here on the player's click decides.
        _koRoutine = {};
        co_return;
    }
    // Rounded up for display only: 2.5 seconds are announced as 3, while the wait below still
    // lasts 2.5.
    const int s = std::max(0, int(std::ceil(reviveCountdownSeconds)));
    if (mampu) FightCombo::ShowToast(TextFormat::format("💰 Auto-revive (-Rp {0:N0}) dalam {1} detik...", reviveCost, s), false);
    else FightCombo::ShowToast(TextFormat::format("❌ Uang ga cukup — lobby dalam {0} detik...", s), true);
    co_await waitSeconds(std::max(0.0f, reviveCountdownSeconds));
    // Cleared before the choice, because ChooseRevive can lead to HandleRevive, which would
    // otherwise stop the routine it is running in.
    _koRoutine = {};
    FightHealth* h2 = health.get();
    if (!h2 || !h2->IsKO) co_return;
    if (mampu) ChooseRevive();
    else ChooseLobby();
}

void FightReward::ChooseRevive() {
    FightHealth* h = health.get();
    if (!h || !h->IsMine() || !h->IsKO) return;
    EconomyManager* eco = EconomyManager::Instance.get();
    // Payment comes first: only a successful charge leads to the revive. If the money has gone in
    // the meantime, the player goes to the lobby.
    if (!eco || !eco->TrySpendMoneyTanpaGerbang(reviveCost)) {
        GoToLobby("", 0);
        return;
    }
    // Without a respawn point the fighter gets up where he lies.
    const Vector3 di = respawnPoint ? respawnPoint->position() : transform().position();
    h->Revive(di);
    FightCombo::ShowToast("💚 Bangkit lagi!", false);
    if (verboseLog)
        Log::info(TextFormat::format("[FightReward] 💚 Revive (-Rp {0:N0}) @ {1}", reviveCost,
                                     TextFormat::format("({0:F2}, {1:F2}, {2:F2})", di.x, di.y, di.z)));
}

void FightReward::ChooseLobby() { GoToLobby("", 0); }

// Leaves the room and loads the lobby, through the fade overlay if there is one. Without it the
// countdown appears only as a number in the toast, and the load follows at once.
void FightReward::GoToLobby(const std::string& pesan, int hitung) {
    if (verboseLog) Log::info(TextFormat::format("[FightReward] 🏠 Balik lobby (countdown {0}s).", hitung));
    Kait& k = kait();
    if (JoinFadeOverlay* o = JoinFadeOverlay::Instance.get()) {
        // The overlay takes over the scene load, so this branch returns before the direct load
        // below.
        o->ShowCountdownThenLoad(pesan, hitung, lobbyScene);
        if (k.keluarRoom) k.keluarRoom();
        return;
    }
    if (!pesan.empty()) FightCombo::ShowToast(ganti(pesan, "{s}", std::to_string(hitung)), true);
    if (k.keluarRoom) k.keluarRoom();
    // The hook stands in for the real scene load when it is set.
    if (k.muatScene) k.muatScene(lobbyScene);
    else SceneManager::loadScene(lobbyScene);
}

void FightReward::HandleRevive() {
    // Stops a countdown that is still running, which could otherwise send a revived player to the
    // lobby.
    if (_koRoutine) stopRoutine(_koRoutine);
    _koRoutine = {};
    FightHealth* h = health.get();
    const bool milik = h && h->IsMine();
    if (milik)
        if (FightKOPanel* p = FightKOPanel::Instance.get()) p->Hide();
    // Reset on the other players' copies too, or the next knock-out of this fighter would pay no
    // one.
    _koHandled = false;
    if (milik) OnLocalRevived();
}

// ---------------------------------------------------------------- newcomer shield

bool FightReward::IsNewbie() const {
    const int64_t now = kait().sekarangUnix ? kait().sekarangUnix() : int64_t(std::time(nullptr));
    if (prefs().hasKey(KEY_FIRST_SEEN)) {
        const int64_t awal = angka(prefs().getString(KEY_FIRST_SEEN, "")).value_or(0);
        return now - awal < int64_t(newbieShieldDays) * 86400;
    }
    prefs().setString(KEY_FIRST_SEEN, std::to_string(now));
    ZupSimpanPrefs::Minta();
    return true;
}

void FightReward::TryApplyNewbieShield() {
    FightHealth* h = health.get();
    // IsNewbie stands last because it writes the first-seen time; other players' fighters and a
    // disabled shield must not trigger that.
    if (!enableNewbieShield || _shieldConsumed || !h || !h->IsMine() || !IsNewbie()) return;
    // One shield per component: ending it early does not allow a second.
    _shieldConsumed = true;
    _shieldActive = true;
    RefreshInvincible();
    if (_shieldRoutine) stopRoutine(_shieldRoutine);
    _shieldRoutine = startRoutine(AkhirShield(newbieShieldSeconds));
    if (verboseLog) Log::info(TextFormat::format("[FightReward] 🛡️ Newbie shield ON ({0}s / gugur pas mukul).", newbieShieldSeconds));
}

Routine FightReward::AkhirShield(float detik) {
    co_await waitSeconds(detik);
    // The handle is dropped first, as the routine is about to finish.
    _shieldRoutine = {};
    EndShield();
}

void FightReward::EndShield() {
    // The shield can end by timer or by entering a fight. The later of the two finds it inactive
    // and changes nothing.
    if (!_shieldActive) return;
    _shieldActive = false;
    RefreshInvincible();
    if (verboseLog) Log::info("[FightReward] 🛡️ Newbie shield OFF.");
}

void FightReward::RefreshInvincible() {
    // Either reason is enough, so a shield that runs out inside a safe zone leaves the fighter
    // invincible.
    if (FightHealth* h = health.get()) h->IsInvincible = _shieldActive || _safeZoneActive;
}

void FightReward::HandleFightMode(bool inFight) {
    // Entering fight mode gives up the shield at once, whatever time is left.
    if (inFight && _shieldActive) EndShield();
}

void FightReward::SetSafeZone(bool inside) {
    FightHealth* h = health.get();
    // The flag counts only on the owner's client, so zone reports for other players' fighters are
    // ignored.
    if (!h || !h->IsMine()) return;
    _safeZoneActive = inside;
    RefreshInvincible();
}

void FightReward::Notif(const std::string& pesan, PlayerListUI::NotifType jenis) {
    // Leave notices use the same toast flag as the refusals and losses above.
    FightCombo::ShowToast(pesan, jenis == PlayerListUI::NotifType::Leave);
}

}  // namespace zup::game
