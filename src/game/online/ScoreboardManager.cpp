/*
 * Collects the room's players into _data, sorts them and writes them into a fixed set of row
 * widgets; with no ready client in a room it builds a single row from local preferences and hooks
 * instead. Refresh() is the one entry to this path: the timer in update(), the room callbacks and
 * the opening of the panel lead there, and IsiBaris() then hands the data to the rows. Score
 * changes go the other way, out as network player properties, and become visible when a later
 * Refresh() reads them back. The instance that claims Instance in awake() is also the registered
 * network listener, so onDestroy() has to undo both together.
 */
#include "game/online/ScoreboardManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/online/KlienMabar.h"
#include "game/online/PenjagaRPC.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Returns null for a missing key and otherwise a pointer into the player's own table, so the
// result must not outlive that player or a change to its properties.
const NetValue* properti(const NetPlayer& p, const char* kunci) {
    const auto it = p.customProperties.find(kunci);
    return it == p.customProperties.end() ? nullptr : &it->second;
}

// Gives the client only when it is connected, ready and inside a room. Callers rely on this to
// dereference room() without a check of their own.
NetClient* klienSiap() {
    NetClient* k = KlienMabar::adaKlien();
    return k && k->isConnectedAndReady() && k->inRoom() ? k : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- one row

Color ScoreboardEntry::WarnaStreak(int streak) const {
    // The thresholds are tested from the highest down, so the first match wins: 30 gives
    // colorLegend, 29 colorMerah, 6 colorOranye, and 2 or less colorDingin. Reordering them would
    // hide the upper tiers.
    if (streak >= 30) return colorLegend;
    if (streak >= 7) return colorMerah;
    if (streak >= 3) return colorOranye;
    return colorDingin;
}

std::string ScoreboardEntry::FormatSkor(int score) { return TextFormat::format("{0:N0}", score); }

// Fills one row from plain values. Widgets are optional: an unset reference skips its own part and
// leaves the others working. Rows are reused between refreshes, so states such as colours and the
// medal's visibility are written in both directions.
void ScoreboardEntry::Isi(int posisi, const std::string& nickname, int streak, int rankIdx, int score,
                          const std::vector<std::shared_ptr<Sprite>>& rankSprites, bool isLocal) {
    if (Text* t = rankNumberText.get()) {
        t->setText("#" + std::to_string(posisi));
        t->setColor(posisi == 1   ? Color{1, 0.84f, 0, 1}
                    : posisi == 2 ? Color{0.75f, 0.75f, 0.75f, 1}
                    : posisi == 3 ? Color{0.8f, 0.5f, 0.2f, 1}
                                  : Color::white());
    }
    if (Image* m = medalImage.get()) {
        // From position 4 on there is no medal, and a medal sprite that was never assigned also
        // ends as null. Both cases hide the image object, which keeps a medal from an earlier
        // refresh from staying on the row.
        const std::shared_ptr<Sprite> medali = posisi == 1 ? medalGold : posisi == 2 ? medalSilver : posisi == 3 ? medalBronze : nullptr;
        if (medali) m->setSprite(medali);
        m->gameObject().setActive(medali != nullptr);
    }
    if (Text* t = nicknameText.get()) {
        // The bold tags go around the nickname as it arrives, so cleaning of the text has to
        // happen before this call, as Refresh() and RefreshOffline() do.
        t->setText(isLocal ? "<b>" + nickname + "</b>" : nickname);
        t->setColor(isLocal ? Color{0.3f, 1, 0.5f, 1} : Color::white());
    }
    const Color api = WarnaStreak(streak);
    if (Image* f = fireIcon.get()) {
        f->gameObject().setActive(true);
        f->setColor(api);
    }
    if (Text* t = streakText.get()) {
        t->setText(std::to_string(streak));
        t->setColor(api);
    }
    // The empty check comes first because clamp needs an upper bound not below 0. With 5 sprites,
    // a rankIdx of 9 shows sprite 4 and -2 shows sprite 0.
    if (Image* b = rankBadge.get(); b && !rankSprites.empty()) {
        const int i = std::clamp(rankIdx, 0, int(rankSprites.size()) - 1);
        b->setSprite(rankSprites[size_t(i)]);
        b->setEnabled(rankSprites[size_t(i)] != nullptr);
    }
    if (Text* t = scoreText.get()) t->setText(FormatSkor(score));
    // Undoes an earlier Sembunyikan(), for a row that was surplus at the last refresh and has a
    // player again.
    gameObject().setActive(true);
}

void ScoreboardEntry::Sembunyikan() { gameObject().setActive(false); }

// ---------------------------------------------------------------- the table

ScoreboardManager::Kait& ScoreboardManager::kait() {
    static Kait k;
    return k;
}

// Adds in 64 bits, where two 32-bit values cannot overflow, then clamps: 2147483600 + 100 gives
// 2147483647 instead of a negative score.
int32_t ScoreboardManager::TambahJenuh(int32_t a, int32_t b) {
    const int64_t s = int64_t(a) + int64_t(b);
    return int32_t(std::clamp<int64_t>(s, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void ScoreboardManager::awake() {
    // A second instance destroys its object and returns before it registers as a listener, so the
    // first one stays the single receiver of the callbacks.
    if (Instance && Instance.get() != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    KlienMabar::klien().addListener(this);
}

void ScoreboardManager::onDestroy() {
    // A duplicate must not clear the Instance that belongs to the surviving manager.
    if (Instance.get() != this) return;
    if (NetClient* k = KlienMabar::adaKlien()) k->removeListener(this);
    Instance = {};
}

void ScoreboardManager::start() {
    if (Instance.get() != this) return;
    Refresh();
    _refreshTimer = refreshInterval;
}

void ScoreboardManager::update() {
    _refreshTimer -= Time::deltaTime();
    if (_refreshTimer <= 0) {
        Refresh();
        _refreshTimer = refreshInterval;
    }
    // The age text is updated on each frame, apart from the refresh timer. The seconds are rounded
    // down: 4.9 still reads "Baru saja", 7.8 reads "7s lalu".
    if (Text* t = lastUpdateText.get()) {
        const float lalu = Time::time() - _lastRefreshTime;
        t->setText(lalu < 5 ? std::string("Baru saja") : TextFormat::format("{0}s lalu", int(std::floor(lalu))));
    }
}

bool ScoreboardManager::PanelTampil() const { return panelScoreboard && panelScoreboard->activeSelf(); }

// Reacts to the three properties the table shows, and only while the panel is open. Changes
// skipped here are picked up by the timer in update() or by the refresh in TogglePanel().
void ScoreboardManager::onPlayerPropertiesUpdate(const NetPlayer&, const NetTable& changed) {
    const bool kita = changed.count(PK_SCORE) || changed.count("streak") || changed.count("rankIdx");
    if (kita && PanelTampil()) Refresh();
}

// Rebuilds _data from scratch, so players who left or went inactive disappear without separate
// bookkeeping.
void ScoreboardManager::Refresh() {
    const NetClient* k = klienSiap();
    if (!k) return RefreshOffline();
    _data.clear();
    const Kait& h = kait();
    for (const auto& [aktor, p] : k->room()->players) {
        if (p.isInactive) continue;
        PlayerData d;
        d.networkPlayer = p;
        d.nickname = p.nickname.empty() ? "Player" + std::to_string(aktor) : p.nickname;
        d.isLocal = aktor == k->localActor();
        // An absent property arrives at AmanInt as null, together with the default for a player
        // who has not published it yet: score 0, streak 1, rank 0.
        d.score = PenjagaRPC::AmanInt(properti(p, PK_SCORE), 0);
        d.streak = PenjagaRPC::AmanInt(properti(p, "streak"), 1);
        d.rankIdx = PenjagaRPC::AmanInt(properti(p, "rankIdx"), 0);
        // Names are the players' own text: no tags of theirs inside ours.
        d.nickname = PenjagaRPC::BersihkanTeks(d.nickname, 32);
        // The gold markup is added after the cleaning step, which would otherwise be working on
        // our own tags. The local player is left out because Isi() gives that row its own style.
        if (!d.isLocal && h.kreator && h.kreator(p)) d.nickname = "<color=#FFD700><b>" + d.nickname + "</b></color>";
        _data.push_back(std::move(d));
    }
    // Higher score first, then higher streak: (10, 2), (7, 9), (10, 5) becomes (10, 5), (10, 2),
    // (7, 9). The stable sort keeps complete ties in the order the room lists them.
    std::stable_sort(_data.begin(), _data.end(), [](const PlayerData& a, const PlayerData& b) {
        return a.score != b.score ? a.score > b.score : a.streak > b.streak;
    });
    IsiBaris();
    if (Text* t = headerRoomText.get())
        t->setText(TextFormat::format("Room: {0}  |  {1} pemain", PenjagaRPC::BersihkanTeks(k->room()->name, 64),
                                      k->room()->playerCount()));
    _lastRefreshTime = Time::time();
}

// Uses the statistik hook for streak and rank when it delivers a value, and the stored streak
// otherwise. The score is 0 because it exists as a room property.
void ScoreboardManager::RefreshOffline() {
    PreferenceStore& prefs = PreferenceStore::shared();
    PlayerData d;
    d.nickname = PenjagaRPC::BersihkanTeks(prefs.getString("PlayerName", "Player"), 32);
    d.score = 0;
    d.isLocal = true;
    const Kait& h = kait();
    const auto stat = h.statistik ? h.statistik() : std::nullopt;
    d.streak = stat ? stat->first : prefs.getInt("ZUP_Streak", 1);
    d.rankIdx = stat ? stat->second : 0;
    // A rank of 0 from the statistics counts as not known yet, so hitungRank derives one from the
    // stored play time. Without that hook the rank stays 0.
    if ((!stat || d.rankIdx == 0) && h.hitungRank) d.rankIdx = h.hitungRank(prefs.getFloat("ZUP_TotalSecs", 0));
    // Replaces the whole list, so rows from a room that was just left do not linger.
    _data.assign(1, std::move(d));
    IsiBaris();
    if (Text* t = headerRoomText.get()) t->setText("Mode Offline");
    _lastRefreshTime = Time::time();
}

// Pairs row i with _data[i] and hides rows without data: with 3 players and 15 entries, rows 0 to
// 2 are filled and 3 to 14 hidden. Entries past MaksBaris are not touched, and players beyond the
// last row stay in _data without being shown.
void ScoreboardManager::IsiBaris() {
    const size_t n = std::min(entries.size(), size_t(MaksBaris));
    for (size_t i = 0; i < n; ++i) {
        ScoreboardEntry* e = entries[i].get();
        if (!e) continue;
        if (i < _data.size()) {
            const PlayerData& d = _data[i];
            e->Isi(int(i) + 1, d.nickname, d.streak, d.rankIdx, d.score, rankSprites, d.isLocal);
        } else {
            e->Sembunyikan();
        }
    }
}

void ScoreboardManager::TogglePanel() {
    GameObject* p = panelScoreboard.get();
    if (!p) return;
    const bool buka = !p->activeSelf();
    p->setActive(buka);
    // The refresh on opening covers property changes that were ignored while the panel was closed.
    if (buka) {
        Refresh();
        Log::info("[Scoreboard] " + std::to_string(_data.size()) + " baris, " +
                  (headerRoomText ? headerRoomText->text() : std::string()));
    }
}

void ScoreboardManager::TutupPanel() {
    if (GameObject* p = panelScoreboard.get()) p->setActive(false);
}

// Reads the local player's current property, adds with saturation and sends the total, not the
// difference. Outside a room the call has no effect and the points are not kept.
void ScoreboardManager::AddScore(int nilai) {
    NetClient* k = klienSiap();
    if (!k || !k->localPlayer()) return;
    const int kini = PenjagaRPC::AmanInt(properti(*k->localPlayer(), PK_SCORE), 0);
    k->setLocalPlayerProperties({{PK_SCORE, NetValue(TambahJenuh(kini, nilai))}});
}

void ScoreboardManager::SetScore(int nilai) {
    NetClient* k = klienSiap();
    if (!k) return;
    k->setLocalPlayerProperties({{PK_SCORE, NetValue(int32_t(nilai))}});
}

// Acts only on the master client and includes inactive players, whom the table itself leaves out.
void ScoreboardManager::ResetSemuaSkor() {
    NetClient* k = klienSiap();
    if (!k || !k->isMasterClient()) return;
    std::vector<int> aktor;
    // The actor numbers are copied first so that the sending loop does not iterate over the room's
    // player map, which setPlayerProperties could alter on the way.
    for (const auto& [a, p] : k->room()->players) aktor.push_back(a);
    for (int a : aktor) k->setPlayerProperties(a, {{PK_SCORE, NetValue(int32_t(0))}});
}

}  // namespace zup::game
