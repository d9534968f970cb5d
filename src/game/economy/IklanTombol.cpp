/*
 * Carries a configured advert slot from the scene's object tree to a counted click. PasangDiScene
 * resolves a slot's path with CariPath, registers the slot through Pantau and attaches an
 * IklanTombol with Pasang; the watcher repeats CariPath and Pasang in lintas for entries whose
 * object is gone or not yet bound. The attached component reports clicks to Iklan::KlikSlot and
 * rechecks its icon about once a second. The watch list and its next-pass time are function-local
 * statics, so they outlive scenes and the watcher object until reset() clears them.
 */
#include "game/economy/IklanTombol.h"

#include "game/economy/Iklan.h"
#include "game/shell/ShellClock.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace zup::game::AturIklan {
namespace {

// Watched slots keyed by slot id. Being a function-local static, the map is built on first use and
// does not depend on the start-up order of other globals.
std::map<std::string, PengikatPenjaga::Entri>& pantau() {
    static std::map<std::string, PengikatPenjaga::Entri> p;
    return p;
}
double& berikut() {
    static double b = 0;
    return b;
}

}  // namespace

// ---------------------------------------------------------------- IklanTombol

void IklanTombol::awake() {
    sel_ = gameObject().getComponent<Selectable>();
    // Done here as well as in Pasang, so a button that already carries this component has its old
    // listeners switched off without being bound by path.
    if (Button* b = gameObject().getComponent<Button>()) PengikatTombol::MatikanIklanLama(*b);
}

void IklanTombol::start() { SegarkanIkon(); }

void IklanTombol::onEnable() {
    // Zero drops the rest of the one-second wait, so the next update rechecks visibility at once.
    cekBerikut_ = 0;
    if (ikon_) SegarkanIkon();
}

void IklanTombol::update() {
    Image* ikon = ikon_.get();
    // SegarkanIkon creates the icon; until then there is nothing to switch and the slot lookup is
    // skipped.
    if (!ikon) return;
    const double now = ShellClock::realSeconds();
    if (now < cekBerikut_) return;
    // Limits the lookup to about once a second: a check at 12.3 allows the next from 13.3 on.
    cekBerikut_ = now + 1.0;
    const bool tampil = HarusTampil();
    if (ikon->gameObject().activeSelf() != tampil) ikon->gameObject().setActive(tampil);
}

// Clickability is sampled at the press, because the button may become non-interactable before the
// click arrives and that click should still count. An object without a Selectable counts as
// clickable.
void IklanTombol::onPointerDown(PointerEventData&) {
    Selectable* s = sel_.get();
    bisaDiklik_ = !s || (s->isActiveAndEnabled() && s->interactable());
}

void IklanTombol::onPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !bisaDiklik_) return;
    // Uses up the press, so one press reports at most one click.
    bisaDiklik_ = false;
    if (!slotId.empty()) Iklan::KlikSlot(slotId);
}

bool IklanTombol::HarusTampil() const {
    IklanConfig& c = Iklan::Config();
    if (!c.ikonIklan || slotId.empty()) return false;
    AturanSlot* slot = c.CariSlot(slotId);
    if (!slot || !slot->tampilIkon || !slot->aktif) return false;
    // The rule that AcuanHitung returns for the slot must be active too, not just the slot itself.
    if (!c.AcuanHitung(*slot).aktif) return false;
    if (c.ikonSembunyiSaatBebasIklan && !Iklan::IklanPaksaBisaMuncul()) return false;
    return true;
}

// Builds or updates the icon. The test for wanting one is looser than HarusTampil: a slot that is
// inactive for now still gets an icon, created hidden, which update() can show later without
// building anything.
void IklanTombol::SegarkanIkon() {
    IklanConfig& c = Iklan::Config();
    const AturanSlot* slot = slotId.empty() ? nullptr : c.CariSlot(slotId);
    const bool mau = slot && slot->tampilIkon && c.ikonIklan;
    if (!ikon_) {
        // Adopts an existing child of that name before creating one, so the button does not
        // collect a second icon.
        if (Transform* t = transform().find(NAMA_IKON)) ikon_ = t->gameObject().getComponent<Image>();
    }
    if (!mau) {
        if (Image* i = ikon_.get()) i->gameObject().setActive(false);
        return;
    }
    if (!ikon_) {
        RectTransform* rt = RectTransform::create(NAMA_IKON, &transform());
        GameObject& go = rt->gameObject();
        go.setLayer(gameObject().layer());
        rt->transform().setParent(&transform(), false);
        auto* img = go.addComponent<Image>();
        // Presses must reach the button underneath, and a layout group on the button must not
        // count or move the icon; hence no raycast target and an ignored layout element.
        img->setRaycastTarget(false);
        img->setPreserveAspect(true);
        go.addComponent<LayoutElement>()->setIgnoreLayout(true);
        ikon_ = img;
    }
    Image* img = ikon_.get();
    auto& rt = RectTransform::of(img->gameObject());
    // Anchor and pivot at (1, 1) lay the icon's top-right corner on the button's; ikonGeser then
    // shifts it from there, so (-4, -4) moves it 4 left and 4 down.
    rt.setAnchors({1, 1}, {1, 1});
    rt.setPivot({1, 1});
    rt.setAnchoredPosition(c.ikonGeser);
    rt.setSizeDelta({c.ikonUkuran, c.ikonUkuran});
    // Later siblings draw on top, so the icon is not covered by the button's other children.
    img->transform().setAsLastSibling();
    img->setSprite(c.ikonIklan);
    img->gameObject().setActive(HarusTampil());
    cekBerikut_ = ShellClock::realSeconds() + 1.0;
}

// ---------------------------------------------------------------- PengikatTombol

const std::vector<std::string>& PengikatTombol::MethodIklanLama() {
    static const std::vector<std::string> nama = {"Klick7xmunculiklan", "ShowInterstitialWithInterval",
                                                  "ShowInterstitialInstant", "RewardAds", "ShowRewardedForUnlock"};
    return nama;
}

void PengikatTombol::PasangDiScene(Scene scene) {
    IklanConfig& c = Iklan::Config();
    if (c.slots.empty()) return;
    const std::string namaScene = scene.name();
    std::vector<GameObject*> akar;
    bool adaAkar = false;
    // A copy: binding may touch the configuration.
    const std::vector<AturanSlot> slots = c.slots;
    for (const AturanSlot& slot : slots) {
        if (slot.sumber == SumberSlot::Kode || slot.sumber == SumberSlot::TombolPrefab) continue;
        if (slot.scene != namaScene || slot.pathObjek.empty()) continue;
        // The root list is fetched once, and only when some slot really belongs to this scene.
        if (!adaAkar) {
            akar = scene.getRootGameObjects();
            adaAkar = true;
        }
        GameObject* go = CariPath(akar, slot.pathObjek);
        // Found objects are registered too: if the button is destroyed and rebuilt while the scene
        // stays loaded, the watcher can bind the new one.
        PengikatPenjaga::Pantau(slot, go);
        if (go) {
            Pasang(*go, slot);
        } else {
            Iklan::Log("Tombol slot '" + slot.id + "' belum ada: " + namaScene + " / " + slot.pathObjek +
                       " (ditunggu — kalau tombolnya dibuat saat main, nanti dipasang otomatis)");
        }
    }
}

GameObject* PengikatTombol::CariPath(const std::vector<GameObject*>& akar, const std::string& path) {
    if (path.empty()) return nullptr;
    // "Canvas/Panel/Beli" splits into root "Canvas" and rest "Panel/Beli". Without a slash the
    // whole text is the root name and the rest is empty, which returns the root itself.
    const size_t garis = path.find('/');
    const std::string namaAkar = path.substr(0, garis);
    const std::string sisa = garis == std::string::npos ? "" : path.substr(garis + 1);
    for (GameObject* go : akar) {
        if (!go || go->name() != namaAkar) continue;
        if (sisa.empty()) return go;
        if (Transform* t = go->transform().find(sisa)) return &t->gameObject();
    }
    return nullptr;
}

// Can be repeated on the same object: the component is reused and its slot id overwritten, so when
// two slots name one object the later binding wins.
void PengikatTombol::Pasang(GameObject& objek, const AturanSlot& slot) {
    if (Button* b = objek.getComponent<Button>()) MatikanIklanLama(*b);
    IklanTombol* t = objek.getComponent<IklanTombol>();
    if (!t) t = objek.addComponent<IklanTombol>();
    t->slotId = slot.id;
    t->dariConfig = true;
    // The id is set after the component was added, and a reused component may have started long
    // ago, so the icon has to be refreshed here.
    t->SegarkanIkon();
}

void PengikatTombol::MatikanIklanLama(Button& tombol) {
    auto& ev = tombol.onClick();
    // Goes through the persistent listeners, not those added by code at run time. Switching one
    // off keeps its index, so the loop stays valid and a repeated call changes nothing more.
    for (int i = 0; i < ev.getPersistentEventCount(); ++i) {
        if (AdalahTargetIklanLama(ev.getPersistentTarget(i), ev.getPersistentTargetClassName(i),
                                  ev.getPersistentMethodName(i)))
            ev.setPersistentListenerState(i, ListenerState::Off);
    }
}

// Both names must match: "RewardAds" on "AdsManager" is switched off, while the same method name
// on another class stays live.
bool PengikatTombol::AdalahTargetIklanLama(const Object* target, const std::string& kelas, const std::string& method) {
    if (!target || method.empty()) return false;
    const auto& nama = MethodIklanLama();
    if (std::find(nama.begin(), nama.end(), method) == nama.end()) return false;
    return kelas == "AdsManager";
}

// ---------------------------------------------------------------- PengikatPenjaga

void PengikatPenjaga::Pantau(const AturanSlot& slot, GameObject* objek) {
    // The id is the map key, so a slot without one is not watched, although PasangDiScene still
    // binds it when its object exists.
    if (slot.id.empty()) return;
    pantau()[slot.id] = Entri{slot, objek};
    if (_inst) return;
    GameObject* go = GameObject::create("[AturIklan Penjaga Tombol]");
    go->setHidden(true);
    dontDestroyOnLoad(go);
    go->addComponent<PengikatPenjaga>();
}

size_t PengikatPenjaga::JumlahPantau() { return pantau().size(); }

// Leaves the watcher object alive; its update returns at once while the map is empty.
void PengikatPenjaga::reset() {
    pantau().clear();
    berikut() = 0;
}

void PengikatPenjaga::awake() { claimSingleton(_inst, this); }

void PengikatPenjaga::onDestroy() {
    // Only the registered instance clears the reference, so destroying a duplicate does not
    // unregister the live one.
    if (_inst.get() == this) _inst.reset();
}

void PengikatPenjaga::update() {
    if (pantau().empty()) return;
    const double now = ShellClock::realSeconds();
    if (now < berikut()) return;
    berikut() = now + JEDA;
    lintas();
}

void PengikatPenjaga::lintas() {
    std::vector<std::string> buang;
    for (auto& [id, e] : pantau()) {
        GameObject* go = e.go.get();
        // An entry is settled while its object lives and carries the component; a destroyed object
        // makes the reference empty and starts the search again.
        if (go && go->getComponent<IklanTombol>()) continue;
        Scene scene = SceneManager::getSceneByName(e.slot.scene);
        if (!scene.isValid() || !scene.isLoaded()) {
            // Ids are collected and erased after the loop, since erasing the current map entry
            // would invalidate the iteration. PasangDiScene registers the slot again when it next
            // runs for that scene.
            buang.push_back(id);
            continue;
        }
        if (GameObject* baru = PengikatTombol::CariPath(scene.getRootGameObjects(), e.slot.pathObjek)) {
            PengikatTombol::Pasang(*baru, e.slot);
            e.go = baru;
        }
    }
    for (const auto& id : buang) pantau().erase(id);
}

}  // namespace zup::game::AturIklan
