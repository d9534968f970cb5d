/*
 * Shows emoji reactions as pictures on a world-space canvas above a character and shares them with
 * the room. A local choice enters through KirimEmoji, which shows it at once and then sends its
 * index; a remote one arrives in RPC_TampilEmoji, which checks sender and creator rights. Both
 * paths meet in TampilEmoji, which tests range, the limit on simultaneous pictures and visibility
 * before the Reaksi routine animates one picture. The count tampil_ ties TampilEmoji, Reaksi and
 * onDisable together. The call binding follows the character's network view, so update renews it
 * when it goes stale.
 */
#include "game/online/EmojiReactionSystem.h"

#include <algorithm>

#include "game/online/CreatorManager.h"
#include "game/online/KlienMabar.h"
#include "game/online/PenjagaRPC.h"
#include "game/pose/EkspresiWajah.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/net/NetClient.h"
#include "platform/render/scene/Camera.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLoader.h"

namespace zup::game {
namespace {

// Reaksi gives its pictures this name and onDisable finds them by it, so both must use the same
// constant.
constexpr const char* kNamaAnim = "Emoji_Anim";
// The canvas sits over the head and name tag; one canvas unit is this many metres.
constexpr float kTinggiKanvas = 1.95f;
constexpr float kMeterPerSatuan = 0.008f;

bool klienSiap() {
    const NetClient* k = KlienMabar::adaKlien();
    return k && k->isConnectedAndReady();
}

}  // namespace

EmojiReactionSystem::Kait& EmojiReactionSystem::kait() {
    static Kait k;
    return k;
}

Event<>& EmojiReactionSystem::OnCreatorStatusChanged() { return CreatorManager::OnCreatorStatusChanged; }

bool EmojiReactionSystem::LokalKreator() { return kait().kreatorLokal && kait().kreatorLokal(); }

// The position in this table is the number sent over the network, so reordering it would make
// clients show different pictures.
std::vector<std::shared_ptr<Sprite>> EmojiReactionSystem::GambarBawaan() {
    static const char* nama[] = {"emoji_0_cry",   "emoji_1_fear",  "emoji_2_laugh", "emoji_3_love",
                                 "emoji_4_sad",   "emoji_5_shock", "emoji_6_smile", "emoji_7_fear",
                                 "emoji_8_laugh", "emoji_9_wink",  "emoji_10_smile"};
    std::vector<std::shared_ptr<Sprite>> s;
    for (const char* n : nama) s.push_back(SpriteLoader::load(std::string("HudZup/") + n));
    return s;
}

EmojiReactionSystem* EmojiReactionSystem::PasangDi(GameObject& karakter) {
    if (auto* ada = karakter.getComponentInChildren<EmojiReactionSystem>(true)) return ada;
    RectTransform* kanvas = RectTransform::create(NAMA_KANVAS, &karakter.transform());
    kanvas->gameObject().addComponent<Canvas>()->setRenderMode(RenderMode::WorldSpace);
    kanvas->setSizeDelta({400, 400});
    kanvas->transform().setLocalPosition({0, kTinggiKanvas, 0});
    kanvas->transform().setLocalScale(Vector3{1, 1, 1} * kMeterPerSatuan);
    RectTransform* titik = RectTransform::create("EmojiReaksi", &kanvas->transform());
    titik->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    titik->setSizeDelta({0, 0});
    auto* e = titik->gameObject().addComponent<EmojiReactionSystem>();
    e->emojiSprites = GambarBawaan();
    return e;
}

// Smoothstep easing, slow at both ends: p 0.25 gives 0.1875 - 0.03125 = 0.156. The clamp holds the
// picture at its end point when the last frame overshoots 1.
float EmojiReactionSystem::Gerak(float p) {
    const float q = std::clamp(p, 0.0f, 1.0f);
    return 3 * q * q - 2 * q * q * q;
}

float EmojiReactionSystem::Skala(float p) const {
    if (p < 0.15f) return startScale + (peakScale - startScale) * (p / 0.15f);
    if (p < 0.5f) return peakScale + (endScale - peakScale) * ((p - 0.15f) / 0.35f);
    return endScale;
}

// Opaque until 60% of the life, then linear to nothing: p 0.8 gives 0.5. The floor keeps an
// overshooting last frame from a negative alpha.
float EmojiReactionSystem::Alpha(float p) {
    if (p < 0.6f) return 1.0f;
    return std::max(0.0f, 1.0f - (p - 0.6f) / 0.4f);
}

bool EmojiReactionSystem::KhususKreator(int index) const {
    return std::find(creatorOnlyIndices.begin(), creatorOnlyIndices.end(), index) != creatorOnlyIndices.end();
}

// The character's object that carries the network view: the nearest parent with one, else the root.
GameObject* EmojiReactionSystem::akarView() const {
    Transform* t = const_cast<Transform*>(&transform());
    // t trails one step behind p, so when no parent has a view it ends on the root.
    for (Transform* p = t; p; p = p->parent()) {
        if (BikeNetView::of(p->gameObject())) return &p->gameObject();
        t = p;
    }
    return &t->gameObject();
}

// Without a usable network identity a character counts as local, so reactions work offline too. A
// copy that turns out to be remote clears only its own registration, not one another character has
// made.
void EmojiReactionSystem::Daftar() {
    const BikeNetView* v = BikeNetView::of(*akarView());
    const bool lokal = !v || v->viewId() == 0 || v->isMine() || !klienSiap();
    if (lokal) LocalInstance = this;
    else if (LocalInstance.get() == this) LocalInstance = {};
}

void EmojiReactionSystem::Ikat() {
    Ref<EmojiReactionSystem> self(this);
    calls_.bind(*akarView(), {RPC},
                [self](const std::string&, const NetArray& a, const NetMessageInfo& i) {
                    if (EmojiReactionSystem* me = self.get()) me->RPC_TampilEmoji(a, i);
                },
                nullptr);
}

// Bound from creation: a call for a hidden character is taken (and shows nothing), not held by the
// view and replayed when the character appears.
void EmojiReactionSystem::awake() {
    Daftar();
    Ikat();
}

void EmojiReactionSystem::onEnable() { Daftar(); }

void EmojiReactionSystem::start() {
    Daftar();
    Ikat();
}

void EmojiReactionSystem::update() {
    if (!calls_.stale(*akarView())) return;
    Daftar();
    Ikat();
}

// The canvas turns to the camera, so the pictures face the player from every side.
void EmojiReactionSystem::lateUpdate() {
    Transform* kanvas = transform().parent();
    if (!kanvas || kanvas->gameObject().name() != NAMA_KANVAS) return;
    if (!kamera_ || !kamera_->isActiveAndEnabled()) kamera_ = Camera::main();
    // Copying the camera's own direction, not aiming at its position, keeps the canvas parallel to
    // the screen.
    if (Camera* c = kamera_.get()) kanvas->setRotation(Quaternion::lookRotation(c->transform().forward(), c->transform().up()));
}

// A hidden character's routines end with it: its pictures go too, and the count starts again.
void EmojiReactionSystem::onDisable() {
    stopAllRoutines();
    for (size_t i = transform().childCount(); i-- > 0;)
        if (Transform* c = transform().getChild(i); c->gameObject().name() == kNamaAnim) destroy(&c->gameObject());
    // A stopped Reaksi never reaches its own decrement; without this reset its slots would stay
    // taken and block later reactions.
    tampil_ = 0;
}

void EmojiReactionSystem::onDestroy() {
    calls_.release(*akarView());
    if (LocalInstance.get() == this) LocalInstance = {};
}

void EmojiReactionSystem::KirimEmoji(int index) {
    if (index < 0 || index >= static_cast<int>(emojiSprites.size())) return;
    if (KhususKreator(index) && !LokalKreator()) {
        Log::warning(TextFormat::format("[Emoji] Index {0} khusus creator — skip.", index));
        return;
    }
    // Shown before the network checks, so the player sees the reaction offline as well; the send
    // goes to others only, which avoids a second picture here.
    TampilEmoji(index);
    BikeNetView* v = BikeNetView::of(*akarView());
    if (!v || v->viewId() <= 0 || !KlienMabar::diRoom() || !klienSiap()) return;
    v->sendToOthers(RPC, {NetValue(static_cast<int32_t>(index))});
    Log::info(TextFormat::format("[Emoji] kirim {0}", index));
}

void EmojiReactionSystem::RPC_TampilEmoji(const NetArray& args, const NetMessageInfo& info) {
    const BikeNetView* v = BikeNetView::of(*akarView());
    // Ownership comes first: the creator check below judges the view's owner, so the sender has to
    // be that owner.
    if (!PenjagaRPC::DariPemilik(v, &info, RPC)) return;
    // -1 is the fallback for an unusable argument; TampilEmoji's range check drops it.
    const int index = PenjagaRPC::AmanInt(args.empty() ? nullptr : &args[0], -1);
    if (KhususKreator(index) && !(kait().kreatorPemain && kait().kreatorPemain(v->ownerActor()))) {
        Log::warning(TextFormat::format("[Emoji] RPC index {0} (creator-only) dari non-creator '{1}' — ditolak.", index,
                                        v->ownerNickname()));
        return;
    }
    Log::info(TextFormat::format("[Emoji] terima {0} dari {1}", index, v->ownerNickname()));
    TampilEmoji(index);
}

void EmojiReactionSystem::TampilEmoji(int index) {
    if (index < 0 || index >= static_cast<int>(emojiSprites.size()) || !emojiSprites[index]) return;
    if (tampil_ >= MAKS_SERENTAK) {
        // Once per full stretch: a flood must not become a flood of log lines either.
        if (!penuhDicatat_)
            Log::warning(TextFormat::format("[Emoji] {0} reaksi sedang tampil — emoji {1} dilewati.", tampil_, index));
        penuhDicatat_ = true;
        return;
    }
    penuhDicatat_ = false;
    // Checked before the face and the routine, so a hidden character neither changes expression
    // nor takes a slot.
    if (!gameObject().activeInHierarchy()) return;
    EkspresiWajah::DariEmoji(&transform(), index, emojiSprites[index]->name());
    Log::info(TextFormat::format("[Emoji] tampil {0} ({1}) di atas {2}", index, emojiSprites[index]->name(),
                                 akarView()->name()));
    startRoutine(Reaksi(emojiSprites[index]));
}

// The sprite is taken by value because the routine outlives the call that started it.
Routine EmojiReactionSystem::Reaksi(std::shared_ptr<Sprite> gambar) {
    ++tampil_;
    RectTransform* rt = RectTransform::create(kNamaAnim, &transform());
    rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->setSizeDelta({80, 80});
    const Vector3 awal = spawnPoint ? transform().inverseTransformPoint(spawnPoint->position()) : Vector3{0, 80, 0};
    rt->transform().setLocalPosition(awal);
    rt->transform().setLocalRotation(Quaternion::identity());
    auto* img = rt->gameObject().addComponent<Image>();
    img->setSprite(gambar);
    img->setPreserveAspect(true);
    img->setRaycastTarget(false);
    auto* grup = rt->gameObject().addComponent<CanvasGroup>();
    grup->setInteractable(false);
    grup->setBlocksRaycasts(false);
    // floatHeight 1.2 gives 120 units of rise, about 0.96 m at 0.008 m per unit, with up to 30
    // units of random drift to either side.
    const Vector3 akhir = awal + Vector3{Random::shared().range(-30.0f, 30.0f), floatHeight * 100, 0};
    Ref<GameObject> obj = &rt->gameObject();
    const float lama = std::max(duration, 0.0f);
    float t = 0;
    // A duration of 0 or less skips the loop, so t / lama never divides by zero. obj is tested
    // after each wait, before rt and grup are touched, in case the picture was destroyed
    // meanwhile.
    while (t < lama && obj) {
        t += Time::deltaTime();
        const float p = t / lama;
        const float s = Gerak(p);
        rt->transform().setLocalPosition(awal + (akhir - awal) * s);
        rt->transform().setLocalScale(Vector3{1, 1, 1} * Skala(p));
        grup->setAlpha(Alpha(p));
        co_await nextFrame();
    }
    --tampil_;
    if (GameObject* o = obj.get()) destroy(o);
}

}  // namespace zup::game
