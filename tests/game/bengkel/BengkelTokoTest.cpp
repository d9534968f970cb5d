// The workshop's offer card in the lobby shop: a copy of the shop row's last
// card with the workshop's texts, its states from the rental, and the shops
// it leaves alone.
#include <gtest/gtest.h>

#include "../../support/GameTestRoot.h"
#include "game/bengkel/ZupBengkelToko.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/economy/ZupPremiumKartu.h"
#include "game/economy/ZupPremiumSewa.h"
#include "game/shell/ZupBahasa.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace zup;
using namespace zup::game;

namespace {

// Holds a shop row with the ordinary cards but no workshop shop yet. A test first changes the row
// or the preferences and then calls pasang, so the shop meets that state when it starts.
class BengkelToko : public ::testing::Test {
protected:
    void SetUp() override {
        game::test::startGameTest("zup-bengkel-toko");
        FrameLoop::setRealClockFollowsFrames(true);
        // Advert counts, rentals and ownership are kept in the preferences, so leftovers from an
        // earlier test would change the card's state.
        PreferenceStore::shared().deleteAll();
        game::test::playEmptyScene();
        menu = GameObject::create("ZupModifUI")->addComponent<ZupModifUI>();
        layar = RectTransform::create("Tab0", nullptr);
        menu->kartuToko = ZupPremiumKartu::Bangun(layar->transform());
    }
    void TearDown() override {
        // The language is global and outlives the scene. Without this, the test that switches it
        // would change the texts the next tests expect.
        ZupBahasa::Atur(0);
        FrameLoop::reset();
    }
    // Creates the shop and runs two frames, enough for it to build its card or give up. Call it
    // after the row and preferences are prepared.
    ZupBengkelToko& pasang() {
        toko = GameObject::create(ZupBengkelToko::NAMA_OBJEK)->addComponent<ZupBengkelToko>();
        FrameLoop::runFrames(2, 0.02f);
        return *toko;
    }
    Transform* baris() const { return layar->transform().find("BarisKartu"); }
    std::string teks(const std::string& jalur) const {
        Transform* t = baris()->find("KartuBengkel/" + jalur);
        const Text* x = t ? t->gameObject().getComponentInChildren<Text>(true) : nullptr;
        return x ? x->text() : std::string("<none>");
    }
    // Looks at the object's own switch and not at its parents. A missing object counts as hidden.
    bool tampil(const std::string& jalur) const {
        Transform* t = baris()->find("KartuBengkel/" + jalur);
        return t && t->gameObject().activeSelf();
    }
    ZupModifUI* menu = nullptr;
    RectTransform* layar = nullptr;
    ZupBengkelToko* toko = nullptr;
};

}  // namespace

TEST_F(BengkelToko, TheCardIsTheRowsLastWithTheWorkshopsTextsAndNoDiamondButton) {
    ZupBengkelToko& t = pasang();
    ASSERT_TRUE(t.Kartu());
    EXPECT_EQ(t.Kartu()->transform().getSiblingIndex(), static_cast<int>(baris()->childCount()) - 1);
    // The row starts with one card for each rentable id, and the workshop adds exactly one.
    EXPECT_EQ(baris()->childCount(), ZupPremiumSewa::SemuaId.size() + 1);
    // The title and the status line share a name in the card: each still gets its own text.
    const Transform& k = t.Kartu()->transform();
    // Read by child index, because a search by the shared name would find the first of the two
    // both times.
    EXPECT_EQ(k.getChild(0)->gameObject().getComponent<Text>()->text(), "BENGKEL KU");
    EXPECT_EQ(k.getChild(1)->gameObject().getComponent<Text>()->text(), "GRATIS · nonton iklan");
    EXPECT_FALSE(tampil("Btn_DIAMOND"));
    EXPECT_TRUE(tampil("Btn_Iklan"));
    EXPECT_EQ(teks("Btn_Iklan"), "NONTON IKLAN 0/2");
    EXPECT_FALSE(tampil("KotakAktif"));
    // The copied button answers to the card alone: the template's card keeps its own count.
    ZupPremiumSewa::CatatIklan("bengkel");
    FrameLoop::runFrames(30, 0.02f);
    EXPECT_EQ(teks("Btn_Iklan"), "NONTON IKLAN 1/2");
    EXPECT_EQ(ZupPremiumSewa::IklanDitonton(ZupPremiumSewa::SemuaId.back()), 0);
}

TEST_F(BengkelToko, TheActiveBoxShowsTheTimeLeftOrThatItIsOwned) {
    struct Kasus {
        const char* apa;
        bool milik;
        int64_t detik;
        std::string teks;
    };
    // The rental lasts 2 * 3600 + 60 = 7260 s and shows as 2 whole hours. The spare minute keeps
    // the frames run by pasang from pushing the rest below two hours, which would change the text.
    for (const Kasus& k : {Kasus{"rented", false, 2 * 3600 + 60, "AKTIF · 2 jam lagi"},
                           Kasus{"owned", true, 0, "SUDAH AKTIF"}}) {
        SCOPED_TRACE(k.apa);
        PreferenceStore::shared().deleteAll();
        // Ownership is an integer flag, while a rental is stored as its end time in seconds,
        // written as a string. Only one of them is set in each case, as the preferences were just
        // cleared.
        if (k.milik) PreferenceStore::shared().setInt("OWNED_bengkel", 1);
        else
            PreferenceStore::shared().setString(ZupPremiumSewa::Kunci("bengkel"),
                                                std::to_string(ZupPremiumSewa::Sekarang() + k.detik));
        ZupBengkelToko& t = pasang();
        ASSERT_TRUE(t.Kartu());
        EXPECT_FALSE(tampil("Btn_Iklan"));
        EXPECT_TRUE(tampil("KotakAktif"));
        EXPECT_EQ(teks("KotakAktif"), k.teks);
        // The shop and its card both go before the next case. The fixture's row is reused, and a
        // leftover card would be the first one found by name.
        destroyImmediate(&t.gameObject());
        destroyImmediate(baris()->find("KartuBengkel") ? &baris()->find("KartuBengkel")->gameObject() : nullptr);
    }
}

TEST_F(BengkelToko, AShopWithoutTheExpectedCardGetsNoCardAndStaysIdle) {
    // The last card without its buy button.
    menu->kartuToko.back().btnBeli = {};
    ZupBengkelToko& t = pasang();
    EXPECT_FALSE(t.Kartu());
    EXPECT_TRUE(t.Gagal());
    EXPECT_EQ(baris()->childCount(), ZupPremiumSewa::SemuaId.size());
    destroyImmediate(&t.gameObject());
    // A card whose row is not laid out in a row.
    menu->kartuToko = ZupPremiumKartu::Bangun(layar->transform());
    // The title's parent is the card itself. Moving it directly under the screen takes it out of
    // its row while its button and texts stay intact, so the wrong parent is the only thing left
    // to refuse.
    Transform* kartu = menu->kartuToko.back().judul->transform().parent();
    kartu->setParent(&layar->transform());
    ZupBengkelToko& u = pasang();
    EXPECT_TRUE(u.Gagal());
    EXPECT_FALSE(u.Kartu());
}

TEST_F(BengkelToko, ALanguageChangeBuildsTheCardOnceMore) {
    ZupBengkelToko& t = pasang();
    ASSERT_TRUE(t.Kartu());
    ZupBahasa::Atur(1);
    FrameLoop::runFrames(1, 0.02f);
    ASSERT_TRUE(t.Kartu());
    // With the old card still there, the row would hold two more than the rentable ids instead of
    // one.
    EXPECT_EQ(baris()->childCount(), ZupPremiumSewa::SemuaId.size() + 1) << "the old card went";
    EXPECT_EQ(t.Kartu()->transform().getChild(0)->gameObject().getComponent<Text>()->text(),
              ZupBahasa::T("BENGKEL KU"));
}
