// Engine and modification packing: the engine pairs and part index, the
// per-bike file families, the bounce-mount switch and the livery pictures
// with their size limits, cache and memo.
#include <random>

#include "AccountFixture.h"
#include "game/account/CloudSaveMesin.h"
#include "game/engine/EngineTuningManager.h"
#include "platform/image/ImageCodec.h"
#include "platform/log/Log.h"
#include "platform/text/Base64.h"

namespace zup::game::test {
namespace {

namespace fs = std::filesystem;

std::string denganChunk(const std::string& png, size_t extra);

class CloudModif : public AccountTest {
protected:
    // Moves the modification time umurDetik seconds into the past, so a test fixes which file is
    // newer instead of relying on how fast the files were written.
    void file(const std::string& nama, const std::string& isi, int umurDetik = 0) {
        Files::writeAll(data_ / nama, isi);
        fs::last_write_time(data_ / nama, fs::file_time_type::clock::now() - std::chrono::seconds(umurDetik));
    }
    // A livery picture with its slot key set.
    void livery(const std::string& nama, const std::string& isi, int umurDetik = 0) {
        file(nama, isi, umurDetik);
        // The optional is dereferenced unchecked, so the name must be a valid livery name.
        // livery_BEAT_Body.png gives the key LIVERY_BEAT_Body, whose value is the file name;
        // without such a key Pack ignores the file.
        prefs().setString(*CloudSaveModif::KunciDariNamaFile(nama), nama);
    }
    // The same size and seed give the same bytes on each call, so a test can build its expected
    // content again instead of keeping it. The bytes do not decode as a picture.
    static std::string acak(size_t n, unsigned seed) {
        std::mt19937 rng(seed);
        std::string s(n, '\0');
        for (auto& c : s) c = static_cast<char>(rng() & 0xFF);
        return s;
    }
    // A picture of blocks of one random colour each; `acakPerPiksel` of a block's four channels vary.
    static pixel::Image kotak(int w, int h, int blok, int acakPerPiksel, unsigned seed = 7) {
        std::mt19937 rng(seed);
        pixel::Image img = pixel::Image::filled(w, h, 0, 0, 0, 255);
        // One more column and row than the plain division gives, for the blocks cut off at the
        // edge. With w = 300 and blok = 64 the last x, 299, falls in column 4, and 300 / 64 + 1 =
        // 5 columns hold it. The lookup below must use the same row width.
        std::vector<std::array<uint8_t, 4>> warna(size_t((w / blok + 1) * (h / blok + 1)));
        // Channels from acakPerPiksel upwards are fixed: 40 for a colour and 255 for alpha. With 1
        // only red varies, with 4 alpha varies too. The fewer channels vary, the better the PNG
        // compresses, which is how a test steers the encoded size.
        for (auto& c : warna)
            for (int k = 0; k < 4; ++k) c[size_t(k)] = k < acakPerPiksel ? uint8_t(rng()) : (k == 3 ? 255 : 40);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto& c = warna[size_t((y / blok) * (w / blok + 1) + x / blok)];
                std::copy(c.begin(), c.end(), img.at(x, y));
            }
        return img;
    }
    // The text must be valid base64, as the result is dereferenced unchecked. Bytes that are no
    // picture give an empty size, so the caller's comparison fails instead of the helper crashing.
    static ImageSize ukuranPng(const std::string& b64) {
        auto bytes = Base64::decode(b64);
        auto img = ImageCodec::decode(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        return img ? img->size() : ImageSize{};
    }
    static std::vector<std::string> nama(const SaveData& d) {
        std::vector<std::string> out;
        for (const auto& l : d.liveryFiles) out.push_back(l.namaFile);
        return out;
    }
};

// A PNG with a private ancillary chunk of `extra` bytes before IEND: it decodes as the picture.
std::string denganChunk(const std::string& png, size_t extra) {
    // The CRC-32 that PNG uses, worked bit by bit: it starts from all ones and is inverted at the
    // end. The term 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the
    // polynomial is applied without a branch.
    auto crc = [](const std::string& s) {
        uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : s) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    // PNG stores its numbers high byte first. A length of 400000 is 0x00061A80 and is written as
    // 00 06 1A 80.
    auto be32 = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    // The case of the letters carries meaning in PNG: the small z makes the chunk ancillary, so a
    // decoder that does not know it may skip it, and the small u makes it private. The third
    // letter has to be a capital.
    const std::string body = "zuPd" + std::string(extra, 'x');
    // The length counts the data only, while the CRC covers the type and the data. The chunk
    // therefore adds extra + 12 bytes to the file.
    const std::string chunk = be32(uint32_t(extra)) + body + be32(crc(body));
    // IEND carries no data, so it is 12 bytes: 4 of length, 4 of type and 4 of CRC. This relies on
    // nothing following it in the file.
    const size_t iend = png.size() - 12;
    return png.substr(0, iend) + chunk + png.substr(iend);
}

// The longer side becomes n and the other follows in proportion, but a picture is never enlarged:
// 300 x 200 keeps its size at 512. The short side never falls below 1: 10000 x 5 at 256 works out
// at 0.128 and gives 1.
TEST_F(CloudModif, SizesForALongestSide) {
    struct Kasus {
        int w, h, n, ew, eh;
    } kasus[] = {{4000, 1000, 512, 512, 128}, {4096, 4096, 512, 512, 512}, {300, 200, 512, 300, 200},
                 {1000, 4000, 384, 96, 384},  {10000, 5, 256, 256, 1},     {1000, 3, 256, 256, 1},
                 // 512 / 1000 x 625 = 320 exactly; 512 / 1024 x 5 = 2.5 rounds to even 2, x 7 = 3.5 to 4.
                 {1000, 625, 512, 512, 320}, {1024, 5, 512, 512, 2},        {7, 1024, 512, 4, 512}};
    for (const auto& k : kasus) {
        SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h) + "@" + std::to_string(k.n));
        const ImageSize s = CloudSaveModif::UkuranUntuk(k.w, k.h, k.n);
        EXPECT_EQ(s.width, k.ew);
        EXPECT_EQ(s.height, k.eh);
    }
}

// The three pictures are made to stop at different sizes: 512, 384 and 256. Body has 64-pixel
// blocks that are still 8 pixels wide at 512 and compress well. In the other two a block of 2
// shrinks to a single pixel at 512, so neighbours no longer repeat, and Spakbor has twice as many
// varying channels as Jok.
TEST_F(CloudModif, LargePicturesAreScaledToTheFirstSizeUnderTheLimit) {
    struct Kasus {
        const char* nama;
        int sisi, blok, acak;
        int hasil;  // longest side packed
    } kasus[] = {{"livery_BEAT_Body.png", 4096, 64, 4, 512},
                 {"livery_BEAT_Jok.png", 1024, 2, 1, 384},
                 {"livery_BEAT_Spakbor.png", 1024, 2, 2, 256}};
    for (const auto& k : kasus) {
        const std::string png = *ImageCodec::encodePng(kotak(k.sisi, k.sisi, k.blok, k.acak));
        // Padded to a 2 MB file that still decodes as the picture.
        livery(k.nama, png.size() < 2000000 ? denganChunk(png, 2000000 - png.size()) : png);
    }
    // A padded file ends at 2000012 bytes, as the chunk's own 12 bytes come on top of the padding.
    ASSERT_GE(*Files::size(data_ / "livery_BEAT_Body.png"), 2000000u);
    livery("livery_BEAT_Rusak.png", acak(400000, 3));  // large and not a picture: passed over, not counted
    // Below the limit of 350000 bytes nothing is decoded, so noise passes here, while the 400000
    // bytes of noise above have to be scaled and cannot be.
    livery("livery_BEAT_Kecil.png", acak(300000, 4));  // packed byte for byte
    file("livery_BEAT_TanpaKunci.png", acak(1000, 5));  // no slot uses it

    LogCapture log;
    SaveData d;
    CloudSaveModif::Pack(&d);
    // Three scaled pictures and Kecil. Rusak drops out because it does not decode, TanpaKunci
    // because no preference names it.
    ASSERT_EQ(d.liveryFiles.size(), 4u);
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        auto it = std::find_if(d.liveryFiles.begin(), d.liveryFiles.end(),
                               [&](const LiveryFile& l) { return l.namaFile == k.nama; });
        ASSERT_NE(it, d.liveryFiles.end());
        EXPECT_EQ(ukuranPng(it->png).width, k.hasil);
        EXPECT_LE(Base64::decode(it->png)->size(), 350000u);
        // Packing also leaves each scaled picture in CloudLivery under the name of its source.
        EXPECT_TRUE(Files::isFile(data_ / "CloudLivery" / k.nama));
    }
    auto kecil = std::find_if(d.liveryFiles.begin(), d.liveryFiles.end(),
                              [](const LiveryFile& l) { return l.namaFile == "livery_BEAT_Kecil.png"; });
    ASSERT_NE(kecil, d.liveryFiles.end());
    EXPECT_EQ(kecil->png, Base64::encode(acak(300000, 4)));
    EXPECT_TRUE(log.contains(", kelewat anggaran=0), pargoy="));
}

TEST_F(CloudModif, AWideOversizedPictureIsFirstReencodedAtItsOwnSize) {
    const std::string png = *ImageCodec::encodePng(kotak(300, 200, 1, 4));
    // 300 x 200 pixels of four random channels hold 240000 bytes, which is below the limit as a
    // PNG. Only the chunk of 400000 lifts the file above it, and encoding the pixels again loses
    // that chunk, so no scaling is needed.
    livery("livery_VARIO_Body.png", denganChunk(png, 400000));
    // Checks the input first, so that a failure further down points at the copy and not at the
    // padded file.
    ASSERT_TRUE(ImageCodec::decode(*Files::readAll(data_ / "livery_VARIO_Body.png")).has_value());
    auto bytes = CloudSaveModif::AmbilSalinanCloud(data_ / "livery_VARIO_Body.png");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_LT(bytes->size(), 350000u);
    auto img = ImageCodec::decode(*bytes);
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->width, 300);
    EXPECT_EQ(img->height, 200);
    // 4000 x 1000 scaled for 512.
    auto lebar = CloudSaveModif::EncodeUkuran(kotak(4000, 1000, 50, 0), 512);
    ASSERT_TRUE(lebar.has_value());
    EXPECT_EQ(ImageCodec::decode(*lebar)->size().height, 128);
}

TEST_F(CloudModif, BudgetLeavesOutWhatDoesNotFitAndTriesTheSelectedBikeFirst) {
    prefs().setString("SELECTED_MOTOR_ID", "VARIO");
    // Exactly 350000 bytes still passes the limit for one picture: this noise could not be decoded
    // and scaled, yet it is packed as it stands.
    livery("livery_BEAT_A.png", acak(350000, 1), 10);
    livery("livery_BEAT_B.png", acak(350000, 2), 20);
    livery("livery_BEAT_C.png", acak(350000, 3), 30);
    livery("livery_BEAT_D.png", acak(200000, 4), 40);
    livery("livery_VARIO_Lama.png", acak(100, 5), 500);  // oldest, but the selected bike's
    std::vector<LiveryFile> out;
    auto hasil = CloudSaveModif::PackLivery(data_, out);
    std::vector<std::string> names;
    for (const auto& l : out) names.push_back(l.namaFile);
    // VARIO_Lama goes first with 100 bytes, and A and B bring the sum to 700100. C would make it
    // 1050100 and is left out, but the walk goes on, and D with 200000 still fits, giving 900100.
    // One file that is too big must not end the packing.
    EXPECT_EQ(names, (std::vector<std::string>{"livery_VARIO_Lama.png", "livery_BEAT_A.png", "livery_BEAT_B.png",
                                                "livery_BEAT_D.png"}));
    EXPECT_EQ(hasil.bytes, 900100u);
    EXPECT_EQ(hasil.kelewat, 1);

    // Unchanged files come from the memo; a changed file is read again.
    file("livery_BEAT_D.png", acak(200001, 9), 40);
    out.clear();
    hasil = CloudSaveModif::PackLivery(data_, out);
    EXPECT_EQ(out.back().png, Base64::encode(acak(200001, 9)));
    // 100 + 700000 + 200001: files taken from the memo count towards the budget just as files read
    // from disk do.
    EXPECT_EQ(hasil.bytes, 900101u);
}

TEST_F(CloudModif, CachedCopiesWhoseFullSizeFileIsGoneAreDeleted) {
    fs::create_directories(data_ / "CloudLivery");
    Files::writeAll(data_ / "CloudLivery" / "livery_BEAT_Yatim.png", "x");
    Files::writeAll(data_ / "CloudLivery" / "livery_BEAT_Ada.png", "x");
    // Written with file() and so without a slot key: it is the full-size file itself that keeps
    // the cached copy, not a preference.
    file("livery_BEAT_Ada.png", "png");
    CloudSaveModif::BersihkanCacheYatim(data_);
    EXPECT_FALSE(Files::exists(data_ / "CloudLivery" / "livery_BEAT_Yatim.png"));
    EXPECT_TRUE(Files::exists(data_ / "CloudLivery" / "livery_BEAT_Ada.png"));
}

TEST_F(CloudModif, FileFamiliesAndSwitchTravelAndComeBack) {
    file("trondol_BEAT.json", R"({"hiddenIDs":["a"]})");
    file("trondol_LUAR.json", R"({"hiddenIDs":[]})");  // not in the bike-id list: travels too
    // An empty id here and an empty content on the next line: neither may show up in the packed
    // list.
    file("trondol_.json", "{}");
    file("trondol_KOSONG.json", "");
    file("steering_VARIO.json", R"({"offsetY":0.1,"offsetZ":0})");
    // The id is what stands between jokpapas_ and .json, so the double underscore gives the id
    // _model, underscore included.
    file("jokpapas__model.json", R"({"m":1})");
    file("jokpapas_BEAT.json", R"({"j":2})");
    prefs().setInt("MOUNTINGPARGOY_ON", 1);
    SaveData d;
    LogCapture log;
    CloudSaveModif::Pack(&d);
    EXPECT_EQ(d.trondolFiles, (std::vector<FitmentFile>{{"BEAT", R"({"hiddenIDs":["a"]})"}, {"LUAR", R"({"hiddenIDs":[]})"}}));
    EXPECT_EQ(d.steeringFiles, (std::vector<FitmentFile>{{"VARIO", R"({"offsetY":0.1,"offsetZ":0})"}}));
    EXPECT_EQ(d.jokPapasFiles, (std::vector<FitmentFile>{{"BEAT", R"({"j":2})"}, {"_model", R"({"m":1})"}}));
    EXPECT_EQ(d.mountingPargoy, "1");
    EXPECT_TRUE(log.contains("📦 [PACK-MODIF] trondol=2, stang=1, livery=0 (0 KB, kelewat anggaran=0), pargoy=1"));

    // Emptied so that each file found after Restore was written by Restore.
    fs::remove_all(data_);
    fs::create_directories(data_);
    // The scene holds no bikes, so the reload reports 0 of them; the line still proves that the
    // step ran.
    LogCapture restoreLog;
    d.trondolFiles.push_back({"../keluar", "{}"});
    d.mountingPargoy = "0";
    CloudSaveModif::Restore(&d);
    EXPECT_EQ(Files::readAll(data_ / "jokpapas__model.json").value_or(""), R"({"m":1})");
    EXPECT_EQ(Files::readAll(data_ / "trondol_LUAR.json").value_or(""), R"({"hiddenIDs":[]})");
    EXPECT_FALSE(Files::exists(data_.parent_path() / "keluar.json"));
    // Written stripped-body files make the own bikes' loaders read theirs again.
    EXPECT_TRUE(restoreLog.contains("segerin abis restore: 0 motor dimuat ulang"));
    EXPECT_EQ(prefs().getInt("MOUNTINGPARGOY_ON"), 0);

    // An empty switch leaves the phone's as it is.
    d.mountingPargoy = "";
    CloudSaveModif::Restore(&d);
    EXPECT_EQ(prefs().getInt("MOUNTINGPARGOY_ON"), 0);
    // A missing key packs as an empty text and not as 0. A phone that never set the switch
    // therefore does not turn it off on the phone that restores its snapshot.
    prefs().deleteKey("MOUNTINGPARGOY_ON");
    SaveData kosong;
    CloudSaveModif::Pack(&kosong);
    EXPECT_EQ(kosong.mountingPargoy, "");
}

TEST_F(CloudModif, LiveryRestoreKeepsLocalFilesAndRefusesBadOnes) {
    // The file is there but its slot key is not. Restore has to keep these bytes against the
    // cloud's and still set the key.
    file("livery_BEAT_Body.png", "lokal");
    // This slot already names another picture. The damaged entry for the same slot must not touch
    // that name, so the key may be set only after the file has been written.
    prefs().setString("LIVERY_BEAT_Jok", "lama.png");
    SaveData d;
    d.liveryFiles = {{"livery_BEAT_Body.png", Base64::encode(std::string("awan"))},
                     {"livery_VARIO_Body.png", Base64::encode(std::string("baru"))},
                     {"livery_BEAT_Jok.png", "%%%bukan base64"},
                     {"../livery_X_Y.png", Base64::encode(std::string("x"))},
                     {"livery_.png", Base64::encode(std::string("x"))},
                     {"livery_BEAT_Kosong.png", ""}};
    LogCapture log;
    CloudSaveModif::Restore(&d);
    EXPECT_EQ(Files::readAll(data_ / "livery_BEAT_Body.png").value_or(""), "lokal");
    EXPECT_EQ(prefs().getString("LIVERY_BEAT_Body"), "livery_BEAT_Body.png");
    EXPECT_EQ(Files::readAll(data_ / "livery_VARIO_Body.png").value_or(""), "baru");
    EXPECT_EQ(prefs().getString("LIVERY_VARIO_Body"), "livery_VARIO_Body.png");
    EXPECT_EQ(prefs().getString("LIVERY_BEAT_Jok"), "lama.png");
    EXPECT_FALSE(Files::exists(data_ / "livery_BEAT_Jok.png"));
    EXPECT_FALSE(prefs().hasKey("LIVERY_BEAT_Kosong"));
    EXPECT_TRUE(log.contains("[APPLY-MODIF] gagal tulis livery 'livery_BEAT_Jok.png'"));
    // Only VARIO_Body counts as new and only BEAT_Body as kept. The four refused entries (bad
    // base64, a path step, no slot name, empty content) appear in neither number.
    EXPECT_TRUE(log.contains("🧩 [APPLY-MODIF] trondol=0, stang=0, livery baru=1 (lokal dipertahankan=1), pargoy="));
}

TEST_F(CloudModif, SwitchedOffNothingTravelsOrComesBack) {
    CloudSaveModif::Aktif = false;
    file("trondol_BEAT.json", "{}");
    livery("livery_BEAT_Body.png", "png");
    prefs().setInt("MOUNTINGPARGOY_ON", 1);
    SaveData d;
    CloudSaveModif::Pack(&d);
    EXPECT_TRUE(d.trondolFiles.empty());
    EXPECT_TRUE(d.liveryFiles.empty());
    EXPECT_EQ(d.mountingPargoy, "");
    // Filled in by hand, like a snapshot from a phone where the switch is on: Restore has to check
    // Aktif itself and not rely on Pack having left the lists empty.
    d.steeringFiles = {{"BEAT", "{}"}};
    d.mountingPargoy = "0";
    CloudSaveModif::Restore(&d);
    EXPECT_FALSE(Files::exists(data_ / "steering_BEAT.json"));
    EXPECT_EQ(prefs().getInt("MOUNTINGPARGOY_ON"), 1);
}

// An id may not be empty or hold a double dot, a slash, a backslash or a colon; single dots are
// fine. A livery name must also start with livery_ in small letters, end in .png and have
// something in between.
TEST_F(CloudModif, SafeNames) {
    struct Kasus {
        const char* teks;
        bool id, livery;
    } kasus[] = {{"BEAT", true, false},
                 {"_model", true, false},
                 {"", false, false},
                 {"..", false, false},
                 {"a..b", false, false},
                 {"a/b", false, false},
                 {"a\\b", false, false},
                 {"a:b", false, false},
                 {"livery_BEAT_Body.png", true, true},
                 {"livery_.png", true, false},
                 {"livery_BEAT_Body.jpg", true, false},
                 {"LIVERY_BEAT_Body.png", true, false}};
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.teks);
        EXPECT_EQ(CloudSaveModif::IdAman(k.teks), k.id);
        EXPECT_EQ(CloudSaveModif::NamaFileLiveryAman(k.teks), k.livery);
    }
    // Only the prefix and the extension change. The slot part may hold underscores of its own, as
    // Jok_j1 does.
    EXPECT_EQ(CloudSaveModif::KunciDariNamaFile("livery_BEAT_Jok_j1.png").value_or(""), "LIVERY_BEAT_Jok_j1");
}

TEST_F(CloudModif, EnginePairsTravelInOrderWithTheIndexAndOwnership) {
    GameObject* go = GameObject::create("Engine");
    auto* mesin = go->addComponent<EngineTuningManager>();
    // The empty id and the second coil_racing are there to be dropped when the index is built.
    for (const char* id : {"coil_racing", "busi_iridium", "", "coil_racing"}) {
        EnginePartData p;
        p.id = id;
        mesin->allEngineParts.push_back(p);
    }
    // Text from the > onwards is not part of an id, so piston_lama>x is read as piston_lama.
    prefs().setString(CloudSaveMesin::KUNCI_INDEX, "piston_lama>x|busi_iridium");
    prefs().setString("ENGINE_VARIO_Coil", "coil_racing");
    prefs().setInt("ENGINE_OVERHEAT_VARIO", 1);
    prefs().setFloat("ENGINE_GRACE_T_VARIO", 12.5f);
    prefs().setFloat("GEAR_VARIO_11", 0.75f);
    prefs().setString("DYNO_BEAT", "2|tipe-a|1|2|3|4|5");
    prefs().setString("SEWA_premium2", "1760000000");
    prefs().setInt("LIGHT_KolongMode", 2);
    prefs().setInt("OWNED_BEAT_coil_racing", 1);
    // No engine part in the scene has this id. Only the stored index still names it, so without
    // the index this purchase would be missing from the snapshot.
    prefs().setInt("OWNED_VARIO_piston_lama", 1);
    SaveData d;
    // The list already holds one key, and Pack must not add it a second time.
    d.ownedIDs = {"OWNED_BEAT_coil_racing"};
    const std::vector<std::string> bikes = {"BEAT", "", "VARIO"};
    CloudSaveMesin::Pack(&d, &bikes);
    // The pairs follow the order of the key families and not the order in which the test set them.
    // The index comes last: the stored ids first, then coil_racing once, as busi_iridium is
    // already in it.
    const std::vector<EquippedPair> expected = {{"DYNO_BEAT", "2|tipe-a|1|2|3|4|5"},
                                                {"ENGINE_VARIO_Coil", "coil_racing"},
                                                {"ENGINE_OVERHEAT_VARIO", "1"},
                                                {"ENGINE_GRACE_T_VARIO", "12.5"},
                                                {"GEAR_VARIO_11", "0.75"},
                                                {"SEWA_premium2", "1760000000"},
                                                {"LIGHT_KolongMode", "2"},
                                                {"CLOUD_IDX_PART_MESIN", "piston_lama|busi_iridium|coil_racing"}};
    EXPECT_EQ(d.mesinData, expected);
    EXPECT_EQ(d.ownedIDs, (std::vector<std::string>{"OWNED_BEAT_coil_racing", "OWNED_VARIO_piston_lama"}));
    // The merged index goes back into the preferences too, so a part that later leaves the scene
    // is still looked up.
    EXPECT_EQ(prefs().getString(CloudSaveMesin::KUNCI_INDEX), "piston_lama|busi_iridium|coil_racing");
}

TEST_F(CloudModif, EngineRestoreRules) {
    prefs().setString(CloudSaveMesin::KUNCI_INDEX, "A|B");
    prefs().setString("SEWA_premium3", "2000");
    prefs().setString("SEWA_premium4", "0");
    prefs().setFloat("GEAR_BEAT_0", 2.5f);
    prefs().setFloat("ENGINE_GRACE_D_BEAT", 4.0f);
    SaveData d;
    d.mesinData = {{"CLOUD_IDX_PART_MESIN", "B|C>x||"},
                   {"SEWA_fiturpremium", "1500"},  // local missing
                   {"SEWA_premium3", "1000"},      // local later: stays
                   {"SEWA_premium4", "3000"},      // local "0"
                   {"SEWA_lainnya", "9"},          // not a rental id
                   {"LIGHT_KolongMode", "7"},
                   {"ENGINE_OVERHEAT_BEAT", "1"},
                   {"ENGINE_BEAT_Oli", "oli_super"},
                   {"GEAR_BEAT_0", "NaN"},               // non-finite: skipped
                   {"ENGINE_GRACE_D_BEAT", "Infinity"},  // non-finite: skipped
                   {"GEAR_BEAT_1", " 1.5e0 "},
                   {"ENGINE_OVERHEAT_VARIO", "satu"},
                   {"", "x"},
                   {"LAIN", "1"}};
    LogCapture log;
    const int versi = EngineTuningManager::VersiRacikan();
    // Seven entries take effect: the index, SEWA_fiturpremium, SEWA_premium4, the light mode, the
    // overheat flag, the oil and GEAR_BEAT_1. Refused values and unknown keys are not counted.
    EXPECT_EQ(CloudSaveMesin::Restore(&d), 7);
    // The index is merged and not replaced: the phone's A and B stay in front, B is not repeated,
    // C>x is cut to C and the blanks are dropped.
    EXPECT_EQ(prefs().getString(CloudSaveMesin::KUNCI_INDEX), "A|B|C");
    EXPECT_EQ(prefs().getString("SEWA_fiturpremium"), "1500");
    EXPECT_EQ(prefs().getString("SEWA_premium3"), "2000");
    EXPECT_EQ(prefs().getString("SEWA_premium4"), "3000");
    EXPECT_FALSE(prefs().hasKey("SEWA_lainnya"));
    // The mode is held to 0..3: the cloud's 7 becomes 3, and the -2 further down becomes 0.
    EXPECT_EQ(prefs().getInt("LIGHT_KolongMode"), 3);
    EXPECT_EQ(prefs().getInt("ENGINE_OVERHEAT_BEAT"), 1);
    EXPECT_EQ(prefs().getString("ENGINE_BEAT_Oli"), "oli_super");
    EXPECT_FLOAT_EQ(prefs().getFloat("GEAR_BEAT_0"), 2.5f);
    EXPECT_FLOAT_EQ(prefs().getFloat("ENGINE_GRACE_D_BEAT"), 4.0f);
    EXPECT_FLOAT_EQ(prefs().getFloat("GEAR_BEAT_1"), 1.5f);
    EXPECT_FALSE(prefs().hasKey("ENGINE_OVERHEAT_VARIO"));
    // The counter was read before the restore and must have risen, as the tuning keys have
    // changed.
    EXPECT_GT(EngineTuningManager::VersiRacikan(), versi);
    EXPECT_TRUE(log.contains("🍳 [APPLY-MESIN] 7 kunci racikan/gigi dipulihkan"));

    SaveData min;
    min.mesinData = {{"LIGHT_KolongMode", "-2"}};
    EXPECT_EQ(CloudSaveMesin::Restore(&min), 1);
    EXPECT_EQ(prefs().getInt("LIGHT_KolongMode"), 0);
}

}  // namespace
}  // namespace zup::game::test
