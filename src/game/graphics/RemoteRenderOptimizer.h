#pragma once
// Keeps other players' bikes, riders and passengers cheap to draw: their
// shadows off, the whole object hidden far away, small parts hidden nearer,
// parts too small on screen hidden, and their animators idle off screen.
// Everything it changed comes back when it is disabled. CullDistance and
// DetailDistance are written by the device category and the graphics choice.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/render/MeshRendererData.h"

namespace zup {
class Camera;
}

namespace zup::game {

class RemoteRenderOptimizer : public Behaviour {
public:
    /// What the component remembers of one renderer.
    struct Info {
        Ref<Component> komponen;
        ShadowCastingMode shadowAsli = ShadowCastingMode::On;
        bool dicek = false;
        bool kecil = false;
        bool bisaLayar = false;
        float ukuran = 0;
        bool emisi = false;
        bool layarOff = false;
        bool off = false;
        /// Its own switch while this component does not hide it: parts their owner took off stay off.
        bool offAsli = false;
    };

    static inline float CullDistance = 120;
    static inline float DetailDistance = 35;
    static inline bool SembunyikanPartKecil = true;
    static inline bool DetailBertahap = true;
    static inline float LayarMin = 0.0025f;
    static inline bool AdaptifRamai = true;

    static constexpr int RAMAI_MULAI = 6;
    static constexpr int RAMAI_PENUH = 14;
    static constexpr float RAMAI_MAKS = 1.4f;
    static constexpr float UKURAN_KECIL = 0.25f;
    static constexpr float HYSTERESIS = 10;
    static constexpr float HYSTERESIS_DETAIL = 5;
    static constexpr float HYSTERESIS_LAYAR = 0.85f;
    static constexpr float LINDUNG_KALI = 3;
    static constexpr float CHECK_INTERVAL = 0.25f;
    static constexpr float RESCAN_INTERVAL = 2;
    static inline const std::string _idEmisi = "_EmissionColor";

    /// Hides a renderer from outside (another feature's choice), or stops hiding it.
    static void SetSembunyiLuar(Component* renderer, bool sembunyi);
    /// True when the nearest component above the renderer hides it now by distance.
    static bool DisembunyikanJarak(const Component* renderer);
    bool SedangDisembunyikan(const Component* renderer) const;

    static int JumlahKegambar() { return _kegambar; }
    static float FaktorRamai();
    static float LayarMinEfektif();
    /// Renderers this object's screen-size test hid at its last check.
    int JumlahLayarOff = 0;

    bool Terhidden() const { return _culled; }
    bool DetailTersembunyi() const { return _detailCulled; }

    void onEnable() override;
    void onDisable() override;
    void update() override;

    /// Runs a rescan and a check now (tests, and the first frame).
    void PeriksaSekarang();

    /// The renderer data of a mesh or skinned mesh renderer, else none.
    static MeshRendererData* Data(Component* c);

private:
    void Rescan();
    void UpdateCulling();
    void RestoreAll();
    void Ukur(Info& info, MeshRendererData& data, Component& c);
    static void SegarkanKamera();
    static RemoteRenderOptimizer* PemilikDari(const Component& c);

    std::vector<Component*> _scan;
    std::unordered_set<const Component*> _scanSet;
    std::unordered_map<const Component*, Info> _touched;
    std::vector<const Component*> _toRemove;
    std::unordered_map<Animator*, std::pair<Ref<Animator>, AnimatorCullingMode>> _anim;
    std::vector<Animator*> _scanAnim;
    bool _culled = false;
    bool _detailCulled = false;
    bool _modeBertahap = true;
    bool _pernahScan = false;
    float _nextCheck = 0;
    float _nextRescan = 0;

    static inline std::vector<RemoteRenderOptimizer*> _semua;
    static inline int _kegambar = 0;
    /// Renderers other features hide, with a weak handle that tells a live one from a reused address.
    static inline std::unordered_map<const Component*, Ref<Component>> _sembunyiLuar;
    static bool DisembunyikanLuar(const Component* c);
    static inline Ref<Camera> _kam;
    static inline int _kamFrame = -1;
    static inline float _tanSetengah = 0.577f;
    static inline bool _tahanDetail = false;
};

}  // namespace zup::game
