#pragma once
// The name tag over a player in a room: his nickname, a rank badge for his
// play time, his daily streak with a flame coloured by its length, and a
// creator mark for creators; turned parallel to the screen and hidden while
// the cinematic camera runs. The numbers are the tracker's for the local
// player and the "streak" and "rankIdx" properties for others.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup {
class Camera;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace zup

namespace zup::game {

/// Canvas units per unit of the tag's layout (the layout's lengths are given in tag units; the
/// canvas works in finer ones so its texts measure well).
constexpr float kSatuanTag = 100;
/// Metres in the world per tag unit, at the tag's own size.
constexpr float kMeterPerSatuanTag = 2.4f;
/// Execution order of the parts that run after the frame's other updates.
constexpr int kUrutanAkhir = 1000;

class CanvasNicknameStats : public Behaviour {
public:
    Ref<Text> nicknameText;
    Ref<Image> rankBadge;
    std::vector<std::shared_ptr<Sprite>> rankSprites;
    Ref<GameObject> streakRoot;
    Ref<Text> streakText;
    Ref<Image> fireIcon;
    Color colorDingin{0.6f, 0.6f, 0.6f, 1}, colorOranye{1, 0.55f, 0.1f, 1}, colorMerah{1, 0.2f, 0.1f, 1},
        colorLegend{0.8f, 0.2f, 1, 1};
    int streakMinTampil = 1;
    bool tampilNamaSendiri = false;
    std::shared_ptr<Sprite> creatorBadgeSprite;
    Color creatorColor{1, 0.84f, 0, 1};
    std::string creatorLabelText = "CREATOR";
    bool creatorBadgePulse = true;
    Vector2 creatorOffset{0, -0.22f};
    float creatorScale = 1;
    Ref<GameObject> creatorRootManual;
    Ref<RectTransform> creatorBadgeManual;

    /// Longest nickname shown, in UTF-16 units.
    static constexpr int kNamaMaks = 32;
    /// The band colour of a streak.
    Color WarnaStreak(int streak) const;

    void TampilLokal();
    void TampilRemote();
    void SetNama(const std::string& nama);
    void SetUI(int streak, int rank);
    void RefreshCreatorVisual();
    void BuildCreatorUI();
    void ApplyCreatorLayout();
    void HandlePulse(bool creator, RectTransform* target);
    void KillPulse();
    /// A white disc of 32 pixels with soft edges, named, with a slicing border.
    static std::shared_ptr<Sprite> SpriteBulat(const char* nama, const Vector4& tepi);
    static std::shared_ptr<Sprite> GetCircleFallback();
    void OnCinematic(bool on);
    void OnCreatorStatusChanged();

    /// Close to the camera a tag is drawn smaller, so its name plate never takes more than this
    /// share of the screen's height, and fades out between these depths (metres): a neighbour's
    /// tag would otherwise fill the picture and lie over the HUD.
    static constexpr float kLayarMaks = 0.07f, kDepthHilang = 1.5f, kDepthJelas = 3.0f;
    struct TampilDekat {
        float skala = 1, alpha = 1;
    };
    /// The size factor and the alpha of a tag at this depth in front of a camera of this
    /// vertical field of view (degrees).
    static TampilDekat UkurDekat(float depth, float fovDerajat);

    bool isLocal() const { return isLocal_; }
    bool pulsing() const { return pulseActive_; }
    float pulseScale() const;
    /// The tag's owner actor for a remote tag (0 for a local one).
    int ownerActor() const;
    GameObject* generatedCreatorRoot() const { return creatorRoot_.get(); }

    void onEnable() override;
    void onDisable() override;
    void start() override;
    /// After the frame's other updates (its execution order): the pulse and the turn to the camera.
    void update() override;
    int executionOrder() const override { return kUrutanAkhir; }
    void onDestroy() override;

    /// The tag template on a character or bike: a world-space canvas "NameTag" at the height
    /// (metres) over the object, with name, rank badge and streak group.
    static CanvasNicknameStats* Pasang(Transform& induk, float tinggi);

private:
    bool creatorSekarang() const;
    void aturDekat(const Camera& kamera);
    Vector3 skalaAsli_{};
    void cekPemilikJalan();
    double cekJalan_ = 0;
    bool isLocal_ = true;
    bool started_ = false;
    Ref<Camera> cam_;
    Ref<GameObject> creatorRoot_;
    Ref<RectTransform> creatorBadgeRT_;
    Ref<Text> creatorLabel_;
    Color namaColorAsli_{1, 1, 1, 1};
    bool pulseActive_ = false;
    float pulseT_ = 0;
    Ref<RectTransform> pulseTarget_;
    bool hiddenByCinematic_ = false;
    EventToken creatorToken_{}, cinemaToken_{};
};

/// A simpler tag that carries only the owner's nickname.
class NicknameBillboard : public Behaviour {
public:
    Ref<GameObject> canvasTag;
    Ref<Text> nicknameText;
    bool showMyOwnName = false;
    void OnCinematic(bool on);
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;
    int executionOrder() const override { return kUrutanAkhir; }

private:
    Ref<Camera> cachedMainCamera;
    bool hiddenByCinematic_ = false;
    EventToken cinemaToken_{};
};

/// Turns a tag to look along the camera's view, the camera's up as up.
void HadapKamera(Transform& tag, const Transform& kamera);

}  // namespace zup::game
