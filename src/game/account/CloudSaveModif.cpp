/*
 * Moves a bike's modification files between the data folder and the snapshot. Pack gathers JSON
 * files by name prefix and livery images as base64, shrinking large images and leaving out those
 * that exceed the total budget. Restore overwrites the JSON files but keeps a livery already on
 * the phone. A livery's preference key is derived from its file name in both directions. Two
 * stores save work between packs: a cache folder of shrunken copies on disk, and ingatLivery_ with
 * the encoded texts.
 */
#include "game/account/CloudSaveModif.h"

#include <algorithm>
#include <cmath>

#include "game/chassis/TrondolGameplayLoader.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageOps.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Base64.h"

namespace zup::game {

namespace fs = std::filesystem;

namespace {

PreferenceStore& prefs() { return PreferenceStore::shared(); }

constexpr const char* KUNCI_PARGOY = "MOUNTINGPARGOY_ON";

// None when the folder is unknown or does not exist yet; Pack then leaves the snapshot's lists as
// they were.
std::optional<fs::path> folderData() {
    const fs::path p = AppFolders::shared().folderPath(AppFolder::Data);
    if (p.empty() || !Files::exists(p)) return std::nullopt;
    return p;
}

// Meant for comparing files with each other, so the clock's epoch does not matter. A time that
// cannot be read gives 0.
int64_t tick(const fs::path& p) {
    auto t = Files::lastWriteTime(p);
    return t ? std::chrono::duration_cast<std::chrono::nanoseconds>(t->time_since_epoch()).count() : 0;
}

std::string namaTanpaExt(const fs::path& p) { return p.stem().string(); }

}  // namespace

std::optional<std::string> CloudSaveModif::KunciDariNamaFile(const std::string& namaFile) {
    if (!namaFile.starts_with("livery_")) return std::nullopt;
    std::string tanpa = fs::path(namaFile).stem().string();
    // "livery_" is 7 characters long, so a stem of that length has no id behind it.
    // "livery_m1_a.png" gives "LIVERY_m1_a", while "livery_.png" gives none.
    if (tanpa.size() <= 7) return std::nullopt;
    return "LIVERY_" + tanpa.substr(7);
}

// Ids and names from the cloud become parts of a path, so separators and ".." are refused to keep
// writes inside the data folder. The ".." test looks anywhere in the text, so "a..b" is refused
// too.
bool CloudSaveModif::IdAman(const std::string& teks) {
    if (teks.empty() || teks.find("..") != std::string::npos) return false;
    // The bytes are read as unsigned: as negative chars, the bytes of non-ASCII letters would fall
    // under 32 and be refused.
    for (unsigned char c : teks) {
        // What common file systems forbid in a name, and both separators.
        if (c < 32 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
            c == '|')
            return false;
    }
    return true;
}

bool CloudSaveModif::NamaFileLiveryAman(const std::string& namaFile) {
    // The last test refuses "livery_.png", which passes the others but has no key. Restore
    // dereferences that key without checking and relies on this.
    return IdAman(namaFile) && namaFile.starts_with("livery_") && namaFile.ends_with(".png") &&
           KunciDariNamaFile(namaFile).has_value();
}

void CloudSaveModif::PackJson(const fs::path& folder, const std::string& awalan, std::vector<FitmentFile>& tujuan) {
    if (!Files::exists(folder)) {
        Log::warning("[PACK-MODIF] gagal baca folder (" + awalan + "): folder tidak ada");
        return;
    }
    for (const auto& file : Files::listFiles(folder, awalan + "*.json")) {
        const std::string nama = namaTanpaExt(file);
        // The id is what follows the prefix: "trondol_m1.json" gives "m1", and "trondol_.json" is
        // skipped because its id would be empty.
        if (!nama.starts_with(awalan) || nama.size() <= awalan.size()) continue;
        auto teks = Files::readAll(file);
        if (!teks) {
            Log::warning("[PACK-MODIF] gagal baca '" + file.filename().string() + "': file tidak terbaca");
            // One unreadable file is logged and left out; the remaining files still travel.
            continue;
        }
        if (teks->empty()) continue;
        tujuan.push_back({nama.substr(awalan.size()), std::move(*teks)});
    }
}

// Scales the longer side to n and the other in proportion: 2000x1000 with n 512 gives 512 / 2000 *
// 1000 = 256, so 512x256. An image that already fits is not enlarged.
ImageSize CloudSaveModif::UkuranUntuk(int lebar, int tinggi, int n) {
    if (lebar <= n && tinggi <= n) return {lebar, tinggi};
    const bool mendatar = lebar >= tinggi;
    const float panjang = float(mendatar ? lebar : tinggi);
    const float pendek = float(mendatar ? tinggi : lebar);
    const float hasil = float(n) / panjang * pendek;
    // A very thin image could round to nothing: 4000x2 with n 512 gives 0.256, which rounds to 0
    // and is raised to 1.
    const int sisi = std::max(1, int(std::nearbyint(hasil)));  // the default rounding: halves to even
    return mendatar ? ImageSize{n, sisi} : ImageSize{sisi, n};
}

std::optional<std::string> CloudSaveModif::EncodeUkuran(const pixel::Image& gambar, int sisiTerpanjang) {
    const ImageSize ukuran = UkuranUntuk(gambar.width, gambar.height, sisiTerpanjang);
    if (ukuran.width == gambar.width && ukuran.height == gambar.height) return ImageCodec::encodePng(gambar);
    std::optional<pixel::Image> kecil = ImageOps::resizeBilinear(gambar, ukuran.width, ukuran.height);
    if (!kecil) return std::nullopt;
    auto png = ImageCodec::encodePng(*kecil);
    Hapus(kecil);
    return png;
}

// Tries the sizes in the order of UKURAN_COBA and takes the first PNG within BATAS_GAMBAR, so the
// order of that list decides which size wins. Gives none when the image cannot be decoded or no
// size fits.
std::optional<std::string> CloudSaveModif::Kecilkan(const std::string& png) {
    std::optional<pixel::Image> gambar = ImageCodec::decode(png);
    if (!gambar) return std::nullopt;
    std::optional<std::string> hasil;
    for (int n : UKURAN_COBA) {
        auto kecil = EncodeUkuran(*gambar, n);
        if (kecil && kecil->size() <= BATAS_GAMBAR) {
            hasil = std::move(kecil);
            // Leaves the loop instead of returning, so that Hapus(gambar) below runs on this path
            // too.
            break;
        }
    }
    Hapus(gambar);
    return hasil;
}

// Returns the bytes to upload, trying the cheapest source first: the file itself when small
// enough, then the cached copy, then a newly shrunken one. None leaves this livery out of the
// snapshot.
std::optional<std::string> CloudSaveModif::AmbilSalinanCloud(const fs::path& file) {
    const std::string nama = file.filename().string();
    auto gagal = [&](const std::string& pesan) -> std::optional<std::string> {
        Log::warning("[PACK-MODIF] gagal siapkan livery '" + nama + "': " + pesan);
        return std::nullopt;
    };
    auto ukuran = Files::size(file);
    if (!ukuran) return gagal("file tidak ada");
    if (*ukuran <= BATAS_GAMBAR) {
        auto bytes = Files::readAll(file);
        if (!bytes) return gagal("file tidak terbaca");
        return bytes;
    }
    const fs::path cache = file.parent_path() / FOLDER_CACHE / nama;
    // The copy counts while it is at least as new as the livery, so an edited livery is shrunk
    // again. If the cached copy cannot be read, the code falls through and rebuilds it.
    if (Files::isFile(cache) && tick(cache) >= tick(file)) {
        if (auto bytes = Files::readAll(cache)) return bytes;
    }
    auto bytes = Files::readAll(file);
    if (!bytes) return gagal("file tidak terbaca");
    auto kecil = Kecilkan(*bytes);
    if (!kecil) return std::nullopt;
    if (!Files::makeDirectories(cache.parent_path()) || !Files::writeAll(cache, *kecil))
        return gagal("salinan tidak tertulis");
    return kecil;
}

// A cached copy has the same file name as its livery, so one whose name is gone from the data
// folder belongs to a deleted livery and is removed.
void CloudSaveModif::BersihkanCacheYatim(const fs::path& folder) {
    const fs::path cache = folder / FOLDER_CACHE;
    if (!Files::exists(cache)) return;
    for (const auto& f : Files::listFiles(cache, "livery_*.png")) {
        if (Files::exists(folder / f.filename())) continue;
        if (!Files::remove(f))
            Log::warning("[PACK-MODIF] gagal bersihkan cache livery: " + f.filename().string() + " tidak terhapus");
    }
}

// Sorts the liveries by importance, then fills the budget in that order. The budget counts PNG
// bytes; the base64 text in the snapshot is about a third longer, 300 bytes becoming 400
// characters.
CloudSaveModif::HasilLivery CloudSaveModif::PackLivery(const fs::path& folder, std::vector<LiveryFile>& tujuan) {
    HasilLivery hasil;
    if (!Files::exists(folder)) {
        Log::warning("[PACK-MODIF] gagal baca folder livery: folder tidak ada");
        return hasil;
    }
    struct Calon {
        fs::path file;
        bool terpilih;
        int64_t waktu;
    };
    // The closing underscore keeps similar ids apart: "livery_m1_" does not match
    // "livery_m10_a.png".
    const std::string awalanTerpilih = "livery_" + prefs().getString("SELECTED_MOTOR_ID", "") + "_";
    std::vector<Calon> calon;
    for (const auto& f : Files::listFiles(folder, "livery_*.png"))
        calon.push_back({f, f.filename().string().starts_with(awalanTerpilih), tick(f)});
    // The selected bike comes first, then newer files, so these get the budget before the rest.
    // The path settles ties and keeps the order the same from one pack to the next.
    std::sort(calon.begin(), calon.end(), [](const Calon& a, const Calon& b) {
        if (a.terpilih != b.terpilih) return a.terpilih;
        if (a.waktu != b.waktu) return a.waktu > b.waktu;
        return a.file < b.file;
    });

    for (const auto& c : calon) {
        const std::string nama = c.file.filename().string();
        auto kunci = KunciDariNamaFile(nama);
        // A livery file travels only when its preference key exists; other images in the folder
        // are passed over.
        if (!kunci || !prefs().hasKey(*kunci)) continue;
        const std::string jalur = c.file.string();
        const int64_t ukuran = int64_t(Files::size(c.file).value_or(0));
        const IngatLivery* memo = nullptr;
        // The remembered text is reused only while both the file's time and its size are
        // unchanged, which saves reading, shrinking and encoding it at every pack.
        if (auto it = ingatLivery_.find(jalur);
            it != ingatLivery_.end() && it->second.tick == c.waktu && it->second.ukuran == ukuran && !it->second.b64.empty())
            memo = &it->second;
        if (memo) {
            if (hasil.bytes + std::uintmax_t(memo->panjang) > BATAS_SNAPSHOT) {
                ++hasil.kelewat;
                // Goes on instead of stopping, since a smaller livery may still fit: with 100
                // bytes left, one of 150 is skipped and a later one of 80 is taken.
                continue;
            }
        } else {
            auto bytes = AmbilSalinanCloud(c.file);
            if (!bytes || bytes->empty()) continue;
            if (hasil.bytes + bytes->size() > BATAS_SNAPSHOT) {
                ++hasil.kelewat;
                continue;
            }
            // Made after the budget check, so a skipped image is not encoded. The size kept for
            // comparison is the original file's, while panjang is the length of the possibly
            // shrunken copy that counts against the budget.
            IngatLivery baru{c.waktu, ukuran, int32_t(bytes->size()), Base64::encode(*bytes)};
            memo = &(ingatLivery_[jalur] = std::move(baru));
        }
        hasil.bytes += std::uintmax_t(memo->panjang);
        tujuan.push_back({nama, memo->b64});
    }
    BersihkanCacheYatim(folder);
    return hasil;
}

void CloudSaveModif::Pack(SaveData* data) {
    if (!data || !Aktif) return;
    auto folder = folderData();
    if (!folder) return;
    PackJson(*folder, "trondol_", data->trondolFiles);
    PackJson(*folder, "steering_", data->steeringFiles);
    PackJson(*folder, "jokpapas_", data->jokPapasFiles);
    // Set only when the key exists. Restore applies just "1" and "0", and any other text leaves
    // the phone's setting alone.
    if (prefs().hasKey(KUNCI_PARGOY)) data->mountingPargoy = prefs().getInt(KUNCI_PARGOY, 0) == 1 ? "1" : "0";
    const HasilLivery livery = PackLivery(*folder, data->liveryFiles);
    Log::info("📦 [PACK-MODIF] trondol=" + std::to_string(data->trondolFiles.size()) +
              ", stang=" + std::to_string(data->steeringFiles.size()) + ", " +
              "livery=" + std::to_string(data->liveryFiles.size()) + " (" + std::to_string(livery.bytes / 1024) +
              " KB, kelewat anggaran=" + std::to_string(livery.kelewat) + "), pargoy=" + data->mountingPargoy);
}

// Replaces local files of the same name and returns how many were written. An entry with empty
// text or an unusable id is skipped without a log line, and a failed write does not stop the
// others.
int CloudSaveModif::RestoreJson(const fs::path& folder, const std::string& awalan, const std::vector<FitmentFile>& sumber) {
    int ditulis = 0;
    for (const auto& f : sumber) {
        if (f.json.empty() || !IdAman(f.motorID)) continue;
        if (!Files::writeAll(folder / (awalan + f.motorID + ".json"), f.json)) {
            Log::warning("[APPLY-MODIF] gagal tulis '" + awalan + f.motorID + "': file tidak tertulis");
            continue;
        }
        ++ditulis;
    }
    return ditulis;
}

void CloudSaveModif::Restore(const SaveData* data) {
    if (!data || !Aktif) return;
    const fs::path folder = AppFolders::shared().folderPath(AppFolder::Data);
    if (folder.empty()) return;
    // Pack needs an existing folder, but a restore may run before anything was stored, so the
    // folder is created first.
    Files::makeDirectories(folder);
    const int trondol = RestoreJson(folder, "trondol_", data->trondolFiles);
    // Must follow the writing of the files, and is needed only when at least one of them was
    // replaced.
    if (trondol > 0) TrondolGameplayLoader::SegerinSemuaLokal();
    const int stang = RestoreJson(folder, "steering_", data->steeringFiles);
    RestoreJson(folder, "jokpapas_", data->jokPapasFiles);
    if (data->mountingPargoy == "1" || data->mountingPargoy == "0")
        prefs().setInt(KUNCI_PARGOY, data->mountingPargoy == "1" ? 1 : 0);

    int baru = 0, dipertahankan = 0;
    for (const auto& l : data->liveryFiles) {
        if (!NamaFileLiveryAman(l.namaFile) || l.png.empty()) continue;
        const fs::path file = folder / l.namaFile;
        // The local image stays because the cloud's may be a shrunken copy of it.
        if (Files::exists(file)) {
            ++dipertahankan;
        } else {
            auto bytes = Base64::decode(l.png);
            if (!bytes) {
                Log::warning("[APPLY-MODIF] gagal tulis livery '" + l.namaFile + "': base64 tidak sah");
                // Skipping here also skips the preference below, so the key is not pointed at an
                // image that was not written.
                continue;
            }
            if (!Files::writeAll(file, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))) {
                Log::warning("[APPLY-MODIF] gagal tulis livery '" + l.namaFile + "': file tidak tertulis");
                continue;
            }
            ++baru;
        }
        // Runs for new and kept images alike, so a livery already on the phone gets its key back
        // if that was lost.
        prefs().setString(*KunciDariNamaFile(l.namaFile), l.namaFile);
    }
    Log::info("🧩 [APPLY-MODIF] trondol=" + std::to_string(trondol) + ", stang=" + std::to_string(stang) +
              ", livery baru=" + std::to_string(baru) + " (lokal dipertahankan=" + std::to_string(dipertahankan) +
              "), pargoy=" + data->mountingPargoy);
}

}  // namespace zup::game
