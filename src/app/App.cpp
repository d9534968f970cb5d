/*
 * Runs the whole game from its start options to its exit code. run() opens the log, preferences
 * and display, registers the game's modules and the links between them, starts the first scene and
 * then drives the frame loop until a quit request, a frame budget or the end of a script stops it.
 * Scripted and headless runs can also leave evidence behind: a sound mix, pictures, the texts on
 * screen, layout checks and frame times. The order inside run() matters, because modules are
 * registered before the first scene starts, and results that need live objects are gathered before
 * the frame loop shuts down.
 */
#include "app/App.h"

#include <filesystem>

#include "app/AppSettings.h"
#include "app/Display.h"
#include "app/UiCheckSeries.h"
#include "app/CloudWiring.h"
#include "app/FitmentWiring.h"
#include "app/GrafikLobiWiring.h"
#include "app/RaceLightWiring.h"
#include "app/RoomToolsWiring.h"
#include "app/PenyetelWiring.h"
#include "app/FrameTimeReport.h"
#include "app/LightsWiring.h"
#include "app/StudioWiring.h"
#include "app/WorldCupWiring.h"
#include "app/SeatWiring.h"
#include "app/WorldWiring.h"
#include "game/world/WorldInstall.h"
#include "game/graphics/GrafikZUP.h"
#include "game/world/MapWaterScroll.h"
#include "game/graphics/ZupFilterBawaan.h"
#include "game/graphics/ZupGrafikLobi.h"
#include "game/world/QalLampuJalan.h"
#include "game/world/ZupKeretaJalan.h"
#include "game/world/ZupLampuFlyover.h"
#include "game/world/ZupPantaiGerak.h"
#include "game/world/ZupTetesLayar.h"
#include "game/bengkel/BengkelInstall.h"
#include "game/cars/CarsInstall.h"
#include "game/live/LiveInstall.h"
#include "game/race/BalapInstall.h"
#include "game/dyno/DynoInstall.h"
#include "game/duel/FightInstall.h"
#include "game/race/RaceInstall.h"
#include "game/avatar/AvatarInstall.h"
#include "game/paint/LiveryInstall.h"
#include "game/seat/SeatInstall.h"
#include "game/paint/PaintShopInstall.h"
#include "game/wardrobe/WardrobeInstall.h"
#include "game/camera/CameraInstall.h"
#include "game/catalogue/CatalogueInstall.h"
#include "game/chassis/ChassisInstall.h"
#include "game/mount/MountInstall.h"
#include "game/pillion/PillionInstall.h"
#include "game/pillion/BoncenganChar.h"
#include "game/avatar/AvatarCustomizer.h"
#include "game/camera/CameraServices.h"
#include "game/online/MabarKait.h"
#include "game/economy/EkonomiInstall.h"
#include "game/economy/IklanInstall.h"
#include "game/economy/RedeemInstall.h"
#include "game/engine/EngineInstall.h"
#include "game/fitment/FitmentManager.h"
#include "game/garage/FotoPoseKait.h"
#include "game/garage/GarageInstall.h"
#include "game/graphics/GraphicsInstall.h"
#include "game/graphics/MemoryOverlay.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/hud/layout/ZupTataTombolUI.h"
#include "game/pose/PoseInstall.h"
#include "game/ride/RideScene.h"
#include "game/ride/kelotok/KelotokScene.h"
#include "game/hud/legacy/PameranTombolLama.h"
#include "game/lights/MotorLightUI.h"
#include "game/lights/SpeedoInstall.h"
#include "game/chassis/TrondolInstall.h"
#include "game/decor/DecorInstall.h"
#include "game/paint/CatMotorInstall.h"
#include "game/online/OnlineInstall.h"
#include "game/online/PlayerCodeManager.h"
#include "game/camera/FreeCamMode.h"
#include "game/photo/FotoInstall.h"
#include "game/photo/ZupJepretKamera.h"
#include "game/photo/ZupWatermark.h"
#include "game/duel/DuelInstall.h"
#include "game/netsync/NetsyncInstall.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ZupPindahScene.h"
#include "game/shell/ShellInstall.h"
#include "platform/anim/GltfModel.h"
#include "platform/anim/TestFigure.h"
#include "platform/render/RenderResources.h"
#include "platform/render/TextureAsset.h"
#include "platform/ui/UiLayoutCheck.h"
#include "platform/ui/UiScreen.h"
#include "platform/ui/UiTestPanel.h"
#include "platform/input/InputScript.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/WavWriter.h"
#include "platform/gallery/Gallery.h"

#include "platform/core/Core.h"
#include "platform/core/FrameProfile.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/PlatformRuntime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace zup {
namespace {

// Atomic, so requestQuit() may be called from another thread. The loop in run() tests it between
// frames, so the frame in progress finishes and the normal shutdown and saving still happen.
// Nothing sets it back to false.
std::atomic<bool> quitSignal{false};

// The mix of a headless run, rendered frame by frame as game time passes.
class MixRecorder {
public:
    // Turns game time into whole audio frames and carries the fraction over, so rounding does not
    // make the recording drift from the game. At 44100 Hz a step of 0.0101 s owes about 445.4
    // frames: 445 are rendered now and about 0.4 is added to the next step.
    void frame(float dt) {
        AudioEngine& audio = AudioEngine::shared();
        owed_ += static_cast<double>(dt) * audio.sampleRate();
        const int frames = static_cast<int>(std::floor(owed_));
        if (frames < 1) return;
        owed_ -= frames;
        const size_t at = samples_.size();
        // Two floats per frame, left and right. The position is kept as an index because growing
        // the vector may move its buffer, and data() is read again after the resize.
        samples_.resize(at + 2 * static_cast<size_t>(frames));
        // On refusal the newly added zeros are cut off again, so they do not end up in the file as
        // silence. The time stays spent and is not rendered later.
        if (!audio.render(samples_.data() + at, frames)) samples_.resize(at);  // a sound card pulls the mix
    }
    bool write(const std::string& path) const {
        std::string error;
        if (WavWriter::write(path, samples_, 2, AudioEngine::shared().sampleRate(), &error)) return true;
        Log::error("[Zup] cannot write the mix to " + path + ": " + error);
        return false;
    }

private:
    // Audio frames due but not yet rendered, below one whole frame after each call with a
    // non-negative step.
    double owed_ = 0;
    // Held in memory until write(), so it grows with the length of the run: at 48000 Hz one second
    // takes 96000 floats, or 384000 bytes.
    std::vector<float> samples_;
};

// Whether a text is drawn: active, enabled, not see-through and under no faded-out canvas group.
bool shown(const Text& text) {
    if (!text.isActiveAndEnabled() || text.text().empty() || text.color().a <= 0.0f) return false;
    // Starts at the text's own object and climbs to the root, since one hidden ancestor is enough
    // to hide the text. Alphas are tested one by one and not multiplied, so two nested groups at
    // 0.1 still count as shown. A disabled group is ignored whatever its alpha.
    for (const Transform* t = &text.transform(); t; t = t->parent()) {
        if (const CanvasGroup* g = t->gameObject().getComponent<CanvasGroup>(); g && g->isActiveAndEnabled() && g->alpha() <= 0.0f)
            return false;
        // A switched-off canvas draws nothing under it.
        if (const Canvas* c = t->gameObject().getComponent<Canvas>(); c && !c->enabled()) return false;
    }
    return true;
}

// Recurses to the root first, so names come out from the top down, as in "Canvas/Panel/Label".
// Siblings with the same name give the same path.
std::string pathOf(const Transform& t) {
    return t.parent() ? pathOf(*t.parent()) + "/" + t.gameObject().name() : t.gameObject().name();
}

// The texts on screen, one line each: the object's path, a tab, the text (line breaks as "\n").
bool writeShownTexts(const std::string& file) {
    // A stream that failed to open ignores the writes below, so the single check after the loop
    // also reports a file that could not be opened.
    std::ofstream out(file, std::ios::binary);
    for (const Text* text : findObjectsOfType<Text>()) {
        if (!shown(*text)) continue;
        std::string line = text->text();
        // Each pass swaps one newline for a backslash and the letter n, which contain no newline,
        // so searching from the start again comes to an end. Tabs within the text are left as they
        // are.
        for (size_t at; (at = line.find('\n')) != std::string::npos;) line.replace(at, 1, "\\n");
        out << pathOf(text->transform()) << '\t' << line << '\n';
    }
    if (out) return true;
    Log::error("[Zup] cannot write the texts on screen to " + file);
    return false;
}

std::string screenSize() { return std::to_string(UiScreen::width()) + "x" + std::to_string(UiScreen::height()); }

}  // namespace

void App::requestQuit() { quitSignal.store(true); }

// A scripted mark names the screen the run has reached: its layout is checked and its
// picture taken at the end of that frame, once everything has laid itself out.
std::shared_ptr<UiCheckSeries> App::watchMarks(Display& display) {
    InputScript* script = PlatformRuntime::script();
    // Without a script there are no marks, and without the layout check or a picture folder there
    // is nothing to do at them. A periodic check interval alone therefore installs nothing.
    if (!script || (!options_.checkUi && options_.markShots.empty())) return nullptr;
    // Shared by the mark handler that fills it and the end-of-frame hook that empties it; both
    // outlive this function, so a local vector would not do.
    auto pending = std::make_shared<std::vector<std::string>>();
    script->setMarkHandler([pending](const std::string& label) { pending->push_back(label); });
    const bool check = options_.checkUi;
    const bool text = options_.checkText;
    const std::string shots = options_.markShots;
    // Stays null when no interval is set, which the hook below and the summary at the end of run()
    // both test for.
    auto series = options_.checkUiEvery > 0
                      ? std::make_shared<UiCheckSeries>(
                            options_.checkUiEvery, [text] { return UiLayoutCheck::run(text); },
                            [](const std::string& line) { Log::info(line); })
                      : nullptr;
    if (!shots.empty()) {
        std::error_code ec;
        // A folder that already exists is no error here. A real failure is only logged and the run
        // goes on.
        std::filesystem::create_directories(shots, ec);
        if (ec) Log::warning("[Zup] cannot make the mark-shot folder " + shots + ": " + ec.message());
    }
    // The hook keeps a reference to the Display that is a local of run(), so it must not fire once
    // that object is gone. run() shuts the frame loop down before it closes the display.
    FrameLoop::addHook(FrameHook::EndOfFrame, [pending, check, text, shots, series, &display] {
        const std::string size = screenSize();
        // The series gets this frame before it is told of the marks raised during it, so a new
        // label reaches it after the frame that raised it.
        if (series) series->frame(size);
        for (const std::string& label : *pending) {
            if (check) {
                const auto faults = UiLayoutCheck::run(text);
                for (const auto& f : faults) Log::info("[UiCheck] " + label + " " + size + ": " + f.what + ": " + f.detail);
                // Logged for zero faults too, so a mark that was reached and found clean can be
                // told from one never reached.
                Log::info("[UiCheck] " + label + " " + size + ": " + std::to_string(faults.size()) + " faults");
            }
            // A label "lobi" at 1280x720 gives "lobi-1280x720.png". The same label raised again at
            // the same size gets the same file name.
            if (!shots.empty()) display.screenshot(shots + "/" + label + "-" + size + ".png");
            if (series) series->mark(label);
        }
        // Without this the old labels would be checked and pictured again on each later frame.
        pending->clear();
    });
    return series;
}

// Returns 0 on success, 2 when a start option cannot be honoured (log file, script, stats file,
// setting, ride switches or scene name), and 1 when the display, the start or one of the final
// outputs fails.
int App::run() {
    if (!options_.logFile.empty() && !Log::openFile(options_.logFile)) {
        Log::error("[Zup] cannot open the log file " + options_.logFile);
        return 2;
    }
    // Set before the preference store is first used, so that the store already finds the chosen
    // folder.
    if (!options_.dataDir.empty()) AppFolders::setSharedRoot(options_.dataDir);
    PreferenceStore& prefs = PreferenceStore::shared();

    Display display;
    if (!display.open(options_.headless, options_.width, options_.height,
                      !options_.screenshot.empty() || !options_.markShots.empty()))
        return 1;
    const bool fixed = options_.fixedDeltaTime > 0.0f;
    FrameLoop::setRealClockFollowsFrames(fixed);
    if (!PlatformRuntime::install({options_.script})) return 2;
    // With only a pick file, both pickers answer with it. With a picture named too, the file
    // picker still gives the pick file and the picture picker gives the picture.
    if (!options_.pickFile.empty()) {
        Gallery::shared().settings().pickReply = PickReply::Pick;
        Gallery::shared().settings().pickedFile = options_.pickFile;
        // The same file answers the picture picker too, unless one is named for it.
        if (options_.pickImage.empty()) Gallery::shared().settings().pickedImage = options_.pickFile;
    }
    if (!options_.pickImage.empty()) {
        Gallery::shared().settings().pickReply = PickReply::Pick;
        Gallery::shared().settings().pickedImage = options_.pickImage;
    }
    // Has to follow the platform install, which is given the script: watchMarks() asks for that
    // script and returns null if there is none.
    const auto checkSeries = watchMarks(display);
    MixRecorder mix;
    FrameTimeReport frameTimes;
    if (!options_.statsFile.empty() && !frameTimes.openStats(options_.statsFile)) return 2;
    RenderResources::install();
    GltfModel::install();
    const std::string firstScene = game::installShell({.rilis = options_.releaseLog, .pelacakBeku = options_.freezeTracer});
    // Applied in the order given; the first one refused ends the run before any scene has started.
    for (const auto& [name, value] : options_.settings) {
        std::string error;
        if (!applySetting(name, value, error)) {
            Log::error("[Zup] " + error);
            return 2;
        }
    }
    // The garage shows the carousel bike in the lobby.
    game::installCatalogue({.motorDiLobi = false});
    game::installCatMotor();
    game::installPose();
    std::string rideSwitches;
    if (!options_.rideSwitches.empty()) {
        auto text = Files::readAll(options_.rideSwitches);
        if (!text) {
            Log::error("[Zup] cannot read the ride switches " + options_.rideSwitches);
            return 2;
        }
        rideSwitches = std::move(*text);
    }
    RideScene::install({.ridingScene = game::ShellScenes::IsGameplay, .controllerSwitches = rideSwitches});
    game::installEngine();
    game::installEkonomi();
    game::installIklan();
    game::installRedeem();
    game::installGarage();
    game::installFitment();
    app::wireFitment();
    app::wirePenyetel();
    app::wireCloudSave();
    game::installHud();
    game::installTataTombol();
    game::installCamera();
    Kelotok::KelotokScene::install();
    game::installLights();
    app::wireKolongGlow();
    app::wireRoomTools();
    app::wireRaceStartLight();
    app::wireWorldCup();
    app::wireStudioRuangan();
    game::installSpeedo();
    if (!options_.scene.empty()) {
        // Looks only among the scenes registered up to this point, so a scene that an installer
        // further down registers would be refused here.
        if (!SceneManager::hasScene(options_.scene)) {
            Log::error("[Zup] no scene named " + options_.scene);
            return 2;
        }
        // A test scene no game scene leads to: entered once, when the lobby first loads.
        const std::string target = options_.scene;
        // The flag is shared so that copies of the handler agree on it and it outlives this block.
        // Without it, each return to the lobby would send the player back to the test scene.
        auto entered = std::make_shared<bool>(false);
        SceneManager::sceneLoaded().add([target, entered](Scene scene, LoadSceneMode) {
            if (*entered || scene.name() != game::ShellScenes::LOBI) return;
            *entered = true;
            Log::info("[Zup] entering the test scene " + target);
            game::ZupPindahScene::Muat(target);
        });
    }
    game::installAvatar({.bersihLivery = false});
    game::installWardrobe();
    game::installLivery();
    game::installJokPapas();
    app::wireJokPapas();
    game::installPaintShop();
    game::installTrondol();
    game::installDecor();
    game::installMount();
    game::installPillion();
    // The camera director frames the rider's own look, never a passenger's.
    game::CameraServices::CariAvatarUtama = [](GameObject& bike) -> GameObject* {
        // Looked up afresh on each call, as the avatar may change; null means the bike has no main
        // avatar to frame.
        game::AvatarCustomizer* a = game::BoncenganChar::CariAvatarUtama(&bike);
        return a ? &a->gameObject() : nullptr;
    };
    game::BoncenganChar::kreatorLokal = [] { return game::CreatorManager::IsLocalCreatorStatic(); };
    game::installChassis();
    game::installFotoPose();
    game::installOnline();
    game::installDuel();
    game::installNetsync();
    game::installFight();
    game::installRace();
    game::installFoto();
    game::ZupJepretKamera::LihatFreeCam = [] {
        game::ZupJepretKamera::FreeCam f;
        // With no free camera present the fields keep their defaults. The instance is fetched on
        // each call and not captured, so no stale pointer is kept between calls.
        if (game::FreeCamMode* fc = game::FreeCamMode::Instance.get()) {
            f.ada = true;
            f.cam = fc->cam.get();
            f.aktif = fc->IsActive();
            f.motor = fc->MotorTarget();
        }
        return f;
    };
    game::ZupWatermark::KodeTeman = [] {
        game::PlayerCodeManager* p = game::PlayerCodeManager::Instance.get();
        return p ? p->MyCode() : std::string();
    };
    game::ZupWatermark::Kreator = [] { return game::CreatorManager::IsLocalCreatorStatic(); };
    game::installBalapDirektur();
    game::installCars();
    game::installDyno();
    game::installGraphics();
    app::wireGrafikLobi();
    game::installLive();
    game::installWorld();
    app::wireWorld();
    game::installBengkel();
    // A showcase stands alone in an empty scene, so the picture shows only it.
    if (!options_.showcase.empty()) SceneManager::registerScene("Showcase", [](Scene) {});
    // The installers above have all run by now, for a showcase as well; a showcase only replaces
    // the first scene with the empty one.
    if (!FrameLoop::start(options_.showcase.empty() ? firstScene : "Showcase")) return 1;
    game::ZupTetesLayar::Awal();
    game::QalLampuJalan::Mulai();
    game::ZupLampuFlyover::Mulai();
    game::ZupPantaiGerak::Mulai();
    game::MapWaterScroll::InstallOnStart();
    game::GrafikZUP::Awal();
    game::ZupKeretaJalan::Mulai();
    game::ZupFilterBawaan::Pasang();
    game::ZupGrafikLobi::Awal();
    // Only the figure can fail the run. A showcase name that matches none of these lines leaves
    // the scene empty.
    if (options_.showcase == "figure" && !TestFigure::stagePosedScene()) return 1;
    if (options_.showcase == "ui-panel") buildUiTestPanel();
    if (options_.showcase == "old-buttons") game::bangunPameranTombolLama();
    if (options_.showcase == "memory-overlay") GameObject::create("MemoryOverlay")->addComponent<game::MemoryOverlay>();
    Log::info(std::string("[Zup] running") + (options_.headless ? " headless" : ""));

    using Clock = std::chrono::steady_clock;
    // Taken right before the loop, so the time spent installing does not count towards the first
    // frame's step.
    auto last = Clock::now();
    int frame = 0;
    while (!quitSignal.load() && !FrameLoop::quitRequested()) {
        // A negative budget means no limit. A budget of 3 runs frames 0, 1 and 2 and stops here at
        // 3; a budget of 0 runs none, yet the outputs after the loop are still made.
        if (options_.frames >= 0 && frame >= options_.frames) break;
        float dt = options_.fixedDeltaTime;
        if (!fixed) {
            const auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        // The paced sleep aims at this moment plus one fixed step, so the frame's own work is part
        // of the wait: with a step of 20 ms and 5 ms of work it sleeps about 15 ms. A frame that
        // overruns is not made up for later.
        const auto frameStart = Clock::now();
        FrameLoop::runFrame(dt);
        frameTimes.add(FrameProfile::lastFrame(), dt);
        if (!options_.audioOut.empty()) mix.frame(dt);
        // Paced: game time and the wall clock (the room server's) go at the same speed.
        if (fixed && options_.pace)
            std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(options_.fixedDeltaTime));
        // Counted before the script test below, so the frame in which the script ended is included
        // in the total logged at the end.
        ++frame;
        // A scripted run ends with its script unless a frame budget says otherwise.
        if (options_.frames < 0 && PlatformRuntime::scriptFinished()) break;
        // The deadline counts from the start of this frame, held in last: at 50 frames a second a
        // frame that took 8 ms waits about 12 more. A fixed step does not update last, so it has
        // no part in this. A target of zero or less means no cap.
        if (!fixed && FrameLoop::targetFrameRate() > 0) {
            // Keep to the frame rate the game asked for.
            const auto frameEnd = last + std::chrono::duration<double>(1.0 / FrameLoop::targetFrameRate());
            std::this_thread::sleep_until(frameEnd);
        }
        // A headless run with a frame budget skips this wait and finishes as fast as it can.
        if (!fixed && !display.hasWindow() && options_.frames < 0) {
            // An endless headless run has nothing to draw: don't spin a core.
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }
    bool pictured = true;
    // Read before the screenshot, so that whatever the screenshot renders can be reported apart
    // from the frames of the loop.
    const int64_t renderedInFrames = FrameProfile::renderedCount();
    if (!options_.screenshot.empty()) {
        pictured = display.screenshot(options_.screenshot);
    }
    frameTimes.addRenderedOutsideFrames(FrameProfile::renderedCount() - renderedInFrames);
    // An output nobody asked for counts as a success. Each result is kept in its own variable, so
    // a failed one does not stop the next from being tried.
    const bool mixed = options_.audioOut.empty() || mix.write(options_.audioOut);
    // Searches the live text objects, so it has to come before the frame loop shuts down.
    const bool texts = options_.uiTexts.empty() || writeShownTexts(options_.uiTexts);
    if (checkSeries) Log::info(checkSeries->summary(screenSize()));
    FrameLoop::shutdown();
    display.close();
    // Saved after the shutdown, so that preferences written by objects as they are torn down are
    // kept too.
    const bool saved = prefs.save();
    Log::info(frameTimes.finish());
    Log::info("[Zup] stopped after " + std::to_string(frame) + " frames");
    // Closed last, so that the report, the frame count and messages from the shutdown and the save
    // still reach the file.
    Log::closeFile();
    return saved && pictured && mixed && texts ? 0 : 1;
}

}  // namespace zup
