// The workshop card's advert button on the game's advert engine, with a
// player the test closes by hand: two watched adverts make one day.
#include <gtest/gtest.h>

#include "../economy/IklanFixture.h"
#include "game/bengkel/ZupBengkelToko.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/economy/ZupPremiumKartu.h"
#include "game/economy/ZupPremiumSewa.h"
#include "game/shell/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game::test {
namespace {

// Builds the shop row, the sound and the advert engine before the workshop shop itself. The shop
// comes last and then gets two frames, so the row it copies from and the services it calls are
// there when it sets itself up.
class BengkelTokoIklan : public IklanTest {
protected:
    void SetUp() override {
        IklanTest::SetUp();
        auto* menu = GameObject::create("ZupModifUI")->addComponent<ZupModifUI>();
        layar = RectTransform::create("Tab0", nullptr);
        menu->kartuToko = ZupPremiumKartu::Bangun(layar->transform());
        suara = GameObject::create("AudioManager")->addComponent<AudioManager>();
        // 48000 mono samples at 48 kHz make one second of sound, so isPlaying still holds when it
        // is checked straight after the reward.
        suara->DaftarKlip(AudioID::Buy_Success, AudioClip::create("beep", std::vector<float>(48000, 0.5f), 1, 48000));
        pemutar = &tahan();
        GameObject::create("AdsManager")->addComponent<AdsManager>();
        toko = GameObject::create(ZupBengkelToko::NAMA_OBJEK)->addComponent<ZupBengkelToko>();
        frames(2);
    }
    Transform* kartu(const std::string& jalur) const {
        return layar->transform().find("BarisKartu/KartuBengkel/" + jalur);
    }
    // Invokes the click event directly, without a pointer, so a press also reaches a button that
    // is hidden. The last press of the first test depends on that. The path must exist: the result
    // of kartu is used unchecked.
    void tekan() { kartu("Btn_Iklan")->gameObject().getComponent<Button>()->onClick().invoke(); }
    PemutarTahan* pemutar = nullptr;
    RectTransform* layar = nullptr;
    AudioManager* suara = nullptr;
    ZupBengkelToko* toko = nullptr;
};

TEST_F(BengkelTokoIklan, TwoWatchedAdvertsGiveADayWithTheSuccessSound) {
    PemutarTahan& p = *pemutar;
    ASSERT_TRUE(toko->Kartu());
    tekan();
    ASSERT_EQ(p.ditonton.size(), 1u);
    EXPECT_EQ(tampil.back(), "Rewarded rw_bengkel");
    tekan();
    EXPECT_EQ(p.ditonton.size(), 1u) << "no second advert while one plays";
    // ditonton holds one callback for each advert shown. Calling it with true ends the advert as
    // watched, with false as closed early.
    p.ditonton[0](true);
    EXPECT_FALSE(ZupPremiumSewa::Aktif("bengkel"));
    // One of two adverts gives progress only: the label counts up, but no rental starts and no
    // sound plays.
    EXPECT_EQ(kartu("Btn_Iklan")->gameObject().getComponentInChildren<Text>()->text(), "NONTON IKLAN 1/2");
    EXPECT_FALSE(suara->sfxSource->isPlaying());
    pompa(2);
    tekan();
    ASSERT_EQ(p.ditonton.size(), 2u);
    p.ditonton[1](true);
    EXPECT_TRUE(ZupPremiumSewa::Aktif("bengkel"));
    EXPECT_TRUE(suara->sfxSource->isPlaying());
    EXPECT_FALSE(kartu("Btn_Iklan")->gameObject().activeSelf());
    EXPECT_TRUE(kartu("KotakAktif")->gameObject().activeSelf());
    // The button is hidden by now, so this press proves that the handler itself refuses, not just
    // the layout.
    tekan();
    EXPECT_EQ(p.ditonton.size(), 2u) << "an active workshop plays no more adverts";
}

TEST_F(BengkelTokoIklan, AnAdvertClosedEarlyCountsNothing) {
    PemutarTahan& p = *pemutar;
    tekan();
    ASSERT_EQ(p.ditonton.size(), 1u);
    p.ditonton[0](false);
    EXPECT_EQ(ZupPremiumSewa::IklanDitonton("bengkel"), 0);
    // The busy flag must fall after a cancelled advert too. If it stayed up, later presses would
    // be ignored, like the second press during a running advert in the test above.
    EXPECT_FALSE(toko->LagiIklan());
    pompa(2);
    tekan();
    EXPECT_EQ(p.ditonton.size(), 2u) << "the button works again";
}

}  // namespace
}  // namespace zup::game::test
