/*
 * Shows an emote's name on a world-space canvas that follows a character. Show finds or creates
 * the owner's tag in a static map keyed by instance id, sets the text and starts a fade in; Hide
 * starts the fade out. Both fades run through one coroutine handle, so a new fade replaces the one
 * in progress. lateUpdate places the tag over its target and turns it relative to the camera.
 */
#include "game/online/EmoteNameTag.h"

#include <algorithm>
#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

constexpr float kLebar = 320, kTinggi = 72, kSisiLabel = 8;
constexpr int kUrutan = 10;

bool kapital(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::map<int, Ref<EmoteNameTag>>& EmoteNameTag::tags() {
    static std::map<int, Ref<EmoteNameTag>> t;
    return t;
}

// Breaks joined words apart: "ConanDance" becomes "Conan Dance". A run of capitals stays together,
// so "ABCar" is unchanged, and the first character never gets a space.
std::string EmoteNameTag::CleanName(const std::string& name) {
    std::string out;
    out.reserve(name.size() + 8);
    for (size_t i = 0; i < name.size(); ++i) {
        if (i > 0 && kapital(name[i]) && !kapital(name[i - 1])) out += ' ';
        out += name[i];
    }
    return out;
}

EmoteNameTag* EmoteNameTag::TagOf(const GameObject* owner) {
    if (!owner) return nullptr;
    const auto it = tags().find(owner->instanceId());
    // An id with no entry and an entry whose tag has been destroyed both give null, so Show treats
    // them alike.
    return it == tags().end() ? nullptr : it->second.get();
}

void EmoteNameTag::Show(GameObject* owner, const std::string& emote) {
    if (!owner) return;
    EmoteNameTag* tag = TagOf(owner);
    if (!tag) {
        tag = CreateFor(*owner);
        // Assigning through the index also replaces an entry left by a destroyed tag.
        tags()[owner->instanceId()] = tag;
    }
    tag->SetText(emote);
    tag->FadeIn();
}

void EmoteNameTag::Hide(GameObject* owner) {
    if (EmoteNameTag* tag = TagOf(owner)) tag->FadeOut();
}

EmoteNameTag* EmoteNameTag::CreateFor(GameObject& owner) {
    // At the top of the scene: the owner's scale and hiding do not reach it.
    RectTransform* rt = RectTransform::create("EmoteTag_" + owner.name());
    auto* tag = rt->gameObject().addComponent<EmoteNameTag>();
    tag->_target = &owner.transform();
    tag->_ownerId = owner.instanceId();
    tag->BuildUI();
    return tag;
}

void EmoteNameTag::BuildUI() {
    GameObject& go = gameObject();
    auto* canvas = go.addComponent<Canvas>();
    canvas->setRenderMode(RenderMode::WorldSpace);
    canvas->setSortingOrder(kUrutan);
    auto* rt = RectTransform::find(go);
    rt->setSizeDelta({kLebar, kTinggi});
    // The layout is in canvas units and the scale brings it to world size: 320 by 72 at 0.008
    // gives 2.56 by 0.576.
    transform().setLocalScale(Vector3{1, 1, 1} * _canvasScale);
    auto* cg = go.addComponent<CanvasGroup>();
    // The tag starts transparent, so the first FadeIn rises from 0. With raycasts off it does not
    // take taps meant for what lies behind it.
    cg->setAlpha(0);
    cg->setBlocksRaycasts(false);
    cg->setInteractable(false);
    _cg = cg;

    RectTransform* bgRt = RectTransform::create("BG", &transform());
    bgRt->setAnchors({0, 0}, {1, 1});
    bgRt->setOffsetMin({0, 0});
    bgRt->setOffsetMax({0, 0});
    auto* bg = bgRt->gameObject().addComponent<Image>();
    bg->setColor(_bgColor);
    if (auto sp = SpriteLoader::load("UI/Skin/UISprite")) {
        bg->setSprite(sp);
        bg->setType(ImageType::Sliced);
    }
    _bg = bg;

    RectTransform* lr = RectTransform::create("Label", &transform());
    lr->setAnchors({0, 0}, {1, 1});
    lr->setOffsetMin({kSisiLabel, 0});
    lr->setOffsetMax({-kSisiLabel, 0});
    auto* t = lr->gameObject().addComponent<Text>();
    t->setFontSize(_fontSize);
    t->setFontStyle(FontStyles::Bold);
    t->setColor(_textColor);
    t->setAlignment(TextAlignment::Center);
    t->setRichText(true);
    _label = t;
}

void EmoteNameTag::SetText(const std::string& text) {
    if (Text* t = _label.get()) t->setText(CleanName(text));
}

void EmoteNameTag::FadeIn() {
    if (_fadeRoutine.isRunning()) stopRoutine(_fadeRoutine);
    _visible = true;
    _fadeRoutine = startRoutine(Fade(1, _fadeInTime));
}

void EmoteNameTag::FadeOut() {
    // A tag already fading out or hidden is left alone, so a repeated Hide does not restart the
    // fade.
    if (!_visible) return;
    if (_fadeRoutine.isRunning()) stopRoutine(_fadeRoutine);
    _visible = false;
    _fadeRoutine = startRoutine(Fade(0, _fadeOutTime));
}

// Starts from the present alpha, so a reversed fade does not jump. From 0.4 towards 1 in 0.25 s,
// the alpha after 0.125 s is 0.4 + 0.6 * 0.5 = 0.7. A duration of zero or less skips the loop and
// sets the target at once.
Routine EmoteNameTag::Fade(float target, float durasi) {
    CanvasGroup* cg = _cg.get();
    if (cg && durasi > 0) {
        const float awal = cg->alpha();
        for (float t = 0; t < durasi;) {
            co_await nextFrame();
            t += Time::deltaTime();
            // Fetched again after each wait, because the group may have been destroyed in between.
            cg = _cg.get();
            if (!cg) break;
            cg->setAlpha(awal + (target - awal) * std::min(1.0f, t / durasi));
        }
    }
    if (CanvasGroup* g = _cg.get()) g->setAlpha(target);
    _fadeRoutine = {};
}

void EmoteNameTag::lateUpdate() {
    Transform* target = _target.get();
    if (!target) return;
    // Done in lateUpdate so that the tag follows movement made in this frame's update. The offset
    // is along world up, so a tilted owner does not swing the tag sideways.
    transform().setPosition(target->position() + Vector3{0, _yOffset, 0});
    Camera* kam = _kam.get();
    // The camera is kept between frames and looked up again when it is gone or disabled.
    if (!kam || !kam->isActiveAndEnabled()) _kam = kam = Camera::main();
    if (!kam) return;
    const Vector3 arah = transform().position() - kam->transform().position();
    // The direction runs from the camera to the tag, which keeps the text from appearing mirrored.
    // With the two at almost the same point there is no usable direction, so the old rotation
    // stays.
    if (arah.sqrMagnitude() > 1e-8f) transform().setRotation(Quaternion::lookRotation(arah));
}

void EmoteNameTag::onDestroy() {
    if (!_target) return;
    const auto it = tags().find(_ownerId);
    // The entry is erased only if it still points at this tag; a newer tag under the same id keeps
    // its place.
    if (it != tags().end() && it->second.get() == this) tags().erase(it);
}

}  // namespace zup::game
