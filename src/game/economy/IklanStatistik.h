#pragma once
// Per-day advert counters of the last 7 days with activity, kept in the
// preference store under "AI_STAT_V1"; the mediation's revenue reports feed
// them; the impression trace keeps the last 10 adverts shown for the chat's
// "/iklan" report command.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/IklanConfig.h"
#include "platform/core/Event.h"
#include "platform/json/JsonRecord.h"

namespace zup {
struct AdInfo;
class AdMediation;
}  // namespace zup

namespace zup::game::AturIklan {

struct StatSlot {
    std::string slot;
    int tampil = 0, rewardedSelesai = 0, rewardedBatal = 0, diblok = 0, klik = 0;
    double pendapatanUSD = 0.0;

    static constexpr auto jsonFields() {
        return std::tuple{jsonField("slot", &StatSlot::slot),
                          jsonField("tampil", &StatSlot::tampil),
                          jsonField("rewardedSelesai", &StatSlot::rewardedSelesai),
                          jsonField("rewardedBatal", &StatSlot::rewardedBatal),
                          jsonField("diblok", &StatSlot::diblok),
                          jsonField("klik", &StatSlot::klik),
                          jsonField("pendapatanUSD", &StatSlot::pendapatanUSD)};
    }
};

struct StatHari {
    std::string tanggal;
    std::vector<int> tampilPerJenis = std::vector<int>(4, 0);
    std::vector<double> pendapatanPerJenis = std::vector<double>(4, 0.0);
    int diblokTotal = 0;
    int sesi = 0;
    std::vector<StatSlot> perSlot;
    std::vector<std::string> alasanBlokKunci;
    std::vector<int> alasanBlokJumlah;

    /// The slot's counters ("-" for an empty id), created when missing.
    StatSlot& Slot(const std::string& id);
    void TambahAlasan(const std::string& alasan);

    static constexpr auto jsonFields() {
        return std::tuple{jsonField("tanggal", &StatHari::tanggal),
                          jsonField("tampilPerJenis", &StatHari::tampilPerJenis),
                          jsonField("pendapatanPerJenis", &StatHari::pendapatanPerJenis),
                          jsonField("diblokTotal", &StatHari::diblokTotal),
                          jsonField("sesi", &StatHari::sesi),
                          jsonField("perSlot", &StatHari::perSlot),
                          jsonField("alasanBlokKunci", &StatHari::alasanBlokKunci),
                          jsonField("alasanBlokJumlah", &StatHari::alasanBlokJumlah)};
    }
};

struct StatSimpan {
    std::vector<StatHari> hari;
    static constexpr auto jsonFields() { return std::tuple{jsonField("hari", &StatSimpan::hari)}; }
};

class IklanStatistik {
public:
    static constexpr const char* KUNCI = "AI_STAT_V1";
    static constexpr int MAKS_HARI = 7;

    static void CatatSesi();
    static void CatatKlik(const std::string& slot);
    static void CatatBlok(const std::string& slot, const std::string& alasan);
    static void CatatTampil(JenisIklan jenis, const std::string& slot);
    static void CatatRewarded(const std::string& slot, bool ditonton);
    /// Ignores amounts that are not positive finite numbers.
    static void CatatPendapatan(JenisIklan jenis, double usd);
    /// Writes the counters when they changed.
    static void Simpan();

    static StatSimpan& Data();
    static StatHari& HariIni();
    static bool Kotor();
    /// Raised on every change.
    static inline Event<> OnBerubah;
    /// Forgets the loaded data (tests, a fresh boot of the store).
    static void reset();

private:
    static void ubah();
};

class IklanPendapatanMediasi {
public:
    /// Adds the mediation's revenue handlers once.
    static void Pasang(AdMediation& mediasi);
    static void Catat(JenisIklan jenis, const AdInfo* info);
    static void reset();
};

class IklanJejak {
public:
    struct Catatan {
        std::string jam, format, jaringan, creativeId, dsp, adUnit, placement;
    };
    using Keluaran = std::function<void(const std::string& pesan, const std::string& warna)>;

    static inline bool Aktif = true;
    static constexpr size_t MAKS = 10;

    /// Adds the mediation's advert-displayed handlers once.
    static void Pasang(AdMediation& mediasi);
    static void Catat(const std::string& format, const std::string& adUnit, const AdInfo* info);
    static std::string Isi(const std::string& teks) { return teks.empty() ? "-" : teks; }
    static std::string Baris(const Catatan& c);
    /// The command may be used: a development build, or a creator.
    static bool BolehPakai();
    /// The chat command "/iklan" with its argument.
    static void Perintah(const std::string& argumen, const Keluaran& keluaran);
    /// Newest first.
    static const std::vector<Catatan>& Daftar();
    static void reset();
};

}  // namespace zup::game::AturIklan
