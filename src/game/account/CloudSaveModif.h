#pragma once
// The modification side of the cloud snapshot: the per-bike JSON files of the
// stripped body, grip offsets and seat, the bounce-mount switch and the
// livery pictures. Pictures are held to a per-picture and a per-snapshot
// limit; scaled copies are cached in "CloudLivery" and their base64 text is
// remembered while the app runs.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/account/SaveData.h"
#include "platform/image/Image.h"

namespace zup::game {

class CloudSaveModif {
public:
    /// The switch of all modification and livery packing and restoring.
    static inline bool Aktif = true;
    static constexpr std::array<int, 3> UKURAN_COBA = {512, 384, 256};
    static constexpr std::uintmax_t BATAS_GAMBAR = 350000;
    static constexpr std::uintmax_t BATAS_SNAPSHOT = 1000000;
    static constexpr const char* FOLDER_CACHE = "CloudLivery";

    /// The memo of one packed picture.
    struct IngatLivery {
        int64_t tick = 0;      ///< last-write time of the file when packed
        int64_t ukuran = 0;    ///< its size then
        int32_t panjang = 0;   ///< bytes of the PNG that was packed
        std::string b64;
    };

    static void Pack(SaveData* data);
    static void PackJson(const std::filesystem::path& folder, const std::string& awalan, std::vector<FitmentFile>& tujuan);
    struct HasilLivery {
        std::uintmax_t bytes = 0;
        int kelewat = 0;  ///< pictures left out for the budget
    };
    static HasilLivery PackLivery(const std::filesystem::path& folder, std::vector<LiveryFile>& tujuan);
    /// "livery_" + rest less its extension with "LIVERY_" in front; none without a rest.
    static std::optional<std::string> KunciDariNamaFile(const std::string& namaFile);
    static std::optional<std::string> AmbilSalinanCloud(const std::filesystem::path& file);
    static std::optional<std::string> Kecilkan(const std::string& png);
    static std::optional<std::string> EncodeUkuran(const pixel::Image& gambar, int sisiTerpanjang);
    /// The size a picture takes for a longest side (halves to even, at least 1).
    static ImageSize UkuranUntuk(int lebar, int tinggi, int sisiTerpanjang);
    static void BersihkanCacheYatim(const std::filesystem::path& folder);
    static void Restore(const SaveData* data);
    static int RestoreJson(const std::filesystem::path& folder, const std::string& awalan,
                           const std::vector<FitmentFile>& sumber);
    static bool IdAman(const std::string& teks);
    static bool NamaFileLiveryAman(const std::string& namaFile);
    /// Drops a temporary picture.
    static void Hapus(std::optional<pixel::Image>& gambar) { gambar.reset(); }

    /// Forgets the memo (as at app start).
    static void LupakanMemo() { ingatLivery_.clear(); }

private:
    static inline std::map<std::string, IngatLivery> ingatLivery_;
};

}  // namespace zup::game
