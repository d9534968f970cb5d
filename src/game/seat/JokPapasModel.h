#pragma once
// The named seat shapes a player may put on any bike: at most 12, kept in
// "jokpapas__model.json" in the data folder (its name shares the seat-file
// prefix, so the cloud snapshot carries it with the seat files) and seeded
// with ten built-in shapes until the first change is saved.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/seat/JokPapasSetelan.h"

namespace zup::game {

struct JokModelSimpan {
    std::string nama;
    /// Only the 20 model shape fields carry meaning.
    JokPapasSetelan bentuk;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("nama", &JokModelSimpan::nama), jsonField("bentuk", &JokModelSimpan::bentuk)};
    }
};

struct JokModelFile {
    int versi = 1;
    std::vector<JokModelSimpan> daftar;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("versi", &JokModelFile::versi), jsonField("daftar", &JokModelFile::daftar)};
    }
};

class JokPapasModel {
public:
    static constexpr const char* NAMA_FILE = "jokpapas__model.json";
    static constexpr int BATAS = 12;
    static constexpr int JUMLAH_AWAL = 10;
    static const std::array<const char*, JUMLAH_AWAL> NAMA_AWAL;
    /// The built-in shapes: papasDepan, papasBelakang, tebal, lebar, buntut, cekung, gembung, bevel,
    /// lancipDepan, lancipBelakang, tinggiDepan, lebarDepan, lebarDudukan, undakTinggi, undakPosisi,
    /// undakTajam, lebarBoncengan, punuk.
    static const std::array<std::array<float, 18>, JUMLAH_AWAL> ANGKA_AWAL;

    /// The model list, loaded on first use.
    static std::vector<JokModelSimpan>& Daftar();
    /// (Re)loads the list from the file, or builds the built-in one when there is none.
    static void Muat();
    /// Forgets the list in memory (tests, a restored data folder).
    static void Lupakan();
    static std::optional<std::filesystem::path> Jalur();
    /// No line breaks or angle brackets, trimmed, at most 14 characters; "Jok" when nothing is left.
    static std::string RapikanNama(std::string_view nama);
    /// Writes the whole list; false (logged) on failure.
    static bool Simpan();
    /// Copies a model's shape into the record; nothing for a bad index or none.
    static void Isi(int indeks, JokPapasSetelan* setelan);
    /// The first model whose shape matches, or -1.
    static int Cocok(const JokPapasSetelan* setelan);
    /// "Jok saya " + the first free number of 1..13, else "Jok saya".
    static std::string NamaBaru();
    /// Index of the new model, or -1 for none or a full list (nothing written then).
    static int Tambah(std::string_view nama, const JokPapasSetelan* setelan);
    /// @name Changes of one model, saved at once; nothing for a bad index
    ///@{
    static void Timpa(int indeks, const JokPapasSetelan* setelan);
    static void GantiNama(int indeks, std::string_view nama);
    static void Hapus(int indeks);
    ///@}
};

}  // namespace zup::game
