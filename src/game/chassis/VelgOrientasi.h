#pragma once
// Rim orientation: each rim a player has fitted on a bike keeps its own flip
// and turn per side, saved per bike as one text ("F,velg_a,1,90;R,velg_b,0,12.5").
// The garage previews a choice on one bike at a time; another player's bike
// shows what its owner sent and never reads the local keys.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class GameObject;
class Transform;
}  // namespace zup

namespace zup::game {

class MotorModManager;

class VelgOrientasi {
public:
    struct Isi {
        bool balik = false;
        float putar = 0;  ///< degrees, 0..360
        bool Bawaan() const { return !balik && putar > -0.01f && putar < 0.01f; }
    };
    /// Entries in the order they were first stored (key "F|id" or "R|id").
    class Daftar {
    public:
        void clear() { urutan_.clear(); }
        void set(const std::string& kunci, const Isi& isi);
        void hapus(const std::string& kunci);
        const Isi* cari(const std::string& kunci) const;
        const std::vector<std::pair<std::string, Isi>>& entri() const { return urutan_; }
        bool empty() const { return urutan_.empty(); }

    private:
        std::vector<std::pair<std::string, Isi>> urutan_;
    };

    static std::string Kunci(const std::string& motorId) { return "VELGORI_" + motorId; }
    static const char* Sisi(bool depan) { return depan ? "F" : "R"; }
    static void Urai(const std::string& teks, Daftar& hasil);
    static std::string Tulis(const Daftar& daftar);
    static Isi BacaTersimpan(const std::string& motorId, bool depan, const std::string& velgId);
    static void Simpan(const std::string& motorId, bool depan, const std::string& velgId, const Isi& isi);
    static void SetPratinjau(Transform* motor, const Isi& depan, const Isi& belakang);
    static void HapusPratinjau();
    static bool AdaPratinjau(const Transform* motor);
    /// What a wheel shows: the preview of this bike, a received orientation, the own saved one, default.
    static Isi Ambil(const MotorModManager* mm, bool depan, const std::string& velgId);
    /// The saved text for the room entry; empty for none.
    static std::string DataJaringan(const std::string& motorId);
    /// A remote bike's received orientation replaces what it held; the wheels are lined up again.
    static void TerimaJaringan(GameObject& motor, const std::string& teks);
    /// "F,2.5" etc.: the turn's text ("0.#", invariant).
    static std::string TeksPutar(float putar);

private:
    static Daftar& tmp();
};

/// The orientation received for another player's bike.
class VelgOrientasiJaringan : public Behaviour {
public:
    void IsiDari(const std::string& teks) { VelgOrientasi::Urai(teks, _isi); }
    VelgOrientasi::Isi Ambil(bool depan, const std::string& velgId) const;

private:
    VelgOrientasi::Daftar _isi;
};

}  // namespace zup::game
