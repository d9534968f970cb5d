#pragma once
// The room's two signboards: "RACIK" over the parts corner (the engine recipe
// menu) and "SETEL DYNO" over the laptop (the tuning computer, with the bike's
// tune status). Drawn in the room's screen canvas, each follows a 3D anchor with
// a pole and a dot, keeps clear of the room's buttons and hint, stays on screen,
// and shows only while the room is idle.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
class Camera;
class Font;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace zup

namespace zup::game {

class DynoTulisanRuang {
public:
    static inline bool FITUR_AKTIF = true;
    static inline const Vector3 TitikRacikLokal{-2.34f, 1.45f, -2.4f};
    static constexpr float NaikDiAtasLaptop = 0.12f;
    static constexpr float TIANG = 80, MARGIN = 24, JARAK_HINDAR = 16;
    static constexpr int KENA_RACIK = 1, KENA_SETEL = 2, KENA_BELUM = 3;
    static constexpr Color CKuning{1, 0.72f, 0.05f, 0.96f};
    static constexpr Color CHijau{0.243f, 0.878f, 0.478f, 0.96f};
    static constexpr Color CAbu{0.16f, 0.18f, 0.21f, 0.92f};
    static constexpr Color CTeksGelap{0.1f, 0.07f, 0, 1};
    static constexpr Color CTeksHijau{0.016f, 0.13f, 0.06f, 1};
    static constexpr Color CMerah{1, 0.45f, 0.42f, 1};
    static constexpr Color CBadge{0.05f, 0.06f, 0.08f, 0.9f};
    static constexpr Color CRedup{0.78f, 0.81f, 0.85f, 1};

    struct Papan {
        Ref<RectTransform> akar, kotak, badge, tiang, titikBulat;
        Ref<Image> bgKotak, gTiang, gTitik;
        Ref<Text> judul, ket, teksBadge;
        Vector3 titik;
        Vector2 ukuran;
    };

    DynoTulisanRuang(RectTransform* kanvas, std::shared_ptr<Font> font, std::vector<Ref<RectTransform>> hindari,
                     std::function<void(int)> diketuk);
    ~DynoTulisanRuang();

    void Bangun(const std::string& motorID, Transform* set, const Vector3& pusatLaptop);
    void Tick(bool boleh, Camera* kamera);
    void Tampil(bool tampil);
    void Buang();
    void IsiLaptop();
    void Ketuk(const Papan& p);

    /// @name Building blocks (public for the tests that place one alone)
    ///@{
    void SetKotak(Papan& p, Color kotak, const std::string& judul, float ukJudul, Color wJudul, const std::string& ket,
                  float ukKet, Color wKet);
    void SetBadge(Papan& p, const std::string& teks, Color warna);
    void Susun(Papan& p);
    void Letakkan(Papan& p, Camera& kamera);
    /// The box rectangle kept inside K less the margin.
    static Rect Jepit(Rect b, const Rect& k);
    /// B moved out of A's way inside K; unchanged when no side fits.
    static Rect Dorong(const Rect& b, const Rect& a, const Rect& k);
    ///@}

    /// @name Read by tests
    ///@{
    GameObject* wadah() const;
    bool tampil() const { return _tampil; }
    Papan& racik() { return _racik; }
    Papan& laptop() { return _laptop; }
    ///@}

private:
    Papan BikinPapan(const std::string& nama, const Vector3& titik, std::function<void()> aksi);
    RectTransform* Rt(const std::string& nama, Transform& induk);
    Text* Teks(Transform& induk, float ukuran);
    static void Isi(RectTransform& rt);
    bool RectHindari(RectTransform& r, Rect& out) const;

    Ref<RectTransform> _kanvas;
    std::shared_ptr<Font> _font;
    std::vector<Ref<RectTransform>> _hindari;
    std::function<void(int)> _diketuk;
    Ref<GameObject> _wadah;
    Papan _racik, _laptop;
    std::string _motorID;
    float _waktuCek = 0;
    int _kunciIsi = INT32_MIN;
    bool _tampil = false;
};

}  // namespace zup::game
