#pragma once
// The bike setup file (".zup") the player exports and imports: "ZUPSETELAN1",
// a 32-byte HMAC-SHA256 of everything after it under the game's key, then
// GZip of UTF-8 JSON:
//
//   { "format": "ZUPSETELAN", "versi": 1, "motorID": "BEAT", "motorName": "...",
//     "nilai": [ { "k": "#_Silencer", "t": "s", "v": "SILENCER_RACING" }, ... ],
//     "berkas": [ { "nama": "fitment_#.json", "isi": "..." }, ... ] }
//
// "#" stands for the bike id in keys and file names. Types: "s" text, "i" 32-bit
// integer, "f" float. A file is applied whole or not at all.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zup::game {

class ZupSetelanFile {
public:
    static constexpr std::string_view MAGIC = "ZUPSETELAN1";
    static constexpr std::size_t UKURAN_HMAC = 32;
    static constexpr std::size_t MAKS_BERKAS = 2u << 20;  ///< one embedded file
    static constexpr std::size_t MAKS_JSON = 8u << 20;    ///< the whole JSON text
    static constexpr std::string_view EKSTENSI = ".zup";
    /// Where the game's key setting is read from: {"kunci": "..."}.
    static constexpr const char* SUMBER_KUNCI = "Pengaturan/ZupSetelan";

    struct Hasil {
        bool ok = false;
        std::string pesan;  ///< why it was refused, in Indonesian (the log's text)
        /// The same as a pattern of the language table and its values, for the screen.
        std::string pola;
        std::vector<std::string> isian;
        std::string motorID;
        int jumlahKunci = 0;
        int jumlahBerkas = 0;
    };

    /// @name The game's key (a setting; the built-in value until set)
    ///@{
    static const std::string& Kunci();
    /// Sets the key; an empty key restores the built-in one.
    static void AturKunci(std::string kunci);
    /// Reads the key setting resource when it exists; false when it is missing or malformed.
    static bool MuatPengaturan();
    ///@}

    /// Key families of a bike besides its part keys: prefixes followed by the bike id.
    static const std::vector<std::string>& Keluarga();
    /// Lets a feature add a family prefix ("BUSHSET_"); ignored when listed.
    static void TambahKeluarga(std::string prefix);
    /// Embedded file prefixes: prefix + bike id + ".json".
    static const std::vector<std::string>& PrefixBerkas();

    /// The setup file of the bike from the preference store and the data folder; none for an
    /// empty or unsafe bike id or when the store cannot be read.
    static std::optional<std::string> Buat(std::string_view motorId, std::string_view motorName = {});
    /// Checks and applies a setup file to the target bike (the file's bike when empty). Refused
    /// with a message and nothing changed on a bad magic or signature, truncated or oversized
    /// data, malformed JSON, a bike id not in the bike database, keys outside the bike's own
    /// families (or also another listed bike's) or unsafe file names or ids.
    static Hasil Terapkan(std::string_view bytes, std::string_view targetMotorId = {});

    /// Exports through the file exporter as "<bike name>.zup".
    static void Ekspor(std::string_view motorId, std::string_view motorName,
                       std::function<void(bool ok, const std::string& pesan)> done);
    /// Lets the player pick a setup file and applies it to the target bike.
    static void Impor(std::string_view targetMotorId, std::function<void(const Hasil&)> done);

    /// Run after a setup was applied (the bike id): features re-apply their saved settings.
    static inline std::function<void(const std::string& motorId)> setelahTerapkan;

    /// The folder the per-bike files live in (the app's data folder unless set; tests).
    static std::filesystem::path FolderData();
    static inline std::optional<std::filesystem::path> folderDataUji;
    static void Reset();
};

}  // namespace zup::game
