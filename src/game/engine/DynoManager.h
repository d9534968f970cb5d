#pragma once
// The carburettor (or injection map) tune of each bike: four knobs saved in
// one "DYNO_" record, a hidden ideal per bike and recipe, a 0..100 score,
// and the shares of speed gain and acceleration that score gives. A tune
// saved for another recipe reads as "not tuned yet" until redone.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/engine/EngineTypes.h"

namespace zup::game {

class DynoManager {
public:
    enum class Status : int32_t { Standar = 0, Bawaan = 1, Belum = 2, Disetel = 3 };

    struct Entri {
        int32_t versiRacikan = INT32_MIN;
        int32_t versiDyno = INT32_MIN;
        bool belum = false;
        Status status = Status::Bawaan;
        int32_t skor = 100;
        float pengaliBonus = 1;
        float pengaliAksel = 1;
    };

    struct Setelan {
        int32_t main = 0, pilot = 0, timing = 0, needle = 0;
    };

    /// One parsed "DYNO_" record.
    struct Rekaman {
        std::string sidik;
        Setelan setelan;
        bool stok = false;
    };

    struct Zona {
        float rendah = 13, tengah = 13, tinggi = 13;
    };

    static inline bool FITUR_AKTIF = true;
    static constexpr float BONUS_BELUM_DISETEL = 0.8f;
    static constexpr float AKSEL_MAKS = 0.05f;
    static constexpr bool PAS_WAJIB_SEMUA = true;
    static constexpr float BONUS_DYNO_PAS = 0.35f;
    static constexpr bool RESET_IKUT_WEB = true;
    /// Whole-file fingerprint of the remote file that matches the built-in
    /// recipes: while it is in force, tunes are not salted. 0 = none known.
    static inline uint32_t SIDIK_FILE_BAKU = 0;

    /// "DYNO_" + bike id.
    static std::string Kunci(const std::string& motorId) { return "DYNO_" + motorId; }
    /// "STANDAR", "JELEK", "BAGUS" or "MONSTER" (type clamped to 0..3).
    static std::string NamaTipe(int tipe);
    /// The recipe type 0..3: the manager's, or 2 when any fitted-part key is set without one.
    static int TipeRacikan(const std::string& motorId);
    /// "#r" + the bike's remote recipe fingerprint while a non-baseline remote file is in force, else empty.
    static std::string GaramWeb(const std::string& motorId);
    /// Empty for type 0, else "tipe-" + name + the web salt.
    static std::string SidikTipe(const std::string& motorId, int tipe);
    static std::string SidikKini(const std::string& motorId) { return SidikTipe(motorId, TipeRacikan(motorId)); }

    /// The cached evaluation of the bike's saved tune.
    static const Entri& Ambil(const std::string& motorId);
    /// The tune status; Bawaan when switched off or for an empty id.
    static Status StatusMotor(const std::string& motorId);
    /// The tune score 0..100; 100 when switched off or for an empty id.
    static int Skor(const std::string& motorId);
    /// The tune's acceleration multiplier; 1 when switched off or for an empty id.
    static float PengaliAkselerasi(const std::string& motorId);
    /// The speed with the tune's share of the gain above base; unchanged at or below base.
    static float TerapkanKeSpeed(const std::string& motorId, float speed, float baseSpeed);
    /// The same rule for a given score.
    static float SpeedDenganSkor(float speed, float baseSpeed, int skor);
    /// 1 + score/100 x AKSEL_MAKS.
    static float AkselDenganSkor(int skor);
    /// Share of the speed gain: 0.8..0.992 up to 96, about 1.35 for a spot-on tune.
    static float PengaliBonus(int skor);
    /// 1 above 96; 0 below while every zone must be spot on.
    static float KurvaPas(int skor);

    /// The ideal tune of a bike for a fingerprint.
    static Setelan Ideal(const std::string& motorId, const std::string& sidik);
    /// Air-fuel ratios of the pilot, needle and main zones (13 is the target).
    static Zona AfrZona(const Setelan& ideal, const Setelan& s);
    static bool AfrPas(float rasio) { return rasio >= 12.8f && rasio <= 13.2f; }
    static bool TimingPas(int selisih) { return selisih > -2 && selisih < 2; }
    /// The ratio at an rpm: pilot below 4000, needle about 6000..6500, main above 8500.
    static float AfrDi(float rendah, float tengah, float tinggi, float rpm);
    /// Efficiency of one point, at least 0.45; lean costs 1.3 times as much as rich.
    static float Faktor(float rasio, int selisihTiming);

    /// The 41-point score of a setting against the ideal for a fingerprint.
    static int HitungSkorInti(const std::string& motorId, const std::string& sidik, const Setelan& s);
    /// Score against the current fingerprint's ideal; 0 for an empty id.
    static int HitungSkor(const std::string& motorId, int main, int pilot, int timing, int needle);
    /// Clamps the knobs, saves the tune and returns its score; 0 for an empty id.
    static int SimpanSetelan(const std::string& motorId, int main, int pilot, int timing, int needle);
    /// True with the knobs for a valid tune of the current recipe; all zero otherwise.
    static bool BacaSetelan(const std::string& motorId, int& main, int& pilot, int& timing, int& needle);
    /// Timing minus the ideal timing; 0 for an empty id.
    static int SelisihTiming(const std::string& motorId, int timing);

    /// The record text.
    static std::string Rangkai(const std::string& sidik, const Setelan& s, bool stok);
    /// The record read from text; none when invalid.
    static std::optional<Rekaman> Urai(const std::string& text);

    struct Kurva {
        Zona zona;
        bool knock = false;
        int statusTiming = 0;
    };
    /// Fills the power (hp), torque (N·m) and ratio curves; false (arrays
    /// untouched) when the shortest has fewer than 2 points or the id is empty.
    static bool HitungKurva(const std::string& motorId, int main, int pilot, int timing, int needle,
                            std::vector<float>* power, std::vector<float>* torque, std::vector<float>* ratio,
                            float peakPower, Kurva& out);
    /// The curves of the ideal tune.
    static bool HitungKurvaPabrik(const std::string& motorId, float peakPower, std::vector<float>* power,
                                  std::vector<float>* torque, std::vector<float>* ratio);

    /// The bike is fuel-injected (list matched ignoring case); false for an empty id.
    static bool MotorInjeksi(const std::string& motorId);
    /// Controller speed to the km/h shown: the speedometer's multiplier, else the
    /// speedometer's own default, so one speed reads the same on every screen.
    static float KeKmj(float speed);
    static constexpr float PENGALI_KMJ_BAWAAN = 2.0f;
    /// Before a fitted part changes: a bike without a record gets a stock record.
    static void SebelumRacikanBerubah(const std::string& motorId, EngineSlotType slot);
    static bool SlotPemicu(EngineSlotType) { return true; }
    static void TandaiBerubah() { ++versiDyno_; }

    /// Forgets the cache and counter (tests).
    static void reset();

private:
    static inline std::map<std::string, Entri> cache_;
    static inline int32_t versiDyno_ = 0;
};

}  // namespace zup::game
