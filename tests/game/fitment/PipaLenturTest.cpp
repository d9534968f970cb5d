// Bent pipes: the plan of a pipe made for another bike (neck on the port, limited turn and shift
// towards this bike's silencer spot), the stiff length and weights along the centre line, and the
// shared bent meshes.
#include <gtest/gtest.h>

#include <cmath>

#include "game/fitment/KnalpotJalur.h"
#include "game/fitment/KnalpotLintas.h"
#include "game/fitment/PipaLentur.h"
#include "platform/core/Core.h"
#include "platform/core/GameObject.h"
#include "platform/fs/Files.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

using J = KnalpotJalur;

// Registers one bike and one foreign pipe whose numbers fit each other exactly, so that each test
// disturbs a chosen value. The data sits in isi; a test edits it, calls daftar to register it and
// then hitung to get the plan.
class PipaTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-pipa-lentur-test-");
        playEmptyScene("UjiPipa");
        PipaLentur::Reset();
        // The bending switch is static, so it is set here and again in TearDown, and tests that
        // need bending turn it on themselves.
        PipaLentur::TEKUK_OTOMATIS = false;
        KnalpotLintas::Isi mount;
        // Both bikes get the same mount at scale 1, so changing from the pipe's home mount to
        // Beat's adds no turn or scale of its own.
        mount.daftar.push_back({"Beat", "BEAT", "ExhaustPipe", KnalpotLintas::Rot{}, 1});
        mount.daftar.push_back({"Cbr250rr", "CBR250RR", "ExhaustPipe", KnalpotLintas::Rot{}, 1});
        KnalpotLintas::Daftarkan(mount);
        isi.motor.push_back(motor);
        isi.pipa.push_back(pipa);
        J::Daftarkan(isi);
    }
    void TearDown() override {
        PipaLentur::TEKUK_OTOMATIS = false;
        PipaLentur::Reset();
        J::Daftarkan(std::nullopt);
        KnalpotLintas::Daftarkan(std::nullopt);
    }
    // Edits to isi are followed by this call, since the plan is worked out from the registered
    // tables.
    void daftar() { J::Daftarkan(isi); }
    // Asks for the Cbr pipe in Beat's exhaust slot. A null atur means there are no settings for
    // this pair of bike and pipe.
    bool hitung(PipaLentur::Rencana& r, const J::Atur* atur = nullptr) {
        return PipaLentur::Hitung("Beat", "BEAT", MotorPartType::ExhaustPipe, "HEADER_CBR", atur, r);
    }

    // A straight 1 m pipe along +x from the outlet (0) to the neck (1, 0, 0).
    J::Pipa pipa{"HEADER_CBR", "Cbr250rr", 1, J::V3{1, 0, 0}, J::V3{0, 0, 0}, {{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}}, {}, {}};
    // The port is at x = 0.2 and the silencer spot at x = -0.8 on the same height. They lie 1 m
    // apart, just the pipe's length, so with the neck on the port the outlet already meets the
    // target.
    J::Motor motor{"Beat", "KNALPOT_BEAT", J::V3{0.2f, 0.3f, 0}, J::V3{-0.8f, 0.3f, 0}, std::nullopt, 0, std::nullopt};
    J::Isi isi;
};

TEST_F(PipaTest, ThePlanPutsTheNeckOnThePortAndMissingDataGivesNone) {
    PipaLentur::Rencana r;
    ASSERT_TRUE(hitung(r));
    // The neck (1, 0, 0) must land on (0.2, 0.3, 0), which here is a plain shift by (-0.8, 0.3,
    // 0).
    EXPECT_NEAR((r.lokal.multiplyPoint3x4({1, 0, 0}) - Vector3{0.2f, 0.3f, 0}).magnitude(), 0, 1e-5f);
    EXPECT_NEAR(r.putarDerajat, 0, 1e-3f) << "the socket already points at the target";
    EXPECT_FALSE(r.perluTekuk) << "automatic bending is off";
    struct Kasus {
        const char* apa;
        std::function<void()> rusak;
    };
    // The first case differs from the rest: nothing is missing there, but pipaBawaan names this
    // pipe as the bike's own, and such a pipe gets no plan.
    const Kasus kasus[] = {
        {"own pipe", [&] { isi.motor[0].pipaBawaan = "HEADER_CBR"; }},
        {"one centre-line point", [&] { isi.pipa[0].garis.resize(1); }},
        {"no port", [&] { isi.motor[0].lubangM.reset(); }},
        {"no home bike", [&] { isi.pipa[0].motorAsal.clear(); }},
        {"zero home scale", [&] { isi.pipa[0].skalaAsal = 0; }},
    };
    for (const Kasus& k : kasus) {
        SetUp();
        k.rusak();
        daftar();
        PipaLentur::Rencana x;
        EXPECT_FALSE(hitung(x)) << k.apa;
    }
}

TEST_F(PipaTest, TurnAndShiftAreCutToTheirLimits) {
    PipaLentur::TEKUK_OTOMATIS = true;
    // The silencer spot 40 degrees round the port from where the socket lands.
    const float a = 40 * 3.14159265f / 180;
    // The spot stays 1 m from the port, so only a turn is asked for and no shift along the line.
    isi.motor[0].targetM = J::V3{0.2f - std::cos(a), 0.3f + std::sin(a), 0};
    daftar();
    PipaLentur::Rencana r;
    ASSERT_TRUE(hitung(r));
    // Of the 40 degrees asked for, the default limit lets 25 through.
    EXPECT_NEAR(r.putarDerajat, 25, 1e-2f);
    const J::Atur bawaan{"Beat", "HEADER_CBR", 0, -1, -1, 1};
    PipaLentur::Rencana r2;
    ASSERT_TRUE(hitung(r2, &bawaan));
    EXPECT_NEAR(r2.putarDerajat, 25, 1e-2f) << "-1 means the default limit";
    // A 0.5 m shift along the line on a 0.3 m bendable length (1 m line, stiff 0.7): 0.6 x 0.3 = 0.18.
    SetUp();
    PipaLentur::TEKUK_OTOMATIS = true;
    isi.pipa[0].garis = {{0, 0, 0}, {0.7f, 0, 0}, {1, 0, 0}};
    // The radius stays at 0.05 up to the point at 0.7 m and drops after it, which makes the first
    // 0.7 m stiff.
    isi.pipa[0].jari = {0.05f, 0.05f, 0.02f};
    // The outlet lands at x = -0.8, so a spot at x = -1.3 asks for a shift of 0.5 m.
    isi.motor[0].targetM = J::V3{-1.3f, 0.3f, 0};
    daftar();
    PipaLentur::Rencana g;
    ASSERT_TRUE(hitung(g));
    EXPECT_NEAR(g.uTotal - g.uKaku, 0.3f, 1e-4f);
    EXPECT_NEAR(g.geserM, 0.18f, 1e-4f);
    // What the limit cuts off is reported as the remaining miss: 0.5 - 0.18 = 0.32.
    EXPECT_NEAR(g.melesetM, 0.32f, 1e-3f);
    EXPECT_TRUE(g.perluTekuk);
    // 2 mm and 0.2 degrees need no bend even when bending is on.
    SetUp();
    PipaLentur::TEKUK_OTOMATIS = true;
    isi.motor[0].targetM = J::V3{-0.802f, 0.3f, 0};
    daftar();
    PipaLentur::Rencana kecil;
    ASSERT_TRUE(hitung(kecil));
    // The small shift is still reported in the plan; only the decision to bend is left out.
    EXPECT_NEAR(kecil.geserM, 0.002f, 1e-4f);
    EXPECT_FALSE(kecil.perluTekuk);
}

// Weight 1 moves fully with the outlet end and weight 0 stays with the neck. The stiff part is
// measured from the outlet, where the centre line starts.
TEST_F(PipaTest, StiffLengthAndWeightsFollowTheRadii) {
    J::Pipa p = pipa;
    p.garis = {{0, 0, 0}, {0.2f, 0, 0}, {0.4f, 0, 0}, {0.6f, 0, 0}, {0.8f, 0, 0}, {1, 0, 0}};
    // The radius drops between the points at 0.4 and 0.6, and the last thick point sets the stiff
    // length of 0.4.
    p.jari = {0.05f, 0.05f, 0.05f, 0.02f, 0.02f, 0.02f};
    PipaLentur::Rencana r;
    PipaLentur::SiapkanGaris(p, r);
    EXPECT_NEAR(r.uTotal, 1, 1e-5f);
    EXPECT_NEAR(r.uKaku, 0.4f, 1e-5f);
    // The point lies 5 cm off the centre line. Its weight comes from its place along the line,
    // 0.1, which is within the stiff 0.4.
    EXPECT_FLOAT_EQ(PipaLentur::Bobot(r, {0.1f, 0.05f, 0}), 1);
    EXPECT_NEAR(PipaLentur::Bobot(r, {0.7f, 0, 0}), 0.5f, 1e-5f) << "halfway between stiff and total";
    // The neck must have no weight, or bending would pull it off the port.
    EXPECT_NEAR(PipaLentur::Bobot(r, {1, 0, 0}), 0, 1e-6f);
    // Without radii the stiff length is 0.15 of the line; never above 0.7 of it.
    p.jari.clear();
    PipaLentur::SiapkanGaris(p, r);
    EXPECT_NEAR(r.uKaku, 0.15f, 1e-5f);
    // Thick points reach 0.8 here, so the result is cut to 0.7. That always leaves some length to
    // bend.
    p.jari = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.02f};
    PipaLentur::SiapkanGaris(p, r);
    EXPECT_NEAR(r.uKaku, 0.7f, 1e-5f);
}

TEST_F(PipaTest, AFarPortWarnsOncePerBike) {
    isi.motor[0].lubangM = J::V3{1.5f, 0, 0};
    daftar();
    // Capturing starts before the first call, because the warning comes only once and would be
    // missed later.
    LogCapture log;
    PipaLentur::Rencana r;
    EXPECT_FALSE(hitung(r));
    EXPECT_FALSE(hitung(r));
    int n = 0;
    for (const auto& l : log.lines())
        if (l.text.find("[PipaLentur] lubang knalpot Beat 1.5 m dari mount (data KnalpotJalur.json ngaco) "
                        "\xE2\x86\x92 pipa ga dipindah, cara lama.") != std::string::npos)
            ++n;
    EXPECT_EQ(n, 1);
}

TEST_F(PipaTest, BentMeshesAreSharedAndFreedWithTheirLastPipe) {
    // Each pipe object carries a cube mesh, which stands for the pipe's shape; the plan does not
    // depend on it.
    auto pipaObjek = [](const char* nama) {
        GameObject* g = GameObject::create(nama);
        g->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
        return g;
    };
    PipaLentur::Rencana r;
    ASSERT_TRUE(hitung(r));
    // Bending off: placed only, nothing read or tracked.
    GameObject* a = pipaObjek("A");
    // Keeps the authored mesh, so that the later comparisons can tell a bent copy from it.
    const auto asli = a->getComponent<MeshFilter>()->sharedMesh;
    EXPECT_TRUE(PipaLentur::Terapkan(*a, r));
    EXPECT_EQ(a->getComponent<MeshFilter>()->sharedMesh, asli);
    EXPECT_FALSE(a->getComponent<PipaLenturJejak>());
    EXPECT_TRUE(PipaLentur::Cache().empty());
    // Bending is forced by editing the plan: a lift of 0.1 m as the full transform, with no need
    // for target data that would ask for a bend.
    r.perluTekuk = true;
    r.penuh = Matrix4x4::translate({0, 0.1f, 0});
    GameObject* b = pipaObjek("B");
    ASSERT_TRUE(PipaLentur::Terapkan(*a, r));
    ASSERT_TRUE(PipaLentur::Terapkan(*b, r));
    ASSERT_EQ(PipaLentur::Cache().size(), 1u);
    EXPECT_EQ(a->getComponent<MeshFilter>()->sharedMesh, b->getComponent<MeshFilter>()->sharedMesh);
    EXPECT_NE(a->getComponent<MeshFilter>()->sharedMesh, asli);
    // The entry counts its users, one for each of the two pipes.
    EXPECT_EQ(PipaLentur::Cache().begin()->second.pakai, 2);
    destroy(a);
    // destroy takes effect when a frame runs, so the count can be checked only after one. The
    // first pipe's end leaves the entry to the second.
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(PipaLentur::Cache().size(), 1u);
    destroy(b);
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_TRUE(PipaLentur::Cache().empty());
}


// The shipped route rows: the sport bike's header fitted on BEAT lands with its neck on BEAT's port,
// at its home mount's turn and scale; its route row matches the header part's own points, and the
// plan would bend its socket towards BEAT's silencer spot when automatic bending is on.
TEST_F(PipaTest, TheShippedHeaderLandsOnBeatsPortAndMatchesItsPart) {
    std::string error;
    auto baca = [](const char* f) { return Files::readAll(std::string(ZUP_CONTENT_DIR) + "/" + f).value_or(""); };
    auto jalur = J::Baca(baca("KnalpotJalur.json"), error);
    ASSERT_TRUE(jalur) << error;
    auto mount = KnalpotLintas::Baca(baca("KnalpotLintas.json"), error);
    ASSERT_TRUE(mount) << error;
    J::Daftarkan(*jalur);
    KnalpotLintas::Daftarkan(*mount);
    const J::Motor* beat = J::CariMotor("Beat");
    const J::Pipa* header = J::CariPipa("HEADER_CBR250RR");
    // The checks below read all of these without testing them again, so the test stops here if any
    // is absent.
    ASSERT_TRUE(beat && header && beat->lubangM && beat->targetM && header->leher && header->socket);
    // One radius is needed for each centre-line point, as both lists are read by the same index.
    EXPECT_EQ(header->jari.size(), header->garis.size());
    PipaLentur::Rencana r;
    ASSERT_TRUE(PipaLentur::Hitung("Beat", "BEAT", MotorPartType::ExhaustPipe, "HEADER_CBR250RR", r));
    EXPECT_LT((r.lokal.multiplyPoint3x4(J::V(header->leher)) - J::V(beat->lubangM)).magnitude(), 1e-5f);
    EXPECT_NEAR(r.skala, 1, 1e-6f);
    EXPECT_FALSE(r.perluTekuk);
    EXPECT_FALSE(PipaLentur::Hitung("Beat", "BEAT", MotorPartType::ExhaustPipe, "EXHAUSTPIPE_STD", r))
        << "BEAT's own pipe gets no plan";
    EXPECT_FALSE(PipaLentur::Hitung("Cbr250rr", "CBR250RR", MotorPartType::ExhaustPipe, "HEADER_CBR250RR", r))
        << "at home the header keeps its own mount";

    // The route row's line runs from the outlet (the socket) to the neck, as the part's points do.
    EXPECT_LT((J::V(header->garis.front()) - J::V(header->socket)).magnitude(), 1e-4f);
    EXPECT_LT((J::V(header->garis.back()) - J::V(header->leher)).magnitude(), 1e-4f);
    auto part = JsonValue::parse(baca("Parts/Header/HEADER_CBR250RR.json"));
    ASSERT_TRUE(part);
    const JsonValue* t = part->find("template");
    const JsonValue* data = t ? t->find("selangLentur") : nullptr;
    ASSERT_TRUE(data && data->find("posBawaan"));
    const JsonValue& pos = *data->find("posBawaan");
    ASSERT_EQ(pos.size(), 7u);
    // A missing coordinate reads as 9, far from where a pipe point can be, so it fails the
    // distance checks. A default of 0 could pass unnoticed.
    auto titik = [&](size_t i) {
        return Vector3{pos.at(i).at(0).asFloat().value_or(9), pos.at(i).at(1).asFloat().value_or(9),
                       pos.at(i).at(2).asFloat().value_or(9)};
    };
    // The part counts its points from the neck to the socket, the other way round from the route
    // row, whose line starts at the socket. So point 0 is compared with the neck and point 6 with
    // the socket.
    EXPECT_LT((titik(0) - J::V(header->leher)).magnitude(), 1e-5f);
    EXPECT_LT((titik(6) - J::V(header->socket)).magnitude(), 1e-5f);
    EXPECT_TRUE(data->find("kunciTebal") && data->find("kunciTebal")->asBool().value_or(false));
    EXPECT_TRUE(data->find("ikutKepala"));

    // Turned on only now, because the plan above had to show the header unbent.
    PipaLentur::TEKUK_OTOMATIS = true;
    PipaLentur::Rencana tekuk;
    ASSERT_TRUE(PipaLentur::Hitung("Beat", "BEAT", MotorPartType::ExhaustPipe, "HEADER_CBR250RR", tekuk));
    // lokal only places the pipe, without the bend, so this is the miss before bending. melesetM
    // is what is left after it.
    const float sebelum = (tekuk.lokal.multiplyPoint3x4(J::V(header->socket)) - J::V(beat->targetM)).magnitude();
    EXPECT_GT(sebelum, 0.01f) << "the header's socket misses BEAT's silencer spot unbent";
    EXPECT_TRUE(tekuk.perluTekuk);
    EXPECT_LT(tekuk.melesetM, 0.5f * sebelum) << "the bend brings it most of the way";
}

}  // namespace
}  // namespace zup::game::test
