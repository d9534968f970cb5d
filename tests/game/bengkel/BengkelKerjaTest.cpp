// Build mode of the workshop manager on a test scene: placing and deleting
// through the build camera, the tools, undo, samples, moving, saving and
// leaving.
#include <gtest/gtest.h>

#include <filesystem>

#include "../../support/GameTestRoot.h"
#include "game/bengkel/ZupBengkel.h"
#include "game/bengkel/ZupBengkelData.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ShellUi.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

using namespace zup;
using namespace zup::game;
using D = ZupBengkelData;

namespace {

// A place to touch: a cell, and how far from its centre in parts of a cell. The offset decides
// which side a wall goes to.
struct Sel {
    int x, z;
    float fx = 0, fz = 0;
};

// Starts every test with empty slots, two plots and free ride. Some tests call TearDown and SetUp
// themselves between cases, so both must be able to run several times on one object.
class BengkelKerja : public ::testing::Test {
protected:
    void SetUp() override {
        game::test::startGameTest("zup-bengkel-kerja");
        // Makes the real-time clock move with the simulated frames, so waits measured in real
        // time, like the one after a swipe, can be tested without waiting.
        FrameLoop::setRealClockFollowsFrames(true);
        PreferenceStore::shared().deleteAll();
        std::filesystem::remove_all(D::Jalur(0).parent_path());
        std::filesystem::create_directories(D::Jalur(0).parent_path());
        D::reset();
        // The first plot lies at the origin, the second at x 40 and turned by 90 degrees, which
        // exposes code that mixes up plot space and world space.
        D::PakaiKavling({{"kota", 0, 0, 0, 0}, {"kota", 40, 0, 0, 90}});
        ZupBengkel::kait() = {};
        // Refers to this fixture, and is therefore taken away again in TearDown.
        ZupBengkel::LaporPasang = [this] { ++dilapor; };
        RaceSessionData::CurrentMode = GameMode::Freeride;
        game::test::playEmptyScene();
    }
    void TearDown() override {
        // Destroyed at once and not at the end of a frame, because the next case may create a
        // manager of the same name straight away.
        if (GameObject* g = GameObject::find(ZupBengkel::NAMA_OBJEK)) destroyImmediate(g);
        ZupBengkel::Instance = {};
        ZupBengkel::LaporPasang = {};
        Input::shared().releaseAll();
        D::reset();
        FrameLoop::reset();
    }
    /// The manager in build mode on plot n, with the given design saved in its slot first.
    ZupBengkel& bangun(const D::Rancangan& awal = {}, int n = 0) {
        D::Rancangan r = awal;
        // Has to come before build mode starts, since the manager takes its working copy from the
        // slot.
        D::Simpan(0, &r);
        GameObject::create(ZupBengkel::NAMA_OBJEK)->addComponent<ZupBengkel>();
        FrameLoop::runFrames(2, 0.02f);
        ZupBengkel& b = *ZupBengkel::Instance.get();
        b.PilihKav(n);
        b.MulaiBangun();
        EXPECT_TRUE(b.LagiBangun());
        // An empty slot makes the manager offer its samples first. Choice 2 starts with no pieces,
        // so the tests can count from zero.
        if (b.ContohTampil()) b.PilihContoh(2);
        return b;
    }
    /// The screen point over a place in a cell of the storey being edited (fx, fz from the centre, -0.5 to 0.5).
    static Vector2 layar(ZupBengkel& b, Sel s) {
        // Turns a cell into plot metres: cell (2, 1) gives x = (2 - 4 + 0.5) * 2 = -3 and z = (1 -
        // 3 + 0.5) * 2 = -3. An fx of 0.4 then adds 0.8 m towards side 1. The height is that of
        // the storey being edited.
        const Vector3 lok{(s.x - 4 + 0.5f + s.fx) * 2, b.Lantai() * 3.0f, (s.z - 3 + 0.5f + s.fz) * 2};
        // Goes through the preview's transform and the build camera, so the point is right on a
        // turned plot too. It must be worked out anew for each touch, because it depends on where
        // the camera stands.
        const Vector3 p = b.KameraBangun()->worldToScreenPoint(b.AkarBangun()->transform().transformPoint(lok));
        return {p.x, p.y};
    }
    static void usap(ZupBengkel& b, std::initializer_list<Sel> jalan) {
        // One start and then a touch for each place: this is what makes the whole list a single
        // swipe with a single undo step.
        b.MulaiUsap();
        for (const Sel& s : jalan) b.Sentuh(layar(b, s));
    }
    static int hitung(const ZupBengkel& b, int jenis) {
        int n = 0;
        for (const D::Potong& p : b.Kerja().isi) n += p.jenis == jenis;
        return n;
    }
    static D::Rancangan lantai(std::initializer_list<std::pair<int, int>> sel) {
        D::Rancangan r;
        for (auto [x, z] : sel) r.isi.push_back({0, x, z, 0, 0, 1, ""});
        return r;
    }
    // Runs one frame at a time with the input's frame begun first, so queued touches are seen.
    // Tests that use the touch queue need this rather than FrameLoop::runFrames alone.
    static void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) {
            Input::shared().beginFrame(dt);
            FrameLoop::runFrames(1, dt);
        }
    }
    // Counts the pieces reported as newly placed since it was last set to zero.
    int dilapor = 0;
};

}  // namespace

TEST_F(BengkelKerja, ASwipeKeepsTheSideOfItsFirstCell) {
    struct Kasus {
        float fx, fz;
        int sisi;
    };
    // The axis with the larger offset picks the side: +x is 1, -x is 3, +z is 0 and -z is 2. The
    // 0.1 on the other axis must not matter.
    for (const Kasus& k : {Kasus{0.4f, 0.1f, 1}, Kasus{-0.4f, 0.1f, 3}, Kasus{0.1f, 0.4f, 0}, Kasus{0.1f, -0.4f, 2}}) {
        SCOPED_TRACE(std::to_string(k.fx) + "," + std::to_string(k.fz));
        ZupBengkel& b = bangun();
        // Past the centres of the next cells: the side chosen at the start holds.
        usap(b, {{2, 1, k.fx, k.fz}, {2, 2}, {2, 3}, {2, 4, -k.fx, -k.fz}});
        ASSERT_EQ(b.Kerja().isi.size(), 4u);
        for (const D::Potong& p : b.Kerja().isi) {
            EXPECT_EQ(p.jenis, 1);
            EXPECT_EQ(p.sisi, k.sisi);
        }
        EXPECT_EQ(b.Riwayat().size(), 1u) << "one undo step for the swipe";
        EXPECT_EQ(dilapor, 4);
        // TearDown and SetUp leave the counter alone, so it is cleared by hand for the next side.
        dilapor = 0;
        TearDown();
        SetUp();
    }
}

TEST_F(BengkelKerja, AnIdenticalPieceChangesNothingAndAnotherColourReplacesIt) {
    ZupBengkel& b = bangun();
    usap(b, {{3, 2, 0.4f, 0}, {3, 3}});
    ASSERT_EQ(b.Kerja().isi.size(), 2u);
    ASSERT_EQ(dilapor, 2);
    // The same swipe again would place equal pieces, so it must leave neither a change nor an undo
    // step.
    usap(b, {{3, 2, 0.4f, 0}, {3, 3}});
    EXPECT_EQ(b.Riwayat().size(), 1u);
    EXPECT_EQ(b.Kerja().isi.size(), 2u);
    // Tool 2 moves on to another colour, which makes the same places worth touching again.
    b.TekanAlat(2);
    usap(b, {{3, 2, 0.4f, 0}, {3, 3}});
    EXPECT_EQ(b.Riwayat().size(), 2u) << "the whole recolouring swipe is one step";
    ASSERT_EQ(b.Kerja().isi.size(), 2u);
    for (const D::Potong& p : b.Kerja().isi) EXPECT_EQ(p.warna, ZupBengkel::Warna());
    EXPECT_EQ(dilapor, 2) << "a replaced piece is no new piece";
    // One undo gives both walls their old colour back, as the swipe was one step.
    b.Batalin();
    for (const D::Potong& p : b.Kerja().isi) EXPECT_NE(p.warna, ZupBengkel::Warna());
}

TEST_F(BengkelKerja, AFullDesignRefusesNewSlotsButReplacesTakenOnes) {
    // Every slot of the grid once, but one wall slot left free and another taken twice.
    D::Rancangan penuh;
    for (int lt = 0; lt < 2; ++lt)
        for (int x = 0; x < 8; ++x)
            for (int z = 0; z < 6; ++z) {
                penuh.isi.push_back({0, x, z, lt, 0, 0, ""});
                penuh.isi.push_back({5, x, z, lt, 0, 0, ""});
                penuh.isi.push_back({6, x, z, lt, 0, 0, ""});
                for (int s = 0; s < 4; ++s) {
                    // Leaves out side 1 of cell (5, 2) on the ground floor, the slot that the
                    // first swipe below aims at.
                    if (!(lt == 0 && x == 5 && z == 2 && s == 1)) penuh.isi.push_back({1, x, z, lt, s, 0, ""});
                    penuh.isi.push_back({8, x, z, lt, s, 0, ""});
                }
            }
    // Makes up for the slot left out: 1,056 - 1 + 1. The design is full by number while one slot
    // is still free.
    penuh.isi.push_back(penuh.isi.front());
    ASSERT_EQ(penuh.isi.size(), 1056u);
    ZupBengkel& b = bangun();
    // Set directly in the working copy. Reading it from a slot file would drop the repeated piece,
    // and the design would no longer be full.
    b.Kerja() = penuh;
    usap(b, {{5, 2, 0.4f, 0}});
    EXPECT_EQ(b.PesanBangunTerakhir(), "Udah 1056 potong, penuh. Hapus dulu yang ga kepake.");
    EXPECT_EQ(b.Kerja().isi.size(), 1056u);
    EXPECT_TRUE(b.Riwayat().empty());
    // A window wall shares its key with the plain wall already there. It replaces that wall, so
    // the number does not grow and the limit does not apply.
    b.PilihJenis(2);
    usap(b, {{1, 1, 0.4f, 0}});
    EXPECT_EQ(b.Kerja().isi.size(), 1056u);
    EXPECT_EQ(hitung(b, 2), 1) << "the taken wall slot now holds a window wall";
}

TEST_F(BengkelKerja, DeletingOnTheGroundFloorSkipsRoofsUnlessARoofIsSelected) {
    D::Rancangan r = lantai({{2, 2}});
    r.isi.push_back({6, 2, 2, 0, 2, 1, ""});
    // With the floor selected the touch passes through the roof and removes the floor, so kind 6
    // remains. With the roof selected it is the other way round.
    for (const auto& [item, sisa] : {std::pair{0, 6}, std::pair{6, 0}}) {
        ZupBengkel& b = bangun(r);
        b.PilihItem(item);
        // Tool 1 switches to deleting. The item is picked before it, because the selection decides
        // what may be deleted.
        b.TekanAlat(1);
        ASSERT_TRUE(b.ModeHapus());
        usap(b, {{2, 2}});
        ASSERT_EQ(b.Kerja().isi.size(), 1u) << item;
        EXPECT_EQ(b.Kerja().isi.front().jenis, sisa) << item;
        TearDown();
        SetUp();
    }
}

TEST_F(BengkelKerja, AutomaticWallsFollowTheFloorEdgesOnce) {
    struct Kasus {
        D::Rancangan r;
        int tembok;
    };
    // Edges between two floors get no wall. One cell has 4, two neighbours 8 - 2 = 6, and a block
    // of four 16 - 8 = 8. The block lies in the corner of the grid, so edges on the grid's border
    // count as well.
    for (const Kasus& k : {Kasus{lantai({{3, 3}}), 4}, Kasus{lantai({{3, 3}, {4, 3}}), 6},
                           Kasus{lantai({{0, 0}, {0, 1}, {1, 0}, {1, 1}}), 8}}) {
        ZupBengkel& b = bangun(k.r);
        b.TekanAlat(6);
        EXPECT_EQ(hitung(b, 1), k.tembok);
        EXPECT_EQ(b.PesanBangunTerakhir(), std::to_string(k.tembok) +
                                              " tembok kepasang. Buat jalan masuk: pilih PINTU / ROLLING DOOR, ketuk "
                                              "salah satu tembok.");
        // A second press finds nothing to do and must not leave an empty undo step, so the one
        // undo below removes the walls.
        b.TekanAlat(6);
        EXPECT_EQ(b.PesanBangunTerakhir(), "Semua pinggir lantai udah ada temboknya.");
        EXPECT_EQ(b.Riwayat().size(), 1u);
        b.Batalin();
        EXPECT_EQ(hitung(b, 1), 0);
        TearDown();
        SetUp();
    }
    ZupBengkel& b = bangun();
    b.TekanAlat(6);
    EXPECT_EQ(b.PesanBangunTerakhir(), "Pasang LANTAI dulu. Tembok otomatis ngikutin pinggir lantainya.");
}

TEST_F(BengkelKerja, AutomaticRoofsCoverEveryFloorAndShowTheRoofTab) {
    ZupBengkel& b = bangun(lantai({{3, 3}, {4, 3}}));
    b.TekanAlat(7);
    // One roof over each of the two floors.
    EXPECT_EQ(hitung(b, 6), 2);
    EXPECT_EQ(b.PesanBangunTerakhir(), "2 atap kepasang.");
    EXPECT_EQ(b.Item(), 6) << "the flat roof tab with its first entry";
    b.TekanAlat(7);
    EXPECT_EQ(b.PesanBangunTerakhir(), "Semua lantai udah ada atapnya.");
    // A design one short of full takes one more roof and says the rest did not fit.
    ZupBengkel& c = b;
    // Takes the two roofs away again, so both floors need one. The loop then fills the design to
    // 1,055 with copies of one piece, which leaves room for a single roof.
    c.Batalin();
    while (c.Kerja().isi.size() < 1055u) c.Kerja().isi.push_back({8, 0, 0, 1, 0, 0, ""});
    c.TekanAlat(7);
    EXPECT_EQ(c.PesanBangunTerakhir(), "1 atap kepasang, sisanya ga muat (maks 1056 potong).");
    // Now that the design is full, the message names the limit and no roof is placed.
    c.TekanAlat(7);
    EXPECT_EQ(c.PesanBangunTerakhir(), "Udah 1056 potong, penuh.");
}

TEST_F(BengkelKerja, MovingStopsEightMetresFromThePlotAndTurnsInFifteenDegreeSteps) {
    ZupBengkel& b = bangun(lantai({{3, 3}}), 1);
    // Each press moves the workshop 1 m, so eight presses reach the limit exactly and no message
    // may appear yet.
    for (int i = 0; i < 8; ++i) b.GeserKerja(0);
    EXPECT_NEAR(std::hypot(b.Kerja().gx, b.Kerja().gz), 8.0f, 1e-3f);
    EXPECT_EQ(b.PesanBangunTerakhir(), "");
    b.GeserKerja(0);
    EXPECT_NEAR(std::hypot(b.Kerja().gx, b.Kerja().gz), 8.0f, 1e-3f);
    EXPECT_EQ(b.PesanBangunTerakhir(), "Mentok. Bengkel cuma bisa digeser 8 m dari kavling.");
    // Direction 4 turns one step back, from 0 to 23.
    b.GeserKerja(4);
    EXPECT_EQ(b.Kerja().putar, 23);
    // The preview follows: on the plot turned 90 degrees, 8 m to the camera's left, turned back 15.
    const Vector3 p = b.AkarBangun()->transform().position();
    EXPECT_NEAR(Vector3::distance(p, {40, 0, 0}), 8.0f, 1e-3f);
    // The plot's 90 degrees plus 23 * 15 = 345 make 435, which is 75 after a full turn.
    EXPECT_NEAR(b.AkarBangun()->transform().rotation().eulerAngles().y, 75.0f, 0.01f);
    b.Batalin();
    EXPECT_EQ(b.Kerja().putar, 0);
}

TEST_F(BengkelKerja, APinchRightAfterASwipeUndoesItButALaterOneDoesNot) {
    // The first touch of a pinch can place a piece by mistake, so a pinch that follows quickly
    // takes the swipe back. The two waits lie on either side of that time limit.
    for (float pause : {0.1f, 1.0f}) {
        ZupBengkel& b = bangun();
        usap(b, {{3, 3, 0.4f, 0}});
        ASSERT_EQ(b.Kerja().isi.size(), 1u);
        frames(static_cast<int>(pause / 0.02f));
        Input::shared().queue().push(InputEvent::touchDown(0, {500, 300}));
        Input::shared().queue().push(InputEvent::touchDown(1, {700, 300}));
        frames(2);
        EXPECT_EQ(b.Kerja().isi.size(), pause < 0.6f ? 0u : 1u) << pause;
        // While the fingers rest, and a swipe meanwhile, nothing is placed.
        usap(b, {{5, 3, 0.4f, 0}});
        EXPECT_EQ(b.Kerja().isi.size(), pause < 0.6f ? 0u : 1u) << pause;
        // Lifts both fingers before the next case, so that they do not count as still resting on
        // the screen.
        Input::shared().queue().push(InputEvent::touchUp(0, {500, 300}));
        Input::shared().queue().push(InputEvent::touchUp(1, {700, 300}));
        frames(3);
        TearDown();
        SetUp();
    }
}

TEST_F(BengkelKerja, ThePinchZoomsAndTheWheelIsClamped) {
    ZupBengkel& b = bangun();
    Input::shared().queue().push(InputEvent::touchDown(0, {500, 300}));
    Input::shared().queue().push(InputEvent::touchDown(1, {700, 300}));
    // One frame with the fingers 200 apart sets the starting spread. The moves after it open them
    // to 400.
    frames(1);
    Input::shared().queue().push(InputEvent::touchMove(0, {400, 300}));
    Input::shared().queue().push(InputEvent::touchMove(1, {800, 300}));
    // The camera glides to its new distance, so the test gives it 1.2 s to settle before
    // measuring.
    frames(60);
    const Camera* cam = b.KameraBangun();
    // The normal distance depends on the screen's shape, being greater when it is upright.
    const float jauh = UiScreen::width() > UiScreen::height() ? 26.0f : 40.0f;
    // Spread fingers bring the camera closer: twice the spread, half the distance.
    EXPECT_NEAR(Vector3::distance(cam->transform().position(), b.PorosSasaran()), jauh * 0.5f, 0.3f);
    Input::shared().queue().push(InputEvent::touchUp(0, {400, 300}));
    Input::shared().queue().push(InputEvent::touchUp(1, {800, 300}));
    frames(2);
    // Ten halvings would bring the camera almost onto its target. It must stop at ZumMin times the
    // normal distance.
    for (int i = 0; i < 10; ++i) b.Zum(0.5f);
    frames(90);
    EXPECT_NEAR(Vector3::distance(cam->transform().position(), b.PorosSasaran()), jauh * ZupBengkel::ZumMin, 0.2f);
    // Centring also takes back the zoom, so the distance returns to the normal one.
    b.TengahinKamera();
    frames(90);
    EXPECT_NEAR(Vector3::distance(cam->transform().position(), b.PorosSasaran()), jauh, 0.2f);
}

TEST_F(BengkelKerja, TheHistoryKeepsThirtySteps) {
    ZupBengkel& b = bangun();
    // Each round sets a width and records it, from 1.0 in the first to 4.0 in the last. The 31st
    // record pushes out the first, so thirty undos end at the second width, 1.1.
    for (int i = 0; i < 31; ++i) {
        b.Kerja().lebarPapan = 1 + static_cast<float>(i) * 0.1f;
        b.Catat();
    }
    ASSERT_EQ(b.Riwayat().size(), 30u);
    for (int i = 0; i < 30; ++i) b.Batalin();
    EXPECT_TRUE(b.Riwayat().empty());
    EXPECT_NEAR(b.Kerja().lebarPapan, 1.1f, 1e-5f) << "the oldest step was dropped";
    // With an empty history an undo changes nothing.
    b.Batalin();
    EXPECT_NEAR(b.Kerja().lebarPapan, 1.1f, 1e-5f);
}

TEST_F(BengkelKerja, TheSamplesStandInTheMiddleWithTheShutterAndBoardOnTheSouthSide) {
    struct Kasus {
        int n, lantai, tembok, x, z;
    };
    // The walls are the outer edges less the one the shutter takes: a 3 by 3 floor has 12 edges
    // and leaves 11, a 4 by 4 floor has 16 and leaves 15.
    for (const Kasus& k : {Kasus{0, 9, 11, 3, 1}, Kasus{1, 16, 15, 4, 1}}) {
        // Does by hand what bangun does, because bangun would dismiss the offer of samples.
        GameObject::create(ZupBengkel::NAMA_OBJEK)->addComponent<ZupBengkel>();
        FrameLoop::runFrames(2, 0.02f);
        ZupBengkel& b = *ZupBengkel::Instance.get();
        b.PilihKav(0);
        b.MulaiBangun();
        ASSERT_TRUE(b.ContohTampil()) << "an empty slot offers the samples";
        b.PilihContoh(k.n);
        EXPECT_FALSE(b.ContohTampil());
        EXPECT_EQ(hitung(b, 0), k.lantai);
        EXPECT_EQ(hitung(b, 6), k.lantai);
        EXPECT_EQ(hitung(b, 1), k.tembok);
        // Floors, as many roofs, the walls, and two more for the shutter and the board: 31 pieces
        // for the first sample and 49 for the second.
        EXPECT_EQ(b.Kerja().isi.size(), static_cast<size_t>(2 * k.lantai + k.tembok + 2));
        // Kind 4 is the shutter and 8 the board. They stand in the same cell on side 2, which is
        // allowed because their keys differ.
        for (int j : {4, 8}) {
            const auto it = std::find_if(b.Kerja().isi.begin(), b.Kerja().isi.end(),
                                         [j](const D::Potong& p) { return p.jenis == j; });
            ASSERT_NE(it, b.Kerja().isi.end());
            EXPECT_EQ(std::tuple(it->x, it->z, it->sisi), std::tuple(k.x, k.z, 2)) << j;
        }
        EXPECT_EQ(b.PesanBangunTerakhir(),
                  "Bengkel contoh kepasang. Tinggal diubah sesuka lo, atau langsung SELESAI + SIMPAN.");
        TearDown();
        SetUp();
    }
}

TEST_F(BengkelKerja, TheBoardWidthStaysBetweenOneAndEightMetres) {
    ZupBengkel& b = bangun(lantai({{1, 1}}));
    b.UbahLebarPapan(0.5f);
    EXPECT_EQ(b.PesanBangunTerakhir(), "Lebar papan: 2.5 meter");
    // Set directly and not through the tool, so it adds no undo step. The refused press after it
    // adds none either, which leaves the single step from the first change.
    b.Kerja().lebarPapan = 8;
    b.UbahLebarPapan(0.5f);
    EXPECT_EQ(b.PesanBangunTerakhir(), "Mentok. Lebar papan 1 sampe 8 meter.");
    EXPECT_EQ(b.Riwayat().size(), 1u);
    b.UbahLebarPapan(-0.5f);
    EXPECT_EQ(b.PesanBangunTerakhir(), "Lebar papan: 7.5 meter");
}

TEST_F(BengkelKerja, BuildModeHidesTheOtherScreensAndSavingBringsThemBack) {
    Canvas* hud = ui::kanvas("HudUji", 5, nullptr);
    GameObject* kamera = GameObject::create("Kamera");
    kamera->setTag("MainCamera");
    kamera->addComponent<Camera>()->depth = 2;
    ZupBengkel& b = bangun(lantai({{3, 3}}));
    EXPECT_FALSE(hud->enabled());
    // Higher than the main camera's 2, so the build view is drawn over it.
    EXPECT_EQ(b.KameraBangun()->depth, 12);
    EXPECT_FLOAT_EQ(b.KameraBangun()->fieldOfView, 45);
    EXPECT_NE(GameObject::find("ZupBengkel (otomatis)")->transform().find("BengkelBangun/Kisi"), nullptr);
    // Four walls around the one floor, which makes the five pieces named in the title and later
    // found in the file.
    b.TekanAlat(6);
    const std::string judul = b.gameObject().transform().find("ZupBengkel_Bangun/Judul")
                                  ->gameObject().getComponentInChildren<Text>()->text();
    EXPECT_NE(judul.find("BANGUN · "), std::string::npos) << judul;
    EXPECT_NE(judul.find("5 potong"), std::string::npos) << judul;
    b.SelesaiBangun();
    EXPECT_FALSE(b.LagiBangun());
    EXPECT_TRUE(hud->enabled());
    EXPECT_FALSE(GameObject::find("KameraBangun"));
    EXPECT_EQ(b.PesanTerakhir(), "Bengkel disimpen.");
    EXPECT_EQ(D::Muat(0).isi.size(), 5u);
    ASSERT_TRUE(b.Punyaku());
    EXPECT_EQ(b.KavKu(), 0);
    // Emptied and saved again: the shown workshop goes.
    b.MulaiBangun();
    // Saving an empty design is how a workshop is taken down: both the object in the world and the
    // content of the slot go.
    b.Kerja().isi.clear();
    b.SelesaiBangun();
    EXPECT_FALSE(b.Punyaku());
    EXPECT_TRUE(D::Muat(0).Kosong());
}

TEST_F(BengkelKerja, LosingTheFeatureMidBuildRestoresTheScreensAndTheShownWorkshopUnsaved) {
    Canvas* hud = ui::kanvas("HudUji", 5, nullptr);
    ZupBengkel& b = bangun(lantai({{3, 3}}));
    b.SelesaiBangun();
    ASSERT_TRUE(b.Punyaku());
    b.MulaiBangun();
    // The finished workshop is hidden during the edit, since the preview stands in the same place.
    EXPECT_FALSE(b.Punyaku()->activeSelf());
    b.TekanAlat(6);
    // Workshops belong to free ride. The manager notices the new mode while frames run, so two are
    // given before checking.
    RaceSessionData::CurrentMode = GameMode::Race1v1;
    FrameLoop::runFrames(2, 0.02f);
    EXPECT_FALSE(b.LagiBangun());
    EXPECT_TRUE(hud->enabled());
    ASSERT_TRUE(b.Punyaku());
    EXPECT_TRUE(b.Punyaku()->activeSelf());
    // The four automatic walls were never saved, so the file still holds the floor alone.
    EXPECT_EQ(D::Muat(0).isi.size(), 1u) << "nothing saved";
}

TEST_F(BengkelKerja, ABoardPictureChangeWhileBuildingKeepsTheShownWorkshopHidden) {
    ZupBengkel& b = bangun(lantai({{3, 3}}));
    b.SelesaiBangun();
    ASSERT_TRUE(b.Punyaku());
    b.MulaiBangun();
    // Kept so that the check below can tell the same object from a newly built one.
    GameObject* lama = b.Punyaku();
    b.LepasGambarPapan();
    EXPECT_EQ(b.Punyaku(), lama) << "not rebuilt in the middle of the edit";
    // A rebuild here would bring a visible workshop back into the middle of the edit.
    EXPECT_FALSE(b.Punyaku()->activeSelf());
    EXPECT_EQ(b.PesanBangunTerakhir(), "Gambar papan dilepas. Papan balik ke tulisan nama.");
}
