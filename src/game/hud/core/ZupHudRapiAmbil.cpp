// Take-over of the scene's older controls: finding, hiding through canvas
// groups, restyling in place with keepers, the scene-wide tidy-up, and the
// chat box and workshop button.
#include <algorithm>
#include <cmath>

#include "game/hud/core/ZupHudRapi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/StructureVersion.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

// The ride input's enlarged touch area of the steering arrows: transparent,
// but it must keep taking touches under a restyled arrow.
constexpr const char* kAreaSentuh = "AreaSentuhBelok";

// Marks graphics that BuletTeks must leave enabled when it turns off a control's older pictures:
// the children it adds itself and the touch area.
bool milikHud(const GameObject& go) { return go.name().starts_with("HudRapi_") || go.name() == kAreaSentuh; }

// The child covers its parent's whole rect, because the anchors span 0 to 1 and both offsets are
// zero. Callers that want a smaller area change the anchors afterwards.
RectTransform* anakRegang(Transform& induk, const std::string& nama) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->transform().setParent(&induk, false);
    rt->setAnchors({0, 0}, {1, 1});
    rt->setOffsetMin({0, 0});
    rt->setOffsetMax({0, 0});
    return rt;
}

}  // namespace

// A live cached hit is returned at once. A miss is stored with the structure version it was seen
// at, so asking again for an absent path costs one map lookup until that version changes. A cached
// reference whose object is gone counts as no hit and the search runs again.
Transform* ZupHudRapi::Cari(const std::string& jalur) {
    if (auto it = cache_.find(jalur); it != cache_.end() && it->second) return it->second.get();
    const uint64_t versi = structureVersion();
    if (auto it = tiada_.find(jalur); it != tiada_.end() && it->second == versi) return nullptr;
    Transform* hasil = nullptr;
    if (GameObject* go = GameObject::find(jalur)) hasil = &go->transform();
    if (!hasil) {
        // Second way to the object: the path is split at its first slash, so "A/B/C" looks for a
        // root named "A" and then for "B/C" below it. Without a slash the root itself is the
        // result. Roots can share a name, so the loop goes on until one of them holds the rest of
        // the path.
        const size_t garis = jalur.find('/');
        const std::string akar = jalur.substr(0, garis);
        for (GameObject* root : SceneManager::activeScene().getRootGameObjects()) {
            if (root->name() != akar) continue;
            hasil = garis == std::string::npos ? &root->transform() : root->transform().find(jalur.substr(garis + 1));
            if (hasil) break;
        }
    }
    if (hasil) {
        cache_[jalur] = hasil;
        tiada_.erase(jalur);
    } else {
        tiada_[jalur] = versi;
    }
    return hasil;
}

// Hides by making a canvas group transparent and deaf to touches, while the object itself stays
// active, so tests of activeInHierarchy give the same answer as before. The wish is recorded by
// instance id first, which is what Diumpet reports.
void ZupHudRapi::Umpet(Transform* t, bool umpet) {
    if (!t) return;
    const int id = t->gameObject().instanceId();
    if (umpet) umpetRapi_.insert(id);
    else umpetRapi_.erase(id);
    CanvasGroup* g = nullptr;
    if (auto it = grup_.find(id); it != grup_.end()) g = it->second.get();
    // The stored group may have been destroyed since, so the component is looked up again before a
    // new one is added.
    if (!g) g = t->gameObject().getComponent<CanvasGroup>();
    if (!g) {
        // Showing something that has no group needs no work; a group is only added in order to
        // hide.
        if (!umpet) return;
        g = t->gameObject().addComponent<CanvasGroup>();
    }
    grup_[id] = g;
    g->setAlpha(umpet ? 0.0f : 1.0f);
    g->setBlocksRaycasts(!umpet);
    g->setInteractable(!umpet);
}

// Answers from the last Umpet call for this object, not from the group's present alpha. Null gives
// false.
bool ZupHudRapi::Diumpet(const Transform* t) const { return t && umpetRapi_.count(t->gameObject().instanceId()) > 0; }

// Object name with at most three ancestors in front: for E in A/B/C/D/E the result is "B/C/D/E".
// JagaKeeper uses it to name the button in its warnings.
std::string ZupHudRapi::JalurPendek(const Transform* t) {
    if (!t) return {};
    std::string s = t->gameObject().name();
    const Transform* p = t->parent();
    for (int i = 0; i < 3 && p; ++i, p = p->parent()) s = p->gameObject().name() + "/" + s;
    return s;
}

// Picks the picture that serves as background, in this order: the control's own Image, the
// Selectable's target graphic, the first active direct child with an Image. Returns the transform
// that carries the picture, which may differ from t; if there is none, both the result and img are
// null.
Transform* ZupHudRapi::cariGrafikLatar(Transform* t, Image*& img) {
    img = t->gameObject().getComponent<Image>();
    if (img) return t;
    if (Selectable* s = t->gameObject().getComponent<Selectable>()) {
        // A target graphic can lie outside the control, so only one beneath t is accepted;
        // otherwise a neighbour would be restyled.
        if (auto* g = dynamic_cast<Image*>(s->targetGraphic()); g && &g->transform() != t && g->transform().isChildOf(*t)) {
            img = g;
            return &g->transform();
        }
    }
    for (size_t i = 0; i < t->childCount(); ++i) {
        GameObject& anak = t->getChild(i)->gameObject();
        if (!anak.activeInHierarchy()) continue;
        if (Image* g = anak.getComponent<Image>()) {
            img = g;
            return &anak.transform();
        }
    }
    return nullptr;
}

namespace {
// A button's label takes nearly its whole width, so a name stays readable on a small button;
// with an icon the label has the lower part and the icon the upper.
const Vector2 kTeks0{0.0f, 0.12f}, kTeks1{1.0f, 0.88f};
// The label ends at 0.46 of the height and the icon starts at 0.5, which keeps a gap of 4 percent
// between them.
const Vector2 kTeksBerikon0{0.015f, 0.05f}, kTeksBerikon1{0.985f, 0.46f};
const Vector2 kIkonBerteks0{0.3f, 0.5f}, kIkonBerteks1{0.7f, 0.9f};
}  // namespace

// Made to be called again and again on the same control. The first call for an instance id
// switches off the old graphics, builds the outline, icon and text children and registers a
// keeper; each later call only refreshes sprite, colours, text, scale and placement.
void ZupHudRapi::BuletTeks(Transform* t, const std::string& teksMasuk, const std::string& ikon, bool utama) {
    if (!t) return;
    std::string teks = teksMasuk;
    // Without icons an arrow button would be blank, so the two arrow icons get a character
    // instead. Text given by the caller wins.
    if (ZupTemaUI::TanpaIkon() && teks.empty()) {
        if (ikon == "ic_kiri") teks = "<";
        if (ikon == "ic_kanan") teks = ">";
    }
    Image* img = nullptr;
    // From here on t is the transform carrying the background, so the instance id, the HudRapi_
    // children and the keeper all belong to that object and not to the control passed in.
    t = cariGrafikLatar(t, img);
    if (!t || !img) return;
    RectTransform* rt = RectTransform::find(t->gameObject());
    if (!rt) return;
    auto isi = SpZup("kotak_r12");
    auto garis = SpZup("garis_r12_w2");
    auto spIkon = SpZup(ikon);
    const int id = t->gameObject().instanceId();
    const bool pertama = !udahDiwarnain_.count(id);
    std::vector<Ref<Graphic>> dimatikan;
    if (pertama) {
        for (Graphic* g : t->gameObject().getComponentsInChildren<Graphic>(true)) {
            // Graphics that are already off are not recorded, so the keeper only holds down those
            // that were switched off here.
            if (g == img || milikHud(g->gameObject()) || !g->enabled()) continue;
            g->setEnabled(false);
            dimatikan.emplace_back(g);
        }
        // An older label passes the milikHud test and so survives the loop above; it has to be
        // removed separately or it would show behind the new text.
        if (Transform* lama = t->find("HudRapi_Label")) destroyImmediate(&lama->gameObject());
        RectTransform* g = anakRegang(*t, "HudRapi_Garis");
        Image* gi = g->gameObject().addComponent<Image>();
        gi->setSprite(garis);
        gi->setType(ImageType::Sliced);
        gi->setRaycastTarget(false);
        gi->setColor(Teal());
        if (!garis) g->gameObject().setActive(false);
        if (spIkon) {
            RectTransform* ik = anakRegang(*t, "HudRapi_Ikon");
            if (teks.empty()) ik->setAnchors({0.24f, 0.24f}, {0.76f, 0.76f});
            else ik->setAnchors(kIkonBerteks0, kIkonBerteks1);
            Image* ii = ik->gameObject().addComponent<Image>();
            ii->setSprite(spIkon);
            ii->setColor(Color::white());
            ii->setPreserveAspect(true);
            ii->setRaycastTarget(false);
        }
        RectTransform* tk = anakRegang(*t, "HudRapi_Teks");
        if (spIkon) tk->setAnchors(kTeksBerikon0, kTeksBerikon1);
        else tk->setAnchors(kTeks0, kTeks1);
        Text* tx = tk->gameObject().addComponent<Text>();
        if (font_) tx->setFont(font_);
        // The font size follows the box: the anchors decide how large the label gets, within the
        // wide limits of 6 and 400.
        tx->setAutoSize(true);
        tx->setFontSizeMin(6);
        tx->setFontSizeMax(400);
        tx->setWordWrapping(false);
        tx->setFontStyle(FontStyles::Bold);
        tx->setColor(Color::white());
        tx->setAlignment(TextAlignment::Center);
        tx->setLineSpacing(-18);
        tx->setRaycastTarget(false);
        ZupTemaUI::GayaTeks(tx, PeranTeks::Tombol);
        udahDiwarnain_.insert(id);
    }
    // Sprite swap would replace the new background with the control's own state pictures; a colour
    // tint shows the states and leaves the sprite alone.
    if (Selectable* s = t->gameObject().getComponentInParent<Selectable>(true); s && s->transition() == Transition::SpriteSwap)
        s->setTransition(Transition::ColorTint);
    if (isi) {
        img->setSprite(isi);
        img->setType(ImageType::Sliced);
        img->setPreserveAspect(false);
    } else {
        img->setSprite(SprBulat());
        img->setType(ImageType::Simple);
    }
    img->setColor(utama ? Hijau() : TealGelap());
    // Must come after the sprite is set, since the keeper takes the current sprite as the one to
    // defend. The list of disabled graphics is moved away here and is empty afterwards. A report
    // time of 0 lets the first warning out at once.
    if (pertama) jaga_.push_back(Jaga{img, img->sprite(), std::move(dimatikan), JalurPendek(t), 0});

    Vector3 skala = t->lossyScale();
    // A scale close to zero is replaced by 1, because the lines below divide by it.
    const auto satu = [](float v) { return std::abs(v) < 0.0001f ? 1.0f : v; };
    skala = {satu(skala.x), satu(skala.y), 1};
    const float rasio = std::abs(skala.y) / std::abs(skala.x);
    // Cancels the stretching and mirroring of the button for its icon and text. With a world scale
    // of (-2, 1) the local scale becomes (-1, 2), so the children end up at (2, 2): undistorted
    // and readable from left to right. rasio is then 0.5.
    const Vector3 lokal{skala.x < 0 ? -1.0f : 1.0f, (skala.y < 0 ? -1.0f : 1.0f) * std::abs(skala.x) / std::abs(skala.y), 1};
    Transform* ikonT = t->find("HudRapi_Ikon");
    Transform* teksT = t->find("HudRapi_Teks");
    for (Transform* anak : {ikonT, teksT}) {
        if (!anak) continue;
        anak->setLocalScale(lokal);
        // Sets the world rotation, so icon and label stay upright even on a turned button.
        anak->setRotation(Quaternion::identity());
        Bebas(anak->gameObject());
    }
    const bool lainnya = btnLainnya_ && (&btnLainnya_->transform() == t || t->isChildOf(btnLainnya_->transform()));
    // The outline of btnLainnya_, and of anything below it, keeps the colour it has; repainting it
    // on each call would wipe out a colour set elsewhere.
    if (!lainnya) {
        if (Transform* g = t->find("HudRapi_Garis"))
            if (Image* gi = g->gameObject().getComponent<Image>()) gi->setColor(utama ? HijauGaris() : Teal());
    }
    if (ikonT) {
        // Placement is chosen anew on each call, as the icon needs the middle when there is no
        // text and the upper part when there is.
        if (teks.empty()) Pas(RectTransform::of(ikonT->gameObject()), *rt, {0.24f, 0.24f}, {0.76f, 0.76f}, rasio);
        else Pas(RectTransform::of(ikonT->gameObject()), *rt, kIkonBerteks0, kIkonBerteks1, rasio);
    }
    if (teksT) {
        if (Text* tx = teksT->gameObject().getComponent<Text>()) {
            if (tx->text() != teks) tx->setText(teks);
            tx->setColor(utama ? ZupTemaUI::TeksDiAksen(Color::white()) : ZupTemaUI::Teks(Color::white()));
        }
        if (ikonT) Pas(RectTransform::of(teksT->gameObject()), *rt, kTeksBerikon0, kTeksBerikon1, rasio);
        else Pas(RectTransform::of(teksT->gameObject()), *rt, kTeks0, kTeks1, rasio);
    }
}

// Keeps restyled buttons restyled: if a background sprite has been exchanged or an old graphic
// switched on again, it is put back. Colours are not watched.
void ZupHudRapi::JagaKeeper() {
    const float kini = Time::unscaledTime();
    // Runs backwards so that erasing entry k only shifts entries already visited and none is
    // skipped.
    for (size_t k = jaga_.size(); k-- > 0;) {
        Jaga& j = jaga_[k];
        Image* img = j.img.get();
        if (!img) {
            jaga_.erase(jaga_.begin() + static_cast<long>(k));
            continue;
        }
        // Inactive buttons wait; they are checked on the first call after they become active
        // again.
        if (!img->isActiveAndEnabled()) continue;
        std::string catatan;
        if (img->sprite() != j.sprite) {
            // The intruding sprite's name has to be read before the next line puts the right one
            // back.
            catatan = "gambar latar diganti (" + (img->sprite() ? img->sprite()->name() : std::string("kosong")) + ")";
            img->setSprite(j.sprite);
        }
        for (const auto& r : j.mati) {
            Graphic* g = r.get();
            if (!g || !g->enabled()) continue;
            g->setEnabled(false);
            if (catatan.empty()) catatan = "gambar lama '" + g->gameObject().name() + "' nyala lagi";
        }
        // Only the message is limited, to one per button in 10 seconds: after a warning at 100 s
        // the next can come at 110 s. The correction above happens on every call. The note names
        // the first cause found.
        if (!catatan.empty() && kini >= j.lapor) {
            j.lapor = kini + 10.0f;
            Log::warning("[HudRapi] Tampilan lama dicegah muncul di tombol " + j.nama + ": " + catatan);
        }
    }
}

void ZupHudRapi::TintBawaan() {
    const float kini = Time::unscaledTime();
    // Searching the whole scene is expensive, so the pass runs at most every 2 seconds, measured
    // in unscaled time so that a changed time scale does not affect it.
    if (kini < tintBerikut_) return;
    tintBerikut_ = kini + 2.0f;
    // Pose toggles and name tags belong to the pose and multiplayer features; none here yet.
    if (font_ && (font_->name().find("Barlow") != std::string::npos || ZupTemaUI::Aktif())) {
        for (Text* t : findObjectsOfType<Text>(false)) {
            if (t->font() == font_ || !t->gameObject().getComponentInParent<Canvas>()) continue;
            t->setFont(font_);
        }
    }
    for (Selectable* s : Selectable::allSelectables()) {
        const int id = s->gameObject().instanceId();
        // Each control is coloured once. Those without a matching sprite are not recorded, so a
        // control that gets its picture later is still caught by a following pass.
        if (udahTint_.count(id)) continue;
        auto* img = dynamic_cast<Image*>(s->targetGraphic());
        if (!img || !img->sprite()) continue;
        const std::string& n = img->sprite()->name();
        if (!n.starts_with("icongameplay") && !n.starts_with("iconjok")) continue;
        img->setColor(TintBiru);
        udahTint_.insert(id);
    }
}

// --- Chat box ---

void ZupHudRapi::TutupKetik() {
    // AturChat reads this flag and hides the input field and the send button while it is false.
    chatNgetik_ = false;
    if (chatManager()) {
        if (Obrolan* o = chatManager()()) {
            if (GameObject* in = o->chatInput.get())
                if (InputField* f = in->getComponent<InputField>()) f->deactivateInputField();
        }
    }
    berikut_ = 0;
}

// Has parts that run on every call (button look, positions, visibility) and parts that run once
// per chat object, told apart by its id. The input objects may each be missing, so every step
// tests its own.
void ZupHudRapi::AturChat() {
    Obrolan* o = chatManager() ? chatManager()() : nullptr;
    if (!o || !o->aktif) return;
    GameObject* buka = o->btnOpenChat.get();
    GameObject* kirim = o->btnSend.get();
    GameObject* input = o->chatInput.get();
    GameObject* daftar = o->scrollRect.get();
    GameObject* isi = o->chatContent.get();
    if (buka) BuletTeks(&buka->transform(), ZupBahasa::T("CHAT"), "", false);
    if (kirim) BuletTeks(&kirim->transform(), ZupBahasa::T("KIRIM"), "", true);
    InputField* field = input ? input->getComponent<InputField>() : nullptr;
    // Holds only the last styled id, as does chatDipasang_ below, whereas chatListener_ keeps all
    // ids. Going from chat 1 to 2 and back to 1 styles again and resets typing, but does not
    // attach the handlers of chat 1 a second time.
    if (o->id != chatDigaya_) {
        chatDigaya_ = o->id;
        if (daftar && daftar->transform().parent())
            if (Image* bg = daftar->transform().parent()->gameObject().getComponent<Image>()) bg->setEnabled(false);
        if (input) {
            Kotakin(input->getComponent<Image>(), SpZup("kotak_r12"), Color{42 / 255.0f, 46 / 255.0f, 53 / 255.0f, 240 / 255.0f});
            Text* placeholder = field ? dynamic_cast<Text*>(field->placeholder()) : nullptr;
            for (Text* t : input->getComponentsInChildren<Text>(true)) {
                if (font_) t->setFont(font_);
                t->setColor(Color{1, 1, 1, t == placeholder ? 0.45f : 1.0f});
            }
            if (placeholder) placeholder->setText(ZupBahasa::T("Ketik pesan..."));
        }
    }
    if (o->id != chatDipasang_) {
        chatDipasang_ = o->id;
        chatNgetik_ = false;
    }
    if (!chatListener_.count(o->id)) {
        chatListener_.insert(o->id);
        if (buka)
            if (Button* b = buka->getComponent<Button>()) b->onClick().addListener([this] {
                chatNgetik_ = true;
                berikut_ = 0;
            });
        if (kirim)
            if (Button* b = kirim->getComponent<Button>()) b->onClick().addListener([this] { TutupKetik(); });
        if (field) {
            field->onSubmit().addListener([this](std::string) { TutupKetik(); });
            field->onDeselectEvent().addListener([this](std::string s) {
                // Losing focus closes the field only if nothing was written: an empty string or "
                // " closes it, "hai" keeps the draft and the send button. The unsigned char
                // parameter is needed because isspace is undefined for negative values, which
                // bytes of UTF-8 text can be.
                if (std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); })) chatNgetik_ = false;
            });
        }
        if (daftar) {
            // The message list must not catch touches meant for what lies under it. This covers
            // the graphics present now; messages that arrive later are handled at the end of the
            // method.
            for (Graphic* g : daftar->getComponentsInChildren<Graphic>(true)) g->setRaycastTarget(false);
            if (Image* bg = daftar->getComponent<Image>()) bg->setEnabled(false);
            if (ScrollRect* sr = daftar->getComponent<ScrollRect>()) {
                if (Scrollbar* h = sr->horizontalScrollbar()) Umpet(&h->transform(), true);
                if (Scrollbar* v = sr->verticalScrollbar()) Umpet(&v->transform(), true);
            }
        }
    }
    const float u = U();
    const Rect& a = aman_;
    if (buka) {
        // The slot follows the buttons that are present. If SlotGrafik() gives 1, AdaMotorku() and
        // AdaBengkel() count 1 and AdaKick() counts 0, chat gets slot 3. AturBengkel adds the
        // first two terms only and gets slot 2, so both sums must change together.
        const int n = SlotGrafik() + AdaMotorku() + AdaBengkel() + AdaKick();
        Taruh(&buka->transform(), TitikSlotKiri(n), 0.089f * u);
        // A canvas group on the open button may have been left faded or deaf; it is made visible
        // again so that the chat can be opened.
        if (CanvasGroup* g = buka->getComponent<CanvasGroup>(); g && (g->alpha() < 1 || !g->blocksRaycasts())) {
            g->setAlpha(1);
            g->setInteractable(true);
            g->setBlocksRaycasts(true);
        }
    }
    const float atas = a.y + a.height;
    // With u = 1000 and the points as centres, the list reaches from 125 to 295 below the top edge
    // and the field from 305 to 375. Field and send button together span 140 to 760 from the left,
    // the same as the list.
    if (daftar) TaruhKotak(&daftar->transform(), {a.x + 0.45f * u, atas - 0.21f * u}, {0.62f * u, 0.17f * u});
    if (input) {
        TaruhKotak(&input->transform(), {a.x + 0.385f * u, atas - 0.34f * u}, {0.49f * u, 0.07f * u});
        Umpet(&input->transform(), !chatNgetik_);
    }
    if (kirim) {
        TaruhKotak(&kirim->transform(), {a.x + 0.70f * u, atas - 0.34f * u}, {0.12f * u, 0.07f * u});
        Umpet(&kirim->transform(), !chatNgetik_);
    }
    if (font_ && isi) {
        for (size_t i = 0; i < isi->transform().childCount(); ++i) {
            Text* t = isi->transform().getChild(i)->gameObject().getComponent<Text>();
            // The font doubles as the mark for a finished message, so each one is styled once and
            // new ones are picked up on the next call.
            if (!t || t->font() == font_) continue;
            t->setFont(font_);
            t->setOutlineWidth(0.28f);
            t->setOutlineColor(Color{0, 0, 0, 235 / 255.0f});
            t->setRaycastTarget(false);
        }
    }
}

void ZupHudRapi::AturBengkel() {
    if (!AdaBengkel()) return;
    // Goes through Cari, so while the button does not exist the repeated question stays cheap.
    Transform* b = Cari("ZupBengkel (otomatis)/ZupBengkel_UI/BtnBengkel");
    if (!b) return;
    Taruh(b, TitikSlotKiri(SlotGrafik() + AdaMotorku()), 0.089f * U());
    // Under an icon the seven letters would shrink below 14 px on this small square: two lines, no icon.
    BuletTeks(b, ZupBahasa::T("BENG\nKEL"), "", false);
}

}  // namespace zup::game
