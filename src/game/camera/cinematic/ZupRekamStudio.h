#pragma once
// A plain record studio panel: the keyframe row with thumbnails, point and
// segment actions, styles, length and ratio, preview, record and undo, the
// render screen with its progress and the result notice. It drives the
// camera side (RekamStudio) and only reads its state.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace zup {
class Font;
class Image;
class RawImage;
class RenderTexture;
class Text;
class Texture;
}  // namespace zup

namespace zup::game {

class RekamStudio;

class ZupRekamStudio : public Behaviour {
public:
    /// Creates the panel under the camera's object.
    static ZupRekamStudio* Bikin(RekamStudio& cam, const std::shared_ptr<Font>& font);
    void Tampil(bool tampil);
    void Segarkan();
    void Kabar(const std::string& teks);
    bool DiAtasUI(float x, float y) const;
    void MulaiRender(const std::shared_ptr<RenderTexture>& tex);
    void SimpanPoster(const std::shared_ptr<RenderTexture>& tex);
    void SelesaiRender(const std::string* path, bool sukses, const std::string& galat);
    void TampilGagal(const std::string& galat);

    /// The selected point (menus act on it) and segment.
    int pilihTitik = -1;
    const std::string& kabarTerakhir() const { return kabar_; }
    const std::string& hasilJalur() const { return hasil_; }
    bool adaPoster() const { return static_cast<bool>(poster_); }

    void update() override;
    void onDisable() override;

private:
    void bangun();

    Ref<RekamStudio> cam_;
    std::shared_ptr<Font> font_;
    Ref<GameObject> kanvas_, panel_, layarRender_, layarHasil_;
    Ref<Text> status_, kabarTeks_, progres_, hasilTeks_, durasi_, rasio_, pemain_;
    Ref<RawImage> live_;
    std::vector<Ref<GameObject>> titik_;
    std::vector<Ref<RawImage>> thumb_;
    std::vector<Ref<Text>> titikTeks_;
    std::string kabar_, hasil_;
    float kabarSampai_ = 0;
    std::shared_ptr<RenderTexture> poster_;
};

}  // namespace zup::game
