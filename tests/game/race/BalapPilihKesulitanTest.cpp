// The rivals' difficulty card in front of a race row: the remembered choice marked, a card
// that stores and starts at once, cancelling that changes nothing, one card for quick
// double taps and the switches that let the race through without asking.
#include "BalapFixture.h"

#include "game/race/BalapPilihKesulitan.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zup::game::test {
namespace {

// mulai counts the starts that got through, so a test can tell a race that was let through from
// one held back by the dialog. The dialog's state is static, so Reset runs on both sides of each
// test.
class BalapPilihKesulitanT : public BalapTest {
protected:
    void SetUp() override {
        BalapTest::SetUp();
        BalapPilihKesulitan::Reset();
    }
    void TearDown() override {
        BalapPilihKesulitan::Reset();
        // Both switches are static and outlive the test. Turning them on here also covers a test
        // that left early while one was off.
        BalapPilihKesulitan::FITUR_AKTIF = true;
        BalapDirektur::FITUR_AKTIF = true;
        BalapTest::TearDown();
    }
    /// A race row as the lobby has it: ask first, else start (counted).
    void tombolBalap() {
        auto& tanya = GarageUIManager::kait().tanyaKesulitan;
        ASSERT_TRUE(tanya);
        // The action handed over is this same row tap, so a chosen card comes back through here
        // and asks again. That second question must answer false, or the race would not start.
        // True means the dialog has taken the tap and will run the action later.
        if (tanya([this] { tombolBalap(); })) return;
        ++mulai;
    }
    // Paths are relative to the open dialog. Null stands for both no dialog and no such child.
    GameObject* objek(const std::string& jalur) {
        BalapPilihKesulitan* a = BalapPilihKesulitan::Aktif();
        Transform* t = a ? a->transform().find(jalur) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    void ketuk(const std::string& jalur) {
        GameObject* go = objek(jalur);
        ASSERT_TRUE(go) << jalur;
        // The click handler is invoked directly, without a pointer or raycast, and one frame
        // follows.
        go->getComponent<Button>()->onClick().invoke();
        frames(1);
    }
    bool adaTeks(GameObject& kartu, const std::string& s) {
        for (Text* t : kartu.getComponentsInChildren<Text>(true))
            if (t->text() == s) return true;
        return false;
    }
    int mulai = 0;
};

TEST_F(BalapPilihKesulitanT, TheRememberedChoiceIsMarkedClampedIntoTheThreeCards) {
    struct Kasus {
        bool simpan;
        int nilai, tanda;
    };
    // With no stored key the middle card 1 is marked; 7 is clamped to 2 and -3 to 0. The last case
    // tells a stored 0 from a missing key, which would mark card 1.
    for (const Kasus& k : {Kasus{false, 0, 1}, Kasus{true, 7, 2}, Kasus{true, -3, 0}, Kasus{true, 0, 0}}) {
        BalapPilihKesulitan::Reset();
        frames(1);
        if (k.simpan) prefs().setInt("BALAP_KESULITAN", k.nilai);
        else prefs().deleteKey("BALAP_KESULITAN");
        tombolBalap();
        ASSERT_TRUE(BalapPilihKesulitan::Aktif()) << k.nilai;
        EXPECT_EQ(mulai, 0);
        for (int i = 0; i < 3; ++i) {
            GameObject* kartu = objek("Kartu/Pilih_" + std::to_string(i));
            ASSERT_TRUE(kartu);
            const bool ditandai = i == k.tanda;
            EXPECT_EQ(adaTeks(*kartu, "pilihan terakhir"), ditandai) << k.nilai << " card " << i;
            GameObject* garis = objek("Kartu/Pilih_" + std::to_string(i) + "/Garis");
            // The mark is a bar 10 high and opaque; the other two cards keep theirs at height 0
            // and alpha 0.
            EXPECT_FLOAT_EQ(RectTransform::of(*garis).sizeDelta().y, ditandai ? 10 : 0);
            EXPECT_FLOAT_EQ(garis->getComponent<Image>()->color().a, ditandai ? 1 : 0);
        }
        EXPECT_TRUE(adaTeks(*objek("Kartu/Pilih_0"), "Hadiah ×0,7"));
        EXPECT_TRUE(adaTeks(*objek("Kartu/Pilih_1"), "Hadiah ×1"));
        EXPECT_TRUE(adaTeks(*objek("Kartu/Pilih_2"), "Hadiah ×1,4"));
    }
}

TEST_F(BalapPilihKesulitanT, ACardStoresTheChoiceAndStartsTheRaceAndTheNextRowAsksAgain) {
    tombolBalap();
    // The tap stores 2 and runs the action, which calls tombolBalap again; the pass left by the
    // choice lets that call through, so mulai becomes 1.
    ketuk("Kartu/Pilih_2");
    EXPECT_EQ(mulai, 1) << "one tap starts the race";
    EXPECT_EQ(RaceSessionData::Kesulitan, 2);
    // The default of -1 is no card's index, so a missing key cannot pass for a stored choice.
    EXPECT_EQ(prefs().getInt("BALAP_KESULITAN", -1), 2);
    EXPECT_FALSE(BalapPilihKesulitan::Aktif());
    frames(1);
    EXPECT_FALSE(GameObject::find("Balap_PilihKesulitan"));

    tombolBalap();
    EXPECT_EQ(mulai, 1) << "the pass is used up";
    ASSERT_TRUE(BalapPilihKesulitan::Aktif());
    EXPECT_TRUE(adaTeks(*objek("Kartu/Pilih_2"), "pilihan terakhir"));
    ketuk("Kartu/Pilih_0");
    EXPECT_EQ(mulai, 2);
    EXPECT_EQ(RaceSessionData::Kesulitan, 0);
}

TEST_F(BalapPilihKesulitanT, TheBackdropCancelsLikeTheCloseButton) {
    for (const char* jalur : {"Redup", "Kartu/Tutup"}) {
        // Set to 1 beforehand, so that a cancel that wrote 0 or 2 would show.
        RaceSessionData::Kesulitan = 1;
        tombolBalap();
        ketuk(jalur);
        EXPECT_FALSE(BalapPilihKesulitan::Aktif()) << jalur;
        EXPECT_EQ(mulai, 0) << jalur;
        EXPECT_EQ(RaceSessionData::Kesulitan, 1);
        EXPECT_FALSE(prefs().hasKey("BALAP_KESULITAN")) << jalur;
    }
    // Cancelling left no pass behind: the next row asks again.
    tombolBalap();
    EXPECT_TRUE(BalapPilihKesulitan::Aktif());
    EXPECT_EQ(mulai, 0);
}

TEST_F(BalapPilihKesulitanT, TwoQuickTapsOfARaceRowOpenOneDialog) {
    tombolBalap();
    // The second tap must also be answered true while the dialog is open; otherwise it would count
    // as a start.
    tombolBalap();
    frames(1);
    EXPECT_EQ(findObjectsOfType<BalapPilihKesulitan>(true).size(), 1u);
    EXPECT_EQ(mulai, 0);
}

TEST_F(BalapPilihKesulitanT, WithEitherSwitchOffTheRaceStartsAtOnceWithTheHeldDifficulty) {
    for (bool* saklar : {&BalapDirektur::FITUR_AKTIF, &BalapPilihKesulitan::FITUR_AKTIF}) {
        *saklar = false;
        RaceSessionData::Kesulitan = 2;
        // mulai is not reset between the two rounds, so each compares with its own starting count:
        // 0 to 1, then 1 to 2.
        const int sebelum = mulai;
        tombolBalap();
        EXPECT_EQ(mulai, sebelum + 1);
        EXPECT_FALSE(BalapPilihKesulitan::Aktif());
        EXPECT_EQ(RaceSessionData::Kesulitan, 2);
        *saklar = true;
    }
    // Both switches are on again here, so the refusal comes from the empty action alone.
    EXPECT_FALSE(BalapPilihKesulitan::Tanya({})) << "no action: nothing to run after a choice";
}

}  // namespace
}  // namespace zup::game::test
