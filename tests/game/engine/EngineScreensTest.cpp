// The recipe screen, the lobby's blown-engine card.

#include "EngineFixture.h"
#include "game/catalogue/MotorModManager.h"
#include "game/engine/EngineTuningUI.h"
#include "game/engine/ZupMesinJebolLobi.h"
#include "game/engine/ZupPerbaikiMesin.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Text.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

// Runs the recipe screen, the blown-engine card and the service line against a real
// EngineTuningManager and checks what the player reads and presses. Each fixture builds its
// manager and the screen or bike it needs, then runs one frame so that they start. Cases change
// the engine through a button, the manager or the preference store, refresh the screen where it
// does not follow by itself, and compare its texts. Buttons are pressed through onClick, and the
// outcome is also checked in the manager.
class EngineScreen : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Ninja counts as manual and Beat as automatic, because the isManual hook looks the id up
        // in this set.
        manualBikes = {"Ninja"};
        engine = manager({recipe("Beat"), recipe("Ninja")});
        engine->useBackendRacikan = false;
        // Leaves only the parts made below, three for each slot, so the lengths of the part lists
        // are known. Their ids are those that recipe() names.
        engine->allEngineParts.clear();
        for (int i = 0; i < kEngineSlotCount; ++i) {
            const std::string n = engineSlotName(EngineSlotType(i));
            for (const char* kind : {"_best", "_good", "_bad"})
                engine->allEngineParts.push_back({n + kind, n + kind + " part", EngineSlotType(i), 40000, "", ""});
        }
        screen = GameObject::create("EngineTuningUI")->addComponent<EngineTuningUI>();
        frames(1);
    }
    void TearDown() override {
        EngineTuningUI::dynoFiturAktif = {};
        EngineTest::TearDown();
    }
    std::string text(const std::string& path) const {
        GameObject* g = GameObject::find(path);
        Text* t = g ? g->getComponentInChildren<Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    EngineTuningManager* engine = nullptr;
    EngineTuningUI* screen = nullptr;
};

TEST_F(EngineScreen, AManualBikeShowsSixSlotsAnAutomaticSeven) {
    screen->Open("Ninja");
    // The roller slot is the one left out: 7 − 1 = 6.
    EXPECT_EQ(screen->slotButtons().size(), 6u);
    for (const auto& b : screen->slotButtons()) EXPECT_NE(b->name(), "Slot_Roller");
    screen->Open("Beat");
    EXPECT_EQ(screen->slotButtons().size(), 7u);
    EXPECT_EQ(screen->slotButtons().front()->name(), "Slot_Coil");
    EXPECT_TRUE(screen->IsOpen());
    screen->Close();
    EXPECT_FALSE(screen->IsOpen());
    // IsOpen is already false, but the panel closes through tweens. Ten steps of 0.05 s give them
    // half a second to finish.
    for (int i = 0; i < 10; ++i) TweenEngine::shared().update(0.05f, 0.05f);
    EXPECT_FALSE(screen->mesinPanel->activeSelf());
}

TEST_F(EngineScreen, BuyingFitsAtOnceAndTheFittedPartCannotBeBoughtAgain) {
    int64_t wallet = 100000;
    EngineBike::spendMoney = [&](int64_t c) -> std::optional<bool> {
        // A price above the wallet is refused before anything is taken, so a failed purchase
        // leaves the wallet as it was.
        if (c > wallet) return false;
        wallet -= c;
        return true;
    };
    screen->Open("Beat");
    screen->PilihSlot(EngineSlotType::Coil);
    EXPECT_EQ(screen->partButtons().size(), 3u);  // nothing fitted: no "LEPAS PART"
    screen->TampilkanDetail("Coil_bad");
    EXPECT_EQ(screen->btnBuyEquipText->text(), "BELI Rp 40,000");
    screen->btnBuyEquip->onClick().invoke();
    // 100,000 less the fixture's part price of 40,000.
    EXPECT_EQ(wallet, 60000);
    EXPECT_EQ(engine->GetEquippedPartID("Beat", EngineSlotType::Coil), "Coil_bad");
    EXPECT_TRUE(engine->IsEnginePartOwned("Coil_bad", "Beat"));
    EXPECT_EQ(screen->btnBuyEquipText->text(), "SEDANG DIPAKAI");
    EXPECT_FALSE(screen->btnBuyEquip->interactable());
    // The three parts and, last, the entry that removes the fitted one.
    ASSERT_EQ(screen->partButtons().size(), 4u);
    EXPECT_EQ(screen->partButtons().back()->name(), "Btn_Unequip");
    EXPECT_EQ(text("EngineTuningUI/EngineTuningCanvas/MesinPanel/Content/LeftPanel/SlotContent/Slot_Coil/Part"), "Coil_bad part");
    // Not enough coins: nothing bought or fitted.
    screen->TampilkanDetail("Coil_best");
    wallet = 100;
    // Called directly and not through the button, so the refusal is tested in the purchase itself
    // and does not depend on how the button is drawn.
    screen->BuyAndEquipPart("Coil_best");
    EXPECT_EQ(engine->GetEquippedPartID("Beat", EngineSlotType::Coil), "Coil_bad");
    EXPECT_FALSE(engine->IsEnginePartOwned("Coil_best", "Beat"));
    // Removing the part leaves no "LEPAS PART" on the next list.
    screen->Lepas();
    EXPECT_EQ(screen->partButtons().size(), 3u);
    screen->TampilkanDetail("Coil_bad");
    // Removing a part does not give up ownership: it is shown as owned, and the button offers to
    // fit it without a price.
    EXPECT_EQ(screen->partDetailPrice->text(), "<color=green>DIMILIKI</color>");
    EXPECT_EQ(screen->btnBuyEquipText->text(), "PASANG");
}

TEST_F(EngineScreen, ThePerformanceLabelFollowsTheLevelAndTheDyno) {
    const std::pair<float, const char*> plain[] = {{0.1f, "Standar"}, {0.3f, "Lumayan"}, {0.5f, "Bagus"},
                                                   {0.7f, "Kencang"}, {0.85f, "Sangar!"}, {0.95f, "MONSTER!!"}};
    DynoManager::FITUR_AKTIF = false;
    // With the dyno off the label depends on the level alone, with one sample taken for each
    // label.
    for (auto [v, want] : plain) EXPECT_EQ(EngineTuningUI::LabelPerforma("Beat", v), want) << v;
    DynoManager::FITUR_AKTIF = true;
    fitAll("Beat", "good");  // recipe type 2
    ASSERT_EQ(DynoManager::TipeRacikan("Beat"), 2);
    // The same 0.95 gave "MONSTER!!" with the dyno off. With it on, a type 2 recipe gets no
    // further than "Sangar!".
    EXPECT_EQ(EngineTuningUI::LabelPerforma("Beat", 0.95f), "Sangar!");
    // A maxed recipe whose tune no longer fits: the red ribbon with 80 %.
    screen->Open("Beat");
    for (int i = 0; i < kEngineSlotCount; ++i)  // fitted as the player does
        engine->EquipEnginePart("Beat", EngineSlotType(i), engineSlotName(EngineSlotType(i)) + "_best");
    ASSERT_EQ(DynoManager::TipeRacikan("Beat"), 3);
    EXPECT_EQ(EngineTuningUI::LabelPerforma("Beat", 1), "Mentok! Setel dyno");
    ASSERT_EQ(DynoManager::StatusMotor("Beat"), DynoManager::Status::Belum);
    // The parts were changed through the manager while the screen was open, so it is redrawn
    // before the ribbon is read.
    screen->Segarkan();
    ASSERT_TRUE(screen->pitaDyno && screen->pitaDyno->activeSelf());
    EXPECT_NE(screen->pitaTeks->text().find("RACIKAN SUDAH MENTOK!"), std::string::npos);
    EXPECT_NE(screen->pitaTeks->text().find("80%"), std::string::npos);
    EXPECT_FLOAT_EQ(screen->pitaLatar->color().r, 0.75f);
    // The screen's own hook decides here: once it answers false, the dyno hint gives way to the
    // plain label, although DynoManager::FITUR_AKTIF is still true.
    EngineTuningUI::dynoFiturAktif = [] { return false; };
    EXPECT_EQ(EngineTuningUI::LabelPerforma("Beat", 1), "MONSTER!!");
}

class EngineLobbyCard : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine = manager({});
        bar = &GameObject::create("Bar")->transform();
        motor = GameObject::create("MotorLobi")->addComponent<MotorModManager>();
        motor->motorIDString = "BEAT";
        ZupPerbaikiMesin::reset();
        ZupPerbaikiMesin::iklanSiap = [] { return true; };
        // Answers inside the call, so a press on the card's button has finished the whole repair
        // by the time invoke() returns.
        ZupPerbaikiMesin::tampilkanIklan = [](const std::string&, std::function<void(bool)> done) {
            done(true);
            return true;
        };
        frames(1);
    }
    void TearDown() override {
        ZupPerbaikiMesin::iklanSiap = {};
        ZupPerbaikiMesin::tampilkanIklan = {};
        EngineTest::TearDown();
    }
    EngineTuningManager* engine = nullptr;
    Transform* bar = nullptr;
    MotorModManager* motor = nullptr;
};

TEST_F(EngineLobbyCard, ShownForAnOwnedBlownBikeAndRepairedFromItsButton) {
    ZupMesinJebolLobi::Segarkan(bar, nullptr, motor, true);
    EXPECT_FALSE(ZupMesinJebolLobi::Instance);  // healthy: nothing built
    engine->SetOverheated("BEAT", true);
    ZupMesinJebolLobi::Segarkan(bar, nullptr, motor, false);
    EXPECT_FALSE(ZupMesinJebolLobi::Instance);  // not the player's
    // Now both conditions hold, an owned bike and a blown engine, and the card is built for the
    // first time.
    ZupMesinJebolLobi::Segarkan(bar, nullptr, motor, true);
    ZupMesinJebolLobi* card = ZupMesinJebolLobi::Instance.get();
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->gameObject().activeSelf());
    EXPECT_EQ(card->judul->text(), "MESIN JEBOL");
    EXPECT_EQ(card->labelTombol->text(), "PERBAIKI · NONTON IKLAN");
    EXPECT_EQ(card->sisa->text(), "Jatah perbaiki motor ini hari ini: 3/3");
    LogCapture log;
    card->tombol->onClick().invoke();
    EXPECT_FALSE(engine->IsOverheated("BEAT"));
    EXPECT_TRUE(log.contains("[PerbaikiMesin] BEAT diperbaiki lewat iklan · sisa jatah motor ini hari ini 2/3"));
    // The card has updated its own quota text after the repair; no refresh was called in between.
    EXPECT_EQ(card->sisa->text(), "Jatah perbaiki motor ini hari ini: 2/3");
    ZupMesinJebolLobi::Segarkan(bar, nullptr, motor, true);
    EXPECT_FALSE(card->gameObject().activeSelf());  // repaired: the next refresh hides it
    // Quota used up: the grey button.
    for (int i = 0; i < 2; ++i) {
        // Each round has to blow the engine again, since a healthy one is answered without an
        // advert and uses no quota. The button press used one repair, and these two bring the
        // count to three.
        engine->SetOverheated("BEAT", true);
        ZupPerbaikiMesin::Perbaiki("BEAT", nullptr);
    }
    engine->SetOverheated("BEAT", true);
    ZupMesinJebolLobi::Segarkan(bar, nullptr, motor, true);
    // The engine is blown, so the card is shown again, but its button can no longer be pressed.
    EXPECT_EQ(card->labelTombol->text(), "JATAH HABIS · BESOK LAGI");
    EXPECT_FALSE(card->tombol->interactable());
}

#include "game/engine/EngineServisUI.h"

// Uses one bike with a full recipe, so that a badly chosen part can lower its condition, and reads
// the service panel's status line after each change.
class EngineServiceLine : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine = manager({recipe("BEAT")});
        engine->useBackendRacikan = false;
        motor = GameObject::create("MotorLobi")->addComponent<MotorModManager>();
        motor->motorIDString = "BEAT";
        servis = EngineServisUI::buatDiLobi();
        frames(1);
    }
    void TearDown() override {
        // One case turns this static switch off, and later cases rely on the advert repair being
        // on.
        ZupPerbaikiMesin::FITUR_AKTIF = true;
        EngineTest::TearDown();
    }
    std::string line() {
        // Only asks for a refresh, which is done in a later frame. Without the frame below, the
        // old text would be read.
        servis->SegarkanNanti();
        frames(1);
        return servis->statusText->text();
    }
    EngineTuningManager* engine = nullptr;
    MotorModManager* motor = nullptr;
    EngineServisUI* servis = nullptr;
};

TEST_F(EngineServiceLine, TheStatusLineNamesTheConditionAndTheWayToRepair) {
    EXPECT_EQ(line(), "✅ Mesin Sehat");
    PreferenceStore::shared().setString("ENGINE_BEAT_Coil", "Coil_bad");
    // The part was written straight to the store, so the manager has to be told before its
    // condition is read.
    EngineTuningManager::TandaiRacikanBerubah();
    ASSERT_EQ(engine->GetConditionLevel("BEAT"), EngineConditionLevel::NgedenRingan);
    EXPECT_EQ(line(), "⚠️ Mesin Ngeden\n💡 1 part mesin ga cocok sama motor ini — coba ganti part lain.");
    // With a count of 0 there is no number to name, so the hint falls back to the general advice.
    EXPECT_EQ(EngineServisUI::PetunjukRacikan("X", 0), "X\n💡 Part belum pas — coba kombinasi part lain sampai mesin Sehat.");

    engine->SetOverheated("BEAT", true);
    EXPECT_EQ(line(), "MESIN JEBOL — Perbaiki: nonton iklan (jatah motor ini hari ini 3/3). Benerin racikan dulu biar ga jebol lagi!");
    EXPECT_TRUE(servis->overheatPanel->activeSelf());
    // With the advert repair off, the same blown engine is offered the coin service instead, and
    // the first of those is free.
    ZupPerbaikiMesin::FITUR_AKTIF = false;
    EXPECT_EQ(line(), "🔥 MESIN OVERHEAT — Servis GRATIS (jatah pertama). Benerin racikan dulu biar ga jebol lagi!");
    servis->OnServis();  // the free one needs no confirmation
    EXPECT_FALSE(engine->IsOverheated("BEAT"));
    // This call also runs the refresh that hides the panel, so it has to come before the next
    // check.
    EXPECT_FALSE(line().empty());
    EXPECT_FALSE(servis->overheatPanel->activeSelf());
    engine->SetOverheated("BEAT", true);
    // The free service was used up above, so the line now names the price.
    EXPECT_EQ(line(), "🔥 MESIN OVERHEAT — Servis Rp 500,000. Benerin racikan dulu biar ga jebol lagi!");
    servis->OnServis();  // no coins to pay with: it stays blown
    EXPECT_TRUE(engine->IsOverheated("BEAT"));
}
