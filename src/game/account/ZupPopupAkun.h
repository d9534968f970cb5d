#pragma once
// The account popup: one modal dialog, built in code on its own overlay, that
// shows the games-services account state and offers linking, releasing,
// switching the account and bringing the phone's progress to a new account.
// It doubles as a themed message box (Kabar) and as the prompt before a
// purchase while the account is released (KonfirmasiBeli). PasangTanda fixes
// the yellow "!" mark that opens it on any button. The texts are shown as
// written, without the language table.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"

namespace zup {
class Font;
class Sprite;
class RectTransform;
class Text;
}  // namespace zup

namespace zup::game {

class ZupPopupAkun : public Behaviour {
public:
    static constexpr int URUTAN = 950;

    struct Pilihan {
        std::string label;
        int32_t gaya = 0;  ///< 0 neutral, 1 accent, 2 danger
        std::function<void()> aksi;
    };

    /// @name Fixed colours
    ///@{
    static constexpr Color Kuning{255 / 255.0f, 196 / 255.0f, 0, 1};
    static constexpr Color KuningGelap{26 / 255.0f, 20 / 255.0f, 0, 1};
    static constexpr Color Merah{229 / 255.0f, 75 / 255.0f, 75 / 255.0f, 1};
    static constexpr Color Gelapin{8 / 255.0f, 10 / 255.0f, 13 / 255.0f, 215 / 255.0f};
    ///@}
    /// @name Theme colours (the fallback when no theme is active)
    ///@{
    static Color Bg0();
    static Color Bg1();
    static Color Line2();
    static Color Teks();
    static Color TeksLembut();
    static Color Aksen();
    static Color Gelap();
    ///@}

    /// @name Entry points
    ///@{
    static void BukaUtama();
    static void TanyaBawaProgres();
    static void Kabar(const std::string& judul, const std::string& teks);
    static void KonfirmasiBeli(std::function<void()> lanjut);
    /// The mark on the button's top-right corner; none when the button is missing.
    static GameObject* PasangTanda(RectTransform* tombol, float ukuran);
    /// Registers the bring-data reminder for scene loads (once at start-up).
    static void DaftarPindahScene();
    ///@}

    /// The live popup, built first when needed.
    static ZupPopupAkun& Pastikan();
    /// The live popup, or null.
    static ZupPopupAkun* Instance();
    /// The bring-data question waits for an answer.
    static bool TungguBawa();
    /// Forgets the pending question and the fonts (tests).
    static void ResetStatic();

    /// @name Pages
    ///@{
    void TampilUtama();
    void TampilBawa();
    void TampilBeli(std::function<void()> lanjut);
    void TampilKabar(const std::string& judul, const std::string& teks);
    void TampilKodeTautan();
    void TampilKonfirmasiLepas();
    void TampilGanti();
    void TampilTungguRestart();
    void Tutup();
    ///@}

    /// @name Builders
    ///@{
    void Susun(const std::string& judul, const std::string& teks, const std::vector<Pilihan>& tombol);
    /// The account's name for the texts: "ini" when empty, else bold without "<" and ">".
    static std::string Aman(const std::string& nama);
    ///@}

    /// The dialog on screen (its root "Dialog"), or null.
    GameObject* dialog() const { return _dialog.get(); }
    bool Terbuka() const;

    void onDestroy() override;

private:
    static void CariAset();
    static void SaatPindahScene(const std::string& nama, bool tambahan);
    Routine BukaSetelanSebentarLagi(bool dilepas);
    GameObject* Tombol(Transform& induk, const Pilihan& p, float x, float lebar);
    Text* Tulis(Transform& induk, const std::string& isi, const std::shared_ptr<Font>& font, float ukuran, Color warna,
                float x, float y, float w, float h);
    GameObject* Kotak(Transform& induk, const std::string& nama, Color warna, float w, float h);

    Ref<GameObject> _dialog;
};

}  // namespace zup::game
