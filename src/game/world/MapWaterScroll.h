#pragma once
// The maps' other water and boats: sea and foam strips, pools, rivers and
// waterfalls scroll (foam also washes to and fro), boats bob and their
// passengers ride along. An installer kept for the whole run walks every loaded
// scene after each load, a little each frame, and equips what it recognises
// by object and material names.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
class GameObject;
class Material;
class MeshRenderer;
class Transform;
}  // namespace zup

namespace zup::game {

/// The installer's component: only holds the running install routine.
class Pemasang : public Behaviour {
public:
    /// Stops the running install and starts it anew.
    void Mulai();
    bool Jalan() const { return _jalan.isRunning(); }

private:
    RoutineHandle _jalan;
};

class MapWaterScroll : public Behaviour {
public:
    Vector2 scrollSpeed{0.004f, 0};
    float washDistance = 0;
    float washPeriod = 7;
    float phase = 0;
    std::string materialName;

    static constexpr double JATAH_MS_PER_FRAME = 1.5;

    /// Whether a root carries a character's look, and a car's part manager (unset: no); filled by the wiring.
    static inline std::function<bool(const GameObject&)> AdaAvatar;
    static inline std::function<bool(const GameObject&)> AdaMobil;

    /// Installs at once and again after every scene load.
    static void InstallOnStart();
    /// Makes the hidden installer when missing, then restarts its work.
    static void Install();
    /// "Sea_Ferry_", "Sea_Boat_" or "Sea_Row_" at the start of the name.
    static bool Kapal(const std::string& nama);
    /// A bike, a character with a look or a car: nothing under it is touched. Cached for one install.
    static bool RootDilewati(const Transform& root);
    /// "Pool_Water", "River_Water" or "Waterfall" by the material's name, in that order; cached for one install.
    static std::optional<std::string> JenisAir(const Material* m);
    /// The install routine, spread over frames within the work budget.
    static Routine InstallDicicil();

    static Pemasang* Installer() { return _pemasang.get(); }
    /// Frames the last install took, and its longest slice of work in milliseconds.
    static int FrameTerakhir() { return _frame; }
    static double IrisanTerpanjangMs() { return _irisanMaks; }
    /// Milliseconds of a stand-in clock for tests, so the budget is checked on counted work
    /// rather than on a loaded machine's time; unset, the steady clock.
    static inline std::function<double()> JamUji;

    Material* Mat() const { return mat.get(); }
    const Vector3& ToLand() const { return toLand; }

    void start() override;
    void update() override;

private:
    std::shared_ptr<Material> mat;
    Vector3 start_{};
    Vector3 toLand{0, 0, 1};

    static void Kosongkan();

    static inline std::vector<Ref<MeshRenderer>> _cocok;
    static inline std::vector<std::string> _namaCocok;
    static inline std::vector<Ref<MeshRenderer>> _kapal, _penumpang;
    static inline std::map<const Material*, std::optional<std::string>> _airPerMaterial;
    static inline std::map<const GameObject*, bool> _rootDilewati;
    static inline std::vector<Ref<MeshRenderer>> _semua;
    static inline std::vector<Ref<GameObject>> _roots;
    static inline Ref<Pemasang> _pemasang;
    static inline int _frame = 0;
    static inline double _irisanMaks = 0;
};

}  // namespace zup::game
