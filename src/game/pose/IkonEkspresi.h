#pragma once
// A small animated picture floating beside a character's head (anger mark,
// thought bubble, tear, heart, "Zzz" ...), always facing the camera. The
// pictures are drawn from signed-distance shapes into small textures once per
// kind and frame and shared by every character. Hidden when the player turns
// icons off, without a head or camera, or while the face mesh is hidden.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
class Camera;
class Sprite;
class SkinnedMeshRenderer;
class SpriteRenderer;
class WorldSprite;
}  // namespace zup

namespace zup::game {

class IkonEkspresi : public Behaviour {
public:
    enum class Jenis { Tidak, Marah, Mikir, Kaget, Sedih, Kilau, Musik, Nangis, Keringat, Hati, Zzz, Uap, Tanya, Pusing };
    static constexpr int JUMLAH_JENIS = 14;

    static inline bool FITUR_AKTIF = true;
    static constexpr const char* KUNCI = "ZUP_IKON_EKSPRESI";
    static constexpr int UK = 128;
    static constexpr const char* NAMA_OBJEK = "ZUP_IkonEkspresi";
    /// The first expression blend shape of the face expressions: it marks the face mesh (none until faces exist).
    static inline std::string SHAPE_WAJAH;

    /// The player's switch (preference, default on), read once and cached.
    static bool Tampil();
    static void SetTampil(bool tampil);
    /// Forgets the cached switch (tests).
    static void LupakanTampil() { _tampil = -1; }

    /// Called every frame by the face: a different kind restarts the animation.
    void Setel(Jenis jenis, bool boleh);
    Jenis JenisSekarang() const { return _jenis; }

    static std::shared_ptr<WorldSprite> Gambar(Jenis jenis, int frame);
    /// The same picture for the UI (the wardrobe's expression-icon switch).
    static std::shared_ptr<Sprite> GambarUi(Jenis jenis, int frame);
    static void Warna(Jenis jenis, Color32& isi, Color32& garis);
    static const char* Nama(Jenis jenis);

    /// @name Shapes: signed distances in icon space (-1..1, y up), negative inside
    ///@{
    static float Bentuk(Jenis jenis, Vector2 p);
    static float Dalam(Jenis jenis, Vector2 p, int frame);
    static float Lingkaran(Vector2 p, Vector2 c, float r);
    static float Kapsul(Vector2 p, Vector2 a, Vector2 b, float r);
    static float Tetes(Vector2 p);
    static float HurufZ(Vector2 p, Vector2 c, float s);
    static float Bintang(Vector2 p, Vector2 c, float r);
    static Vector2 Putar(Vector2 v, float rad);
    ///@}

    /// Where and how the icon shows tau seconds into its animation.
    struct Tata {
        Vector3 posisi;
        float skala = 1, alpha = 1, roll = 0;
        int frame = 0;
    };
    static Tata Hitung(Jenis jenis, float tau, const Vector3& puncak, const Vector3& kamera, const Vector3& kanan);
    static float Muncul(float tau);

    SpriteRenderer* Renderer() const;

    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void CariTulang();
    Camera* Kamera(int layer);
    void Sembunyi();

    Jenis _jenis = Jenis::Tidak;
    bool _boleh = false;
    float _mulai = 0, _cariLagi = 0;
    Ref<Transform> _puncak, _kepala;
    Ref<SkinnedMeshRenderer> _rKepala;
    Ref<SpriteRenderer> _sr;
    std::shared_ptr<WorldSprite> _gambar;

    static inline int _tampil = -1;
    static inline Ref<Camera> _kam;
    static inline float _kamCek = 0;
    static std::map<int, std::shared_ptr<WorldSprite>>& Cache();
    static std::vector<Color> Piksel(Jenis jenis, int frame);
};

}  // namespace zup::game
