/*
 * Runs one workshop manager per riding scene: it marks the plots, stands the player's own workshop
 * on one of them and mirrors the other players' workshops from their room properties. Boot hooks
 * scene loading, Dimuat creates the object, and start builds stakes and screens before it listens
 * to the room. Own changes go through PasangPunyaku or Tarik, which both end in Kirim; incoming
 * properties go through Terapkan into the guest map. Setting cekPatok to 0 makes the next update
 * refresh the stakes at once instead of waiting for the half-second pace.
 */
#include "game/bengkel/ZupBengkel.h"

#include <algorithm>
#include <cmath>

#include "game/bengkel/ZupBengkelBangun.h"
#include "game/economy/AdsManager.h"
#include "game/economy/ZupPremiumSewa.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/online/KlienMabar.h"
#include "game/online/PenjagaRPC.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/log/Log.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/text/StringUtil.h"
#include "platform/ui/Text.h"
#include "platform/uidraw/WorldText.h"

namespace zup::game {

const std::vector<std::string>& ZupBengkel::SceneGameplay() {
    static const std::vector<std::string> s = {"SCENEGAMEPLAY", "SceneGameplayBandung", "SceneGameplaySirkuit",
                                               "InGameMabar",   "InGameMabarBandung",   "InGameMabarSirkuit"};
    return s;
}

ZupBengkel::Kait& ZupBengkel::kait() {
    static Kait k;
    return k;
}

// Additive loads are ignored, and a living Instance stops a second manager from being created when
// the check runs twice for one scene.
void ZupBengkel::Dimuat(Scene scene, LoadSceneMode mode) {
    if (mode != LoadSceneMode::Single || !FITUR_AKTIF || Instance) return;
    const auto& s = SceneGameplay();
    if (std::find(s.begin(), s.end(), scene.name()) == s.end()) return;
    GameObject::create(NAMA_OBJEK)->addComponent<ZupBengkel>();
}

// A repeated call swaps the old listener for the new one, so a scene load never runs the check
// twice. The active scene is checked by hand because its load event may have fired before this
// registration.
void ZupBengkel::Boot() {
    static EventToken token{};
    static bool terdaftar = false;
    if (terdaftar) SceneManager::sceneLoaded().remove(token);
    token = SceneManager::sceneLoaded().add(&ZupBengkel::Dimuat);
    terdaftar = true;
    Scene aktif = SceneManager::activeScene();
    if (aktif.isValid()) Dimuat(aktif, LoadSceneMode::Single);
}

// A room allows the workshop in any game mode; outside a room only free riding does. An unset
// diRoom hook counts as no, leaving the answer to the room client.
bool ZupBengkel::Boleh() {
    if (!FITUR_AKTIF) return false;
    const auto& d = GameplayManager::kait().diRoom;
    const bool room = (d && d()) || KlienMabar::diRoom();
    return room || RaceSessionData::CurrentMode == GameMode::Freeride;
}

// A set hook has the last word: when it returns null there is no fallback to the game's own
// client, so callers must handle null.
NetClient* ZupBengkel::Klien() const {
    if (kait().klien) return kait().klien();
    return KlienMabar::adaKlien();
}

bool ZupBengkel::DiRoom() const {
    const NetClient* k = Klien();
    return k && k->inRoom();
}

// Loads a design on first use and keeps it; numbers are clamped, so 7 gives slot 2. The reference
// points into the cache: edits show at once but are stored only through ZupBengkelData::Simpan.
ZupBengkelData::Rancangan& ZupBengkel::Slot(int n) {
    const size_t i = static_cast<size_t>(std::clamp(n, 0, 2));
    if (!slot[i]) slot[i] = ZupBengkelData::Muat(static_cast<int>(i));
    return *slot[i];
}

// A duplicate destroys its own object and leaves Instance alone. The start, update and onDestroy
// methods compare against Instance so that such a duplicate never touches the room or the screens.
void ZupBengkel::awake() {
    if (Instance && Instance.get() != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    slotAktif = std::clamp(PreferenceStore::shared().getInt(KunciSlot, 0), 0, 2);
}

void ZupBengkel::start() {
    if (Instance.get() != this) return;
    _font = ZupTemaUI::FontJudul();
    const std::string map = ZupBengkelData::MapSekarang();
    kav = ZupBengkelData::KavlingMap(map);
    BangunPatok();
    BikinUI();
    if (NetClient* k = Klien()) {
        k->addListener(this);
        // The client is remembered because Klien() may answer differently later, and onDestroy
        // must remove the listener from the one it was added to.
        _terdaftar = k;
        if (k->inRoom()) {
            // Properties outlive a scene, while a new manager has no workshop standing yet.
            // Clearing them makes the other players drop the previous one, and the cleared tag
            // matches the empty picture just sent.
            k->setLocalPlayerProperties({{Prop, NetValue(std::string())}, {PropGambar, NetValue(std::vector<uint8_t>{})}});
            gambarTerkirim.clear();
            // Players already in the room sent their properties before this listener existed, so
            // they are read once here. Terapkan skips the local player itself.
            for (const auto& [aktor, p] : k->room()->players) Terapkan(&p);
        }
    }
    Log::info(ZupBahasa::FDaftar("[Bengkel] siap · map {0} · {1} kavling · boleh {2}",
                                 {FormatArg(map), FormatArg(static_cast<int>(kav.size())),
                                  FormatArg(std::string(Boleh() ? "True" : "False"))}));
}

void ZupBengkel::update() {
    if (Instance.get() != this) return;
    if (LagiBangun()) {
        // Losing the permission in the middle of building leaves build mode without saving the
        // working copy.
        if (!Boleh()) BalikinLayar();
        else GerakKamera();
    }
    if (Time::unscaledTime() >= cekPatok) CekPatok();
    AturTombol();
}

void ZupBengkel::onDestroy() {
    if (Instance.get() != this) return;
    if (LagiBangun()) BalikinLayar();
    BuangSemuaTex();
    for (auto& [aktor, t] : tamu) t.tex.reset();
    if (NetClient* k = _terdaftar) {
        // An empty "bk" is enough to withdraw the workshop, since Terapkan removes a guest on
        // empty text whatever the picture holds. This must go out before the listener and Instance
        // are dropped.
        if (kavKu >= 0 && k->inRoom()) k->setLocalPlayerProperties({{Prop, NetValue(std::string())}});
        k->removeListener(this);
    }
    Instance = {};
}

// ---- plot geometry ----

Vector3 ZupBengkel::PosKav(int n) const {
    if (n < 0 || n >= static_cast<int>(kav.size())) return {};
    const auto& k = kav[static_cast<size_t>(n)];
    return {k.x, k.y, k.z};
}

Quaternion ZupBengkel::RotKav(int n) const {
    if (n < 0 || n >= static_cast<int>(kav.size())) return Quaternion::identity();
    return Quaternion::euler(0, kav[static_cast<size_t>(n)].ry, 0);
}

// The design's offset is in the plot's own axes, so it is turned with the plot first. Only a moved
// workshop samples the ground; an unmoved one keeps the plot's stored height.
Vector3 ZupBengkel::PosBengkel(int n, const ZupBengkelData::Rancangan& r) const {
    Vector3 p = PosKav(n) + RotKav(n) * Vector3{r.gx, 0, r.gz};
    if (r.gx != 0 || r.gz != 0) p.y = TanahDi(p.x, PosKav(n).y, p.z);
    return p;
}

Quaternion ZupBengkel::RotBengkel(int n, const ZupBengkelData::Rancangan& r) const {
    const float ry = (n >= 0 && n < static_cast<int>(kav.size())) ? kav[static_cast<size_t>(n)].ry : 0;
    // One step of putar is 15 degrees on top of the plot's heading: a plot at 90 with putar 3
    // faces 135.
    return Quaternion::euler(0, ry + r.putar * 15.0f, 0);
}

// Finds the ground height near y with a ray from 30 above to 30 below. Bodies with a rigidbody,
// such as vehicles, and children of this manager are skipped, so a workshop never stands on
// another workshop. With y 10 and hits at 18, 12 and 9.5, the 18 is too far off and 12 is
// returned; without a usable hit y comes back unchanged.
float ZupBengkel::TanahDi(float x, float y, float z) const {
    std::array<RaycastHit, 32> hits;
    const int n = Physics::raycastAll(Ray{{x, y + 30, z}, {0, -1, 0}}, hits, 60, PhysicsLayers::kAllLayers,
                                      QueryTriggerInteraction::Ignore);
    float terbaik = y;
    bool ada = false;
    for (int i = 0; i < n; ++i) {
        ColliderComponent* c = ColliderComponent::of(hits[static_cast<size_t>(i)].collider);
        if (!c || c->attachedRigidbody()) continue;
        if (c->transform().isChildOf(transform())) continue;
        const float h = hits[static_cast<size_t>(i)].point.y;
        if (std::fabs(h - y) > 3) continue;
        // The first accepted hit replaces y even when it is lower, so a single hit at 9.5 for y 10
        // gives 9.5.
        if (!ada || h > terbaik) terbaik = h;
        ada = true;
    }
    return terbaik;
}

// Without a main camera every distance is 0, and KavlingKosongTerdekat then settles on the first
// free plot because it compares strictly.
float ZupBengkel::JarakKe(int n) const {
    const Camera* c = Camera::main();
    if (!c) return 0;
    return Vector3::distance(c->transform().position(), PosKav(n));
}

// Looks only at the plots that have a panel button and returns -1 when all of those are taken. The
// player's own plot counts as free, because Dipakai knows guests only.
int ZupBengkel::KavlingKosongTerdekat() const {
    int terbaik = -1;
    float jarak = 0;
    const int n = std::min(static_cast<int>(kav.size()), MaksTombolKav);
    for (int i = 0; i < n; ++i) {
        if (Dipakai(i)) continue;
        const float d = JarakKe(i);
        if (terbaik < 0 || d < jarak) {
            terbaik = i;
            jarak = d;
        }
    }
    return terbaik;
}

// ---- stakes ----

void ZupBengkel::BangunPatok() {
    // One material is shared by the stakes of every scene and stays alive between managers.
    static std::shared_ptr<Material> garis;
    if (!garis) {
        garis = std::make_shared<Material>();
        garis->setName("BengkelGaris");
        if (const Shader* s = Shader::find("Lines")) garis->setShader(s);
    }
    const Color kuning{245 / 255.0f, 197 / 255.0f, 24 / 255.0f, 200 / 255.0f};
    for (size_t i = 0; i < kav.size(); ++i) {
        GameObject* go = GameObject::create("PatokKavling" + std::to_string(i + 1), &transform());
        const int n = static_cast<int>(i);
        go->transform().setPositionAndRotation(PosKav(n) + Vector3{0, 0.08f, 0}, RotKav(n));
        auto* l = go->addComponent<LineRenderer>();
        // Local coordinates let the 16 by 12 outline follow the plot's position and heading.
        l->useWorldSpace = false;
        l->loop = true;
        l->positions = {{-8, 0, -6}, {8, 0, -6}, {8, 0, 6}, {-8, 0, 6}};
        l->startWidth = l->endWidth = 0.12f;
        l->startColor = l->endColor = kuning;
        l->material = garis;
        GameObject* t = GameObject::create("Tulisan", &go->transform());
        t->transform().setLocalPosition({0, 2.2f, 0});
        auto* w = t->addComponent<WorldText>();
        if (_font) w->setFont(_font);
        w->setFontSize(8);
        w->setBoxSize({10, 3});
        // The world text draws plain text: the smaller second line stays a second line.
        w->setText(ZupBahasa::F("KAVLING {0}", n + 1) + "\n" + ZupBahasa::T("tanah kosong"));
        w->setColor(Color{kuning.r, kuning.g, kuning.b, 1});
        w->shadowCastingMode = ShadowCastingMode::Off;
        // The index in patok must stay equal to the plot number, which CekPatok relies on.
        patok.push_back(go);
    }
}

void ZupBengkel::CekPatok() {
    cekPatok = Time::unscaledTime() + JedaPatok;
    const bool boleh = Boleh();
    const Camera* cam = Camera::main();
    for (size_t i = 0; i < patok.size(); ++i) {
        GameObject* go = patok[i].get();
        if (!go) continue;
        const int n = static_cast<int>(i);
        // While building, the plot's own stake marks how far the workshop may move.
        // Outside build mode the stakes show only while the panel's plot list is open: riding, a
        // large label over the track is in the way.
        const bool tampil =
            LagiBangun() && n == kavBangun ? boleh && geser : boleh && PanelTerbuka() && n != kavKu && !Dipakai(n);
        if (go->activeSelf() != tampil) go->setActive(tampil);
        if (!tampil || LagiBangun() || !cam || go->transform().childCount() == 0) continue;
        Transform* t = go->transform().getChild(0);
        Vector3 d = t->position() - cam->transform().position();
        // Dropping the height difference keeps the label upright. The length check below avoids a
        // look direction of zero when the camera is straight above it.
        d.y = 0;
        if (d.magnitude() > 0.1f) t->setRotation(Quaternion::lookRotation(d));
    }
}

// ---- own workshop ----

void ZupBengkel::PilihKav(int n) {
    if (n < 0 || n >= static_cast<int>(kav.size())) return;
    kavPilih = n;
    Segarkan();
}

void ZupBengkel::TekanMuncul() {
    if (punyaku) Tarik(true);
    else Munculin();
    Segarkan();
}

// The checks run in the order the player can solve them, and the first failure is the one
// reported. Dipakai fills in the owner's name only when it returns true.
void ZupBengkel::Munculin() {
    std::string pemilik;
    if (Slot(slotAktif).Kosong()) Pesan(ZupBahasa::T("Slot ini masih kosong. Bangun dulu."));
    else if (kavPilih < 0 || kavPilih >= static_cast<int>(kav.size())) Pesan(ZupBahasa::T("Pilih tanahnya dulu."));
    else if (Dipakai(kavPilih, &pemilik)) Pesan(ZupBahasa::F("Kavling ini lagi dipake {0}.", pemilik));
    else {
        PasangPunyaku(kavPilih);
        Pesan(ZupBahasa::F("Bengkel muncul di Kavling {0}.", kavPilih + 1));
    }
}

// Also serves as a rebuild on the same plot, as GantiNama does. The plot number is not checked
// here, so callers pass a valid one.
void ZupBengkel::PasangPunyaku(int n) {
    if (GameObject* lama = punyaku.get()) destroyImmediate(lama);
    kavKu = n;
    const auto& r = Slot(slotAktif);
    GameObject* akar = GameObject::create("BengkelKu", &transform());
    akar->transform().setPositionAndRotation(PosBengkel(n, r), RotBengkel(n, r));
    ZupBengkelBangun::Susun(akar->transform(), &r, true, TexSlot(slotAktif));
    punyaku = akar;
    // Kirim reads both kavKu and punyaku, so it has to come after they are set.
    Kirim();
    cekPatok = 0;
}

// Clearing the object and plot before Kirim makes it send an empty "bk", which is how the other
// players learn of the withdrawal.
void ZupBengkel::Tarik(bool pesan) {
    if (GameObject* lama = punyaku.get()) destroyImmediate(lama);
    punyaku = {};
    kavKu = -1;
    Kirim();
    cekPatok = 0;
    if (pesan) Pesan(ZupBahasa::T("Bengkel disimpen. Bisa dimunculin lagi kapan aja."));
}

void ZupBengkel::PilihSlot(int n) {
    if (n < 0 || n > 2 || n == slotAktif) return;
    // The standing workshop belongs to the old slot. If it stayed, the next Kirim would send the
    // new slot's design for it.
    if (punyaku) Tarik(false);
    slotAktif = n;
    PreferenceStore::shared().setInt(KunciSlot, n);
    Segarkan();
}

void ZupBengkel::GantiNama(const std::string& teks) {
    const std::string nama(StringUtil::trim(teks));
    auto& r = Slot(slotAktif);
    if (nama == r.nama) return;
    r.nama = nama;
    ZupBengkelData::Simpan(slotAktif, &r);
    // Rebuilding also sends the renamed design to the room.
    if (punyaku) PasangPunyaku(kavKu);
    Segarkan();
}

// ---- the room ----

void ZupBengkel::Kirim() {
    NetClient* k = Klien();
    if (!k || !k->inRoom()) return;
    NetTable t;
    t[Prop] = NetValue(punyaku && kavKu >= 0 ? ZupBengkelData::Kemas(kavKu, Slot(slotAktif)) : std::string());
    std::optional<std::vector<uint8_t>> bytes;
    if (punyaku) bytes = BytesPapan(slotAktif);
    const std::string tanda = TandaGambar(bytes ? &*bytes : nullptr);
    if (tanda != gambarTerkirim) {
        t[PropGambar] = NetValue(bytes ? *bytes : std::vector<uint8_t>{});
        gambarTerkirim = tanda;
    }
    k->setLocalPlayerProperties(t);
}

std::string ZupBengkel::NamaTamu(const std::string& nickname) {
    // Other players choose their nicknames: no markup of theirs reaches our labels.
    std::string n = PenjagaRPC::BersihkanTeks(nickname, 32);
    return n.empty() ? ZupBahasa::T("pemain lain") : n;
}

// Turns one player's properties into a guest workshop, replacing the one that player had. When two
// players claim a plot, the lower actor number keeps it, so clients can settle it without asking
// each other.
void ZupBengkel::Terapkan(const NetPlayer* p) {
    const NetClient* k = Klien();
    if (!p || !k || p->actorNumber == k->localActor() || p->isLocal) return;
    const int aktor = p->actorNumber;
    std::string teks;
    if (auto it = p->customProperties.find(Prop); it != p->customProperties.end())
        if (const std::string* s = it->second.asString()) teks = *s;
    if (teks.empty()) {
        Buang(aktor);
        return;
    }
    const std::vector<uint8_t>* bytes = nullptr;
    if (auto it = p->customProperties.find(PropGambar); GAMBAR_PAPAN_AKTIF && it != p->customProperties.end())
        bytes = it->second.asByteArray();
    const std::string tanda = TandaGambar(bytes);
    // Same text and same picture tag mean the standing model is current; without this check any
    // repeated update would rebuild it.
    if (auto it = tamu.find(aktor); it != tamu.end() && it->second.mentah == teks && it->second.tandaGambar == tanda)
        return;
    int n = -1;
    auto r = ZupBengkelData::Bongkar(teks, n);
    Buang(aktor);
    // The text comes from another player: unreadable data, an empty design or a plot this map
    // lacks ends here, with the old workshop already removed.
    if (!r || r->Kosong() || n < 0 || n >= static_cast<int>(kav.size())) return;
    const std::string nama = NamaTamu(p->nickname);
    // With actors 2 and 5 on one plot, 5 stops here if 2 already stands. If 5 came first, the
    // erase loop further down removes it when 2 arrives.
    for (const auto& [lain, t] : tamu)
        if (lain != aktor && t.kavling == n && t.go && lain < aktor) return;
    if (n == kavKu && punyaku) {
        // Against the local player the same rule holds: as actor 4 we ignore actor 6, but give way
        // to actor 2 and tell the room through Tarik.
        if (k->localActor() < aktor) return;
        Tarik(false);
        Pesan(ZupBahasa::F("Kavling {0} keduluan {1}. Pilih tanah lain.", n + 1, nama));
    }
    for (auto it = tamu.begin(); it != tamu.end();) {
        if (it->first != aktor && it->second.kavling == n && it->first > aktor) {
            if (GameObject* g = it->second.go.get()) destroyImmediate(g);
            it = tamu.erase(it);
        } else {
            ++it;
        }
    }
    Tamu t;
    t.kavling = n;
    t.mentah = teks;
    t.nama = nama;
    t.tandaGambar = tanda;
    t.tex = Decode(bytes, BatasTerima);
    GameObject* akar = GameObject::create("Bengkel_" + std::to_string(aktor), &transform());
    akar->transform().setPositionAndRotation(PosBengkel(n, *r), RotBengkel(n, *r));
    ZupBengkelBangun::Susun(akar->transform(), &*r, true, t.tex);
    t.go = akar;
    Log::info("[Bengkel] bengkel " + nama + " di kavling " + std::to_string(n + 1) +
              (t.tex ? " dengan gambar papan" : ""));
    tamu[aktor] = std::move(t);
    cekPatok = 0;
}

// Does nothing for an actor without a workshop, so callers need not check first. The model goes
// before the entry that holds its texture.
void ZupBengkel::Buang(int aktor) {
    auto it = tamu.find(aktor);
    if (it == tamu.end()) return;
    if (GameObject* g = it->second.go.get()) destroyImmediate(g);
    tamu.erase(it);
    cekPatok = 0;
}

// Counts only guests whose model still exists; the player's own workshop is not considered.
bool ZupBengkel::Dipakai(int n, std::string* pemilik) const {
    for (const auto& [aktor, t] : tamu)
        if (t.kavling == n && t.go) {
            if (pemilik) *pemilik = t.nama;
            return true;
        }
    return false;
}

void ZupBengkel::onJoinedRoom() {
    if (const NetClient* k = Klien(); k && k->room())
        for (const auto& [aktor, p] : k->room()->players) Terapkan(&p);
}

void ZupBengkel::onLeftRoom() {
    // The numbers are copied first because Buang erases from the map being walked.
    std::vector<int> semua;
    for (const auto& [aktor, t] : tamu) semua.push_back(aktor);
    for (int a : semua) Buang(a);
}

void ZupBengkel::onPlayerLeftRoom(const NetPlayer& p) { Buang(p.actorNumber); }

void ZupBengkel::onPlayerPropertiesUpdate(const NetPlayer& target, const NetTable& changed) {
    if (!changed.count(Prop) && !changed.count(PropGambar)) return;
    const NetClient* k = Klien();
    if (!k || target.actorNumber == k->localActor()) return;
    // The room's copy holds every property, the callback's only the changed ones.
    const NetPlayer* p = k->player(target.actorNumber);
    Terapkan(p ? p : &target);
}

// ---- build unlock ----

void ZupBengkel::TekanBangun() {
    // An active unlock enters build mode directly; otherwise a rewarded ad is offered, and
    // lagiIklan blocks further presses while it runs.
    if (ZupPremiumSewa::Aktif("bengkel")) {
        MulaiBangun();
        return;
    }
    if (lagiIklan) return;
    AdsManager* ads = AdsManager::instance.get();
    if (!ads || !ads->IsRewardedAdAvailable()) {
        Pesan(ZupBahasa::T("Iklan belum siap. Tunggu sebentar, terus coba lagi."));
        return;
    }
    // Set before the call, because a callback that ran immediately would otherwise have its reset
    // overwritten.
    lagiIklan = true;
    // The ad can outlast the scene, so the callback holds a Ref and gives up when the manager is
    // gone.
    Ref<ZupBengkel> self = this;
    ads->ShowRewardedAdCallback("rw_bengkel", [self](bool ditonton) {
        ZupBengkel* b = self.get();
        if (!b) return;
        b->lagiIklan = false;
        if (!ditonton) b->Pesan(ZupBahasa::T("Iklan belum selesai ditonton."));
        else if (ZupPremiumSewa::CatatIklan("bengkel")) b->Pesan(ZupBahasa::T("Mode bangun kebuka 1 hari."));
        b->Segarkan();
    });
}

// Build mode has its own message line. Otherwise the text goes to the panel, and to the riding
// screen only while the panel is closed, so it is not shown twice.
void ZupBengkel::Pesan(const std::string& teks) {
    if (LagiBangun()) {
        PesanBangun(teks);
        return;
    }
    _pesanTerakhir = teks;
    Log::info("[Bengkel] pesan: " + teks);
    pesanSampai = Time::unscaledTime() + LamaPesan;
    if (Text* t = teksPesanPanel.get()) t->setText(teks);
    if (Text* t = teksPesan.get()) t->setText(PanelTerbuka() ? std::string() : teks);
}

}  // namespace zup::game
