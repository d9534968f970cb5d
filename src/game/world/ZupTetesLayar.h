#pragma once
// Raindrops on the player's screen while it rains on a riding map, as if the
// lens were wet: a pass that bends the camera's picture through drops, or a
// clear overlay where that shader cannot run. Installs itself with every
// riding scene; its strength follows the weather, the player's graphics choice
// and the cinematic camera's rain style.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"

namespace zup {
class CameraData;
class GameObject;
class Material;
class RenderTexture;
class Transform;
}  // namespace zup

namespace zup::game {

class ZupTetesLayar : public Behaviour {
public:
    static inline bool FITUR_AKTIF = true;
    static inline bool PAKAI_PEMBIASAN = true;
    static inline bool NGUMPET_DI_SINEMATIK = false;
    static const std::array<const char*, 6> SceneGameplay;

    /// The player's graphics choice in use (`dasar` 0..3, `efek` 0..2), none without one; filled
    /// by the graphics install.
    struct Pilihan {
        int dasar = 3, efek = 1;
    };
    static inline std::function<std::optional<Pilihan>()> PilihanGrafik;
    /// The scene's cinematic cameras in order, inactive ones included; filled by the camera install.
    struct Sinema {
        bool aktif = false, modeEfek = false, gayaHujan = false;
    };
    static inline std::function<std::vector<Sinema>()> CariSinema;

    /// The refraction pass: copies the camera's picture and draws it back through the drops.
    class PassRaindrop {
    public:
        explicit PassRaindrop(std::shared_ptr<Material> mat) : _mat(std::move(mat)) {}
        /// Keeps the temporary texture at the target's size; false without a colour target.
        bool Siapkan(const CameraData& cam);
        /// Runs "ZupRaindrop" on the camera's target; false when skipped.
        bool Jalankan(const CameraData& cam);
        const std::shared_ptr<RenderTexture>& Sementara() const { return _sementara; }

    private:
        std::shared_ptr<Material> _mat;
        std::shared_ptr<RenderTexture> _sementara;
    };

    static void Boot();
    static void Awal();
    static void Dimuat(Scene scene, LoadSceneMode mode);
    /// World up as the camera's screen shows it; `terakhir` keeps the last valid one.
    static Vector4 ArahAtas(const Quaternion* kamera, Vector2& terakhir);

    float kuatMaks = 0.9f;
    float lamaPudar = 2.5f;
    float kecepatan = 1.0f;
    float skalaTetes = 0.45f;
    float banyakBintik = 0.12f;
    float banyakTetes = 0.3f;

    float Kuat() const { return _kuat; }
    bool Pembiasan() const { return _matBias != nullptr; }
    bool Boleh() const { return _boleh; }
    int Tier() const { return _tier; }
    Material* MatBias() const { return _matBias.get(); }
    Material* MatLapis() const { return _matLapis.get(); }
    GameObject* Layar() const { return _layar.get(); }
    /// Whether the pass was queued for the camera now rendering (between its begin and end).
    bool Antri() const { return _antri; }

    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void dengarKamera();
    void lepasKamera();

    Vector2 _arahBias{0, 1}, _arahLapis{0, 1};
    Ref<GameObject> _layar;
    std::shared_ptr<Material> _matLapis, _matBias;
    std::unique_ptr<PassRaindrop> _pass;
    float _kuat = 0;
    float _cek = 0;
    float _hujanHalus = 0;
    int _tier = 3;
    bool _boleh = true;
    bool _modeKamera = false;
    std::vector<Sinema> _sinema;
    std::vector<int> _hook;
    bool _antri = false;
    bool _mulai = false;
};

}  // namespace zup::game
