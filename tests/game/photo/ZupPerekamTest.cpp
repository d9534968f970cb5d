/*
 * Drives the video recorder against a fake Java encoder and a headless 64 by 64 render device,
 * checking target sizes, frame order, packed YUV bytes, timestamps and failures. The fixture
 * points the recorder at the fake class, whose lambdas write into a record the tests read back and
 * obey flags the tests set to force refusals. A take runs as Mulai, then AmbilFrame after each
 * drawn frame (or Tulis, which needs no drawing), then Selesai or Batal. The recorder's settings
 * are static, so a test's changes last until TearDown puts the defaults back. Tests that draw are
 * skipped when no device can be made.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <tuple>

#include "game/photo/ZupPerekam.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/NativeHelpers.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"
#include "platform/render/ReadbackRequest.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup::game::test {
namespace {

// What the fake encoder was asked, and how it answers.
struct Rekaman {
    // Arguments of the latest start call, overwritten by the next one. The tests read index 0 as
    // the output path, 3 as the frame rate and 4 as the bit rate.
    JavaArgs mulai;
    // Times in microseconds in order of arrival. Refused frames are recorded too, so the size
    // counts attempts, not successes.
    std::vector<std::int64_t> waktu;
    // End time given when the take finishes; -1 means that call has not come.
    std::int64_t selesai = -1;
    int lepas = 0;
    bool tolakMulai = false, tolakFrame = false, selesaiOk = true;
    int tolakDari = -1;  // frames from this one on are refused
};

constexpr const char* KelasPalsu = "test.ZupRekamPalsu";

// The lambdas hold the record by reference, so it must outlive any recorder that uses this class.
// Tests that register a fake of their own under the same name call this again when they are done.
void pasangPalsu(Rekaman& r) {
    AndroidBridge::shared().registerConstructor(KelasPalsu, [&r](const JavaArgs&) {
        auto o = std::make_shared<MethodTableObject>(KelasPalsu);
        o->define("mulai", [&r](const JavaArgs& a) {
            r.mulai = a;
            if (r.tolakMulai) return JavaResult::of(false);
            // A small file stands in for the video, so a test can tell whether a failed take
            // deletes it. A refused start returns before this and writes nothing.
            if (const std::string* p = argString(a, 0)) Files::writeAll(*p, "mp4");
            return JavaResult::of(true);
        });
        o->define("frame", [&r](const JavaArgs& a) {
            std::int64_t t = 0;
            argInt(a, 1, t);
            r.waktu.push_back(t);
            // The time is already stored, so the size counts this frame as well: with tolakDari =
            // 10 the first ten calls pass (10 > 10 is false) and the eleventh is refused (11 >
            // 10).
            const bool tolak = r.tolakFrame || (r.tolakDari >= 0 && static_cast<int>(r.waktu.size()) > r.tolakDari);
            return JavaResult::of(!tolak);
        });
        // The text follows the flag at the moment of asking, not the call that failed, so
        // tolakMulai must still be set when the recorder fetches its error.
        o->define("galat", [&r](const JavaArgs&) { return JavaResult::of(std::string(r.tolakMulai ? "codec sibuk" : "frame ditolak")); });
        o->define("selesai", [&r](const JavaArgs& a) {
            argInt(a, 0, r.selesai);
            return JavaResult::of(r.selesaiOk);
        });
        o->define("lepas", [&r](const JavaArgs&) {
            ++r.lepas;
            return JavaResult::none();
        });
        return JavaResult::of(JavaRef(o));
    });
}

}  // namespace

class ZupPerekamTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Made once per process: the lambda runs for the first test only, and later tests reuse
        // the folder. The process id keeps runs side by side from sharing files.
        static const std::filesystem::path root = [] {
            auto r = std::filesystem::temp_directory_path() / ("zup-perekam-test-" + std::to_string(::getpid()));
            AppFolders::setSharedRoot(r);
            return r;
        }();
        Log::setConsoleEnabled(std::getenv("ZUP_TEST_LOG") != nullptr);
        device = RenderDevice::createHeadless(64, 64);
        // The device may be null, in which case nothing is installed and the tests that need it
        // skip themselves.
        if (device) RenderSystem::install(device.get(), RenderCadence::OnRequest);
        jalur = (root / "rekam.mp4").string();
        std::filesystem::create_directories(root);
        NativeHelpers::shared();
        pasangPalsu(rek);
        ZupPerekam::KelasEncoder = KelasPalsu;
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        sink = Log::addSink([this](const LogLine& l) { log.push_back(l.text); });
    }
    // Puts back the statics that tests change, since they would otherwise carry over into the next
    // test in the same process.
    void TearDown() override {
        Log::removeSink(sink);
        ZupPerekam::KelasEncoder = "com.zup.rekam.ZupRekamVideo";
        ZupPerekam::NamaShader = "ZupRekam/ZupRekamYuv";
        ZupPerekam::PaksaSinkron = false;
        ZupPerekam::PaksaKemasGpu = false;
        // Uninstalled here because the device is a member and is destroyed after TearDown; the
        // render system must not keep a pointer to it.
        RenderSystem::install(nullptr);
        // A successful take leaves its file behind, and the next test uses the same path.
        std::filesystem::remove(jalur);
    }
    // Counts log lines that begin with the given text. Searching with rfind from position 0 can
    // match at the start only, so text further along a line is not counted.
    int hitung(const std::string& awal) const {
        int n = 0;
        for (const auto& l : log) n += l.rfind(awal, 0) == 0;
        return n;
    }
    std::unique_ptr<RenderDevice> device;
    Rekaman rek;
    std::string jalur;
    std::vector<std::string> log;
    int sink = 0;
};

TEST(ZupPerekamUkuran, SmallForWeakDevicesLargeOtherwiseWidthFirst) {
    struct Kasus {
        bool potret, kecil;
        std::uint64_t mem;
        int maxTex;
        int w, h;
    };
    // The cases sit on both borders: 3499 MB gives the small size and 3500 the large one, and a
    // texture limit of 2047 gives the small size where 2048 allows the large one. The kecil flag
    // gives the small size even on a strong device, and potret swaps the sides.
    const Kasus kasus[] = {
        {true, false, 3499, 16384, 720, 1280},  {false, false, 3499, 16384, 1280, 720}, {true, false, 3500, 2048, 1080, 1920},
        {false, false, 8000, 2048, 1920, 1080}, {true, false, 8000, 2047, 720, 1280},   {false, true, 8000, 16384, 1280, 720},
        {true, true, 8000, 16384, 720, 1280},
    };
    for (const Kasus& k : kasus) {
        const auto uk = ZupPerekam::UkuranCocok(k.potret, k.kecil, k.mem, k.maxTex);
        EXPECT_EQ(uk, std::make_pair(k.w, k.h)) << k.mem << " MB, max " << k.maxTex << ", kecil " << k.kecil;
    }
    // The rate depends on the picture's size and not on its orientation, so swapped sides must
    // give the same number.
    EXPECT_EQ(ZupPerekam::BitRate(1920, 1080), 12'000'000);
    EXPECT_EQ(ZupPerekam::BitRate(1080, 1920), 12'000'000);
    EXPECT_EQ(ZupPerekam::BitRate(720, 1280), 6'000'000);
    EXPECT_EQ(ZupPerekam::BitRate(1280, 720), 6'000'000);
    EXPECT_EQ(ZupPerekam::WaktuFrame(1), 33'333);
    EXPECT_EQ(ZupPerekam::WaktuFrame(3), 100'000);
    // Each time comes from the frame's index, so rounding does not add up: 601 * 1,000,000 / 30 is
    // 20,033,333, while 601 steps of 33,333 would give 20,033,133.
    EXPECT_EQ(ZupPerekam::WaktuFrame(601), 20'033'333);
}

TEST_F(ZupPerekamTest, StartingSizesTheTargetsAndBufferAndAsksTheEncoderAtTheRightRate) {
    if (!device) GTEST_SKIP() << "no headless OpenGL device";
    ZupPerekam::PaksaKemasGpu = true;  // the packed target exists only for the packing pass
    ZupPerekam p;
    ASSERT_TRUE(p.Mulai(1080, 1920, jalur)) << p.Galat;
    EXPECT_FALSE(p.kemasCpu());
    ASSERT_TRUE(p.RtKamera);
    EXPECT_EQ(p.RtKamera->name(), "ZupRekamKamera");
    EXPECT_EQ(p.RtKamera->width(), 1080);
    ASSERT_TRUE(p.targetYuv());
    // One RGBA texel carries four packed bytes, so the width is 1080 / 4 = 270. The height is 1920
    // * 3 / 2 = 2880, a full plane of luma plus two quarter planes of chroma. Together 270 * 2880
    // * 4 gives the 3,110,400 bytes of the buffer.
    EXPECT_EQ(p.targetYuv()->width(), 270);
    EXPECT_EQ(p.targetYuv()->height(), 2880);
    EXPECT_EQ(p.targetYuv()->name(), "ZupRekamYuv");
    EXPECT_EQ(p.buffer().size(), 3'110'400u);
    ASSERT_EQ(rek.mulai.size(), 5u);
    EXPECT_EQ(*argString(rek.mulai, 0), jalur);
    std::int64_t v = 0;
    ASSERT_TRUE(argInt(rek.mulai, 3, v));
    EXPECT_EQ(v, 30);
    ASSERT_TRUE(argInt(rek.mulai, 4, v));
    EXPECT_EQ(v, 12'000'000);
    // Both takes write to the same path and fill the same record, so the first is ended before the
    // second starts.
    p.Batal();
    ZupPerekam kecil;
    ASSERT_TRUE(kecil.Mulai(720, 1280, jalur));
    ASSERT_TRUE(argInt(rek.mulai, 4, v));
    EXPECT_EQ(v, 6'000'000);
    kecil.Batal();
}

TEST_F(ZupPerekamTest, AFifthReadBackWaitsForTheFourInFlightAndFramesKeepTheirOrder) {
    if (!device) GTEST_SKIP() << "no headless OpenGL device";
    // Packed on the CPU (the software rasteriser here) and by the packing pass.
    for (const bool gpu : {false, true}) {
        SCOPED_TRACE(gpu ? "packing pass" : "CPU packing");
        ZupPerekam::PaksaKemasGpu = gpu;
        // The record outlives the loop's turns, so the first mode's times have to go before the
        // second is counted.
        rek.waktu.clear();
        ZupPerekam p;
        ASSERT_TRUE(p.Mulai(64, 32, jalur));
        ASSERT_TRUE(p.asinkron());
        EXPECT_EQ(p.kemasCpu(), !gpu);
        // Eleven frames: the reused requests come round twice. Frames waiting their turn for a
        // read-back are not in flight: the CPU path reads its three targets together once the
        // first is needed again, so its fifth read-back is the second of the second round.
        const int sebelum = gpu ? 4 : 5;
        // The CPU path has drawn five frames by now: a full round of three is in flight and two
        // wait for their round to fill. The packing pass has one target, so each of its four
        // frames went into flight at once.
        for (int i = 0; i < sebelum; ++i) p.AmbilFrame();
        EXPECT_EQ(p.Antre(), gpu ? 4 : 3);
        EXPECT_EQ(p.tertunda(), gpu ? 0 : 2);
        EXPECT_EQ(p.Tertulis, 0);
        // On the CPU path this sixth frame fills the second round, which asks for three read-backs
        // with three already in flight. The first makes four, the second has to wait until those
        // four are written, and the second and third stay in flight, hence 2. On the packing pass
        // the fifth request waits for the four and stays alone, hence 1.
        p.AmbilFrame();
        EXPECT_EQ(p.Tertulis, 4) << "the four in flight were waited for first";
        EXPECT_EQ(p.Antre(), gpu ? 1 : 2);
        EXPECT_EQ(p.tertunda(), 0);
        for (int i = sebelum + 1; i < 11; ++i) p.AmbilFrame();
        EXPECT_LE(p.Antre(), 4);
        EXPECT_TRUE(p.Selesai()) << p.Galat;
        EXPECT_EQ(p.Dikirim, 11);
        ASSERT_EQ(rek.waktu.size(), 11u);
        for (int i = 0; i < 11; ++i) EXPECT_EQ(rek.waktu[static_cast<std::size_t>(i)], ZupPerekam::WaktuFrame(i));
        // The end time is where a twelfth frame would start: 11 * 1,000,000 / 30, rounded down.
        EXPECT_EQ(rek.selesai, 366'666);
        EXPECT_TRUE(Files::isFile(jalur));
    }
    // The recorder logs this line when a frame comes out of turn, so a count of zero covers both
    // modes.
    EXPECT_EQ(hitung("[Rekam] urutan frame loncat"), 0);
}

TEST_F(ZupPerekamTest, TheCameraDrawsIntoTargetsInTurnAndEachFrameSendsItsOwnPicture) {
    if (!device) GTEST_SKIP() << "no headless OpenGL device";
    // Frame i is a flat colour of its own; the fake encoder keeps the first luma and chroma bytes.
    constexpr int w = 16, h = 8;
    std::vector<std::array<int, 3>> dapat;
    // Takes the place of the fixture's fake for this test. The lambdas refer to the local dapat,
    // and pasangPalsu(rek) swaps the usual fake back in as the last step.
    AndroidBridge::shared().registerConstructor(KelasPalsu, [&dapat](const JavaArgs&) {
        auto o = std::make_shared<MethodTableObject>(KelasPalsu);
        o->define("mulai", [](const JavaArgs&) { return JavaResult::of(true); });
        o->define("frame", [&dapat](const JavaArgs& a) {
            const JavaBytes* b = argBytes(a, 0);
            // For 16 by 8 the buffer holds 192 bytes: luma from 0, then the two chroma planes from
            // 128 and 160. A buffer of another size is not recorded, so it shows up later as a
            // wrong frame count.
            if (b && b->size() == static_cast<std::size_t>(w * h * 3 / 2))
                dapat.push_back({(*b)[0], (*b)[w * h], (*b)[w * h + w * h / 4]});
            return JavaResult::of(true);
        });
        o->define("selesai", [](const JavaArgs&) { return JavaResult::of(true); });
        o->define("lepas", [](const JavaArgs&) { return JavaResult::none(); });
        return JavaResult::of(JavaRef(o));
    });
    // For frames 0 to 10 red climbs from 0 to 200 and green falls from 200 to 50, so neither wraps
    // in its byte and no two frames share a colour.
    auto warna = [](int i) { return Color32{static_cast<std::uint8_t>(20 * i), static_cast<std::uint8_t>(200 - 15 * i), 90, 255}; };
    // The expected bytes come from the CPU packer in both modes, so the packing pass is held to
    // the same result, give or take 1 for rounding.
    auto harapan = [&](int i) {
        const Color32 c = warna(i);
        std::vector<std::uint8_t> rgba, out(w * h * 3 / 2);
        for (int k = 0; k < w * h; ++k) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        ZupPerekam::KemasYuv(rgba.data(), w, h, out.data());
        return std::array<int, 3>{out[0], out[w * h], out[w * h + w * h / 4]};
    };
    for (const bool gpu : {false, true}) {
        SCOPED_TRACE(gpu ? "packing pass" : "CPU packing");
        ZupPerekam::PaksaKemasGpu = gpu;
        dapat.clear();
        ZupPerekam p;
        ASSERT_TRUE(p.Mulai(w, h, jalur)) << p.Galat;
        const int n = p.jumlahTarget();
        EXPECT_EQ(n, gpu ? 1 : 3);
        std::vector<const RenderTexture*> dipakai;
        int dipinjam = 0;
        for (int i = 0; i < 11; ++i) {
            // Holds its own reference, because AmbilFrame moves RtKamera on to the next target and
            // the checks after it still need the one just drawn.
            std::shared_ptr<RenderTexture> rt = p.RtKamera;
            ASSERT_TRUE(rt);
            EXPECT_TRUE(p.PunyaTarget(rt.get()));
            if (i < n) {
                EXPECT_EQ(std::count(dipakai.begin(), dipakai.end(), rt.get()), 0) << "a fresh target for frame " << i;
                dipakai.push_back(rt.get());
            } else {
                // With three targets, frame 7 has to draw into the same target as frame 1, since 7
                // % 3 = 1.
                EXPECT_EQ(rt.get(), dipakai[static_cast<std::size_t>(i % n)]) << "the targets come round in turn";
            }
            const Color32 c = warna(i);
            // Clearing to a flat colour stands in for the camera's drawing.
            device->clear(rt.get(), Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1));
            p.AmbilFrame();
            EXPECT_EQ(p.RtTerbaru(), rt) << "the live view shows the frame just drawn";
            // A round of targets is read together once its last is drawn, before the first is drawn again.
            EXPECT_EQ(p.tertunda(), (i + 1) % n) << "frame " << i;
            device->pollReadbacks();
            // The packing thread reads the CPU path's pictures in place, at most one a read-back request.
            EXPECT_LE(device->keptReadbacks(), gpu ? 0 : 5);
            // Keeps the peak over the whole take, since a single look could fall at a moment when
            // nothing is lent.
            dipinjam = std::max(dipinjam, device->keptReadbacks());
        }
        EXPECT_EQ(dipinjam > 0, !gpu) << "pictures lent, not copied, on the CPU path only";
        EXPECT_FALSE(p.PunyaTarget(nullptr));
        EXPECT_TRUE(p.Selesai()) << p.Galat;
        EXPECT_EQ(device->keptReadbacks(), 0) << "every picture is given back at the end of the take";
        EXPECT_EQ(p.Dikirim, 11) << "the last frames are flushed at the end of the take";
        ASSERT_EQ(dapat.size(), 11u);
        for (int i = 0; i < 11; ++i) {
            const auto e = harapan(i);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(dapat[static_cast<std::size_t>(i)][k], e[k], 1) << "frame " << i << " byte " << k;
        }
        {
            // A take dropped midway gives its pictures back too.
            ZupPerekam q;
            ASSERT_TRUE(q.Mulai(w, h, jalur)) << q.Galat;
            // On the CPU path seven frames make two full rounds and one frame left waiting. The
            // recorder then goes out of scope with neither Selesai nor Batal, so its destructor
            // has to give the pictures back.
            for (int i = 0; i < 7; ++i) {
                device->clear(q.RtKamera.get(), Color::red());
                q.AmbilFrame();
                device->pollReadbacks();
            }
        }
        EXPECT_EQ(device->keptReadbacks(), 0);
    }
    // Swaps the fixture's fake back in, so the class no longer refers to this test's local list.
    pasangPalsu(rek);
}

TEST_F(ZupPerekamTest, TakesEndingAnywhereInARoundOfTargetsSendEveryFrameInOrderWithItsOwnPicture) {
    if (!device) GTEST_SKIP() << "no headless OpenGL device";
    // The CPU path asks a round's read-backs only once its last target is drawn: frames drawn
    // since wait unread, and the end of the take must still send them, after the rest, as drawn.
    constexpr int w = 16, h = 8;
    struct Terima {
        int luma;
        std::int64_t waktu;
    };
    std::vector<Terima> dapat;
    AndroidBridge::shared().registerConstructor(KelasPalsu, [&dapat](const JavaArgs&) {
        auto o = std::make_shared<MethodTableObject>(KelasPalsu);
        o->define("mulai", [](const JavaArgs&) { return JavaResult::of(true); });
        o->define("frame", [&dapat](const JavaArgs& a) {
            const JavaBytes* b = argBytes(a, 0);
            std::int64_t t = -1;
            argInt(a, 1, t);
            // A missing or empty buffer is stored as luma -1, which no real frame can match, so
            // the frame still counts but its picture check fails.
            dapat.push_back({b && !b->empty() ? (*b)[0] : -1, t});
            return JavaResult::of(true);
        });
        o->define("selesai", [](const JavaArgs&) { return JavaResult::of(true); });
        o->define("lepas", [](const JavaArgs&) { return JavaResult::none(); });
        return JavaResult::of(JavaRef(o));
    });
    // Grey levels far apart, so each frame's luma names it.
    auto abu = [](int i) { return static_cast<float>(10 + 20 * i) / 255.0f; };
    // Packs the same grey on the CPU to get the luma byte the encoder should see. Neighbouring
    // levels are 20 apart before packing, so a swapped frame falls well outside the tolerance of
    // 1.
    auto luma = [&](int i) {
        const auto v = static_cast<std::uint8_t>(10 + 20 * i);
        const std::array<std::uint8_t, 4> px{v, v, v, 255};
        std::vector<std::uint8_t> rgba, out(w * h * 3 / 2);
        for (int k = 0; k < w * h; ++k) rgba.insert(rgba.end(), px.begin(), px.end());
        ZupPerekam::KemasYuv(rgba.data(), w, h, out.data());
        return static_cast<int>(out[0]);
    };
    // With rounds of three, the counts end inside the first round (1, 2), exactly on a round (3,
    // 9) and inside the second (4, 5).
    for (const int frames : {1, 2, 3, 4, 5, 9}) {
        // Without polling, the test never pumps the device itself, so the recorder has to collect
        // the results on its own.
        for (const bool poll : {false, true}) {
            SCOPED_TRACE(std::to_string(frames) + (poll ? " frames, polled" : " frames, never polled"));
            dapat.clear();
            ZupPerekam p;
            ASSERT_TRUE(p.Mulai(w, h, jalur)) << p.Galat;
            ASSERT_TRUE(p.kemasCpu());
            for (int i = 0; i < frames; ++i) {
                device->clear(p.RtKamera.get(), Color(abu(i), abu(i), abu(i), 1));
                p.AmbilFrame();
                if (poll) device->pollReadbacks();
            }
            // These frames are drawn but not yet asked for: a take of 5 leaves 5 % 3 = 2, which
            // Selesai must still send.
            EXPECT_EQ(p.tertunda(), frames % p.jumlahTarget());
            ASSERT_TRUE(p.Selesai()) << p.Galat;
            EXPECT_EQ(p.Dikirim, frames);
            ASSERT_EQ(dapat.size(), static_cast<std::size_t>(frames));
            for (int i = 0; i < frames; ++i) {
                EXPECT_NEAR(dapat[static_cast<std::size_t>(i)].luma, luma(i), 1) << "frame " << i;
                EXPECT_EQ(dapat[static_cast<std::size_t>(i)].waktu, ZupPerekam::WaktuFrame(i)) << "frame " << i;
            }
            EXPECT_EQ(device->keptReadbacks(), 0);
        }
    }
    EXPECT_EQ(hitung("[Rekam] urutan frame loncat"), 0);
    pasangPalsu(rek);
}

TEST_F(ZupPerekamTest, CpuPackingMatchesThePackingPass) {
    if (!device) GTEST_SKIP() << "no headless OpenGL device";
    // A picture of ramps and hard edges, so rows, columns and 2 x 2 chroma means all show.
    constexpr int w = 16, h = 8;
    auto pic = std::make_shared<Texture2D>(w, h, false);
    pic->setFilterMode(FilterMode::Bilinear);
    std::vector<std::uint8_t> rgba;  // bottom row first, as read back
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The factors keep the ramps inside a byte: 15 * 17 = 255 across and 7 * 36 = 252 up.
            // The blue channel jumps between 0 and 255, so an error in averaging a 2 by 2 block
            // shows clearly.
            const Color32 c{static_cast<std::uint8_t>(x * 17), static_cast<std::uint8_t>(y * 36),
                            static_cast<std::uint8_t>((x + y) % 3 == 0 ? 255 : 0), 255};
            pic->setPixel(x, y, Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1));
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    pic->apply();
    // Four by twelve texels hold the 192 packed bytes of a 16 by 8 picture.
    auto packed = std::make_shared<RenderTexture>(w / 4, h * 3 / 2, 0, RenderTextureFormat::RGBA8);
    packed->setFilterMode(FilterMode::Point);
    Material yuv("ZupRekam/ZupRekamYuv");
    ASSERT_TRUE(device->blit(pic.get(), packed.get(), &yuv));
    const auto px = *device->readPixels32(packed.get());
    std::vector<std::uint8_t> cpu(static_cast<std::size_t>(w * h * 3 / 2));
    ZupPerekam::KemasYuv(rgba.data(), w, h, cpu.data());
    ASSERT_EQ(px.size() * 4, cpu.size());
    // The channels of each texel are packed bytes in sequence, so the read-back can be compared as
    // one run of bytes with no unpacking.
    const auto* pass = reinterpret_cast<const std::uint8_t*>(px.data());
    for (std::size_t i = 0; i < cpu.size(); ++i) EXPECT_NEAR(cpu[i], pass[i], 1) << "byte " << i;

    // The known values: top half red, bottom half blue.
    std::vector<std::uint8_t> rb;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            // Rows run from the bottom up, so y = 2 and 3 are the top half. The packer writes the
            // top row first, which is why the red luma (81) comes before the blue (41) in the
            // output.
            const bool merah = y >= 2;
            rb.insert(rb.end(), {static_cast<std::uint8_t>(merah ? 255 : 0), 0, static_cast<std::uint8_t>(merah ? 0 : 255), 255});
        }
    // An 8 by 4 picture packs to 32 luma bytes and two chroma planes of 8, which gives the ranges
    // 0 to 32, 32 to 40 and 40 to 48 checked below.
    std::vector<std::uint8_t> out(48);
    ZupPerekam::KemasYuv(rb.data(), 8, 4, out.data());
    EXPECT_EQ(std::vector<int>(out.begin(), out.begin() + 16), std::vector<int>(16, 81));
    EXPECT_EQ(std::vector<int>(out.begin() + 16, out.begin() + 32), std::vector<int>(16, 41));
    EXPECT_EQ(std::vector<int>(out.begin() + 32, out.begin() + 40), (std::vector<int>{90, 90, 90, 90, 240, 240, 240, 240}));
    EXPECT_EQ(std::vector<int>(out.begin() + 40, out.end()), (std::vector<int>{240, 240, 240, 240, 110, 110, 110, 110}));
}

TEST(ZupPerekamKemas, TheSameTexelsPackToTheSameBytesInEveryColumn) {
    // Rows repeat every four texels, so a column packed eight at a time and one packed in the
    // leftover columns of a row must agree byte for byte.
    for (const auto& [w, h] : {std::pair{10, 2}, std::pair{20, 6}, std::pair{36, 4}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        std::vector<std::uint8_t> rgba;
        unsigned benih = 12345;
        std::vector<std::array<std::uint8_t, 16>> pola(static_cast<std::size_t>(h));
        // A fixed seed and unsigned arithmetic, which wraps by definition, give the same bytes on
        // each run. The top eight bits of each step are used.
        for (auto& baris : pola)
            for (auto& c : baris) c = static_cast<std::uint8_t>((benih = benih * 1103515245u + 12345u) >> 24);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c) rgba.push_back(pola[static_cast<std::size_t>(y)][static_cast<std::size_t>((x % 4) * 4 + c)]);
        std::vector<std::uint8_t> out(static_cast<std::size_t>(w * h * 3 / 2), 0);
        ZupPerekam::KemasYuv(rgba.data(), w, h, out.data());
        // Column x has the same texel as column x % 4, so its luma must be equal, not merely
        // close.
        for (int y = 0; y < h; ++y)
            for (int x = 4; x < w; ++x)
                ASSERT_EQ(out[static_cast<std::size_t>(y * w + x)], out[static_cast<std::size_t>(y * w + x % 4)]) << "luma " << x << ", " << y;
        // A chroma sample covers two columns, so a pattern of four texels repeats every two
        // samples.
        const int cw = w / 2;
        for (int plane = 0; plane < 2; ++plane)
            for (int y = 0; y < h / 2; ++y)
                for (int x = 2; x < cw; ++x) {
                    // The U plane follows the luma and the V plane follows U. For 10 by 2 the luma
                    // takes 20 bytes, so U starts at 20 and V at 25.
                    const std::size_t awal = static_cast<std::size_t>(w * h + plane * cw * (h / 2) + y * cw);
                    ASSERT_EQ(out[awal + static_cast<std::size_t>(x)], out[awal + static_cast<std::size_t>(x % 2)])
                        << (plane ? "V " : "U ") << x << ", " << y;
                }
    }
}

TEST_F(ZupPerekamTest, OutOfOrderFramesWarnAndGetGaplessTimesInCompletionOrder) {
    if (!device) GTEST_SKIP() << "no headless OpenGL device";
    ZupPerekam p;
    ASSERT_TRUE(p.Mulai(16, 16, jalur));
    // Nine frames in order, then 10 before 9. Each of the two swapped frames differs from the
    // index expected next and is warned about, and frame 11 fits again.
    for (int i = 0; i < 9; ++i) p.Tulis(i);
    p.Tulis(10);
    p.Tulis(9);
    EXPECT_EQ(hitung("[Rekam] urutan frame loncat 10 vs 9"), 1);
    EXPECT_EQ(hitung("[Rekam] urutan frame loncat 9 vs 10"), 1);
    ASSERT_EQ(rek.waktu.size(), 11u);
    // Times follow the count of frames sent, not their index: frame 10 arrives tenth and gets
    // 300,000, and frame 9 gets 333,333. The encoder thus sees times that keep rising without a
    // gap.
    EXPECT_EQ(rek.waktu[9], 300'000);
    EXPECT_EQ(rek.waktu[10], 333'333);
    EXPECT_EQ(p.Dikirim, 11);
    for (int i = 11; i < 601; ++i) p.Tulis(i);
    EXPECT_TRUE(p.Selesai());
    // The end time comes from all 601 frames sent, the swapped pair included.
    EXPECT_EQ(rek.selesai, 20'033'333);
}

TEST_F(ZupPerekamTest, FailuresStopTheTakeAndLeaveNoFile) {
    if (!device) GTEST_SKIP() << "no headless OpenGL device";
    {
        // A failed read-back drops the frame and ends the capture.
        ZupPerekam p;
        ASSERT_TRUE(p.Mulai(16, 16, jalur));
        p.AmbilFrame();
        // Sized like the packed target of a 16 by 16 take: 16 / 4 = 4 wide and 16 * 3 / 2 = 24
        // high. It is finished as failed and handed to the recorder directly.
        ReadbackRequest gagal(4, 24, ReadbackFormat::RGBA8);
        gagal.finish(true);
        p.selesaiBaca(1, gagal);
        EXPECT_EQ(p.Galat, "baca GPU gagal");
        // The count is noted rather than assumed to be zero, because what matters is that a later
        // AmbilFrame does not change it.
        const int tertulis = p.Tertulis;
        p.AmbilFrame();
        EXPECT_EQ(p.Tertulis, tertulis) << "nothing more is captured";
        EXPECT_FALSE(p.Selesai());
        EXPECT_FALSE(Files::exists(jalur));
    }
    {
        // No frame: the encoder's success is not enough.
        ZupPerekam p;
        ASSERT_TRUE(p.Mulai(16, 16, jalur));
        EXPECT_TRUE(Files::exists(jalur));
        EXPECT_FALSE(p.Selesai());
        EXPECT_FALSE(Files::exists(jalur));
        // Releasing and cancelling a take that has already ended, even twice, must do no harm.
        p.Lepas();
        p.Batal();
        p.Batal();
        EXPECT_EQ(p.Galat, "dibatalin");
    }
    {
        // A refused frame counts as sent and ends the take with the encoder's error.
        rek.tolakFrame = true;
        ZupPerekam p;
        ASSERT_TRUE(p.Mulai(16, 16, jalur));
        p.Tulis(0);
        EXPECT_EQ(p.Dikirim, 1);
        EXPECT_EQ(p.Galat, "frame ditolak");
        EXPECT_FALSE(p.Selesai());
        EXPECT_FALSE(Files::exists(jalur));
        // The blocks share one record, so the flag is cleared before the next take.
        rek.tolakFrame = false;
    }
    {
        rek.tolakMulai = true;
        // Earlier blocks have already released encoders, so the check counts from here.
        const int lepas = rek.lepas;
        ZupPerekam p;
        EXPECT_FALSE(p.Mulai(16, 16, jalur));
        EXPECT_EQ(p.Galat, "codec sibuk");
        EXPECT_EQ(rek.lepas, lepas + 1) << "released";
        EXPECT_FALSE(p.RtKamera);
        rek.tolakMulai = false;
    }
    {
        ZupPerekam::NamaShader = "ZupRekam/TidakAda";
        ZupPerekam p;
        // Emptied because earlier takes filled it. It must stay empty, which shows that the shader
        // is looked up before any encoder is started.
        rek.mulai.clear();
        EXPECT_FALSE(p.Mulai(16, 16, jalur));
        EXPECT_EQ(p.Galat, "shader rekam ga ada");
        EXPECT_FALSE(p.RtKamera);
        EXPECT_TRUE(rek.mulai.empty()) << "no encoder made";
    }
}

TEST_F(ZupPerekamTest, AFrameRefusedWhileSentInTheBackgroundEndsTheTake) {
    if (!device) GTEST_SKIP() << "no headless OpenGL device";
    // Refused first: it shows at a later frame call and nothing more is captured.
    // Refused last: it shows when the take finishes.
    struct Kasus {
        int tolakDari, frame, dikirim;
        bool tampakSaatFrame;
    };
    // The first case may draw up to 30 frames but must stop sooner, with one frame sent. In the
    // second, frames 10 and 11 are still waiting for their round (11 % 3 = 2) and go out in
    // Selesai, so the refusal of the eleventh cannot show earlier.
    for (const Kasus k : {Kasus{0, 30, 1, true}, Kasus{10, 11, 11, false}}) {
        SCOPED_TRACE("refused from frame " + std::to_string(k.tolakDari));
        rek.waktu.clear();
        rek.tolakDari = k.tolakDari;
        ZupPerekam p;
        ASSERT_TRUE(p.Mulai(16, 16, jalur));
        ASSERT_TRUE(p.kemasCpu());
        int diambil = 0;
        // Sending runs in the background, so the frame at which the refusal shows is not fixed.
        // The loop ends as soon as it does, and the test asks just that this is before the
        // thirtieth.
        for (; diambil < k.frame && !p.Gagal(); ++diambil) {
            device->clear(p.RtKamera.get(), Color(0.2f, 0.4f, 0.6f, 1));
            p.AmbilFrame();
            device->pollReadbacks();
        }
        if (k.tampakSaatFrame) {
            EXPECT_EQ(p.Galat, "frame ditolak");
            EXPECT_LT(diambil, k.frame);
            const int tertulis = p.Tertulis;
            p.AmbilFrame();
            EXPECT_EQ(p.Tertulis, tertulis) << "nothing more is captured";
        }
        EXPECT_FALSE(p.Selesai());
        EXPECT_EQ(p.Galat, "frame ditolak");
        EXPECT_EQ(p.Dikirim, k.dikirim) << "frames sent, the refused one included";
        EXPECT_EQ(static_cast<int>(rek.waktu.size()), k.dikirim);
        EXPECT_FALSE(Files::exists(jalur));
    }
    rek.tolakDari = -1;
}

TEST_F(ZupPerekamTest, TheSynchronousPathSendsEachFrameAtOnce) {
    if (!device) GTEST_SKIP() << "no headless OpenGL device";
    ZupPerekam::PaksaSinkron = true;
    ZupPerekam p;
    ASSERT_TRUE(p.Mulai(16, 16, jalur));
    EXPECT_FALSE(p.asinkron());
    p.AmbilFrame();
    // Checked before Selesai, so the flush at the end of the take cannot be what sent the frame.
    EXPECT_EQ(p.Dikirim, 1);
    EXPECT_EQ(p.Antre(), 0);
    EXPECT_TRUE(p.Selesai());
}

TEST_F(ZupPerekamTest, ASharedVideoIsRecordedAndLoggedAndAFailedShareOnlyLogs) {
    ZupPerekam::KelasEncoder = "com.zup.rekam.ZupRekamVideo";
    Files::writeAll(jalur, "mp4");
    // The helper is shared by the whole process and may hold earlier shares, so the test compares
    // against the count at this point.
    const size_t sebelum = NativeHelpers::shared().shares().size();
    ZupPerekam::Bagikan(jalur, "Bagikan video");
    ASSERT_EQ(NativeHelpers::shared().shares().size(), sebelum + 1);
    EXPECT_EQ(NativeHelpers::shared().shares().back().path, jalur);
    EXPECT_EQ(hitung("[Rekam] dibagikan: " + jalur), 1);
    // No file exists at this path, so the share must fail with a log line and leave the list as it
    // was.
    ZupPerekam::Bagikan(jalur + ".hilang", "Bagikan video");
    EXPECT_EQ(NativeHelpers::shared().shares().size(), sebelum + 1);
    EXPECT_EQ(hitung("[Rekam] bagikan gagal: "), 1);
}

}  // namespace zup::game::test
