// The workshop's design record, tidy rules, room text and slot files, and the
// mesh builder's geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/bengkel/ZupBengkel.h"
#include "game/bengkel/ZupBengkelBangun.h"
#include "game/bengkel/ZupBengkelData.h"
#include "game/bengkel/ZupBengkelPotong.h"
#include "platform/core/Core.h"
#include "platform/core/GameObject.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/math/Mathf.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/Base64.h"

using namespace zup;
using namespace zup::game;
using D = ZupBengkelData;

namespace {

// Every key once (1,056 pieces), then repeats of the first ones up to n.
D::Rancangan penuh(int n) {
    // Kinds 0, 5 and 6 take one key per cell, while 1 and 8 take one per side. That is 3 + 4 + 4 =
    // 11 for each of the 2 x 8 x 6 = 96 cells, or 1,056.
    D::Rancangan r;
    for (int l = 0; l < 2; ++l)
        for (int x = 0; x < 8; ++x)
            for (int z = 0; z < 6; ++z) {
                for (int j : {0, 5, 6}) r.isi.push_back({j, x, z, l, 0, 0, ""});
                for (int s = 0; s < 4; ++s) {
                    r.isi.push_back({1, x, z, l, s, 0, ""});
                    r.isi.push_back({8, x, z, l, s, 0, ""});
                }
            }
    // The index trails the end of the growing list, so it stays in range. penuh(1100) adds the
    // first 44 pieces a second time.
    for (size_t i = 0; static_cast<int>(r.isi.size()) < n; ++i) r.isi.push_back(r.isi[i]);
    return r;
}

// Returns the binary part of a room text, which is the plot number, a bar and then Base64. Without
// a bar, npos + 1 wraps to 0 and the whole text is decoded. The text has to be valid Base64, since
// the result is taken without a test.
std::vector<uint8_t> bytesDari(const std::string& teks) {
    return *Base64::decode(teks.substr(teks.find('|') + 1));
}

}  // namespace

TEST(BengkelData, PackingKeepsEveryPieceUpToTheLimit) {
    // Distinct keys: the first 1,056 of kinds 0..8 over the grid are all valid.
    D::Rancangan r;
    // This makes 8 x 6 x 4 x 2 = 384 walls, no two on one key, so the cut to 300 below still
    // leaves distinct pieces and none may be merged away.
    for (int x = 0; x < 8; ++x)
        for (int z = 0; z < 6; ++z)
            for (int s = 0; s < 4; ++s)
                for (int l = 0; l < 2; ++l) r.isi.push_back({1, x, z, l, s, 0, ""});
    r.isi.resize(300);
    const std::string teks = D::Kemas(3, r);
    const auto b = bytesDari(teks);
    // With an empty name the count sits in byte 6. One byte cannot hold 300 and stops at 255, yet
    // all 300 pieces come back below, so the reader must go by the length of the data.
    EXPECT_EQ(b[6], 255);
    int kav = -1;
    auto balik = D::Bongkar(teks, kav);
    ASSERT_TRUE(balik);
    EXPECT_EQ(kav, 3);
    EXPECT_EQ(balik->isi.size(), 300u);

    D::Rancangan besar = penuh(1100);
    // Seven bytes of header go off and each piece takes four. The 44 repeats are not packed.
    EXPECT_EQ((bytesDari(D::Kemas(0, besar)).size() - 7) / 4, 1056u);
}

TEST(BengkelData, TidyRules) {
    D::Rancangan r;
    // Twenty-five letters, of which the first twenty stay.
    r.nama = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    // A full turn has 24 steps, numbered 0 to 23, so one step below zero wraps to 23 and 24 wraps
    // to 0.
    r.putar = -1;
    r.lebarPapan = 0.5f;
    D::Rapikan(r);
    EXPECT_EQ(r.nama, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(r.putar, 23);
    // A board that is too narrow becomes 2 wide, not the nearest allowed width. One that is too
    // wide stops at 8.
    EXPECT_EQ(r.lebarPapan, 2);
    r.putar = 24;
    r.lebarPapan = 9;
    D::Rapikan(r);
    EXPECT_EQ(r.putar, 0);
    EXPECT_EQ(r.lebarPapan, 8);

    // Of two pieces on one key the later stays; a wall and a door on one side share a key.
    D::Rancangan d;
    // The door of kind 3 replaces the wall before it. Kinds 0 and 5 share a cell but not a key, so
    // both stay. The last two go because x 9 lies off the grid and colour 8 is outside the
    // palette. Three of six remain.
    d.isi = {{1, 2, 2, 0, 1, 0, ""}, {3, 2, 2, 0, 1, 5, ""}, {0, 2, 2, 0, 0, 0, ""}, {5, 2, 2, 0, 0, 0, ""},
             {1, 9, 0, 0, 0, 0, ""}, {1, 0, 0, 0, 0, 8, ""}};
    D::Rapikan(d);
    ASSERT_EQ(d.isi.size(), 3u);
    EXPECT_EQ(d.isi[0].jenis, 3);
    EXPECT_EQ(d.isi[1].jenis, 0);
    EXPECT_EQ(d.isi[2].jenis, 5);
    D::Rancangan banyak = penuh(1100);
    D::Rapikan(banyak);
    EXPECT_EQ(banyak.isi.size(), 1056u);
}

TEST(BengkelData, OffsetsAndNamesInTheRoomText) {
    struct Kasus {
        float gx, gz;
        int8_t bx, bz;
        float kembaliX;
    };
    // Offsets travel as whole quarter metres, and halves go to the even number. 0.125 is 0.5
    // quarters and becomes 0, while 0.375 is 1.5 quarters and becomes 2, read back as 0.5. Both
    // rows are needed, because plain cutting or rounding up would each pass one of them.
    for (const Kasus& k : {Kasus{0.125f, 0, 0, 0, 0}, Kasus{0.375f, 0, 2, 0, 0.5f}, Kasus{-8, 0, -32, 0, -8}}) {
        D::Rancangan r;
        r.gx = k.gx;
        r.gz = k.gz;
        const std::string t = D::Kemas(0, r);
        // The byte is signed: -8 m is -32 quarters, which an unsigned reading would show as 224.
        EXPECT_EQ(static_cast<int8_t>(bytesDari(t)[1]), k.bx) << k.gx;
        int kav = -1;
        EXPECT_FLOAT_EQ(D::Bongkar(t, kav)->gx, k.kembaliX) << k.gx;
    }
    D::Rancangan r;
    for (int i = 0; i < 20; ++i) r.nama += "\xE2\x82\xAC";  // twenty three-byte characters
    // Byte 5 holds the name's length in bytes, not characters. Twenty characters of three bytes
    // each are within the name limit and must not be cut at byte 20.
    EXPECT_EQ(bytesDari(D::Kemas(0, r))[5], 60);
}

TEST(BengkelData, HostileRoomTexts) {
    struct Kasus {
        std::string teks;
        int kav;
    };
    // Each text is refused, but the plot is reported whenever the part before the bar was a usable
    // number. So 5 and 2 come back although their bodies are useless, while 100, a missing number
    // and a text without a bar give -1.
    for (const Kasus& k : {Kasus{"5|!!!bukan base64", 5}, Kasus{"100|AwAAAAgA", -1}, Kasus{"|AwAAAAgA", -1},
                           Kasus{"", -1}, Kasus{std::string(8001, '1'), -1}, Kasus{"2|AQ==", 2}}) {
        // Starts at a value no case expects, so a call that failed without setting the plot would
        // be noticed.
        int kav = 99;
        EXPECT_FALSE(D::Bongkar(k.teks, kav)) << k.teks.substr(0, 20);
        EXPECT_EQ(kav, k.kav) << k.teks.substr(0, 20);
    }
    // x 9 and colour 8 are dropped; a short name with invalid UTF-8 reads as the replacement character.
    std::string b = {3, 0, 0, 0, 8, 1, static_cast<char>(0xFF), 2};
    // In a piece the second byte holds x in its low half and z in its high half, and the third
    // byte holds the colour in its low bits. This one has x 9 and the next has colour 8, both out
    // of range.
    b += std::string{1, 9, 0, 0};
    b += std::string{1, 0, 8, 0};
    // 0x21 reads as x 1 and z 2. The count byte before the pieces says 2, but this third piece is
    // the one that must survive, so the count does not limit the reading.
    b += std::string{1, 0x21, 3, 0};
    int kav = -1;
    auto r = D::Bongkar("7|" + Base64::encode(b), kav);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->nama, "\xEF\xBF\xBD");
    ASSERT_EQ(r->isi.size(), 1u);
    EXPECT_EQ(r->isi[0].x, 1);
    EXPECT_EQ(r->isi[0].z, 2);
}

// The map is what remains after the known start of the scene name, in lower case. A name that ends
// right there means the city, and an empty name gives no map.
TEST(BengkelData, SceneNamesToMaps) {
    EXPECT_EQ(D::MapDari("InGameMabarBandung"), "bandung");
    EXPECT_EQ(D::MapDari("SceneGameplaySirkuit"), "sirkuit");
    EXPECT_EQ(D::MapDari("SCENEGAMEPLAY"), "kota");
    EXPECT_EQ(D::MapDari(""), "");
}

TEST(BengkelData, ADamagedSlotFileIsSetAsideBeforeTheSave) {
    // The process number keeps test programs that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("zup-bengkel-slot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    AppFolders::setSharedRoot(dir);
    std::filesystem::create_directories(D::Jalur(1).parent_path());
    // A file cut off in the middle of its text, as an interrupted write would leave it.
    ASSERT_TRUE(Files::writeAll(D::Jalur(1), "{\"nama\": \"rusak"));
    D::Rancangan r = D::Muat(1);
    // An unreadable slot opens as an empty design, which the player may then save over. The
    // damaged text must still be found afterwards.
    EXPECT_TRUE(r.Kosong());
    r.nama = "BARU";
    r.isi.push_back({0, 0, 0, 0, 0, 0, ""});
    D::Simpan(1, &r);
    auto rusak = D::Jalur(1);
    // Appends to the whole name and leaves the old extension in place.
    rusak += ".rusak";
    EXPECT_EQ(Files::readAll(rusak).value_or(""), "{\"nama\": \"rusak");
    EXPECT_EQ(D::Muat(1).nama, "BARU");
    // Slot files keep the later of two pieces on one key.
    ASSERT_TRUE(Files::writeAll(D::Jalur(2), R"({"nama":"x","isi":[{"jenis":1,"x":0,"z":0,"lantai":0,"sisi":0,"warna":1,"prefab":""},{"jenis":3,"x":0,"z":0,"lantai":0,"sisi":0,"warna":2,"prefab":""}]})"));
    const auto dua = D::Muat(2);
    ASSERT_EQ(dua.isi.size(), 1u);
    // The later piece, the door, wins when reading from a file just as it does in Rapikan.
    EXPECT_EQ(dua.isi[0].jenis, 3);
    std::filesystem::remove_all(dir);
}

TEST(BengkelData, TheShippedPiecesFollowThePlainKindsAndTravelByTheirPlaceInTheCatalogue) {
    D::reset();
    const auto& kat = D::Katalog();
    struct Kasus {
        const char* nama;
        int jenis;
    };
    // Ordinal name order, whatever order they were written in.
    const Kasus urut[] = {{"AtapDatar_Semen", 6}, {"Lantai_Semen", 0},  {"RollingDoor_Kebuka", 4},
                          {"Tembok_Krem", 1},     {"Tiang_DrumOli", 5}, {"Tiang_RakBan", 5}};
    // Nine plain kinds and six shipped pieces. The plain ones come first, so the first shipped
    // piece has place 9.
    ASSERT_EQ(kat.size(), 15u);
    for (size_t i = 0; i < std::size(urut); ++i) {
        const D::Item& it = kat[D::JumlahJenis + i];
        SCOPED_TRACE(urut[i].nama);
        EXPECT_EQ(it.prefab, urut[i].nama);
        EXPECT_EQ(it.jenis, urut[i].jenis);
        ASSERT_TRUE(it.go);
        EXPECT_EQ(it.go->name(), urut[i].nama);
        EXPECT_TRUE(it.go->getComponent<ZupBengkelPotong>());
        EXPECT_FALSE(it.go->getComponentsInChildren<MeshRenderer>(true).empty());
        // Looking a piece up by name must give the catalogue's own object, not another copy.
        EXPECT_EQ(D::Prefab(urut[i].nama), it.go.get());
    }

    // A design of template pieces comes back whole from its slot file and from the room text.
    const auto dir = std::filesystem::temp_directory_path() / ("zup-bengkel-templat-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    AppFolders::setSharedRoot(dir);
    std::filesystem::create_directories(D::Jalur(0).parent_path());
    D::Rancangan r;
    r.nama = "TEMPLAT";
    // Uses each shipped piece once, and ends with a plain kind 5 that has no prefab name, so the
    // two sorts of piece are told apart on the way back.
    r.isi = {{0, 1, 1, 0, 0, 1, "Lantai_Semen"}, {1, 1, 1, 0, 2, 0, "Tembok_Krem"},
             {4, 1, 1, 0, 0, 0, "RollingDoor_Kebuka"}, {6, 1, 1, 0, 0, 1, "AtapDatar_Semen"},
             {5, 2, 2, 0, 0, 0, "Tiang_RakBan"}, {5, 3, 3, 0, 0, 0, "Tiang_DrumOli"}, {5, 4, 4, 0, 0, 0, ""}};
    D::Simpan(0, &r);
    EXPECT_EQ(D::Muat(0).isi, r.isi);
    const std::string teks = D::Kemas(0, r);
    const auto b = bytesDari(teks);
    // The pieces start after the seven header bytes and the name. TEMPLAT has seven letters, so
    // that is byte 14.
    const size_t awal = 7 + r.nama.size();
    std::vector<int> indeks;
    // The fourth byte of a piece is its place in the catalogue. For the first piece that is byte
    // 17, which holds 10: nine plain kinds, then Lantai_Semen as the second shipped piece. A plain
    // piece carries 0 here, whatever its kind.
    for (size_t i = 0; i < r.isi.size(); ++i) indeks.push_back(b[awal + 4 * i + 3]);
    EXPECT_EQ(indeks, (std::vector<int>{10, 12, 11, 9, 14, 13, 0}));
    int kav = -1;
    const auto balik = D::Bongkar(teks, kav);
    ASSERT_TRUE(balik);
    EXPECT_EQ(balik->isi, r.isi);
    std::filesystem::remove_all(dir);
    D::reset();
}

TEST(BengkelBangun, APlainPieceIsCentredInItsFrameWithItsTiltAboutItsOwnCentre) {
    struct Kasus {
        const char* nama;
        D::Potong p;
        Vector3 pusat, atas;  // the box's centre and its top face's normal, root space
    };
    // The sloped roof leans by 22 degrees, so its top normal has cos 22 upwards and sin 22 towards
    // the side it faces.
    const float s = std::sin(22 * Mathf::Deg2Rad), c = std::cos(22 * Mathf::Deg2Rad);
    // Cells are 2 m wide and counted from a corner, with the root in the middle of the 8 by 6
    // grid. Cell (0, 0) is therefore centred at x = (0 - 4 + 0.5) * 2 = -7 and z = (0 - 3 + 0.5) *
    // 2 = -5. Side 1 moves the wall 1 m to x = -6, and the upper storey adds 3 m to its middle at
    // 1.5.
    const Kasus kasus[] = {
        {"a wall on side 1, upper storey", {1, 0, 0, 1, 1, 3, ""}, {-6, 4.5f, -5}, {0, 1, 0}},
        {"a sloped roof facing +x", {7, 3, 2, 0, 1, 3, ""}, {-1, 3.45f, -1}, {s, c, 0}},
        {"a sloped roof facing +z, upper storey", {7, 0, 0, 1, 0, 3, ""}, {-7, 6.45f, -5}, {0, c, s}},
        {"a sloped roof facing -x", {7, 7, 5, 0, 3, 3, ""}, {7, 3.45f, 5}, {-s, c, 0}},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        D::Rancangan r;
        r.isi = {k.p};
        GameObject* akar = GameObject::create("Akar");
        ZupBengkelBangun::Susun(akar->transform(), &r, false, nullptr);
        // Plain pieces are gathered in one mesh per colour, named after the colour's number, and
        // the cases all use colour 3.
        Transform* m = akar->transform().find("Bk_mesh3");
        ASSERT_TRUE(m);
        const auto& mesh = *m->gameObject().getComponent<MeshFilter>()->sharedMesh;
        // Six faces with four corners each, not shared between faces because their normals differ.
        ASSERT_EQ(mesh.vertices().size(), 24u);
        // The mean of a box's corners is its centre at any tilt, so a roof turned about an edge
        // instead of its own middle would show here.
        Vector3 jumlah{0, 0, 0};
        for (const Vector3& v : mesh.vertices()) jumlah = jumlah + v;
        const Vector3 pusat = jumlah / 24.0f;
        EXPECT_NEAR((pusat - k.pusat).magnitude(), 0, 1e-4f) << pusat.x << ", " << pusat.y << ", " << pusat.z;
        // Faces run forward, back, up...: vertices 8 to 11 are the top face.
        EXPECT_NEAR((mesh.normals()[8] - k.atas).magnitude(), 0, 1e-4f);
        destroyImmediate(akar);
    }
}

// Each shipped piece holds a rider where it stands, on a workshop placed away from the world's
// origin and turned: the pieces without colliders of their own get one box around their shapes,
// the rolling door keeps its three.
TEST(BengkelBangun, EveryShippedPieceIsSolidWhereItStands) {
    D::reset();
    struct Kasus {
        D::Potong p;
        Vector3 pusat, ukuran;  // the box in the copy's frame; a zero size: only checked for bulk
        size_t collider;
    };
    const Kasus kasus[] = {
        {{1, 2, 2, 0, 1, 0, "Tembok_Krem"}, {0, 1.5f, 0}, {2, 3, 0.18f}, 1},
        {{0, 3, 3, 0, 0, 0, "Lantai_Semen"}, {0, 0.0515f, 0}, {2, 0.103f, 2}, 1},
        {{6, 3, 3, 0, 0, 0, "AtapDatar_Semen"}, {0, 3.09f, 0}, {2.1f, 0.17f, 2.1f}, 1},
        {{5, 5, 1, 0, 0, 0, "Tiang_RakBan"}, {}, {}, 1},
        {{5, 6, 4, 0, 0, 0, "Tiang_DrumOli"}, {}, {}, 1},
        {{4, 1, 4, 0, 2, 0, "RollingDoor_Kebuka"}, {}, {}, 3},
    };
    GameObject* akar = GameObject::create("BengkelKu");
    // A box measured along the world's axes would fail below. The turn alone would widen the 2 by
    // 2 m floor to 2 cos 30 + 2 sin 30, about 2.73 m.
    akar->transform().setPositionAndRotation({140, 0, -35}, Quaternion::euler(0, 30, 0));
    D::Rancangan r;
    for (const Kasus& k : kasus) r.isi.push_back(k.p);
    ZupBengkelBangun::Susun(akar->transform(), &r, true, nullptr);
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.p.prefab);
        // Copies are named after their prefab, and the design holds one of each, so the name finds
        // the right one.
        Transform* salin = akar->transform().find("Bk_" + k.p.prefab);
        ASSERT_TRUE(salin);
        const auto cs = salin->gameObject().getComponentsInChildren<ColliderComponent>(true);
        ASSERT_EQ(cs.size(), k.collider);
        for (const ColliderComponent* c : cs) EXPECT_TRUE(c->enabled());
        // The rolling door is done here: its three colliders are counted and enabled, and the box
        // checks below do not fit it.
        if (k.collider != 1) continue;
        const auto* box = salin->gameObject().getComponent<BoxCollider>();
        ASSERT_TRUE(box);
        const Vector3 u = box->size(), c = box->center();
        // The bounds lie just outside the known pieces: the floor is the thinnest at 0.103 m and
        // the wall the tallest at 3 m.
        EXPECT_GT(std::min({u.x, u.y, u.z}), 0.09f) << u.x << ", " << u.y << ", " << u.z;
        EXPECT_LT(std::max({u.x, u.y, u.z}), 3.01f) << u.x << ", " << u.y << ", " << u.z;
        // Within the piece's own cell, not at the world's origin.
        EXPECT_LT(Vector2(c.x, c.z).magnitude(), 1.0f) << c.x << ", " << c.y << ", " << c.z;
        EXPECT_GT(c.y, 0.0f);
        if (k.ukuran.sqrMagnitude() > 0) {
            EXPECT_NEAR((u - k.ukuran).magnitude(), 0, 1e-3f) << u.x << ", " << u.y << ", " << u.z;
            EXPECT_NEAR((c - k.pusat).magnitude(), 0, 1e-3f) << c.x << ", " << c.y << ", " << c.z;
        }
    }
    destroyImmediate(akar);
    D::reset();
}

TEST(BengkelBangun, BoxesPicturesAndTexts) {
    // The same wall as the first case of the mesh test: cell, side and box offset must add up to
    // the same centre.
    EXPECT_EQ(ZupBengkelBangun::PosPetak(0, 0, 1) + ZupBengkelBangun::ArahSisi[1] +
                  ZupBengkelBangun::KotakJenis(1)[0].pusat,
              (Vector3{-6, 4.5f, -5}));
    // The height follows the picture's shape, here 3 * 100 / 1000 = 0.3. In the next line the
    // shape would ask for 80 m, and the height stops at 2.5.
    EXPECT_EQ(ZupBengkelBangun::UkuranGambar(1000, 100, 3), (Vector2{3, 0.3f}));
    EXPECT_EQ(ZupBengkelBangun::UkuranGambar(100, 1000, 8), (Vector2{8, 2.5f}));
    EXPECT_TRUE(ZupBengkelBangun::TeksGelap(D::Palet[0]));
    EXPECT_TRUE(ZupBengkelBangun::TeksGelap(D::Palet[4]));
    EXPECT_FALSE(ZupBengkelBangun::TeksGelap(D::Palet[3]));
    EXPECT_FALSE(ZupBengkelBangun::JenisPadat(7));
    EXPECT_FALSE(ZupBengkelBangun::JenisPadat(8));
}

TEST(BengkelGambar, SizesSignaturesAndLimits) {
    struct Kasus {
        int w, h, ew, eh;
    };
    // 768 is brought down to 256, a third, and 1024 follows to 341. A width of 300 is left alone
    // although it is above 256, so the width has a wider limit than the height. Tiny pictures grow
    // to 8.
    for (const Kasus& k : {Kasus{1024, 768, 341, 256}, Kasus{300, 100, 300, 100}, Kasus{4, 4, 8, 8}}) {
        const ImageSize u = ZupBengkel::UkuranKecil(k.w, k.h);
        EXPECT_EQ(u.width, k.ew) << k.w;
        EXPECT_EQ(u.height, k.eh) << k.w;
    }
    EXPECT_EQ(ZupBengkel::TandaGambar(nullptr), "");
    const std::vector<uint8_t> a(99, 7), b(70000, 7);
    EXPECT_FALSE(ZupBengkel::Decode(&a, ZupBengkel::BatasTerima));
    EXPECT_FALSE(ZupBengkel::Decode(&b, ZupBengkel::BatasTerima));
    // The signature begins with the number of bytes, so pictures of different length can never
    // share one.
    EXPECT_EQ(ZupBengkel::TandaGambar(&a).substr(0, 3), "99:");
    // Another player's nickname never opens a tag in our labels.
    EXPECT_EQ(ZupBengkel::NamaTamu("<color=red>X"), "<\u200B" "color=red>X");
    // A guest without a nickname still gets something readable on the label.
    EXPECT_EQ(ZupBengkel::NamaTamu(""), "pemain lain");
}
