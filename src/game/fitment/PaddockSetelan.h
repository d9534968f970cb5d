#pragma once
// The player's own fit of a paddock stand under a bike: one record per bike
// and stand in the preference store ("PADDOCKSET_" + bike + "_" + stand),
// the one live preview of an editor, which record applies to a bike object
// (preview, received, stored), the stand's tint and the room's form
// "Paddock3=...;PaddockSport1=..." that other players' copies receive.
//
// Text form: "1|geserX|geserZ|naik|putarY|skala|miring|RRGGBB or -|rapat".
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"

namespace zup {
class GameObject;
class Transform;
}  // namespace zup

namespace zup::game {

class PaddockSetelan {
public:
    struct Isi {
        float geserX = 0;  ///< m along the bike's x
        float geserZ = 0;  ///< m along the bike's z
        float naik = 0;    ///< m the stand sits lower than the table says (the bike stands higher)
        float putarY = 0;  ///< degrees about the bike's up axis
        float skala = 1;
        float miring = 0;  ///< the bike's front lift angle on the stand, degrees
        bool adaWarna = false;
        Color warna{0, 0, 0, 0};
        float rapat = 1;  ///< gap factor along the stand's own x
    };

    /// The stand names whose settings travel to a room and to the cloud, in this order.
    static const std::array<std::string, 14> NamaPaddock;

    static std::string Kunci(std::string_view motorId, std::string_view paddock);
    static std::string Tulis(const Isi& s);
    /// "0.####", invariant culture.
    static std::string F(float v);
    /// A finite float with sign, decimal point and exponent; false for anything else.
    static bool P(std::string_view t, float& v);
    /// Reads a text form into s (defaults first); false when it does not read.
    static bool Baca(std::string_view teks, Isi& s);
    static bool BacaTersimpan(std::string_view motorId, std::string_view paddock, Isi& s);
    static void Simpan(std::string_view motorId, std::string_view paddock, const Isi& s);
    static void Hapus(std::string_view motorId, std::string_view paddock);
    /// The stand's record as the fit table puts it, with the fallback lift angle when the row
    /// sets none.
    static Isi Bawaan(std::string_view motorId, std::string_view paddock, float miringCadangan);

    /// @name The one preview of the game
    ///@{
    static void SetPratinjau(Transform* motor, std::string_view paddock, const Isi& s, bool diBawaan);
    static void HapusPratinjau();
    ///@}

    /// The settings that apply to the bike object now; false (defaults in s) when the fit table
    /// alone applies: no bike, a preview at its defaults, nothing received or stored.
    static bool Ambil(Transform* motor, std::string_view motorId, std::string_view paddock, Isi& s);
    /// No network view, a view without an id yet, or the local player's view.
    static bool MotorLokal(const GameObject* motor);
    /// Tints the stand (the "Warna" material slots when any has one, else every slot), or with no
    /// colour takes the tint off again. Allocates nothing once warmed up.
    static void TerapkanWarna(GameObject* stand, bool ada, const Color& warna);

    /// "Name=stored text" for each listed stand with a readable record, joined by ";"; none
    /// without any or for an empty bike id.
    static std::optional<std::string> DataJaringan(std::string_view motorId);
    /// Keeps a received text on the remote bike and puts its stand again.
    static void TerimaJaringan(GameObject* motor, std::string_view data);

    /// The stand hub's re-placement (BikeInteraction.TerapkanUlangPaddock); set by the app.
    static inline std::function<void(GameObject& motor)> terapkanUlangPaddock;
};

/// Received paddock settings on another player's bike.
class PaddockSetelanJaringan : public Behaviour {
public:
    /// The received record of the stand; false with defaults when none.
    bool Ambil(std::string_view paddock, PaddockSetelan::Isi& s) const;
    /// Empties the map and fills it from a received text; unreadable entries are skipped.
    void IsiDari(std::string_view data);
    size_t Jumlah() const { return _isi.size(); }

private:
    std::map<std::string, PaddockSetelan::Isi, std::less<>> _isi;
};

}  // namespace zup::game
