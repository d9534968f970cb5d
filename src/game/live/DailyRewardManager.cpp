/*
 * Pays a daily login reward, choosing the day from the stored date and length of the run of claims
 * and drawing one slot per table row. At start the slots are built, then the login check decides
 * whether a day waits and may open the panel. The length of the run doubles as the index of the
 * waiting day, so the check, the slots and the payout must agree on it. A claim pays and stores
 * first and animates afterwards; while that animation runs, a flag blocks further claims,
 * refreshes and the animated close. The doubled claim goes through the same payout once two
 * adverts have been counted.
 */
#include "game/live/DailyRewardManager.h"

#include <algorithm>

#include "game/account/CloudSaveManager.h"
#include "game/economy/AdsManager.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/ZupPopupKonversi.h"
#include "game/economy/ZupWallet.h"
#include "game/live/AntrianModal.h"
#include "game/live/JamKlaim.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/Culture.h"
#include "platform/text/DateFormat.h"
#include "platform/text/TextFormat.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UiTween.h"

namespace zup::game {

namespace {

PreferenceStore& prefs() { return PreferenceStore::shared(); }

// Accepts null, so unwired parts need no check at the call, and calls setActive only when the
// object's own state differs from the wanted one.
void tampil(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}

void tampil(Button* b, bool on) {
    if (b) tampil(&b->gameObject(), on);
}

const Color kKuningJackpot{1, 0.92156863f, 0.015686275f, 1};

}  // namespace

// A field that is missing or of the wrong type keeps the struct's default, so an object holding
// only "jumlahKoin" still becomes a row. Amounts outside 32 bits are clamped: 3000000000 becomes
// 2147483647.
std::vector<DailyRewardData> DailyRewardData::DariJson(std::string_view json) {
    std::vector<DailyRewardData> out;
    auto doc = JsonValue::parse(json);
    if (!doc || !doc->isArray()) return out;
    for (size_t i = 0; i < doc->size(); ++i) {
        const JsonValue& e = doc->at(i);
        if (!e.isObject()) continue;
        DailyRewardData d;
        if (const JsonValue* v = e.find("labelHari"); v && v->asString()) d.labelHari = std::string(*v->asString());
        if (const JsonValue* v = e.find("jumlahKoin"); v && v->asInt64())
            d.jumlahKoin = int32_t(std::clamp<int64_t>(*v->asInt64(), INT32_MIN, INT32_MAX));
        if (const JsonValue* v = e.find("isJackpot"); v && v->asBool()) d.isJackpot = *v->asBool();
        out.push_back(std::move(d));
    }
    return out;
}

std::optional<DateTime> DailyRewardManager::HariIni() { return JamKlaim::HariIni(); }

// Asks for activeInHierarchy, so a panel that is itself active under an inactive parent counts as
// not visible.
bool DailyRewardManager::PanelTerlihat() const {
    GameObject* p = dailyRewardPanel.get();
    return p && p->activeInHierarchy();
}

void DailyRewardManager::awake() { Instance = this; }

void DailyRewardManager::onDestroy() {
    // Another manager may have taken Instance since this one's awake; only the current holder
    // clears it.
    if (Instance.get() == this) Instance = nullptr;
}

// The order matters: the panel is hidden before CheckDailyLogin, which may open it, and the slots
// exist before that check refreshes them. The listeners hold a Ref and test it, so a click
// arriving after the manager is gone does nothing.
void DailyRewardManager::start() {
    _mulai = true;
    Ref<DailyRewardManager> diri = this;
    if (Button* b = btnClaim.get()) b->onClick().addListener([diri] {
            if (diri) diri->ClaimReward();
        });
    if (Button* b = btnClaimDouble.get()) b->onClick().addListener([diri] {
            if (diri) diri->ClaimDoubleReward();
        });
    if (Button* b = btnClose.get()) b->onClick().addListener([diri] {
            if (diri) diri->ClosePanel();
        });
    tampil(dailyRewardPanel.get(), false);
    BuildSlots();
    CheckDailyLogin();
}

// Can be run again: the container is emptied first, then filled with one copy of the template for
// each table row, in table order. Without a template or container the slot list stays empty, and
// Klaim then pays without an animation.
void DailyRewardManager::BuildSlots() {
    if (Transform* wadah = contentWadah.get()) {
        while (wadah->childCount() > 0) {
            Transform* anak = wadah->getChild(wadah->childCount() - 1);
            // Detaching lowers the child count the loop tests, so the loop ends whether or not
            // destroy takes effect at once.
            anak->setParent(nullptr);
            destroy(&anak->gameObject());
        }
    }
    spawnedSlots.clear();
    GameObject* templat = slotTemplate.get();
    Transform* wadah = contentWadah.get();
    if (!templat || !wadah) return;
    for (size_t i = 0; i < rewardData.size(); ++i) {
        const DailyRewardData& d = rewardData[i];
        GameObject* go = instantiate(*templat, wadah);
        go->setName("Hari" + std::to_string(i + 1));
        go->setActive(true);
        DailySlotUI* s = go->getComponent<DailySlotUI>();
        if (s) {
            if (Text* t = s->textHari.get()) {
                t->setText(d.labelHari);
                if (d.isJackpot) t->setColor(kKuningJackpot);
            }
            if (Text* t = s->textHadiah.get()) t->setText(TextFormat::format("{0:N0}", d.jumlahKoin));
        }
        // Pushed even when the copy has no DailySlotUI, so that an index in spawnedSlots stays the
        // same as the index in rewardData.
        spawnedSlots.push_back(s);
    }
    // The slots' own words (claimed, locked) follow the language like the rest of the panel.
    ZupBahasa::Daftar(wadah);
}

// Works out from the stored date and run whether a reward waits, then redraws and perhaps opens
// the panel. With a stored run of 3, a last claim yesterday leaves index 3, the fourth row,
// waiting; a last claim two or more days ago restarts at index 0; a claim today leaves nothing
// waiting and keeps 3 rows ticked.
void DailyRewardManager::CheckDailyLogin() {
    const int64_t tersimpan = prefs().getInt(PREF_STREAK, 0);
    // A damaged store or cloud copy may hold a negative run: read it as a first login.
    currentStreak = tersimpan < 0 ? 0 : int32_t(std::min<int64_t>(tersimpan, INT32_MAX));
    const std::optional<DateTime> hariIni = HariIni();
    const std::string teks = prefs().getString(PREF_LAST_LOGIN, "");
    std::optional<DateTime> terakhir;
    if (!teks.empty()) {
        terakhir = DateFormat::parseExact(teks, "yyyy-MM-dd", Culture::invariant());
        // Text that is not in the exact form Klaim writes gets a second, looser reading; if that
        // fails too, it counts as a first login.
        if (!terakhir) terakhir = DateFormat::parse(teks, Culture::invariant());
    }
    bool menunggu = false;
    if (!hariIni) {
        // The device runs ahead of the server's clock: nothing waits until they agree.
    } else if (!terakhir) {
        menunggu = true;
        currentStreak = 0;
    } else {
        // date() drops any time of day from the stored value, so the difference counts calendar
        // days. Zero or a negative difference matches neither branch below, and nothing waits.
        const int64_t d = (*hariIni - terakhir->date()).days();
        if (d == 1) {
            menunggu = true;
        } else if (d >= 2) {
            menunggu = true;
            currentStreak = 0;
        }
    }
    // An empty table has nothing to pay: nothing waits.
    if (rewardData.empty()) menunggu = false;
    // Wraps to the first row after the last one, but only when a new day waits. With 7 rows, the
    // seventh claim stores 7 and all 7 stay ticked that day; the next day 7 >= 7 turns into 0.
    if (menunggu && size_t(currentStreak) >= rewardData.size()) currentStreak = 0;
    canClaimToday = menunggu;
    RefreshPanel();
    if (canClaimToday && BukaOtomatis) OpenPanel();
}

// Redraws every slot and button from currentStreak and canClaimToday: rows below the run are
// ticked, the waiting row glows, the rest are locked. It does nothing during the claim animation,
// whose tweens it would otherwise kill, so SelesaiKlaim clears the flag before calling it.
void DailyRewardManager::RefreshPanel() {
    if (isAnimating) return;
    for (size_t i = 0; i < spawnedSlots.size(); ++i) {
        DailySlotUI* s = spawnedSlots[i].get();
        if (!s) continue;
        const bool diambil = int64_t(i) < currentStreak;
        const bool hariIni = int64_t(i) == currentStreak && canClaimToday;
        Transform& tr = s->gameObject().transform();
        // The pulse and the glow's spin loop without end. They are stopped before the scale is
        // reset, or they would go on changing it and a second pair would be started on top.
        TweenEngine::shared().kill(&tr);
        if (GameObject* g = s->glowEfek.get()) TweenEngine::shared().kill(&g->transform());
        tampil(s->checkmark.get(), diambil);
        // The claim animation shrinks the tick to zero before growing it, so a ticked row gets its
        // full size back here.
        if (GameObject* c = s->checkmark.get(); c && diambil) c->transform().setLocalScale({1, 1, 1});
        tampil(s->lockIcon.get(), !diambil && !hariIni);
        tampil(s->glowEfek.get(), hariIni);
        tr.setLocalScale({1, 1, 1});
        if (hariIni) Denyut(*s);
    }
    tampil(btnClaim.get(), canClaimToday);
    tampil(btnClaimDouble.get(), canClaimToday);
    tampil(objTungguBesok.get(), !canClaimToday);
    tampil(btnClose.get(), true);
}

// Shows nothing itself: the panel asks the modal queue for its turn, and MunculPanel runs from the
// callback. While the conversion popup is open the request is handed to that popup instead.
void DailyRewardManager::OpenPanel() {
    if (ZupPopupKonversi::Terbuka()) {
        ZupPopupKonversi::TahanHarian();
        return;
    }
    GameObject* p = dailyRewardPanel.get();
    if (!p) return;
    Ref<DailyRewardManager> diri = this;
    AntrianModal::Minta(*p, AntrianModal::Urutan::Harian, [diri] {
        if (diri) diri->MunculPanel();
    });
}

void DailyRewardManager::MunculPanel() {
    GameObject* p = dailyRewardPanel.get();
    if (!p) return;
    p->setActive(true);
    // A closing tween still running would shrink the panel again and deactivate it when done, so
    // it is stopped before the opening one starts.
    TweenEngine::shared().kill(&p->transform());
    p->transform().setLocalScale({0, 0, 0});
    // Real time: an advert pauses the game's clock, not the menus.
    UiTween::scale(p->transform(), {1, 1, 1}, 0.4f)->setEase(Ease::OutBack).setTimeMode(TweenTime::Unscaled);
}

// Starts two endless tweens on the waiting slot: a scale swinging between its present size and
// 1.05, and a glow turning once every 4 seconds. RefreshPanel and AnimasiKlaim are what stop them.
void DailyRewardManager::Denyut(DailySlotUI& s) {
    UiTween::scale(s.gameObject().transform(), {1.05f, 1.05f, 1}, 0.8f)
        ->setEase(Ease::InOutSine)
        .setTimeMode(TweenTime::Unscaled)
        .setLoops(-1, LoopType::Yoyo);
    GameObject* g = s.glowEfek.get();
    if (!g) return;
    Ref<Transform> glow = &g->transform();
    TweenEngine::shared()
        .toFloat(
            &g->transform(), [glow] { return glow ? glow->localEulerAngles().z : 0.0f; },
            [glow](float z) {
                if (glow) glow->setLocalEulerAngles({0, 0, z});
            },
            -360, 4)
        ->setEase(Ease::Linear)
        .setTimeMode(TweenTime::Unscaled)
        .setLoops(-1, LoopType::Restart);
}

void DailyRewardManager::ClosePanel() {
    if (isAnimating) return;
    GameObject* p = dailyRewardPanel.get();
    if (!p || !p->activeSelf()) return;
    TweenEngine::shared().kill(&p->transform());
    Ref<GameObject> panel = p;
    UiTween::scale(p->transform(), {0, 0, 0}, 0.3f)
        ->setEase(Ease::InBack)
        .setTimeMode(TweenTime::Unscaled)
        .onComplete([panel] {
        if (panel) panel->setActive(false);
    });
}

// Hides at once, without the shrink and even during a claim animation. The tween is killed first
// so that it cannot go on scaling a hidden panel.
void DailyRewardManager::SembunyikanPanel() {
    if (GameObject* p = dailyRewardPanel.get()) TweenEngine::shared().kill(&p->transform());
    tampil(dailyRewardPanel.get(), false);
}

// Pays the waiting day times `kali`, so 5000 coins with 2 gives 10000. Without a date for today it
// pays nothing, since that date has to be stored with the claim.
void DailyRewardManager::Klaim(int32_t kali) {
    if (!canClaimToday || isAnimating) return;
    if (currentStreak < 0 || size_t(currentStreak) >= rewardData.size()) return;
    const std::optional<DateTime> hariIni = HariIni();
    if (!hariIni) return;
    // Set before the payout and cleared in SelesaiKlaim, so a second tap meanwhile is turned away.
    isAnimating = true;
    tampil(btnClaim.get(), false);
    tampil(btnClaimDouble.get(), false);
    tampil(btnClose.get(), false);
    const int32_t hari = currentStreak;
    // In 64 bits: a large table amount doubled must not wrap below zero.
    int64_t jumlah = int64_t(rewardData[size_t(hari)].jumlahKoin) * kali;
    // A negative amount in the table pays nothing instead of taking coins away.
    if (jumlah < 0) jumlah = 0;
    if (EconomyManager* e = EconomyManager::Instance.get()) {
        e->AddMoney(jumlah);
    } else {
        ZupWallet::TambahKoin(jumlah);
    }
    // Date and run are what CheckDailyLogin reads back. They are written before the save requests
    // and before the animation, so a claim whose animation never finishes is still recorded.
    prefs().setString(PREF_LAST_LOGIN, DateFormat::format(*hariIni, "yyyy-MM-dd", Culture::invariant()));
    prefs().setInt(PREF_STREAK, hari + 1);
    ZupSimpanPrefs::Minta();
    if (CloudSaveManager* c = CloudSaveManager::Instance.get()) c->SaveToCloud();
    currentStreak = hari + 1;
    Log::info(TextFormat::format("🎁 [DAILY] Sukses Klaim Hari ke-{0}! Dapet: {1} Koin.", hari + 1, jumlah));
    DailySlotUI* s = size_t(hari) < spawnedSlots.size() ? spawnedSlots[size_t(hari)].get() : nullptr;
    // With no slot to animate, no sequence would call SelesaiKlaim, so the claim is finished here.
    if (!s) {
        SelesaiKlaim();
        CheckDailyLogin();
        return;
    }
    AnimasiKlaim(*s);
}

// The flags must change before RefreshPanel: it returns early while isAnimating is set, and
// canClaimToday decides which buttons show.
void DailyRewardManager::SelesaiKlaim() {
    canClaimToday = false;
    isAnimating = false;
    RefreshPanel();
}

// Plays the claimed slot's sequence: it grows while shaking, the tick pops in, then it settles
// back to normal size. Completing the sequence is what ends the claim. The lambdas hold Refs, as
// the slot or manager may be gone by then.
void DailyRewardManager::AnimasiKlaim(DailySlotUI& s) {
    TweenEngine& e = TweenEngine::shared();
    Transform& tr = s.gameObject().transform();
    e.kill(&tr);
    if (GameObject* g = s.glowEfek.get()) e.kill(&g->transform());
    tampil(s.glowEfek.get(), false);
    Ref<Transform> slot = &tr;
    Ref<GameObject> centang = s.checkmark;
    Ref<DailyRewardManager> diri = this;
    auto urutan = e.sequence(&tr);
    auto besar = UiTween::scale(tr, {1.15f, 1.15f, 1}, 0.3f);
    besar->setEase(Ease::OutQuad);
    urutan->append(besar);
    urutan->join(e.punchRotation(
        &tr, [slot] { return slot ? slot->localRotation() : Quaternion(); },
        [slot](Quaternion q) {
            if (slot) slot->setLocalRotation(q);
        },
        {0, 0, 15}, 0.5f, 5, 1));
    // The tick appears at zero size just before its own tween grows it; shown earlier, it would be
    // visible at full size.
    urutan->appendCallback([centang] {
        if (GameObject* c = centang.get()) {
            c->setActive(true);
            c->transform().setLocalScale({0, 0, 0});
        }
    });
    if (GameObject* c = centang.get()) {
        auto muncul = UiTween::scale(c->transform(), {1, 1, 1}, 0.4f);
        muncul->setEase(Ease::OutBack);
        urutan->append(muncul);
    }
    auto balik = UiTween::scale(tr, {1, 1, 1}, 0.2f);
    balik->setEase(Ease::InQuad);
    urutan->append(balik);
    urutan->setTimeMode(TweenTime::Unscaled).onComplete([diri] {
        if (diri) diri->SelesaiKlaim();
    });
}

std::string DailyRewardManager::LabelX2() const {
    return adsWatchedToday == 1 ? ZupBahasa::T("AMBIL x2 (1/2)") : ZupBahasa::T("AMBIL x2");
}

// Prefers a child named "Label" and otherwise takes the first Text found under the button. Called
// after each change of the advert count.
void DailyRewardManager::SetelLabelX2() {
    Button* b = btnClaimDouble.get();
    if (!b) return;
    if (Transform* t = b->transform().find("Label")) {
        if (Text* teks = t->gameObject().getComponent<Text>()) teks->setText(LabelX2());
    } else if (Text* teks = b->gameObject().getComponentInChildren<Text>()) {
        teks->setText(LabelX2());
    }
}

void DailyRewardManager::ClaimDoubleReward() {
    if (!canClaimToday || isAnimating) return;
    Log::info(TextFormat::format("📺 [DAILY] OTW Nonton Iklan ke-{0} buat Double Reward...", adsWatchedToday + 1));
    AdsManager* ads = AdsManager::instance.get();
    if (!ads) {
        Log::warning("⚠️ AdsManager ga ketemu (Mode Editor). Pura-puranya nonton kelar.");
        ++adsWatchedToday;
        if (adsWatchedToday >= 2) {
            Klaim(2);
            adsWatchedToday = 0;
        }
        SetelLabelX2();
        return;
    }
    Ref<DailyRewardManager> diri = this;
    // The answer may come after the manager is destroyed, hence the Ref. A skipped advert leaves
    // the count as it was, so one already watched still counts.
    ads->ShowRewardedAdCallback(SLOT_IKLAN, [diri](bool ditonton) {
        DailyRewardManager* m = diri.get();
        if (!m) return;
        if (!ditonton) {
            Log::warning("❌ [DAILY] Iklan di-skip! Progress batal nambah.");
            return;
        }
        m->SetelahIklan();
    });
}

// The first advert makes the count 1 and the label shows 1/2. The second makes it 2, claims double
// and returns the count to 0; the label is set last so that it reads the new count.
void DailyRewardManager::SetelahIklan() {
    ++adsWatchedToday;
    if (adsWatchedToday < 2) {
        Log::info("⏳ [DAILY] Iklan 1/2 Kelar! Kurang 1 lagi Bang!");
    } else {
        Log::info("✅ [DAILY] Iklan 2/2 Selesai! Gas cairin duit x2!");
        Klaim(2);
        adsWatchedToday = 0;
    }
    SetelLabelX2();
}

}  // namespace zup::game
