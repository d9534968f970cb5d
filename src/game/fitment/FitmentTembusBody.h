/*
 * Splits the state in two. The static maps record what has been done to renderers, so the static
 * queries and Lepas work without a component at hand, while the members hold one component's
 * candidates, timers and button. Work lists of raw pointers are refilled before each use; whatever
 * lasts between frames is held through Ref.
 */
#pragma once
// While the placement editor works on a part behind the bodywork, the body
// renderers standing between the editor camera and the selection turn
// transparent or hide, and taps pass through them. A button in the editor
// panel cycles the mode (normal, transparent, hidden), kept in the store.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
class ColliderComponent;
class GameObject;
class Material;
class RectTransform;
class Text;
class Transform;
}  // namespace zup

namespace zup::game {

class FitmentManager;
class FitmentPart;

class FitmentTembusBody : public Behaviour {
public:
    enum class Mode { Asli = 0, Tembus = 1, Umpet = 2 };
    static constexpr const char* KUNCI = "ZUP_FITMENT_BODY";
    static constexpr const char* KUNCI_INFO = "ZUP_FITMENT_BODY_INFO";
    static constexpr const char* KUNCI_HARI1 = "ZUP_FITMENT_BODY_HARI1";
    // The first two are in unscaled seconds, the last in hours.
    static constexpr float JEDA = 0.15f, LAMA_KET = 3.5f, JAM_PETUNJUK = 48;
    static constexpr const char* TEKS_PETUNJUK = "Part ketutup body? Ketuk tombol BODY PENGHALANG ini dulu";
    static inline bool FITUR_AKTIF = true;
    static inline bool PETUNJUK_AKTIF = true;
    /// UTC now in 100-ns ticks since 1 January of year 1; unset: the system clock.
    static inline std::function<int64_t()> jamTicks;

    /// The editor starts (true) or ends (false).
    static void Pastikan(FitmentManager* fm, bool aktif);
    static void Lepas();
    static void Bersih();
    static bool Ada() { return !s_ghost.empty() || !s_umpet.empty(); }
    static bool Diumpetin(const ColliderComponent* c, const FitmentPart* p);
    static bool SelangPakaiTembus();
    static bool Dighost(const Component* r) { return s_ghost.count(r) != 0; }
    static bool Diumpet(const Component* r) { return s_umpet.count(r) != 0; }
    static int64_t TicksSekarang();

    void GantiMode();
    Mode ModeSekarang() const { return _mode; }
    bool Aktif() const { return _aktif; }
    GameObject* Tombol() const { return _tombol.get(); }
    Text* Label() const { return _label.get(); }
    Text* TeksKet() const { return _ket.get(); }
    bool KetTampil() const;
    const std::vector<Ref<Component>>& Calon() const { return _calon; }
    bool MasaPetunjuk();

    void awake() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    // The renderer with the materials it had before the swap, in their original order.
    struct Simpan {
        Ref<Component> r;
        std::vector<std::shared_ptr<Material>> bahan;
    };
    // In both maps the key is only a lookup address and is not dereferenced; the Ref beside it
    // tells whether the renderer still lives.
    static inline std::unordered_map<const Component*, Simpan> s_ghost;
    static inline std::unordered_map<const Component*, Ref<Component>> s_umpet;
    static inline std::unordered_map<size_t, std::vector<std::shared_ptr<Material>>> s_arrGhost;
    // Asks for a new candidate list and an immediate pass. It starts true so that the first pass
    // builds the list.
    static inline bool s_kotor = true;
    static inline Mode s_mode = Mode::Tembus;
    // Until this is set, s_mode holds only its default and not the stored choice.
    static inline bool s_modeDibaca = false;
    static Mode bacaMode();

    void hitung(bool bangunCalon);
    void terapkan();
    const std::vector<std::shared_ptr<Material>>& arrGhost(size_t n, const std::shared_ptr<Material>& g);
    void segarkanLabel();
    void tampilKet(const std::string& teks);
    void tampilKetMode();
    void tampilPetunjuk();
    void denyut();
    void tampilTombol(bool on);
    void bangun();
    void bangunKet();
    void posisikan();

    Ref<FitmentManager> _fm;
    bool _aktif = false;
    Mode _mode = Mode::Tembus;
    float _tunggu = 0;
    Ref<Transform> _motor;
    std::vector<Ref<Component>> _calon;
    std::vector<Component*> _tmp;
    // Filled by hitung and used by terapkan in the same update, so the raw pointers need not
    // outlive it.
    std::vector<const Component*> _penghalang;
    std::vector<const Component*> _buang;
    std::array<Vector3, 9> _titik{};
    bool _dibangun = false;
    Ref<GameObject> _tombol;
    Ref<Text> _label;
    Vector2 _sumberUkuran{0, 0};
    // No real size is negative, so the first posisikan always lays the button out.
    Vector2 _ukuranTerpasang{-1, -1};
    Ref<GameObject> _ketGo;
    Ref<Text> _ket;
    // Unscaled time at which the caption hides; -1 when no hiding is due.
    float _ketSampai = -1;
    // -1 until MasaPetunjuk has decided, then 1 while the hint period runs and 0 after it.
    int _petunjukStatus = -1;
    Ref<FitmentPart> _utamaTerakhir;
    // Unscaled time at which the pulse ends; -1 when the button is not pulsing.
    float _denyutSampai = -1;
    Vector2 _layarTerpasang{-1, -1};
};

}  // namespace zup::game
