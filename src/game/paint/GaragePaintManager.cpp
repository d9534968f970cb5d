// The paint shop's opening and closing, the colours it writes on the bike, the
// highlight of the chosen zones and the camera focus on them.
#include "game/paint/GaragePaintManager.h"

#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/GarageManager.h"
#include "game/paint/KunciCat.h"
#include "game/paint/PaintFinishSelector.h"
#include "game/paint/PaintablePart.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/MeshRendererData.h"
#include "platform/render/Shader.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Text.h"
#include "platform/text/NumberFormat.h"

namespace zup::game {
namespace {

// Renderers are kept as plain components, and this reaches the data side where materials, blocks
// and the enabled flag live. It gives null for a null component or one without that side, so
// callers check the result.
MeshRendererData* dataRenderer(Component* c) { return c ? dynamic_cast<MeshRendererData*>(c) : nullptr; }

// Every mesh and skinned-mesh renderer under the object, inactive ones included.
void semuaRenderer(GameObject& akar, std::vector<Component*>& out) {
    for (MeshRenderer* r : akar.getComponentsInChildren<MeshRenderer>(true)) out.push_back(r);
    for (SkinnedMeshRenderer* r : akar.getComponentsInChildren<SkinnedMeshRenderer>(true)) out.push_back(r);
}

// The active finish selector of the scene, when there is one.
PaintFinishSelector* pemilihFinish() {
    for (PaintFinishSelector* f : findObjectsOfType<PaintFinishSelector>())
        if (f->isActiveAndEnabled()) return f;
    return nullptr;
}

}  // namespace

void GaragePaintManager::awake() { claimSingleton(Instance, this); }

void GaragePaintManager::start() {
    // The saved colours reach the bike on show once the garage has put it there.
    startRoutine([](GaragePaintManager* self) -> Routine {
        co_await nextFrame();
        self->LoadSavedColors(self->motor());
    }(this));
}

// Looks the bike up anew on each call, preferring the assigned garage manager to the singleton.
// Nothing is cached, so one operation can see a different bike from the last; work that spans a
// popup or an advert has to carry the bike's id along.
MotorModManager* GaragePaintManager::motor() const {
    GarageManager* g = garageManager ? garageManager.get() : GarageManager::Instance.get();
    return g ? g->currentActiveMotor.get() : nullptr;
}

// An empty string stands for "no bike on show"; TerapkanReset and ProcessTransaction refuse to
// work with an empty id.
std::string GaragePaintManager::motorID() const {
    const MotorModManager* m = motor();
    return m ? m->motorIDString : std::string();
}

Transform* GaragePaintManager::TitikFokus() const {
    GameObject* go = _titikFokus.get();
    return go ? &go->transform() : nullptr;
}

// Inactive children are included, so parts that are switched off get their colour too. The
// pointers are meant for immediate use; lists that outlive the call, such as currentHighlighted,
// hold Refs instead.
std::vector<PaintablePart*> GaragePaintManager::PartDi(const MotorModManager* m) {
    if (!m) return {};
    std::vector<PaintablePart*> out = m->gameObject().getComponentsInChildren<PaintablePart>(true);
    // Parts under objects that never woke have not looked their renderer up yet.
    for (PaintablePart* p : out) p->IsiRenderer();
    return out;
}

// ---- Which colour a zone shows ----

bool GaragePaintManager::TryGetWarnaTersimpan(PaintType t, Color& warna) const {
    // White is set first so that the caller's colour is defined even when this returns false. A
    // missing bike, a missing key and unreadable text all count as "nothing saved", which sends
    // callers on to the factory colour.
    warna = Color::white();
    const MotorModManager* m = motor();
    if (!m) return false;
    const std::string kunci = KunciCat::Warna(m->motorIDString, t);
    PreferenceStore& prefs = PreferenceStore::shared();
    if (!prefs.hasKey(kunci)) return false;
    const std::string teks = prefs.getString(kunci);
    // Six or eight digits only: the shop never wrote the short forms.
    if (teks.size() != 7 && teks.size() != 9) return false;
    auto c = KunciCat::BacaWarna(teks);
    if (!c) return false;
    warna = *c;
    return true;
}

// While zones are highlighted, a renderer's current list may contain the ghost material. Code that
// needs a part's real material asks here first and uses the renderer's own list only on null. The
// pointer holds until ghostedRenderers changes.
const std::vector<std::shared_ptr<Material>>* GaragePaintManager::materialAsli(const Component* renderer) const {
    for (const Ghost& g : ghostedRenderers)
        if (g.renderer.get() == renderer) return &g.asli;
    return nullptr;
}

Color GaragePaintManager::GetWarnaBawaanMaterial(const PaintablePart& part) const {
    MeshRendererData* r = part.renderer();
    if (!r) return Color::white();
    const auto* asli = materialAsli(part.meshRenderer.get());
    const auto& mats = asli ? *asli : r->sharedMaterials();
    if (mats.empty()) return Color::white();
    // An index outside the list is pulled to the nearest end: with two materials, 5 reads slot 1
    // and -1 reads slot 0. The empty list was turned away above, as the upper bound would be -1.
    const int i = std::clamp(part.materialIndex, 0, static_cast<int>(mats.size()) - 1);
    const Material* m = mats[static_cast<size_t>(i)].get();
    if (!m) return Color::white();
    // The base colour property is preferred when the material has both; a material with neither
    // counts as white.
    if (m->hasProperty(PaintablePart::BASE_COLOR)) return m->getColor(PaintablePart::BASE_COLOR);
    if (m->hasProperty(PaintablePart::COLOR)) return m->getColor(PaintablePart::COLOR);
    return Color::white();
}

// The first part found speaks for the whole zone, which is enough for a picker or a sample. Where
// parts are repainted, each one's own material is read instead, since parts of one zone may
// differ.
Color GaragePaintManager::WarnaBawaanJenis(PaintType t) const {
    MotorModManager* m = motor();
    if (!m) return Color::white();
    for (PaintablePart* p : PartDi(m))
        if (p->partType == t) return GetWarnaBawaanMaterial(*p);
    return Color::white();
}

// Same order as GetCurrentColorOrPreview, but it ends at this part's own material rather than the
// zone's first part.
Color GaragePaintManager::GetWarnaDasar(const PaintablePart& part) const {
    if (auto it = pendingChanges.find(part.partType); it != pendingChanges.end()) return it->second;
    Color c;
    if (TryGetWarnaTersimpan(part.partType, c)) return c;
    return GetWarnaBawaanMaterial(part);
}

// Works out whether the zone carries paint, pending or saved, and leaves the writing to tulisBlok.
// The lookup is skipped for parts without solid paint because tulisBlok does not use the flag
// there.
void GaragePaintManager::SetMaterialColor(const PaintablePart& part, const Color& c) {
    bool adaCat = false;
    if (PaintablePart::CatSolidAktif && part.catSolid) {
        Color simpan;
        adaCat = pending(part.partType) || TryGetWarnaTersimpan(part.partType, simpan);
    }
    tulisBlok(part, c, adaCat);
}

void GaragePaintManager::tulisBlok(const PaintablePart& part, const Color& c, bool adaCat) {
    MeshRendererData* r = part.renderer();
    if (!r) return;
    // The slot's block is read, changed and written in place: no material is touched, nothing copied.
    MaterialPropertyBlock& blok = r->editPropertyBlock(part.materialIndex);
    // Both colour properties are set, so a shader reading either one shows the paint.
    blok.setColor(PaintablePart::BASE_COLOR, c);
    blok.setColor(PaintablePart::COLOR, c);
    if (PaintablePart::CatSolidAktif && part.catSolid) {
        // The texture must come from the original material, not from a ghost that may sit in the
        // renderer's list at this moment. Here an index out of range gives null instead of being
        // clamped.
        const auto* asli = materialAsli(part.meshRenderer.get());
        const auto& mats = asli ? *asli : r->sharedMaterials();
        const Material* bahan = part.materialIndex >= 0 && part.materialIndex < static_cast<int>(mats.size())
                                    ? mats[static_cast<size_t>(part.materialIndex)].get()
                                    : nullptr;
        part.TerapkanTeksturCat(&blok, adaCat, bahan);
    }
}

// Zones without a saved colour are skipped, not reset: they keep whatever their property block
// already holds.
void GaragePaintManager::LoadSavedColors(MotorModManager* m) {
    if (!m) return;
    for (PaintablePart* p : PartDi(m)) {
        Color c;
        if (TryGetWarnaTersimpan(p->partType, c)) SetMaterialColor(*p, c);
    }
}

void GaragePaintManager::tulisWarnaZona(PaintType t, const Color& c) {
    MotorModManager* m = motor();
    if (!m) return;
    for (PaintablePart* p : PartDi(m))
        if (p->partType == t) SetMaterialColor(*p, c);
}

// The zone's saved colour, or its factory colour (and the material's own texture).
void GaragePaintManager::kembalikanZona(PaintType t) {
    MotorModManager* m = motor();
    if (!m) return;
    // The saved colour is looked up once for the zone, while the factory colour is read per part.
    // Callers remove the zone from pendingChanges first, because SetMaterialColor would otherwise
    // still treat it as painted.
    Color simpan;
    const bool ada = TryGetWarnaTersimpan(t, simpan);
    for (PaintablePart* p : PartDi(m))
        if (p->partType == t) SetMaterialColor(*p, ada ? simpan : GetWarnaBawaanMaterial(*p));
}

// ---- Opening and closing ----

void GaragePaintManager::OpenPaintMenu() {
    // Each opening starts with no highlight, no pending colour, no group mode and no chosen zone,
    // whatever state was left behind.
    ResetHighlight();
    pendingChanges.clear();
    _modeSeGrup = false;
    _adaTipeTerpilih = false;
    _menuTerbuka = true;

    if (GameObject* p = modPanelToHide.get()) p->setActive(false);
    if (GameObject* p = paintPanel.get()) p->setActive(true);
    sembunyikanPicker();

    SambungTataBaru();
    if (GameObject* p = popupSlot.get()) p->setActive(false);
    PasangTombolKartu();

    if (PaintFinishSelector* f = pemilihFinish()) f->LoadAllSavedFinish();
    if (Text* t = priceText.get()) t->setText(formatMoney(static_cast<int64_t>(paintCost)));

    if (GarageCamera* cam = garageCamera.get(); cam && paintModeCameraPos) cam->SetFocus(paintModeCameraPos.get());
    // No zone is chosen yet, so update() must not steer the focus point while the camera stands at
    // the paint position.
    _fokusAktif = false;

    HideNonPaintableRenderers();
    GeneratePaintButtons();
    if (PakaiPopupSlot()) BangunSlotPopup();
}

void GaragePaintManager::ClosePaintMenu() {
    // The blink ends first, so that no later frame can draw a colour that is about to be thrown
    // away.
    StopKedip(true);
    if (!pendingChanges.empty()) {
        Log::info("[Cat] Batal: " + std::to_string(pendingChanges.size()) + " warna belum dibayar dibuang");
        // The zones no longer count as pending for these writes, so solid parts get their texture back.
        const auto batal = std::move(pendingChanges);
        pendingChanges.clear();
        for (const auto& [t, c] : batal) kembalikanZona(t);
    }
    pendingChanges.clear();
    StopAnimTab();
    StopAnimSeGrup();

    // Runs after the pending colours are gone: it writes the highlighted parts once more through
    // GetWarnaDasar, which would otherwise put the unpaid previews back on the bike.
    ResetHighlight();
    ShowNonPaintableRenderers();

    _fokusAktif = false;
    lepasListener();
    _modeSeGrup = false;
    _adaTipeTerpilih = false;
    _menuTerbuka = false;

    if (RectTransform* bar = _barTab.get()) bar->gameObject().setActive(false);
    if (GameObject* p = popupSlot.get()) p->setActive(false);
    if (GameObject* p = paintPanel.get()) p->setActive(false);
    if (GameObject* p = modPanelToHide.get()) p->setActive(true);
    sembunyikanPicker();

    if (GarageCamera* cam = garageCamera.get()) cam->ResetView();
}

void GaragePaintManager::sembunyikanPicker() {
    if (ColorPicker* p = fcp.get()) p->gameObject().setActive(false);
}

void GaragePaintManager::ResetPartHighlight() {
    ResetHighlight();
    KameraKePosisiCat();
}

void GaragePaintManager::KameraKePosisiCat() {
    // Clearing the flag stops update() from moving the focus point on after the camera has
    // returned to the paint position.
    _fokusAktif = false;
    if (GarageCamera* cam = garageCamera.get(); cam && paintModeCameraPos) cam->SetFocus(paintModeCameraPos.get());
}

// ---- Highlighting ----

void GaragePaintManager::HighlightPartsForTypes(const std::set<PaintType>& tipe) {
    // The previous highlight must be undone first. Otherwise the lists saved below as originals
    // would already contain ghosts, and the real materials would be lost.
    ResetHighlight();
    MotorModManager* m = motor();
    if (!m) return;
    // Each paintable renderer with the set of its slots that are chosen.
    std::vector<std::pair<Component*, std::set<int>>> renderer;
    for (PaintablePart* p : PartDi(m)) {
        if (!p->renderer()) continue;
        Component* r = p->meshRenderer.get();
        // Several paintable parts can share one renderer, each owning a different slot, so their
        // chosen slots are gathered into one entry per renderer.
        auto it = std::find_if(renderer.begin(), renderer.end(), [r](const auto& e) { return e.first == r; });
        if (it == renderer.end()) it = renderer.insert(renderer.end(), {r, {}});
        if (tipe.count(p->partType)) {
            currentHighlighted.emplace_back(p);
            it->second.insert(p->materialIndex);
        }
    }
    // With no matching part the bike stays as it is; going on would turn every paintable slot into
    // a ghost.
    if (currentHighlighted.empty()) return;

    if (std::shared_ptr<Material> ghost = GetGhostMaterial()) {
        for (const auto& [r, pilih] : renderer) {
            MeshRendererData* d = dataRenderer(r);
            if (!d || d->sharedMaterials().empty()) continue;
            std::vector<std::shared_ptr<Material>> baru = d->sharedMaterials();
            bool ganti = false;
            for (size_t i = 0; i < baru.size(); ++i) {
                // For a renderer with slots 0, 1 and 2 of which only 1 is chosen, slots 0 and 2
                // become ghosts and 1 keeps its material. A renderer with every slot chosen is
                // neither changed nor recorded.
                if (pilih.count(static_cast<int>(i))) continue;
                baru[i] = ghost;
                ganti = true;
            }
            if (!ganti) continue;
            // The original list is stored before the swap, since KembalikanMaterialAsli has no
            // other source to restore from.
            ghostedRenderers.push_back({r, d->sharedMaterials()});
            d->setSharedMaterials(std::move(baru));
        }
    }
    // Blink and camera focus do not depend on the ghost material, so the chosen zone is still
    // pointed out when the ghost shader is absent.
    MulaiKedip();
    if (fokusKameraKePart) FokusKameraKeTerpilih();
}

void GaragePaintManager::ResetHighlight() {
    // Colours are restored from currentHighlighted, so that list may be emptied only after this
    // call.
    StopKedip(true);
    KembalikanMaterialAsli();
    currentHighlighted.clear();
}

void GaragePaintManager::KembalikanMaterialAsli() {
    for (Ghost& g : ghostedRenderers)
        if (MeshRendererData* d = dataRenderer(g.renderer.get())) d->setSharedMaterials(std::move(g.asli));
    ghostedRenderers.clear();
}

// Prefers the assigned material, then the one built earlier, and builds one only if the shader is
// registered. A null result means highlighting without ghosts, and the warning is logged just
// once.
std::shared_ptr<Material> GaragePaintManager::GetGhostMaterial() {
    if (ghostMaterial) return ghostMaterial;
    if (_ghostRuntime) return _ghostRuntime;
    const Shader* shader = nullptr;
    for (const std::string& n : Shader::names())
        if (n == "ZUP/GhostPart") shader = Shader::find(n);
    if (!shader) {
        if (!_ghostSudahPeringatan) Log::warning(TEKS_TANPA_GHOST);
        _ghostSudahPeringatan = true;
        return nullptr;
    }
    _ghostRuntime = std::make_shared<Material>(shader);
    _ghostRuntime->setName("ZUP_Ghost (runtime)");
    _ghostRuntime->setColor("_GhostColor", warnaGhost);
    _ghostRuntime->setColor("_RimColor", warnaPinggiranGhost);
    return _ghostRuntime;
}

void GaragePaintManager::HideNonPaintableRenderers() {
    // Renderers hidden by an earlier call, perhaps on another bike, are shown again first, so the
    // list describes only the bike on show now.
    ShowNonPaintableRenderers();
    MotorModManager* m = motor();
    if (!m) return;
    std::vector<Component*> cat;
    for (PaintablePart* p : PartDi(m))
        if (p->renderer()) cat.push_back(p->meshRenderer.get());
    std::vector<Component*> semua;
    semuaRenderer(m->gameObject(), semua);
    for (Component* r : semua) {
        if (std::find(cat.begin(), cat.end(), r) != cat.end()) continue;
        MeshRendererData* d = dataRenderer(r);
        // A renderer that was already off is not recorded; otherwise ShowNonPaintableRenderers
        // would switch on something that was off before the shop touched it.
        if (!d || !d->enabled) continue;
        d->enabled = false;
        hiddenNonPaintableRenderers.emplace_back(r);
    }
    // Set even when nothing had to be hidden, so OnCategoryClicked does not scan the bike again at
    // each click.
    _nonPaintTersembunyi = true;
    if (!hiddenNonPaintableRenderers.empty())
        Log::info("[Cat] " + std::to_string(hiddenNonPaintableRenderers.size()) + " renderer tanpa cat disembunyikan");
}

void GaragePaintManager::ShowNonPaintableRenderers() {
    for (const Ref<Component>& r : hiddenNonPaintableRenderers)
        if (MeshRendererData* d = dataRenderer(r.get())) d->enabled = true;
    hiddenNonPaintableRenderers.clear();
    _nonPaintTersembunyi = false;
}

// ---- Blink ----

void GaragePaintManager::MulaiKedip() {
    // The old blink is stopped without repainting, because the new base colours are resolved
    // through GetWarnaDasar and not read from the screen.
    StopKedip(false);
    if (jumlahKedip <= 0 || currentHighlighted.empty() || !isActiveAndEnabled()) return;
    _berkedip = true;
    // The parts, base colours and paint flags form a snapshot in three lists sharing one index.
    // Frames then need no preference lookups; segarkanDasarKedip keeps the copy current when a
    // preview changes.
    _partKedip = currentHighlighted;
    _dasarKedip.clear();
    _adaCatKedip.clear();
    for (const Ref<PaintablePart>& p : _partKedip) {
        Color simpan;
        // A part that is gone still gets an entry, because skipping it would shift the colours of
        // all parts after it.
        _dasarKedip.push_back(p ? GetWarnaDasar(*p) : Color::white());
        _adaCatKedip.push_back(p && (pending(p->partType) || TryGetWarnaTersimpan(p->partType, simpan)));
    }
    _kedipRoutine = startRoutine(KedipRoutine());
}

Routine GaragePaintManager::KedipRoutine() {
    // The lower limit of 0.1 seconds keeps the division below away from zero.
    const float L = std::max(durasiKedip, 0.1f);
    for (int i = 0; i < jumlahKedip; ++i) {
        float t = 0;
        while (t < 1) {
            // Half a sine wave rises from 0 to 1 at t = 0.5 and falls back again. In a blink of
            // 0.8 seconds, 0.2 seconds in gives t = 0.25 and a weight of about 0.71.
            GambarKedip(std::sin(3.14159265f * t));
            co_await nextFrame();
            // Unscaled time keeps the blink running at the same speed when game time is slowed or
            // paused.
            t += Time::unscaledDeltaTime() / L;
        }
    }
    // The last drawn frame rarely falls exactly on t = 1, so weight 0 is drawn once more to leave
    // the true base colours.
    GambarKedip(0);
    _berkedip = false;
    _kedipRoutine = {};
}

void GaragePaintManager::GambarKedip(float w) {
    // With a strength of 0.5 at full weight, a base red of 0.2 and a blink red of 1.0 give 0.2 +
    // 0.8 * 0.5 = 0.6. The clamp stops a strength above 1 from overshooting the blink colour, and
    // alpha stays that of the base.
    const float a = std::clamp(kekuatanKedip * w, 0.0f, 1.0f);
    for (size_t i = 0; i < _partKedip.size() && i < _dasarKedip.size(); ++i) {
        const PaintablePart* p = _partKedip[i].get();
        if (!p || !p->renderer()) continue;
        const Color& dasar = _dasarKedip[i];
        tulisBlok(*p, Color{dasar.r + (warnaKedip.r - dasar.r) * a, dasar.g + (warnaKedip.g - dasar.g) * a,
                                   dasar.b + (warnaKedip.b - dasar.b) * a, dasar.a},
                  i < _adaCatKedip.size() && _adaCatKedip[i]);
    }
}

void GaragePaintManager::segarkanDasarKedip(PaintType t, const Color& c) {
    for (size_t i = 0; i < _partKedip.size() && i < _dasarKedip.size(); ++i)
        if (const PaintablePart* p = _partKedip[i].get(); p && p->partType == t) {
            _dasarKedip[i] = c;
            // A zone being previewed now counts as painted; with the old flag, a solid part would
            // blink with the texture state it had before the preview.
            if (i < _adaCatKedip.size()) _adaCatKedip[i] = 1;
        }
}

// Blends like GambarKedip but resolves each base colour afresh, so it does not need the blink's
// snapshot. StopKedip calls it with weight 0, which simply writes the current colours back.
void GaragePaintManager::gambarKedip(const std::vector<Ref<PaintablePart>>& parts, float w) {
    const float a = std::clamp(kekuatanKedip * w, 0.0f, 1.0f);
    for (const Ref<PaintablePart>& ref : parts) {
        const PaintablePart* p = ref.get();
        if (!p || !p->renderer()) continue;
        const Color dasar = GetWarnaDasar(*p);
        Color c = dasar;
        c.r = dasar.r + (warnaKedip.r - dasar.r) * a;
        c.g = dasar.g + (warnaKedip.g - dasar.g) * a;
        c.b = dasar.b + (warnaKedip.b - dasar.b) * a;
        SetMaterialColor(*p, c);
    }
}

// With pulihkan set, each highlighted part gets its pending, saved or factory colour, in that
// order. The result depends on pendingChanges at the moment of the call, so callers must mind
// whether they clear it before or after.
void GaragePaintManager::StopKedip(bool pulihkan) {
    if (_berkedip) stopRoutine(_kedipRoutine);
    _kedipRoutine = {};
    _berkedip = false;
    if (pulihkan) gambarKedip(currentHighlighted, 0);
}

// ---- Camera focus ----

Bounds GaragePaintManager::GetBoundsPart(const PaintablePart& part) {
    MeshRendererData* r = part.renderer();
    if (!r) return {};
    // The transform's own matrix: the renderer's copy is refreshed only when frames are drawn.
    const Matrix4x4& dunia = part.meshRenderer->transform().localToWorldMatrix();
    const auto* mr = dynamic_cast<const MeshRenderer*>(part.meshRenderer.get());
    // Only a mesh with several materials needs the box of a single slot; with one material the
    // whole renderer is the part. Skinned meshes always take the whole box.
    if (mr && r->sharedMaterials().size() > 1) {
        const MeshFilter* mf = mr->getComponent<MeshFilter>();
        const Mesh* mesh = mf ? mf->sharedMesh.get() : nullptr;
        if (mesh && part.materialIndex >= 0 && part.materialIndex < mesh->subMeshCount()) {
            const auto& idx = mesh->indices(part.materialIndex);
            const auto& v = mesh->vertices();
            bool ada = false;
            Bounds lokal;
            for (uint32_t i : idx) {
                if (i >= v.size()) continue;
                // The first vertex starts the box. Growing it from a box at the origin would
                // stretch it to the origin even when the part lies far away.
                if (!ada) lokal = Bounds(v[i], Vector3{});
                else lokal.encapsulate(v[i]);
                ada = true;
            }
            // KeDunia: the box around the transformed centre and eight corners.
            if (ada && lokal.size().sqrMagnitude() > 0) return transformBounds(lokal, dunia);
        }
    }
    // A renderer that has not been drawn yet knows its mesh only through the filter.
    if (!r->mesh && mr)
        if (const MeshFilter* mf = mr->getComponent<MeshFilter>(); mf && mf->sharedMesh)
            return transformBounds(mf->sharedMesh->bounds(), dunia);
    // Also reached when the slot has no usable vertices or its box has no size, so the camera then
    // frames the whole renderer.
    return transformBounds(r->localBounds(), dunia);
}

// Joins the boxes of all highlighted parts that still exist. When none is left it returns false
// and leaves b unwritten, so callers must check the result first.
bool GaragePaintManager::TryGetBoundsTerpilih(Bounds& b) const {
    bool ada = false;
    for (const Ref<PaintablePart>& ref : currentHighlighted) {
        const PaintablePart* p = ref.get();
        if (!p || !p->renderer()) continue;
        const Bounds pb = GetBoundsPart(*p);
        if (!ada) b = pb;
        else b.encapsulate(pb);
        ada = true;
    }
    return ada;
}

Camera* GaragePaintManager::kamera() {
    // The search runs once, and a miss is remembered as well; update() leads here each frame while
    // a zone is in focus.
    if (!_camDicari) {
        _camDicari = true;
        if (GarageCamera* g = garageCamera.get()) _cam = g->gameObject().getComponentInChildren<Camera>(true);
    }
    return _cam.get();
}

void GaragePaintManager::FokusKameraKeTerpilih() {
    GarageCamera* cam = garageCamera.get();
    Bounds b;
    if (!cam || !paintModeCameraPos || !TryGetBoundsTerpilih(b)) return;
    // The focus object is created at first use and then reused for later zones; onDestroy removes
    // it.
    if (!_titikFokus) {
        GameObject* go = GameObject::create("CatFokusKamera (runtime)");
        go->setHidden(true);
        _titikFokus = go;
    }
    _fokusAktif = true;
    // The point is placed before the camera receives it, so the camera does not set off towards
    // the position of an earlier zone.
    UpdateTitikFokus(b);
    cam->SetFocus(TitikFokus());
}

void GaragePaintManager::UpdateTitikFokus(const Bounds& b) {
    Transform* titik = TitikFokus();
    Transform* pos = paintModeCameraPos.get();
    if (!titik || !pos) return;
    const Vector3 c = b.center;
    // The direction from the parts to the paint position is kept and only the distance along it
    // changes, so the view angle stays the one set up for painting.
    const Vector3 d = pos->position() - c;
    const float a = d.magnitude();
    // With the centre practically on the paint position there is no direction to follow, and the
    // division by a below would blow up.
    if (a < 0.01f) return;
    const Camera* k = kamera();
    // Half the field of view in radians; without a camera it is 20 degrees, that is a view of 40.
    const float theta = k ? k->fieldOfView * 0.5f * 3.14159265f / 180.0f : 0.34906584f;
    const float r = std::max(b.extents.magnitude(), 0.05f);
    // The sphere around the parts should fill the view: r = 0.5 at 20 degrees gives 0.5 / 0.342 =
    // 1.46, times a factor of 1.2 about 1.75. The result never exceeds the paint position's own
    // distance. Taking the smaller of minimum and a keeps the lower bound below the upper, which
    // std::clamp requires.
    const float jarak = std::clamp(r / std::sin(theta) * jarakFokusPengali, std::min(jarakFokusMinimal, a), a);
    titik->setPosition(c + d / a * jarak);
    titik->lookAt(c, Vector3::up());
    if (GarageCamera* cam = garageCamera.get()) cam->AturObjekFokus(titik, c, b.size());
}

void GaragePaintManager::update() {
    if (!_fokusAktif || !_titikFokus) return;
    Bounds b;
    // Recomputed each frame so that the point follows the parts when they move. If none is left,
    // the last position stands.
    if (TryGetBoundsTerpilih(b)) UpdateTitikFokus(b);
}

// Being disabled must not leave the bike ghosted or half hidden, so materials and renderers go
// back here even if ClosePaintMenu was not called. Pending colours are not dropped here.
void GaragePaintManager::onDisable() {
    ResetHighlight();
    ShowNonPaintableRenderers();
    _fokusAktif = false;
    StopAnimTab();
    StopAnimSeGrup();
}

void GaragePaintManager::onDestroy() {
    StopAnimTab();
    StopAnimSeGrup();
    _ghostRuntime.reset();
    // The focus object was created at run time by this manager, so it has to be destroyed here.
    if (GameObject* go = _titikFokus.get()) destroy(go);
    // Only the registered instance clears the singleton; the end of a duplicate must not
    // unregister the one in use.
    if (Instance.get() == this) Instance.reset();
}

}  // namespace zup::game
