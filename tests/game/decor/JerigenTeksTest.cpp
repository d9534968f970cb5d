// The jerry-can lettering: its stored string read and written, the cleaning of a piece's text,
// the drawing on the can's label and what another player's bike shows.
#include <gtest/gtest.h>

#include "DecorFixture.h"
#include "game/decor/JerigenTeks.h"
#include "platform/log/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/uidraw/WorldText.h"

namespace zup::game::test {
namespace {

using J = JerigenTeks;
using T = MotorPartType;

// Fields not set here keep their defaults, which are written as font 0, colour 141414, x 0, size
// 0.35 and turn 0.
J::Potong potong(std::string teks, float y = 0) {
    J::Potong p;
    p.teks = std::move(teks);
    p.y = y;
    return p;
}

TEST(JerigenTeksString, RecordsReadClampedAndWrapped) {
    // After the leading 2 a record reads font|colour|x|y|size|turn|Base64 text. Here every value
    // but the text is out of range: font 7 and the bad colour fall back to their defaults, x 1
    // stops at 0.085, y -1 at -0.095 and size 9 at 1.2, while turn 540 wraps to -180 instead of
    // being clamped.
    J::Isi a = J::Urai("2;7|ZZZZZZ|1|-1|9|540|YWJj");
    ASSERT_EQ(a.potong.size(), 1u);
    const J::Potong& p = a.potong[0];
    EXPECT_EQ(p.font, 0);
    EXPECT_EQ(J::Hex(p.warna), "141414");
    EXPECT_FLOAT_EQ(p.x, 0.085f);
    EXPECT_FLOAT_EQ(p.y, -0.095f);
    EXPECT_FLOAT_EQ(p.ukuran, 1.2f);
    EXPECT_FLOAT_EQ(p.putar, -180);
    EXPECT_EQ(p.teks, "abc");

    // The earlier three-field form: one centred piece.
    J::Isi lama = J::Urai("0|D01C1C|YWJj");
    ASSERT_EQ(lama.potong.size(), 1u);
    EXPECT_EQ(J::Hex(lama.potong[0].warna), "D01C1C");
    EXPECT_EQ(lama.potong[0].x, 0);
    EXPECT_EQ(lama.potong[0].y, 0);
    EXPECT_FLOAT_EQ(lama.potong[0].ukuran, 0.35f);
    EXPECT_EQ(lama.potong[0].teks, "abc");

    struct Putar {
        const char* teks;
        float hasil;
    };
    // Turns wrap into a range that includes -180 but not 180: 180 - 360 = -180 and -190 + 360 =
    // 170. 179.99999 must land on -180 too, so a value that rounds up to 180 may not escape the
    // wrap. 1e40 does not fit a float and reads as 0, like the unreadable ones.
    for (Putar k : {Putar{"180", -180}, Putar{"-190", 170}, Putar{"-180", -180}, Putar{"45.5", 45.5f},
                    Putar{"NaN", 0}, Putar{"Infinity", 0}, Putar{"1e40", 0}, Putar{"x", 0}, Putar{"179.99999", -180},
                    Putar{"540", -180}}) {
        J::Isi i = J::Urai(std::string("2;0|D01C1C|0|0|0.35|") + k.teks + "|YWJj");
        ASSERT_EQ(i.potong.size(), 1u) << k.teks;
        EXPECT_FLOAT_EQ(i.potong[0].putar, k.hasil) << k.teks;
    }
    // Whatever turn is read writes a text that reads back to itself, huge ones included.
    for (const char* teks : {"180", "179.99999", "-180.00004", "5888888888888888840", "123456.789", "0.00005"}) {
        // The second writing is compared with the first, not with the input, because the first
        // pass may already have wrapped or rounded the turn.
        const std::string sekali = J::Tulis(J::Urai(std::string("2;0|D01C1C|0|0|0.35|") + teks + "|YWJj"));
        EXPECT_EQ(J::Tulis(J::Urai(sekali)), sekali) << teks;
    }
    // Non-finite or unreadable numbers take the defaults.
    J::Isi nan = J::Urai("2;1|1B3FC8|NaN|nan| NaN |0|YWJj");
    ASSERT_EQ(nan.potong.size(), 1u);
    EXPECT_EQ(nan.potong[0].x, 0);
    EXPECT_EQ(nan.potong[0].y, 0);
    EXPECT_FLOAT_EQ(nan.potong[0].ukuran, 0.35f);
    // Each field falls back on its own: font 1 survives although its neighbours were replaced.
    EXPECT_EQ(nan.potong[0].font, 1);

    // Bad records are skipped, the others read: short ones, bad Base64, empty text, bad colour.
    J::Isi campur = J::Urai("2;0|D01C1C|0|0|0.35|0;0|D01C1C|0|0|0.35|0|!!!;0|D01C1C|0|0|0.35|0|ICAg;"
                            "2|#12|0|0|0.35|0|eHl6|ekstra");
    // The first record has six fields and so no text, the second fails as Base64 and the third
    // holds only spaces. The fourth is kept: its short colour becomes the default and its eighth
    // field is ignored.
    ASSERT_EQ(campur.potong.size(), 1u);
    EXPECT_EQ(campur.potong[0].teks, "xyz");
    EXPECT_EQ(J::Hex(campur.potong[0].warna), "141414");
    EXPECT_EQ(campur.potong[0].font, 2);
    EXPECT_TRUE(J::Urai("").potong.empty());
    EXPECT_TRUE(J::Urai("2").potong.empty());
    EXPECT_EQ(J::Hex(J::Urai("0|F0A|YWJj").potong.at(0).warna), "FF00AA") << "three digits double up";
}

TEST(JerigenTeksString, WritingKeepsTenPiecesAndReadsBackTheSame) {
    J::Isi kosong;
    // Spaces alone are cleaned away to nothing, and with no piece left the result is an empty
    // string, not a bare "2".
    kosong.potong.push_back(potong("   "));
    EXPECT_EQ(J::Tulis(kosong), "");
    EXPECT_EQ(J::Tulis(nullptr), "");

    J::Isi sebelas;
    for (int i = 0; i < 11; ++i) sebelas.potong.push_back(potong("p" + std::to_string(i)));
    const std::string s = J::Tulis(sebelas);
    // Each written piece is preceded by one semicolon, so ten of them mean that the eleventh piece
    // was dropped.
    EXPECT_EQ(std::count(s.begin(), s.end(), ';'), 10);
    std::string duaBelas = "2";
    for (int i = 0; i < 12; ++i) duaBelas += ";0|141414|0|0|0.35|0|YWJj";
    // The limit holds for reading as well, so a longer stored string cannot bring in more than ten
    // pieces.
    EXPECT_EQ(J::Urai(duaBelas).potong.size(), 10u);

    J::Isi isi;
    J::Potong a = potong("ZUP");
    a.font = 1;
    a.warna = J::WARNA[1];
    a.putar = 15;
    isi.potong.push_back(a);
    // 0.12 * 0.35 gives an offset of -0.042, which must be written as that short decimal and not
    // with the float's trailing digits.
    J::Potong b = potong("JAYA", 0 - 0.12f * 0.35f);
    b.font = 1;
    b.warna = J::WARNA[1];
    isi.potong.push_back(b);
    const std::string tulis = J::Tulis(isi);
    EXPECT_EQ(tulis, "2;1|D01C1C|0|0|0.35|15|WlVQ;1|D01C1C|0|-0.042|0.35|0|SkFZQQ==");
    EXPECT_EQ(J::Tulis(J::Urai(tulis)), tulis) << "read and written again, the same text";
    J::Potong c = potong("x");
    c.x = 0.01f;
    c.y = -0.02f;
    c.putar = -15;
    EXPECT_EQ(J::Tulis(J::Isi{{c}}), "2;0|141414|0.01|-0.02|0.35|-15|eA==");
}

TEST(JerigenTeksString, WhatIsReadWritesBackToItself) {
    // These inputs mix out-of-range values, numbers that need rounding, the three-field form, text
    // with surplus line breaks and empty records. Each may change on the first pass but not on the
    // second.
    for (const char* s : {"2;7|ZZZZZZ|1|-1|9|540|YWJj;0|FFF|NaN|1e9|0.00005|-190|8J+YgGE=",
                          "2;1|D01C1C|-0.00001|0.11499999|0.0800001|179.99999|YQ==", "0|D01C1C|YWJj",
                          "2;0|141414|0|0|0.35|0|CgoKYQoKCgo=", "2;;;|;0|1|2|3|4|5|6"}) {
        const std::string sekali = J::Tulis(J::Urai(s));
        EXPECT_EQ(J::Tulis(J::Urai(sekali)), sekali) << s;
        // A double bar separates entries in the list that DataJaringan feeds, so written lettering
        // may never contain one, not even through an empty field.
        EXPECT_EQ(sekali.find("||"), std::string::npos) << s;
    }
}

TEST(JerigenTeksString, CleaningKeepsSixLinesAHundredUnitsAndNoControlOrEmoji) {
    // Five line breaks are the most that stay. Later ones are removed without a space in their
    // place, which turns the last three lines into "678".
    EXPECT_EQ(J::Bersihkan("1\n2\n3\n4\n5\n6\n7\n8"), "1\n2\n3\n4\n5\n678") << "the seventh line joins the sixth";
    const std::string panjang(150, 'a');
    EXPECT_EQ(J::Bersihkan(panjang).size(), 100u);
    // Tab, carriage return and emoji vanish without leaving a gap, so the letters around them
    // close up.
    EXPECT_EQ(J::Bersihkan("a\tb\rc\xF0\x9F\x98\x80" "d"), "abcd");
    EXPECT_EQ(J::Bersihkan("  halo  "), "halo");
    EXPECT_EQ(J::Bersihkan("\xE2\x82\xAC"), "") << "U+20AC lies above U+1FFF";
    // The limit is on the character's code, not on its bytes: two-byte letters below U+1FFF pass
    // unchanged.
    EXPECT_EQ(J::Bersihkan("\xC3\xA9t\xC3\xA9"), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(J::Bersihkan(""), "");
}

TEST_F(DecorTest, TheCanDrawsTheStoredLetteringAndFollowsChanges) {
    MotorModManager* m = spawn();
    ASSERT_TRUE(m);
    ASSERT_EQ(jumlahSlot(m, T::BoncengBarang), 1);
    J::Isi isi;
    isi.potong.push_back(potong("ZUP"));
    // Stored before the can is mounted, so the can has to pick the lettering up by itself when it
    // appears.
    J::Simpan("BEAT", isi);
    ASSERT_TRUE(part("JERIGEN"));
    m->EquipPart(T::BoncengBarang, part("JERIGEN"), true);
    frames();
    auto cans = m->gameObject().getComponentsInChildren<JerigenTeks>(true);
    ASSERT_EQ(cans.size(), 1u);
    J* can = cans[0];
    ASSERT_TRUE(can->Akar());
    EXPECT_EQ(can->Akar()->gameObject().name(), "TeksJerigen");
    // Valid font indexes are therefore 0 to 2, which is why an index of 3 from the room falls back
    // to font 0.
    EXPECT_EQ(can->font.size(), 3u);
    ASSERT_EQ(can->JumlahTmp(), 1u);
    WorldText* t = can->Tmp(0);
    EXPECT_EQ(t->text(), "ZUP");
    EXPECT_GT(t->glyphCount(), 2);
    EXPECT_EQ(t->shadowCastingMode, ShadowCastingMode::Off);
    // The root sits on the label, a hair in front of it, at world scale 1.
    Transform* label = can->label->transform().parent() ? &can->label->transform() : nullptr;
    ASSERT_TRUE(label);
    EXPECT_NEAR(can->Akar()->lossyScale().x, 1, 1e-4f);
    EXPECT_NEAR(Vector3::distance(can->Akar()->position(), label->position()), 0.0004f, 1e-4f);

    // A preview shows on this bike only; clearing it shows the store again.
    J::Isi pra;
    pra.potong.push_back(potong("A"));
    pra.potong.push_back(potong("B", -0.05f));
    // No frame runs between here and the checks, so setting or clearing a preview, like saving,
    // must redraw a mounted can within the call.
    J::SetPratinjau(&m->transform(), pra);
    EXPECT_EQ(can->JumlahTmp(), 2u);
    EXPECT_EQ(can->Tmp(1)->text(), "B");
    // Going back from two pieces to one hides the second text object instead of destroying it, so
    // Tmp(1) can still be read.
    J::HapusPratinjau();
    EXPECT_EQ(can->Tmp(0)->text(), "ZUP");
    EXPECT_FALSE(can->Tmp(1)->gameObject().activeSelf()) << "kept, hidden";

    // Saving nothing deletes the key; the can then draws nothing.
    J::Simpan("BEAT", J::Isi{{potong("   ")}});
    EXPECT_FALSE(prefs().hasKey("JERIGEN_BEAT"));
    EXPECT_FALSE(J::DataJaringan("BEAT"));
    EXPECT_FALSE(can->Tmp(0)->gameObject().activeSelf());
    // Written straight to the preferences, past Simpan and its cleaning. The part after the double
    // bar would read as a further entry in the network list, so the whole string is refused, not
    // trimmed.
    prefs().setString("JERIGEN_BEAT", "2;0|141414|0|0|0.35|0|YWJj||HEIGHT:9|9|9|9|1");
    EXPECT_FALSE(J::DataJaringan("BEAT")) << "a damaged store never adds list entries";
    prefs().setString("JERIGEN_BEAT", "2;0|141414|0|0|0.35|0|YWJj");
    // The same piece without the tail is sent unchanged, which shows that the tail alone caused
    // the refusal.
    EXPECT_EQ(J::DataJaringan("BEAT").value_or(""), "2;0|141414|0|0|0.35|0|YWJj");
}

TEST_F(DecorTest, AnotherPlayersCanShowsOnlyWhatTheRoomSent) {
    // The local store holds lettering for the same bike id, so any fallback to it on the remote
    // bike would show up as a drawn piece.
    J::Simpan("BEAT", J::Isi{{potong("PUNYAKU")}});
    MotorModManager* m = spawn();
    ASSERT_TRUE(m);
    // A remote copy: what arrived for it, else nothing, never this player's own store.
    J::TerimaJaringan(&m->gameObject(), "");
    m->EquipPart(T::BoncengBarang, part("JERIGEN"), false);
    frames();
    J* can = m->gameObject().getComponentsInChildren<JerigenTeks>(true).at(0);
    EXPECT_EQ(can->JumlahTmp(), 0u) << "an empty entry is no lettering";
    // This arrives while the can is mounted, and it must redraw without waiting for a frame.
    J::TerimaJaringan(&m->gameObject(), "2;3|1E8C2E|0|0|0.5|0|REFSSQ==");
    ASSERT_EQ(can->JumlahTmp(), 1u);
    EXPECT_EQ(can->Tmp(0)->text(), "DARI");
    EXPECT_FLOAT_EQ(can->Tmp(0)->fontSize(), 0.5f);
    EXPECT_EQ(can->Tmp(0)->font(), can->font[0]) << "a font index out of range reads as 0";
    // Data may arrive for a bike that does not exist here; the call only has to return.
    J::TerimaJaringan(nullptr, "x");
}

TEST_F(DecorTest, ALabelWithoutUvsIsReportedAndDrawsNothing) {
    GameObject* go = GameObject::create("Jerigen");
    GameObject* l = GameObject::create(J::NAMA_LABEL, &go->transform());
    auto mesh = std::make_shared<Mesh>("tanpaUv");
    mesh->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    l->addComponent<MeshFilter>()->sharedMesh = mesh;
    LogCapture log;
    // Added last, because the label is looked up while the component is being added: the log is
    // checked right after, with no frame in between. The label is found by its name, but its mesh
    // has vertices and no UVs, so no root is made.
    J* j = go->addComponent<J>();
    EXPECT_TRUE(log.contains("[JerigenTeks] mesh label tanpa UV / tidak terbaca"));
    EXPECT_FALSE(j->Akar());
    GameObject* tanpa = GameObject::create("Kosong");
    LogCapture log2;
    tanpa->addComponent<J>();
    EXPECT_TRUE(log2.contains("[JerigenTeks] bidang label tidak ada di Kosong"));
}

}  // namespace
}  // namespace zup::game::test
