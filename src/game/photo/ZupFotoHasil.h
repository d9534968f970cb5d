#pragma once
// The photo result widget: the last photo as a thumbnail in the corner (a tap
// enlarges it), saved once as a JPEG into the gallery.
#include <chrono>
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace zup {
class CanvasGroup;
class Font;
class RawImage;
class RectTransform;
class Texture2D;
}  // namespace zup

namespace zup::game {

class ZupFotoHasil : public Behaviour {
public:
    static constexpr const char* ALBUM = "Zup";
    /// Creates the full-size widget "ZupFotoHasil_" + id under the parent; its
    /// thumbnail sits kananX from the right and bawahY from the bottom.
    static ZupFotoHasil* Pasang(Transform& parent, std::shared_ptr<Font> font, float kananX, float bawahY);

    void TampilFoto(std::shared_ptr<Texture2D> foto);
    void Sembunyi();
    void Redup(bool redup);
    bool TanganiBack();
    bool AdaPopup() const;
    bool Tampil() const;
    Ref<RectTransform> grup;

    const std::string& jalurTersimpan() const { return jalur_; }
    size_t ukuranJpeg() const { return jpeg_.size(); }
    const RawImage* thumb() const;
    void BukaBesar();
    /// "ZUP_yyyyMMdd_HHmmss.jpg" in local time (the gallery numbers clashes).
    static std::string NamaBerkas(std::chrono::system_clock::time_point t);

    void update() override;

private:
    void bangun(float kananX, float bawahY);
    std::shared_ptr<Font> font_;
    std::shared_ptr<Texture2D> foto_;
    std::string jpeg_, jalur_;
    Ref<CanvasGroup> cg_;
    Ref<RawImage> thumb_, besar_;
    Ref<GameObject> besarGo_, popup_, kabar_;
    float animT_ = 1;
};

}  // namespace zup::game
