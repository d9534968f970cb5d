// The time of day: the stored choice at creation, the steps of the toggle, the
// fade and its cut-off, the sky slots and a second manager.
#include <cmath>

#include "WorldFixture.h"

namespace zup::game::test {
namespace {

class DayNight : public WorldTest {};

// Each row is one launch of the game: a stored number, the light it must give and what the store
// must hold afterwards. Stored 1 is night and 2 is evening, while an unknown number gives day with
// a warning.
TEST_F(DayNight, TheStoredChoiceDecidesTheFirstLight) {
    struct Kasus {
        const char* nama;
        int tersimpan;  // -1: nothing stored
        WaktuHari waktu;
        float intensitas;
        int sesudah;
        bool peringatan;
    };
    const Kasus kasus[] = {
        {"first launch", -1, WaktuHari::Siang, 1.0f, 0, false},
        {"night", 1, WaktuHari::Malam, 0.08f, 1, false},
        {"evening", 2, WaktuHari::Sore, 0.62f, 2, false},
        {"unknown 7", 7, WaktuHari::Siang, 1.0f, 7, true},
        {"negative", -3, WaktuHari::Siang, 1.0f, -3, true},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        PreferenceStore::shared().deleteAll();
        if (k.tersimpan != -1 || std::string(k.nama) == "negative") PreferenceStore::shared().setInt("DAYNIGHT_MODE", k.tersimpan);
        log.clear();
        Light* sun = matahari();
        DayNightManager* d = manajer(sun);
        EXPECT_EQ(DayNightManager::Instance.get(), d);
        EXPECT_EQ(d->waktuSekarang, k.waktu);
        EXPECT_FLOAT_EQ(sun->intensity, k.intensitas);
        EXPECT_FALSE(d->sedangTransisi);
        // The -99 default matches no row, so the 0 expected after a first launch must have been
        // written by the manager. An unknown 7 or -3 stays in the store as it was, even though day
        // is shown.
        EXPECT_EQ(PreferenceStore::shared().getInt("DAYNIGHT_MODE", -99), k.sesudah);
        EXPECT_EQ(ada("[DAYNIGHT] Nilai tersimpan '" + std::to_string(k.tersimpan) + "' ga dikenal → fallback SIANG."),
                  k.peringatan)
            << log;
        EXPECT_TRUE(ada("[DAYNIGHT] Loaded mode: " + NamaWaktu(k.waktu))) << log;
        // Both objects go before the next row, since a manager made while another is still there
        // removes itself and would never load that row's value.
        destroyImmediate(&d->gameObject());
        destroyImmediate(&sun->gameObject());
        EXPECT_EQ(DayNightManager::Instance.get(), nullptr);
    }
}

TEST_F(DayNight, ToggleStepsDayEveningNightAndStoresEachStep) {
    DayNightManager* d = manajer(matahari());
    // The stored numbers don't follow the order of the steps: evening is 2, night is 1 and day is
    // 0.
    const std::pair<WaktuHari, int> langkah[] = {{WaktuHari::Sore, 2}, {WaktuHari::Malam, 1}, {WaktuHari::Siang, 0}};
    for (auto [waktu, simpan] : langkah) {
        d->ToggleDayNight();
        EXPECT_EQ(d->waktuSekarang, waktu);
        EXPECT_EQ(PreferenceStore::shared().getInt("DAYNIGHT_MODE", -1), simpan);
        EXPECT_EQ(RenderSystem::environment().skybox->name(), NamaWaktu(waktu));
    }
    EXPECT_TRUE(ada("[DAYNIGHT] ToggleDayNight: Siang → Sore")) << log;
    EXPECT_TRUE(ada("[DAYNIGHT] ToggleDayNight: Malam → Siang")) << log;
}

TEST_F(DayNight, NightFadesInOneAndAHalfSecondsWithASmoothCurve) {
    Light* sun = matahari();
    DayNightManager* d = manajer(sun);
    d->SetWaktu(WaktuHari::Malam);
    EXPECT_TRUE(d->isMalam());
    // SetWaktu changes the mode at once, but the light still has its day value because no frame
    // has run yet.
    EXPECT_FLOAT_EQ(sun->intensity, 1.0f);
    EXPECT_EQ(RenderSystem::environment().skybox->name(), "Malam");  // the sky switches at once
    EXPECT_TRUE(ada("[DAYNIGHT] Transisi dimulai → Malam (1.5s)")) << log;
    FrameLoop::runFrames(15, 0.05f);  // 0.75 s: t = 0.5, e = 0.5
    // Halfway through, the sun is at 0.54 and the ambient blue at 0.475. The curve gives 0.5 at
    // its middle, so this point shows the timing and not the curve's shape.
    EXPECT_NEAR(sun->intensity, (1.0f + 0.08f) / 2, 0.01f);
    EXPECT_NEAR(RenderSystem::environment().ambientLight.b, (0.8f + 0.15f) / 2, 0.01f);
    // With these 16 frames the fade has had 31 × 0.05 = 1.55 s, one frame more than its 1.5 s, so
    // rounding in the summed time can't leave it unfinished.
    FrameLoop::runFrames(16, 0.05f);
    EXPECT_FLOAT_EQ(sun->intensity, 0.08f);
    EXPECT_FALSE(d->sedangTransisi);
    const Quaternion malam = Quaternion::euler(-15, -30, 0);
    EXPECT_LT(Quaternion::angle(sun->transform().rotation(), malam), 0.1f);
    EXPECT_EQ(RenderSystem::environment().ambientMode, AmbientMode::Flat);
}

TEST_F(DayNight, ApplyInstantDuringAFadeStopsIt) {
    Light* sun = matahari();
    DayNightManager* d = manajer(sun);
    d->SetWaktu(WaktuHari::Malam);
    // Five frames are 0.25 s, a sixth of the fade, so it is still running when ApplyInstant comes.
    FrameLoop::runFrames(5, 0.05f);
    d->ApplyInstant(WaktuHari::Sore);
    EXPECT_FALSE(d->sedangTransisi);
    EXPECT_FLOAT_EQ(d->transisiProgress, 1.0f);
    // Two more seconds are longer than a whole fade. Had the old one gone on, the sun would end at
    // the night value 0.08 and not at 0.62.
    FrameLoop::runFrames(40, 0.05f);
    EXPECT_FLOAT_EQ(sun->intensity, 0.62f);
    EXPECT_EQ(PreferenceStore::shared().getInt("DAYNIGHT_MODE", -1), 1);  // ApplyInstant stores nothing
}

TEST_F(DayNight, EmptySkySlotsFallBackOrKeepTheSky) {
    DayNightManager* d = manajer(matahari(), "Siang", "", "");
    d->SetWaktu(WaktuHari::Sore);
    EXPECT_EQ(RenderSystem::environment().skybox->name(), "Siang");
    // Night doesn't borrow the day sky as evening does. The sky in place is kept and the log says
    // so.
    d->SetWaktu(WaktuHari::Malam);
    EXPECT_EQ(RenderSystem::environment().skybox->name(), "Siang");
    EXPECT_TRUE(ada("[DAYNIGHT] Skybox TIDAK diganti — slot buat Malam kosong.")) << log;
    log.clear();
    // The step goes from night to day, yet the empty night slot is reported, so the toggle looks
    // at more than the slot it is about to use.
    d->ToggleDayNight();
    EXPECT_TRUE(ada("[DAYNIGHT] Skybox Malam belum di-assign!")) << log;
    EXPECT_FALSE(ada("Skybox Siang belum")) << log;
}

TEST_F(DayNight, ASecondManagerRemovesItsOwnObject) {
    DayNightManager* pertama = manajer(matahari());
    DayNightManager* kedua = manajer(matahari());
    // The frame lets the second manager's removal take effect before objects are looked up and
    // counted.
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(DayNightManager::Instance.get(), pertama);
    EXPECT_EQ(GameObject::find("DayNightManager"), &pertama->gameObject());
    (void)kedua;
    int jumlah = 0;
    for (GameObject* go : GameObject::allObjects(true)) jumlah += go->name() == "DayNightManager";
    EXPECT_EQ(jumlah, 1);
}

TEST_F(DayNight, WithoutASunTheChoiceIsStoredButNothingFades) {
    DayNightManager* d = manajer(nullptr);
    EXPECT_TRUE(ada("[DAYNIGHT] ApplyInstant: directionalLight NULL!")) << log;
    d->SetWaktu(WaktuHari::Malam);
    EXPECT_TRUE(ada("[DAYNIGHT] directionalLight NULL! Gak bisa ubah lighting!")) << log;
    EXPECT_TRUE(d->sedangTransisi);
    // 40 frames are 2 s, longer than the fade, but without a light the transition doesn't advance
    // and its flag stays set.
    FrameLoop::runFrames(40, 0.05f);
    EXPECT_TRUE(d->sedangTransisi);
    EXPECT_EQ(PreferenceStore::shared().getInt("DAYNIGHT_MODE", -1), 1);
    // Only the toggle looks for a sun of its own.
    Light* sun = matahari();
    d->ToggleDayNight();
    EXPECT_EQ(d->directionalLight.get(), sun);
    EXPECT_TRUE(ada("[DAYNIGHT] Auto-found directional light: Matahari")) << log;
}

TEST_F(DayNight, IndexOutOfRangeChangesNothing) {
    DayNightManager* d = manajer(matahari());
    // The index uses the stored numbering, not the toggle's order, so 3 is the first value past
    // the end.
    d->SetWaktuByIndex(3);
    EXPECT_EQ(d->waktuSekarang, WaktuHari::Siang);
    EXPECT_TRUE(ada("[DAYNIGHT] SetWaktuByIndex(3) ga dikenal — dilewatin. (0=siang, 1=malam, 2=sore)")) << log;
    d->SetWaktuByIndex(2);
    EXPECT_TRUE(d->isSore());
}

TEST_F(DayNight, TheGradientAmbientTakesTheColourWhenItSaysSo) {
    Color diambil;
    // Returning true tells the manager that the colour has been taken, so it leaves the ambient
    // mode at Trilight. The function writes to a local variable and is therefore cleared before
    // the test ends.
    DayNightManager::AturAmbient = [&](const Color& c) {
        diambil = c;
        return true;
    };
    RenderSystem::environment().ambientMode = AmbientMode::Trilight;
    manajer(matahari())->ApplyInstant(WaktuHari::Malam);
    DayNightManager::AturAmbient = nullptr;
    EXPECT_EQ(RenderSystem::environment().ambientMode, AmbientMode::Trilight);
    EXPECT_FLOAT_EQ(diambil.b, 0.15f);
}

}  // namespace
}  // namespace zup::game::test
