#pragma once
// While the player works on a hose in the placement editor, the rest of the
// bike turns see-through around the hose's radiator: every visible mesh but
// the kept object (and what the editor highlights) takes the ghost material,
// and taps on a ghosted mesh go through to the hose. One view for the game.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace zup {
class ColliderComponent;
class Component;
class GameObject;
class Material;
}  // namespace zup

namespace zup::game {

class FitmentManager;
class FitmentPart;

class SelangLenturTembus {
public:
    static constexpr size_t KAPASITAS = 256;
    static constexpr const char* GhostColorID = "_GhostColor";
    static constexpr const char* RimColorID = "_RimColor";
    static constexpr const char* TEKS_TANPA_SHADER = "[SelangLentur] Shader ZUP/GhostPart ga ketemu \xE2\x86\x92 mode tembus mati.";

    /// Applies, keeps or clears the view; `fm` (may be none) keeps what it highlights.
    static void Atur(FitmentManager* fm, GameObject* kept);
    /// Gives every ghosted renderer its materials back.
    static void Lepas();
    /// The shared ghost material: the scene's paint shop's, else one made from the ghost shader.
    static std::shared_ptr<Material> Ghost();
    /// Whether a tap hit lies on a ghosted renderer.
    static bool Diumpetin(const ColliderComponent* c, const FitmentPart* p);
    /// The object to keep visible for a selected part, or none.
    static GameObject* RadiatorDari(const FitmentPart* p);
    /// Start-up: forgets everything without restoring.
    static void Bersih();

    static bool Terpasang() { return s_terpasang; }
    static size_t JumlahGhost() { return s_asli.size(); }
    static GameObject* Disimpan() { return s_radiator.get(); }

private:
    struct Asli {
        Ref<Component> r;
        std::vector<std::shared_ptr<Material>> bahan;
    };
    static bool adaDi(const Component* r);

    static inline std::vector<Asli> s_asli;
    static inline std::vector<Component*> s_buffer;
    static inline Ref<GameObject> s_radiator;
    static inline bool s_terpasang = false;
    static inline std::shared_ptr<Material> s_ghost;
    static inline bool s_udahPeringatan = false;
};

}  // namespace zup::game
