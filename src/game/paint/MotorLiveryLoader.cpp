/*
 * Puts livery pictures on a bike's layers, from files named by saved keys on a local bike and from
 * received bytes on a remote one. Received bytes are decoded and applied at once if the slot's
 * layers exist; otherwise they wait in a queue that a routine retries until a time limit. Each
 * applied network picture is remembered by slot and put back several times by a second routine, in
 * case something else changes the layer. Pictures reach a layer through ApplyTexture, where a hook
 * may take them over, and onDestroy takes them off the bike's own material copies.
 */
#include "game/paint/MotorLiveryLoader.h"

#include <algorithm>

#include "game/avatar/LiveryPakaianLoader.h"
#include "game/catalogue/MotorModManager.h"
#include "game/paint/GarageLiveryManager.h"
#include "game/paint/LiveryKait.h"
#include "game/paint/LiveryPart.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

// Pictures from files and rooms are untrusted: no more than the shop ever writes, with room to spare.
const ImageLimits kBatasGambar{4096, 4096LL * 4096};

}  // namespace

namespace {

// Returns null when decoding fails, a side is not positive or the pixel data does not load, so
// callers get either a complete named texture or none.
std::shared_ptr<Texture2D> gambar(const std::string& bytes, const std::string& nama, const ImageLimits& batas) {
    auto rows = ImageCodec::decodeBottomUp(bytes, batas);
    if (!rows || rows->width <= 0 || rows->height <= 0) return nullptr;
    auto t = std::make_shared<Texture2D>(rows->width, rows->height);
    if (!t->loadRawTextureData(rows->rgba)) return nullptr;
    t->apply();
    t->setName(nama);
    return t;
}

}  // namespace

std::shared_ptr<Texture2D> MotorLiveryLoader::BuatGambar(const std::string& bytes, const std::string& nama) {
    return gambar(bytes, nama, kBatasGambar);
}

std::shared_ptr<Texture2D> MotorLiveryLoader::BuatGambarJaringan(const std::string& bytes, const std::string& nama) {
    // A body that disagrees with its header allocates no more than the guard let through.
    static const ImageLimits batas{kSisiJaringan, std::int64_t(kSisiJaringan) * kSisiJaringan};
    return gambar(bytes, nama, batas);
}

bool MotorLiveryLoader::Remote() const {
    const BikeNetView* view = BikeNetView::of(gameObject());
    return view && view->connectedInRoom() && view->viewId() != 0 && !view->isMine();
}

void MotorLiveryLoader::start() {
    modManager = getComponent<MotorModManager>();
    if (!modManager) return;
    if (Remote()) {
        Log::info("[LIVERY] Motor remote " + gameObject().name() + ", skip LoadAllLiveries — nunggu data network");
        return;
    }
    LoadAllLiveries();
}

// Filtering comes first, so Siapkan runs only on the layers that are returned; without a type, all
// of them are.
std::vector<LiveryPart*> MotorLiveryLoader::layers(std::optional<LiveryType> type) const {
    std::vector<LiveryPart*> out = gameObject().getComponentsInChildren<LiveryPart>(true);
    if (type) std::erase_if(out, [&](LiveryPart* p) { return p->type != *type; });
    for (LiveryPart* p : out) p->Siapkan();
    return out;
}

// A missing hook, bike id, file or "hiddenIDs" array gives an empty list, which IsPartTrondoled
// reads as nothing hidden. Entries that are not strings are skipped.
std::vector<std::string> MotorLiveryLoader::GetTrondolHiddenIDs() const {
    std::vector<std::string> ids;
    const LiveryKait& k = LiveryKait::shared();
    const auto bike = k.idTrondolMotor ? k.idTrondolMotor(gameObject()) : std::nullopt;
    if (!bike) return ids;
    auto path = AppFolders::shared().join(AppFolder::Data, "trondol_" + *bike + ".json");
    auto text = path ? Files::readAll(*path) : std::nullopt;
    if (!text) return ids;
    auto json = JsonValue::parse(*text);
    const JsonValue* list = json && json->isObject() ? json->find("hiddenIDs") : nullptr;
    if (!list || !list->isArray()) return ids;
    for (size_t i = 0; i < list->size(); ++i)
        if (auto s = list->at(i).asString()) ids.emplace_back(*s);
    return ids;
}

bool MotorLiveryLoader::IsPartTrondoled(const GameObject& obj, const std::vector<std::string>& hiddenIDs) {
    if (hiddenIDs.empty()) return false;
    const LiveryKait& k = LiveryKait::shared();
    if (!k.idPanel) return false;
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        // The nearest object with a panel id, starting at the layer itself, settles the answer. If
        // the layer sits under panel "a" inside panel "b" and only "b" is listed, the result is
        // false.
        if (auto id = k.idPanel(t->gameObject()))
            return std::find(hiddenIDs.begin(), hiddenIDs.end(), *id) != hiddenIDs.end();
    }
    return false;
}

bool MotorLiveryLoader::tersembunyiLoader(const GameObject& obj) const {
    const LiveryKait& k = LiveryKait::shared();
    return k.loaderSembunyikan && k.loaderSembunyikan(gameObject(), obj);
}

void MotorLiveryLoader::LoadAllLiveries() {
    MotorModManager* motor = modManager.get();
    const std::vector<std::string> hidden = GetTrondolHiddenIDs();
    // Must run before the loop below, which looks up the keys this step may move.
    GarageLiveryManager::MigrasiKunciJokLama(motor);
    const PreferenceStore& prefs = PreferenceStore::shared();
    for (LiveryPart* part : layers()) {
        const std::string kunci = GarageLiveryManager::KunciLivery(motor, part->type);
        // A covered layer is just not switched on; its picture is still applied below, so it is in
        // place if the layer is shown later.
        const bool tertutup = IsPartTrondoled(part->gameObject(), hidden);
        if (!prefs.hasKey(kunci)) {
            // With no saved key, Jok stays visible with its present look, while the other slots
            // are overlays that are switched off.
            if (part->type == LiveryType::Jok) {
                if (!tertutup) part->gameObject().setActive(true);
            } else {
                part->gameObject().setActive(false);
            }
            continue;
        }
        if (!tertutup) part->gameObject().setActive(true);
        const std::string nilai = prefs.getString(kunci);
        if (nilai != GarageLiveryManager::NILAI_DEFAULT) {
            const auto path = GarageLiveryManager::ResolveLiveryPath(nilai);
            if (path && Files::exists(*path)) {
                auto bytes = Files::readAll(*path);
                auto tex = bytes ? BuatGambar(*bytes, std::string(NamaLivery(part->type))) : nullptr;
                if (tex) {
                    ApplyTexture(*part, tex);
                    continue;
                }
                Log::warning("[LIVERY] Gagal load file " + path->string() + ": " +
                             (bytes ? "gambar tidak terbaca" : "file tidak terbaca"));
            }
        }
        // Reached for the default value as well as for a file that is missing, unreadable or not
        // decodable; each ends with the layer's original texture.
        ApplyTexture(*part, part->originalTexture);
    }
}

// The hook is asked only about a real picture, and when it returns true the layer is left to it. A
// null texture goes straight to TerapkanGambar.
void MotorLiveryLoader::ApplyTexture(LiveryPart& part, const std::shared_ptr<Texture>& tex) {
    part.Siapkan();
    const LiveryKait& k = LiveryKait::shared();
    if (tex && k.tahanLivery && k.tahanLivery(part, tex)) return;
    part.TerapkanGambar(tex);
}

void MotorLiveryLoader::ApplyTextureFromNetwork(LiveryType type, const std::string& jpgData) {
    if (TryApplyTextureNow(type, jpgData)) {
        // An older picture of this slot may still be queued; left there, the retry would paint it
        // over the newer one.
        _pendingTextures.erase(type);
        return;
    }
    Log::warning(TextFormat::format(Culture::invariant(), "[LIVERY-NET] {0} parts belum ready, queue retry...",
                                    std::string(NamaLivery(type))));
    // One entry per slot, so a later picture replaces an earlier one still waiting. A single retry
    // routine serves the whole queue.
    _pendingTextures[type] = jpgData;
    if (!retry_.isRunning()) retry_ = startRoutine(RetryPendingTextures());
}

// False means only that the slot has no layers yet and the bytes are worth queueing; true means
// they are finished with, applied or not.
bool MotorLiveryLoader::TryApplyTextureNow(LiveryType type, const std::string& jpgData) {
    const auto parts = layers(type);
    if (parts.empty()) return false;
    const std::string nama = TextFormat::format(Culture::invariant(), "net_{0}", std::string(NamaLivery(type)));
    auto tex = BuatGambarJaringan(jpgData, nama);
    if (!tex) {
        Log::warning(TextFormat::format(Culture::invariant(), "[LIVERY-NET] Gagal decode texture {0}!",
                                        std::string(NamaLivery(type))));
        // Bytes that do not decode now would not decode later either, so they are reported as done
        // and stay out of the queue.
        return true;
    }
    for (LiveryPart* p : parts) {
        // A layer the hook wants hidden still receives the texture but is not switched on.
        if (!tersembunyiLoader(p->gameObject())) p->gameObject().setActive(true);
        ApplyTexture(*p, tex);
    }
    // All layers of the slot share this one texture, kept here for the reassert passes and
    // GambarJaringan.
    _appliedNetTextures[type] = tex;
    StartReassert();
    if (LiveryKait::shared().buildPengembangan)
        Log::info(TextFormat::format(Culture::invariant(), "[LIVERY-NET] {0} texture applied ke {1} part(s) ({2}KB, {3}x{4})",
                                     std::string(NamaLivery(type)), static_cast<int>(parts.size()),
                                     static_cast<int64_t>(jpgData.size() / 1024), tex->width(), tex->height()));
    return true;
}

Routine MotorLiveryLoader::RetryPendingTextures() {
    const float mulai = Time::time();
    while (!_pendingTextures.empty() && Time::time() - mulai < kBatasAntre) {
        co_await waitSeconds(_retryWaitInterval);
        _doneTypesCache.clear();
        // A copy: applying may queue nothing new, but never iterate what we erase from.
        const auto antre = _pendingTextures;
        for (const auto& [type, bytes] : antre)
            if (TryApplyTextureNow(type, bytes)) _doneTypesCache.push_back(type);
        // Erasing waits until the pass is over, and slots whose layers are still absent stay
        // queued for the next one.
        for (LiveryType t : _doneTypesCache) {
            _pendingTextures.erase(t);
            if (LiveryKait::shared().buildPengembangan)
                Log::info(TextFormat::format(Culture::invariant(), "[LIVERY-NET] 🔁 Retry sukses untuk {0} di '{1}' (delay {2:F1}s)",
                                             std::string(NamaLivery(t)), gameObject().name(), Time::time() - mulai));
        }
    }
    // Empty when the loop ended because everything was handled; after the time limit it holds the
    // slots that never found a layer.
    for (const auto& [type, bytes] : _pendingTextures)
        Log::warning(TextFormat::format(Culture::invariant(),
                                        "[LIVERY-NET] {0} dibuang setelah {1} detik: part tidak pernah muncul di '{2}' atau motor tidak punya slot ini",
                                        std::string(NamaLivery(type)), static_cast<int>(kBatasAntre), gameObject().name()));
    _pendingTextures.clear();
    retry_ = {};
}

// Restarting gives the newest picture the full number of passes instead of what was left of the
// previous run.
void MotorLiveryLoader::StartReassert() {
    if (reassert_.isRunning()) stopRoutine(reassert_);
    reassert_ = startRoutine(ReassertLoop());
}

Routine MotorLiveryLoader::ReassertLoop() {
    for (int i = 0; i < kUlangReassert; ++i) {
        co_await waitSeconds(_reassertInterval);
        if (_appliedNetTextures.empty()) break;
        ReapplyNetworkLiveries();
    }
    reassert_ = {};
}

void MotorLiveryLoader::ReapplyNetworkLiveries() {
    const auto parts = layers();
    if (parts.empty()) return;
    const LiveryKait& k = LiveryKait::shared();
    // Hiding comes before the check for network pictures, so a call on a bike without any still
    // applies the hook's choice.
    if (k.loaderSembunyikan)
        for (LiveryPart* p : parts)
            if (p->gameObject().activeSelf() && tersembunyiLoader(p->gameObject())) p->gameObject().setActive(false);
    if (_appliedNetTextures.empty()) return;
    for (const auto& [type, tex] : _appliedNetTextures) {
        if (!tex) continue;
        // Inactive layers are passed over, so this repaint never switches a layer on.
        for (LiveryPart* p : parts)
            if (p->type == type && !tersembunyiLoader(p->gameObject()) && p->gameObject().activeInHierarchy())
                ApplyTexture(*p, tex);
    }
}

std::shared_ptr<Texture> MotorLiveryLoader::GambarJaringan(LiveryType type) const {
    auto it = _appliedNetTextures.find(type);
    return it == _appliedNetTextures.end() ? nullptr : it->second;
}

void MotorLiveryLoader::onDestroy() {
    // Stopped before the maps are cleared, so no later pass runs on a bike that is going away.
    if (reassert_.isRunning()) stopRoutine(reassert_);
    _appliedNetTextures.clear();
    _pendingTextures.clear();
    // Our pictures and material copies go with the bike; a layer's own texture stays.
    for (LiveryPart* p : gameObject().getComponentsInChildren<LiveryPart>(true)) {
        MeshRenderer* r = p->meshRenderer.get();
        // The index is checked against the renderer's present material list, as it is used to
        // subscript that list just below.
        if (!r || p->materialIndex < 0 || static_cast<size_t>(p->materialIndex) >= r->sharedMaterials().size()) continue;
        // Only a material copy made for this renderer is changed; editing a shared material would
        // alter other objects that use it.
        if (!r->hasInstancedMaterial(p->materialIndex)) continue;
        auto m = r->sharedMaterials()[static_cast<size_t>(p->materialIndex)];
        if (!m) continue;
        // Pictures made by this loader carry a name, such as "Behel" from a file or "net_Behel"
        // from a room, so an unnamed texture is not taken for one of them.
        if (auto t = m->mainTexture(); t && t != p->originalTexture && !t->name().empty()) {
            m->setMainTexture(nullptr);
            if (m->hasProperty("_BaseMap")) m->setTexture("_BaseMap", nullptr);
        }
    }
}

void LiveryCleanupBoot::AutoCleanup() {
    // While connected, no files are cleaned up; if the hook is not set, the cleanup goes ahead.
    if (terhubung && terhubung()) return;
    AtasanLiveryLoader::CleanupOrphanFiles();
    BawahanLiveryLoader::CleanupOrphanFiles();
    GarageLiveryManager::CleanupOrphanGarageFiles();
}

}  // namespace zup::game
