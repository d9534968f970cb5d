#pragma once
// The spectator list: which spectator models exist and are in use, where each prefers to
// stand, the flag starter's model, the animation state machines and the crowd sounds,
// loaded from "Balap/PenontonDaftar"; each model is the template "Balap/Penonton/" + its
// name. The street people of the riding maps are drawn from it too.
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace zup {
class AudioClip;
class GameObject;
class RuntimeAnimatorController;
}  // namespace zup

namespace zup::game {

class PenontonDaftar {
public:
    /// Where a spectator prefers to stand around the grid.
    enum class Kelompok { Bebas = 0, Kiri = 1, Kanan = 2, Belakang = 3 };
    struct Slot {
        std::string nama;
        Kelompok kelompok = Kelompok::Bebas;
        bool aktif = true;
        /// Authoring flags kept with the asset; play does not read them.
        bool placeholder = true;
        std::string catatan;
    };
    static constexpr const char* JALUR_RESOURCES = "Balap/PenontonDaftar";
    static constexpr int JUMLAH_SLOT = 15;
    static constexpr const char* FOLDER_RESOURCES = "Balap/Penonton/";
    static constexpr const char* STATE_SEDIH = "Sedih";
    static constexpr const char* JOKI_SANTAI = "Santai_Menang";
    static constexpr const char* JOKI_HEBOH = "Heboh_Sorak";
    static constexpr const char* JOKI_LOMPAT = "Heboh_Lompat";
    static constexpr std::array<const char*, 5> STATE_SANTAI = {"Santai_Lihat", "Santai_Bosan", "Santai_Menang",
                                                                "Santai_Regang", "Santai_Toleh"};
    static constexpr std::array<const char*, 4> STATE_HEBOH = {"Heboh_Sorak", "Heboh_Lompat", "Heboh_Tunjuk",
                                                               "Heboh_Joget"};

    std::vector<Slot> slot;
    /// The flag starter's model under the folder; empty = no flag starter.
    std::string joki;
    bool jokiPlaceholder = true;
    /// The template of the flag held by the flag starter; empty = one built from primitives.
    std::string bendera;
    /// Given to a spectator whose animator has none, and to the flag starter.
    std::shared_ptr<RuntimeAnimatorController> controllerPenonton, controllerJoki;
    std::shared_ptr<AudioClip> suaraKerumunan, suaraSorak;
    /// Whether the asset carried its slot array.
    bool adaSlot = false;

    /// The list asset, asked of the resources at every call; none when it is missing or unreadable.
    static std::shared_ptr<PenontonDaftar> Muat();
    /// The list read from its text; none when it is not an object.
    static std::shared_ptr<PenontonDaftar> Baca(const std::string& teks);
    /// The model template of a spectator name; none when the name is empty or it does not load.
    static GameObject* MuatPrefab(const std::string& nama);
    /// Registers the fifteen spectator models and the flag starter (figures in their own clothes).
    static void DaftarTemplat();
};

}  // namespace zup::game
