#pragma once
// The hose tools of the placement editor: with a hose point selected, a row to
// add a bend, remove one and reset the hose; with a pipe selected, a row that
// switches whole-pipe and bend mode. The rows copy the editor's reset button
// and sit in the riding HUD's top-right strip, else above the panel's buttons.
// It also drives the hose see-through each frame.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace zup {
class Button;
class GameObject;
class RectTransform;
class Transform;
}  // namespace zup

namespace zup::game {

class FitmentManager;
class SelangLentur;
class SelangLenturTitik;

class SelangLenturUI : public Behaviour {
public:
    static constexpr float JARAK = 16;
    /// Row bottom below the panel's top when the panel has no button row of its own.
    static constexpr float BAWAH_ATAS = 340;
    /// The HUD's top-right strip holds the editor's back and select-all column on this layout, so the
    /// rows sit above the panel's buttons unless switched on.
    static inline bool PAKAI_HUD_RAPI = false;

    static void Pastikan(FitmentManager* fm, bool buka);
    SelangLenturTitik* TitikTerpilih() const;
    SelangLentur* PipaTerpilih() const;
    void Tampil(bool on);
    void TampilMode(bool on);
    static void Redup(Button* b, bool redup);

    void KlikTambah();
    void KlikKurangi();
    void KlikReset();
    void KlikUtuh();
    void KlikLekuk();

    GameObject* Baris() const { return _baris.get(); }
    GameObject* BarisMode() const { return _barisMode.get(); }
    Button* TombolTambah() const { return _bTambah.get(); }
    Button* TombolKurangi() const { return _bKurangi.get(); }
    Button* TombolUtuh() const { return _bUtuh.get(); }
    Button* TombolLekuk() const { return _bLekuk.get(); }
    bool Dibangun() const { return _dibangun; }

    void lateUpdate() override;
    void onDisable() override;

private:
    void bangun();
    Button* buatTombol(Button* sumber, const char* nama, const char* label, void (SelangLenturUI::*aksi)(), Transform& induk);
    GameObject* buatBaris(const char* nama);
    void posisikan();
    bool posisikanHudRapi();
    void atur(GameObject* baris, int n, float w, float h, float jarak);
    void taruhDiLayar(GameObject* baris, Vector2 layar);

    Ref<FitmentManager> _fm;
    bool _aktif = false;
    bool _dibangun = false;
    Ref<Transform> _akar;
    Ref<Transform> _patokan;
    Ref<GameObject> _baris;
    Ref<Button> _bTambah, _bKurangi, _bReset;
    Ref<GameObject> _barisMode;
    Ref<Button> _bUtuh, _bLekuk;
    Vector2 _ukuranSumber{300, 88};
    Ref<RectTransform> _sumberRt;
    float _lebarTeks = 0;
    std::array<Vector3, 4> _sudut{};
};

}  // namespace zup::game
