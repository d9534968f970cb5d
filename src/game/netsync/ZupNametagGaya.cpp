/*
 * Lays out a player's name tag as a centred row of badge and name on a plate, with a creator
 * ribbon above and an ID plate below. start() builds the pieces once beside the existing name text
 * and remembers where that text stood. Atur() then measures the current texts and places
 * everything from that remembered point, so it can be repeated without drift. update() decides
 * when to call it. Layout numbers are in tag units and are multiplied by U when they reach a
 * RectTransform.
 */
#include "game/netsync/ZupNametagGaya.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "game/netsync/CanvasNicknameStats.h"
#include "game/online/CreatorManager.h"
#include "game/online/KlienMabar.h"
#include "game/ride/BikeNetView.h"
#include "game/shell/ZupHudFont.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/net/NetClient.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

constexpr float U = kSatuanTag;
const Color kWarnaPita{0.22745098f, 0.13333334f, 0, 1};

}  // namespace

// The lambda takes unsigned char because isalnum is undefined for negative values, which bytes
// above 127 would be as plain char.
bool ZupNametagGaya::KodeRapi(const std::string& t) {
    if (t.size() < 4 || t.size() > 10) return false;
    return std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Created on the first call and then shared by the plates of all tags.
std::shared_ptr<Sprite> ZupNametagGaya::SpBulat() {
    static std::shared_ptr<Sprite> sp = CanvasNicknameStats::SpriteBulat("TagPlat", {15, 15, 15, 15});
    return sp;
}

void ZupNametagGaya::PasangSemua() {
    for (CanvasNicknameStats* t : findObjectsOfType<CanvasNicknameStats>(true))
        if (!t->getComponent<ZupNametagGaya>()) t->gameObject().addComponent<ZupNametagGaya>();
}

// The plate becomes a sibling of the name and copies its anchors, so one anchored position means
// the same spot for both. Atur() relies on this when it places plates and name from the same
// point. Without a name text the tag's own transform is the parent.
Image* ZupNametagGaya::Plat(const std::string& nama, const Color& warna) {
    Text* n = st_ ? st_->nicknameText.get() : nullptr;
    Transform* induk = n ? n->transform().parent() : &transform();
    RectTransform* rt = RectTransform::create(nama, induk);
    const auto* nrt = n ? n->getComponent<RectTransform>() : nullptr;
    if (nrt) rt->setAnchors(nrt->anchorMin(), nrt->anchorMax());
    rt->setPivot({0.5f, 0.5f});
    auto* img = rt->gameObject().addComponent<Image>();
    img->setSprite(SpBulat());
    img->setType(ImageType::Sliced);
    img->setColor(warna);
    img->setRaycastTarget(false);
    return img;
}

Text* ZupNametagGaya::Teks(const std::string& nama, float ukuran, const Color& warna, Transform& induk,
                           std::shared_ptr<Font> font) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->setAnchors({0, 0}, {1, 1});
    rt->setOffsetMin({0, 0});
    rt->setOffsetMax({0, 0});
    auto* t = rt->gameObject().addComponent<Text>();
    if (font) t->setFont(std::move(font));
    t->setFontSize(ukuran * U);
    t->setColor(warna);
    t->setAlignment(TextAlignment::Center);
    t->setFontStyle(FontStyles::Bold);
    t->setWordWrapping(false);
    t->setOverflowMode(TextOverflowMode::Overflow);
    t->setRaycastTarget(false);
    return t;
}

void ZupNametagGaya::Taruh(Image& img, float x, float y, float lebar, float tinggi, float tinggiPlat) {
    if (auto* rt = img.getComponent<RectTransform>()) {
        rt->setAnchoredPosition({x * U, y * U});
        rt->setSizeDelta({lebar * U, tinggi * U});
    }
    // Half the 32-pixel sprite spans half the plate: both ends stay half circles at any width.
    img.setPixelsPerUnitMultiplier(16 / (tinggiPlat * U * 0.5f));
}

void ZupNametagGaya::start() {
    st_ = getComponent<CanvasNicknameStats>();
    Text* n = st_ ? st_->nicknameText.get() : nullptr;
    if (!n) {
        setEnabled(false);
        return;
    }
    // Read once, before Atur() first moves the name, and divided by U to get tag units. Reading it
    // again later would return the shifted position, and every layout would start from the result
    // of the last one.
    if (const auto* nrt = n->getComponent<RectTransform>()) posNama_ = nrt->anchoredPosition() * (1 / U);
    n->setAlignment(TextAlignment::Center);
    n->setWordWrapping(false);
    n->setOverflowMode(TextOverflowMode::Overflow);
    n->setFontStyle(FontStyles::Bold | FontStyles::Italic);
    if (auto aset = ZupHudFont::Muat(); aset && aset->judul) n->setFont(aset->judul);
    if (Image* b = st_->rankBadge.get()) b->setPreserveAspect(true);
    platNama_ = Plat("PlatNama", ZupTemaUI::Panel({0.03f, 0.07f, 0.16f, 0.62f}));
    // Siblings draw in order, so the plate has to come first to lie behind badge and name.
    platNama_->transform().setAsFirstSibling();
    pitaCreator_ = Plat("PitaCreator", st_->creatorColor);
    // Takes the font from the name text, so this has to follow the setFont call above.
    txtPita_ = Teks("Teks", 0.068f, kWarnaPita, pitaCreator_->transform(), n->font());
    txtPita_->setText(st_->creatorLabelText.empty() ? std::string("CREATOR") : st_->creatorLabelText);
    pitaCreator_->gameObject().setActive(false);
    platId_ = Plat("PlatId", ZupTemaUI::Panel({0.03f, 0.07f, 0.16f, 0.35f}));
    txtId_ = Teks("Id", 0.05f, ZupTemaUI::Redup({0.78431374f, 0.8235294f, 0.8784314f, 1}), platId_->transform(), nullptr);
    txtId_->setCharacterSpacing(4);
    platId_->gameObject().setActive(false);
    // Atur() returns at once while this is false, so it is set just before the first layout.
    siap_ = true;
    Atur();
}

// A tag without a net view is treated as the local player's. For other players the answer depends
// on the actor who owns the view.
bool ZupNametagGaya::creator() const {
    const BikeNetView* v = BikeNetView::of(gameObject());
    const bool lokal = !st_ || st_->isLocal() || !v;
    return lokal ? CreatorManager::IsLocalCreatorStatic() : CreatorManager::IsCreatorActor(v->ownerActor());
}

// Empty when the client or the player record is missing. KodeRapi() rejects an empty text, so the
// ID plate is then hidden.
std::string ZupNametagGaya::kodeId() const {
    const BikeNetView* v = BikeNetView::of(gameObject());
    if (st_ && !st_->isLocal() && v) {
        const NetClient* c = v->netClient();
        const NetPlayer* o = c ? c->player(v->ownerActor()) : nullptr;
        return o ? o->userId : std::string();
    }
    const NetClient* c = KlienMabar::adaKlien();
    return c ? c->userId() : std::string();
}

void ZupNametagGaya::Atur() {
    Text* n = st_ ? st_->nicknameText.get() : nullptr;
    if (!siap_ || !n) return;
    ++jumlahAtur_;
    // Remembered so that update() can notice a changed name.
    tulisan_ = n->text();
    creator_ = creator();
    const Vector2 p = posNama_;
    const float w = n->preferredWidth() / U;
    // The tag's own creator marks give way to the ribbon.
    if (GameObject* m = st_->creatorRootManual.get(); m && m->activeSelf()) m->setActive(false);
    Transform* cr = transform().findDeep("CreatorRoot");
    if (!cr && n->transform().parent()) cr = n->transform().parent()->findDeep("CreatorRoot");
    if (cr && cr->gameObject().activeSelf()) cr->gameObject().setActive(false);
    float c = 0, g = 0;
    Image* badge = st_->rankBadge.get();
    if (badge && badge->enabled() && badge->sprite() && badge->gameObject().activeInHierarchy()) {
        const Rect r = badge->sprite()->rect();
        // The badge is 0.24 high and keeps its sprite's proportions: a 64 by 32 sprite becomes
        // 0.48 wide. A sprite of zero height falls back to a square.
        c = r.height > 0 ? r.width / r.height * 0.24f : 0.24f;
        g = 0.035f;
    }
    // Badge, gap and name are centred together on p.x. With w = 0.6, c = 0.24, g = 0.035 and p.x =
    // 0, e is 0.875: the badge centre lands at -0.3175 and the name centre at 0.1375, so the row
    // runs from -0.4375 to 0.4375. Without a badge c and g are 0 and the name sits on p.x itself.
    const float e = w + c + g;
    if (c > 0)
        if (auto* brt = badge->getComponent<RectTransform>()) {
            brt->setSizeDelta({c * U, 0.24f * U});
            brt->setAnchoredPosition({(p.x - e / 2 + c / 2) * U, p.y * U});
        }
    if (auto* nrt = n->getComponent<RectTransform>()) nrt->setAnchoredPosition({(p.x - e / 2 + c + g + w / 2) * U, p.y * U});
    Taruh(*platNama_, p.x, p.y, e + 0.14f, TinggiPlat, TinggiPlat);
    if (GameObject* s = st_->streakRoot.get(); s && s->activeInHierarchy())
        if (auto* srt = s->getComponent<RectTransform>()) srt->setAnchoredPosition({(p.x + e / 2 + 0.19f) * U, p.y * U});
    pitaCreator_->gameObject().setActive(creator_);
    // The offset is half of both heights plus a gap: 0.105 + 0.0525 + 0.02 = 0.1775. The ID plate
    // below follows the same sum, 0.105 + 0.0375 + 0.015 = 0.1575, so changing a height constant
    // means changing these offsets too.
    if (creator_) Taruh(*pitaCreator_, p.x, p.y + 0.1775f, txtPita_->preferredWidth() / U + 0.09f, TinggiPita, TinggiPita);
    const std::string id = kodeId();
    const bool kode = KodeRapi(id);
    platId_->gameObject().setActive(kode);
    if (kode) {
        std::string besar = id;
        for (char& ch : besar) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        txtId_->setText("ID: " + besar);
        Taruh(*platId_, p.x, p.y - 0.1575f, txtId_->preferredWidth() / U + 0.07f, TinggiId, TinggiId);
    }
}

void ZupNametagGaya::update() {
    if (!siap_) return;
    const Text* n = st_ ? st_->nicknameText.get() : nullptr;
    const float now = Time::unscaledTime();
    // A new name is laid out in the same frame. Badge, creator state and player code are not
    // compared, so their changes show at the next one-second pass, which runs on unscaled time.
    bool atur = n && n->text() != tulisan_;
    if (now >= cek_) {
        cek_ = now + 1;
        atur = true;
    }
    if (atur) Atur();
}

}  // namespace zup::game
