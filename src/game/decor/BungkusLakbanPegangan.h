#pragma once
// Drag handles of the tape wrap: spheres at the builder's two pocket ends and
// five floor points; a press near one (never over the UI) grabs it, the finger
// moves it in a plane facing the camera, and its displacement from the grab
// point, in the bike root's space, goes to a callback at most every 0.05 s and
// once more on release. The garage turntable is locked during a drag.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
class Camera;
class Material;
class Mesh;
class Transform;
}  // namespace zup

namespace zup::game {

class BungkusLakbanBentuk;

class BungkusLakbanPegangan : public Behaviour {
public:
    static constexpr int KANTONG_BAWAH = 0;
    static constexpr int KANTONG_ATAS = 1;
    static constexpr int LANTAI_0 = 2;
    static constexpr int JUMLAH = 7;

    using Tarik = std::function<void(int, Vector3)>;
    using Selesai = std::function<void()>;

    void Nyalakan(BungkusLakbanBentuk* b, Tarik tarik, Selesai selesai);
    void Matikan();
    bool SedangTarik() const { return _aktif >= 0; }
    int Aktif() const { return _aktif; }
    /// The sphere of a handle (tests and scripts find them by name too).
    Transform* Bola(int i) const;
    /// A handle's point in the bike root's space, none without one.
    std::optional<Vector3> TitikRoot(int i) const;
    static Camera* Kamera();
    /// Whether a screen point lies on a button, slider or scroll view.
    static bool DiAtasUI(const Vector2& posisi);

    void update() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void SiapkanBola();
    void PerbaruiBola();
    void KirimTarik();
    void LepasTarik(bool kirim);
    static void BacaInput(bool& tekan, bool& tahan, Vector2& posisi, int& jari);

    Ref<BungkusLakbanBentuk> _b;
    Tarik _tarik;
    Selesai _selesai;
    std::vector<Ref<Transform>> _bola;
    std::shared_ptr<Material> _bahan;
    std::shared_ptr<Mesh> _mesh;
    int _aktif = -1;
    float _kedalaman = 0;
    float _jedaBerikut = 0;
    Vector3 _mulaiRoot{0, 0, 0};
    bool _kunciLama = false;
    bool _adaTertunda = false;
    Vector3 _geserTertunda{0, 0, 0};
};

}  // namespace zup::game
