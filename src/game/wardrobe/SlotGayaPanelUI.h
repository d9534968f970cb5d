#pragma once
// Numbered style slots at the right end of the modification menu's chip row:
// "Simpan" then a slot keeps the whole current look there ("SLOTGAYA_" + body
// + "_" + n); a tap on a filled slot wears it again.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace zup {
class Button;
class RectTransform;
class Text;
}  // namespace zup

namespace zup::game {

class AvatarCustomizer;
class GarageUIManager;
class ZupModifUI;

class SlotGayaPanelUI : public Behaviour {
public:
    /// The wardrobe's answers once it exists (ZupLemariChar.Aktif, TampilGaya); unset: not active.
    static inline std::function<bool()> lemariAktif;
    static inline std::function<bool()> lemariTampilGaya;

    static void Pasang(GarageUIManager* ui);
    static void Tutup();
    static float LebarTampil();
    static SlotGayaPanelUI* Aktif() { return aktif_.get(); }

    /// @name State read by tests
    ///@{
    bool ModeSimpan() const { return modeSimpan_; }
    /// Shown slot texts in order, then the title and the save button's text.
    std::vector<std::string> TeksSlot() const;
    std::string Judul() const;
    std::string TeksTombolSimpan() const;
    bool SlotBisa(int n) const;
    ///@}

    void KlikSlot(int n);
    void Segarkan();
    void Cek();
    static int JumlahTampil(int jumlahSlot);

    void lateUpdate() override;
    void onDestroy() override;

private:
    void susun();
    AvatarCustomizer* avatar() const;
    bool harusTampil() const;
    static void ukur(Text* t, float ukuran, float minimum);

    static inline Ref<SlotGayaPanelUI> aktif_;

    Ref<GarageUIManager> ui_;
    Ref<ZupModifUI> modif_;
    Ref<RectTransform> isi_;
    Ref<Text> label_;
    std::vector<Ref<Button>> slot_;
    Ref<Button> simpan_;
    bool modeSimpan_ = false;
    float cek_ = 0;
    std::string jejak_;
    float tinggi_ = 60;
    float lebarTerakhir_ = -1;
};

}  // namespace zup::game
