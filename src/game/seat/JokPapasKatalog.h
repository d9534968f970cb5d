#pragma once
// The seats of every bike that may serve as the source shape of a custom seat,
// shipped as the resource "JokPapas/Katalog". An entry's position is what the
// seat's byte form sends, so every client must hold the same list in the same
// order.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/json/JsonMath.h"
#include "platform/math/Vector3.h"

namespace zup::game {

class JokPapasKatalog final : public Asset {
public:
    static constexpr const char* JALUR = "JokPapas/Katalog";

    struct Entri {
        /// Key of the seat's readable mesh (its mesh key).
        std::string kunci;
        /// Shown in the editor's seat list.
        std::string nama;
        /// The bike the seat belongs to.
        std::string motor;
        /// The seat mesh's up and forward in its own space.
        Vector3 atas{0, 1, 0};
        Vector3 depan{0, 0, 1};
        static constexpr auto jsonFields() {
            return std::tuple{jsonField("kunci", &Entri::kunci), jsonField("nama", &Entri::nama),
                              jsonField("motor", &Entri::motor), jsonField("atas", &Entri::atas),
                              jsonField("depan", &Entri::depan)};
        }
    };

    /// The stored form.
    struct Isi {
        std::vector<Entri> daftar;
        static constexpr auto jsonFields() { return std::tuple{jsonField("daftar", &Isi::daftar)}; }
    };

    std::vector<Entri> daftar;

    /// Teaches Resources to read the catalogue (".json"); once.
    static void Pasang();
    /// The catalogue, or none; a missing one is looked for again on the next call.
    static std::shared_ptr<JokPapasKatalog> Ambil();
    /// Drops the cached catalogue, so the next use loads it again.
    static void Lupakan();
    static int Jumlah();
    /// The entry at the index, or none.
    static const Entri* Ke(int indeks);
    /// Position of the first entry with that key; -1 for an empty or unknown key or no catalogue.
    static int Indeks(std::string_view kunci);
    static const Entri* Cari(std::string_view kunci) { return Ke(Indeks(kunci)); }
    /// The key at the index; empty when there is no such entry.
    static std::string KunciKe(int indeks);
};

}  // namespace zup::game
