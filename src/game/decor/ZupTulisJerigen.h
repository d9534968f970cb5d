#pragma once
// The garage editor of the jerry-can lettering: a "TULIS" chip beside the
// selected carried-goods item opens a panel to add, type, delete, colour,
// place, size and turn up to ten text pieces, previewed on the can at once.
#include <array>
#include <string>
#include <vector>

#include "game/decor/DecorPanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "game/decor/JerigenTeks.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"

namespace zup {
class GameObject;
class Image;
class InputField;
class RectTransform;
class Slider;
class Text;
}  // namespace zup

namespace zup::game {

class MotorModManager;
class ZupModifUI;

class ZupTulisJerigen : public Behaviour {
public:
    static inline bool FITUR_AKTIF = true;
    static constexpr Color KolomH{0xEE / 255.0f, 0xEA / 255.0f, 0xDE / 255.0f, 1};
    static inline const std::array<std::string, 4> LABEL_TAB = {"Geser X", "Geser Y", "Ukuran", "Putar"};
    static constexpr std::array<float, 4> LANGKAH = {0.002f, 0.002f, 0.02f, 5};
    static constexpr int J_X = 0, J_Y = 1, J_UKURAN = 2, J_PUTAR = 3;
    static constexpr float LEBAR = 1400, TINGGI = 352, LEBAR_PIL = 168, TINGGI_PIL = 60;

    /// @name Installing on the menu
    ///@{
    static void PasangOtomatis();
    static void PasangDi();
    ///@}

    bool Terbuka() const { return buka; }
    JerigenTeks::Potong* Terpilih();
    int Pilihan() const { return pilih; }
    int TabAktif() const { return tab; }
    const JerigenTeks::Isi* EditIsi() const { return isiAda ? &isi : nullptr; }

    /// Whether the panel may open now, with the bike and its lettering component.
    bool BolehTulis(MotorModManager** motor = nullptr, JerigenTeks** jerigen = nullptr) const;
    void PerbaruiPil();
    void Buka();
    void Tutup();
    void JagaSesi();

    void PilihTab(int j, bool suara);
    static std::pair<float, float> Rentang(int tab);
    static float Nilai(const JerigenTeks::Potong& p, int tab);
    static std::string TeksNilai(int tab, float v);
    void SaatGeser(float v);
    void Langkah(int arah);
    void KlikTengah();
    void PilihPotong(int i);
    void SaatKetik(const std::string& teks);
    void KlikTambah();
    void KlikHapus();
    void PilihFont(int f);
    void PilihWarna(int w);
    void KlikSimpan();
    void KlikBatal();

    /// Entry points without a caller inside the game.
    void BukaDariLuar() { Buka(); }
    void IsiUji(const std::string& teks, int font, int warna);
    void SimpanUji();

    /// @name Controls (tests)
    ///@{
    GameObject* Panel() const { return panel.get(); }
    GameObject* Pil() const { return pil.get(); }
    Slider* SliderNilai() const { return slider.get(); }
    Text* TeksNilaiObj() const { return nilai.get(); }
    InputField* Kolom() const { return input.get(); }
    GameObject* TombolTambah() const { return btnTambah.get(); }
    ///@}

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    bool SiapkanPanel();
    void BuatPil();
    void TempelKeChip();
    void AturFontPilihan();
    void TampilSemua();
    void TampilChipPotong();
    void TampilGaya();
    void TampilSlider();
    void Pratinjau();
    void BuatKolom(Transform* induk);
    void BulatanWarna(Transform* induk, int k);

    Ref<ZupModifUI> ui;
    decor::PanelGaya gaya;
    Ref<GameObject> panel;
    Ref<GameObject> pil;
    Ref<RectTransform> chipPil;
    float cekBerikut = 0;
    Ref<Slider> slider;
    Ref<Text> nilai;
    Ref<InputField> input;
    std::vector<Ref<GameObject>> chipPotong;
    std::vector<decor::Pilih> potong;
    Ref<GameObject> btnTambah;
    std::vector<decor::Pilih> hurufChip;
    std::vector<Ref<Image>> cincinWarna;
    std::vector<decor::Tab> tabs;
    int tab = 0;
    bool buka = false;
    bool mengisi = false;
    Ref<GameObject> aksiGarasi;
    Ref<MotorModManager> mm;
    Ref<JerigenTeks> jerigen;
    JerigenTeks::Isi isi;
    bool isiAda = false;
    int pilih = 0;
};

}  // namespace zup::game
