#pragma once
// The wardrobe camera: a camera point the garage camera follows in rider mode,
// placed so the body part of the chosen item (head, upper body, lower body,
// feet, back or the whole body) fills a set share of the screen no panel
// covers, from the rider's front, never through a wall or below the soles.
// Drag changes the height, pinch or wheel zooms out toward the whole body; in
// the wardrobe's free orbit a drag turns around the rider.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "game/catalogue/MotorPartType.h"
#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/PointerEventData.h"

namespace zup {
class Camera;
class MeshRendererData;
}  // namespace zup

namespace zup::game {

class AvatarCustomizer;
class GarageCamera;

class KameraChar : public Behaviour {
public:
    enum Bagian { SELURUH = 0, KEPALA = 1, ATASAN = 2, BAWAHAN = 3, KAKI = 4, PUNGGUNG = 5 };
    static constexpr std::array<float, 6> SUDUT_ATAS = {6, 4, 6, 10, 24, 8};
    static constexpr float SUDUT_MIN = -8, SUDUT_MAKS = 65;
    static constexpr float KALI_MIN = 0.3f, KALI_MAKS = 2.5f;
    static constexpr int GRID_X = 12, GRID_Y = 8;
    static inline bool OrbitBebas = false;

    static Transform* Fokus(AvatarCustomizer* avatar, MotorPartType tipe, GarageCamera* kamera, Transform* sebelumnya);
    static bool FokusAwal(AvatarCustomizer* avatar, GarageCamera* kamera);
    static Bagian BagianUntuk(MotorPartType tipe);
    /// The free area for a grid of covered cells ([column][row], row 0 at the bottom).
    static Rect AreaDariGrid(const std::array<std::array<bool, GRID_Y>, GRID_X>& tutup, float margin);

    bool Siapkan(AvatarCustomizer* avatar, GarageCamera* kamera, MotorPartType tipe, Transform* sebelumnya);
    Transform* Titik() const { return titik_.get(); }
    const std::string& Alasan() const { return alasan_; }
    Bagian BagianAktif() const { return bagian_; }
    Vector3 ArahPakai() const { return arahPakai_; }
    float Zoom() const { return zoom_; }
    float ZoomTuju() const { return zoomTuju_; }
    float Naik() const { return naik_; }
    float NaikTuju() const { return naikTuju_; }
    Rect Area() const { return area_; }
    float Tapak() const { return tapak_; }
    bool AdaOutfit() const { return adaOutfit_; }
    Bounds KotakOutfit() const { return kotakOutfit_; }
    /// The box of a part from this frame's bones.
    Bounds Kotak(int bagian) const;
    void HitungTitik();
    Rect HitungAreaBebas(float margin);

    void update() override;
    void onDestroy() override;

private:
    void cariTulang();
    void tambahWadah(const std::string& nama);
    void pilihArah();
    bool bebas(const Vector3& dari, const Vector3& arah, float jarak) const;
    void bacaTulang();
    void cekOutfit(const Vector3& dekat);
    bool kenaPanel(float x, float y);
    bool diAtasUI(const Vector2& p);
    static float porsiTutup(const std::array<std::array<bool, GRID_Y>, GRID_X>& t, int x0, int x1, int y0, int y1);
    void bacaZoom(float dt);
    void bacaOrbit(float dt);
    bool bacaSeret(Vector2& delta);

    Ref<AvatarCustomizer> av_;
    Ref<GarageCamera> kam_;
    Ref<Camera> lensa_;
    Vector3 arahTetap_{}, arahPakai_{};
    bool adaArahTetap_ = false, adaArea_ = false;
    Ref<Transform> titik_;
    Ref<Transform> arahLama_;
    Bagian bagian_ = SELURUH;
    bool snap_ = true;
    Vector3 pusat_{};
    float tinggi_ = 0, lebar_ = 0;
    Ref<Transform> kepala_, puncak_, leher_, pinggul_, kakiL_, kakiR_, jariL_, jariR_, lenganL_, lenganR_;
    std::map<std::string, Ref<Transform>> wadahSemua_;
    std::vector<Ref<Transform>> wadah_;
    std::vector<MeshRendererData*> tmpRend_;
    Bounds kotakOutfit_{};
    bool adaOutfit_ = false;
    float cekOutfit_ = 0;
    float zoom_ = 0, zoomTuju_ = 0, zoomWaktu_ = 0;
    float naik_ = 0, naikTuju_ = 0;
    bool seret_ = false, seretSah_ = false;
    Vector2 posLalu_{};
    float putar_ = 0, putarTuju_ = 0;
    float kali_ = 1, kaliTuju_ = 1;
    Rect area_{0, 0, 1, 1}, areaTuju_{0, 0, 1, 1};
    float cekArea_ = 0;
    std::array<std::array<bool, GRID_Y>, GRID_X> tutup_{};
    Vector3 pKepala_{}, pPuncak_{}, pLeher_{}, pPinggul_{}, pKL_{}, pKR_{}, pJL_{}, pJR_{};
    float tapak_ = 0, u_ = 1;
    std::string alasan_;
    PointerEventData dataUI_;
    std::vector<RaycastResult> hasilUI_;
};

}  // namespace zup::game
