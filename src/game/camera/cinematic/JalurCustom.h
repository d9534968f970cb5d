#pragma once
// Mode 8 of the show camera: a camera path built from keyframes. The player
// flies to a spot, stores it, repeats and plays the path back (Catmull-Rom
// within runs of smooth segments, jumps at cuts, eased run ends). Paths are
// kept in three preference slots as JSON. The same record and evaluator
// drive the record studio.
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Component.h"
#include "platform/json/JsonMath.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class Image;
class Text;
}  // namespace zup

namespace zup::game {

class CinematicCam;

struct TitikC {
    Vector3 p;
    Quaternion r = Quaternion::identity();
    float fov = 24;
    float dur = 3;
    bool potong = false;
    int kec = 0;
    bool slow = false;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("p", &TitikC::p),     jsonField("r", &TitikC::r),
                          jsonField("fov", &TitikC::fov), jsonField("dur", &TitikC::dur),
                          jsonField("potong", &TitikC::potong), jsonField("kec", &TitikC::kec),
                          jsonField("slow", &TitikC::slow)};
    }
};

struct DataCustom {
    bool dunia = false;
    bool loop = false;
    std::vector<TitikC> titik;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("dunia", &DataCustom::dunia), jsonField("loop", &DataCustom::loop),
                          jsonField("titik", &DataCustom::titik)};
    }
};

class JalurCustom : public Behaviour {
public:
    static constexpr int MaksTitikCustom = 12, JumlahSlotCustom = 3;
    static constexpr const char* KunciCustom = "CineCustom_Slot";
    /// 76 numbers: the 19 portrait rectangles of the editing panel's controls.
    static const std::array<float, 76> PetakTegakC;

    DataCustom _c;

    /// @name Path evaluation
    ///@{
    bool PotongC(int i) const;
    float LamaC(int i) const;
    float TotalCustom() const;
    /// The path's frame: the measured subject (true) or the world (false).
    bool RangkaCustom(Vector3& origin, Quaternion& rot) const;
    bool PoseCustom(float t, Vector3& pos, Quaternion& rot, float& fov, int& run) const;
    static float MasukPelan(float u) { return u * u * (2 - u); }
    static float KeluarPelan(float u) {
        const float v = 1 - u;
        return 1 - v * v * (2 - v);
    }
    ///@}

    /// @name Editing and playing
    ///@{
    void TambahTitikCustom();
    void HapusTitikCustom();
    void UlangCustom();
    void PilihTitikCustom(int arah);
    void UbahDurasiCustom(float tambah);
    void GantiSambungCustom();
    void GantiLoopCustom();
    void GantiNempelCustom();
    void UbahFovCustom(float tambah);
    void GantiSlotCustom();
    void SimpanCustom();
    void MuatCustom();
    void PutarCustom();
    void HentiCustom();
    int IsiSlot(int slot) const;
    int PilihC() const;
    bool CustomDiputar() const;
    bool Main() const { return _cMain; }
    float DurBaru() const { return _cDurBaru; }
    bool PotongBaru() const { return _cPotongBaru; }
    int Slot() const { return _cSlot; }
    float WaktuMain() const { return _cT; }
    ///@}

    /// @name Mode hooks
    ///@{
    void BukaCustom();
    void TutupCustom();
    void UpdateCustom();
    void DorongOtomatis();
    ///@}

    /// @name Editing panel (built only while the record studio is switched off)
    ///@{
    bool _cStudio = false;
    void BikinUICustom();
    void SegarkanCustom();
    void TampilKanvasCustom();
    void KecilkanCustom(bool kecil);
    GameObject* kanvas() const { return _cKanvas.get(); }
    const std::string& teksStatus() const;
    std::string teksTombolPutar() const;
    ///@}

    CinematicCam* cam() const;
    /// Shows a short label on the show camera (translated).
    void Label(const std::string& teks);
    /// Keeps the show camera's view of the path state current.
    void KabarkanKait() const;

    void lateUpdate() override;
    int executionOrder() const override { return 903; }

private:
    void AmbilSetelanTerakhir();
    std::string kunciSlot(int slot) const { return std::string(KunciCustom) + std::to_string(slot + 1); }

    bool _cMain = false;
    float _cT = 0, _cMulai = 0;
    int _cRunLama = -1;
    Quaternion _cRot = Quaternion::identity();
    float _cDurBaru = 3;
    bool _cPotongBaru = false;
    int _cSlot = 0;
    int _cPilih = -1;
    bool _cUnhideTadi = false;
    float _cUlangSampai = 0;
    bool _cKecil = false;

    Ref<GameObject> _cKanvas, _cPanel, _cTab;
    Ref<Text> _cTxtStatus, _cTxtDur, _cTxtSambung, _cTxtLoop, _cTxtNempel, _cTxtSlot, _cTxtPutar, _cTxtUlang, _cTxtFov;
    Ref<Image> _cImgSambung, _cImgLoop, _cImgNempel;
    std::vector<Ref<GameObject>> _cRT;
    mutable std::string statusCache_;
};

}  // namespace zup::game
