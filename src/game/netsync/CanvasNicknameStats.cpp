/*
 * Fills a player's name tag and keeps it readable in the world. When the tag starts, it decides
 * whether it is the local player's or another's, and takes name, streak and rank from the local
 * tracker or saved preferences, or from the owner's network properties. Both paths end in the same
 * drawing and creator-mark steps. After that the per-frame update only animates the creator badge,
 * turns, shrinks and fades the tag, and hides a remote bike's tag while its owner walks. Creator
 * changes and the cinematic mode arrive as events whose subscriptions have different lifetimes.
 */
#include "game/netsync/CanvasNicknameStats.h"

#include <algorithm>
#include <cmath>

#include "game/camera/cinematic/CinematicCam.h"
#include "game/online/CreatorManager.h"
#include "game/netsync/MotorNetworkSync.h"
#include "game/netsync/PlayerNetworkSetup.h"
#include "game/netsync/PlayerStatsTracker.h"
#include "game/online/KlienMabar.h"
#include "game/online/PenjagaRPC.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/net/NetClient.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/Camera.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Null unless the client is connected, ready and inside a room, so callers can treat every offline
// state alike.
const NetClient* klienSiapDiRoom() {
    const NetClient* c = KlienMabar::adaKlien();
    return c && c->isConnectedAndReady() && c->inRoom() ? c : nullptr;
}

// The view's owner, when the tag sits on another player's object in a room.
const NetPlayer* pemilik(const GameObject& go) {
    // Asks the client that the view itself belongs to; an object without a view or client has no
    // owner here.
    const BikeNetView* v = BikeNetView::of(go);
    const NetClient* c = v ? v->netClient() : nullptr;
    return c ? c->player(v->ownerActor()) : nullptr;
}

// The camera the picture is drawn with: taken again when lost or switched off.
Camera* kameraUtama(Ref<Camera>& cache) {
    if (!cache || !cache->isActiveAndEnabled()) cache = Camera::main();
    return cache.get();
}

}  // namespace

void HadapKamera(Transform& tag, const Transform& kamera) {
    // Copies the camera's direction instead of aiming at its position, so tags near the screen's
    // edge stay parallel to the picture too.
    tag.setRotation(Quaternion::lookRotation(kamera.forward(), kamera.up()));
}

Color CanvasNicknameStats::WarnaStreak(int s) const {
    // The bands are up to 2, 3 to 6, 7 to 29, and 30 upwards: a streak of 6 is orange, 7 is red,
    // 30 takes the legend colour.
    if (s < 3) return colorDingin;
    if (s <= 6) return colorOranye;
    if (s <= 29) return colorMerah;
    return colorLegend;
}

void CanvasNicknameStats::onEnable() {
    Ref<CanvasNicknameStats> self(this);
    creatorToken_ = CreatorManager::OnCreatorStatusChanged.add([self] {
        if (CanvasNicknameStats* me = self.get()) me->OnCreatorStatusChanged();
    });
    // The cinematic mode is heard from the first enabling on, also while it keeps the tag hidden.
    if (!cinemaToken_)
        cinemaToken_ = CinematicCam::OnCinematicModeChanged().add([self](bool on) {
            if (CanvasNicknameStats* me = self.get()) me->OnCinematic(on);
        });
}

void CanvasNicknameStats::onDisable() {
    // Only the creator subscription ends here. OnCinematic hides the tag by deactivating its
    // object, so dropping the cinematic one as well would leave nobody to hear the mode end and
    // show the tag again.
    CreatorManager::OnCreatorStatusChanged.remove(creatorToken_);
    creatorToken_ = {};
    KillPulse();
}

void CanvasNicknameStats::onDestroy() {
    KillPulse();
    CinematicCam::OnCinematicModeChanged().remove(cinemaToken_);
    cinemaToken_ = {};
}

void CanvasNicknameStats::start() {
    cam_ = Camera::main();
    // Must be read before the first refresh, which may paint the name in the creator colour; this
    // is the colour restored when the player is no creator.
    if (Text* t = nicknameText.get()) namaColorAsli_ = t->color();
    started_ = true;
    if (klienSiapDiRoom()) {
        const BikeNetView* v = BikeNetView::of(gameObject());
        // An object without a network view, or with view id 0, counts as the local player's own.
        isLocal_ = !v || v->viewId() == 0 || v->isMine();
        if (!isLocal_) {
            TampilRemote();
            return;
        }
        // Applies only inside a room; outside one the flag is not consulted and the local tag is
        // shown. As hiddenByCinematic_ stays false here, the end of a cinematic does not bring
        // this tag back.
        if (!tampilNamaSendiri) {
            gameObject().setActive(false);
            return;
        }
    }
    TampilLokal();
}

void CanvasNicknameStats::SetNama(const std::string& nama) {
    if (Text* t = nicknameText.get()) t->setText(PenjagaRPC::BersihkanTeks(nama, kNamaMaks));
}

void CanvasNicknameStats::TampilLokal() {
    const NetClient* c = KlienMabar::adaKlien();
    const PreferenceStore& p = PreferenceStore::shared();
    // The network nickname wins while connected; otherwise the saved name is used, or "Player"
    // when none is saved.
    SetNama(c && c->isConnectedAndReady() ? c->nickname() : p.getString("PlayerName", "Player"));
    int streak = 1, rank = 0;
    if (const PlayerStatsTracker* t = PlayerStatsTracker::Instance.get()) {
        streak = t->Streak();
        rank = t->RankIndex();
    } else {
        // Without a running tracker the saved values stand in: the streak directly, the rank
        // worked out from the saved total.
        streak = p.getInt(PlayerStatsTracker::KUNCI_STREAK, 1);
        rank = PlayerStatsTracker::HitungRank(p.getFloat(PlayerStatsTracker::KUNCI_TOTAL, 0));
    }
    SetUI(streak, rank);
    RefreshCreatorVisual();
}

void CanvasNicknameStats::TampilRemote() {
    const NetPlayer* o = pemilik(gameObject());
    if (!o) return;
    SetNama(o->nickname);
    // A missing property gives the default, and a present one still passes through AmanInt with
    // that same default, since its value comes from another player's client.
    auto baca = [o](const char* kunci, int bawaan) {
        const auto it = o->customProperties.find(kunci);
        return it == o->customProperties.end() ? bawaan : PenjagaRPC::AmanInt(&it->second, bawaan);
    };
    const int streak = baca("streak", 1), rank = baca("rankIdx", 0);
    SetUI(streak, rank);
    RefreshCreatorVisual();
    Log::info("[NameTag] tag " + (nicknameText ? nicknameText->text() : std::string()) + ": streak " +
              std::to_string(streak) + ", rank " + std::to_string(rank));
}

void CanvasNicknameStats::SetUI(int streak, int rank) {
    if (Image* b = rankBadge.get(); b && !rankSprites.empty()) {
        const int n = int(rankSprites.size());
        // The rank is clamped to the sprites at hand: with six of them, rank 9 shows the last and
        // -2 the first. A null sprite switches the image off.
        const auto& sp = rankSprites[size_t(std::clamp(rank, 0, n - 1))];
        b->setSprite(sp);
        b->setEnabled(sp != nullptr);
    }
    // With a streakRoot the whole group is switched at once; without one, flame and number are
    // switched separately. With the default minimum of 1, a streak of 0 hides them and returns
    // before text or colours are touched.
    const bool tampil = streak >= streakMinTampil;
    if (GameObject* r = streakRoot.get()) {
        r->setActive(tampil);
    } else {
        if (Image* f = fireIcon.get()) f->gameObject().setActive(tampil);
        if (Text* t = streakText.get()) t->gameObject().setActive(tampil);
    }
    if (!tampil) return;
    const Color w = WarnaStreak(streak);
    if (Text* t = streakText.get()) {
        t->setText(std::to_string(streak));
        t->setColor(w);
    }
    if (Image* f = fireIcon.get()) f->setColor(w);
}

int CanvasNicknameStats::ownerActor() const {
    if (isLocal_) return 0;
    const BikeNetView* v = BikeNetView::of(gameObject());
    return v ? v->ownerActor() : 0;
}

bool CanvasNicknameStats::creatorSekarang() const {
    return isLocal_ ? CreatorManager::IsLocalCreatorStatic() : CreatorManager::IsCreatorActor(ownerActor());
}

// Safe to call repeatedly. A hand-made creator root takes precedence over the generated one, which
// is built only when a creator first needs it. The layout is applied again on each refresh so that
// it follows changes of name size, label or offset.
void CanvasNicknameStats::RefreshCreatorVisual() {
    const bool creator = creatorSekarang();
    if (Text* t = nicknameText.get()) t->setColor(creator ? creatorColor : namaColorAsli_);
    RectTransform* target = nullptr;
    if (GameObject* m = creatorRootManual.get()) {
        m->setActive(creator);
        target = creatorBadgeManual.get();
    } else {
        if (creator && !creatorRoot_) BuildCreatorUI();
        // Checked again after the build, because BuildCreatorUI makes nothing when there is no
        // name text.
        if (GameObject* r = creatorRoot_.get()) {
            ApplyCreatorLayout();
            r->setActive(creator);
        }
        target = creatorBadgeRT_.get();
    }
    HandlePulse(creator, target);
}

void CanvasNicknameStats::HandlePulse(bool creator, RectTransform* target) {
    if (creator && creatorBadgePulse && target) {
        // The phase restarts only for a new target, so a refresh during a running pulse causes no
        // jump in size.
        if (pulseTarget_.get() != target) pulseT_ = 0;
        pulseActive_ = true;
        pulseTarget_ = target;
        return;
    }
    KillPulse();
}

void CanvasNicknameStats::KillPulse() {
    pulseActive_ = false;
    // Puts the badge back to its normal size; otherwise it would stay at whatever size the pulse
    // had reached.
    if (RectTransform* t = pulseTarget_.get()) t->transform().setLocalScale({1, 1, 1});
    pulseTarget_ = nullptr;
}

// Starts at 1 and swings to 1.25 and back in 1.2 seconds: at 0.6 s the cosine is -1, which gives
// 1.125 + 0.125. Starting at 1 avoids a jump when the pulse begins.
float CanvasNicknameStats::pulseScale() const { return 1.125f - 0.125f * std::cos(pulseT_ * 5.2359877f); }

void CanvasNicknameStats::BuildCreatorUI() {
    // The name text supplies the font here, and its size and position in the layout step, so
    // nothing can be built without it.
    Text* nama = nicknameText.get();
    if (!nama) return;
    RectTransform* root = RectTransform::create("CreatorRoot", &transform());
    root->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    root->transform().setLocalScale({1, 1, 1});
    root->transform().setLocalRotation(Quaternion::identity());
    RectTransform* label = RectTransform::create("LabelCreator", &root->transform());
    label->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    label->setAnchoredPosition({0.03f * kSatuanTag, 0});
    auto* t = label->gameObject().addComponent<Text>();
    t->setFont(nama->font());
    t->setFontStyle(FontStyles::Bold);
    t->setCharacterSpacing(14);
    t->setAlignment(TextAlignment::Center);
    t->setWordWrapping(false);
    t->setRaycastTarget(false);
    RectTransform* badge = RectTransform::create("BadgeCreator", &root->transform());
    badge->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto* img = badge->gameObject().addComponent<Image>();
    img->setSprite(creatorBadgeSprite ? creatorBadgeSprite : GetCircleFallback());
    img->setColor(creatorColor);
    img->setRaycastTarget(false);
    // These references have to be set before ApplyCreatorLayout, which works through them. The
    // root is left inactive, and the caller decides whether it shows.
    creatorRoot_ = &root->gameObject();
    creatorBadgeRT_ = badge;
    creatorLabel_ = t;
    ApplyCreatorLayout();
    root->gameObject().setActive(false);
}

void CanvasNicknameStats::ApplyCreatorLayout() {
    Text* nama = nicknameText.get();
    auto* root = creatorRoot_ ? creatorRoot_->getComponent<RectTransform>() : nullptr;
    if (!nama || !root) return;
    // The floor of 0.1 keeps a zero or negative creatorScale from collapsing or inverting the
    // mark. With a name of size 12 and scale 1, the label gets 7.44 and the badge a side of 9.36.
    const float s = std::max(0.1f, creatorScale), f = nama->fontSize();
    const auto* nrt = nama->getComponent<RectTransform>();
    const Vector2 ukuran = nrt ? nrt->rect().size() : Vector2{};
    root->setAnchoredPosition((nrt ? nrt->anchoredPosition() : Vector2{}) + creatorOffset * kSatuanTag);
    root->setSizeDelta({ukuran.x, ukuran.y * 0.45f});
    if (Text* l = creatorLabel_.get()) {
        if (auto* lrt = l->getComponent<RectTransform>()) lrt->setSizeDelta(root->sizeDelta());
        l->setText(creatorLabelText);
        l->setColor(creatorColor);
        l->setFontSize(s * f * 0.62f);
    }
    if (RectTransform* b = creatorBadgeRT_.get()) {
        const float sisi = s * f * 0.78f;
        b->setSizeDelta({sisi, sisi});
        // Measured after text and font size are set, since the width depends on both.
        const float lebarLabel = creatorLabel_ ? creatorLabel_->preferredWidth() : 0;
        // Places the badge left of the centred label with a gap of 0.4 of its side. For a label 40
        // wide and a side of 9.36, the centre is at -20 - 8.42 + 3 = -25.42.
        b->setAnchoredPosition({-0.5f * lebarLabel - 0.9f * sisi + 0.03f * kSatuanTag, 0});
    }
}

std::shared_ptr<Sprite> CanvasNicknameStats::SpriteBulat(const char* nama, const Vector4& tepi) {
    constexpr int S = 32;
    std::vector<uint8_t> px(size_t(S) * S * 4);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float dx = x + 0.5f - 16, dy = y + 0.5f - 16;
            // Alpha is the distance from the pixel's centre to the rim, cut to 0..1, so only the
            // outermost pixel is soft. Pixel (0, 16) lies 15.51 from the middle and gets 0.49,
            // stored as 125; a corner gets 0.
            const float a = std::clamp(16 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t* p = &px[(size_t(y) * S + size_t(x)) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(a * 255);
        }
    return Sprite::create(UiTexture::create(S, S, std::move(px), nama), Rect{0, 0, S, S}, {0.5f, 0.5f}, 100.0f, tepi,
                          nama);
}

std::shared_ptr<Sprite> CanvasNicknameStats::GetCircleFallback() {
    // Built on first use and then shared by all tags. It is white, so the image's colour decides
    // how it looks.
    static std::shared_ptr<Sprite> bulat = SpriteBulat("TagBulat", {});
    return bulat;
}

void CanvasNicknameStats::OnCinematic(bool on) {
    if (on) {
        // Only a tag that was active is hidden and marked, so one switched off for another reason
        // stays off when the mode ends.
        if (gameObject().activeSelf()) {
            gameObject().setActive(false);
            hiddenByCinematic_ = true;
        }
        return;
    }
    if (hiddenByCinematic_) {
        hiddenByCinematic_ = false;
        gameObject().setActive(true);
    }
}

void CanvasNicknameStats::OnCreatorStatusChanged() {
    // Before start the owner and the original name colour are not yet known; start does the first
    // refresh itself.
    if (started_ && gameObject().activeInHierarchy()) RefreshCreatorVisual();
}

void CanvasNicknameStats::update() {
    if (pulseActive_) {
        pulseT_ += Time::deltaTime();
        if (RectTransform* t = pulseTarget_.get()) {
            const float k = pulseScale();
            t->transform().setLocalScale({k, k, 1});
        }
    }
    if (Camera* c = kameraUtama(cam_)) {
        HadapKamera(transform(), c->transform());
        aturDekat(*c);
    }
    if (!isLocal_) cekPemilikJalan();
}

CanvasNicknameStats::TampilDekat CanvasNicknameStats::UkurDekat(float depth, float fov) {
    // At or behind the camera plane the tag is fully transparent, and the division of screen
    // shares below is not reached with a negative height.
    if (depth <= 0) return {1, 0};
    // The name plate at full size, in metres.
    constexpr float plat = 0.21f * kMeterPerSatuanTag;
    // Height of the visible picture at this depth. With a 60 degree view at 3 m it is 3.46 m; 7
    // percent of that is 0.242 m against a plate of 0.504 m, so the factor is 0.48. The alpha is 1
    // there and 0.5 at 2.25 m. Clamping the angle keeps the tangent finite and positive.
    const float layar = 2 * depth * std::tan(std::clamp(fov, 1.0f, 179.0f) * Mathf::Deg2Rad / 2);
    return {std::min(1.0f, kLayarMaks * layar / plat),
            std::clamp((depth - kDepthHilang) / (kDepthJelas - kDepthHilang), 0.0f, 1.0f)};
}

void CanvasNicknameStats::aturDekat(const Camera& kamera) {
    Transform& t = transform();
    // The tag's own scale is taken once, a zero vector meaning not yet taken. Each frame
    // multiplies this value and not the current scale, or the shrinking would add up.
    if (skalaAsli_.sqrMagnitude() == 0) skalaAsli_ = t.localScale();
    const Transform& k = kamera.transform();
    // Depth is measured along the view direction, not as straight distance, to match the picture
    // height computed from it.
    const TampilDekat d = UkurDekat(Vector3::dot(t.position() - k.position(), k.forward()), kamera.fieldOfView);
    const Vector3 skala = skalaAsli_ * d.skala;
    if (!(skala == t.localScale())) t.setLocalScale(skala);
    CanvasGroup* g = getComponent<CanvasGroup>();
    if (!g) g = gameObject().addComponent<CanvasGroup>();
    if (g->alpha() != d.alpha) g->setAlpha(d.alpha);
}

void CanvasNicknameStats::cekPemilikJalan() {
    // Only a bike's tag: the walking figure carries its own, which goes with the figure.
    if (!gameObject().getComponentInParent<MotorNetworkSync>(true) || gameObject().getComponentInParent<PlayerNetworkSetup>(true))
        return;
    const double kini = Time::unscaledTime();
    // The scene-wide search below is costly, so it runs at most four times a second, on unscaled
    // time so that a changed time scale does not affect it.
    if (kini < cekJalan_) return;
    cekJalan_ = kini + 0.25;
    const BikeNetView* v = BikeNetView::of(gameObject());
    if (!v || v->viewId() <= 0) return;
    const int pemilik = v->ownerActor();
    bool jalan = false;
    for (PlayerNetworkSetup* p : findObjectsOfType<PlayerNetworkSetup>()) {
        const BikeNetView* pv = BikeNetView::of(p->gameObject());
        // A walker counts only with a valid view, the same owner actor and an active object; an
        // inactive figure leaves the bike's tag visible.
        if (pv && pv->viewId() > 0 && pv->ownerActor() == pemilik && p->gameObject().activeInHierarchy()) jalan = true;
    }
    Canvas* c = getComponent<Canvas>();
    // Returns when the canvas already has the wanted state, so the log gets one line per change.
    // Only the canvas is switched; the object stays active, so this check can show the tag again.
    if (!c || c->enabled() == !jalan) return;
    // The owner is one figure on the others' screens: on foot, his tag is the walker's.
    c->setEnabled(!jalan);
    Log::info("[NameTag] tag motor " + (nicknameText ? nicknameText->text() : std::string()) +
              (jalan ? " disembunyikan: pemiliknya jalan kaki" : " tampil lagi: pemiliknya naik motor"));
}

CanvasNicknameStats* CanvasNicknameStats::Pasang(Transform& induk, float tinggi) {
    constexpr float U = kSatuanTag;
    RectTransform* rt = RectTransform::create("NameTag", &induk);
    rt->gameObject().addComponent<Canvas>()->setRenderMode(RenderMode::WorldSpace);
    rt->setSizeDelta({3 * U, 0.6f * U});
    rt->transform().setLocalPosition({0, tinggi, 0});
    // One canvas unit becomes 0.024 m, so the 300 by 60 canvas measures 7.2 by 1.44 m at full
    // size.
    rt->transform().setLocalScale(Vector3{1, 1, 1} * (kMeterPerSatuanTag / U));
    auto* tag = rt->gameObject().addComponent<CanvasNicknameStats>();
    auto anak = [&](const char* nama, Transform& di, Vector2 ukuran) {
        RectTransform* a = RectTransform::create(nama, &di);
        a->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // Sizes are passed in tag units: {2, 0.2} for the name becomes 200 by 20 canvas units.
        a->setSizeDelta(ukuran * U);
        return a;
    };
    RectTransform* nama = anak("Nama", rt->transform(), {2, 0.2f});
    auto* t = nama->gameObject().addComponent<Text>();
    if (auto f = ZupTemaUI::FontIsi()) t->setFont(f);
    t->setFontSize(0.12f * U);
    t->setAlignment(TextAlignment::Center);
    t->setColor({1, 1, 1, 1});
    // Markup typed into a nickname is shown as plain characters instead of changing the tag's
    // look.
    t->setRichText(false);
    t->setRaycastTarget(false);
    tag->nicknameText = t;
    RectTransform* badge = anak("Rank", rt->transform(), {0.24f, 0.24f});
    auto* b = badge->gameObject().addComponent<Image>();
    b->setRaycastTarget(false);
    tag->rankBadge = b;
    for (int i = 0; i < 6; ++i)
        if (auto sp = SpriteLoader::load("HudZup/tag_rank_" + std::to_string(i))) tag->rankSprites.push_back(sp);
    RectTransform* streak = anak("Streak", rt->transform(), {0.3f, 0.18f});
    tag->streakRoot = &streak->gameObject();
    RectTransform* api = anak("Api", streak->transform(), {0.16f, 0.16f});
    api->setAnchoredPosition({-0.07f * U, 0});
    auto* ai = api->gameObject().addComponent<Image>();
    ai->setSprite(SpriteLoader::load("HudZup/tag_api"));
    ai->setPreserveAspect(true);
    ai->setRaycastTarget(false);
    tag->fireIcon = ai;
    RectTransform* angka = anak("Angka", streak->transform(), {0.16f, 0.16f});
    angka->setAnchoredPosition({0.08f * U, 0});
    auto* at = angka->gameObject().addComponent<Text>();
    if (auto f = ZupTemaUI::FontJudul()) at->setFont(f);
    at->setFontSize(0.11f * U);
    at->setFontStyle(FontStyles::Bold);
    at->setAlignment(TextAlignment::Left);
    at->setWordWrapping(false);
    at->setRaycastTarget(false);
    tag->streakText = at;
    return tag;
}

void NicknameBillboard::onEnable() {
    Ref<NicknameBillboard> self(this);
    // Here the subscription follows the enabled state, because what gets hidden is the object in
    // canvasTag, set separately from this component.
    cinemaToken_ = CinematicCam::OnCinematicModeChanged().add([self](bool on) {
        if (NicknameBillboard* me = self.get()) me->OnCinematic(on);
    });
}

void NicknameBillboard::onDisable() {
    CinematicCam::OnCinematicModeChanged().remove(cinemaToken_);
    cinemaToken_ = {};
}

void NicknameBillboard::OnCinematic(bool on) {
    GameObject* tag = canvasTag.get();
    if (!tag) return;
    if (on && tag->activeSelf()) {
        tag->setActive(false);
        hiddenByCinematic_ = true;
    } else if (!on && hiddenByCinematic_) {
        hiddenByCinematic_ = false;
        tag->setActive(true);
    }
}

void NicknameBillboard::start() {
    const BikeNetView* v = BikeNetView::of(gameObject());
    const NetPlayer* o = pemilik(gameObject());
    // Needs a room, a view with a known owner and a text to write to; the player's own bike also
    // needs showMyOwnName. Otherwise the tag is switched off, offline included.
    const bool tampil = klienSiapDiRoom() && v && (!v->isMine() || showMyOwnName) && o && nicknameText;
    if (tampil) nicknameText->setText(PenjagaRPC::BersihkanTeks(o->nickname, CanvasNicknameStats::kNamaMaks));
    if (GameObject* t = canvasTag.get()) t->setActive(tampil);
}

void NicknameBillboard::update() {
    GameObject* tag = canvasTag.get();
    Camera* c = kameraUtama(cachedMainCamera);
    if (tag && c && tag->activeSelf()) HadapKamera(tag->transform(), c->transform());
}

}  // namespace zup::game
