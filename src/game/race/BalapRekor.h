#pragma once
// What races keep per map and per difficulty: the best time, today's wins
// (the daily prize limit), difficulty names, prize multipliers and AI speed
// tables, and the number and time texts every race screen shares (comma as
// decimal mark, dots between thousands).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zup::game {

class BalapRekor {
public:
    /// Indexed by difficulty 0 (easy), 1 (normal), 2 (hard).
    static constexpr std::array<const char*, 3> NAMA_KESULITAN = {"MUDAH", "NORMAL", "SULIT"};
    static constexpr std::array<float, 3> KALI_KESULITAN = {0.7f, 1.0f, 1.4f};
    static constexpr std::array<float, 3> KECEPATAN_AI = {0.96f, 1.03f, 1.09f};
    static constexpr std::array<float, 3> SEBARAN_AI = {0.03f, 0.03f, 0.012f};
    static constexpr std::array<float, 3> AKSEL_AI = {1.0f, 1.0f, 1.08f};

    /// The offline race maps (the cloud save carries their best-time keys).
    static const std::array<const char*, 3>& SCENE;

    static constexpr const char* KUNCI_REKOR = "BALAP_REKOR_";
    static constexpr const char* KUNCI_MENANG = "BALAP_MENANG_";

    /// The translated name of a difficulty, clamped to the table.
    static std::string NamaKesulitan(int k);
    /// The prize multiplier of a difficulty, clamped to the table.
    static float Kali(int k);
    /// v with a number pattern ("0.00", "0.#") in the invariant culture, "." written as ",".
    static std::string Desimal(double v, std::string_view pola);
    /// Today's local date as "yyyyMMdd".
    static std::string HariIni();
    /// Wins counted today on a map; a missing or malformed record counts 0.
    static int MenangHariIni(const std::string& scene);
    /// Counts one more win today on a map.
    static void TambahMenang(const std::string& scene);
    /// More than four wins today: the prize is halved.
    static bool LewatBatas(const std::string& scene);
    /// The map's best time in seconds, 0 when none.
    static float Rekor(const std::string& scene);
    /// Stores a new best time; false for a time of 1 s or less or one no better than the record.
    static bool Catat(const std::string& scene, float detik);
    /// The number with "." between groups of three digits ("-2.500").
    static std::string Ribu(int64_t n);
    /// "—" at 0 or below, "59,87" under a minute, "1:05,30" from a minute.
    static std::string FormatWaktu(float detik);
};

}  // namespace zup::game
