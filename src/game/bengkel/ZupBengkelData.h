#pragma once
// The workshop's data side: piece kinds and places in a grid cell, the
// palette, the piece catalogue, the design record and its tidy rules, the
// three slot files, the building plots of each riding map and the compact
// text a design travels in to the other players of a room.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/json/JsonRecord.h"
#include "platform/math/Color.h"

namespace zup {
class GameObject;
}

namespace zup::game {

class ZupBengkelData {
public:
    enum class Jenis : uint8_t {
        Lantai = 0, Tembok = 1, TembokJendela = 2, Pintu = 3, RollingDoor = 4,
        Tiang = 5, AtapDatar = 6, AtapMiring = 7, PapanNama = 8,
    };
    enum class Tempat : int32_t { Dasar = 0, Sisi = 1, Atap = 2, Tengah = 3, Papan = 4 };

    static constexpr int JumlahJenis = 9;
    static constexpr int LebarGrid = 8, PanjangGrid = 6;
    /// 8 x 6 cells, 2 storeys, 11 slots a cell: every key once.
    static constexpr int MaksPotong = 1056;
    static constexpr int MaksNama = 20;
    static constexpr int MaksNamaByte = 60;
    static constexpr int MaksTeks = 8000;
    static constexpr int MaksKavling = 99;
    static constexpr uint8_t Versi = 3;
    static constexpr const char* FolderPotongan = "ZupBengkel/Potongan";
    static constexpr const char* AsetKavling = "ZupBengkel/Kavling";

    static const std::array<std::string, JumlahJenis> NamaJenis;
    static const std::array<Color32, 8> Palet;

    static Tempat TempatDari(int jenis);

    struct Potong {
        int32_t jenis = 0, x = 0, z = 0, lantai = 0, sisi = 0, warna = 0;
        std::string prefab;

        int J() const { return jenis < 0 ? 0 : (jenis > 8 ? 8 : jenis); }
        bool Sah() const;
        int Kunci() const;
        bool operator==(const Potong&) const = default;

        static constexpr auto jsonFields() {
            return std::tuple{jsonField("jenis", &Potong::jenis), jsonField("x", &Potong::x),
                              jsonField("z", &Potong::z),         jsonField("lantai", &Potong::lantai),
                              jsonField("sisi", &Potong::sisi),   jsonField("warna", &Potong::warna),
                              jsonField("prefab", &Potong::prefab)};
        }
    };

    struct Rancangan {
        std::string nama;
        std::vector<Potong> isi;
        float gx = 0, gz = 0;
        int32_t putar = 0;
        float lebarPapan = 2;

        bool Kosong() const { return isi.empty(); }

        static constexpr auto jsonFields() {
            return std::tuple{jsonField("nama", &Rancangan::nama),   jsonField("isi", &Rancangan::isi),
                              jsonField("gx", &Rancangan::gx),       jsonField("gz", &Rancangan::gz),
                              jsonField("putar", &Rancangan::putar), jsonField("lebarPapan", &Rancangan::lebarPapan)};
        }
    };

    struct Item {
        int jenis = 0;
        std::string prefab;
        Ref<GameObject> go;
        std::string label;
    };

    struct Kavling {
        std::string map;
        float x = 0, y = 0, z = 0, ry = 0;
        static constexpr auto jsonFields() {
            return std::tuple{jsonField("map", &Kavling::map), jsonField("x", &Kavling::x), jsonField("y", &Kavling::y),
                              jsonField("z", &Kavling::z), jsonField("ry", &Kavling::ry)};
        }
    };
    struct DaftarKavling {
        std::vector<Kavling> daftar;
        static constexpr auto jsonFields() { return std::tuple{jsonField("daftar", &DaftarKavling::daftar)}; }
    };

    /// The catalogue: the nine plain kinds, then the templates in name order (built once).
    static const std::vector<Item>& Katalog();
    /// The template of that name; none for an empty or unknown name.
    static GameObject* Prefab(const std::string& nama);
    /// The kind a template name begins with, or -1.
    static int JenisDariNama(std::string_view nama);
    /// A template's button label: "_" as line breaks, upper case.
    static std::string LabelDariNama(std::string_view nama);

    static void Rapikan(Rancangan& r);

    static std::filesystem::path Jalur(int slot);
    static Rancangan Muat(int slot);
    static void Simpan(int slot, Rancangan* r);

    static std::string MapDari(std::string_view scene);
    static std::string MapSekarang();
    static const std::vector<Kavling>& SemuaKavling();
    static std::vector<Kavling> KavlingMap(const std::string& map);
    /// Reads a plot file's text (a broken one gives no plots).
    static std::vector<Kavling> BacaKavling(std::string_view teks);

    static std::string Kemas(int kavling, const Rancangan& r);
    static std::optional<Rancangan> Bongkar(std::string_view teks, int& kavling);

    /// Forgets the cached catalogue and plots (tests).
    static void reset();
    /// Puts a template into the catalogue source before it is built (tests, content in code).
    static void TambahSumber(GameObject* templat);
    /// Plots given in code instead of the plot file (tests).
    static void PakaiKavling(std::vector<Kavling> daftar) { _kavling = std::move(daftar); }

private:
    /// The pieces shipped under "ZupBengkel/Potongan" (packs first), each a template
    /// built once from its node file and marked `ZupBengkelPotong`.
    static std::vector<GameObject*> TemplatFolder();

    static inline std::optional<std::vector<Item>> _katalog;
    static inline std::optional<std::vector<Kavling>> _kavling;
    static inline std::vector<Ref<GameObject>> _sumberTambahan;
};

}  // namespace zup::game
