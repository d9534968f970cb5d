#pragma once
// A riding map's street lamps at dusk and night. The lamp models carry no light
// logic: the manager finds them by renderer and material names, swaps their
// glass for a lit one, puts a camera-facing halo at each head and, at night, a
// pool of light on the ground below. It also owns the shared halo texture and
// unit quad that lamp halos, rain and contact patches draw with.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class GameObject;
class Material;
class MeshRenderer;
class Mesh;
class Texture2D;
}  // namespace zup

namespace zup::game {

class QalLampuJalan : public Behaviour {
public:
    struct Lampu {
        Ref<MeshRenderer> r;
        std::vector<std::shared_ptr<Material>> asli, nyala;
        Vector3 kepala;
        Ref<GameObject> halo, genangan;
    };
    struct Tanah {
        Vector3 titik, normal;
    };

    static inline Ref<QalLampuJalan> Instance;

    /// Installs the scene-load hook once and looks at the scene already loaded.
    static void Mulai();
    /// Makes a manager when there is none and the scene has a time of day.
    static void PasangKalauPerlu();
    /// The manager of the active scene, made when missing.
    static QalLampuJalan* Pastikan();
    /// Raises the lamps to at least this level (2 night, 1 dusk); 0 or less ends the forcing.
    static void Paksa(int level);
    /// The forced level of the live manager (0 without one).
    static int LevelPaksa();
    /// Lamp heads within jarakMaks of p, nearest first, at most maks of them.
    static void KepalaTerdekat(const Vector3& p, int maks, float jarakMaks, std::vector<Vector3>& hasil);
    /// "Lamp_Glass" in the material's name (any case), or a "LampuKota..." renderer's "KACA..." material.
    static bool AdalahKaca(const MeshRenderer* r, const Material* m);
    /// Nearest ground below the head: static, facing up, not the lamp itself, at least 1.5 m down.
    static std::optional<Tanah> CariTanah(const GameObject& lampu, const Vector3& kepala);
    /// 64 x 64 white, alpha falling from the centre; built once.
    static std::shared_ptr<Texture2D> TexHalo();
    /// The 1 x 1 quad in its local x-y plane ("QalQuadLampu"); built once.
    static std::shared_ptr<Mesh> Quad();

    int LevelSekarang() const { return _levelSekarang; }
    const std::vector<Lampu>& DaftarLampu() const { return _lampu; }
    const std::shared_ptr<Material>& MatHalo() const { return _matHalo; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;

private:
    void Cek();
    void Terapin(int level);
    void Scan();
    void Tambah(MeshRenderer& r, bool semuaKaca);
    GameObject* BikinQuad(const char* nama, const std::shared_ptr<Material>& mat, const Vector3& posisi,
                          const Quaternion& rotasi, float ukuran);
    void HadapKamera(const Vector3& kamera);

    std::vector<Lampu> _lampu;
    bool _sudahScan = false;
    int _levelAuto = 0;
    int _levelPaksa = 0;
    int _levelSekarang = -1;
    float _jedaCek = 0;
    bool _terdaftar = false;
    int _hookKamera = -1;
    std::shared_ptr<Material> _matKaca, _matHalo, _matGenangan;
};

}  // namespace zup::game
