#pragma once
// Which games-services account owns the progress on this phone: the recorded
// owner, the released state, the phone-wins mark for a relink and the switch
// waiting for a restart. Every state is read from the preference store and the
// games-services account when asked.
#include <string>

#include "platform/core/Event.h"

namespace zup::game {

class ZupAkun {
public:
    static inline bool FITUR_AKTIF = true;
    static constexpr const char* KUNCI_PEMILIK = "AKUN_PEMILIK_DATA";
    static constexpr const char* KUNCI_DILEPAS = "AKUN_DILEPAS";
    static constexpr const char* KUNCI_LOKAL_MENANG = "AKUN_LOKAL_MENANG";

    /// An account switch waits for the game to be opened again; nothing clears it.
    static inline bool TungguRestart = false;
    static inline Event<> OnBerubah;

    /// The platform's name in account texts (the games-services setting).
    static std::string NamaPlatform();

    static bool GpgsLogin();
    static std::string IdSekarang();
    static std::string NamaSekarang();
    static std::string Pemilik();
    /// Stores the owner and saves the preference store at once.
    static void SetPemilik(const std::string& id);
    static bool Dilepas();
    static bool LokalMenang();
    static bool AkunBeda();
    static bool CocokPemilik();
    static bool Tertaut();
    static bool BolehPakai();
    static bool PerluPerhatian();

    static void Kabari();
    static void SetDilepas(bool dilepas);
    static void SetTungguRestart();
    static void HapusLokalMenang();
    /// Releases the account on this phone (saving to it first when asked and allowed).
    static void Lepas(bool simpanDulu);
    /// Links the account again through the player's sign-in.
    static void Tautkan();
    /// Saves to the current account before a switch, when it may be used.
    static void SimpanSebelumGanti();

    /// Opens the phone's settings where the games-services account is chosen.
    static void BukaSetelanHP();
    /// Starts one activity: by component (package and class) or, without a package, by action.
    static bool CobaBuka(const std::string& paket, const std::string& kelasAtauAksi);
    /// The platform's short code and the phone's settings path to its account choice, in account texts.
    static std::string KodePlatform();
    static std::string JalurSetelan();

    /// Forgets the cached released state and the restart flag (a new run).
    static void Reset();

private:
    static inline int dilepasCache_ = -1;
};

}  // namespace zup::game
