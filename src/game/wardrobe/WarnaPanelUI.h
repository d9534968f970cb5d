#pragma once
// A free colour with a finish for one of the rider's colour types: hue,
// saturation and brightness sliders, four finishes, previewed on the rider at
// most ten times a second and stored as "C|RRGGBB|m" only after a paid save.
// The garage list shows its "Custom" card first in a colour category.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/ModPartData.h"
#include "game/catalogue/MotorPartType.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace zup {
class Button;
class GridLayoutGroup;
class Image;
class LayoutElement;
class RectTransform;
class Slider;
class Sprite;
class UiTexture;
}  // namespace zup

namespace zup::game {

class AvatarCustomizer;
class GarageUIManager;

class WarnaPanelUI : public Behaviour {
public:
    static constexpr const char* ID_HARGA = "Warna_Kulit_Simpan";

    static void PasangKartu(GarageUIManager* ui, AvatarCustomizer* avatar, MotorPartType tipe, GameObject* templat);
    static void SembunyikanKartu();
    static std::shared_ptr<Sprite> SpritePelangi();
    static void Buka(GarageUIManager* ui, AvatarCustomizer* avatar, MotorPartType tipe);
    static void Tutup();
    static WarnaPanelUI* Terbuka();
    static std::string Tersimpan(MotorPartType tipe);
    static const ModPartData* Harga();
    static std::shared_ptr<UiTexture> Garis(int w);
    static GameObject* Kartu() { return kartu_.get(); }

    MotorPartType Tipe() const { return tipe_; }
    float H() const { return h_; }
    float S() const { return s_; }
    float V() const { return v_; }
    int Bahan() const { return pilihBahan_; }
    Color WarnaSekarang() const;
    std::string KodeSekarang() const;
    std::string LabelSimpan() const;
    std::shared_ptr<Sprite> Jalur(int i) const;
    void LemariAtur(float h, float s, float v);
    void LemariBahan(int i);
    void LemariReset() { AmbilTersimpan(); }
    void LemariSimpan() { Simpan(); }

    void AmbilTersimpan();
    void Simpan();
    /// The colour of the saturation track's pixel k (0..31).
    Color PikselJenuh(int k) const;

    void update() override;
    /// "AturUkuran": fits the rows to the panel's current frame (the wardrobe moves it).
    bool receiveMessage(const std::string& method, const std::string&) override {
        if (method != "AturUkuran") return false;
        aturUkuran();
        return true;
    }
    void onDestroy() override;

private:
    void susun();
    void aturUkuran();
    void segarkan();
    Slider* barisGeser(Transform& induk, const std::string& label, int i);
    void geserTanpaAcara();

    static inline Ref<WarnaPanelUI> aktif_;
    static inline Ref<GameObject> kartu_;
    static inline Ref<GarageUIManager> kartuUI_;
    static inline Ref<AvatarCustomizer> kartuAvatar_;
    static inline MotorPartType kartuTipe_ = MotorPartType::Warna_Kulit;
    static inline std::shared_ptr<UiTexture> texH_;
    static inline std::shared_ptr<Sprite> spH_;
    static inline std::shared_ptr<UiTexture> texPelangi_;
    static inline std::shared_ptr<Sprite> spPelangi_;

    Ref<GarageUIManager> ui_;
    Ref<AvatarCustomizer> avatar_;
    MotorPartType tipe_ = MotorPartType::Warna_Kulit;
    Ref<GameObject> daftar_;
    Ref<LayoutElement> kolomTab_, kolomAksi_, leContoh_, leBahan_;
    std::array<Ref<LayoutElement>, 3> leLabel_;
    Ref<GridLayoutGroup> gridBahan_;
    Ref<Button> tabPreset_, tabCustom_, btnSimpan_;
    std::vector<Ref<Button>> bahan_;
    Ref<Slider> sH_, sS_, sV_;
    Ref<Image> contoh_;
    std::shared_ptr<UiTexture> texS_, texV_;
    std::shared_ptr<Sprite> spS_, spV_;
    float h_ = 0, s_ = 0.6f, v_ = 0.8f;
    int pilihBahan_ = 1;
    bool perluPreview_ = false;
    float waktuPreview_ = 0;
};

}  // namespace zup::game
