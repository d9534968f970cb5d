// The layered engine sound: levels of the mix models, the shift gap, neutral
// revving, shared sources, pops, the player's settings, presets, the bike
// templates' sound, and the mix heard through the audio engine.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "EngineFixture.h"
#include "game/catalogue/BikeTemplates.h"
#include "game/engine/AdvancedEngineAudio.h"
#include "game/engine/EngineAudioTemplate.h"
#include "platform/audio/AudioEngine.h"
#include "platform/log/Log.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

namespace {

// A seamless loop of a pure tone (whole periods in one second).
std::shared_ptr<AudioClip> tone(int hz) {
    constexpr int rate = 48000;
    std::vector<float> s(rate);
    for (int i = 0; i < rate; ++i) s[i] = 0.8f * std::sin(2 * 3.14159265358979 * hz * i / rate);
    return AudioClip::create("Nada" + std::to_string(hz), std::move(s), 1, rate);
}

// Frequency of a sine in the left channel of an interleaved stereo buffer, from its rising zero crossings.
float frequency(const std::vector<float>& stereo, int rate) {
    // Counts the periods between the first and the last rising crossing, one fewer than the
    // crossings. Crossings at frames 120, 240 and 360 at 48000 Hz give 2 × 48000 / 240 = 400 Hz.
    // Incomplete periods at both ends therefore do not distort the result.
    int rising = 0, first = -1, last = -1;
    for (size_t i = 2; i < stereo.size(); i += 2) {
        if (stereo[i - 2] < 0 && stereo[i] >= 0) {
            if (first < 0) first = int(i / 2);
            last = int(i / 2);
            ++rising;
        }
    }
    // One crossing or none gives no period to measure; returning 0 also avoids dividing by zero.
    if (rising < 2) return 0;
    return float(rising - 1) * rate / float(last - first);
}

float peak(const std::vector<float>& v) {
    // Both channels are covered, and an empty buffer gives 0.
    float m = 0;
    for (float x : v) m = std::max(m, std::abs(x));
    return m;
}

}  // namespace

// Drives the mix directly: a test sets rpm and throttle, runs one sound step and reads the levels
// of the layers. The bike is manual, without a shift gap and with round rpm limits, so that
// expected values can be worked out by hand.
class EngineSound : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        go = GameObject::create("Ninja");
        bike = go->addComponent<FakeBike>();
        bike->manualTransmission = true;
        audio = go->addComponent<AdvancedEngineAudio>();
        audio->isMatic = false;
        audio->pakaiJedaOperGigi = false;
        audio->RedlineRPM = 10000;
        audio->IdleRPM = 1500;
        // Values such as the inverse of the redline are cached, so this has to run after the two
        // rpm limits are set; otherwise the mix would work with the old ones.
        audio->CacheCalculations();
        // Plain levels: no boosts, no master scaling.
        audio->rm6IdleBoost = audio->rm6RedBoost = audio->rm6MasterVol = audio->MasterVolume = 1;
    }
    /// A source per layer (all of them without a list), on its own child.
    void sources(std::vector<std::string> layers = {"Idle", "RevA", "RevB", "RelA", "RmbA", "RmbB", "Red", "Revving"},
                 int baseHz = 0) {
        int i = 0;
        for (const auto& name : layers) {
            GameObject* child = GameObject::create("Suara_" + name, &go->transform());
            auto* s = child->addComponent<AudioSourceComponent>();
            // No spatial part, so the position of the bike has no influence on what is rendered.
            s->setSpatialBlend(0);
            s->setLoop(true);
            s->setVolume(0);
            if (baseHz) {
                // The counter gives each layer its own tone, 37 Hz apart. Without a base frequency
                // the sources stay without a clip, which is enough for tests that only read
                // levels.
                s->setClip(tone(baseHz + 37 * i++));
                s->play();
            }
            *field(name) = s;
        }
    }
    // Any name that is not listed ends up at Revving, so a misspelled layer would silently replace
    // that one.
    Ref<AudioSourceComponent>* field(const std::string& n) {
        AdvancedEngineAudio& a = *audio;
        if (n == "Idle") return &a.Idle;
        if (n == "RevA") return &a.RevA;
        if (n == "RevB") return &a.RevB;
        if (n == "RelA") return &a.RelA;
        if (n == "RmbA") return &a.RmbA;
        if (n == "RmbB") return &a.RmbB;
        if (n == "Red") return &a.Red;
        return &a.Revving;
    }
    /// One sound frame at rpm share r and throttle t.
    void mix(float r, float t, float now = 1, bool neutral = false, float dt = 0.02f) {
        // The rpm is written straight into the engine, without its simulation. A share of 0.15 of
        // the redline of 10000 is 1500 rpm, exactly the idle speed set above.
        audio->currentRPM = r * audio->RedlineRPM;
        audio->debug_Throttle = t;
        bike->neutral = neutral;
        BikeControls c = bike->controls();
        audio->stepSound(&c, dt, now);
    }
    float vol(AdvancedEngineAudio::Slot s) const { return audio->layerVol[s]; }

    GameObject* go = nullptr;
    FakeBike* bike = nullptr;
    AdvancedEngineAudio* audio = nullptr;
};

using S = AdvancedEngineAudio;

TEST_F(EngineSound, LevelsOfTheEightLayerMix) {
    sources();
    struct Case {
        float r, t;
        float idle, revA, revB, relA, red;
    };
    const Case cases[] = {
        {0.15f, 0, 0.8f, 0, 0, 0, 0},            // idle without throttle
        {0, 0, 2, 0, 0, 0, 0},                   // the idle level is not capped: 2 at standstill
        {0.995f, 1, 0, 0.035f, 0, 0, 0.465f},    // limiter: the on-throttle level halves, Red takes 0.93 of it
        {0.8f, 0, 0, 0, 0, 1, 0},                // engine braking
        {0.3f, 1, 0, 0, 1, 0, 0},                // low rpm on throttle
    };
    for (const Case& c : cases) {
        // One step is enough, because the layer levels are targets; only the volumes of the
        // sources are eased towards them over time.
        mix(c.r, c.t);
        EXPECT_NEAR(vol(S::SlotIdle), c.idle, 1e-4) << c.r;
        EXPECT_NEAR(vol(S::SlotRevA), c.revA, 1e-4) << c.r;
        EXPECT_NEAR(vol(S::SlotRevB), c.revB, 1e-4) << c.r;
        EXPECT_NEAR(vol(S::SlotRelA), c.relA, 1e-4) << c.r;
        EXPECT_NEAR(vol(S::SlotRed), c.red, 1e-4) << c.r;
    }
    mix(0.995f, 1);
    EXPECT_GT(vol(S::SlotRed), vol(S::SlotRevA));
}

TEST_F(EngineSound, AScooterPlaysTheLegacyMixWhateverItsModel) {
    sources();
    audio->isMatic = true;
    // All eight levels are kept for each of the eight states, so the comparison covers every layer
    // and not only the ones expected to sound.
    std::vector<std::array<float, 8>> eight, legacy;
    for (float r : {0.1f, 0.4f, 0.7f, 0.95f}) {
        for (float t : {0.0f, 1.0f}) {
            audio->soundModel = EngineSoundModel::RM6_8Layer;
            mix(r, t);
            eight.push_back(audio->layerVol);
            audio->soundModel = EngineSoundModel::Legacy_Brutal;
            mix(r, t);
            legacy.push_back(audio->layerVol);
        }
    }
    // Equal results in every state mean that the scooter flag outranks the chosen model.
    EXPECT_EQ(eight, legacy);
    // Legacy at idle: the full idle loop, throttle layers shut.
    mix(0.15f, 0);
    EXPECT_FLOAT_EQ(vol(S::SlotIdle), 1);
    EXPECT_FLOAT_EQ(vol(S::SlotRevA), 0);
    // With throttle the throttle layers keep their floor.
    mix(0.15f, 1);
    EXPECT_FLOAT_EQ(vol(S::SlotRevA), audio->minVolumeFloor);
}

TEST_F(EngineSound, UpShiftGapFadesHoldsAndReturns) {
    sources();
    audio->pakaiJedaOperGigi = true;
    // Full strength and a gap level of 0 let the sound drop to complete silence, so the factors
    // below run from 1 to 0 and back.
    audio->shiftDrama = 1;
    audio->shiftGapLevel = 0;
    // Out 0.06 s, silent 0.12 s, back over 0.22 s; the idle level is 0.8 here.
    const std::pair<float, float> gaps[] = {{0.03f, 0.5f}, {0.07f, 0}, {0.17f, 0}, {0.29f, 0.5f}, {0.41f, 1}};
    // At 0.03 s half of the 0.06 s fade-out is done. The silence lasts until 0.18 s, so at 0.29 s
    // the return is at (0.29 − 0.18) / 0.22 = 0.5. At 0.41 s the whole gap of 0.40 s is over.
    for (auto [e, g] : gaps) {
        audio->shiftEnvStart = 10;
        mix(0.15f, 0, 10 + e);
        EXPECT_NEAR(vol(S::SlotIdle), 0.8f * g, 1e-3) << e;
    }
    // A negative start time stands for no running gap. The last case, past the end, must have
    // reset it.
    EXPECT_LT(audio->shiftEnvStart, 0);  // over: the gap is cleared
}

TEST_F(EngineSound, NeutralRevvingCarriesTheSoundOfAManualBike) {
    sources();
    mix(0.325f, 0, 1, true);  // 3250 rpm: half way from idle to half the redline
    // (3250 − 1500) / (5000 − 1500) = 0.5 without throttle. Full throttle at the same rpm lifts
    // the layer to 1, and on a scooter it stays silent.
    EXPECT_NEAR(vol(S::SlotRevving), 0.5f, 1e-4);
    for (auto s : {S::SlotRevA, S::SlotRevB, S::SlotRelA, S::SlotRmbA, S::SlotRmbB}) EXPECT_EQ(vol(s), 0) << s;
    mix(0.325f, 1, 1, true);
    EXPECT_NEAR(vol(S::SlotRevving), 1, 1e-4);
    audio->isMatic = true;
    mix(0.325f, 1, 1, true);
    EXPECT_EQ(vol(S::SlotRevving), 0);
}

TEST_F(EngineSound, OnASharedSourceTheLouderLayerWinsAndATieKeepsTheEarlier) {
    sources({"RevA", "Idle"});
    audio->RevB = audio->RevA;
    AudioSourceComponent* shared = audio->RevA.get();
    EXPECT_TRUE(audio->IsLayerSourceShared("RevA"));
    EXPECT_EQ(audio->GetSharedLayerPartners("RevA"), "RevB");
    EXPECT_EQ(audio->GetSharedLayerPartners("Idle"), "");
    // This step also sets the frame time that the flush below works with; the arguments of the
    // flush contain only a rate.
    mix(0.5f, 0, 1, false, 1);  // dt 1: with a high smoothing the source takes its target at once
    struct Case {
        float volA, pitchA, volB, pitchB, expectPitch, expectVol;
    };
    // Pitch and volume have to come from the same layer: in the first case 1.3 and 0.6 both belong
    // to the second one. At equal volumes the layer set first wins, hence 1.1 in the tie.
    const Case cases[] = {{0.3f, 1.1f, 0.6f, 1.3f, 1.3f, 0.6f}, {0.5f, 1.1f, 0.5f, 1.3f, 1.1f, 0.5f}, {0.7f, 0.9f, 0.2f, 1.4f, 0.9f, 0.7f}};
    for (const Case& c : cases) {
        // Clears what the last step or case left in the slots; an old entry on the same source
        // could otherwise win.
        audio->layerSrc.fill(nullptr);
        audio->SetLayer(S::SlotRevA, shared, c.pitchA, c.volA);
        audio->SetLayer(S::SlotRevB, shared, c.pitchB, c.volB);
        audio->FlushLayers(1000);
        EXPECT_FLOAT_EQ(shared->pitch(), c.expectPitch);
        EXPECT_FLOAT_EQ(shared->volume(), c.expectVol);
    }
}

TEST_F(EngineSound, ApplyAudioSnapsQuietSourcesToSilence) {
    sources({"Idle"});
    AudioSourceComponent& s = *audio->Idle;
    mix(0.15f, 0, 1, false, 1);
    s.setVolume(0.004f);
    s.setPitch(1);
    // Both the present volume of 0.004 and the target of 0.001 count as silence, so the volume
    // goes straight to 0 instead of creeping towards it. The requested pitch of 2 is ignored.
    audio->ApplyAudio(s, 2, 0.001f, 1000);
    EXPECT_EQ(s.volume(), 0);
    EXPECT_EQ(s.pitch(), 1);  // nothing else changes while silent
    mix(0.15f, 0, 1, false, 0.02f);
    s.setVolume(0);
    s.setPitch(1);
    // The volume covers 0.3 of the way from 0 to 1, and the pitch 0.3 of the way from 1 to 1.2,
    // which is 1.06.
    audio->ApplyAudio(s, 1.2f, 1, 15);  // eased by dt × rate = 0.3
    EXPECT_NEAR(s.volume(), 0.3f, 1e-5);
    EXPECT_NEAR(s.pitch(), 1.06f, 1e-5);
}

TEST_F(EngineSound, PopsRespectTheCooldownAndEmptyEntriesNeverPlay) {
    sources({"Idle"});
    auto* pop = go->addComponent<AudioSourceComponent>();
    audio->backfireSource = pop;
    // A list that has entries but no clip in them. It must neither play nor start the cooldown, so
    // the time of the last pop keeps its initial −999.
    audio->backfireClips = {nullptr, nullptr};
    frames(2);
    audio->PlayBackfire();
    EXPECT_EQ(audio->lastBackfireTime, -999);
    audio->backfireClips = {tone(300)};
    audio->PlayBackfire();
    const float first = audio->lastBackfireTime;
    EXPECT_GT(first, 0);
    frames(5);  // 0.1 s later: still cooling down
    audio->PlayBackfire();
    EXPECT_EQ(audio->lastBackfireTime, first);
    // The cooldown must lie between the two waits: the pop after 0.1 s is refused and leaves the
    // time unchanged, the one after 0.16 s is accepted.
    frames(3);  // 0.16 s after the first
    audio->PlayBackfire();
    EXPECT_GT(audio->lastBackfireTime, first);
    EXPECT_NEAR(pop->pitch(), 1, audio->backfirePitchRandom + 1e-4);
}

TEST_F(EngineSound, ThePlayersSettingsOverrideTheTemplateWhenStored) {
    PreferenceStore& p = PreferenceStore::shared();
    audio->ApplyTuningPlayer();  // nothing stored: the template's values stay
    EXPECT_FLOAT_EQ(audio->volIdle, 1);
    EXPECT_FLOAT_EQ(audio->volRed, 2.5f);
    // A stored 0 is a choice and not a missing value, so it applies, limited to the lowest idle
    // level of 0.1.
    p.setFloat("T_Idle", 0);
    p.setFloat("T_Gas", 1.5f);
    p.setFloat("T_Bass", 2);
    p.setFloat("T_Resp", 20);
    p.setFloat("T_Vol", 0.7f);
    audio->ApplyTuningPlayer();
    EXPECT_FLOAT_EQ(audio->volIdle, 0.1f);
    EXPECT_FLOAT_EQ(audio->volRevA, 1.5f);
    // One setting drives several fields by fixed factors: RevB gets 0.9 × 1.5 = 1.35, RmbB 0.95 ×
    // 2 = 1.9, and the fall speed 0.3 × 20 = 6.
    EXPECT_FLOAT_EQ(audio->volRevB, 1.35f);
    EXPECT_FLOAT_EQ(audio->volRmbB, 1.9f);
    EXPECT_FLOAT_EQ(audio->rpmRiseSpeed, 20);
    EXPECT_FLOAT_EQ(audio->rpmFallSpeed, 6);
    EXPECT_FLOAT_EQ(audio->MasterVolume, 0.7f);
}

TEST_F(EngineSound, TheFirstFrameSetsVolumesAndMakesThePopSource) {
    sources({"Idle", "RevA"});
    audio->RevA->setSpatialBlend(0.4f);
    PreferenceStore::shared().setFloat("VOL_Engine", 0.5f);
    PreferenceStore::shared().setFloat("VOL_Master", 0.8f);
    frames(1);
    // The product of the two stored volumes, 0.5 × 0.8, replaces the 1 that the fixture had set.
    EXPECT_FLOAT_EQ(audio->MasterVolume, 0.4f);
    ASSERT_TRUE(audio->backfireSource);
    // The pop source is created by the engine because none was assigned. It takes its spatial
    // blend from RevA, here 0.4, and not from Idle, which has 0.
    EXPECT_FLOAT_EQ(audio->backfireSource->spatialBlend(), 0.4f);
    EXPECT_FALSE(audio->backfireSource->loop());
    EXPECT_FLOAT_EQ(audio->currentRPM, audio->IdleRPM);
}

TEST_F(EngineSound, PresetsWriteTheirColumn) {
    const std::vector<float> shifts = audio->gearShiftRPM;
    audio->ApplyEnginePreset(EnginePreset::Manual_Sport);
    EXPECT_FALSE(audio->isMatic);
    EXPECT_EQ(audio->soundModel, EngineSoundModel::RM6_8Layer);
    EXPECT_FLOAT_EQ(audio->RedlineRPM, 12000);
    EXPECT_FLOAT_EQ(audio->IdleRPM, 1000);
    EXPECT_FLOAT_EQ(audio->rpmRiseSpeed, 18);
    EXPECT_FLOAT_EQ(audio->rpmFallSpeed, 5);
    EXPECT_EQ(audio->gearShiftRPM, shifts);
    // The preset must also refresh the cached inverse, or the mix would go on working with the
    // previous redline.
    EXPECT_FLOAT_EQ(audio->cachedRedlineInv, 1.0f / 12000);

    // A scooter preset leaves the manual values; the five-clip one leaves the engine kind.
    const float start = audio->manualGearStartRatio;
    audio->ApplyEnginePreset(EnginePreset::Matic_DragRace);
    EXPECT_TRUE(audio->isMatic);
    EXPECT_EQ(audio->soundModel, EngineSoundModel::Legacy_Brutal);
    EXPECT_FLOAT_EQ(audio->manualGearStartRatio, start);
    EXPECT_FLOAT_EQ(audio->maticCVTSlipRatio, 0.94f);
    audio->ApplyEnginePreset(EnginePreset::Jalanan_MotorMod);
    // The flag is still true from the scooter preset before it. The five-clip preset does not
    // write this field, so the result depends on what was applied earlier.
    EXPECT_TRUE(audio->isMatic);
    EXPECT_EQ(audio->soundModel, EngineSoundModel::Jalanan_5Clip);
    EXPECT_FLOAT_EQ(audio->MberrBoostMultiplier, 2.2f);  // a dash in its column

    const float red = audio->volRed;
    audio->ApplyEnginePreset(EnginePreset::Custom);
    EXPECT_FLOAT_EQ(audio->volRed, red);

    LogCapture log;
    audio->enginePreset = EnginePreset::Manual_2Tak;
    // The flag is checked because this manual preset would have turned it off. Naming a preset is
    // not enough; it is applied only when the switch is set, and the switch then clears itself so
    // that it works once.
    audio->OnValidate();  // not asked: nothing
    EXPECT_TRUE(audio->isMatic);
    audio->applyPreset = true;
    audio->OnValidate();
    EXPECT_FALSE(audio->applyPreset);
    EXPECT_FLOAT_EQ(audio->rpmRiseSpeed, 24);
    EXPECT_TRUE(log.contains("[Engine] Preset 'Manual_2Tak' applied!"));
}

// Builds bikes from JSON text through the template system, either from the game's own bike files
// or from short broken texts.
class EngineSoundTemplates : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The section reader is registered for the whole process while this runs before every
        // test. The static makes sure that it is added only once.
        static const bool once = [] {
            BikeTemplates::TambahBagian(EngineAudioTemplate::KUNCI, EngineAudioTemplate::Baca);
            return true;
        }();
        (void)once;
    }
    // A file that cannot be opened gives an empty text rather than an error here.
    static std::string content(const std::string& file) {
        std::ifstream in(std::filesystem::path(Resources::contentRoot()) / "MotorPrefabs" / file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    /// The bike file built as a template; null with the problem in error.
    GameObject* build(const std::string& text, std::string& error) {
        // Each build in a test gets its own path, so one template does not take the place of
        // another.
        const std::string path = "Uji/Motor" + std::to_string(++n);
        bool ok = false;
        // The builder runs while the template is loaded on the next line, which is why it can fill
        // the local result and the caller's error text by reference.
        Resources::registerTemplate(path, [&](GameObject& root) { ok = BikeTemplates::Bangun(root, text, error); });
        GameObject* root = Resources::loadTemplate(path);
        return ok ? root : nullptr;
    }
    int n = 0;
};

TEST_F(EngineSoundTemplates, EachBikePlaysTheValuesStoredFromItsPreset) {
    struct Case {
        const char* file;
        bool matic;
        EngineSoundModel model;
        float redline, rise, volRed;
    };
    const Case cases[] = {{"Beat.json", true, EngineSoundModel::Legacy_Brutal, 9000, 10, 2},
                          {"JupiterZ.json", false, EngineSoundModel::RM6_8Layer, 12000, 15, 2.4f},
                          {"Cbr250rr.json", false, EngineSoundModel::RM6_8Layer, 12000, 18, 2.5f}};  // edited after Manual_Sport
    for (const Case& c : cases) {
        std::string error;
        GameObject* root = build(content(c.file), error);
        ASSERT_TRUE(root) << c.file << ": " << error;
        auto* a = root->getComponent<AdvancedEngineAudio>();
        ASSERT_TRUE(a) << c.file;
        EXPECT_EQ(a->isMatic, c.matic) << c.file;
        EXPECT_EQ(a->soundModel, c.model) << c.file;
        EXPECT_FLOAT_EQ(a->RedlineRPM, c.redline) << c.file;
        EXPECT_FLOAT_EQ(a->rpmRiseSpeed, c.rise) << c.file;
        EXPECT_FLOAT_EQ(a->volRed, c.volRed) << c.file;
        ASSERT_TRUE(a->Idle && a->RevA) << c.file;
        ASSERT_TRUE(a->Idle->clip()) << c.file;
        EXPECT_EQ(a->backfireClips.size(), 3u) << c.file;
        EXPECT_TRUE(root->getComponent<BikeAudioLinks>()) << c.file;
    }
}

TEST_F(EngineSoundTemplates, ACopyOwnsItsVoicesAndKeepsTheSharing) {
    std::string error;
    GameObject* tpl = build(content("Beat.json"), error);
    ASSERT_TRUE(tpl) << error;
    auto* a = tpl->getComponent<AdvancedEngineAudio>();
    EXPECT_EQ(a->RmbB.get(), a->RmbA.get());  // the scooter's two rumble layers share a source
    // The references to the sources have to be moved to the copy's own children. Two layers that
    // shared one source must still share one afterwards, only a different one.
    GameObject* copy = instantiate(*tpl, Vector3(), Quaternion::identity());
    auto* b = copy->getComponent<AdvancedEngineAudio>();
    ASSERT_TRUE(b->Idle);
    EXPECT_NE(b->Idle.get(), a->Idle.get());
    EXPECT_EQ(&b->Idle->gameObject().transform().root(), &copy->transform());
    EXPECT_NE(&b->Idle->voice(), &a->Idle->voice());
    // The voices are separate but the clip is the same object, so a copy does not hold the sound
    // data a second time.
    EXPECT_EQ(b->Idle->clip(), a->Idle->clip());
    EXPECT_EQ(b->RmbB.get(), b->RmbA.get());
    EXPECT_EQ(b->GetFactoryClip("Idle"), a->Idle->clip());
}

TEST_F(EngineSoundTemplates, ABadSectionRefusesTheFile) {
    // An unknown preset, an unknown setting, a layer that refers to another one not given in the
    // section, and an unknown layer. Each must fail the whole file, with a message naming the
    // section.
    const char* bad[] = {R"({"engineAudio": {"preset": "Turbo"}})", R"({"engineAudio": {"settings": {"warp": 3}}})",
                         R"({"engineAudio": {"layers": {"RevA": "=RevB"}}})", R"({"engineAudio": {"layers": {"Horn": "x"}}})"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(build(text, error)) << text;
        EXPECT_NE(error.find("engineAudio"), std::string::npos) << error;
    }
}

// The mix through the audio engine: one pure tone per layer.
class EngineSoundMix : public EngineSound {
protected:
    /// Renders one second after the sources settled at the state.
    std::vector<float> settleAndRender(float r, float t, bool neutral = false) {
        // 80 steps of 0.02 s are 1.6 s of easing, so the sources have reached their targets before
        // anything is measured.
        for (int i = 0; i < 80; ++i) mix(r, t, 1, neutral);
        AudioEngine::shared().render(2400);  // past the gain ramps
        return AudioEngine::shared().render(AudioEngine::shared().sampleRate());
    }
};

TEST_F(EngineSoundMix, EachLayerSoundsAtItsToneTimesItsPitchAndRisesWithRpm) {
    audio->pitchNatural = false;
    struct Case {
        const char* layer;
        AdvancedEngineAudio::Slot slot;
        float r, t;
        bool neutral;
        float r2;  // a higher rpm where the layer still sounds
    };
    // Each state is chosen so that the layer sounds at both rpm values. The second is higher, so
    // the tone has to rise with it.
    const Case cases[] = {{"Idle", S::SlotIdle, 0.05f, 0, false, 0.1f},   {"RevB", S::SlotRevB, 0.3f, 1, false, 0.4f},
                          {"RevA", S::SlotRevA, 0.8f, 1, false, 0.95f},  {"RelA", S::SlotRelA, 0.8f, 0, false, 0.95f},
                          {"RmbA", S::SlotRmbA, 0.2f, 0, false, 0.24f},  {"RmbB", S::SlotRmbB, 0.36f, 0, false, 0.4f},
                          {"Red", S::SlotRed, 1, 1, false, 1.2f},        {"Revving", S::SlotRevving, 0.3f, 1, true, 0.6f}};
    int hz = 420;
    for (const Case& c : cases) {
        // Sources from the case before are still children of the bike. They are switched off and
        // unlinked, otherwise their tones would mix into the measurement and the zero crossings
        // would no longer belong to one layer.
        for (auto& f : {&audio->Idle, &audio->RevA, &audio->RevB, &audio->RelA, &audio->RmbA, &audio->RmbB, &audio->Red,
                        &audio->Revving})
            if (*f) (*f)->gameObject().setActive(false), f->reset();
        sources({c.layer}, hz);
        const int rate = AudioEngine::shared().sampleRate();
        const float low = frequency(settleAndRender(c.r, c.t, c.neutral), rate);
        // Read before the second render, which overwrites the layer's pitch.
        const float pitchLow = audio->layerPitch[c.slot];
        EXPECT_NEAR(low, hz * pitchLow, 0.02f * hz * pitchLow) << c.layer;
        const float high = frequency(settleAndRender(c.r2, c.t, c.neutral), rate);
        EXPECT_NEAR(high, hz * audio->layerPitch[c.slot], 0.02f * high) << c.layer;
        EXPECT_GT(high, low * 1.02f) << c.layer;
        // Each layer gets a different base tone, from 420 up to 700 Hz, so a tone left over from
        // the previous case would miss the expected frequency.
        hz += 40;
    }
}

TEST_F(EngineSoundMix, AMutedEngineIsSilent) {
    sources({"Idle", "RevA"}, 400);
    EXPECT_GT(peak(settleAndRender(0.1f, 0)), 0.1f);
    audio->SetMuted(true);
    EXPECT_TRUE(audio->IsMuted());
    // Exactly zero is expected, not merely quiet. This works because the part in which the gain
    // runs down is rendered and thrown away first.
    EXPECT_EQ(peak(settleAndRender(0.1f, 0)), 0);
    audio->SetMuted(false);
    // The sources are not started again by the test, so muting must leave them able to sound as
    // soon as it is lifted.
    EXPECT_GT(peak(settleAndRender(0.1f, 0)), 0.1f);
}
