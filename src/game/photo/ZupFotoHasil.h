#pragma once
// The photo result: a tilted thumbnail flies into the corner, the photo is
// saved to the gallery at once, and the player can open it full size, share
// it, or set it as the home screen, lock screen or both.
#include <chrono>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"

namespace zup {
class AspectRatioFitter;
class CanvasGroup;
class Font;
class RawImage;
class RectTransform;
class Text;
class Texture2D;
}  // namespace zup

namespace zup::game {

class ZupFotoHasil : public Behaviour {
public:
    static constexpr const char* ALBUM = "Zup";
    static constexpr const char* KELAS_NATIVE = "com.zup.foto.ZupFotoBagi";
    static Color Panel();
    static Color Kartu();
    static constexpr Color32 Hijau{139, 224, 78, 255};
    static constexpr Color32 HijauGelap{18, 46, 10, 255};
    static constexpr Color32 Biru{47, 125, 225, 255};

    /// Creates the widget "ZupFotoHasil_" + id stretched over the parent; its
    /// thumbnail group sits kananX from the right and bawahY from the bottom.
    static ZupFotoHasil* Pasang(Transform& parent, std::shared_ptr<Font> font, float kananX, float bawahY);

    void TampilFoto(std::shared_ptr<Texture2D> foto);
    void Sembunyi();
    void Redup(bool redup);
    bool TanganiBack();
    bool AdaPopup() const;
    bool Tampil() const;
    RectTransform* Grup() const;
    void Bagikan();
    void PasangWallpaper(int target);
    void WallpaperSelesai(const std::string& balasan);
    void BukaBesar();
    void BukaPopup();

    /// Seconds without touch after which the result hides itself; 0 or less: never.
    float tutupSendiri = 0;
    Ref<RectTransform> grup;

    const std::string& jalurTersimpan() const { return _jalur; }
    size_t ukuranJpeg() const { return _jpg.size(); }
    bool nyimpen() const { return _nyimpen; }
    const RawImage* thumb() const;
    /// The toast's text while it shows; empty when hidden.
    std::string kabar() const;
    /// "ZUP_yyyyMMdd_HHmmss.jpg" in local time.
    static std::string NamaBerkas(std::chrono::system_clock::time_point t);

    void update() override;
    bool receiveMessage(const std::string& method, const std::string& argument) override;

private:
    void bangun(float kananX, float bawahY);
    void Simpen();
    void Kabar(const std::string& teks, bool sembunyi);
    Routine SembunyiKabar();
    Routine Terbang();

    std::shared_ptr<Font> _font;
    Ref<RectTransform> _thumbBingkai, _toast;
    Ref<RawImage> _thumb;
    Ref<AspectRatioFitter> _thumbFit;
    Ref<Text> _txtToast;
    Ref<GameObject> _popup, _besar;
    Ref<RawImage> _gbrBesar;
    Ref<AspectRatioFitter> _fitBesar;
    std::shared_ptr<Texture2D> _foto;
    std::shared_ptr<const std::string> _jpg0;
    std::string _jpg;
    std::string _jalur;
    bool _nyimpen = false;
    RoutineHandle _koToast, _koTerbang;
    float _sentuhTerakhir = 0;
    Ref<CanvasGroup> _cg, _cgFoto;
};

}  // namespace zup::game
