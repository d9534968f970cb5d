/*
 * Declares a panel that exists once and is driven through static calls: SegarkanTombol prepares
 * the button, Buka and Tutup show and hide the panel, and the instance methods edit its record.
 * The shared statics hold the panel and the button with its target, while the members hold the
 * item being edited. Mode and axis together select one number of that record, so they must be set
 * before a value is read or written.
 */
#pragma once
// Moving, turning and scaling one rigid rider item (helmet, glasses, bag) from
// the garage's item list, and taking other head and bag items off. The "ATUR"
// button shows above the item's action button after a tap on such an item;
// the record is kept under the body's "ATUR_" key only after a paid save.
#include <array>
#include <string>
#include <vector>

#include "game/avatar/DataAtur.h"
#include "game/catalogue/ModPartData.h"
#include "game/catalogue/MotorPartType.h"
#include "platform/core/Component.h"

namespace zup {
class Button;
class LayoutElement;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
}  // namespace zup

namespace zup::game {

class AvatarCustomizer;
class GarageUIManager;

class AturOutfitPanelUI : public Behaviour {
public:
    static constexpr const char* ID_HARGA = "Atur_Simpan";
    // The position is the mode number passed to PilihMode. The first three edit the record; the
    // last one opens the take-off strip and never becomes mode_.
    static constexpr std::array<const char*, 4> NAMA_MODE = {"Geser", "Putar", "Ukuran", "Lepas lain"};
    // Rows follow the mode and columns the axis. An empty label hides its button.
    static constexpr std::array<std::array<const char*, 3>, 3> NAMA_SUMBU = {{
        {"Kiri-Kanan", "Atas-Bawah", "Maju-Mundur"},
        {"Angguk", "Toleh", "Miring"},
        {"Seluruh", "", ""},
    }};
    // The order here is the order of the cards in the take-off strip.
    static constexpr std::array<MotorPartType, 6> TIPE_LEPAS = {MotorPartType::Helm,     MotorPartType::Topi,
                                                                MotorPartType::Kopiah,   MotorPartType::Kacamata,
                                                                MotorPartType::Rambut,   MotorPartType::Tas};

    static void SegarkanTombol(GarageUIManager* ui, AvatarCustomizer* avatar, MotorPartType tipe, const ModPartData* data);
    static Button* BuatTombol(GarageUIManager* ui);
    static void SaatTombolDitekan();
    static void Buka(GarageUIManager* ui, AvatarCustomizer* avatar, MotorPartType tipe, const ModPartData* data);
    static void Tutup(bool munculkanPanelAksi = false);
    static void Kembali() { Tutup(true); }
    static const ModPartData* Harga();
    static bool Sama(const DataAtur& a, const DataAtur& b);
    static AturOutfitPanelUI* Terbuka();
    static Button* TombolAtur() { return tombolAtur_.get(); }

    /// @name State read by the wardrobe and tests
    ///@{
    int Mode() const { return mode_; }
    int Sumbu() const { return sumbu_; }
    const DataAtur& Edit() const { return d_; }
    std::string TeksNilai() const;
    std::string Judul() const;
    std::string LabelSimpan() const;
    Slider* Penggeser() const;
    ///@}

    void PilihMode(int m);
    void PilihSumbu(int i);
    // Works in shown units, as do BacaNilai, TulisNilai and Langkahnya; the record itself holds
    // hundredths of them for shift and scale.
    void Rentang(float& min, float& max) const;
    float BacaNilai() const;
    float Langkahnya() const;
    void TulisNilai(float v);
    void Langkah(int arah);
    void LepasKategori(MotorPartType tipe);
    void Reset();
    void Simpan();

    void onDestroy() override;

private:
    void susun();
    void aturUkuran();
    void segarkan();
    void isiLepas();

    // Stays set while the panel is hidden; use Terbuka to ask whether it is showing.
    static inline Ref<AturOutfitPanelUI> aktif_;
    static inline Ref<Button> tombolAtur_;
    static inline Ref<GarageUIManager> tombolUI_;
    static inline Ref<AvatarCustomizer> tombolAvatar_;
    static inline MotorPartType tombolTipe_ = MotorPartType::Helm;
    // A plain pointer that is not owned: the catalogue entry must live as long as the button can
    // be tapped.
    static inline const ModPartData* tombolData_ = nullptr;

    Ref<GarageUIManager> ui_;
    Ref<AvatarCustomizer> avatar_;
    MotorPartType tipe_ = MotorPartType::Helm;
    std::string itemID_, namaItem_;
    // The tray the panel covers, and the action panel that Buka hid, which is empty if that one
    // was not showing.
    Ref<GameObject> daftar_, panelAksiTadi_;
    // The record being edited, and the one last stored; their difference is what a save would
    // charge for.
    DataAtur d_, tersimpan_;
    int mode_ = 0, sumbu_ = 0;
    Ref<LayoutElement> kolomMode_, kolomAksi_, barisSumbu_, barisGeser_, leNilai_, leLepas_;
    std::array<Ref<Button>, 4> btnMode_;
    Ref<GameObject> vLepas_;
    Ref<RectTransform> isiLepas_;
    std::vector<Ref<Button>> tombolLepas_;
    std::array<Ref<Button>, 3> btnSumbu_;
    Ref<Button> btnSimpan_, btnMin_, btnPlus_;
    Ref<Slider> slider_;
    Ref<Text> txtNilai_, txtJudul_;
    // Replaced by aturUkuran when the panel opens, and kept for cards built later.
    float huruf_ = 22;
    bool diam_ = false;
};

}  // namespace zup::game
