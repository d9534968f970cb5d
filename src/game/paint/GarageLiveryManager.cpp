// The garage's livery shop: slot menu, gallery pick with its safeguards, the
// preview on the bike, saving, resetting, and the bike on show kept in step.
#include "game/paint/GarageLiveryManager.h"

#include <algorithm>
#include <cctype>

#include "game/catalogue/MotorModManager.h"
#include "game/garage/controller/GarageManager.h"
#include "game/paint/LiveryKait.h"
#include "game/paint/LiveryPart.h"
#include "game/paint/MotorLiveryLoader.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Core.h"
#include "platform/fs/Files.h"
#include "platform/gallery/Gallery.h"
#include "platform/image/ImageCodec.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/QualityLevel.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {


// Skips seat slots that hold no object: with an empty first seat slot and a filled second one this
// gives the second, while slotJokPertama gives the first.
ModSlot* slotJokBerisi(MotorModManager& m) {
    for (ModSlot& s : m.modSlots)
        if (s.currentObject && NamaAwalJok(NamaTipe(s.partType))) return &s;
    return nullptr;
}

// Returns the first seat slot even when it is empty, so update() can see a removed seat as a
// change to null.
ModSlot* slotJokPertama(MotorModManager& m) {
    for (ModSlot& s : m.modSlots)
        if (NamaAwalJok(NamaTipe(s.partType))) return &s;
    return nullptr;
}

// The walk starts at t itself, so an object counts as lying under itself.
bool diBawah(const Transform& t, const GameObject& induk) {
    for (const Transform* p = &t; p; p = p->parent())
        if (&p->gameObject() == &induk) return true;
    return false;
}

// The invariant culture keeps number formats the same in any phone language, for instance a point
// as the decimal mark.
std::string fmt(std::string_view pola, auto&&... args) {
    return TextFormat::format(Culture::invariant(), pola, std::forward<decltype(args)>(args)...);
}

// The texts are matched to the fields of LiveryTokoTeks by position, so a new or moved entry must
// follow the order there. The numbers in braces are argument positions and must stay in step with
// the code that formats them.
const LiveryTokoTeks TEKS{
    "Pilih Livery",
    "[Livery] Permission gallery ditolak / timeout user.",
    "[Livery] Gambar dipilih saat menu livery tidak aktif, diabaikan.",
    "[Livery] Gallery picker gagal dibuka",
    "[Livery] Gallery picker ga ke-launch — cek logcat 'Activity' untuk detail",
    "[Livery] File ditolak — {0:F1} MB > 8 MB cap. Path: {1}",
    "[Livery] Ukuran gambar tidak terbaca: ",
    "[Livery] Dimensi ditolak — {0}x{1}.",
    "[Livery] Decode maxSize={0} (quality level {1} = {2})",
    "[Livery] 💥 OOM decode: {0} | src {1}x{2} ({3}KB)",
    "[Livery] Decode error: {0} | src {1}x{2} ({3}KB)",
    "❌ Memori HP penuh. Tutup app lain & coba gambar lebih kecil.",
    "❌ Gagal load gambar (file rusak / format tidak didukung)",
    "LiveryPilihan",
};


}  // namespace

// ------------------------------------------------------------------ lifecycle

void GarageLiveryManager::awake() { claimSingleton(Instance, this); }

// Only the registered instance clears the reference, so destroying a second one leaves the first
// registered.
void GarageLiveryManager::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// When the hook is set its answer is final: a null from it means no bike, and the garage is not
// asked.
MotorModManager* GarageLiveryManager::motor() const {
    if (motorDiLayar) return motorDiLayar();
    GarageManager* g = GarageManager::Instance.get();
    return g ? g->currentActiveMotor.get() : nullptr;
}

void GarageLiveryManager::status(const std::string& s) {
    if (Text* t = statusText.get()) t->setText(s);
}

std::string GarageLiveryManager::Status() const {
    const Text* t = statusText.get();
    return t ? t->text() : std::string();
}

// Compares two remembered objects with the present ones on each update: the bike and the content
// of its first seat slot. A new bike also records its seat at once, otherwise the next update
// would take that same seat for a second change. A seat change syncs immediately, a bike change
// after a short wait.
void GarageLiveryManager::update() {
    MotorModManager* m = motor();
    if (!m) return;
    GameObject* bike = &m->gameObject();
    if (bike != motorTerakhirDiGarasi.get()) {
        motorTerakhirDiGarasi = bike;
        ModSlot* jok = slotJokPertama(*m);
        jokTerakhir_ = jok ? jok->currentObject.get() : nullptr;
        startRoutine(TungguMotorKelarSpawn());
        return;
    }
    ModSlot* jok = slotJokPertama(*m);
    GameObject* sekarang = jok ? jok->currentObject.get() : nullptr;
    if (sekarang != jokTerakhir_.get()) {
        jokTerakhir_ = sekarang;
        SyncMotorVisuals();
    }
}

// The wait gives a newly shown bike time to receive its parts. SyncMotorVisuals asks for the bike
// again afterwards, so it works on the one on show at that moment, even if it was swapped during
// the wait.
Routine GarageLiveryManager::TungguMotorKelarSpawn() {
    co_await waitSeconds(0.1f);
    SyncMotorVisuals();
    Log::info("🏍️ [LIVERY] Motor sukses ganti! Jok dipaksa nongol telat 0.1 detik!");
}

GameObject* GarageLiveryManager::objekJok() const {
    MotorModManager* m = motor();
    ModSlot* s = m ? slotJokBerisi(*m) : nullptr;
    return s ? s->currentObject.get() : nullptr;
}

// Works out the visibility of each layer afresh, which also undoes the single-slot view set by
// OnPartClicked. Seat layers show when they lie under the fitted seat, or all together when no
// seat object is found. Other layers show when their key exists, "DEFAULT" included, and the
// editor does not hide their panel. No texture is loaded here.
void GarageLiveryManager::SyncMotorVisuals() {
    MotorModManager* m = motor();
    if (!m) return;
    const LiveryKait& k = LiveryKait::shared();
    // Ends the state that OnPartClicked starts by calling this hook with true for the seat.
    if (k.tahanKulit) k.tahanKulit(*m, false);
    GameObject* jok = objekJok();
    MigrasiKunciJokLama(m);
    const PreferenceStore& prefs = PreferenceStore::shared();
    // Climbs from the layer to the root and stops at the first ancestor whose panel the editor
    // hides, so hiding a panel hides the layers beneath it too. Unless both hooks are set, nothing
    // counts as hidden.
    auto tersembunyi = [&](const GameObject& obj) {
        if (!k.idPanel || !k.editorSembunyikan) return false;
        for (const Transform* t = &obj.transform(); t; t = t->parent())
            if (auto id = k.idPanel(t->gameObject())) return k.editorSembunyikan(*id);
        return false;
    };
    // The argument true includes inactive objects; without it a layer hidden once would not be
    // found again to be shown.
    for (LiveryPart* p : m->gameObject().getComponentsInChildren<LiveryPart>(true)) {
        bool tampil = false;
        if (p->type == LiveryType::Jok)
            tampil = !jok || diBawah(p->transform(), *jok);
        else
            tampil = prefs.hasKey(KunciLivery(m, p->type)) && !tersembunyi(p->gameObject());
        p->gameObject().setActive(tampil);
    }
}

// ----------------------------------------------------------------------- menu

void GarageLiveryManager::OpenMainLiveryMenu() {
    if (GameObject* g = modPanelToHide.get()) g->setActive(false);
    if (GameObject* g = mainLiveryPanel.get()) g->setActive(true);
    if (GameObject* g = uploadPanel.get()) g->setActive(false);
    GenerateButtons();
    SyncMotorVisuals();
}

void GarageLiveryManager::CloseAllMenus() {
    if (GameObject* g = mainLiveryPanel.get()) g->setActive(false);
    if (GameObject* g = uploadPanel.get()) g->setActive(false);
    if (GameObject* g = modPanelToHide.get()) g->setActive(true);
    currentTexture.reset();
    SyncMotorVisuals();
}

// Makes one button per livery type, in the order the layers are met, so several layers of one type
// share a button. The old buttons go first, which leaves an empty menu when there is no bike or
// template.
void GarageLiveryManager::GenerateButtons() {
    Transform* wadah = buttonContainer.get();
    if (!wadah) return;
    // Runs from the last child down, because each removal shortens the list at once and a rising
    // index would skip children. Testing before decrementing also keeps the unsigned index from
    // wrapping on an empty container.
    for (size_t i = wadah->childCount(); i-- > 0;) destroyImmediate(&wadah->getChild(i)->gameObject());
    MotorModManager* m = motor();
    GameObject* templat = templateTombol.get();
    if (!m || !templat) return;
    std::vector<LiveryType> urutan;
    for (LiveryPart* p : m->gameObject().getComponentsInChildren<LiveryPart>(true))
        if (std::find(urutan.begin(), urutan.end(), p->type) == urutan.end()) urutan.push_back(p->type);
    constexpr int kKolom = 3;
    // Rounds up to whole rows: 7 types give (7 + 2) / 3 = 3 rows, and 0 types are raised from 0 to
    // 1.
    const int baris = std::max(1, (static_cast<int>(urutan.size()) + kKolom - 1) / kKolom);
    for (size_t i = 0; i < urutan.size(); ++i) {
        const LiveryType type = urutan[i];
        GameObject* b = instantiate(*templat, wadah);
        if (auto* rt = b->getComponent<RectTransform>()) {
            // Row 0 is at the top although anchors count from the bottom. With 5 types there are 2
            // rows, so index 4 gets column 1 and row 1: about 0.343 to 0.657 across and 0.01 to
            // 0.49 up, with a margin of 0.01 on each side.
            const int c = static_cast<int>(i) % kKolom, r = static_cast<int>(i) / kKolom;
            const float w = 1.0f / kKolom, h = 1.0f / static_cast<float>(baris);
            rt->setAnchors({c * w + 0.01f, 1 - (r + 1) * h + 0.01f}, {(c + 1) * w - 0.01f, 1 - r * h - 0.01f});
            rt->setOffsetMin({0, 0});
            rt->setOffsetMax({0, 0});
        }
        Ref<GarageLiveryManager> self = this;
        LiveryToko::IsiTombol(*b, type, partIcons, [self, type] {
            if (GarageLiveryManager* s = self.get()) s->OnPartClicked(type);
        }, 0.05f * static_cast<float>(i));
    }
}

// Shows the layers of the chosen type alone, even when its slot is off, until SyncMotorVisuals
// applies the store again. The old picture is dropped before LoadPreviewExisting runs, so a
// picture from another slot cannot be saved into this one.
void GarageLiveryManager::OnPartClicked(LiveryType type) {
    currentType = type;
    MotorModManager* m = motor();
    const LiveryKait& k = LiveryKait::shared();
    if (type == LiveryType::Jok && m && k.tahanKulit) k.tahanKulit(*m, true);
    if (GameObject* g = uploadPanel.get()) g->setActive(true);
    status("Custom: " + std::string(NamaLivery(type)));
    currentTexture.reset();
    isDeletedMode = false;
    if (m)
        for (LiveryPart* p : m->gameObject().getComponentsInChildren<LiveryPart>(true))
            p->gameObject().setActive(p->type == type);
    LoadPreviewExisting();
}

void GarageLiveryManager::tampilkanPratinjau(const std::shared_ptr<Texture2D>& tex) {
    LiveryToko::Pratinjau(previewImage.get(), tex, "LiveryPreview");
}

// currentTexture is set only when every step succeeds. A slot without a key, a "DEFAULT" value, a
// missing file or bytes that do not decode end the method quietly.
void GarageLiveryManager::LoadPreviewExisting() {
    MotorModManager* m = motor();
    if (!m) return;
    const PreferenceStore& prefs = PreferenceStore::shared();
    const std::string kunci = KunciLivery(m, currentType);
    if (!prefs.hasKey(kunci)) return;
    const auto path = ResolveLiveryPath(prefs.getString(kunci));
    if (!path || !Files::exists(*path)) return;
    auto bytes = Files::readAll(*path);
    auto tex = bytes ? MotorLiveryLoader::BuatGambar(*bytes, "LiveryPreview") : nullptr;
    if (!tex) return;
    currentTexture = tex;
    tampilkanPratinjau(tex);
}

// -------------------------------------------------------------------- picking

void GarageLiveryManager::OnUploadButtonClicked() {
    if (Gallery::shared().isBusy()) return;
    // A seat pick that was cancelled can leave this flag raised; without clearing it, the next
    // picture chosen in the shop would be saved as the seat's at once.
    luarJok_ = false;
    startRoutine(OpenGalleryWithSafeguards());
}

// Gives up the earlier picture before the gallery opens. A chosen path starts ProcessPickedImage
// as a separate routine on this component, and both callbacks do nothing once the component is
// gone.
Routine GarageLiveryManager::OpenGalleryWithSafeguards() {
    currentTexture.reset();
    Ref<GarageLiveryManager> self = this;
    co_await LiveryToko::BukaGaleri(*this, TEKS, [self](const std::string& s) {
        if (GarageLiveryManager* m = self.get()) m->status(s);
    }, [self](const std::string& path) {
        if (GarageLiveryManager* m = self.get()) m->startRoutine(m->ProcessPickedImage(path));
    });
}

int GarageLiveryManager::LiveryMaxSizeForQuality() {
    const int level = QualityLevel::current();
    return level >= 3 && level <= 5 ? 256 * level + 256 : 512;
}

Routine GarageLiveryManager::ProcessPickedImage(std::string path) {
    Ref<GarageLiveryManager> self = this;
    // Lives in the coroutine's frame, so Proses can fill it by reference during the wait. If its
    // tex stays empty, no picture came out and the remaining steps are skipped.
    LiveryToko::Hasil hasil;
    co_await LiveryToko::Proses(std::move(path), TEKS, LiveryMaxSizeForQuality(), [self](const std::string& s) {
        if (GarageLiveryManager* m = self.get()) m->status(s);
    }, currentTexture, hasil);
    const std::shared_ptr<Texture2D> tex = hasil.tex;
    if (!tex) co_return;
    co_await nextFrame();
    tampilkanPratinjau(tex);
    ApplyToMotor(tex);
    // A pick started from the seat panel is saved without a press on the save button. The flag is
    // lowered first, so it serves one picture only.
    if (luarJok_) {
        luarJok_ = false;
        SimpanLuarJok();
    }
    Log::info(fmt("[Livery] ✅ Load OK — src {0}x{1} ({2}KB) → tex {3}x{4}", hasil.sisi.width, hasil.sisi.height, hasil.kb,
                  tex->width(), tex->height()));
}

void GarageLiveryManager::ApplyToMotor(const std::shared_ptr<Texture2D>& tex) {
    MotorModManager* m = motor();
    if (!m || !tex) return;
    for (LiveryPart* p : m->gameObject().getComponentsInChildren<LiveryPart>(true)) {
        if (p->type != currentType) continue;
        p->Siapkan();
        MeshRenderer* r = p->meshRenderer.get();
        // Accepts only an index the renderer really has: with two materials, 0 and 1 pass. Other
        // layers of the same type are still handled.
        if (!r || p->materialIndex < 0 || static_cast<size_t>(p->materialIndex) >= r->sharedMaterials().size()) continue;
        auto mat = r->material(p->materialIndex);
        if (!mat) continue;
        // The picture goes to the main texture and to both common property names, since shaders
        // differ in which one they sample. The white colour below keeps a tint from altering the
        // picture.
        mat->setMainTexture(tex);
        mat->setTexture("_BaseMap", tex);
        mat->setTexture("_MainTex", tex);
        mat->setColor(Color::white());
        if (mat->hasProperty("_BaseColor")) mat->setColor("_BaseColor", Color::white());
    }
}

// ------------------------------------------------------------ saving, reset

void GarageLiveryManager::hapusBerkasSlot(LiveryType type) {
    // Removes the file only; the key is the caller's task. A refused name gives no path, so
    // nothing is deleted.
    if (auto path = JalurFileLivery(motor(), type); path && Files::exists(*path)) Files::remove(*path);
}

std::optional<std::string> GarageLiveryManager::PngDari(const Texture2D& tex) {
    pixel::Image img;
    img.width = tex.width();
    img.height = tex.height();
    // Widening to size_t first keeps the product from overflowing int. A 1024 x 1024 picture needs
    // 4,194,304 bytes, four per pixel.
    img.pixels.reserve(size_t(img.width) * img.height * 4);
    // Texture rows run bottom up; the file's top down.
    const auto px = tex.getPixels32();
    // For a picture of two rows this writes row 1, then row 0.
    for (int y = img.height - 1; y >= 0; --y)
        for (int x = 0; x < img.width; ++x) {
            const Color32& c = px[size_t(y) * img.width + x];
            img.pixels.insert(img.pixels.end(), {c.r, c.g, c.b, c.a});
        }
    return ImageCodec::encodePng(img);
}

// Reads currentTexture without testing it, so callers must make sure it is set, as both of them
// do. On a failure the stored key keeps its earlier value.
bool GarageLiveryManager::tulisGambar(LiveryType type, const std::string& statusGagal) {
    MotorModManager* m = motor();
    const auto path = JalurFileLivery(m, type);
    if (!path) {
        status(TEKS_NAMA_DITOLAK);
        Log::warning("[Livery] Nama file livery ditolak: " + NamaFileLivery(m, type));
        return false;
    }
    auto png = PngDari(*currentTexture);
    // The new file replaces the old whole; the key follows only once it is written.
    if (!png || !Files::writeAll(*path, *png)) {
        status(statusGagal);
        Log::error("[Livery] Simpan gambar gagal: " + path->string());
        return false;
    }
    // Stores the bare file name instead of the full path, so the value does not depend on where
    // the data folder lies.
    PreferenceStore::shared().setString(KunciLivery(m, type), NamaFileLivery(m, type));
    return true;
}

void GarageLiveryManager::OnSaveButtonClicked() {
    MotorModManager* m = motor();
    if (!m) return;
    if (isDeletedMode) {
        Log::info("[Livery] Save diabaikan, part sudah mode Trondol.");
    } else if (currentTexture) {
        // A failed write returns with the upload panel still open, so the status line stays in
        // view.
        if (!tulisGambar(currentType, "❌ Gagal menyimpan livery. Gambar lama tetap dipakai.")) return;
        if (currentType == LiveryType::Jok && LiveryKait::shared().simpanMotifGambar)
            LiveryKait::shared().simpanMotifGambar(*m);
    } else {
        // Tested before anything changes: hapusBerkasSlot passes over a refused name silently, and
        // the key would then be written all the same.
        if (!JalurFileLivery(m, currentType)) {
            status(TEKS_NAMA_DITOLAK);
            return;
        }
        hapusBerkasSlot(currentType);
        // Saving without a picture switches the slot on with the layers' own texture, which
        // differs from a reset, where the key is removed and the slot is off.
        PreferenceStore::shared().setString(KunciLivery(m, currentType), NILAI_DEFAULT);
    }
    ZupSimpanPrefs::Minta();
    if (GameObject* g = uploadPanel.get()) g->setActive(false);
    if (GameObject* g = mainLiveryPanel.get()) g->setActive(true);
    SyncMotorVisuals();
}

void GarageLiveryManager::OnResetButtonClicked() {
    MotorModManager* m = motor();
    if (!m) return;
    isDeletedMode = true;
    if (!JalurFileLivery(m, currentType)) {
        status(TEKS_NAMA_DITOLAK);
        return;
    }
    hapusBerkasSlot(currentType);
    PreferenceStore& prefs = PreferenceStore::shared();
    const std::string kunci = KunciLivery(m, currentType);
    // A save is requested only if there was a key to remove.
    if (prefs.hasKey(kunci)) {
        prefs.deleteKey(kunci);
        ZupSimpanPrefs::Minta();
    }
    currentTexture.reset();
    tampilkanPratinjau(nullptr);
    for (LiveryPart* p : m->gameObject().getComponentsInChildren<LiveryPart>(true))
        if (p->type == currentType) {
            // Without a key a slot is off, so its layers are hidden. Seat layers are the
            // exception: they stay visible and get their original texture back.
            p->gameObject().setActive(currentType == LiveryType::Jok);
            if (currentType == LiveryType::Jok) MotorLiveryLoader::ApplyTexture(*p, p->originalTexture);
        }
    status("Reset ke Trondol / Bawaan Pabrik");
}

void GarageLiveryManager::OnBackFromUpload() {
    if (GameObject* g = uploadPanel.get()) g->setActive(false);
    if (GameObject* g = mainLiveryPanel.get()) g->setActive(true);
    SyncMotorVisuals();
}

// --------------------------------------------------------------- seat panel

bool GarageLiveryManager::SiapDariLuar() const { return motor() && isActiveAndEnabled(); }

// Sets the seat as the current slot, because another may still be selected in the menu, and raises
// the flag that makes ProcessPickedImage save the result. A request made while the gallery is busy
// is dropped.
void GarageLiveryManager::PasangGambarJokDariLuar() {
    if (!SiapDariLuar() || Gallery::shared().isBusy()) return;
    currentType = LiveryType::Jok;
    isDeletedMode = false;
    luarJok_ = true;
    startRoutine(OpenGalleryWithSafeguards());
}

// Reuses the reset, which works on currentType, so the seat must be selected first. The reset
// raises isDeletedMode; it is lowered again here because a later save would otherwise be ignored.
void GarageLiveryManager::LepasGambarJokDariLuar() {
    if (!SiapDariLuar()) return;
    currentType = LiveryType::Jok;
    luarJok_ = false;
    OnResetButtonClicked();
    isDeletedMode = false;
    SyncMotorVisuals();
    status("Gambar jok dilepas.");
}

bool GarageLiveryManager::SimpanLuarJok() {
    MotorModManager* m = motor();
    if (!m || !currentTexture) return false;
    if (!tulisGambar(LiveryType::Jok, "Gagal menyimpan gambar jok.")) {
        Log::error("[Livery] Simpan gambar jok gagal: " + NamaFileLivery(m, LiveryType::Jok));
        // The message about a refused name is the more exact one, so it is left standing; other
        // failures get the general text.
        if (Status() != TEKS_NAMA_DITOLAK) status("Gagal menyimpan gambar jok.");
        return false;
    }
    ZupSimpanPrefs::Minta();
    if (LiveryKait::shared().simpanMotifGambar) LiveryKait::shared().simpanMotifGambar(*m);
    SyncMotorVisuals();
    status("Gambar jok terpasang dan tersimpan.");
    return true;
}

}  // namespace zup::game
