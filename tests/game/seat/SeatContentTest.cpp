// The shipped seat content: each shapeable bike's seat model finds its readable copy by mesh key,
// the catalogue lists those seats, and BEAT's floor data fits its seat.
#include <gtest/gtest.h>

#include <cmath>

#include "game/seat/JokPapasKatalog.h"
#include "game/seat/JokPapasLantai.h"
#include "game/seat/SumberJok.h"
#include "platform/anim/GltfModel.h"
#include "platform/core/Resources.h"
#include "platform/fs/Files.h"
#include "platform/json/JsonValue.h"
#include "platform/render/Mesh.h"

using namespace zup;
using namespace zup::game;

namespace {

// Checks that the shipped seat models, their readable copies, the catalogue and the floor data
// agree with each other. The fixture points Resources at the content folder and puts the former
// root back afterwards; the static seat caches are dropped at both ends, so nothing found under
// one root is used under the other. A test loads a model, takes its mesh and follows the mesh key
// to the rest, so a model exported with another name, vertex count or size fails here.
class SeatContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before anything is changed, since TearDown has to restore exactly this root.
        lama_ = Resources::contentRoot();
        Resources::reset();
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        SumberJok::LupakanCache();
        JokPapasLantai::LupakanCache();
        JokPapasKatalog::Lupakan();
    }
    void TearDown() override {
        Resources::reset();
        Resources::setContentRoot(lama_);
        SumberJok::LupakanCache();
        JokPapasLantai::LupakanCache();
        JokPapasKatalog::Lupakan();
    }
    std::string lama_;
};

}  // namespace

TEST_F(SeatContentTest, EachShapeableSeatFindsItsCopyWithAFloorAndIsInTheCatalogue) {
    struct Jok {
        const char* model;
        const char* motor;
        const char* template_;
    } jok[] = {{"Models/Motor/JokBeat_STD", "BEAT", "Parts/JokBeat/JOKBEAT_RACING.json"},
               {"Models/Motor/JokJupiterZ_CUSTOM", "JUPITERZ", "Parts/JokJupiterZ/JOKJUPITERZ_STD.json"},
               {"Models/Motor/JokCbr250rr_RACING", "CBR250RR", "Parts/JokCbr250rr/JOKCBR250RR_CUSTOM.json"}};
    // An exact count: a seat added to the catalogue needs a row in the table above as well.
    ASSERT_EQ(JokPapasKatalog::Jumlah(), 3);
    for (const Jok& j : jok) {
        auto model = GltfModel::load(j.model);
        ASSERT_TRUE(model) << j.model;
        ASSERT_EQ(model->meshes().size(), 1u);
        const Mesh* mesh = model->meshes()[0].get();
        auto q = SumberJok::Ambil(mesh);
        ASSERT_NE(q, nullptr) << SumberJok::KunciMesh(mesh);
        // Shaped points go back to the shown mesh by index, so the copy must have as many vertices
        // as the model.
        EXPECT_EQ(q->pos.size(), static_cast<size_t>(mesh->vertexCount()));
        EXPECT_TRUE(q->AdaLantai());
        EXPECT_EQ(q->uv.size(), q->pos.size()) << "a picture and a skin need the seat's texture layout";
        // A negative index means the key is not listed, so it must be ruled out before Ke(i) is
        // read.
        const int i = JokPapasKatalog::Indeks(q->kunci);
        ASSERT_GE(i, 0) << q->kunci;
        EXPECT_EQ(JokPapasKatalog::Ke(i)->motor, j.motor);
        // The seat mesh itself is the seat's livery slot.
        auto teks = Files::readAll(std::string(ZUP_CONTENT_DIR) + "/" + j.template_);
        ASSERT_TRUE(teks);
        EXPECT_NE(teks->find("\"livery\""), std::string::npos) << j.template_;
        EXPECT_EQ(teks->find("Livery_Jok"), std::string::npos) << j.template_;
    }
}

TEST_F(SeatContentTest, BeatsFloorKeepsTheSeatOverItsFairingAndHidesThePartsUnderIt) {
    auto model = GltfModel::load("Models/Motor/JokBeat_STD");
    ASSERT_TRUE(model);
    auto q = SumberJok::Ambil(model->meshes()[0].get());
    ASSERT_NE(q, nullptr);
    // The vertex count goes along because the floor holds one limit per vertex and is read by the
    // seat's own indices.
    auto d = JokPapasLantai::Ambil(q->kunci, "BEAT", static_cast<int>(q->pos.size()));
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->sembunyi.size(), 2u);
    EXPECT_EQ(d->sembunyi[0], "*Tangki");
    EXPECT_EQ(d->sembunyi[1].rfind("Rotator/", 0), 0u);
    int lebihTinggi = 0;
    for (size_t i = 0; i < q->pos.size(); ++i)
        if (std::isfinite(d->batas[i]) && std::isfinite(q->lantai[i])) lebihTinggi += d->batas[i] > q->lantai[i];
    EXPECT_GT(lebihTinggi, 20) << "the fairing lifts BEAT's floor over the seat's own";
    // The floor belongs to a seat and a bike together: the same seat asked for under another bike
    // id has none.
    EXPECT_EQ(JokPapasLantai::Ambil(q->kunci, "JUPITERZ", static_cast<int>(q->pos.size())), nullptr);
}
