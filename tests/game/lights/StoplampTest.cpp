// The LED-matrix tail lamp: which animation plays from the saved choice, the
// text and its timing, the brake and signal states on the lamps and the
// screen, the screen's tick and visibility, and the drawing kit's and the
// animations' edge cases; the screen's pixels against an independent
// reference computed from the lamp's rules alone.
#include <fstream>
#include <sstream>

#include "LampFixture.h"
#include "game/catalogue/MotorModManager.h"
#include "game/lights/StoplampModif.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"

namespace zup::game::test {
namespace {

using W = StoplampModif::Warna;

// Builds small tail lamps by hand and reads back their overrides and pixel buffer. The buffer is
// 64 x 32 cells, while the screen uses columns 0 to 62 and rows 0 to 28, stored one texture row
// higher; the rest is a border.
class Stoplamp : public LampTest {
protected:
    void TearDown() override {
        // The switch is static and would otherwise keep braking the lamps of later tests. TearDown
        // also runs after a failed ASSERT, so the reset belongs here.
        StoplampModif::DevPaksaRem = false;
        LampTest::TearDown();
    }

    // Plain pointers into the scene, valid until the part is destroyed. layar stays null for a
    // lamp built without a screen.
    struct Lampu {
        StoplampModif* sl = nullptr;
        MeshRenderer* layar = nullptr;
        std::vector<MeshRenderer*> rem, kiri, kanan;
        MeshRenderer* drl = nullptr;
    };

    /// A tail lamp part under the bike's model: two brake surfaces, a strip, a signal a side and the screen.
    Lampu lampu(GameObject& induk, bool denganLayar = true, int animasi = -1) {
        Lampu l;
        GameObject* part = GameObject::create("STOPLAMP_RACING", &induk.transform());
        // Kept inactive while the renderers and animasi are filled in, so the component starts
        // with all of them in place when the part is switched on at the end.
        part->setActive(false);
        const auto buat = [&](const char* n) { return pasangMesh(*GameObject::create(n, &part->transform())); };
        l.sl = part->addComponent<StoplampModif>();
        l.rem = {buat("Rem1"), buat("Rem2")};
        l.drl = buat("DRL");
        l.kiri = {buat("SeinKiri")};
        l.kanan = {buat("SeinKanan")};
        for (auto* r : l.rem) l.sl->remRenderers.emplace_back(r);
        l.sl->drlRenderer = l.drl;
        l.sl->seinKiri.emplace_back(l.kiri[0]);
        l.sl->seinKanan.emplace_back(l.kanan[0]);
        if (denganLayar) {
            l.layar = buat("Layar");
            l.sl->layarRenderer = l.layar;
        }
        // -1 leaves the choice to the saved preference; a value from 0 up is the template's own
        // choice and outranks it.
        l.sl->animasi = animasi;
        part->setActive(true);
        return l;
    }

    /// A camera looking at the origin from behind, so screens there are in view.
    static Camera* kamera() {
        GameObject* go = GameObject::create("Main Camera");
        go->transform().setPosition({0, 0, -3});
        go->transform().lookAt(Vector3{0, 0, 0});
        return go->addComponent<Camera>();
    }

    // Reads the renderer's property block, where the lamp puts its colours, and not the material.
    static Color emisi(MeshRenderer* r) {
        MaterialPropertyBlock b;
        r->getPropertyBlock(b);
        return b.getColor(StoplampModif::EmissionColorId);
    }

    // Counts exact matches in the columns c0 to c1, both included. Cell (c, r) sits at c + 64 * (r
    // + 1), so the top right cell (62, 28) is index 1918.
    static int hitungWarna(const std::vector<W>& buf, const W& w, int c0 = 0, int c1 = 62) {
        int n = 0;
        for (int r = 0; r < 29; ++r)
            for (int c = c0; c <= c1; ++c)
                if (buf[c + 64 * (r + 1)] == w) ++n;
        return n;
    }
    // A cell counts as lit when red, green or blue is above zero. Alpha is ignored, so opaque
    // black is dark.
    static int menyala(const std::vector<W>& buf, int c0 = 0, int c1 = 62, int r0 = 0, int r1 = 28) {
        int n = 0;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const W& p = buf[c + 64 * (r + 1)];
                if (p.r || p.g || p.b) ++n;
            }
        return n;
    }
};

TEST_F(Stoplamp, TheSavedChoicePlaysTheOneAnimationOnlyFromZeroToEightAndTheTemplatesChoiceWins) {
    Motor m = motor();
    m.root->addComponent<MotorModManager>();
    // main is the animation expected to stay on, or -1 for the playlist. Saved values outside 0 to
    // 8 give the playlist, and a template choice of 0 counts as a choice.
    struct Kasus {
        int simpan;  // -99: nothing saved
        int animasi;
        int main;
    };
    for (const Kasus& k : {Kasus{-99, -1, -1}, {-1, -1, -1}, {9, -1, -1}, {40, -1, -1}, {-7, -1, -1}, {0, -1, 0},
                           {3, -1, 3}, {8, -1, 8}, {2, 4, 4}, {-1, 0, 0}}) {
        // Each row starts from an empty store; otherwise the row with nothing saved could see an
        // older value.
        PreferenceStore::shared().deleteAll();
        if (k.simpan != -99) PreferenceStore::shared().setInt(StoplampModif::KEY_ANIM, k.simpan);
        Lampu l = lampu(*m.model, true, k.animasi);
        // Playlist: the eyes first, then the beating heart after 7 s; one animation stays.
        const int pada8 = l.sl->PilihAnim(8).first;
        if (k.main < 0) {
            EXPECT_EQ(l.sl->PilihAnim(0.5).first, StoplampModif::A_MATA) << k.simpan;
            EXPECT_EQ(pada8, StoplampModif::A_LOVE_DETAK) << k.simpan;
        } else {
            EXPECT_EQ(l.sl->PilihAnim(0.5).first, k.main) << k.simpan;
            EXPECT_EQ(pada8, k.main) << k.simpan;
        }
        // Destroyed at once, so the next row's lamp is the only one on the bike.
        destroyImmediate(&l.sl->gameObject());
    }
}

TEST_F(Stoplamp, TheTextIsTheSavedOneUpperCasedOrTheDefaultAndItsLengthSetsItsTime) {
    Motor m = motor();
    // The duration follows (6 * letters + 63) / 12: six columns a letter plus the 63 of the
    // screen, at 12 columns a second. The 13 letters of the default give 141 / 12 = 11.75. A saved
    // empty string counts as nothing saved.
    struct Kasus {
        const char* simpan;  // null: nothing saved
        std::u16string teks;
        double durasi;
    };
    for (const Kasus& k : {Kasus{nullptr, u"ZUP INDONESIA", 11.75}, {"", u"ZUP INDONESIA", 11.75},
                           {"halo zup", u"HALO ZUP", (6 * 8 + 63) / 12.0}, {"a?b", u"A?B", 81 / 12.0}}) {
        PreferenceStore::shared().deleteAll();
        if (k.simpan) PreferenceStore::shared().setString(StoplampModif::KEY_TEKS, k.simpan);
        Lampu l = lampu(*m.model);
        EXPECT_EQ(l.sl->_teks, k.teks) << (k.simpan ? k.simpan : "(none)");
        EXPECT_DOUBLE_EQ(l.sl->Durasi(StoplampModif::A_TEKS), k.durasi);
        destroyImmediate(&l.sl->gameObject());
    }
    // The default text's playlist round.
    StoplampModif* sl = m.model->addComponent<StoplampModif>();
    EXPECT_DOUBLE_EQ(sl->DevDurasi(StoplampModif::A_TEKS), 11.75);
    // One full round of the playlist, which holds each of the nine animations once. The text takes
    // 11.75 s of it, so a different text length changes the total too.
    double total = 0;
    for (int a : StoplampModif::DevPlaylist()) total += sl->Durasi(a);
    EXPECT_DOUBLE_EQ(total, 80.25);
    EXPECT_EQ(StoplampModif::DevPlaylist(), (std::vector<int>{0, 2, 5, 7, 1, 3, 8, 6, 4}));
    // An index that names no animation gets a fixed five seconds.
    EXPECT_DOUBLE_EQ(sl->Durasi(99), 5);
    sl->_teks.clear();
    // An empty text lasts as long as three letters, 81 / 12, and not the 63 / 12 = 5.25 s that the
    // length rule gives for none.
    EXPECT_DOUBLE_EQ(sl->Durasi(StoplampModif::A_TEKS), 6.75);
}

TEST_F(Stoplamp, ASpaceOrAQuestionMarkLeavesASixColumnGapInBothTextSizes) {
    Motor m = motor();
    StoplampModif* sl = m.model->addComponent<StoplampModif>();
    for (const std::u16string gap : {u"A A", u"A?A"}) {
        sl->_teks = gap;
        // The text enters at column 63 and moves 12 columns a second, so after 63 / 12 s its first
        // letter starts at column 0. Letters are five wide and stand six apart: 0, 6 and 12.
        // Columns 5 to 11 are the spacing around the missing middle glyph.
        const auto& buf = sl->DevGambar(StoplampModif::A_TEKS, 63 / 12.0, false, false, false);  // text at column 0
        EXPECT_GT(menyala(buf, 0, 4), 0);
        EXPECT_EQ(menyala(buf, 5, 11), 0) << "the gap";
        EXPECT_GT(menyala(buf, 12, 16), 0) << "the third letter at column 12";
        EXPECT_EQ(StoplampModif::GlyphPublik(gap[1]), nullptr);
        // TeksKecil draws into the buffer as it stands, so the large text has to be cleared first.
        std::fill(sl->_buf.begin(), sl->_buf.end(), StoplampModif::HITAM);
        sl->TeksKecil(gap, 10, 3, StoplampModif::KUNING);
        // The small text starts at column 10, row 3, which puts its characters at 10, 16 and 22.
        // The middle one owns columns 16 to 21.
        EXPECT_EQ(menyala(sl->_buf, 16, 21, 3, 9), 0);
        EXPECT_GT(menyala(sl->_buf, 22, 26, 3, 9), 0);
    }
    ASSERT_NE(StoplampModif::GlyphPublik(u'Z'), nullptr);
    EXPECT_EQ((*StoplampModif::GlyphPublik(u'Z'))[0], 0x1F);
    // A lowercase letter would therefore leave the same gap as a space, so the saved text has to
    // be upper-cased before drawing.
    EXPECT_EQ(StoplampModif::GlyphPublik(u'z'), nullptr) << "only capitals have glyphs";
}

TEST_F(Stoplamp, BrakingDuringTheTextShowsRedEyesAndReleasingReturnsToTheTextAtItsOwnPlace) {
    Motor m = motor();
    m.root->addComponent<MotorModManager>();
    kamera();
    PreferenceStore::shared().setInt(StoplampModif::KEY_ANIM, StoplampModif::A_TEKS);
    Lampu l = lampu(*m.model);
    l.layar->transform().setPosition({0, 0, 0});
    frames(25, 0.02f);  // half a second of text
    m.ctl->bikeInput.HandBrake = 1;
    // 0.2 s gives the brake state time to reach the lamp and the screen time for at least one
    // tick.
    frames(10, 0.02f);
    ASSERT_TRUE(m.lampu->IsBraking());
    // The key packs what the drawn frame depends on: bit 0 is the brake, bit 1 the left signal,
    // and the animation sits in the five bits from 128 up, hence / 128 % 32.
    const int64_t kunci = l.sl->_kunciLama;
    EXPECT_EQ((kunci / 128) % 32, StoplampModif::A_MATA) << "the eyes meanwhile";
    EXPECT_EQ(kunci & 1, 1) << "braking";
    // Checks the whole buffer, border included. Under braking an unlit cell is dim red, not black,
    // and a lit one keeps at most a sixteenth of its red as green.
    for (const W& p : l.sl->_buf) EXPECT_TRUE(p == StoplampModif::MERAH_REDUP || (p.g <= p.r / 16 && p.r >= 60));
    EXPECT_FLOAT_EQ(emisi(l.rem[0]).r, 6.0f);
    EXPECT_FLOAT_EQ(emisi(l.drl).g, 0.05f * 6) << "the strip turns to the brake colour";
    m.ctl->bikeInput.HandBrake = 0;
    frames(10, 0.02f);
    EXPECT_EQ((l.sl->_kunciLama / 128) % 32, StoplampModif::A_TEKS);
    EXPECT_FLOAT_EQ(emisi(l.rem[0]).r, 0.8f);
    EXPECT_NEAR(emisi(l.drl).b, 3.0f, 1e-5);
    // The text stands where its own clock puts it.
    const double tl = StoplampModif::Mod(l.sl->_t, l.sl->Durasi(StoplampModif::A_TEKS));
    std::vector<W> layar = l.sl->_buf;
    StoplampModif* ref = m.model->addComponent<StoplampModif>();
    ref->_teks = l.sl->_teks;
    // Up to one tick behind the clock: the last drawn column is one of these two.
    const auto& a = ref->DevGambar(StoplampModif::A_TEKS, tl, false, false, false);
    // Decided before the second draw, since a may refer to the buffer which that draw overwrites.
    const bool sama = a == layar;
    // One tick of 1 / 15 s moves the text by 12 / 15 = 0.8 of a column, so the screen can lag by
    // one column at most.
    const auto& b = ref->DevGambar(StoplampModif::A_TEKS, tl - 1 / 15.0, false, false, false);
    EXPECT_TRUE(sama || b == layar);
}

TEST_F(Stoplamp, BrakingWithASignalTintsRedWithYellowArrowsOnlyOnThatHalf) {
    Motor m = motor();
    m.root->addComponent<MotorModManager>();
    kamera();
    Lampu l = lampu(*m.model, true, StoplampModif::A_LOVE_DETAK);
    l.layar->transform().setPosition({0, 0, 0});
    m.ctl->bikeInput.HandBrake = 1;
    m.lampu->ToggleSeinKiri();
    bool lihat = false;
    // The signal blinks and the screen redraws only at its ticks, so the lamp may be lit while the
    // buffer still shows the frame before. The loop waits up to 1.2 s for both to agree.
    for (int i = 0; i < 60 && !lihat; ++i) {
        frames(1, 0.02f);
        lihat = m.lampu->SeinKiriNyala() && (l.sl->_kunciLama & 2);
    }
    ASSERT_TRUE(lihat);
    const auto& buf = l.sl->_buf;
    // Columns 0 to 30 are the left half. The right half must hold no yellow cell at all.
    EXPECT_GT(hitungWarna(buf, StoplampModif::KUNING, 0, 30), 20);
    EXPECT_EQ(hitungWarna(buf, StoplampModif::KUNING, 31, 62), 0);
    for (const W& p : buf) {
        // The arrows keep their pure yellow under the brake; every other cell has to follow the
        // red tint.
        const bool merah = p == StoplampModif::KUNING || p == StoplampModif::MERAH_REDUP || p.g <= p.r / 16;
        EXPECT_TRUE(merah);
    }
    EXPECT_NEAR(emisi(l.kiri[0]).r, 5.0f, 1e-5);
    EXPECT_FLOAT_EQ(emisi(l.kanan[0]).r, 0);
    // The arrows' phase: 14 steps a second, ten to a cycle.
    StoplampModif* sl = m.model->addComponent<StoplampModif>();
    // s0 counts back from column 62, so the tip stands at 62 - 25 = 37, moves to 41 in step 4 and
    // 46 in step 9, and is back at 37 in step 10. Times in the middle of a step keep rounding from
    // choosing its neighbour.
    for (const auto& [t, s0] : {std::pair{0.0, 25}, {4.5 / 14, 21}, {9.5 / 14, 16}, {10.5 / 14, 25}}) {
        // The arrows follow the lamp's own clock _t, not the animation time handed to DevGambar,
        // which stays 0 here.
        sl->_t = t;
        const auto& b = sl->DevGambar(99, 0, false, false, true);
        EXPECT_TRUE(b[(62 - s0) + 64 * 15] == StoplampModif::KUNING) << t;  // a tip on row 14
        EXPECT_FALSE(b[(63 - s0) + 64 * 15] == StoplampModif::KUNING) << t;  // nothing beyond the tip
    }
}

TEST_F(Stoplamp, TheScreenTicksAtItsRateOnlyInViewAndKeepsItsLastFrameWhileItsClockRuns) {
    Motor m = motor();
    m.root->addComponent<MotorModManager>();
    Camera* cam = kamera();
    // At 15 a second a tick is due after 0.067 s but waits for the fourth frame at 0.08 s, so 100
    // frames give 25 pictures, not 30. At 4 a second it waits 13 frames, about 8 pictures. Rates
    // of 0 and 0.5 both behave as one a second.
    for (const auto& [fps, gambar] : {std::pair{15.0f, 25}, {0.0f, 2}, {0.5f, 2}, {4.0f, 8}}) {
        PreferenceStore::shared().setInt(StoplampModif::KEY_ANIM, StoplampModif::A_LOVE_HUJAN);  // new key each tick
        Lampu l = lampu(*m.model);
        l.sl->fpsLayar = fps;
        // The part is already running when fpsLayar changes, so switching the component off and on
        // makes it start again with the new rate.
        l.sl->setEnabled(false);
        l.sl->setEnabled(true);
        // Counted from here, so pictures drawn while the lamp was being set up are left out.
        const uint64_t awal = l.sl->JumlahGambar();
        frames(100, 0.02f);  // two seconds; a tick waits for the first frame at or past its time
        EXPECT_NEAR(static_cast<double>(l.sl->JumlahGambar() - awal), gambar, 1) << fps;
        destroyImmediate(&l.sl->gameObject());
    }
    Lampu l = lampu(*m.model);
    frames(10, 0.02f);
    cam->setEnabled(false);
    // One frame lets the loss of the camera take effect before the count, buffer and clock are
    // recorded.
    frames(1, 0.02f);
    const uint64_t n = l.sl->JumlahGambar();
    const std::vector<W> terakhir = l.sl->_buf;
    const double t = l.sl->_t;
    frames(50, 0.02f);
    EXPECT_EQ(l.sl->JumlahGambar(), n) << "nothing drawn out of view";
    EXPECT_EQ(l.sl->_buf, terakhir);
    EXPECT_NEAR(l.sl->_t - t, 1.0, 1e-4) << "the clock runs on";
    cam->setEnabled(true);
    // 0.1 s is longer than a tick at 15 a second, so drawing must have resumed by then.
    frames(5, 0.02f);
    EXPECT_GT(l.sl->JumlahGambar(), n);
}

TEST_F(Stoplamp, WithoutALampManagerTheLampsRestNoArrowsAndTheSignalsStayDark) {
    // An object with a mod manager but no lamp manager, so the lamp finds no brake or signal state
    // to read.
    GameObject* motor = GameObject::create("TanpaLampu");
    motor->addComponent<MotorModManager>();
    kamera();
    Lampu l = lampu(*motor);
    l.layar->transform().setPosition({0, 0, 0});
    StoplampModif::DevPaksaRem = false;
    frames(40, 0.02f);
    EXPECT_EQ(l.sl->_mlm.get(), nullptr);
    EXPECT_FLOAT_EQ(emisi(l.rem[0]).r, 0.8f);
    // At rest the strip glows in its own colour at strength 3; under the brake the strength is 6.
    EXPECT_NEAR(emisi(l.drl).g, 0.8f * 3, 1e-5);
    // Dark signals carry an explicit black override with alpha 1, not a missing one.
    EXPECT_EQ(emisi(l.kiri[0]), (Color{0, 0, 0, 1}));
    EXPECT_EQ(emisi(l.kanan[0]), (Color{0, 0, 0, 1}));
    EXPECT_EQ(hitungWarna(l.sl->_buf, StoplampModif::KUNING), 0);
    // The screen's overrides: its texture as the glow map at the screen's strength; the others kept.
    MaterialPropertyBlock b;
    l.layar->getPropertyBlock(b);
    // The glow map has to be the very texture the lamp draws into, or the picture would never
    // reach the screen.
    EXPECT_EQ(b.getTexture(StoplampModif::EmissionMapId).get(), l.sl->_tex.get());
    EXPECT_EQ(b.getColor(StoplampModif::EmissionColorId), (Color{4, 4, 4, 4}));
    ASSERT_TRUE(l.sl->_tex);
    EXPECT_EQ(l.sl->_tex->name(), "SL_LayarRuntime");
    EXPECT_EQ(l.sl->_tex->width(), 64);
    EXPECT_EQ(l.sl->_tex->height(), 32);
    // Point filtering keeps neighbouring cells from blending, so each one shows as a separate
    // light.
    EXPECT_EQ(l.sl->_tex->filterMode(), FilterMode::Point);
    EXPECT_FALSE(l.sl->_tex->hasMipmaps());
    // The developer switch brakes every lamp.
    StoplampModif::DevPaksaRem = true;
    frames(1, 0.02f);
    EXPECT_FLOAT_EQ(emisi(l.rem[0]).r, 6.0f);
}

TEST_F(Stoplamp, HeartsAreClippedCellByCellAndTheSmallOnesPickTheirPicture) {
    Motor m = motor();
    StoplampModif* sl = m.model->addComponent<StoplampModif>();
    // std::fill overwrites only elements that exist, so the buffer must have its size before the
    // first clearing.
    sl->DevGambar(99, 0, false, false, false);
    const auto bersih = [&] { std::fill(sl->_buf.begin(), sl->_buf.end(), StoplampModif::HITAM); };
    // A heart half off the left and bottom edges: only cells on the screen, the border untouched.
    bersih();
    // Both coordinates need clipping of their own. An unclipped column -1 in row r would have
    // index 63 + 64 * r, the last cell of the texture row below, which is why column 63 is checked
    // as well as row 0.
    sl->Hati(1, 1, 8, StoplampModif::PINK_HATI, StoplampModif::MERAH_HATI, StoplampModif::TEPI_HATI, true);
    EXPECT_GT(menyala(sl->_buf), 20);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(sl->_buf[i], StoplampModif::HITAM) << "texture row 0 stays black";
    for (int r = 0; r < 32; ++r) EXPECT_EQ(sl->_buf[63 + 64 * r], StoplampModif::HITAM);
    bersih();
    // The same for the outline heart, this time against the right and top edges; texture rows 30
    // and 31 lie above the screen.
    sl->HatiGaris(60, 27, 30, 1.4, StoplampModif::PINK_MUDA);
    EXPECT_GT(menyala(sl->_buf), 10);
    for (int r = 30; r < 32; ++r)
        for (int c = 0; c < 64; ++c) EXPECT_EQ(sl->_buf[c + 64 * r], StoplampModif::HITAM);
    struct Kasus {
        int ukuran;
        int sel;
    };
    // Three pictures cover all sizes: 3 cells up to size 4, 13 cells for 5 and 6, and 27 from 7
    // up. The rows stand on both sides of each change.
    for (const Kasus& k : {Kasus{3, 3}, {4, 3}, {5, 13}, {6, 13}, {7, 27}, {9, 27}}) {
        bersih();
        sl->HatiKecil(k.ukuran, 30, 14, StoplampModif::BIRU);
        EXPECT_EQ(menyala(sl->_buf), k.sel) << k.ukuran;
    }
    // The large picture gets one pure white glint in the bright red but none in the darker red of
    // 120.
    for (const auto& [w, kilau] : {std::pair{StoplampModif::MERAH_HATI, 1}, {W{120, 0, 0, 255}, 0}}) {
        bersih();
        sl->HatiKecil(7, 30, 14, w);
        EXPECT_EQ(hitungWarna(sl->_buf, StoplampModif::PUTIH_MURNI), kilau) << int(w.r);
    }
    // Stars never sit in the kept band (a bright one's glow reaches one cell in).
    for (int i = 0; i < 400; ++i) {
        bersih();
        // The last two arguments, 20 and 42, bound the kept band. The glow may light its edge
        // columns, so 21 to 41 are the ones that must stay dark, over 400 moments spread across
        // nearly 15 s.
        sl->Kelip(i * 0.037, 3, 7, StoplampModif::PUTIH_MURNI, 0, 62, 12, 27, 20, 42);
        ASSERT_EQ(menyala(sl->_buf, 21, 41), 0) << i;
    }
}

TEST_F(Stoplamp, TheAnimationsMeetTheirMarks) {
    Motor m = motor();
    StoplampModif* sl = m.model->addComponent<StoplampModif>();
    // The eyes: thinnest at 0.09 s (blink level 0), fully open from 0.18 s.
    const int tipis = menyala(sl->DevGambar(StoplampModif::A_MATA, 0.09, false, false, false));
    const int buka = menyala(sl->DevGambar(StoplampModif::A_MATA, 0.5, false, false, false));
    EXPECT_LT(tipis * 2, buka);
    // Above 4096 the key holds the animation's own state, and for the eyes / 16 of that is the
    // blink level from 0 to 8. Levels that look different need different keys, as a tick with an
    // unchanged key draws nothing new.
    EXPECT_EQ((sl->KunciFrame(StoplampModif::A_MATA, 0.09, false, false, false) / 4096) / 16, 0);
    EXPECT_EQ((sl->KunciFrame(StoplampModif::A_MATA, 0.5, false, false, false) / 4096) / 16, 8);
    // The emoji face: a row lower for the first 0.12 s of a stage; the surprise stands on row 20 for 0.3 s.
    struct Baris {
        double tl;
        int ey;
    };
    // The times stand 0.01 s on either side of each change: 1.5 + 0.12 = 1.62 and 7.5 + 0.3 = 7.8.
    // The face rests on row 19 afterwards.
    for (const Baris& b : {Baris{1.5, 18}, {1.61, 18}, {1.63, 19}, {7.5, 20}, {7.79, 20}, {7.81, 19}}) {
        sl->DevGambar(StoplampModif::A_EMOJI, b.tl, false, false, false);
        EXPECT_EQ(sl->_ey, b.ey) << b.tl;
    }
    // The filling heart: nothing outside the heart and gauge before 3.6 s; fading out from 5.4 s.
    for (double tl : {0.0, 1.0, 3.2, 3.59}) {
        const auto& buf = sl->DevGambar(StoplampModif::A_LOVE_ISI, tl, false, false, false);
        // Subtracts the heart's box and the gauge's box from the whole screen. They share no row
        // (9 to 28 and 2 to 8), so no cell is taken away twice and any remainder is light outside
        // them.
        EXPECT_EQ(menyala(buf) - menyala(buf, 22, 40, 9, 28) - menyala(buf, 28, 34, 2, 8), 0) << tl;
    }
    // The strongest red inside the heart's box, used to follow the fade.
    const auto puncak = [&](double tl) {
        int p = 0;
        const auto& buf = sl->DevGambar(StoplampModif::A_LOVE_ISI, tl, false, false, false);
        for (int r = 9; r <= 28; ++r)
            for (int c = 22; c <= 40; ++c) p = std::max<int>(p, buf[c + 64 * (r + 1)].r);
        return p;
    };
    EXPECT_EQ(puncak(5.3), 255);
    // The fade runs from 5.4 to 6.0 s, so 5.7 is halfway: 255 / 2 is about 127, with 2 left for
    // rounding.
    EXPECT_NEAR(puncak(5.7), 127, 2);
    EXPECT_EQ(menyala(sl->DevGambar(StoplampModif::A_LOVE_ISI, 6.0, false, false, false), 22, 40, 9, 28), 0);
    // The cat walks in from wholly off the screen (x = -16), shows its right edge, and leaves past it (x = 66).
    EXPECT_EQ(menyala(sl->DevGambar(StoplampModif::A_OYEN, 0, false, false, false)), 0);
    const auto& masuk = sl->DevGambar(StoplampModif::A_OYEN, 0.5, false, false, false);  // x = -10
    EXPECT_GT(menyala(masuk, 0, 4), 0);
    // With x = -10 the lit cells end at column 4, so the cat reaches 14 columns right of x. At x =
    // -16 that is column -2, which is why the first frame is empty.
    EXPECT_EQ(menyala(masuk, 5, 62), 0);
    const auto& keluar = sl->DevGambar(StoplampModif::A_OYEN, 10.5, false, false, false);  // x = 59
    EXPECT_GT(menyala(keluar, 59, 62), 0);
    // The tail reaches two columns left of x, so at x = 66 it stands at 64, past the last column
    // 62, and the final frame is empty too.
    EXPECT_EQ(menyala(keluar, 0, 56), 0) << "the wagging tail reaches 57";
    EXPECT_EQ(menyala(sl->DevGambar(StoplampModif::A_OYEN, 11, false, false, false)), 0);
}

// The screen against a reference written from the lamp's rules alone (data/stoplamp_ref.py).
TEST_F(Stoplamp, FramesMatchTheIndependentReference) {
    std::ifstream in(std::string(ZUP_LIGHTS_TEST_DATA) + "/stoplamp_ref.txt");
    ASSERT_TRUE(in) << "reference missing";
    // Each entry of the reference file is a frame name followed by its cells as one long hex
    // string.
    std::map<std::string, std::string> ref;
    std::string nama, hex;
    while (in >> nama >> hex) ref[nama] = hex;
    Motor m = motor();
    StoplampModif* sl = m.model->addComponent<StoplampModif>();
    sl->teksDefault = "halo zup";
    struct Kasus {
        const char* nama;
        int anim;
        double tl;
        bool rem, kiri;
        double t;
    };
    for (const Kasus& k : {Kasus{"mata-0.09", StoplampModif::A_MATA, 0.09, false, false, 0},
                           {"teks-1-rem", StoplampModif::A_TEKS, 1.0, true, false, 0},
                           {"love-detak-0.24", StoplampModif::A_LOVE_DETAK, 0.24, false, false, 0},
                           {"parade-3", StoplampModif::A_EMOJI_PARADE, 3.0, false, false, 0},
                           {"panah-fase-4", StoplampModif::A_MATA, 0.5, false, true, 4.5 / 14}}) {
        // 64 x 32 cells of eight hex digits each. Looking up a name absent from the file yields an
        // empty string, so this stops the test before compare is given a position past the end.
        ASSERT_EQ(ref[k.nama].size(), 2048u * 8) << k.nama;
        // Sets the phase of the arrows: 4.5 / 14 is the middle of step 4. The other frames show no
        // signal.
        sl->_t = k.t;
        const auto& buf = sl->DevGambar(k.anim, k.tl, k.rem, k.kiri, false);
        int beda = 0, pertama = -1;
        for (size_t i = 0; i < 2048; ++i) {
            // Eight digits, two each for red, green, blue and alpha, plus the terminating zero.
            char s[9];
            std::snprintf(s, sizeof s, "%02x%02x%02x%02x", buf[i].r, buf[i].g, buf[i].b, buf[i].a);
            // The border cells are compared too, so a stray pixel outside the screen also counts
            // as a difference.
            if (ref[k.nama].compare(i * 8, 8, s) != 0) {
                ++beda;
                if (pertama < 0) pertama = static_cast<int>(i);
            }
        }
        // Turns the index back into screen coordinates: 70 is cell 6 in row 0, and row -1 means
        // the border below the screen.
        EXPECT_EQ(beda, 0) << k.nama << ": first at cell " << pertama % 64 << ", row " << pertama / 64 - 1;
    }
}

}  // namespace
}  // namespace zup::game::test
