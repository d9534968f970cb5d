// The seat editor in the running game: reached from the lobby through MODIF, the seat rail and
// BEAT's seat chip; its model, shape, position and skin stored in BEAT's seat file, a new model
// named in the model file, the template picture in the gallery; a second run rides with the
// shaped seat. Another bike's seat chip fits that bike's seat on BEAT, lined up.
#include <gtest/gtest.h>

#include <cmath>

#include "GameRun.h"
#include "platform/image/ImageCodec.h"
#include "platform/json/JsonValue.h"

using namespace zup::test;

namespace {

std::vector<std::string> jalankan(const std::string& script, const std::filesystem::path& d, const std::string& shot) {
    return {"--headless", "--fixed-dt", "0.02", "--script", dataFile(script), "--data-dir", d.string(),
            "--size", "1280x720", "--screenshot", (d / shot).string()};
}

float angka(const zup::JsonValue& o, const char* kunci) { return o.floatOr(kunci, -99); }

}  // namespace

TEST(JokEditorRun, TheEditorStoresTheSeatNamesAModelSavesTheTemplateAndTheRideKeepsTheSeat) {
    const auto dir = freshDir("zup-jok-editor-");
    const auto lintas = freshDir("zup-jok-lintas-");
    GameProcess edit(jalankan("jok-editor.txt", dir, "panel.png"), dir / "log.txt");
    GameProcess lain(jalankan("jok-lintas.txt", lintas, "lintas.png"), lintas / "log.txt");
    ASSERT_EQ(edit.wait(120000), 0);
    ASSERT_EQ(lain.wait(120000), 0);
    const std::string log = edit.log();
    EXPECT_EQ(log.find("no UI object"), std::string::npos) << "every tapped object was there\n" << log;
    EXPECT_EQ(log.find("timed out"), std::string::npos) << log;

    // The seat file: "Papas" with the seat part moved, the seat moved forward, colour 4, "Kilap".
    auto jok = zup::JsonValue::parse(readText(dir / "data" / "jokpapas_BEAT.json"));
    ASSERT_TRUE(jok) << log;
    const zup::JsonValue* daftar = jok->find("daftar");
    ASSERT_TRUE(daftar && daftar->size() == 1) << log;
    const zup::JsonValue& s = daftar->at(0);
    EXPECT_EQ(s.stringOr("idJok"), "JOKBEAT_STD");
    EXPECT_FLOAT_EQ(angka(s, "papasBelakang"), 0.5f) << "the Papas model";
    const float dudukan = angka(s, "papasDepan");
    EXPECT_GT(std::fabs(dudukan - 0.6f), 0.02f) << "the \"Dudukan\" slider moved it";
    EXPECT_GT(angka(s, "posMaju"), 0.02f);
    EXPECT_EQ(angka(s, "warnaKulit"), 4);
    EXPECT_EQ(angka(s, "bahan"), 1);
    EXPECT_EQ(angka(s, "motif"), 0) << "the picture skin was only looked at, never saved";

    // The model file: the ten built-in shapes and the new one.
    auto model = zup::JsonValue::parse(readText(dir / "data" / "jokpapas__model.json"));
    ASSERT_TRUE(model) << log;
    const zup::JsonValue* m = model->find("daftar");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->size(), 11u);
    EXPECT_EQ(m->at(10).stringOr("nama"), "Jok balap");
    EXPECT_FLOAT_EQ(m->at(10).find("bentuk")->floatOr("papasDepan", -9), dudukan) << "the shape in force";

    // The template in the app's album.
    const auto png = dir / "gallery" / "Zup" / "ZUP_TemplateJok_BEAT.png";
    auto img = zup::ImageCodec::decode(readText(png));
    ASSERT_TRUE(img) << png << "\n" << log;
    EXPECT_EQ(img->width, 1024);
    EXPECT_EQ(img->height, 1024);
    EXPECT_NE(log.find("Template tersimpan di galeri. Gambar di atasnya, lalu tekan PASANG GAMBAR."), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "panel.png"));

    // Another bike's seat chip: JupiterZ's stock seat on BEAT, lined up on BEAT's seat.
    const std::string logLain = lain.log();
    EXPECT_NE(logLain.find("[JokLintas] JOKJUPITERZ_STD (JokJupiterZ) diratakan di BEAT: posisi ("), std::string::npos)
        << logLain;

    // The ride keeps the shaped seat.
    GameProcess ride(jalankan("jok-papas.txt", dir, "ride.png"), dir / "log-ride.txt");
    ASSERT_EQ(ride.wait(120000), 0);
    const std::string logRide = ride.log();
    const size_t jalan = logRide.find("[Scene] loaded SCENEGAMEPLAY");
    ASSERT_NE(jalan, std::string::npos) << logRide;
    EXPECT_NE(logRide.find("[JOK-PAPAS] jok BEAT diterapkan: papasDepan ", jalan), std::string::npos) << logRide;
    EXPECT_NE(logRide.find("warnaKulit 4, bahan 1", jalan), std::string::npos) << logRide;
    if (!HasFailure())
        for (const auto& d : {dir, lintas}) std::filesystem::remove_all(d);
}
