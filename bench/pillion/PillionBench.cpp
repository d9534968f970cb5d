// What one received seat packet costs another player's copy of a bike: the
// largest packet the hub lets through (18,000 characters, four look codes),
// once it stands (poses and shifts re-applied, nothing rebuilt) and when its
// passengers change inside the rebuild window (kept for later). A flood of
// such packets must not stall a frame.
#include <benchmark/benchmark.h>

#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/MotorModHooks.h"
#include "game/mount/BikeInteraction.h"
#include "game/pillion/BoncenganChar.h"
#include "game/pillion/BoncenganController.h"
#include "game/pillion/BoncenganIK.h"
#include "game/pillion/BoncenganKursi.h"
#include "game/pillion/TitikJokData.h"
#include "game/pillion/GanjelJok.h"
#include "game/catalogue/ModPartData.h"
#include "game/catalogue/MotorModManager.h"
#include "platform/anim/Animator.h"
#include "platform/render/Mesh.h"
#include "game/pillion/PillionInstall.h"
#include "game/pose/SteeringLoader.h"
#include "game/ride/BikeNetView.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/CountAllocations.h"

namespace zup::game {
namespace {

// The network view of a bike owned by somebody else: isMine is false and the controlling actor is
// 2. Both send methods drop what they are given, so nothing the bike tries to send adds to the
// measured cost.
struct ViewLain : BikeNetView {
    int viewId() const override { return 5; }
    bool isMine() const override { return false; }
    int controllerActor() const override { return 2; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

// Four codes of about 4,000 characters and four seats, padded to exactly 18,000 characters.
std::string paketBesar(char isi) {
    // Each code is a JSON string with one colour line, an escaped line break and 3,960 filler
    // characters. The colour's first digit follows the index, A0A0A0 for the first and B0A0A0 for
    // the second, so the four codes differ from one another.
    std::string kode;
    for (int i = 0; i < 4; ++i) kode += std::string(i ? ",\"" : "\"") + "Warna_Baju:C|" + char('A' + i) + "0A0A0|1\\n" + std::string(3960, isi) + "\"";
    std::string k;
    // The four seat records are alike except for i, which runs from 0 to 3.
    for (int i = 0; i < 4; ++i) k += std::string(i ? "," : "") + R"({"i":)" + std::to_string(i) + R"(,"p":0,"m":0.1,"n":0.05,"s":0,"r":10,"t":false})";
    std::string teks = R"({"v":2,"sm":0.1,"sn":0.05,"k":[)" + k + R"(],"kode":[)" + kode + "]";
    // Spaces go in before the closing brace, where JSON allows them, so the packet still parses at
    // exactly 18,000 characters. The text before padding must stay under that size: the
    // subtraction is unsigned and would wrap to a huge count.
    teks += std::string(18000 - teks.size() - 1, ' ') + "}";
    return teks;
}

// Builds a BEAT bike that counts as another player's copy and returns its seat component, or null
// if the bike could not be spawned or has no such component. The order matters: resets first, then
// the view lookup and the build hook, then the templates, and the spawn last.
BoncenganKursi* siapkan() {
    // Static because the lookup stored below hands out its address long after this function has
    // returned.
    static ViewLain view;
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    Resources::reset();
    resetShell();
    MotorModHooks::Reset();
    Resources::setContentRoot(ZUP_CONTENT_DIR);
    PreferenceStore::shared().deleteAll();
    // With the real clock tied to frames, a loop that runs no frames should see no time pass.
    // BM_TerimaPaketTunda depends on this to stay inside the rebuild window however many
    // iterations it makes.
    FrameLoop::setRealClockFollowsFrames(true);
    BikeNetView::setLookup([](const GameObject& go) -> BikeNetView* {
        return go.getComponent<BikeInteraction>() ? &view : nullptr;
    });
    // This list outlives a single setup. Without the clear, each further benchmark would add the
    // hook again and a bike would get its components twice.
    BikeTemplates::SetelahBangun().clear();
    BikeTemplates::SetelahBangun().push_back([](GameObject& root) {
        // The lookup above recognises a bike by this component; without it the bike would have no
        // network view. The hook is therefore in place before DaftarkanSemua and Spawn are called.
        root.addComponent<BikeInteraction>();
        root.addComponent<SteeringLoader>();
    });
    installPillion();
    if (!SceneManager::hasScene("Uji")) SceneManager::registerScene("Uji", [](Scene) {});
    SceneManager::loadScene("Uji");
    FrameLoop::runFrames(1, 0.02f);
    GameDatabaseManager::Pastikan();
    BikeTemplates::DaftarkanSemua();
    GameObject* go = BikeTemplates::Spawn("BEAT", {}, Quaternion::identity());
    FrameLoop::runFrames(10, 0.02f);
    return go ? go->getComponent<BoncenganKursi>() : nullptr;
}

// The same packet again: the seats stand, poses and shifts are applied anew.
void BM_TerimaPaketTetap(benchmark::State& state) {
    BoncenganKursi* k = siapkan();
    if (!k || !k->Siap()) {
        state.SkipWithError("the copy's seat system is not ready");
        return;
    }
    const std::string teks = paketBesar('x');
    // The first packet seats the passengers and is left out of the count. After five frames the
    // same text arrives again and again, which leaves only the repeated work to measure.
    k->TerimaPaket(teks);
    FrameLoop::runFrames(5, 0.02f);
    const long sebelum = bench::gAllocations.load();
    for (auto _ : state) k->TerimaPaket(teks);
    const auto n = static_cast<double>(state.iterations());
    // Allocations are reported as an average per packet rather than forbidden, since reading a
    // packet may allocate. The check on n avoids dividing by zero when no iteration ran.
    state.counters["allocs_per_packet"] = n > 0 ? static_cast<double>(bench::gAllocations.load() - sebelum) / n : 0;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(teks.size()));
}
BENCHMARK(BM_TerimaPaketTetap)->Unit(benchmark::kMicrosecond);

// New passengers inside the rebuild window: read, repaired and kept for later.
void BM_TerimaPaketTunda(benchmark::State& state) {
    BoncenganKursi* k = siapkan();
    if (!k || !k->Siap()) {
        state.SkipWithError("the copy's seat system is not ready");
        return;
    }
    k->TerimaPaket(paketBesar('x'));
    // Same length and layout as the first packet, but filled with 'y', so all four look codes
    // differ from those just received.
    const std::string lain = paketBesar('y');
    const long sebelum = bench::gAllocations.load();
    // No frame runs between the first packet and this loop, so the changed passengers keep
    // arriving before a rebuild is due.
    for (auto _ : state) k->TerimaPaket(lain);
    const auto n = static_cast<double>(state.iterations());
    state.counters["allocs_per_packet"] = n > 0 ? static_cast<double>(bench::gAllocations.load() - sebelum) / n : 0;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(lain.size()));
}
BENCHMARK(BM_TerimaPaketTunda)->Unit(benchmark::kMicrosecond);


// Dressing a figure in a full rider look: 22 look lines and the adjust line.
void BM_TerapkanKode(benchmark::State& state) {
    // Only the clean scene and the installed pillion parts are needed here, so the returned seat
    // component is ignored.
    siapkan();
    GameObject* induk = GameObject::create("Induk");
    GameObject* f = BoncenganChar::Buat(induk->transform(), "");
    if (!f) {
        state.SkipWithError("no passenger figure");
        return;
    }
    const std::string a = "Badan:Cewek\nHelm:HELM_RACING\nAtasan:ATASAN_RACING\nBawahan:BAWAHAN_RACING\nSepatu:SEPATU_STD\n"
                          "Tas:TAS_STD\nKacamata:DEFAULT\nMuka:DEFAULT\nKopiah:DEFAULT\nRambut:RAMBUT_CUSTOM\nTopi:DEFAULT\n"
                          "Warna_Kulit:C|E0B090|1\nWarna_Rambut:C|202020|1\nWarna_Mata:DEFAULT\nPostur:0|0|0|0|0|0\n"
                          "Warna_Alis:DEFAULT\nWarna_Baju:C|E0457B|1\nWarna_Celana:C|30303A|1\nWarna_Sepatu:DEFAULT\n"
                          "Jubah:DEFAULT\nAksesorisChar:DEFAULT\nEkspresi:DEFAULT\nAtur:";
    // Everything from the first line break on is copied from the other look, so the two differ
    // only in the body line, Cewek against Cowok.
    const std::string b = "Badan:Cowok" + a.substr(a.find('\n'));
    bool ganti = false;
    for (auto _ : state) {
        // The looks alternate, so no call is given the look the figure already wears, which could
        // otherwise be a cheaper case.
        BoncenganChar::Terapkan(f, ganti ? a : b);
        ganti = !ganti;
    }
}
BENCHMARK(BM_TerapkanKode)->Unit(benchmark::kMicrosecond);

// A seat of 5,000 triangles: surface and edge points as first met.
std::shared_ptr<Mesh> jokBesar() {
    // The grid has 51 by 51 points, or 2,601 vertices, and 50 by 50 cells of two triangles each,
    // which makes the 5,000. It measures 0.3 by 0.65 with gentle waves of up to 0.02 in height, so
    // the surface is not flat.
    auto m = std::make_shared<Mesh>("JokBesar");
    std::vector<Vector3> v;
    std::vector<uint32_t> idx;
    constexpr int N = 50;
    for (int z = 0; z <= N; ++z)
        for (int x = 0; x <= N; ++x) v.push_back({x * 0.006f, 0.02f * std::sin(x * 0.2f) * std::cos(z * 0.1f), z * 0.013f});
    for (int z = 0; z < N; ++z)
        for (int x = 0; x < N; ++x) {
            // A row holds N + 1 = 51 points, so i + N + 1 is the point one row further on. Cell 0
            // gives the triangles 0, 51, 1 and 1, 51, 52; both are wound the same way and share
            // the edge from 1 to 51.
            const uint32_t i = uint32_t(z * (N + 1) + x);
            idx.insert(idx.end(), {i, i + N + 1, i + 1, i + 1, i + N + 1, i + N + 2});
        }
    m->setVertices(v);
    m->setIndices(idx, MeshTopology::Triangles);
    return m;
}

void BM_SaringJok(benchmark::State& state) {
    auto m = jokBesar();
    for (auto _ : state) benchmark::DoNotOptimize(TitikJokData::Saring(*m));
}
BENCHMARK(BM_SaringJok)->Unit(benchmark::kMicrosecond);

void BM_HitungTepiJok(benchmark::State& state) {
    auto m = jokBesar();
    for (auto _ : state) benchmark::DoNotOptimize(TitikJokData::HitungTepi(*m));
}
BENCHMARK(BM_HitungTepiJok)->Unit(benchmark::kMicrosecond);

// Three seated passengers' limb holds and three walking passengers' frames: no allocation.
void BM_TigaPenumpangTanpaAlokasi(benchmark::State& state) {
    siapkan();
    GameObject* bike = GameObject::create("Bike");
    GameObject* pemain = GameObject::create("Pemain");
    pemain->setTag("Player");
    std::vector<BoncenganIK*> ik;
    std::vector<BoncenganController*> ikut;
    // The figure in front, whose Animator is handed to all three seated passengers.
    GameObject* depan = BoncenganChar::Buat(bike->transform(), "Badan:Cowok");
    for (int i = 0; i < 3; ++i) {
        GameObject* f = BoncenganChar::Buat(bike->transform(), "Badan:Cewek");
        GameObject* w = BoncenganChar::Buat(bike->transform(), "@BONCENGAN:Boncengan1");
        if (!f || !w || !depan) {
            state.SkipWithError("no passenger figure");
            return;
        }
        // The seated passengers line up behind the front figure at z = -0.3, -0.6 and -0.9.
        f->transform().setLocalPosition({0, 0, -0.3f * float(i + 1)});
        Animator* a = f->getComponentInChildren<Animator>(true);
        auto* k = a->gameObject().addComponent<BoncenganIK>();
        k->Atur(depan->getComponentInChildren<Animator>(true), nullptr, nullptr, nullptr, &bike->transform(), true, false);
        ik.push_back(k);
        // A walking passenger is created under the bike like the others, then detached with its
        // world position kept, so that it can move on its own.
        w->transform().setParent(nullptr, true);
        auto* c = w->getComponent<BoncenganController>();
        c->Setup(BoncenganChar::DataPacar(), pemain, BoncenganController::State::Standing, -1, false);
        ikut.push_back(c);
    }
    float t = 0;
    bench::FramesWithoutAllocations(
        state, 50,
        [&] {
            t += 0.02f;
            // The player walks a circle of radius 4. Each frame adds 0.02 to the angle, a move of
            // about 0.08, so the walking passengers always have a moving target and never settle
            // into an idle frame.
            pemain->transform().setPosition({4 * std::sin(t), 0, 4 * std::cos(t)});
            // The components are driven by hand, first the limb holds and then the walkers. The
            // frame loop does not run, so its own allocations cannot be mistaken for theirs.
            for (BoncenganIK* k : ik) k->onAnimatorIK(0);
            for (BoncenganController* c : ikut) c->update();
        },
        "a passenger frame allocated");
}
BENCHMARK(BM_TigaPenumpangTanpaAlokasi)->Unit(benchmark::kMicrosecond);

}  // namespace
// One wedge solve on BEAT's seat with the standard cargo box: the seat measured and mapped once,
// then per solve the body rays, the 120-step opening and the 200-step map sweep over the box's
// outline points. Nothing may allocate once the first solve has grown the scratch arrays.
void BM_SolusiGanjel(benchmark::State& state) {
    BoncenganKursi* k = siapkan();
    // Every lookup passes a null on, from a failed setup down to a missing part, so the single
    // check below covers them all.
    GameObject* go = k ? &k->gameObject() : nullptr;
    auto* mm = go ? go->getComponent<MotorModManager>() : nullptr;
    auto* g = go ? go->getComponent<GanjelJok>() : nullptr;
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    const ModPartData* p = db ? db->GetPartByID("BONCENGBARANG_STD", MotorPartType::BoncengBarang) : nullptr;
    if (!mm || !g || !p) {
        state.SkipWithError("no bike with the cargo box");
        return;
    }
    mm->EquipPart(MotorPartType::BoncengBarang, p, false);
    // The equipped box gets two frames before the wedge component is asked whether the seat and
    // the box outline are ready.
    FrameLoop::runFrames(2, 0.02f);
    if (!g->JokSiap() || !g->_tepiLokal) {
        state.SkipWithError("the seat or the box could not be measured");
        return;
    }
    const Vector3 P{0, 1, -0.6f};
    g->HitungGanjel(P);  // the first grows the scratch arrays
    // Read after the first solve, so the growth of the scratch arrays is not counted. The loop
    // repeats the same position and should therefore report zero allocations per solve.
    const long sebelum = bench::gAllocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(g->HitungGanjel(P));
    const auto n = static_cast<double>(state.iterations());
    state.counters["allocs_per_solve"] = n > 0 ? static_cast<double>(bench::gAllocations.load() - sebelum) / n : 0;
    // Shows the opening left by the last solve. As the input is constant, a change in this number
    // points to a change in the solver's result, not just in its speed.
    state.counters["buka"] = g->_tJok;
}
BENCHMARK(BM_SolusiGanjel)->Unit(benchmark::kMicrosecond);

}  // namespace zup::game
