#pragma once
// The name tag's plate style: a dark rounded plate behind badge and name, a
// gold "CREATOR" ribbon above it for creators and a small plate with the
// player's code below it, built in code and laid out again once a second and
// whenever the name changes. The HUD's layout pass adds it to every tag.

#include <memory>
#include <string>

#include "game/netsync/CanvasNicknameStats.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup {
class Font;
class Image;
class Sprite;
class Text;
}  // namespace zup

namespace zup::game {

class CanvasNicknameStats;

class ZupNametagGaya : public Behaviour {
public:
    /// Heights in tag units.
    static constexpr float TinggiPlat = 0.21f, TinggiPita = 0.105f, TinggiId = 0.075f;

    /// True for a text of 4 to 10 letters and digits (a player code).
    static bool KodeRapi(const std::string& teks);
    static std::shared_ptr<Sprite> SpBulat();
    /// Adds the style to every tag in the scene without one (the HUD's pass).
    static void PasangSemua();

    void start() override;
    /// After the frame's other updates (its execution order).
    void update() override;
    int executionOrder() const override { return kUrutanAkhir; }
    void Atur();
    Image* Plat(const std::string& nama, const Color& warna);
    Text* Teks(const std::string& nama, float ukuran, const Color& warna, Transform& induk, std::shared_ptr<Font> font);
    void Taruh(Image& img, float x, float y, float lebar, float tinggi, float tinggiPlat);

    bool siap() const { return siap_; }
    int jumlahAtur() const { return jumlahAtur_; }
    Image* platNama() const { return platNama_.get(); }
    Image* pitaCreator() const { return pitaCreator_.get(); }
    Image* platId() const { return platId_.get(); }
    Text* teksId() const { return txtId_.get(); }

private:
    std::string kodeId() const;
    bool creator() const;
    Ref<CanvasNicknameStats> st_;
    Ref<Image> platNama_, pitaCreator_, platId_;
    Ref<Text> txtPita_, txtId_;
    Vector2 posNama_;
    std::string tulisan_;
    bool creator_ = false;
    bool siap_ = false;
    float cek_ = 0;
    int jumlahAtur_ = 0;
};

}  // namespace zup::game
