#pragma once
// Per-item adjustments of worn rider items: the record, its limits, the body
// part flags that items cover, and the stored "ATUR_" code of one body.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Vector3.h"

namespace zup::game {

/// Body parts a worn item can cover (flags; the numbers are stored in adjust codes).
namespace BagianBadan {
inline constexpr int Badan = 1, LenganAtas = 2, LenganBawah = 4, Tangan = 8, Paha = 16, Betis = 32, Kaki = 64,
                     Kepala = 128, Leher = 256, Perut = 512, Pinggul = 1024, Bahu = 2048, PahaAtas = 4096,
                     BetisBawah = 8192;
}

/// One item's adjustment.
struct DataAtur {
    Vector3 geser{};  ///< metres
    Vector3 putar{};  ///< degrees
    float skala = 1;
    float longgar = 0;
    float lgLengan = 0, lgBadan = 0, lgPinggang = 0, lgKaki = 0;
    float ujung = 0;
    /// 0 automatic, else 1 + the mask of body parts the item hides.
    int kulit = 0;

    /// The neutral record.
    static DataAtur Asli() { return {}; }
    /// Zone i: 0 arms, 1 body, 2 waist, 3 legs, any other the hem.
    float Bagian(int i) const;
    void AturBagian(int i, float v);
    /// Nothing set beyond the 1e-5 threshold (scale taken against 1).
    bool Netral() const;
    /// Every number finite.
    bool Hingga() const;
};

/// The adjust limits of a look component.
struct SetelanAturOutfit {
    float geserMaks = 0.05f;
    float putarMaks = 30;
    float skalaMin = 0.8f;
    float skalaMaks = 1.2f;
    bool bisaGeser = true;
    bool bisaPutar = true;
    bool bisaUkuran = true;
    float longgarMin = -0.01f;
    float longgarMaks = 0.03f;
    float ujungMaks = 0.05f;
    bool bisaLonggar = true;
};

/// The records of one body, by item id, in stored order.
using DaftarAtur = std::vector<std::pair<std::string, DataAtur>>;

class KodeAtur {
public:
    /// "id=x,y,z,rx,ry,rz,s[,longgar[,zones...[,kulit]]]" entries joined by ";"; neutral and
    /// non-finite records are left out.
    static std::string Tulis(const DaftarAtur& daftar);
    /// Entries with at least 7 parsable numbers; others are skipped. At most BATAS_ENTRI entries
    /// are read: a player's own list holds a few dozen, so a longer one is not an honest look.
    static DaftarAtur Baca(std::string_view kode);
    static constexpr size_t BATAS_ENTRI = 4096;
    /// The record of an id; none when absent.
    static const DataAtur* Cari(const DaftarAtur& daftar, std::string_view id);
    /// Sets (or, for a neutral record, removes) an id's entry, keeping the order of the others.
    static void Atur(DaftarAtur& daftar, const std::string& id, const DataAtur& data);
};

}  // namespace zup::game
