/*
 * Lets one rider push another player's motorbike along, a "stut", and runs both sides of it. The
 * pusher's state is tahap_ with target_, the pushed side's is temen_; in both, 0 is idle, 1 an
 * open request and 2 an active tow. The sides talk through the events MINTA, TERIMA, TOLAK and
 * LEPAS, while the pusher also publishes the pushed bike's view id as a player property. Langkah()
 * drives it each frame: find and measure bikes, run delayed actions, step both roles, then refresh
 * the buttons and messages. A test friend (palsu) goes through the same steps with locally delayed
 * messages.
 */
#include "game/netsync/ZupStut.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "game/hud/core/ZupHudRapi.h"
#include "game/mount/BikeInteraction.h"
#include "game/netsync/ZupStutIkut.h"
#include "game/netsync/ZupStutSupirTes.h"
#include "game/online/KlienMabar.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupHudFont.h"
#include "game/shell/ZupTemaUI.h"
#include "game/netsync/MotorNetworkSync.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

constexpr int kLayerUi = 5;
Ref<ZupStut>& instance() {
    static Ref<ZupStut> r;
    return r;
}

Color rgb(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// Drops the height, so distances and speeds are measured in the horizontal plane.
Vector3 datar(Vector3 v) {
    v.y = 0;
    return v;
}

// ------------------------------------------------------------------ UI helpers

void Taruh(RectTransform& rt, Vector2 anchor, Vector2 pos, Vector2 size) {
    // The anchor also serves as the pivot, so pos is the distance between matching points of child
    // and parent. Anchor {1, 1} with pos {-330, -24} puts the child's top right corner 330 left of
    // and 24 below the parent's.
    rt.setAnchors(anchor, anchor);
    rt.setPivot(anchor);
    rt.setAnchoredPosition(pos);
    rt.setSizeDelta(size);
}

RectTransform* Wadah(const std::string& nama, Transform& induk, Vector2 anchor, Vector2 pos, Vector2 size) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->gameObject().setLayer(kLayerUi);
    Taruh(*rt, anchor, pos, size);
    return rt;
}

void Penuh(RectTransform& rt, float margin) {
    rt.setAnchors({0, 0}, {1, 1});
    rt.setPivot({0.5f, 0.5f});
    rt.setOffsetMin({margin, margin});
    rt.setOffsetMax({-margin, -margin});
}

GameObject* Kanvas(const std::string& nama, int urutan, Transform* induk) {
    RectTransform* rt = RectTransform::create(nama, induk);
    GameObject& go = rt->gameObject();
    go.setLayer(kLayerUi);
    Canvas* c = go.addComponent<Canvas>();
    c->setRenderMode(RenderMode::ScreenSpaceOverlay);
    c->setSortingOrder(urutan);
    auto* s = go.addComponent<CanvasScaler>();
    s->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    s->setReferenceResolution(Vector2(1920, 1080));
    s->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    // A match of 1 scales by screen height alone: on a screen 720 pixels high the factor is 720 /
    // 1080, so a 110 unit button is about 73 pixels.
    s->setMatchWidthOrHeight(1.0f);
    go.addComponent<GraphicRaycaster>();
    return &go;
}

Image* Kotak(RectTransform& rt, const Color& isi) {
    Image* img = rt.gameObject().addComponent<Image>();
    if (auto sp = ZupHudRapi::SpZup("kotak_r12")) {
        img->setSprite(sp);
        img->setType(ImageType::Sliced);
    }
    img->setColor(isi);
    // The popup's buttons look this child up by the name "Garis" to switch the outline off, so the
    // name must stay the same in both places.
    RectTransform* g = RectTransform::create("Garis", &rt.transform());
    g->gameObject().setLayer(kLayerUi);
    Penuh(*g, 0);
    Image* gi = g->gameObject().addComponent<Image>();
    gi->setRaycastTarget(false);
    gi->setColor(ZupStut::Garis());
    if (auto sp = ZupHudRapi::SpZup("garis_r12_w2")) {
        gi->setSprite(sp);
        gi->setType(ImageType::Sliced);
    } else {
        // Without its sprite the outline image would be a solid rectangle over the whole box, so
        // it is hidden.
        g->gameObject().setActive(false);
    }
    return img;
}

Text* Teks(Transform& induk, const std::string& isi, float ukuran, const Color& warna, TextAlignment rata) {
    RectTransform* rt = RectTransform::create("Teks", &induk);
    rt->gameObject().setLayer(kLayerUi);
    Penuh(*rt, 10);
    Text* t = rt->gameObject().addComponent<Text>();
    if (auto aset = ZupHudFont::Muat(); aset && aset->judul) t->setFont(aset->judul);
    t->setFontStyle(FontStyles::Bold);
    // The text covers its button nearly edge to edge, so it must not take the pointer from the
    // image underneath.
    t->setRaycastTarget(false);
    t->setWordWrapping(true);
    t->setAutoSize(true);
    // Long or translated labels shrink down to 12 before they overflow; ukuran is the largest
    // size, not a fixed one.
    t->setFontSizeMin(12);
    t->setFontSizeMax(ukuran);
    t->setFontSize(ukuran);
    t->setLineSpacing(-20);
    t->setColor(warna);
    t->setAlignment(rata);
    t->setRichText(false);
    t->setText(isi);
    return t;
}

}  // namespace

// A fixed colour, while the ones below are functions that ask ZupTemaUI on each call.
const Color ZupStut::Merah = rgb(208, 69, 58);
Color ZupStut::Gelap() { return ZupTemaUI::Panel(rgb(27, 30, 35, 245)); }
Color ZupStut::Gelap2() { return ZupTemaUI::Latar(rgb(16, 18, 22)); }
Color ZupStut::Garis() { return ZupTemaUI::Garis(rgb(90, 96, 106)); }
Color ZupStut::Hijau() { return ZupTemaUI::AksenTeksPutih(rgb(79, 168, 42)); }

ZupStut::Kait& ZupStut::kait() {
    static Kait k;
    return k;
}

ZupStut* ZupStut::Instance() { return instance().get(); }

// ------------------------------------------------------------------ records

bool ZupStut::Mtr::Dinaiki() const {
    // A bike counts as ridden when it and its rider figure are both active. For the local player's
    // real bike the figure is not enough, and BikeInteraction has to confirm the ride as well.
    const GameObject* g = go.get();
    if (!g || !g->activeInHierarchy()) return false;
    const GameObject* r = rider.get();
    if (!r || !r->activeInHierarchy()) return false;
    if (lokal && !palsu) {
        const BikeInteraction* b = bi.get();
        return b && b->isPlayerRiding;
    }
    return true;
}

int ZupStut::Mtr::View() const {
    // -1 marks the test friend and 0 a bike without a net view. MotorView() and diStutOrangLain()
    // treat these two values specially, so they must not be used for real bikes.
    if (palsu) return -1;
    const GameObject* g = go.get();
    const BikeNetView* v = g ? BikeNetView::of(*g) : nullptr;
    return v ? v->viewId() : 0;
}

int ZupStut::Mtr::Aktor() const {
    if (palsu) return AKTOR_PALSU;
    const GameObject* g = go.get();
    const BikeNetView* v = g ? BikeNetView::of(*g) : nullptr;
    // A missing view or an owner number of 0 or less becomes -1.
    return v && v->ownerActor() > 0 ? v->ownerActor() : -1;
}

Vector3 ZupStut::Mtr::Pos() const {
    const GameObject* g = go.get();
    return g ? g->transform().position() : Vector3{};
}

Vector3 ZupStut::Mtr::Maju() const {
    const Transform* t = arah.get();
    if (!t && go) t = &go->transform();
    return ZupStutIkut::Arah(t);
}

Vector3 ZupStut::Mtr::Kanan() const { return Vector3::cross(Vector3::up(), Maju()); }

// Signed: a bike that rolls backwards has a negative value and so passes the upper speed limits.
float ZupStut::Mtr::Laju() const { return Vector3::dot(vel, Maju()); }

void ZupStut::Mtr::Ukur(float dt) {
    const Vector3 p = Pos();
    // A simulated body reports its own velocity. A kinematic one is moved from outside, so its
    // speed is derived from the change in position between calls.
    if (const RideBody* b = rb.get(); b && !b->isKinematic()) {
        vel = datar(b->velocity());
    } else if (dt > 0.0001f && ada_) {
        const Vector3 sampel = datar((p - pLalu_) / dt);
        // 900 is 30 m/s squared. A jump of 1 m within 0.02 s would read as 50 m/s and is ignored,
        // so a position correction doesn't look like speed. The new position is still stored
        // below, and the next sample is normal again.
        if (sampel.sqrMagnitude() < 900) {
            // The share depends on the elapsed time, which keeps the smoothing alike at different
            // frame rates: at dt = 0.02 it is 1 - exp(-0.12), about 0.11 of the difference.
            const float k = Mathf::clamp01(1 - std::exp(-6 * dt));
            vel = vel + (Vector3{sampel.x, 0, sampel.z} - vel) * k;
            vel.y = 0;
        }
    }
    pLalu_ = p;
    ada_ = true;
}

// ------------------------------------------------------------------ installation

bool ZupStut::SceneCocok(const std::string& scene) {
    if (scene.empty()) return false;
    if (scene.starts_with("InGameMabar")) return true;
    return std::find(MAP_OFFLINE.begin(), MAP_OFFLINE.end(), scene) != MAP_OFFLINE.end();
}

void ZupStut::PasangKalauPerlu(const std::string& scene) {
    // Can be called for every scene: an existing instance or a scene that doesn't match leaves
    // things as they are.
    if (!FITUR_AKTIF || Instance() || !SceneCocok(scene)) return;
    GameObject* go = GameObject::create("ZupStut (otomatis)");
    go->addComponent<ZupStut>();
    Log::info("[Stut] terpasang di " + scene);
}

void ZupStut::awake() {
    // The first instance wins. start() and Langkah() repeat the comparison, so a duplicate builds
    // no UI and runs no frame.
    if (Instance() && Instance() != this) {
        destroy(&gameObject());
        return;
    }
    instance() = this;
    temenPalsu_.palsu = true;
}

NetClient* ZupStut::klien() const {
    // A client supplied through the hook takes precedence over the game's own.
    if (kait().klien) return kait().klien();
    return KlienMabar::adaKlien();
}

bool ZupStut::diRoom() const {
    const NetClient* c = klien();
    return c && c->inRoom();
}

void ZupStut::daftarKlien() {
    NetClient* c = klien();
    // Called every frame, so the unchanged client is the usual case. On a change the old client
    // loses the listener before the new one gets it, which keeps events from arriving twice.
    if (c == terdaftar_) return;
    if (terdaftar_) terdaftar_->removeListener(this);
    terdaftar_ = c;
    if (c) c->addListener(this);
}

void ZupStut::start() {
    if (Instance() != this) return;
    BangunUi();
    daftarKlien();
    // Clears a tow that the player property may still announce from before.
    TulisProp(0);
}

void ZupStut::onDestroy() {
    if (terdaftar_) terdaftar_->removeListener(this);
    terdaftar_ = nullptr;
    // Only the registered instance clears the slot, so the destruction of a duplicate leaves the
    // real one in place.
    if (Instance() == this) instance() = nullptr;
    if (ZupStutIkut* i = temen_.ikut.get()) destroy(i);
    if (ZupStutIkut* i = temenPalsu_.ikut.get()) destroy(i);
    if (ZupStutSupirTes* d = supirSinema_.get()) destroy(d);
}

// ------------------------------------------------------------------ bikes

std::shared_ptr<ZupStut::Mtr> ZupStut::Bungkus(GameObject& go, RodalajuBikeController& c) {
    // Builds the record that the rest of the code uses for a bike. The body and the direction
    // transform come from the controller's references, with the bike's own components as a
    // fallback.
    auto m = std::make_shared<Mtr>();
    m->go = &go;
    m->bike = &c;
    m->rb = c.bikeReferences.BikeRb.get();
    if (!m->rb) m->rb = go.getComponent<RideBody>();
    m->arah = c.bikeReferences.Rotator.get();
    if (!m->arah) m->arah = &go.transform();
    m->bi = go.getComponentInChildren<BikeInteraction>(true);
    if (const BikeInteraction* b = m->bi.get()) m->rider = b->dummyMannequin.get();
    const BikeNetView* v = BikeNetView::of(go);
    // Without a net view, or with id 0, the bike exists only on this client and so counts as
    // local.
    m->lokal = !v || v->viewId() == 0 || v->isMine();
    m->nama = v && !v->ownerNickname().empty() ? v->ownerNickname() : "TEMEN";
    return m;
}

void ZupStut::Scan() {
    // Records whose object is gone are removed first, from the list and the map alike. The map is
    // keyed by object address, so a leftover entry could hide a new bike created at the same
    // address.
    motor_.erase(std::remove_if(motor_.begin(), motor_.end(), [](const std::shared_ptr<Mtr>& m) { return !m->go; }),
                 motor_.end());
    for (auto it = peta_.begin(); it != peta_.end();)
        it = it->second->go ? std::next(it) : peta_.erase(it);
    std::vector<GameObject*> calon = GameObject::findGameObjectsWithTag(GameplayManager::TAG_MOTOR);
    // Other players' bikes come through the room without the player tag: the state sync marks them.
    for (MotorNetworkSync* s : findObjectsOfType<MotorNetworkSync>())
        if (std::find(calon.begin(), calon.end(), &s->gameObject()) == calon.end()) calon.push_back(&s->gameObject());
    for (GameObject* go : calon) {
        // A known bike keeps its record. That matters because target_, calon_ and temen_ hold
        // these records and are compared by pointer.
        if (!go || peta_.count(go)) continue;
        RodalajuBikeController* c = go->getComponentInChildren<RodalajuBikeController>(true);
        if (!c) continue;
        auto m = Bungkus(*go, *c);
        motor_.push_back(m);
        peta_[go] = m;
    }
    // The list is the authority: if the two differ in size, the map is built again from it.
    if (peta_.size() != motor_.size()) {
        peta_.clear();
        for (const auto& m : motor_)
            if (m->go) peta_[m->go.get()] = m;
    }
    // Bikes are logged only when their number changes. The distance reads -1 when the player isn't
    // riding.
    if (motor_.size() != jumlahLalu_) {
        jumlahLalu_ = motor_.size();
        const auto s = MotorSaya();
        for (const auto& m : motor_)
            Log::info(TextFormat::format(Culture::invariant(), "[Stut] motor {0} milik {1}: lokal {2}, dinaiki {3}, {4:F2} m dari motorku",
                                         m->go->name(), m->nama, m->lokal ? "ya" : "tidak", m->Dinaiki() ? "ya" : "tidak",
                                         s ? (m->Pos() - s->Pos()).magnitude() : -1.0f));
    }
}

std::shared_ptr<ZupStut::Mtr> ZupStut::MotorSaya() const {
    // Null while the player is on foot. The test friend's bike is skipped, as it could be marked
    // local too.
    for (const auto& m : motor_)
        if (m->lokal && !m->palsu && m->Dinaiki()) return m;
    return nullptr;
}

std::shared_ptr<ZupStut::Mtr> ZupStut::MotorView(int view) const {
    if (view == -1) return palsu_;
    for (const auto& m : motor_)
        if (!m->palsu && m->View() == view) return m;
    return nullptr;
}

std::shared_ptr<ZupStut::Mtr> ZupStut::MotorAktor(int aktor) const {
    for (const auto& m : motor_)
        if (m->Dinaiki() && m->Aktor() == aktor) return m;
    return nullptr;
}

int ZupStut::propStT(const NetPlayer& p) const {
    const auto it = p.customProperties.find(PROP);
    if (it == p.customProperties.end()) return 0;
    // A missing property and one that isn't an integer both read as 0, which means no tow.
    return int(it->second.asInteger().value_or(0));
}

bool ZupStut::diStutOrangLain(int view) const {
    const NetClient* c = klien();
    // View 0 has to be refused here: players who tow nobody also read as 0 and would match it.
    if (!c || !c->inRoom() || view == 0) return false;
    // Inactive players are skipped, so a tow left in the properties of someone who dropped out
    // doesn't block the bike.
    for (const auto& [aktor, p] : c->room()->players)
        if (aktor != c->localActor() && !p.isInactive && propStT(p) == view) return true;
    return false;
}

std::shared_ptr<ZupStut::Mtr> ZupStut::CariCalon(const std::shared_ptr<Mtr>& s) const {
    // No candidate is offered while the player is off the bike or above the speed limit, which
    // also ends a running tow.
    if (!s || s->Laju() > LAJU_MAKS) return nullptr;
    const Vector3 maju = s->Maju(), kanan = s->Kanan();
    float terbaik = 99;
    std::shared_ptr<Mtr> hasil;
    for (const auto& c : motor_) {
        // Skips the player's own bike, other local bikes and bikes nobody rides. The test friend
        // is let through although it may be local.
        if (c == s || (c->lokal && !c->palsu) || !c->Dinaiki()) continue;
        if (!c->palsu && diStutOrangLain(c->View())) continue;
        const Vector3 d = datar(c->Pos() - s->Pos());
        const float beda = Vector3::angle(maju, c->Maju());
        float skor;
        if (c->palsu && palsuAi_) {
            if (d.magnitude() >= 5 || beda >= 35) continue;
            // Below any score the other branch can give, so the AI friend wins whenever it is in
            // range.
            skor = -1;
        } else {
            // f is how far the other bike is ahead and g how far it is to the side, left or right
            // alike. It must be beside or slightly ahead of the player and point in roughly the
            // same direction.
            const float f = Vector3::dot(d, maju), g = std::fabs(Vector3::dot(d, kanan));
            if (f > 1.6f || g < 0.45f || g > 1.6f || f < -0.4f) continue;
            if (beda > 35) continue;
            // Distance from the ideal spot, 0.95 to the side and 0.55 ahead; the lowest score
            // wins. A bike at g = 1.1 and f = 0.3 scores 0.15 + 0.25 = 0.40. The worst allowed
            // spot gives 1.70, well under the starting 99.
            skor = std::fabs(g - 0.95f) + std::fabs(f - 0.55f);
        }
        if (skor < terbaik) {
            terbaik = skor;
            hasil = c;
        }
    }
    return hasil;
}

// ------------------------------------------------------------------ the event

void ZupStut::Kirim(int keAktor, uint8_t jenis, int vDorong, int vTemen, bool dariPalsu) {
    // Messages from the test friend skip the network and reach Diterima() after a delay, as if
    // they had come from a real player.
    if (dariPalsu) {
        Ref<ZupStut> self(this);
        Tunda(TundaTes, [self, jenis, vDorong, vTemen] {
            if (ZupStut* me = self.get()) me->Diterima(AKTOR_PALSU, jenis, vDorong, vTemen);
        });
        return;
    }
    // Has to precede the check for keAktor <= 0, so that the test friend is served whatever its
    // number is.
    if (keAktor == AKTOR_PALSU) {
        Ref<ZupStut> self(this);
        Tunda(TundaTes, [self, jenis, vDorong, vTemen] {
            if (ZupStut* me = self.get()) me->DiterimaPalsu(jenis, vDorong, vTemen);
        });
        return;
    }
    NetClient* c = klien();
    // Bikes without an owner report actor -1, so a message to them ends here.
    if (!c || !c->inRoom() || keAktor <= 0) return;
    EventOptions o;
    o.receivers = EventReceivers::Actors;
    o.targetActors = {keAktor};
    o.reliable = true;
    c->raiseEvent(KodeEvent, NetValue(NetArray{NetValue(jenis), NetValue(int32_t(vDorong)), NetValue(int32_t(vTemen))}),
                  o);
}

void ZupStut::onEvent(const NetEventData& e) {
    if (e.code != KodeEvent || !FITUR_AKTIF) return;
    const NetArray* isi = e.content.asArray();
    if (!isi || isi->size() < 3) return;
    const auto jenis = (*isi)[0].asInteger(), vD = (*isi)[1].asInteger(), vT = (*isi)[2].asInteger();
    // Compared as they are: the magnitude of the lowest 64-bit value does not exist.
    const auto int32 = [](int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
    // The range checks make the casts below exact. Unchecked, a kind of 256 would turn into 0 and
    // large view ids would wrap to other bikes.
    if (!jenis || !vD || !vT || *jenis < 0 || *jenis > 255 || !int32(*vD) || !int32(*vT)) {
        Log::warning("[Stut] event rusak: isi tidak bisa dibaca");
        return;
    }
    Diterima(e.senderActor, uint8_t(*jenis), int(*vD), int(*vT));
}

void ZupStut::Diterima(int dari, uint8_t jenis, int vD, int vT) {
    if (Instance() != this) return;
    const float now = Time::time();
    if (jenis == MINTA) {
        const auto s = MotorSaya();
        // A request has to fit on every point: it names the bike ridden here, comes from the rider
        // of the pushing bike, that bike is close, and neither role is in use. Otherwise the
        // sender gets a refusal and needn't wait for the timeout.
        const auto p = MotorView(vD);
        const bool ok = s && p && vT == s->View() && dari == p->Aktor() && p->Dinaiki() && tahap_ == 0 &&
                        temen_.tahap == 0 && (s->Pos() - p->Pos()).magnitude() < JARAK_MINTA;
        if (!ok) {
            Kirim(dari, TOLAK, vD, vT);
            return;
        }
        temen_.palsu = false;
        temen_.saya = s;
        temen_.dorong = p;
        temen_.aktorDorong = dari;
        temen_.tahap = 1;
        temen_.sampai = now + LAMA_MINTA;
        BukaPopup(p->nama);
    } else if (jenis == TERIMA) {
        // Accepted only as the answer to the open request, from the asked player and for the asked
        // bike. Late or repeated answers find another state and change nothing.
        if (tahap_ == 1 && target_ && dari == target_->Aktor() && vT == target_->View()) {
            tahap_ = 2;
            mulai_ = now;
            jauhSejak_ = -1;
            // Announces the tow to the room. The pushed side checks this value in JalanTemen(),
            // and other pushers use it to leave the bike out of their candidates.
            TulisProp(vT);
            Pesan("Lagi nyetut. Rem = lepas");
        }
    } else if (jenis == TOLAK) {
        if (tahap_ == 1 && target_ && dari == target_->Aktor()) {
            tahap_ = 0;
            target_ = nullptr;
            Pesan("Temen nolak");
        }
    } else if (jenis == LEPAS) {
        // Both roles are checked, since the message can come from the pushed friend or from the
        // pusher. Neither call passes the release on, because the other side already knows.
        if (tahap_ == 2 && target_ && dari == target_->Aktor() && vT == target_->View())
            LepasPendorong("Stut dilepas temen.", false);
        if (temen_.tahap != 0 && dari == temen_.aktorDorong) {
            LepasTemen(temen_, "Stut dilepas.", false);
            if (GameObject* p = popup_.get()) p->setActive(false);
        }
    }
}

bool ZupStut::TungguKeluar(const std::shared_ptr<Mtr>& m, float& sejak) const {
    // Tells a rider who left the room from one who got off. While the bike object is gone, this
    // returns true for up to TUNGGU_KELUAR seconds, which gives onPlayerLeftRoom() time to end the
    // tow with the fitting message. An object that still exists resets the clock.
    if (!m || m->palsu || m->go.get()) {
        sejak = -1;
        return false;
    }
    const float now = Time::time();
    if (sejak < 0) sejak = now;
    return now - sejak < TUNGGU_KELUAR;
}

void ZupStut::onPlayerLeftRoom(const NetPlayer& player) {
    // The remembered aktorTarget_ is needed because Aktor() returns -1 once the bike's object is
    // gone.
    if (tahap_ != 0 && target_ && (target_->Aktor() == player.actorNumber || aktorTarget_ == player.actorNumber))
        LepasPendorong("Stut lepas: temen keluar room.", false);
    if (temen_.tahap != 0 && temen_.aktorDorong == player.actorNumber) {
        const bool diminta = temen_.tahap == 1;
        LepasTemen(temen_, "Stut lepas: yang nyetut keluar room.", false);
        temen_.tahap = 0;
        if (GameObject* p = popup_.get()) p->setActive(false);
        (void)diminta;
    }
}

// The value last asked for belongs to the previous room, so TulisProp() has to read the player's
// property again.
void ZupStut::onJoinedRoom() { stTKirim_ = -1; }

void ZupStut::onLeftRoom() {
    stTKirim_ = -1;
    LepasPendorong("", false);
    LepasTemen(temen_, "", false);
    temen_.tahap = 0;
    if (GameObject* p = popup_.get()) p->setActive(false);
}

void ZupStut::TulisProp(int view) {
    NetClient* c = klien();
    if (!c || !c->inRoom()) return;
    // The room echoes a write later: until then the value asked for counts as written.
    const NetPlayer* saya = c->localPlayer();
    // A stTKirim_ of -1 means nothing was asked for in this room, and the property itself is read.
    // Without this memory, a second call before the echo would compare with the old value.
    const int sekarang = stTKirim_ >= 0 ? stTKirim_ : (saya ? propStT(*saya) : 0);
    if (sekarang == view) return;
    if (c->setLocalPlayerProperties({{PROP, NetValue(int32_t(view))}})) stTKirim_ = view;
}

// ------------------------------------------------------------------ roles

void ZupStut::TombolDitekan() {
    // The pushed role comes first, in the same order as AturTombol() picks its label, so a press
    // does what the button says.
    if (temen_.tahap == 2) {
        LepasTemen(temen_, "Stut dilepas.", true);
        Pesan("Stut dilepas.");
        return;
    }
    // A press while the request is open does nothing, so the friend doesn't get a second one.
    if (tahap_ == 1) return;
    if (tahap_ == 2) {
        LepasPendorong("Stut dilepas.", true);
        return;
    }
    const auto s = MotorSaya();
    if (!s || !calon_) return;
    target_ = calon_;
    // Stored now, while the bike and its owner can still be asked.
    aktorTarget_ = target_->Aktor();
    tahap_ = 1;
    mintaSampai_ = Time::time() + LAMA_MINTA;
    Kirim(target_->Aktor(), MINTA, s->View(), target_->View());
    Pesan("Nunggu " + target_->nama + " nerima...");
}

void ZupStut::Tolak() {
    // The stage is checked because the request may have ended while the popup was open; then the
    // popup only closes.
    if (temen_.tahap == 1) {
        temen_.tahap = 0;
        Kirim(temen_.aktorDorong, TOLAK, temen_.dorong ? temen_.dorong->View() : 0, temen_.saya ? temen_.saya->View() : 0);
    }
    if (GameObject* p = popup_.get()) p->setActive(false);
}

void ZupStut::Terima() {
    if (GameObject* p = popup_.get()) p->setActive(false);
    const auto s = MotorSaya();
    // Checked again because time has passed since the request: either rider may have got off. The
    // player may also be on another bike by now, so saya is replaced.
    if (temen_.tahap == 1 && s && temen_.dorong && temen_.dorong->Dinaiki()) {
        temen_.saya = s;
        MulaiDidorong(temen_);
        Pesan("Motor kamu distut. Rem = lepas");
    } else {
        temen_.tahap = 0;
        Pesan("Stut batal.");
    }
}

void ZupStut::MulaiDidorong(Temen& t) {
    const auto& s = t.saya;
    const auto& p = t.dorong;
    if (!s || !p || !s->go || !p->go) return;
    const Vector3 d = datar(s->Pos() - p->Pos());
    // The pushed bike's place relative to the pusher, along the pusher's right and forward
    // directions.
    const float lateral = Vector3::dot(d, p->Kanan()), maju = Vector3::dot(d, p->Maju());
    // Keeps the side the bike is already on and limits the gap. A lateral of -1.3 becomes -1.05,
    // and a maju of 0.2 becomes a depan of 0.35. A lateral of exactly 0 goes to the right with
    // 0.85.
    const float kanan = std::clamp(std::fabs(lateral), 0.85f, 1.05f) * (lateral < 0 ? -1.0f : 1.0f);
    const float depan = std::clamp(maju, 0.35f, 0.8f);
    float tebak = 0, tunda = 0;
    if (t.palsu) {
        // The test friend sees the player late on purpose; the AI friend rides in this client.
        tebak = tunda = palsuAi_ ? 0.0f : TundaTes;
        konvoiAktif_ = false;
    } else {
        const NetClient* c = klien();
        const float ping = c ? float(c->roundTripTimeMs()) / 1000.0f : 0.0f;
        // Round trip plus 0.1 s, kept between 0.1 and 0.5: 80 ms gives 0.18 s, while 600 ms would
        // give 0.7 and is cut to 0.5. Without a client it is 0.1.
        tebak = std::clamp(ping + 0.1f, 0.1f, 0.5f);
    }
    ZupStutIkut* ikut = t.ikut.get();
    // LepasTemen() disables the follower and doesn't remove it, so an existing one is looked for
    // before a new one is added.
    if (!ikut) ikut = s->go->getComponent<ZupStutIkut>();
    if (!ikut) ikut = s->go->addComponent<ZupStutIkut>();
    t.ikut = ikut;
    ikut->Siapkan(s->bike.get(), &p->go->transform(), p->arah.get(), kanan, depan, tebak, tunda);
    ikut->konvoi = false;
    t.tahap = 2;
    t.mulai = Time::time();
    // Sent last, when the follower is set up and the stage is 2.
    Kirim(t.aktorDorong, TERIMA, p->View(), s->View(), t.palsu);
}

void ZupStut::LepasPendorong(const std::string& teks, bool kabari) {
    if (tahap_ == 0) return;
    // Only an active tow is reported. This has to happen before target_ is cleared below, since
    // the message needs its actor and view.
    if (tahap_ == 2 && kabari && target_) {
        const auto s = MotorSaya();
        Kirim(target_->Aktor(), LEPAS, s ? s->View() : 0, target_->View());
    }
    target_ = nullptr;
    aktorTarget_ = -1;
    targetHilangSejak_ = -1;
    tahap_ = 0;
    jauhSejak_ = -1;
    TulisProp(0);
    if (!teks.empty()) Pesan(teks);
}

void ZupStut::LepasTemen(Temen& t, const std::string& teks, bool kabari) {
    if (t.tahap == 0) return;
    // Noted before the stage is reset: a request that was never accepted ends without an event or
    // a message.
    const bool ditarik = t.tahap == 2;
    if (ditarik && kabari)
        Kirim(t.aktorDorong, LEPAS, t.dorong ? t.dorong->View() : 0, t.saya ? t.saya->View() : 0, t.palsu);
    t.tahap = 0;
    if (ZupStutIkut* i = t.ikut.get()) i->setEnabled(false);
    if (ditarik && !t.palsu && !teks.empty()) Pesan(teks);
    if (ditarik && t.palsu && !teks.empty()) {
        Log::info("[Stut] temen palsu: " + teks);
        if (catatan()) Catat("[palsu] lepas: " + teks);
    }
}

void ZupStut::JalanPendorong(const std::shared_ptr<Mtr>& s) {
    if (tahap_ == 0) return;
    std::string alasan;
    if (!s) {
        alasan = "Stut lepas: kamu turun motor.";
    } else if (!target_ || !target_->Dinaiki()) {
        // Returns without ending the tow while the friend may just be leaving the room.
        if (TungguKeluar(target_, targetHilangSejak_)) return;
        alasan = "Stut lepas: temen turun motor.";
    } else if (tahap_ == 1) {
        if (Time::time() > mintaSampai_) {
            tahap_ = 0;
            target_ = nullptr;
            Pesan("Temen ga jawab.");
        }
        return;
    } else {
        const float now = Time::time();
        // Distance is ignored for the first 1.5 s, so the bikes can settle into place. After that
        // it must stay too large for more than 0.8 s without a break, because a single closer
        // frame resets the clock. A bike that is too far from the start is released after about
        // 2.3 s.
        if ((s->Pos() - target_->Pos()).magnitude() > JARAK_LEPAS && now - mulai_ > 1.5f) {
            if (jauhSejak_ < 0) jauhSejak_ = now;
            if (now - jauhSejak_ > 0.8f) alasan = "Stut lepas: kejauhan.";
        } else {
            jauhSejak_ = -1;
        }
        // The checks from here on overwrite an earlier reason, so braking is named before speed
        // and speed before distance.
        if (s->Laju() > LAJU_MAKS) alasan = "Stut lepas: kekencengan (maks 50 km/j).";
        if (const RodalajuBikeController* c = s->bike.get(); c && (c->bikeInput.HandBrake > 0 || c->bikeInput.Reverse > 0))
            alasan = "Stut lepas: kamu ngerem.";
    }
    if (!alasan.empty()) {
        if (tahap_ == 1) {
            // An open request that lost a rider ends quietly: the asked side declines on its own.
            tahap_ = 0;
            target_ = nullptr;
            Pesan(alasan);
            return;
        }
        LepasPendorong(alasan, true);
        return;
    }
    if (tahap_ == 2) SupirSinema(s);
}

void ZupStut::JalanTemen(Temen& t) {
    if (t.tahap == 0) return;
    // The friend's record is fixed, while the player's bike is looked up anew each frame, so
    // getting off is noticed.
    const auto s = t.palsu ? t.saya : MotorSaya();
    const float now = Time::time();
    if (t.tahap == 1) {
        // The request lapses when its time is up or when either rider gets off. The asker is then
        // told, so it doesn't have to wait for its own timeout.
        const bool buka = s && now <= t.sampai && s->Dinaiki() && t.dorong && t.dorong->Dinaiki();
        if (!buka) {
            t.tahap = 0;
            Kirim(t.aktorDorong, TOLAK, t.dorong ? t.dorong->View() : 0, s ? s->View() : 0, t.palsu);
        }
        return;
    }
    std::string alasan;
    const ZupStutIkut* ikut = t.ikut.get();
    if (!s || !s->Dinaiki()) {
        alasan = "Stut lepas: kamu turun motor.";
    } else if (!t.dorong || !t.dorong->Dinaiki()) {
        alasan = "Stut lepas: yang nyetut turun motor.";
    } else if (now - t.mulai > 3 && [&] {
                   if (t.palsu) return !(tahap_ == 2 && target_ == t.saya);
                   const NetClient* c = klien();
                   const NetPlayer* p = c ? c->player(t.aktorDorong) : nullptr;
                   return !p || propStT(*p) != s->View();
               }()) {
        alasan = "Stut selesai.";
    } else if (!ikut || !ikut->enabled()) {
        alasan = "Stut lepas.";
    } else if (!ikut->alasanLepas.empty()) {
        alasan = ikut->alasanLepas == "rem"   ? "Stut lepas: kamu ngerem."
                 : ikut->alasanLepas == "gas" ? "Stut lepas: kamu ngegas sendiri."
                                              : "Stut lepas: kejauhan.";
    } else if (s->Laju() > 14.9f) {
        // 14.9 m/s is about 53.6 km/h, a little above the 50 km/h that the pusher's message names.
        alasan = "Stut lepas: kekencengan.";
    }
    if (!alasan.empty()) LepasTemen(t, alasan, true);
}

// ------------------------------------------------------------------ frame

void ZupStut::Tunda(float lagi, std::function<void()> aksi) { antri_.emplace_back(Time::time() + lagi, std::move(aksi)); }

void ZupStut::JalankanAntrian() {
    const float now = Time::time();
    for (size_t i = 0; i < antri_.size();) {
        if (antri_[i].first > now) {
            ++i;
            continue;
        }
        // The action is moved out and its entry erased before it runs, because it may call Tunda()
        // and make the vector reallocate. The index stays where it is, as the next entry has moved
        // into this place.
        auto aksi = std::move(antri_[i].second);
        antri_.erase(antri_.begin() + long(i));
        if (aksi) aksi();
    }
}

void ZupStut::update() { Langkah(Time::deltaTime()); }

void ZupStut::Langkah(float dt) {
    if (Instance() != this) return;
    daftarKlien();
    // Searching the whole scene is costly, so it happens twice a second. Unscaled time keeps it
    // going when the game time is slowed or stopped.
    if (Time::unscaledTime() >= scanBerikut_) {
        scanBerikut_ = Time::unscaledTime() + 0.5f;
        Scan();
    }
    // Comes before the roles and the candidate search, which read the speeds measured here.
    for (const auto& m : motor_) m->Ukur(dt);
    JalankanAntrian();
    const auto s = MotorSaya();
    JalanPendorong(s);
    JalanTemen(temen_);
    JalanPalsu(s);
    LaporDitarik();
    // Chosen after both roles were stepped, so a tow that ended in this frame already frees the
    // button. While either role is busy there is no candidate.
    calon_ = (tahap_ != 0 || temen_.tahap != 0) ? nullptr : CariCalon(s);
    AturTombol();
    AturTombolTemen(s);
    AturPesan();
    // Closes the popup however the request ended, for example when JalanTemen() let it lapse.
    if (temen_.tahap != 1)
        if (GameObject* p = popup_.get(); p && p->activeSelf()) p->setActive(false);
}

void ZupStut::LaporDitarik() {
    const ZupStutIkut* i = temen_.ikut.get();
    if (temen_.tahap != 2 || !i || !i->enabled()) {
        laporBerikut_ = 0;
        return;
    }
    const float now = Time::time();
    // 0 means no report yet, so a new tow is logged at once and then once a second.
    if (laporBerikut_ > 0 && now < laporBerikut_) return;
    laporBerikut_ = now + 1;
    Log::info(TextFormat::format(Culture::invariant(),
                                 "[Stut] ditarik {0}: dbgLateral {1:F2} m, dbgMaju {2:F2} m, laju {3:F1}/{4:F1} m/s, setir {5:F2}, "
                                 "pendorong {6:F1} m/s, tebak {7:F2} s",
                                 temen_.dorong ? temen_.dorong->nama : std::string("TEMEN"), i->dbgLateral, i->dbgMaju,
                                 i->dbgLaju, i->dbgLajuTuju, i->dbgSetir, i->lajuDorong(), i->tebakMaju));
}

void ZupStut::fixedUpdate() { BatasAksel(Time::fixedDeltaTime()); }

void ZupStut::BatasAksel(float dt) {
    // The limit applies only to the pusher during an active tow. In other cases the stored speed
    // is dropped, so the next tow doesn't start from an old value.
    const auto s = tahap_ == 2 ? MotorSaya() : nullptr;
    RideBody* rb = s ? s->rb.get() : nullptr;
    if (!rb || rb->isKinematic()) {
        adaLaju_ = false;
        return;
    }
    const Vector3 m = s->Maju();
    const float a = Vector3::dot(m, rb->velocity());
    // The highest forward speed allowed in this step. If the last speed was 5.0 and the step
    // allows 0.1 more, a measured 5.5 is cut by 0.4 to 5.1. Slowing down isn't limited, and a
    // negative last speed counts as 0.
    const float b = std::max(lajuLalu_, 0.0f) + dt * AKSEL_STUT;
    if (adaLaju_ && a > 0 && a > lajuLalu_ && a > b) {
        // Takes away only the excess along the forward direction and leaves sideways and vertical
        // motion alone.
        rb->setVelocity(rb->velocity() - m * (a - b));
        lajuLalu_ = b;
    } else {
        lajuLalu_ = a;
    }
    adaLaju_ = true;
}

// ------------------------------------------------------------------ interface

void ZupStut::AturTombol() {
    std::string label;
    Color warna = Hijau();
    if (temen_.tahap == 2) {
        label = "LEPAS";
        warna = Merah;
    } else if (tahap_ == 1) {
        label = "STUT";
    } else if (tahap_ == 2) {
        label = "LEPAS";
        warna = Merah;
    } else if (calon_) {
        label = "STUT";
    }
    GameObject* t = tombol_.get();
    if (!t) return;
    if (label.empty()) {
        if (t->activeSelf()) t->setActive(false);
        return;
    }
    // With the HUD present, it gets the state of the button and decides whether to show it. Label
    // and colour are then not set here.
    if (ZupHudRapi::Instance()) {
        const bool taruh = ZupHudRapi::TaruhTombolStut(RectTransform::find(*t), label == "LEPAS");
        if (t->activeSelf() != taruh) t->setActive(taruh);
        return;
    }
    if (!t->activeSelf()) t->setActive(true);
    if (label != labelLalu_) {
        labelLalu_ = label;
        if (Text* tx = teksTombol_.get()) tx->setText(ZupBahasa::T(label));
    }
    if (Image* g = gambarTombol_.get()) {
        const Color c = g->color();
        const float d = (c.r - warna.r) * (c.r - warna.r) + (c.g - warna.g) * (c.g - warna.g) +
                        (c.b - warna.b) * (c.b - warna.b) + (c.a - warna.a) * (c.a - warna.a);
        // Squared colour distance, so differences below 0.00001 are ignored and the image isn't
        // set again every frame.
        if (d >= 1e-10f) g->setColor(warna);
    }
}

void ZupStut::Pesan(const std::string& teks) {
    pesanTerakhir_ = teks;
    // The log gets the text as written in the code, the screen gets the translated one.
    Log::info("[Stut] " + teks);
    if (catatan()) Catat("[pesan] " + teks);
    pesanSampai_ = Time::unscaledTime() + LAMA_PESAN;
    if (Text* t = teksPesan_.get()) {
        t->setText(ZupBahasa::T(teks));
        if (GameObject* a = pesanAkar_.get())
            if (RectTransform* rt = RectTransform::find(*a))
                rt->setSizeDelta({std::max(200.0f, t->preferredWidth() + 56), 60});
    }
    // During a cinema sequence the message is logged but not shown.
    if (GameObject* a = pesanAkar_.get()) a->setActive(!ZupHudRapi::LagiSinema());
}

void ZupStut::AturPesan() {
    GameObject* a = pesanAkar_.get();
    if (!a || !a->activeSelf()) return;
    if (Time::unscaledTime() >= pesanSampai_ || ZupHudRapi::LagiSinema()) a->setActive(false);
}

void ZupStut::BukaPopup(const std::string& nama) {
    GameObject* p = popup_.get();
    if (!p) return;
    if (Text* t = teksPopup_.get())
        t->setText((nama.empty() ? std::string("Temen") : nama) + " " +
                   ZupBahasa::T("mau nyetut motor kamu. Motor kamu bakal ikut kedorong, ga usah gas."));
    p->setActive(true);
    Log::info("[Stut] popup: " + (nama.empty() ? std::string("Temen") : nama) + " mau nyetut");
}

void ZupStut::BikinTombolTemen() {
    // Does nothing when the button exists or the canvas is still missing, so it can be called
    // again.
    if (tombolTemen_ || !kanvas_) return;
    Ref<ZupStut> self(this);
    RectTransform* b = Wadah("BtnTemenAI", kanvas_->transform(), {1, 1}, {-330, -24}, {110, 110});
    Image* img = b->gameObject().addComponent<Image>();
    if (auto sp = ZupHudRapi::SpZup("kotak_r12")) {
        img->setSprite(sp);
        img->setType(ImageType::Sliced);
    }
    img->setColor(Gelap());
    // Holds a Ref and not a plain pointer, so a click after the component is gone does nothing.
    b->gameObject().addComponent<Button>()->onClick().addListener([self] {
        ZupStut* me = self.get();
        if (!me) return;
        if (AdaTemenAi())
            me->PulanginTemen("Temen AI pulang.");
        else
            me->PanggilTemen();
    });
    teksTombolTemen_ = Teks(b->transform(), "", 26, Color::white(), TextAlignment::Center);
    // The HUD shows it in its drawer when it places it.
    if (ZupHudRapi::Instance()) {
        CanvasGroup* g = b->gameObject().addComponent<CanvasGroup>();
        // Invisible and deaf to touches until the HUD has given it a place.
        g->setAlpha(0);
        g->setInteractable(false);
        g->setBlocksRaycasts(false);
    }
    tombolTemen_ = &b->gameObject();
    b->gameObject().setActive(false);
}

void ZupStut::BangunUi() {
    if (kanvas_) return;
    Ref<ZupStut> self(this);
    GameObject* k = Kanvas("ZupStut_UI", 2, &transform());
    kanvas_ = k;
    // The towing button.
    RectTransform* b = Wadah("BtnStut", k->transform(), {1, 0.5f}, {-190, 140}, {110, 110});
    Image* bi = b->gameObject().addComponent<Image>();
    if (auto sp = ZupHudRapi::SpZup("kotak_r12")) {
        bi->setSprite(sp);
        bi->setType(ImageType::Sliced);
    }
    bi->setColor(Gelap());
    gambarTombol_ = bi;
    Button* btn = b->gameObject().addComponent<Button>();
    btn->onClick().addListener([self] {
        if (ZupStut* me = self.get()) me->TombolDitekan();
    });
    Text* tt = Teks(b->transform(), "STUT", 30, Color::white(), TextAlignment::Center);
    tt->setWordWrapping(false);
    teksTombol_ = tt;
    tombol_ = &b->gameObject();
    b->gameObject().setActive(false);
    // The message strip.
    RectTransform* p = Wadah("Pesan", k->transform(), {0.5f, 1}, {0, -48}, {200, 60});
    Image* pi = p->gameObject().addComponent<Image>();
    if (auto sp = ZupHudRapi::SpZup("kotak_r12")) {
        pi->setSprite(sp);
        pi->setType(ImageType::Sliced);
    }
    pi->setColor({0, 0, 0, 0.6f});
    pi->setRaycastTarget(false);
    Text* pt = Teks(p->transform(), "", 30, Color::white(), TextAlignment::Center);
    pt->setWordWrapping(false);
    pt->setAutoSize(false);
    teksPesan_ = pt;
    pesanAkar_ = &p->gameObject();
    p->gameObject().setActive(false);
    // The request popup.
    GameObject* kp = Kanvas("ZupStut_Popup", 55, &transform());
    RectTransform* kotak = Wadah("Kotak", kp->transform(), {0.5f, 1}, {0, -150}, {600, 200});
    Image* ki = Kotak(*kotak, Gelap2());
    ki->setColor({0.08f, 0.09f, 0.11f, 0.9f});
    RectTransform* ta = Wadah("Teks", kotak->transform(), {0.5f, 1}, {0, -10}, {570, 80});
    Text* isi = ta->gameObject().addComponent<Text>();
    if (auto aset = ZupHudFont::Muat(); aset && aset->judul) isi->setFont(aset->judul);
    isi->setFontSize(28);
    isi->setColor(Color::white());
    isi->setAlignment(TextAlignment::Center);
    // The text contains the other player's nickname, so any markup in it has to appear as plain
    // characters.
    isi->setRichText(false);
    isi->setRaycastTarget(false);
    isi->setWordWrapping(true);
    teksPopup_ = isi;
    auto tombolPopup = [&](const char* nama, Vector2 anchor, Vector2 pos, const Color& warna, const char* label,
                           bool garis, std::function<void()> aksi) {
        RectTransform* rt = Wadah(nama, kotak->transform(), anchor, pos, {260, 84});
        Kotak(*rt, warna);
        if (!garis)
            if (Transform* g = rt->transform().find("Garis")) g->gameObject().setActive(false);
        rt->gameObject().addComponent<Button>()->onClick().addListener(std::move(aksi));
        Teks(rt->transform(), ZupBahasa::T(label), 32, Color::white(), TextAlignment::Center);
    };
    tombolPopup("Tolak", {0, 0}, {24, 18}, Gelap(), "TOLAK", true, [self] {
        if (ZupStut* me = self.get()) me->Tolak();
    });
    tombolPopup("Terima", {1, 0}, {-24, 18}, Hijau(), "TERIMA", false, [self] {
        if (ZupStut* me = self.get()) me->Terima();
    });
    popup_ = kp;
    kp->setActive(false);
    BikinTombolTemen();
    // UI clicks need an event system. One is added only if the scene has none, as a child of this
    // object so that it goes away with it.
    if (!EventSystem::current()) {
        GameObject* es = GameObject::create("EventSystem (Stut)");
        es->transform().setParent(&transform(), false);
        es->addComponent<EventSystem>();
    }
}

}  // namespace zup::game
