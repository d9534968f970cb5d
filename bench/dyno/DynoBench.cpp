// The dyno room's idle frame against the lobby's (both in the lobby's HD look, as the
// game shows them), measured in the same run on the same device in processor time:
// the room may cost at most 1.3 times the lobby's frame, and
// its idle frame allocates nothing; the same for the room at the limiter with
// its screens and signboards against the idle room. The tuning computer: a
// pull uploads its graph only on frames that drew a new point, and its idle
// frame (also during a cooldown) uploads, rewrites and allocates nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "support/CountAllocations.h"
#include "support/GameBench.h"
#include "platform/text/Clock.h"
#include "platform/text/TimeSpan.h"
#include "game/catalogue/MotorModManager.h"
#include "game/dyno/DynoInstall.h"
#include "game/dyno/DynoKarakter.h"
#include "game/dyno/DynoRuang.h"
#include "game/dyno/DynoSetelanUI.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/GarageManager.h"
#include "game/graphics/ZupGrafikLobi.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/pose/BikerAnimationController.h"
#include "platform/anim/AnimationResources.h"
#include "platform/anim/TestFigure.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/input/Input.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/VolumeComponent.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

void kubus(const std::string& nama, Transform* induk, Vector3 pos, Vector3 skala, Color warna) {
    GameObject* go = GameObject::create(nama, induk);
    go->transform().setPosition(pos);
    go->transform().setLocalScale(skala);
    go->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::create(PrimitiveType::Cube);
    auto m = std::make_shared<Material>();
    m->setColor(warna);
    go->addComponent<MeshRenderer>()->setSharedMaterial(m);
}

// The lobby look and the room lend each other what the app's wiring lends them.
void sambungGrafikLobi() {
    ZupGrafikLobi::Kait& k = ZupGrafikLobi::kait();
    k.dynoGrafikLobi = [] { return DynoRuang::GRAFIK_LOBI; };
    k.dynoKamera = [] { return DynoRuang::KameraAktif(); };
    k.dynoTitikFokus = [](Vector3& titik) { return DynoRuang::TitikFokusLayar(titik); };
    DynoRuang::kait().grafikLobi = []() -> GameObject* {
        ZupGrafikLobi* g = ZupGrafikLobi::Instance.get();
        return g ? &g->gameObject() : nullptr;
    };
    DynoRuang::kait().tingkatGrafik = [] { return ZupGrafikLobi::Tingkat(); };
}

// A lobby like the game's: the lobby scene with its HD look at the level the look picks on
// this device, a floor and props, a sun with shadows, a graded garage camera and a bike.
void lobi() {
    // Every measured pull counts as a failed tune; the computer's rest after five would refuse the next.
    DynoSetelanUI::JEDA_GAGAL_AKTIF = false;
    sambungGrafikLobi();
    ZupGrafikLobi::Pasang();
    if (!SceneManager::hasScene(ZupGrafikLobi::SceneLobi))
        SceneManager::registerScene(ZupGrafikLobi::SceneLobi, [](Scene) {});
    SceneManager::loadScene(ZupGrafikLobi::SceneLobi);
    FrameLoop::runFrames(1, 0.02f);
    installDyno();
    kubus("Lantai", nullptr, {0, -0.05f, 0}, {20, 0.1f, 20}, {0.5f, 0.5f, 0.5f, 1});
    for (int i = 0; i < 30; ++i)
        kubus("Rak" + std::to_string(i), nullptr, {-6.0f + (i % 6) * 2.4f, 0.6f, -5.0f + (i / 6) * 2.5f}, {0.8f, 1.2f, 0.4f},
              {0.4f, 0.35f, 0.3f, 1});
    GameObject* sun = GameObject::create("Matahari");
    sun->transform().setRotation(Quaternion::euler(50, 30, 0));
    Light* l = sun->addComponent<Light>();
    l->shadows = LightShadows::Hard;
    GameObject* kam = GameObject::create("KameraGarasi");
    kam->setTag("MainCamera");
    kam->addComponent<GarageCamera>()->setEnabled(false);  // the look finds the garage's camera by it
    kam->transform().setPositionAndRotation({3, 1.6f, -3}, Quaternion::lookRotation(Vector3{-3, -1, 3}));
    Camera* c = kam->addComponent<Camera>();
    c->renderPostProcessing = true;
    auto* v = GameObject::create("VolumeGarasi")->addComponent<VolumeComponent>();
    v->volume.profile = std::make_shared<VolumeProfile>();
    v->volume.profile->colorAdjustments.emplace();
    v->volume.profile->colorAdjustments->contrast.override(10);
    auto* g = GameObject::create("Garasi")->addComponent<GarageManager>();
    g->setEnabled(false);
    GameObject* motor = GameObject::create("MotorLobi");
    auto* mm = motor->addComponent<MotorModManager>();
    mm->motorIDString = "BEAT";
    kubus("Badan", &motor->transform(), {0, 0.6f, 0.6f}, {0.3f, 0.5f, 1.4f}, {0.8f, 0.1f, 0.1f, 1});
    kubus("RodaBelakang", &motor->transform(), {0, 0.28f, 0}, {0.1f, 0.56f, 0.56f}, {0.1f, 0.1f, 0.1f, 1});
    kubus("RodaDepan", &motor->transform(), {0, 0.28f, 1.25f}, {0.1f, 0.56f, 0.56f}, {0.1f, 0.1f, 0.1f, 1});
    g->currentActiveMotor = mm;
    // The exhaust outlet and the grips, and the lobby avatar that walks to them.
    GameObject::create("PosAsap", &motor->transform())->transform().setPosition({0.2f, 0.35f, -0.35f});
    GameObject* rig = GameObject::create("RiderRig", &motor->transform());
    auto* b = rig->addComponent<BikerAnimationController>();
    b->setEnabled(false);
    b->leftHandTarget = &GameObject::create("GripKiri", &rig->transform())->transform();
    b->rightHandTarget = &GameObject::create("GripKanan", &rig->transform())->transform();
    b->leftHandTarget->setPosition({-0.33f, 1.0f, 1.0f});
    b->rightHandTarget->setPosition({0.33f, 1.0f, 1.0f});
    AnimationResources::install();
    GameObject* avatar = TestFigure::spawn({-1.5f, 0, 0.5f});
    GameObject* menu = GameObject::create("GarasiMenu");
    menu->setActive(false);
    menu->addComponent<GarageUIManager>()->activeAvatar = avatar ? &avatar->transform() : nullptr;
}

void frame() {
    Input::shared().beginFrame(0.02f);
    FrameLoop::runFrame(0.02f);
    RenderSystem::renderNow();
}

double msPerFrame(int n) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
}

// The processor time of the whole process (the rasteriser's threads included) a frame over n
// frames: the work a frame takes, which a shared machine's load stretches far less than the
// wall clock.
double cpuMsPerFrame(int n, double* wallMs = nullptr) {
    auto cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    };
    const double c0 = cpu();
    const double wall = msPerFrame(n);
    if (wallMs) *wallMs = wall;
    return (cpu() - c0) / n;
}

bool masuk() {
    DynoRuang::Masuk();
    for (int i = 0; i < 200 && !DynoRuang::Aktif(); ++i) frame();
    for (int i = 0; i < 30; ++i) frame();  // the curtain lifts, the hint stays
    return DynoRuang::Aktif();
}

// Back to the lobby, the curtain lifted and the garage shown again.
bool keluar() {
    DynoRuang::Keluar();
    for (int i = 0; i < 300 && (DynoRuang::Aktif() || (DynoRuang::Instance && DynoRuang::Instance->sibuk())); ++i) frame();
    for (int i = 0; i < 30; ++i) frame();
    return !DynoRuang::Aktif();
}

// The room's still pieces shaded per pixel again (argument 0), to weigh what their baked light saves.
void tanpaPanggang() {
    if (DynoRuang* r = DynoRuang::Instance.get())
        for (MeshRenderer* m : r->gameObject().getComponentsInChildren<MeshRenderer>(true)) m->bakedLighting = false;
}

double terbaik(std::vector<double> v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
double tengah(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Argument 1: the room as the game draws it; 0: its walls, floor and roof shaded every frame.
// Each round times the lobby, enters the room, times it and leaves again, so a shared machine's
// load falls on both sides alike; the best round of each side is compared.
void BM_RoomFrameAgainstLobby(benchmark::State& state) {
    auto device = bench::freshGame(1280, 720, 0.02f);
    lobi();
    for (int i = 0; i < 30; ++i) frame();
    if (ZupGrafikLobi::Tingkat() < 0) {
        state.SkipWithError("the lobby's HD look is not on");
        return;
    }
    std::vector<double> lobby, room, lobbyWall, roomWall;
    for (auto _ : state) {
        double wall = 0;
        lobby.push_back(cpuMsPerFrame(60, &wall));
        lobbyWall.push_back(wall);
        if (!masuk()) {
            state.SkipWithError("the room did not open");
            return;
        }
        if (!GameObject::find("VolumeDynoLayar")) {
            state.SkipWithError("the room took the plain grading, not the lobby's HD look");
            return;
        }
        if (state.range(0) == 0) tanpaPanggang();
        for (int i = 0; i < 5; ++i) frame();
        room.push_back(cpuMsPerFrame(60, &wall));
        roomWall.push_back(wall);
        if (!keluar()) {
            state.SkipWithError("the room did not close");
            return;
        }
    }
    const double l = terbaik(lobby), r = terbaik(room);
    state.counters["lobby_look_level"] = ZupGrafikLobi::Tingkat();
    state.counters["lobby_cpu_ms"] = l;
    state.counters["room_cpu_ms"] = r;
    state.counters["lobby_cpu_median_ms"] = tengah(lobby);
    state.counters["room_cpu_median_ms"] = tengah(room);
    state.counters["lobby_wall_ms"] = terbaik(lobbyWall);
    state.counters["room_wall_ms"] = terbaik(roomWall);
    state.counters["ratio"] = l > 0 ? r / l : 0;
    std::fprintf(stderr,
                 "processor time a frame, best of %zu rounds: lobby %.2f ms, room %.2f ms, ratio %.2f (median %.2f / %.2f; "
                 "%s; wall %.2f / %.2f ms)\n",
                 room.size(), l, r, l > 0 ? r / l : 0, tengah(lobby), tengah(room),
                 state.range(0) ? "light baked" : "shaded", terbaik(lobbyWall), terbaik(roomWall));
    if (state.range(0)) state.SetLabel(l > 0 && r <= l * 1.3 ? "met (goal 1.3)" : "over (goal 1.3)");
}
BENCHMARK(BM_RoomFrameAgainstLobby)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(4);

// The room's own frame at idle (its update and its after-update step): nothing allocated.
void BM_RoomIdleFrame(benchmark::State& state) {
    auto device = bench::freshGame(640, 360, 0.02f);
    lobi();
    if (!masuk()) {
        state.SkipWithError("the room did not open");
        return;
    }
    DynoRuang* r = DynoRuang::Instance.get();
    bench::FramesWithoutAllocations(
        state, 50,
        [r] {
            // The input's own frame start is the platform's; the room's work is its update and after-update.
            r->update();
            r->lateUpdate();
            for (ParticleSystem* ps : {r->psAsap(), r->psApi(), r->psAngin(), r->psDebu()})
                if (ps) ps->simulate(0.02f);
        },
        "the room's idle frame allocated");
}
BENCHMARK(BM_RoomIdleFrame)->Unit(benchmark::kMillisecond);

// Holds GEBER from a pull's start to the limiter (the sweep is 3.6 s of game time).
bool keLimiter() {
    DynoRuang* r = DynoRuang::Instance.get();
    if (!r) return false;
    DynoRuang::TahanGas(true);
    DynoRuang::Geber();
    // The rider walks to the bike first (at most 10 s), then the 3.6 s sweep.
    for (int i = 0; i < 800 && !(r->SedangGeber() && r->Kemajuan() >= 1); ++i) frame();
    for (int i = 0; i < 50; ++i) frame();
    return r->SedangGeber() && r->gas() > 0.5f && r->karakter() && r->karakter()->DiMotor() && r->psAsap();
}

// The room at the limiter with its three screens refreshing, both signboards placed, the rider
// posed at the bars and the four effects running, against the idle room in the same run: at most
// 1.3 times its frame.
void BM_LimiterFrameAgainstIdleRoom(benchmark::State& state) {
    auto device = bench::freshGame(1280, 720, 0.02f);
    lobi();
    if (!masuk()) {
        state.SkipWithError("the room did not open");
        return;
    }
    double idle = 0, limiter = 0;
    for (auto _ : state) idle = msPerFrame(60);
    DynoRuang::SUHU_DYNO = false;  // a long hold at the limiter must not blow the engine mid-measure
    const bool sampai = keLimiter();
    if (sampai) limiter = msPerFrame(60 * static_cast<int>(std::max<int64_t>(state.iterations(), 1)));
    DynoRuang::TahanGas(false);
    DynoRuang::SUHU_DYNO = true;
    if (!sampai) {
        state.SkipWithError("the pull did not reach the limiter");
        return;
    }
    state.counters["idle_ms"] = idle;
    state.counters["limiter_ms"] = limiter;
    state.counters["ratio"] = idle > 0 ? limiter / idle : 0;
    std::fprintf(stderr, "idle room %.2f ms, at the limiter %.2f ms\n", idle, limiter);
    state.SetLabel(idle > 0 && limiter <= idle * 1.3 ? "met (goal 1.3)" : "over (goal 1.3)");
}
BENCHMARK(BM_LimiterFrameAgainstIdleRoom)->Unit(benchmark::kMillisecond)->Iterations(3);

// The room's own frame at the limiter, screens, signboards, rider and effects included: nothing
// allocated once the first second has passed.
void BM_LimiterRoomFrame(benchmark::State& state) {
    auto device = bench::freshGame(640, 360, 0.02f);
    lobi();
    if (!masuk()) {
        state.SkipWithError("the room did not open");
        return;
    }
    DynoRuang::SUHU_DYNO = false;
    const bool sampai = keLimiter();
    DynoRuang* r = DynoRuang::Instance.get();
    if (sampai)
        bench::FramesWithoutAllocations(
            state, 50,
            [r] {
                r->update();
                r->lateUpdate();
                for (ParticleSystem* ps : {r->psAsap(), r->psApi(), r->psAngin(), r->psDebu()})
                    if (ps) ps->simulate(0.02f);
            },
            "the room's limiter frame allocated");
    DynoRuang::TahanGas(false);
    DynoRuang::SUHU_DYNO = true;
    if (!sampai) state.SkipWithError("the pull did not reach the limiter");
}
BENCHMARK(BM_LimiterRoomFrame)->Unit(benchmark::kMillisecond);


// ---- the tuning computer -------------------------------------------------------------

// The panel's graph texture "GrafikKomputerDyno": its version grows with every upload.
uint64_t versiGrafik() {
    GameObject* panel = GameObject::find("KomputerDyno");
    Transform* t = panel ? panel->transform().find("Grafik/Plot") : nullptr;
    GameObject* plot = t ? &t->gameObject() : nullptr;
    RawImage* ri = plot ? plot->getComponent<RawImage>() : nullptr;
    return ri && ri->texture() ? ri->texture()->version() : 0;
}

// Every text of the panel, joined: compared before and after to count rewrites.
std::string teksPanel() {
    GameObject* panel = GameObject::find("KomputerDyno");
    std::string semua;
    if (panel)
        for (Text* t : panel->getComponentsInChildren<Text>(true)) semua += t->text() + '\n';
    return semua;
}

DynoSetelanUI* komputer() {
    DynoRuang* r = DynoRuang::Instance.get();
    DynoSetelanUI* s = r ? r->setelan() : nullptr;
    if (!s || !s->Aktif()) return nullptr;
    s->TampilPanel(true);
    for (int i = 0; i < 5; ++i) frame();
    return s;
}

// A pull on the computer: its curves are computed whole when it starts, each frame draws only
// the new segments, and the graph is uploaded only on a frame that drew a new point (plus the
// pull's first background and its final peak mark). Goal: no upload on a frame without a new
// point, at most one per point.
void BM_ComputerPullUploadsOnlyNewPoints(benchmark::State& state) {
    auto device = bench::freshGame(1280, 720, 0.02f);
    lobi();
    if (!masuk()) {
        state.SkipWithError("the room did not open");
        return;
    }
    DynoSetelanUI* s = komputer();
    DynoRuang* r = DynoRuang::Instance.get();
    if (!s) {
        state.SkipWithError("the computer is not active");
        return;
    }
    const int n = DynoRuang::TitikKurva;
    long frames = 0, uploads = 0, titikBaru = 0, salah = 0;
    double tarikMs = 0, frameMs = 0;
    for (auto _ : state) {
        if (s->runs().size() >= static_cast<size_t>(DynoSetelanUI::SESI_TARIKAN)) s->HapusTarikan();
        // Wait for a pull to be possible (the previous one's fall, the rider's walk).
        for (int i = 0; i < 600 && r->SedangGeber(); ++i) frame();
        const auto t0 = std::chrono::steady_clock::now();
        s->Tarik();
        tarikMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (!s->tarikJalan()) {
            state.SkipWithError("the pull did not start");
            return;
        }
        int digambar = 0;
        for (int i = 0; i < 1500 && s->tarikJalan(); ++i) {
            const uint64_t v0 = versiGrafik();
            // The computer's step in this frame reads the progress the pull had when the frame began.
            const int titik = std::clamp(static_cast<int>(std::lround(r->Kemajuan() * (n - 1))), 0, n - 1);
            const auto f0 = std::chrono::steady_clock::now();
            frame();
            frameMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f0).count();
            ++frames;
            const bool baru = titik > digambar;
            if (baru) {
                digambar = titik;
                ++titikBaru;
            }
            const bool unggah = versiGrafik() != v0;
            uploads += unggah ? 1 : 0;
            // The frame the pull ends marks the peak and uploads once more.
            if (unggah && !baru && s->tarikJalan()) ++salah;
        }
    }
    const auto pulls = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["frames_per_pull"] = frames / pulls;
    state.counters["uploads_per_pull"] = uploads / pulls;
    state.counters["new_point_frames_per_pull"] = titikBaru / pulls;
    state.counters["uploads_without_new_point"] = static_cast<double>(salah);
    state.counters["pull_start_ms"] = tarikMs / pulls;
    state.counters["pull_frame_ms"] = frames ? frameMs / frames : 0;
    std::fprintf(stderr, "a pull: %.0f frames, %.0f uploads for %.0f new points, start %.2f ms, frame %.2f ms\n",
                 frames / pulls, uploads / pulls, titikBaru / pulls, tarikMs / pulls, frames ? frameMs / frames : 0);
    if (salah > 0) state.SkipWithError("the graph was uploaded on a frame without a new point");
    else if (uploads > titikBaru + 2 * static_cast<long>(pulls))
        state.SkipWithError("more uploads than new points");
}
BENCHMARK(BM_ComputerPullUploadsOnlyNewPoints)->Unit(benchmark::kMillisecond)->Iterations(3);

// The computer's frame with nothing changing (the panel shown, no pull, no cooldown; then a
// running cooldown whose seconds tick): the heat, rpm and cooldown values are compared with the
// shown ones, so nothing is uploaded, no text is rewritten while the value stands, and the
// frame allocates nothing. Goal: 0 uploads, 0 allocations, at most one rewrite per shown second.
void computerIdle(benchmark::State& state, bool jeda) {
    auto device = bench::freshGame(1280, 720, 0.02f);
    // The cooldown counts down on a clock that moves a frame step a frame: on the wall clock a
    // loaded machine could tick a shown second between the frame's readings of it.
    const auto clock = std::make_shared<TestClock>(SystemClock().utcNow());
    Clock::setCurrent(clock);
    struct SystemClockBack {
        ~SystemClockBack() { Clock::setCurrent(nullptr); }
    } back;
    lobi();
    if (jeda) {
        DynoSetelanUI::JEDA_GAGAL_AKTIF = true;
        const int64_t akhir = DynoSetelanUI::SekarangTicks() + int64_t{DynoSetelanUI::JEDA_DTK} * 10'000'000;
        PreferenceStore::shared().setString(std::string(DynoSetelanUI::KUNCI_JEDA) + "BEAT", std::to_string(akhir));
    }
    if (!masuk()) {
        state.SkipWithError("the room did not open");
        return;
    }
    DynoSetelanUI* s = komputer();
    if (!s || (jeda && s->JedaSisa() < 1)) {
        state.SkipWithError(s ? "no cooldown running" : "the computer is not active");
        return;
    }
    for (int i = 0; i < 50; ++i) s->Tick();
    const uint64_t v0 = versiGrafik();
    const std::string teks0 = teksPanel();
    const int sisa0 = s->JedaSisa();
    const auto t0 = std::chrono::steady_clock::now();
    // Frames whose shown second changed may rewrite the button and allocate; no other frame may.
    long bebas = 0, frames = 0, alokasi = 0;
    int tampil = s->JedaSisa();
    for (auto _ : state) {
        // The step reads the clock between these two readings.
        clock->advance(TimeSpan::fromMilliseconds(20));
        const int sebelum = s->JedaSisa();
        const long a0 = bench::gAllocations.load();
        s->Tick();
        const long a = bench::gAllocations.load() - a0;
        const int sesudah = s->JedaSisa();
        ++frames;
        if (a > 0 && sebelum == tampil && sesudah == tampil) ++bebas;
        tampil = sesudah;
        alokasi += a;
    }
    const double detik = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(alokasi) / frames : 0;
    state.counters["allocating_frames_without_change"] = static_cast<double>(bebas);
    const bool teksSama = teksPanel() == teks0;
    const int detikTampil = jeda ? sisa0 - s->JedaSisa() : 0;
    state.counters["uploads"] = static_cast<double>(versiGrafik() - v0);
    state.counters["texts_changed"] = teksSama ? 0 : 1;
    state.counters["shown_seconds_passed"] = detikTampil;
    state.counters["wall_s"] = detik;
    if (bebas > 0) state.SkipWithError("the computer's frame allocated while its shown values stood");
    else if (versiGrafik() != v0) state.SkipWithError("the idle computer uploaded its graph");
    else if (!jeda && !teksSama) state.SkipWithError("the idle computer rewrote a text");
    else if (jeda && detikTampil == 0 && !teksSama) state.SkipWithError("a text changed while the shown second stood");
    if (jeda) {
        PreferenceStore::shared().deleteKey(std::string(DynoSetelanUI::KUNCI_JEDA) + "BEAT");
        DynoSetelanUI::JEDA_GAGAL_AKTIF = false;
    }
}
void BM_ComputerIdleFrame(benchmark::State& state) { computerIdle(state, false); }
void BM_ComputerCooldownFrame(benchmark::State& state) { computerIdle(state, true); }
BENCHMARK(BM_ComputerIdleFrame)->Unit(benchmark::kMicrosecond);
// A minute and a half of frames at 50 a second, well inside the two-minute cooldown.
BENCHMARK(BM_ComputerCooldownFrame)->Unit(benchmark::kMicrosecond)->Iterations(4500);

}  // namespace
}  // namespace zup::game
