#pragma once
// The lobby's neon stage glow: a camera-facing glow card on every tube, a
// pool of light on the floor under it and a flat glowing band along the
// ring, all made at run time. Once a second the stage's coloured lights
// follow the lobby's graphics level, except while the photo studio is open.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace zup {
class Camera;
class Light;
class Material;
class Mesh;
class Texture2D;
}  // namespace zup

namespace zup::game {

class ZupNeonLobi : public Behaviour {
public:
    /// What other subsystems tell the stage (the app's wiring fills them).
    struct Kait {
        /// The lobby photo studio is open.
        std::function<bool()> studioAktif;
        /// The lobby graphics level: 0 low, 1 medium, 2 strong, -1 not ready; unset: -1.
        std::function<int()> tingkatGrafik;
        /// The garage orbit camera's camera, or none.
        std::function<Camera*()> kameraGarasi;
    };
    static Kait& kait();
    /// Registers the scene component "ZupNeonLobi", which builds the stage on its object.
    static void Daftar();
    /// Builds the platform, tubes, ring and lights under the object and the component with their lists.
    static ZupNeonLobi* BangunPanggung(GameObject& root);

    std::vector<Ref<Light>> lampuWarna;
    bool paksaLampu = false;
    std::vector<Ref<Transform>> tabung;
    std::vector<Color> warnaPendar;
    Ref<Transform> cincin;
    Color warnaCincin{0.1f, 0.82f, 1, 1};
    float jariCincin = 2;
    float kuatPendar = 0.8f;
    float lebarPendar = 0.5f;
    float kuatGenangan = 0.55f;

    /// The band texture "NeonPita": 32 x 64, white, alpha fading at both ends and across the width.
    static std::shared_ptr<Texture2D> TexPita();
    /// The band's alpha at a pixel, as stored in the texture.
    static int AlphaPita(int x, int y);
    /// The ring band: 96 segments between the two radii.
    std::shared_ptr<Mesh> MeshPitaCincin(float dalam, float luar);
    /// A copy of the base material with the texture and the colour times the strength.
    std::shared_ptr<Material> Bahan(const Material& dasar, std::shared_ptr<Texture2D> tex, const Color& warna, float kuat);
    /// Local scale giving the wanted world size under the transform's parent.
    static void SetSkalaDunia(Transform& t, const Vector3& ukuran);

    void start() override;
    void onEnable() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

    /// @name Read by tests
    ///@{
    const std::vector<Ref<Transform>>& kartu() const { return _kartu; }
    int tingkatTerakhir() const { return _tingkatTerakhir; }
    ///@}

private:
    void BikinPendaran();
    GameObject* Kartu(const char* nama, Transform* induk, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> bahan);
    void CekLampu();
    void HadapKamera();

    float _cekBerikut = 0;
    int _tingkatTerakhir = -2;
    std::vector<Ref<Transform>> _kartu;
    std::vector<Ref<GameObject>> _sampahObjek;
    std::vector<std::shared_ptr<Material>> _sampahBahan;
    std::vector<std::shared_ptr<Mesh>> _sampahMesh;
    Ref<Camera> _kam;
    float _cariKamBerikut = 0;
};

}  // namespace zup::game
