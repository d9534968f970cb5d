#pragma once
// The spectator list: which spectator models exist and are in use, loaded from
// "Balap/PenontonDaftar"; each model is the template "Balap/Penonton/" + its name.
// The street people of the riding maps are drawn from it too.
#include <memory>
#include <string>
#include <vector>

namespace zup {
class GameObject;
}

namespace zup::game {

class PenontonDaftar {
public:
    struct Slot {
        std::string nama;
        bool aktif = true;
    };
    static constexpr const char* JALUR = "Balap/PenontonDaftar";
    static constexpr const char* FOLDER = "Balap/Penonton/";

    std::vector<Slot> slot;
    /// Whether the asset carried its slot array.
    bool adaSlot = false;

    /// The list asset, read once; none when it is missing or unreadable.
    static std::shared_ptr<PenontonDaftar> Muat();
    /// The model template of a spectator name; none when it does not load.
    static GameObject* MuatPrefab(const std::string& nama);
    /// Registers the four spectator models (figures in their own clothes).
    static void DaftarTemplat();
};

}  // namespace zup::game
