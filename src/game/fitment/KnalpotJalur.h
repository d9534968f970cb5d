#pragma once
// Route data of bendable exhaust pipes (built-in table "KnalpotJalur"): each
// pipe's neck, socket and centre line, the bikes that take bent pipes and the
// per bike and pipe adjustments. Read here, used by the bent pipe.
#include <optional>
#include <string>
#include <vector>

#include "game/fitment/KnalpotLintas.h"
#include "platform/math/Vector3.h"

namespace zup::game {

class KnalpotJalur {
public:
    struct V3 {
        float x = 0, y = 0, z = 0;
    };
    struct Pipa {
        std::string id;
        std::string motorAsal;
        float skalaAsal = 1;
        std::optional<V3> leher, socket;
        std::vector<V3> garis;
        std::vector<float> jari;
        std::vector<int> meshKelas;
    };
    struct Motor {
        std::string motor;
        std::string pipaBawaan;
        std::optional<V3> lubangM, targetM;
        std::optional<KnalpotLintas::Rot> targetRotM;
        float targetSkalaM = 0;
        std::optional<V3> kananM;
    };
    struct Atur {
        std::string motor, pipa;
        float angkat = 0;
        float putar = -1;
        float geser = -1;
        float skala = 1;
    };
    struct Isi {
        std::vector<Pipa> pipa;
        std::vector<Motor> motor;
        std::vector<Atur> atur;
    };

    /// The route table, loaded once; none when missing (silently) or unreadable (one warning).
    static const Isi* Data();
    static std::optional<Isi> Baca(const std::string& teks, std::string& error);
    static void Daftarkan(std::optional<Isi> isi);
    static const Pipa* CariPipa(const std::string& id);
    static const Motor* CariMotor(const std::string& motor);
    static const Atur* CariAtur(const std::string& motor, const std::string& pipa);
    /// A missing vector is zero.
    static Vector3 V(const std::optional<V3>& v);
    static void Reset();
};

}  // namespace zup::game
