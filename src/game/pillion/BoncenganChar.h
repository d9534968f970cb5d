#pragma once
// Passenger look slots: the three slots whose looks were copied from the rider
// ("BONCHAR_" + n), the ready-made passengers 101 to 103, and the figures made
// from a look code. The component marks a figure with the code it wears. The
// passenger-character feature fills in the editing and dressing; until then a
// figure is the rider model wearing the code's "Type=id" entries.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace zup {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace zup

namespace zup::game {

struct BoncenganData;

class BoncenganChar : public Behaviour {
public:
    static inline bool FITUR_AKTIF = true;
    static inline bool SIAP_PAKAI = true;
    static constexpr int MAKS_KODE = 4000;
    static constexpr float JEDA_BANGUN_REMOTE = 2.0f;
    static constexpr const char* TEMPLAT = "Boncengan/BoncenganChar";
    static constexpr const char* AWALAN_SIAP = "@BONCENGAN:";
    /// How far a figure's body hangs below its root, metres: a seated figure's hips rest on the
    /// root (the seat anchor); the standing poses lift the body as much again.
    static constexpr float TINGGI_DUDUK = 0.82f;

    /// The slot being edited on the rider model in the wardrobe, 0 for none.
    static inline int SlotDiedit = 0;
    /// Raised after a slot's stored look is stored, bought or edited.
    static inline Event<> Berubah;
    /// Whether the local player is a creator; false until the creator feature answers.
    static inline std::function<bool()> kreatorLokal;

    /// The code this figure was dressed from.
    std::string kodeTerpasang;

    /// @name Slots
    ///@{
    /// 0 to 3, and 101 to 103 while ready-made passengers are on.
    static bool SlotSah(int slot);
    static std::string IDSlot(int n) { return "CHAR_" + std::to_string(n); }
    static bool IsID(const std::string& teks) { return teks.rfind("CHAR_", 0) == 0; }
    /// n for "CHAR_" + n with n from 1 to 3 (digits ending at a line feed or the end), else 0.
    static int NomorSlot(const std::string& teks);
    static std::string KunciKode(int n) { return "BONCHAR_" + std::to_string(n); }
    static bool Terisi(int n);
    /// The stored look of slot 1 to 3, else empty.
    static std::string AmbilKode(int n);
    /// The look code to seat for a slot; empty when the player may not seat it.
    static std::string KodeSlot(int slot);
    /// "CHAR_" + n, a line feed, the slot's look code.
    static std::string Kiriman(int n);
    /// The text after the first line feed; empty for no line feed or a text over MAKS_KODE.
    static std::string KodeDariKiriman(const std::string& teks);
    /// Creator, or the premium feature owned or rented.
    static bool PremiumTerbuka();
    /// The passenger record of slot 1 to 3 (refreshed on each call), else none.
    static const BoncenganData* Data(int n);
    ///@}

    /// @name Figures
    ///@{
    /// A passenger figure under the parent at zero local pose; none (logged) when it cannot be made.
    static GameObject* Buat(Transform& induk, const std::string& kode);
    /// Distance culling of remote riders; the graphics feature adds it once it exists.
    static inline std::function<void(GameObject& figur)> optimasiRemote;
    static void PasangOptimasiRemote(GameObject& figur);
    /// Hides the bike's carried goods while the pillion is taken (recording them in the list) or
    /// shows the recorded ones again. The cargo feature fills the finder; nothing to hide before it.
    static inline std::function<std::vector<MeshRenderer*>(GameObject& bike)> barangBonceng;
    static void SembunyikanBarang(GameObject& bike, bool sembunyi, std::vector<Ref<MeshRenderer>>& daftar);
    /// Registers the stand-in figure template and the ready-made passengers' templates.
    static void DaftarTemplat();
    ///@}
};

}  // namespace zup::game
