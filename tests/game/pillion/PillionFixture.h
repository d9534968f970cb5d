/*
 * Gives each pillion test the shipped bikes in a known state and clears that state again
 * afterwards. SetUp opens the content, sets the static switches, empties the hooks and then
 * registers the templates, so a bike spawned later carries the components the tests need. Tests
 * spawn through motor(), reach the seats through kursi(), store seat records with simpan() and can
 * catch outgoing calls with pasangView(). The switches, hooks and lookup are static and outlive a
 * test, so a derived fixture has to call both base methods.
 */
#pragma once
// The shipped bikes with the hub, the handlebar loader and the pillion loader,
// the passenger templates, and a view that records what a bike sends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/economy/ZupPremiumSewa.h"
#include "game/mount/BikeInteraction.h"
#include "game/pillion/BoncenganChar.h"
#include "game/pillion/BoncenganDatabase.h"
#include "game/pillion/BoncenganKursi.h"
#include "game/pillion/BoncenganLoader.h"
#include "game/pillion/PillionInstall.h"
#include "game/pose/SteeringLoader.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/RecordingNetView.h"
#include "support/ShippedContentTest.h"

namespace zup::game::test {

using ViewUji = RecordingNetView;

class PillionTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-pillion-test-");
        // A process-wide switch, which TearDown turns back off for the tests that follow.
        FrameLoop::setRealClockFollowsFrames(true);
        openShippedContent();
        BoncenganKursi::FITUR_AKTIF = true;
        BoncenganKursi::MABAR_4 = true;
        BoncenganKursi::ATUR_SUPIR = true;
        BoncenganKursi::GARASI_CUMA_DI_MENU = true;
        BoncenganKursi::TampilDiGarasi(false);
        BoncenganKursi::BuangCache();
        BoncenganChar::SIAP_PAKAI = true;
        BoncenganChar::FITUR_AKTIF = true;
        BoncenganChar::SlotDiedit = 0;
        BoncenganDatabase::Lupakan();
        BikeInteraction::kait = {};
        BikeNetView::setLookup({});
        // The callbacks are appended to a shared list, so without this clear each test would add
        // another copy of the one below.
        BikeTemplates::SetelahBangun().clear();
        BikeTemplates::SetelahBangun().push_back([](GameObject& root) {
            root.addComponent<BikeInteraction>();
            root.addComponent<SteeringLoader>();
        });
        // Comes after the hooks and the build list are emptied; clearing them later would wipe
        // anything it had put there.
        installPillion();
        playEmptyScene(adegan());
        GameDatabaseManager::Pastikan();
        BikeTemplates::DaftarkanSemua();
    }
    void TearDown() override {
        // The lookup goes first because the lambda from pasangView() holds a bare pointer to a
        // view that dies with the fixture.
        BikeNetView::setLookup({});
        BikeTemplates::SetelahBangun().clear();
        BikeInteraction::kait = {};
        BoncenganKursi::FITUR_AKTIF = true;
        BoncenganKursi::MABAR_4 = true;
        BoncenganKursi::BuangCache();
        BoncenganDatabase::Lupakan();
        closeShippedContent();
        FrameLoop::setRealClockFollowsFrames(false);
    }
    // SetUp calls this on the finished object, so a derived fixture can override it to play
    // another scene.
    virtual std::string adegan() const { return "Uji"; }
    static void frames(int n, float dt = 0.02f) { FrameLoop::runFrames(n, dt); }
    static PreferenceStore& prefs() { return PreferenceStore::shared(); }
    // A failed ASSERT here leaves only this helper; the calling test carries on.
    static void sewaPremium() { ASSERT_TRUE(ZupPremiumSewa::BeriSewa("fiturpremium", 1)); }

    /// A live bike, ready (its seat system found the seat base and the id) unless told not to wait.
    GameObject* motor(const std::string& id = "BEAT", Vector3 posisi = {}, bool tunggu = true) {
        GameObject* go = BikeTemplates::Spawn(id, posisi, Quaternion::identity());
        if (!go) return nullptr;
        frames(2);
        // Waits at most 10 frames beyond the first two, so a bike that never gets ready is still
        // returned and the caller has to check it.
        for (int i = 0; tunggu && i < 10 && !(kursi(go) && kursi(go)->Siap()); ++i) frames(1);
        return go;
    }
    static BoncenganKursi* kursi(GameObject* go) { return go ? go->getComponent<BoncenganKursi>() : nullptr; }

    /// Every bike's calls go through one view (owner's unless told).
    ViewUji& pasangView(bool milikSaya = true) {
        // A second call destroys the earlier view, so a reference from the first call must not be
        // used after it.
        view_ = std::make_unique<ViewUji>();
        ViewUji* v = view_.get();
        v->milikSaya = milikSaya;
        BikeNetView::setLookup([v](const GameObject& go) -> BikeNetView* {
            return go.getComponent<BikeInteraction>() ? v : nullptr;
        });
        return *v;
    }

    /// Stores a record: (slot, pose) per seat and the rider's shift.
    static void simpan(const std::string& id, std::vector<std::pair<int, int>> kursi, float maju = 0, float naik = 0) {
        auto d = BoncenganKursi::Muat(id);
        // Pairs beyond the record's seats are dropped, and seats without a pair keep what Muat()
        // gave. The rider's shift is always overwritten, so leaving it out stores 0.
        for (size_t i = 0; i < kursi.size() && i < d->kursi.size(); ++i) {
            d->kursi[i].slot = kursi[i].first;
            d->kursi[i].pose = kursi[i].second;
        }
        d->supirMaju = maju;
        d->supirNaik = naik;
        BoncenganKursi::Simpan(id, d);
    }

    std::unique_ptr<ViewUji> view_;
};

}  // namespace zup::game::test
