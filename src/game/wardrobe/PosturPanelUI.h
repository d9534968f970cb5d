#pragma once
// The rider's body proportions in the garage: a preset from the catalogue or
// six values set by hand, previewed on the rider at once and kept in
// "EQUIPPED_Postur" only when saved (and paid). The class also holds the
// side-panel builders every wardrobe panel shares, so they all look alike.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/ModPartData.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/ui/Text.h"

namespace zup {
class Button;
class Font;
class HorizontalLayoutGroup;
class LayoutElement;
class RectTransform;
class Slider;
}  // namespace zup

namespace zup::game {

class AvatarCustomizer;
class GarageUIManager;
class ZupModifUI;

class PosturPanelUI : public Behaviour {
public:
    static constexpr std::array<const char*, 6> NAMA_PENDEK = {"Tinggi", "Badan", "Bahu", "Lengan", "Kaki", "Kepala"};
    static constexpr const char* ID_HARGA = "Postur_Simpan";
    static constexpr const char* HIJAU = "#6EE7A0";
    static constexpr const char* ABU = "#9AA3AF";
    static constexpr const char* KUNING = "#FFC94D";
    static constexpr float PAD = 10;
    static constexpr float JARAK = 10;
    static Color WARNA_PILIH();
    static Color WARNA_BIASA();

    /// @name Garage entry points
    ///@{
    static void Buka(GarageUIManager* ui, AvatarCustomizer* avatar);
    static void Tutup();
    static PosturPanelUI* Terbuka();
    ///@}

    /// @name Wardrobe operations
    ///@{
    const std::vector<const ModPartData*>& DaftarPreset() const { return preset_; }
    const ModPartData* PresetDipilih() const { return pilihPreset_; }
    bool ModePreset() const { return modePreset_; }
    float Nilai(int i) const { return i >= 0 && i < 6 ? v_[size_t(i)] : 0.0f; }
    static int JumlahBagian() { return 6; }
    static std::string NamaBagian(int i);
    static float Langkah(int i) { return i == 0 ? 0.5f : 1.0f; }
    static std::string StatusPreset(const ModPartData* preset);
    static std::string TeksNilai(int i, float nilai);
    std::string LabelSimpan(bool modePreset) const;
    void LemariPilihPreset(const ModPartData* preset);
    void LemariAtur(int i, float nilai);
    void LemariReset() { Reset(); }
    void LemariSimpan(bool modePreset);
    ///@}

    /// @name Side-panel builders
    ///@{
    static void SiapkanGaya();
    static Button* Tombol(Transform& induk, const std::string& label, std::function<void()> aksi);
    static RectTransform* Kolom(Transform& induk, const std::string& nama);
    static RectTransform* Baris(Transform& induk, const std::string& nama);
    static RectTransform* Penuh(Transform& induk, const std::string& nama);
    /// A row layout on the object: children sized both ways, stretched in height only.
    static HorizontalLayoutGroup* Mendatar(GameObject& go, float jarak);
    static Text* Teks(Transform& induk, const std::string& isi, TextAlignment rata);
    static Slider* Geser(Transform& induk);
    /// The object's layout element, added when it has none.
    static LayoutElement* Elemen(GameObject& go);
    /// A button's label: the first text under it, or none.
    static Text* TeksTombol(const Button& tombol);
    /// The "Aksi" column every side panel ends with: "Reset", then "Simpan" in the selected
    /// look; returns the save button and the column.
    static Button* KolomAksi(Transform& induk, std::function<void()> reset, std::function<void()> simpan,
                             RectTransform*& kolom);
    static void Tandai(Button* tombol, bool nyala);
    static void PasangDiTray(RectTransform& panel, GameObject* tray);
    static std::string TeksHarga(const ModPartData* harga);
    static std::string Angka(int64_t n);
    /// The item list's tray: the scroll view holding the list, else the list itself.
    static GameObject* TrayDaftar(GarageUIManager& ui);
    /// Every text under the object: that size, no auto-size, no wrapping, an ellipsis.
    static void HurufSama(GameObject& akar, float ukuran);
    /// Snaps to the part's step, halves to the even step.
    static float Jepret(int i, float nilai);
    static ZupModifUI* modif();
    ///@}

    /// The six values being edited.
    const std::array<float, 6>& Edit() const { return v_; }
    int BagianDipilih() const { return pilihBagian_; }
    Slider* Penggeser() const;

    void onDestroy() override;

private:
    void susun();
    void aturUkuran();
    void isiPreset();
    void tab(bool preset);
    void pilihBagian(int i);
    void pilihPreset(const ModPartData* p);
    void Reset();
    void segarkan();
    void simpan();
    void simpanKode(const std::string& kode);

    static inline Ref<PosturPanelUI> aktif_;
    static inline std::shared_ptr<Font> font_;

    Ref<GarageUIManager> ui_;
    Ref<AvatarCustomizer> avatar_;
    Ref<GameObject> daftar_;
    std::array<float, 6> v_{};
    bool modePreset_ = true;
    const ModPartData* pilihPreset_ = nullptr;
    int pilihBagian_ = 0;
    std::vector<const ModPartData*> preset_;
    std::vector<Ref<Button>> kartu_;
    std::vector<Ref<Button>> bagian_;
    float huruf_ = 22;
    float lebarKartu_ = 180;
    Ref<RectTransform> kolomTab_;
    Ref<Button> tabPreset_, tabAtur_;
    Ref<GameObject> vPreset_, vAtur_;
    Ref<RectTransform> isiKartu_;
    Ref<RectTransform> barisBagian_, barisGeser_;
    Ref<Slider> slider_;
    Ref<Text> txtKiri_, txtKanan_, txtNilai_;
    Ref<LayoutElement> leKiri_, leKanan_, leNilai_;
    Ref<RectTransform> kolomAksi_;
    Ref<Button> btnSimpan_;
    bool diam_ = false;
};

}  // namespace zup::game
