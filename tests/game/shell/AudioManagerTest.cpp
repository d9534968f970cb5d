/*
 * Checks that effects sound only for registered clips, that volumes are clamped, stored and
 * applied, and that the engine volume is multiplied by the master. Volumes pass through the shared
 * preference store and reach the audio sources, the listener or the AturSemuaMesin hook.
 */
#include "ShellFixture.h"
#include "game/shell/AudioManager.h"
#include "game/shell/ZupSimpanPrefs.h"

namespace zup::game::test {
namespace {

class AudioTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        playScene();
        am = GameObject::create("AudioManager")->addComponent<AudioManager>();
    }
    void TearDown() override {
        VolumeSettingsManager::AturSemuaMesin = nullptr;
        ShellTest::TearDown();
    }
    // 4800 mono samples at 48000 Hz: a tenth of a second.
    static std::shared_ptr<AudioClip> beep() { return AudioClip::create("beep", std::vector<float>(4800, 0.5f), 1, 48000); }
    AudioManager* am = nullptr;
};

TEST_F(AudioTest, EffectsPlayOnlyWhenAClipIsRegistered) {
    am->PlaySFX(AudioID::UI_Click);
    EXPECT_FALSE(am->sfxSource->isPlaying());
    am->DaftarKlip(AudioID::Buy_Success, beep());
    am->PlaySFX(AudioID::UI_Click);
    EXPECT_FALSE(am->sfxSource->isPlaying());
    am->PlaySFX(AudioID::Buy_Success);
    EXPECT_TRUE(am->sfxSource->isPlaying());
    // Registering null takes the clip out again.
    am->DaftarKlip(AudioID::Buy_Success, nullptr);
    EXPECT_FALSE(am->AdaKlip(AudioID::Buy_Success));
    // The numbers are pinned: reordering the enum fails here.
    EXPECT_EQ(int(AudioID::UI_Click), 1);
    EXPECT_EQ(int(AudioID::Buy_Success), 4);
    EXPECT_EQ(int(AudioID::Buy_Fail), 5);
    EXPECT_EQ(int(AudioID::Equip_Part), 6);
}

TEST_F(AudioTest, VolumesAreStoredClampedAndApplied) {
    am->AturVolume(AudioManager::KUNCI_SFX, 0.25f);
    am->AturVolume(AudioManager::KUNCI_MUSIK, 7.0f);
    am->AturVolume(AudioManager::KUNCI_MASTER, -1.0f);
    EXPECT_FLOAT_EQ(am->sfxSource->volume(), 0.25f);
    EXPECT_FLOAT_EQ(am->musicSource->volume(), 1.0f);
    EXPECT_FLOAT_EQ(AudioEngine::shared().listener().volume(), 0.0f);
    EXPECT_FLOAT_EQ(PreferenceStore::shared().getFloat("VOL_Music", -1), 1.0f);
    EXPECT_TRUE(ZupSimpanPrefs::AdaTertunda());
    // The listener is shared and was just set to 0, so it is turned up again.
    am->AturVolume(AudioManager::KUNCI_MASTER, 1.0f);
}

TEST_F(AudioTest, EngineSoundsFollowEngineTimesMaster) {
    std::vector<float> applied;
    VolumeSettingsManager::AturSemuaMesin = [&](float v) { applied.push_back(v); };
    PreferenceStore::shared().setFloat("VOL_Engine", 0.5f);
    PreferenceStore::shared().setFloat("VOL_Master", 0.5f);
    auto* v = GameObject::create("Volume")->addComponent<VolumeSettingsManager>();
    // The first frame applies the stored values, 0.5 x 0.5 = 0.25. Then 0.8 x 0.5 gives 0.4, and a
    // master of 1.5, clamped to 1, gives 0.8.
    frames(1);
    v->SetEngineVolume(0.8f);
    v->SetMasterVolume(1.5f);
    ASSERT_EQ(applied.size(), 3u);
    EXPECT_FLOAT_EQ(applied[0], 0.25f);
    EXPECT_FLOAT_EQ(applied[1], 0.4f);
    EXPECT_FLOAT_EQ(applied[2], 0.8f);
    EXPECT_FLOAT_EQ(PreferenceStore::shared().getFloat("VOL_Engine"), 0.8f);
    EXPECT_FLOAT_EQ(PreferenceStore::shared().getFloat("VOL_Master"), 1.0f);
}

}  // namespace
}  // namespace zup::game::test
