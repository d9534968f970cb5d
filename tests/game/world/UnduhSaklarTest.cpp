// The events' switch files fetched from the file host: an answer that never
// ends is cut at the request's limit and heard as a failed fetch.
#include <chrono>
#include <optional>
#include <thread>

#include "WorldFixture.h"
#include "game/shell/ZupAlamat.h"
#include "game/world/UnduhSaklar.h"
#include "support/EndlessAnswer.h"
#include "support/LoopbackServer.h"

namespace zup::game::test {
namespace {

// Runs a switch-file fetch against a loopback server until its callback reports back. Pengambil is
// empty and only gives the routine a behaviour to run on. The server must be up and the "berkas"
// address pointed at it before the routine starts.
class Pengambil : public Behaviour {};

TEST_F(WorldTest, AnEndlessSwitchFileStopsAtTheLimitAndIsHeardAsAFailedFetch) {
    zup::test::LoopbackServer server;
    zup::test::serveEndless(server.routes(), "/berkas/AGUSTUSAN", R"({"active": true)");
    ASSERT_TRUE(server.start());
    ZupAlamat::Atur("berkas", server.url("/berkas/"));
    LogCapture log;
    const long sebelum = zup::test::peakResidentKiB();
    bool selesai = false;
    // Starts as true, so the empty value expected below can only have come from the callback.
    std::optional<bool> hasil = true;
    auto* p = GameObject::create("Pengambil")->addComponent<Pengambil>();
    p->startRoutine(UnduhSaklar("AGUSTUSAN", [&](std::optional<bool> h) {
        selesai = true;
        hasil = h;
    }));
    // The deadline turns a fetch that never reports into a failed check instead of an endless
    // loop.
    const auto batas = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!selesai && std::chrono::steady_clock::now() < batas) {
        FrameLoop::runFrames(1, 0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(selesai);
    EXPECT_LT(zup::test::peakResidentKiB() - sebelum, zup::test::kPeakSlackKiB) << "KiB over the peak before the fetch";
    EXPECT_FALSE(hasil.has_value());
    EXPECT_TRUE(log.contains("[Http] too large error for " + server.url("/berkas/AGUSTUSAN")));
    ZupAlamat::reset();
    server.stop();
}

}  // namespace
}  // namespace zup::game::test
