#pragma once
// The underglow drawn as a soft patch of light on the ground under the bike,
// in place of real-time lights: one ray down after every frame, a quad laid on
// the static ground that fades as the bike rises, coloured in its owner's
// underglow mode. A hidden installer puts one on every bike with a lamp
// manager; the local player's glow publishes its settings to the room.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "game/lights/ZupKolongData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Material.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup {
class Light;
class Mesh;
class NetClient;
}  // namespace zup

namespace zup::game {

class MotorLightManager;

/// Neighbours of the glow; unset ones mean offline.
struct KaitKolong {
    /// The room client, for "kl"/"kl2"; none offline.
    std::function<NetClient*()> klien;
};

class ZupKolongGlow final : public Behaviour {
public:
    static constexpr bool FITUR_AKTIF = true;
    static constexpr bool MATIIN_POINT_LIGHT = true;
    static constexpr bool MATIIN_CAHAYA_LAMPU = true;
    static constexpr int JUMLAH_HIT = 12;
    static constexpr int LAYER_GLOW = 1;
    static constexpr int LAYER_DIABAIKAN = 2;
    static inline const std::string IdColor = "_Color";
    /// Shader and picture resources (tests point them elsewhere).
    static inline std::string SHADER = "ZupKolong/ZupKolongGlow";
    static inline std::string GAMBAR = "ZupKolong/kolong_glow";
    static inline KaitKolong kait;

    float panjang = 2.5f;
    float lebar = 1.35f;
    float terang = 1.15f;
    float tinggiMudar = 0.55f;
    float tinggiIlang = 1.3f;
    float tinggiDariTanah = 0.006f;

    /// Adds the hidden installer kept across loads.
    static void Boot();
    /// Disables and removes a light.
    static void BuangLight(Light* light);
    static void Tambah(Light* light, MeshRenderer* mesh);
    /// The shared quad "KolongQuad".
    static std::shared_ptr<Mesh> Quad();
    /// Forgets the shared material (tests change the resources).
    static void LupakanMaterial();

    /// Installs a glow on every lamp manager of a real bike that has none.
    static int PasangSemua();

    /// @name Read by tests
    ///@{
    float Alpha() const { return alpha_; }
    float Target() const { return target_; }
    bool Lokal() const { return lokal_; }
    const ZupKolongData::Setelan& Setelan() const { return set_; }
    MeshRenderer* Renderer() const { return mr_.get(); }
    Transform* Glow() const { return quad_.get(); }
    /// Rays cast so far (the benchmark).
    uint64_t JumlahRay() const { return ray_; }
    ///@}

    void start() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

    /// The installer: scans at once, then every 2 s of real time.
    class Pemasang final : public Behaviour {
    public:
        void start() override;

    private:
        Routine Jalan();
    };

private:
    void BuangLampu();
    bool Siapkan();
    void Segarkan();

    Ref<MotorLightManager> lampu_;
    Ref<Transform> arah_;
    Ref<Transform> quad_;
    Ref<MeshRenderer> mr_;
    MaterialPropertyBlock mpb_;
    ZupKolongData::Setelan set_;
    double cekSet_ = -1;
    bool lokal_ = true;
    float alpha_ = 0;
    float target_ = 0;
    uint64_t ray_ = 0;
    bool dilaporkan_ = false;
    std::array<RaycastHit, JUMLAH_HIT> hit_{};
};

}  // namespace zup::game
