// The player's engine sound files, the upload popup and the sound settings panel.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "EngineFixture.h"
#include "game/engine/AdvancedEngineAudio.h"
#include "game/engine/CustomSoundManager.h"
#include "game/engine/PengaturSuaraMesin.h"
#include "game/engine/SoundUploadPopupUI.h"
#include "platform/audio/WavWriter.h"
#include "platform/gallery/Gallery.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;
namespace fs = std::filesystem;

namespace {

// The stream is a temporary, so it is flushed and closed at the end of the statement; the bytes
// are on disk when the function returns.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// A missing file reads as an empty string rather than an error, so comparing with a non-empty text
// also proves that the file is there.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A short valid sound file.
void writeWav(const fs::path& p) {
    // 2205 samples at 22050 Hz make a tenth of a second, long enough to decode and short enough to
    // keep the tests quick.
    std::vector<float> s(2205);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(0.1f * float(i));
    // An ASSERT in a helper returns from the helper alone: the failure is recorded, but the
    // calling test carries on.
    ASSERT_TRUE(WavWriter::write(p.string(), s, 1, 22050));
}

// Frames until the condition holds; decoding runs on its own thread, so real time passes too.
template <typename P>
bool framesUntil(P pred, int maxFrames = 500) {
    // The condition is tested before each frame, so one that already holds costs no frame. The
    // default of 500 rounds allows at least one second of real time for the decoding thread.
    for (int i = 0; i < maxFrames && !pred(); ++i) {
        FrameLoop::runFrames(1, 0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asked once more, so that a condition met by the very last frame still counts. The predicate
    // is called repeatedly and must not change anything itself.
    return pred();
}

}  // namespace

// Gives each test a temporary folder with two parts: "pilih" holds the files a player picks,
// "simpan" holds what the manager stores. The manager and one audio source are created bare,
// without an engine around them.
class EngineSoundFiles : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test programs that run at the same time out of each other's folder.
        // A leftover folder from an earlier process with the same id is removed before use.
        dir = fs::temp_directory_path() / ("zup-suara-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "pilih");
        manager = GameObject::create("CustomSoundManager")->addComponent<CustomSoundManager>();
        // The manager is pointed at the temporary folder before any frame runs, so these tests do
        // not read or write the default folder.
        manager->saveFolder = (dir / "simpan").string();
        fs::create_directories(manager->saveFolder);
        source = GameObject::create("Sumber")->addComponent<AudioSourceComponent>();
    }
    void TearDown() override {
        // The base teardown comes first, so the folder still exists while it runs.
        EngineTest::TearDown();
        fs::remove_all(dir);
    }
    /// Processes a picked file for save id "12_RevA"; the answer once the routine is done.
    std::pair<bool, std::string> process(const fs::path& picked) {
        std::pair<bool, std::string> got{false, "<none>"};
        manager->ProcessSelectedAudio(picked.string(), "12_RevA", source, [&](bool ok, const std::string& m) { got = {ok, m}; });
        framesUntil([&] { return got.second != "<none>"; });
        return got;
    }
    fs::path stored(const std::string& name) const { return fs::path(manager->saveFolder) / name; }
    fs::path dir;
    CustomSoundManager* manager = nullptr;
    AudioSourceComponent* source = nullptr;
};

TEST_F(EngineSoundFiles, PickedFilesAreCheckedBeforeAnythingIsTouched) {
    // These four bytes are no real sound. They are a marker: as long as they can be read back, no
    // pick has replaced or deleted the stored file.
    writeBytes(stored("12_RevA.mp3"), "lama");
    struct Case {
        const char* name;
        std::uintmax_t size;
        const char* says;
    };
    // Each entry fails one check. 10,485,761 is 10 × 1,048,576 plus one byte, the smallest size
    // over the limit, and still reads as 10.0 MB. The entries with a bad format have 100 bytes, so
    // the answer for an empty file cannot stand in for theirs.
    const Case refused[] = {
        {"kosong.wav", 0, "File audio kosong / ga kebaca. Coba file lain ya."},
        {"besar.wav", 10'485'761, "File kegedean (10.0 MB, maks 10 MB)."},
        {"tanpa", 100, "Format (tanpa ekstensi) belum didukung."},
        {"lagu.flac", 100, "Format .flac belum didukung."},
        {"hilang.wav", std::uintmax_t(-1), "File audio kosong"},  // not there at all
    };
    for (const Case& c : refused) {
        const fs::path p = dir / "pilih" / c.name;
        // The largest uintmax_t means that the file is not created at all, which is a different
        // case from a file of size 0.
        if (c.size != std::uintmax_t(-1)) {
            writeBytes(p, "");
            // resize_file needs an existing file, hence the empty write before it. It fills up
            // with zero bytes, so the large case needs no buffer in memory.
            fs::resize_file(p, c.size);
        }
        auto [ok, msg] = process(p);
        EXPECT_FALSE(ok) << c.name;
        // A substring is enough, because the entry for the missing file gives only the beginning
        // of its message.
        EXPECT_NE(msg.find(c.says), std::string::npos) << c.name << ": " << msg;
        EXPECT_TRUE(fs::exists(stored("12_RevA.mp3"))) << c.name;  // the stored sound stays
    }
    // A file that does not decode is refused before it is stored.
    const fs::path zeros = dir / "pilih" / "nol.wav";
    writeBytes(zeros, "");
    // 4000 zero bytes under a .wav name pass the checks on size and extension, so the refusal has
    // to come from the decoder.
    fs::resize_file(zeros, 4000);
    auto [zok, zmsg] = process(zeros);
    EXPECT_FALSE(zok);
    EXPECT_EQ(zmsg, "File audio kaga valid/corrupt!");
    EXPECT_EQ(readBytes(stored("12_RevA.mp3")), "lama");
    EXPECT_FALSE(fs::exists(stored("12_RevA.wav")));
    // The temporary name with .baru must be gone too, otherwise each refused pick would leave a
    // file behind in the save folder.
    EXPECT_FALSE(fs::exists(stored("12_RevA.wav.baru")));
    // Exactly the limit is taken: a 16-bit WAV (44-byte header) filling 10,485,760 bytes.
    const fs::path limit = dir / "pilih" / "pas.wav";
    // (10,485,760 − 44) / 2 = 5,242,858 samples of two bytes each. With the header this gives
    // exactly the limit, so the comparison in the size check has to let equality through.
    std::vector<float> samples((10'485'760 - 44) / 2, 0.1f);
    ASSERT_TRUE(WavWriter::write(limit.string(), samples, 1, 22050));
    ASSERT_EQ(fs::file_size(limit), 10'485'760u);
    auto [ok, msg] = process(limit);
    EXPECT_TRUE(ok) << msg;
    EXPECT_EQ(fs::file_size(stored("12_RevA.wav")), 10'485'760u);
    // The new file has another extension and therefore does not overwrite the old one. The old one
    // has to be deleted, or the id would have two stored sounds.
    EXPECT_FALSE(fs::exists(stored("12_RevA.mp3")));
}

TEST_F(EngineSoundFiles, AFailedCopyKeepsTheStoredSound) {
    writeBytes(stored("12_RevA.mp3"), "lama");
    // A directory occupying the name makes opening it for writing fail whatever rights the test
    // runs with; taking away write permission would not stop an administrator account.
    fs::create_directories(stored("12_RevA.wav.baru"));  // the temporary name cannot be written
    const fs::path picked = dir / "pilih" / "baru.wav";
    writeWav(picked);
    auto [ok, msg] = process(picked);
    EXPECT_FALSE(ok);
    // rfind with position 0 tests for a prefix. The text after it comes from the failed copy and
    // can differ between systems.
    EXPECT_EQ(msg.rfind("Error Copy File: ", 0), 0u) << msg;
    // The old sound survives because it is removed only after the new one has been copied. With
    // the order reversed, a failed copy would leave the player with no sound at all.
    EXPECT_TRUE(fs::exists(stored("12_RevA.mp3")));
    EXPECT_FALSE(fs::exists(stored("12_RevA.wav")));
}

TEST_F(EngineSoundFiles, AStoredUpperCaseExtensionIsFoundLoadedAndDeleted) {
    writeWav(stored("12_RevA.WAV"));
    // The path comes back with the extension as it is on disk. Returning a lower-case spelling
    // would name a file that does not exist where file names are case-sensitive.
    EXPECT_EQ(manager->FindCustomFile("12_RevA"), stored("12_RevA.WAV").string());
    EXPECT_TRUE(manager->HasCustomEngineLayer("12", "RevA"));
    manager->LoadCustomSoundIfExist("12_RevA", source);
    // This call has no callback, so the clip appearing on the source is the sign that loading has
    // finished.
    framesUntil([&] { return source->clip() != nullptr; });
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->name(), "Custom_12_RevA");
    // A new pick replaces it whatever the case of either extension.
    const fs::path picked = dir / "pilih" / "baru.OGG";
    // The picked file holds WAV data under an .OGG name. Since files that do not decode are
    // refused, its being stored shows that decoding does not depend on the extension.
    fs::copy_file(stored("12_RevA.WAV"), picked);
    process(picked);
    EXPECT_TRUE(fs::exists(stored("12_RevA.OGG")));
    EXPECT_FALSE(fs::exists(stored("12_RevA.WAV")));
    std::string said;
    // No built-in clip is passed here. The reset must still delete the stored file and report
    // success.
    manager->ResetEngineLayer("12", "RevA", source, nullptr, [&](const std::string& m) { said = m; });
    EXPECT_EQ(said, "Knalpot dikembalikan ke standar pabrik!");
    EXPECT_TRUE(manager->FindCustomFile("12_RevA").empty());
    EXPECT_TRUE(fs::is_empty(manager->saveFolder));
}

TEST_F(EngineSoundFiles, APickedSoundPlaysOnTheLayerAndResetBringsTheBuiltInBack) {
    // The clip is held here as a shared pointer, so the checks after the reset compare identity
    // and not merely the name or the content.
    auto builtIn = AudioClip::create("RevA", std::vector<float>(100, 0.1f), 1, 22050);
    source->setClip(builtIn);
    const fs::path picked = dir / "pilih" / "knalpot.wav";
    writeWav(picked);
    auto [ok, msg] = process(picked);
    EXPECT_TRUE(ok);
    EXPECT_EQ(msg, "Suara Knalpot Berhasil Diganti!");
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->name(), "Custom_12_RevA");
    // The test itself neither sets looping nor starts the source, so both must come from the
    // manager when it puts the new clip on.
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->isPlaying());

    // A broken pick leaves both the stored file and the playing clip as they were.
    const std::string good = readBytes(stored("12_RevA.wav"));
    const auto playing = source->clip();
    const fs::path broken = dir / "pilih" / "rusak.mp3";
    // The broken pick is an .mp3 while the good stored file is a .wav. Had it been accepted, an
    // extra file would appear and the good one would vanish, and both are checked.
    writeBytes(broken, std::string(2000, '\x42'));
    EXPECT_EQ(process(broken).second, "File audio kaga valid/corrupt!");
    EXPECT_EQ(readBytes(stored("12_RevA.wav")), good);
    EXPECT_FALSE(fs::exists(stored("12_RevA.mp3")));
    EXPECT_EQ(source->clip(), playing);

    // A stored file that stopped decoding is set aside once, with a warning and no popup.
    fs::copy_file(broken, stored("12_RevA.mp3"));
    {
        LogCapture log;
        // The good .wav and the broken .mp3 now lie side by side for one id, and the .mp3 is the
        // one tried. Once it has been renamed to .mp3.rusak the lookup no longer counts it and
        // arrives at the .wav.
        source->setClip(nullptr);
        manager->LoadCustomSoundIfExist("12_RevA", source);
        EXPECT_TRUE(framesUntil([&] { return log.contains("disisihkan"); }));
        EXPECT_FALSE(log.contains("FILE CORRUPT"));
        EXPECT_TRUE(fs::exists(stored("12_RevA.mp3.rusak")));
        EXPECT_EQ(manager->FindCustomFile("12_RevA"), stored("12_RevA.wav").string());  // the good one is found again
    }
    // The player's clip is put back, so that the reset has something to change; with an empty
    // source the check would not show that a custom clip gets replaced.
    source->setClip(playing);

    std::string said;
    manager->ResetEngineLayer("12", "RevA", source, builtIn, [&](const std::string& m) { said = m; });
    EXPECT_EQ(said, "Knalpot dikembalikan ke standar pabrik!");
    EXPECT_EQ(source->clip(), builtIn);
    // The first reset deleted the stored file, so the second finds none and gives the other
    // answer. The set-aside .rusak file does not count as a stored sound, and the built-in clip
    // stays on.
    manager->ResetEngineLayer("12", "RevA", source, builtIn, [&](const std::string& m) { said = m; });
    EXPECT_EQ(said, "Motor ini emang masih standar.");
    EXPECT_EQ(source->clip(), builtIn);
}

TEST_F(EngineSoundFiles, WithoutAManagerTheEngineLoadsItsStoredLayers) {
    // The engine's own loading is the path for a scene without a manager, so the one from the
    // fixture has to go before the bike is created.
    destroyImmediate(&manager->gameObject());
    ASSERT_FALSE(CustomSoundManager::Instance);
    const std::string folder = CustomSoundManager::DefaultFolder();
    ASSERT_FALSE(folder.empty());
    // The file name is the bike object's name, an underscore and the layer, so it must match the
    // "Ninja" object created next. It lies in the default folder, which the teardown of the
    // fixture does not clear; that is why the test removes it at the end.
    writeWav(fs::path(folder) / "Ninja_Idle.wav");
    GameObject* go = GameObject::create("Ninja");
    go->addComponent<FakeBike>();
    auto* idle = GameObject::create("Suara_Idle", &go->transform())->addComponent<AudioSourceComponent>();
    auto* audio = go->addComponent<AdvancedEngineAudio>();
    // The layer is linked before the first frame runs, so the engine already knows its source when
    // it starts to load.
    audio->Idle = idle;
    LogCapture log;
    framesUntil([&] { return idle->clip() != nullptr; });
    ASSERT_TRUE(idle->clip());
    EXPECT_TRUE(idle->isPlaying());
    EXPECT_TRUE(log.contains("[Engine] Custom Idle loaded: "));
    fs::remove(fs::path(folder) / "Ninja_Idle.wav");
}

// Adds a bike with an engine and the popup to the file tests. Only Idle and RevA get a source of
// their own, RevB borrows RevA's, and the other layers stay empty, so one bike covers the normal,
// the shared and the missing case.
class EngineSoundPopup : public EngineSoundFiles {
protected:
    void SetUp() override {
        EngineSoundFiles::SetUp();
        GameObject* go = GameObject::create("Ninja");
        engine = go->addComponent<AdvancedEngineAudio>();
        for (const char* n : {"Idle", "RevA"}) {
            auto* s = GameObject::create(std::string("Suara_") + n, &go->transform())->addComponent<AudioSourceComponent>();
            s->setClip(AudioClip::create(n, std::vector<float>(100, 0.1f), 1, 22050));
            (std::string(n) == "Idle" ? engine->Idle : engine->RevA) = s;
        }
        // One source for two layers: putting a new clip on RevA would change RevB as well, which
        // is what the popup has to refuse.
        engine->RevB = engine->RevA;
        popup = SoundUploadPopupUI::buatDiLobi();
        frames(1);
    }
    std::string status() const { return popup->statusText->text(); }
    AdvancedEngineAudio* engine = nullptr;
    SoundUploadPopupUI* popup = nullptr;
};

TEST_F(EngineSoundPopup, ALayerSharingItsSourceIsNotReplacedButCanBeReset) {
    popup->OpenPopup("12", engine);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(status(), "Modif Suara Mesin: 12");
    popup->OnBrowseLayer("RevA");
    EXPECT_NE(status().find("Layer RevA masih nyatu sama RevB di motor ini"), std::string::npos) << status();
    EXPECT_FALSE(Gallery::shared().isBusy());  // no picker opened
    // Resetting is allowed on a shared layer. No file is stored for it here, so the answer is that
    // the bike is still standard.
    popup->OnResetLayer("RevA");
    EXPECT_EQ(status(), "Motor ini emang masih standar.");
    // Revving has no source in this fixture. The popup answers with a message instead of opening
    // the picker.
    popup->OnBrowseLayer("Revving");
    EXPECT_EQ(status(), "AudioSource Revving tidak ada di motor ini!");
}

TEST_F(EngineSoundPopup, LabelsShowWhichLayersCarryThePlayersSound) {
    // The file is written before the popup opens, because the labels are checked right after
    // opening, with no frame in between.
    writeWav(stored("12_Idle.wav"));
    // Taken before the popup opens, so the later comparison holds whatever opening does to the
    // source.
    const auto builtInIdle = engine->Idle->clip();
    popup->OpenPopup("12", engine);
    EXPECT_EQ(popup->labelIdle->text(), SoundUploadPopupUI::LABEL_CUSTOM);
    EXPECT_EQ(popup->labelRevA->text(), "STANDAR");
    popup->OnResetLayer("Idle");
    EXPECT_EQ(status(), "Knalpot dikembalikan ke standar pabrik!");
    EXPECT_EQ(popup->labelIdle->text(), "STANDAR");
    EXPECT_EQ(engine->Idle->clip(), builtInIdle);  // kept when the popup opened
}

TEST_F(EngineSoundPopup, FromASourceWithoutEngineThePanelOpensWithNoLayers) {
    LogCapture log;
    // This source sits on an object of its own without an engine. The popup still opens, and
    // asking for a layer gives a message rather than touching an engine that is not there.
    popup->OpenPopup("12", source);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_TRUE(log.contains("[SoundUpload] AdvancedEngineAudio ga ketemu, fallback mode 1 suara."));
    popup->OnBrowseLayer("Idle");
    EXPECT_EQ(status(), "AudioSource Idle tidak ada di motor ini!");
}

class EngineSoundPanel : public EngineTest {};

TEST_F(EngineSoundPanel, PercentAndLevelTexts) {
    // The share is (v − lo) / (hi − lo), held between 0 and 1. 0.25 of 0..2 is 12.5 % and reads
    // 12, while 0.27 is about 13.5 % and reads 14, so neither cutting off nor always rounding
    // halves up would do. An empty range gives 0 % instead of a division by zero.
    const std::tuple<float, float, float, const char*> persen[] = {
        {0.25f, 0, 2, "12%"}, {1, 0, 2, "50%"}, {0.27f, 0, 2, "14%"}, {3, 0, 2, "100%"}, {-1, 0, 2, "0%"}, {1, 1, 1, "0%"}};
    for (auto [v, lo, hi, want] : persen) EXPECT_EQ(PengaturSuaraMesin::Persen(v, lo, hi), want) << v;
    // The words go by the share of the range, not by the value: 0.2 of 0..2 is a tenth and counts
    // as off, 0.6 of 0..3 is a fifth and already counts as low. Values outside the range are
    // treated like its ends.
    const std::tuple<float, float, float, const char*> level[] = {
        {0.2f, 0, 2, "Mati"},    {1, 0, 2, "Sedang"},   {2, 0, 2, "Maksimal"}, {0.5f, 0, 2, "Rendah"}, {1.3f, 0, 2, "Tinggi"},
        {-1, 0, 2, "Mati"},      {2.5f, 0, 2, "Maksimal"}, {1, 1, 1, "Mati"},  {0.6f, 0, 3, "Rendah"}};
    for (auto [v, lo, hi, want] : level) EXPECT_EQ(PengaturSuaraMesin::Level(v, lo, hi), want) << v;
    // The lower bounds belong to the higher word: 8 is already "Standar", while 7.9 is still
    // "Lambat".
    const std::pair<float, const char*> respon[] = {{7.9f, "Lambat"}, {8, "Standar"}, {14, "Responsif"}, {20, "Agresif"}};
    for (auto [v, want] : respon) EXPECT_EQ(PengaturSuaraMesin::LabelRespon(v), want) << v;
}

TEST_F(EngineSoundPanel, SlidersStoreTheirValuesAndDriveTheEngine) {
    PreferenceStore& p = PreferenceStore::shared();
    // A stored value above the slider's maximum of 25. Building the panel must not write the
    // limited value back, or just looking at the settings would change them.
    p.setFloat("T_Resp", 30);
    GameObject* go = GameObject::create("Ninja");
    auto* engine = go->addComponent<AdvancedEngineAudio>();
    engine->MasterVolume = 0.8f;
    // This differs from the slider's default of 2.5, so the check after the reset can tell the
    // engine's own value from the default shown.
    engine->volRed = 2.2f;
    PengaturSuaraMesin* panel = PengaturSuaraMesin::buatDiScene();
    frames(1);
    EXPECT_FLOAT_EQ(panel->sliderRespon->value(), 25);  // shown at its maximum; the store keeps 30
    EXPECT_FLOAT_EQ(p.getFloat("T_Resp"), 30);
    EXPECT_FALSE(panel->panelUI->activeSelf());
    panel->TogglePanel();
    ASSERT_TRUE(panel->panelUI->activeSelf());
    ASSERT_EQ(panel->mesin(), engine);
    const float captured = engine->MasterVolume;  // the first frame set it from the volumes

    panel->sliderIdle->setValue(0);
    // With −1 as the fallback, a stored 0 can be told from a missing key. The store keeps the 0
    // the player chose; the engine raises it to its lowest idle level of 0.1.
    EXPECT_FLOAT_EQ(p.getFloat("T_Idle", -1), 0);
    EXPECT_FLOAT_EQ(engine->volIdle, 0.1f);
    panel->sliderVolume->setValue(0.25f);
    EXPECT_FLOAT_EQ(engine->MasterVolume, 0.25f);
    EXPECT_EQ(panel->labelVolume->text(), "Volume  12%");
    panel->sliderGas->setValue(1.5f);
    // RevB follows the throttle slider at nine tenths: 0.9 × 1.5 = 1.35.
    EXPECT_FLOAT_EQ(engine->volRevB, 1.35f);

    panel->ResetDefault();
    // These are in the same order as the slider array below; the two lists have to be changed
    // together. They are the defaults on display, not the engine's values: the redline slider
    // shows 2.5 while the engine goes back to 2.2.
    const float shown[] = {1, 1, 1, 1, 1, 2.5f, 12};
    Slider* sliders[] = {panel->sliderVolume.get(), panel->sliderGas.get(), panel->sliderLepasGas.get(), panel->sliderBass.get(),
                         panel->sliderIdle.get(),   panel->sliderRedline.get(), panel->sliderRespon.get()};
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(sliders[i]->value(), shown[i]) << i;
    // The reset removes the keys instead of storing the defaults. Tuning is applied only for
    // stored keys, so the bike's own values count again.
    EXPECT_FALSE(p.hasKey("T_Idle"));
    EXPECT_FALSE(p.hasKey("T_Resp"));
    EXPECT_FLOAT_EQ(engine->MasterVolume, captured);  // the values taken when the panel opened
    EXPECT_FLOAT_EQ(engine->volRed, 2.2f);
    EXPECT_FLOAT_EQ(engine->volRevB, 0.9f);
    // The fall speed is 0.3 times the response. The stored response was 30 when the panel opened,
    // so the engine returns to 9, although the slider now shows 12.
    EXPECT_FLOAT_EQ(engine->rpmFallSpeed, 0.3f * 30);
    panel->TutupPanel();
    EXPECT_FALSE(panel->panelUI->activeSelf());
    // Three slider moves, a reset and the closing add up to a single save, so moving a slider must
    // not save each time.
    EXPECT_EQ(saves, 1);
}
