/*
 * Draws the day's missions from a catalogue, counts gameplay reports against their targets, pays
 * rewards and swaps missions for rerolls. awake prepares the catalogue and loads the stored
 * record, and only then do start and its minute routine look for a new day. Reports meet in
 * UpdateMissionProgress, which raises the events and leaves plain progress to a delayed disk save,
 * while draws, claims and rerolls ask for that save at once. SaveMissionState raises the counter
 * _urut, which TerimaDariCloud uses to choose between two records of the same day.
 */
#include "game/live/DailyMissionManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/catalogue/GameDatabaseManager.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiRebase.h"
#include "game/economy/TokenManager.h"
#include "game/economy/ZupWallet.h"
#include "game/live/DailyMissionUI.h"
#include "game/live/JamKlaim.h"
#include "game/live/ZupMisi.h"
#include "game/online/ScoreboardManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/Culture.h"
#include "platform/text/DateFormat.h"

namespace zup::game {

namespace {

constexpr const char* kTag = "[DailyMissionManager] ";

PreferenceStore& prefs() { return PreferenceStore::shared(); }
DateTime sekarang() { return Clock::current()->localNow(); }

DailyMissionUI* panelScene() { return findObjectOfType<DailyMissionUI>(true); }

// A float report as a whole amount, halves to even; out-of-range values are clamped.
int32_t bulat(float v) {
    // NaN and infinity become 0, which UpdateMissionProgress then drops as smaller than 1.
    if (!std::isfinite(v)) return 0;
    const float r = Mathf::roundHalfEven(v);
    // Floats of this size lie 128 apart and 2147483520 is the last one below 2^31, so clamping
    // from here on keeps the cast below inside int32_t.
    if (r >= 2147483520.0f) return std::numeric_limits<int32_t>::max();
    if (r <= -2147483520.0f) return std::numeric_limits<int32_t>::min();
    return int32_t(r);
}

std::shared_ptr<DailyMissionData> acakDari(const std::vector<std::shared_ptr<DailyMissionData>>& calon) {
    // An empty list must leave here, since size() - 1 would wrap round to the largest size_t.
    if (calon.empty()) return nullptr;
    std::uniform_int_distribution<size_t> pilih(0, calon.size() - 1);
    return calon[pilih(ZupMisi::Acak())];
}

}  // namespace

// ---------------------------------------------------------------- life

void DailyMissionManager::awake() {
    Instance = this;
    // Order matters: Katalog gets a list without null entries, and LoadMissionState comes last
    // because both restoring and drawing missions search the finished catalogue.
    std::erase_if(allPossibleMissions, [](const auto& d) { return !d; });
    allPossibleMissions = ZupMisi::Katalog(allPossibleMissions);
    LoadMissionState();
}

void DailyMissionManager::start() {
    CheckAndResetMissions();
    startRoutine(RutinReset());
}

// start has just checked, so the wait comes first. A player who stays in one scene past the reset
// time gets the new set about a minute later at most.
Routine DailyMissionManager::RutinReset() {
    while (true) {
        co_await waitSeconds(60);
        CheckAndResetMissions();
    }
}

void DailyMissionManager::update() {
    if (!_flushTertunda) return;
    // The timer runs from the first unsaved change and later reports do not restart it, so a
    // steady stream of progress is still saved every jedaFlushDetik seconds instead of being put
    // off for ever.
    _flushTimer += Time::unscaledDeltaTime();
    if (_flushTimer >= jedaFlushDetik) FlushSekarang();
}

void DailyMissionManager::onDisable() { FlushSekarang(); }

void DailyMissionManager::onApplicationPause(bool paused) {
    // A paused app may be ended by the system without another callback, so pending progress is
    // saved now.
    if (paused) FlushSekarang();
}

void DailyMissionManager::onApplicationQuit() { FlushSekarang(); }

void DailyMissionManager::onDestroy() {
    // The next scene's manager may have taken Instance already; clearing it without this test
    // would leave that scene without one.
    if (Instance.get() == this) Instance = nullptr;
}

// ---------------------------------------------------------------- stored text

DateTime DailyMissionManager::BacaWaktu(std::string_view teks) {
    if (auto t = DateFormat::parseExact(teks, FormatWaktu, Culture::invariant())) return *t;
    // Reached by texts in another pattern. A UTC time is turned to local because a fresh draw
    // stores local time too.
    if (auto t = DateFormat::parse(teks, Culture::current())) {
        return t->kind() == DateKind::Utc ? Clock::current()->toLocal(*t) : *t;
    }
    // Earlier than any reset time, so after an unreadable text the next check past the reset hour
    // draws a new set.
    return DateTime();
}

std::optional<DailyMissionManager::SaveData> DailyMissionManager::BacaSimpanan(std::string_view teks,
                                                                               std::string* galat) {
    if (galat) galat->clear();
    auto pohon = JsonValue::parse(teks);
    if (!pohon) {
        if (galat) *galat = "teks bukan JSON yang utuh";
        return std::nullopt;
    }
    // JSON null and a record without a mission list both give none with galat left empty, so
    // LoadMissionState starts afresh without its warning; only broken or ill-fitting text gets a
    // reason.
    if (pohon->isNull()) return std::nullopt;
    SaveData d;
    if (!pohon->isObject() || !fromJson(teks, d)) {
        if (galat) *galat = "isi simpanan tidak cocok";
        return std::nullopt;
    }
    const JsonValue* daftar = pohon->find("missions");
    if (!daftar || !daftar->isArray()) return std::nullopt;
    return d;
}

void DailyMissionManager::LoadMissionState() {
    const std::string teks = prefs().getString(KUNCI, "");
    auto segar = [this] {
        // Stamps the set as drawn now. With a reset at 05:00, a first run at 06:00 keeps its set
        // for the day, while one at 03:00 draws again at 05:00.
        lastResetTime = sekarang();
        ResetDailyMissions();
        SaveMissionState(true);
    };
    if (teks.empty()) return segar();
    std::string galat;
    auto d = BacaSimpanan(teks, &galat);
    if (!d) {
        if (!galat.empty()) Log::warning(std::string(kTag) + "simpanan misi rusak, bikin baru: " + galat);
        return segar();
    }
    activeMissions.clear();
    // Saved missions for which FromSaveable gives nothing are left out; LengkapiMisi below fills
    // their places.
    for (const auto& s : d->missions)
        if (auto m = ActiveMission::FromSaveable(s, allPossibleMissions)) activeMissions.push_back(std::move(m));
    lastResetTime = BacaWaktu(d->lastResetTime);
    rerollAdsUsedToday = d->rerollAdsUsed;
    rerollAllAdsUsedToday = d->rerollAllAdsUsed;
    rerollAllAdsProgress = d->rerollAllAdsProgress;
    // Restored before LengkapiMisi can lead to a save: that save must count on from the stored
    // number, or the record would look older than a cloud copy of the same day.
    _urut = d->urut;
    if (LengkapiMisi()) SaveMissionState(true);
}

// Writes the whole state each time. Without flushKeDisk it does not mark a disk save as pending,
// so such a caller sets _flushTertunda itself, as UpdateMissionProgress does.
void DailyMissionManager::SaveMissionState(bool flushKeDisk) {
    SaveData d;
    for (const auto& m : activeMissions)
        if (m) d.missions.push_back(m->ToSaveable());
    // The invariant culture lets BacaWaktu read the text back whatever language the device is set
    // to.
    d.lastResetTime = DateFormat::format(lastResetTime, FormatWaktu, Culture::invariant());
    d.rerollAdsUsed = rerollAdsUsedToday;
    d.rerollAllAdsUsed = rerollAllAdsUsedToday;
    d.rerollAllAdsProgress = rerollAllAdsProgress;
    // A stored number at the top of the range stays there rather than wrapping.
    if (_urut < std::numeric_limits<int32_t>::max()) ++_urut;
    d.urut = _urut;
    prefs().setString(KUNCI, toJson(d));
    if (flushKeDisk) {
        ZupSimpanPrefs::Minta();
        // The disk save just asked for covers earlier unsaved progress too, so update has nothing
        // left to do.
        _flushTertunda = false;
        _flushTimer = 0;
    }
}

void DailyMissionManager::FlushSekarang() {
    if (!_flushTertunda) return;
    ZupSimpanPrefs::Minta();
    _flushTertunda = false;
    _flushTimer = 0;
}

// ---------------------------------------------------------------- draws

std::vector<std::shared_ptr<DailyMissionData>> DailyMissionManager::SelectRandomMissions(
    int count, const std::set<MissionType>& kecuali) {
    // Groups the definitions by kind and later takes one from each chosen group, so no kind comes
    // twice. With two kinds left and a count of 3 the result has two entries; callers must accept
    // fewer than they asked for.
    std::vector<std::pair<MissionType, std::vector<std::shared_ptr<DailyMissionData>>>> grup;
    for (const auto& d : allPossibleMissions) {
        if (!d || kecuali.count(d->missionType) || !ZupMisi::Bisa(d->missionType)) continue;
        auto it = std::find_if(grup.begin(), grup.end(), [&](const auto& g) { return g.first == d->missionType; });
        if (it == grup.end()) {
            grup.push_back({d->missionType, {}});
            // push_back may move the groups in memory, so the iterator is taken afresh.
            it = grup.end() - 1;
        }
        it->second.push_back(d);
    }
    // A random order of the kinds: every offered kind has the same chance.
    std::uniform_real_distribution<float> kunci(0, 1);
    std::vector<std::pair<float, size_t>> urutan;
    // Each kind gets its key once, before sorting; drawing numbers inside the comparison would
    // give the sort contradictory answers.
    for (size_t i = 0; i < grup.size(); ++i) urutan.push_back({kunci(ZupMisi::Acak()), i});
    std::stable_sort(urutan.begin(), urutan.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<DailyMissionData>> hasil;
    for (const auto& [k, i] : urutan) {
        // A count of zero or less yields an empty list. Each group holds at least one definition,
        // so acakDari returns no null below.
        if (int(hasil.size()) >= count) break;
        hasil.push_back(acakDari(grup[i].second));
    }
    return hasil;
}

// The definition may be null when a reroll finds neither a replacement nor a current one, which is
// why the loops here test missionData before using it.
std::shared_ptr<ActiveMission> DailyMissionManager::MisiBaru(std::shared_ptr<DailyMissionData> d) {
    auto m = std::make_shared<ActiveMission>();
    m->missionData = std::move(d);
    return m;
}

// Drops the whole set, finished but unclaimed missions included, and clears the day's reroll
// counts. It neither stamps lastResetTime nor saves; both callers do that themselves.
void DailyMissionManager::ResetDailyMissions() {
    activeMissions.clear();
    for (auto& d : SelectRandomMissions(maxDailyMissions)) activeMissions.push_back(MisiBaru(d));
    rerollAdsUsedToday = 0;
    rerollAllAdsUsedToday = 0;
    rerollAllAdsProgress = 0;
    OnMissionsUpdated();
}

// Fills a short list without touching the missions already there: with two restored out of three,
// one of a third kind is added. The result tells the caller whether there is anything new to save.
bool DailyMissionManager::LengkapiMisi() {
    if (int(activeMissions.size()) >= maxDailyMissions) return false;
    std::set<MissionType> kecuali;
    for (const auto& m : activeMissions)
        if (m && m->missionData) kecuali.insert(m->missionData->missionType);
    auto baru = SelectRandomMissions(maxDailyMissions - int(activeMissions.size()), kecuali);
    for (auto& d : baru) activeMissions.push_back(MisiBaru(d));
    return !baru.empty();
}

void DailyMissionManager::CheckAndResetMissions() {
    // A device clock moved ahead of the server's draws no new day until the server agrees.
    const std::optional<DateTime> klaim = JamKlaim::Sekarang();
    if (!klaim) return;
    const DateTime now = *klaim;
    const DateTime resetToday = now.date() + TimeSpan::fromParts(0, resetHour, resetMinute, 0);
    // With a reset at 05:00 and the last draw yesterday at 20:00, nothing happens at 04:59 and a
    // set is drawn at 05:00. lastResetTime is then no longer before resetToday, so later checks
    // that day do nothing.
    if (now >= resetToday && lastResetTime < resetToday) {
        ResetDailyMissions();
        lastResetTime = now;
        SaveMissionState(true);
    }
}

// ---------------------------------------------------------------- progress

void DailyMissionManager::UpdateMissionProgress(MissionType type, int32_t increment, const std::string& motorID,
                                                MotorPartType partType) {
    // Coin reports that arrive while ClaimMissionReward is paying are dropped, so a reward cannot
    // feed another coin mission.
    if (increment < 1 || (type == MissionType::Collect_Coin && _lagiKlaim)) return;
    if (logDetail)
        Log::info(std::string(kTag) + "lapor " + NamaTipe(type) + " +" + std::to_string(increment) + " motor '" +
                  motorID + "' part " + std::to_string(int(partType)) + ", misi aktif " +
                  std::to_string(activeMissions.size()));
    bool berubah = false, selesai = false;
    // Listeners and the completion calls run inside this loop, so they must not add, remove or
    // replace entries of activeMissions.
    for (const auto& mp : activeMissions) {
        if (!mp || !mp->missionData) continue;
        ActiveMission& m = *mp;
        const DailyMissionData& d = *m.missionData;
        // Holds the reason for skipping, null when the report counts. A report sent with the
        // default motor "" and part -1 does not advance a mission that names a motor or a real
        // part.
        const char* lewat = nullptr;
        if (m.isCompleted || m.isClaimed) lewat = "sudah selesai";
        else if (d.missionType != type) lewat = "tipe lain";
        else if (d.butuhMotorSpesifik && d.requiredMotorID != motorID) lewat = "motor lain";
        else if (d.butuhPartSpesifik && d.requiredPartType != partType) lewat = "part lain";
        if (lewat) {
            if (logDetail) Log::info(std::string(kTag) + "  " + d.missionName + ": " + lewat);
            continue;
        }
        // 64-bit sum: a huge coin gain must not wrap below the current progress.
        int64_t baru = type == MissionType::TopSpeed_Reach ? std::max<int64_t>(m.currentProgress, increment)
                                                           : int64_t(m.currentProgress) + increment;
        // Progress stops at the target, so 450 + 100 against 500 gives 500, and the result fits
        // int32_t again. Top speed keeps the best value instead of adding: 80 then 120 gives 120,
        // and a later 90 changes nothing.
        baru = std::min<int64_t>(baru, d.targetValue);
        if (logDetail)
            Log::info(std::string(kTag) + "  " + d.missionName + ": " + std::to_string(m.currentProgress) + " -> " +
                      std::to_string(baru) + " / " + std::to_string(d.targetValue));
        // An unchanged value raises no event and causes no save, which matters for repeated speed
        // reports below the best.
        if (baru == m.currentProgress) continue;
        m.currentProgress = int32_t(baru);
        OnMissionProgress(m);
        berubah = true;
        if (m.currentProgress >= d.targetValue && !m.isCompleted) {
            CompleteMission(m);
            selesai = true;
        }
    }
    if (logDetail) Log::info(berubah ? "✅ Ada yang ke-update, saving state..." : "❌ Ga ada misi yang ke-update!");
    if (!berubah) return;
    // A completion goes to disk at once. Plain progress reaches only the preference store here and
    // waits for update, or for a pause, disable or quit, to have it saved.
    SaveMissionState(selesai);
    if (!selesai) _flushTertunda = true;
}

void DailyMissionManager::TrackTopSpeed(float kmh) { UpdateMissionProgress(MissionType::TopSpeed_Reach, bulat(kmh)); }

// Each report is rounded by itself: 120.5 counts as 120, and 0.5 or less counts as nothing.
void DailyMissionManager::TrackDistance(float meter) {
    UpdateMissionProgress(MissionType::Distance_Travel, bulat(meter));
}

void DailyMissionManager::TrackRaceWin(const std::string& motorID, int32_t position) {
    // A win advances two kinds, since the line below counts a finished race at any position.
    if (position == 1) UpdateMissionProgress(MissionType::Race_Win, 1, motorID);
    UpdateMissionProgress(MissionType::Race_Complete, 1, motorID);
}

void DailyMissionManager::CompleteMission(ActiveMission& m) {
    // Set before the event so that listeners already see the mission as finished.
    m.isCompleted = true;
    OnMissionCompleted(m);
    if (DailyMissionUI* panel = panelScene()) panel->ShowMissionCompletePopup(m);
    ZupMisi::Selesai(&m);
}

// ---------------------------------------------------------------- claims

bool DailyMissionManager::ClaimMissionReward(int32_t missionIndex) {
    if (missionIndex < 0 || missionIndex >= int32_t(activeMissions.size())) return false;
    // A copy of the pointer, not a reference, keeps the mission alive while its rewards are paid,
    // even if the list changes meanwhile.
    auto m = activeMissions[size_t(missionIndex)];
    if (!m || !m->missionData || !m->isCompleted || m->isClaimed) return false;
    // Marked and saved before paying: a crash mid-payment never pays twice.
    m->isClaimed = true;
    SaveMissionState(true);
    // Raised only around the payment; UpdateMissionProgress reads it to ignore the reward's own
    // coins.
    _lagiKlaim = true;
    for (const RewardData& r : m->missionData->rewards) {
        if (auto galat = GiveReward(r)) {
            Log::error(std::string(kTag) + "hadiah misi gagal dikasih: " + *galat);
            // The first reward that fails ends the payment. Those before it stay paid and the
            // mission stays claimed.
            break;
        }
    }
    _lagiKlaim = false;
    if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(AudioID::Buy_Success);
    OnMissionsUpdated();
    return true;
}

std::optional<std::string> DailyMissionManager::GiveReward(const RewardData& r) {
    switch (r.rewardType) {
        case RewardType::Coin: {
            if (r.amount <= 0) return std::nullopt;
            // What is paid is HadiahMisi's result, which need not equal r.amount.
            const int32_t koin = EkonomiRebase::HadiahMisi(r.amount);
            // A scene may run without an EconomyManager; the coins then go straight to the wallet.
            // Diamonds below fall back in the same way.
            if (EconomyManager* e = EconomyManager::Instance.get()) e->AddMoney(int64_t(koin));
            else ZupWallet::TambahKoin(koin, true);
            return std::nullopt;
        }
        case RewardType::Diamond:
            if (TokenManager* tm = TokenManager::Instance.get()) tm->AddTokens(r.amount, true);
            else if (r.amount > 0) ZupWallet::TambahDiamond(r.amount, true);
            return std::nullopt;
        case RewardType::EXP:
            if (r.amount > 0)
                if (ScoreboardManager* s = ScoreboardManager::Instance.get()) s->AddScore(r.amount);
            return std::nullopt;
        case RewardType::ItemPart:
            // An empty id would own the bare "OWNED_" key.
            if (r.itemID.empty()) return std::string("part hadiah tanpa id");
            if (GameDatabaseManager::Instance) GameDatabaseManager::PurchaseItem(r.itemID, "");
            return std::nullopt;
        case RewardType::MotorUnlock:
        case RewardType::AvatarItem: return std::nullopt;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- rerolls

std::shared_ptr<DailyMissionData> DailyMissionManager::Pengganti(int32_t slot) {
    // Three steps, each looser than the last: a kind that no slot holds, the present one included;
    // then any offered definition but the present one; then the present one itself. The caller
    // must pass a valid slot.
    std::set<MissionType> kecuali;
    for (const auto& m : activeMissions)
        if (m && m->missionData) kecuali.insert(m->missionData->missionType);
    auto hasil = SelectRandomMissions(1, kecuali);
    if (!hasil.empty()) return hasil.front();
    const auto& sekarangDi = activeMissions[size_t(slot)];
    auto kini = sekarangDi ? sekarangDi->missionData : nullptr;
    std::vector<std::shared_ptr<DailyMissionData>> calon;
    for (const auto& d : allPossibleMissions)
        if (d && d != kini && ZupMisi::Bisa(d->missionType)) calon.push_back(d);
    auto pilih = acakDari(calon);
    return pilih ? pilih : kini;
}

std::shared_ptr<DailyMissionData> DailyMissionManager::PenggantiSemua(int32_t slot) {
    // Only the other slots' kinds are barred, so the slot may get its own kind again with another
    // definition. Slots are replaced in turn, so a call sees the new missions in lower slots and
    // the old ones in higher slots.
    std::set<MissionType> kecuali;
    for (size_t j = 0; j < activeMissions.size(); ++j)
        if (int32_t(j) != slot && activeMissions[j] && activeMissions[j]->missionData)
            kecuali.insert(activeMissions[j]->missionData->missionType);
    const auto& di = activeMissions[size_t(slot)];
    auto kini = di ? di->missionData : nullptr;
    std::vector<std::shared_ptr<DailyMissionData>> calon, cadangan;
    for (const auto& d : allPossibleMissions) {
        if (!d || d == kini || !ZupMisi::Bisa(d->missionType)) continue;
        cadangan.push_back(d);
        if (!kecuali.count(d->missionType)) calon.push_back(d);
    }
    // cadangan ignores the rule against repeated kinds and is used only when that rule leaves
    // nothing.
    auto pilih = acakDari(calon.empty() ? cadangan : calon);
    return pilih ? pilih : kini;
}

bool DailyMissionManager::RerollMissionWithAds(int32_t missionIndex) {
    if (missionIndex < 0 || missionIndex >= int32_t(activeMissions.size())) return false;
    if (rerollAdsUsedToday >= maxRerollAdsPerDay) {
        if (DailyMissionUI* panel = panelScene())
            panel->ShowErrorMessage(ZupBahasa::T("Jatah ganti misi hari ini udah abis."));
        return false;
    }
    const auto& m = activeMissions[size_t(missionIndex)];
    // Finished missions stay, so a swap cannot throw away a waiting reward.
    if (m && (m->isCompleted || m->isClaimed)) return false;
    activeMissions[size_t(missionIndex)] = MisiBaru(Pengganti(missionIndex));
    // Counted after the swap, so a refused call costs the player nothing of the daily limit.
    ++rerollAdsUsedToday;
    SaveMissionState(true);
    OnMissionsUpdated();
    return true;
}

bool DailyMissionManager::RerollAllMissionsWithAds() {
    if (rerollAllAdsUsedToday >= maxRerollAllAdsPerDay) {
        if (DailyMissionUI* panel = panelScene())
            panel->ShowErrorMessage(ZupBahasa::T("Jatah ganti semua misi hari ini udah abis."));
        return false;
    }
    // Unlike the single reroll, this also replaces claimed missions, which gives the player new
    // ones to work on.
    for (size_t i = 0; i < activeMissions.size(); ++i) {
        const auto& m = activeMissions[i];
        if (m && m->isCompleted && !m->isClaimed) continue;  // its reward still waits
        activeMissions[i] = MisiBaru(PenggantiSemua(int32_t(i)));
    }
    // The next full reroll needs its adverts anew. How many are enough is decided by the caller;
    // only the daily limit is held here.
    rerollAllAdsProgress = 0;
    ++rerollAllAdsUsedToday;
    SaveMissionState(true);
    OnMissionsUpdated();
    return true;
}

int32_t DailyMissionManager::AddRerollAllAdsProgress() {
    if (rerollAllAdsProgress < std::numeric_limits<int32_t>::max()) ++rerollAllAdsProgress;
    // Saved after each advert so that the count survives a restart.
    SaveMissionState(true);
    return rerollAllAdsProgress;
}

// ---------------------------------------------------------------- cloud

void DailyMissionManager::TerimaDariCloud(const std::string& jsonCloud) {
    if (jsonCloud.empty()) return;
    auto awan = BacaSimpanan(jsonCloud);
    if (!awan) return;
    // With no readable local record the cloud text is taken without comparing.
    if (auto lokal = BacaSimpanan(prefs().getString(KUNCI, ""))) {
        const DateTime hariAwan = BacaWaktu(awan->lastResetTime).date();
        const DateTime hariLokal = BacaWaktu(lokal->lastResetTime).date();
        if (hariAwan != hariLokal) {
            // The day decides before the counter: today's cloud record with urut 7 beats
            // yesterday's local one with urut 40. A cloud day later than the device's today is
            // refused, and on the same day an equal urut keeps the local record.
            if (!(hariAwan > hariLokal && hariAwan <= sekarang().date())) return;
        } else if (!(lokal->urut < awan->urut)) {
            return;
        }
    }
    // The text is stored as it came and the live manager reloads from it; with no manager present,
    // the next awake reads it.
    prefs().setString(KUNCI, jsonCloud);
    if (DailyMissionManager* m = Instance.get()) {
        m->LoadMissionState();
        // The accepted record may itself be from an earlier day, so the day is checked again. The
        // event after it is needed because loading a good record raises none.
        m->CheckAndResetMissions();
        m->OnMissionsUpdated();
    }
}

}  // namespace zup::game
