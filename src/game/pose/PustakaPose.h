#pragma once
// The pose library: authored poses per body part and riding state, the grip
// correction constants and hand-set bike profiles, read from the resource
// "PustakaPose" (a JSON text). The game only reads it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector3.h"

namespace zup::game {

enum class BagianPose : int {
    Pinggul = 0, Punggung = 1, Kepala = 2, TanganKiri = 3, TanganKanan = 4, KakiKiri = 5, KakiKanan = 6,
    SikuKiri = 7, SikuKanan = 8, LututKiri = 9, LututKanan = 10
};

/// Riding states as bit flags.
enum KeadaanPose : int { Diam = 1, Jalan = 2, Kencang = 4, Udara = 8, Mundur = 16, Semua = 31 };

enum class AcuanPose : int { Asli = 0, Buntut = 1 };

struct SetelBagian {
    bool aktif = false;
    AcuanPose acuan = AcuanPose::Asli;
    Vector3 geser;
    Vector3 putar;
    int berlaku = KeadaanPose::Semua;
};

struct PenyesuaianMotor {
    std::string motor;
    BagianPose bagian = BagianPose::Pinggul;
    Vector3 geser;
    Vector3 putar;
};

class PoseMotor {
public:
    static constexpr int JUMLAH_BAGIAN = 11;
    std::string id;
    int kodeSync = 100;
    std::string nama = "Pose Baru";
    int indeksLama = -1;
    int tombolPC = 0;
    float kecepatanBlend = 5;
    int caraBayar = 0;
    int64_t harga = 0;
    int hargaDiamond = 0;
    bool ikutUkuranMotor = true;
    std::vector<SetelBagian> bagian = BuatKosong();
    std::vector<PenyesuaianMotor> khususMotor;

    /// The settings of one body part; null when the array is shorter.
    const SetelBagian* Ambil(int bagianIndex) const;
    static std::vector<SetelBagian> BuatKosong();
    /// The authoring checks: 11 parts (old entries kept by index), an id, a code of 100 or more.
    void Periksa();
};

class PustakaPose {
public:
    static constexpr std::string_view PATH_RESOURCES = "PustakaPose";

    struct ProfilManual {
        std::string motor;
        Vector3 buntut;
        float panjangJok = 0;
    };

    bool aktif = false;
    std::vector<std::shared_ptr<PoseMotor>> daftar;
    std::string motorAcuan = "RDL_Vario150";
    float panjangJokAcuan = 0.5f;
    bool koreksiGenggam = true;
    float skalaKerangkaAcuan = 1;
    float majuGenggam = 0.6f;
    Vector3 arahTebalKiri;
    Vector3 arahTebalKanan;
    float tebalPerGemuk = 0;
    float tebalPerLengan = 0;
    std::vector<std::shared_ptr<ProfilManual>> profilManual;

    /// The loaded library; loads the resource when not yet tried (a missing one is tried again).
    static std::shared_ptr<PustakaPose> Muat();
    /// Replaces the loaded library (tests, tools); null forgets it.
    static void Pasang(std::shared_ptr<PustakaPose> pustaka);
    /// Parses a library text; null (logged) when it is not a JSON object.
    static std::shared_ptr<PustakaPose> DariTeks(std::string_view text);

    /// Below 100 the first pose answering to that older preset; from 100 the first with that code.
    const PoseMotor* CariKode(int kode) const;
    const ProfilManual* CariProfil(std::string_view motor) const;
    int IndeksDari(const PoseMotor* pose) const;

private:
    static inline std::shared_ptr<PustakaPose> muat_;
    static inline bool sudahMuat_ = false;
};

}  // namespace zup::game
