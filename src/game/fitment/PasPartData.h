#pragma once
// The built-in fit table: the pose a part's object takes in a slot of a bike,
// keyed by bike, slot type and part, with wildcard rows for every bike ("*")
// and every part of a slot (empty part id). Applied whenever a part is
// installed, before its pieces record their defaults.
//
// Resource "DataPasPart" (JSON):
//   {"aktif": true, "daftar": [{"motorID": "BEAT", "slot": "SpionKiri", "partID": "",
//     "geser": {"x":0,"y":0,"z":0}, "putar": {...}, "skala": {...}}]}
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/MotorPartType.h"
#include "platform/math/Vector3.h"

namespace zup {
class Transform;
}

namespace zup::game {

class PasPartData {
public:
    static constexpr const char* NAMA_RESOURCES = "DataPasPart";
    static constexpr const char* SEMUA_MOTOR = "*";

    struct Isi {
        std::string motorID;
        MotorPartType slot = MotorPartType::ExhaustPipe;
        std::string partID;
        Vector3 geser{};
        Vector3 putar{};
        Vector3 skala{1, 1, 1};
    };

    bool aktif = true;
    std::vector<Isi> daftar;

    /// The table, loaded from "DataPasPart" on first use (none when missing; never retried).
    static PasPartData* Instance();
    /// Makes the table the instance (tests, packs); none forgets it without loading again.
    static void Daftarkan(std::shared_ptr<PasPartData> tabel);
    /// Reads a table text; none with the problem in error.
    static std::shared_ptr<PasPartData> Baca(std::string_view teks, std::string& error);

    /// Drops the lookup map so the next lookup rebuilds it.
    void TandaiBerubah() { peta_.reset(); }
    /// bike + "|" + slot type name + "|" + part id.
    static std::string Kunci(std::string_view motorId, MotorPartType slot, std::string_view partId);
    /// The row with exactly that key; none for an empty bike id.
    const Isi* CariPersis(std::string_view motorId, MotorPartType slot, std::string_view partId) const;
    /// The best row: (bike, part), (bike, any part), (*, part), (*, any part).
    const Isi* Cari(std::string_view motorId, MotorPartType slot, std::string_view partId) const;
    /// Puts the best row's pose on the object; false (pose kept) when no row applies.
    static bool Terapkan(Transform* objek, std::string_view motorId, MotorPartType slot, std::string_view partId);

private:
    mutable std::optional<std::map<std::string, const Isi*, std::less<>>> peta_;
};

}  // namespace zup::game
