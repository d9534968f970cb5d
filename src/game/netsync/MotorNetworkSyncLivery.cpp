// The livery pictures of MotorNetworkSync: the owner compresses its saved
// pictures and sends them (buffered, then once more), keeps them to answer
// requests and newcomers; a copy pulls missing ones, passes each received
// picture through the guard to the livery loader and shows the layers the
// list marks in use.
#include <algorithm>
#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "game/chassis/TrondolGameplayLoader.h"
#include "game/netsync/MotorNetworkSync.h"
#include "game/netsync/PenjagaGambar.h"
#include "game/paint/GarageLiveryManager.h"
#include "game/paint/LiveryPart.h"
#include "game/paint/MotorLiveryLoader.h"
#include "platform/core/GameObject.h"
#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageOps.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

// A saved picture is the player's own file; it may be large, never beyond this.
const ImageLimits kBatasBerkas{4096, 4096LL * 4096};

// The name comes first and the JPEG bytes second, the order in which RPC_TerimaLiveryTexture reads
// them back; changing one side alone makes every picture unreadable.
NetArray argsGambar(const std::string& nama, const std::string& jpeg) {
    return NetArray{NetValue(nama), NetValue(std::vector<uint8_t>(jpeg.begin(), jpeg.end()))};
}

int bulatGenap(float v) {
    // Halves go to the even neighbour (the default rounding mode).
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

// The longer side becomes exactly sisi and the other follows the aspect ratio, never below 1, so a
// very thin picture keeps at least one row or column. With sisi 512, 2048x1024 has ratio 2 and
// gives 512x256, while 1000x3000 gives 170.67, rounded to 171x512. A source without area gives a
// square of sisi.
std::pair<int, int> MotorNetworkSync::UkuranBaru(int w, int h, int sisi) {
    if (w <= 0 || h <= 0) return {std::max(1, sisi), std::max(1, sisi)};
    if (w < h) return {std::max(1, bulatGenap(float(w) / float(h) * float(sisi))), sisi};
    return {sisi, std::max(1, bulatGenap(float(sisi) / (float(w) / float(h))))};
}

// The caller gets a picture of the computed size in either case: when the resize fails, a plain
// one with zero colour values stands in for it.
pixel::Image MotorNetworkSync::ResizeTexture(const pixel::Image& sumber, int sisi) {
    const auto [w, h] = UkuranBaru(sumber.width, sumber.height, sisi);
    auto out = ImageOps::resizeBilinear(sumber, w, h);
    if (!out) return pixel::Image::filled(w, h, 0, 0, 0);
    // No transparency on the wire.
    for (size_t i = 3; i < out->pixels.size(); i += 4) out->pixels[i] = 255;
    // Moves the pixels out of the optional; returning *out by itself would copy the whole buffer.
    return std::move(*out);
}

// Each failure (unreadable file, unreadable picture, failed encoding) is logged here and comes
// back as nullopt, so callers just pass over that layer and go on with the next.
std::optional<std::string> MotorNetworkSync::LoadAndCompressTexture(const std::string& path) {
    auto bytes = Files::readAll(path);
    auto img = bytes ? ImageCodec::decode(*bytes, kBatasBerkas) : std::nullopt;
    if (!img || !img->valid()) {
        Log::warning("[LIVERY-SEND] Gagal load texture " + path + ": " +
                     (bytes ? "gambar tidak terbaca" : "file tidak terbaca"));
        return std::nullopt;
    }
    // Checked here because UkuranBaru would also enlarge a small picture; one within the limit on
    // both sides keeps its size.
    if (img->width > LIVERY_MAX_SIZE || img->height > LIVERY_MAX_SIZE) *img = ResizeTexture(*img, LIVERY_MAX_SIZE);
    auto jpeg = ImageCodec::encodeJpeg(*img, LIVERY_JPG_QUALITY);
    if (!jpeg) Log::warning("[LIVERY-SEND] Gagal load texture " + path + ": encode JPEG gagal");
    return jpeg;
}

Routine MotorNetworkSync::SendLiveryTexturesDelayed() {
    co_await waitSeconds(_wait15);
    MotorModManager* mm = manager();
    if (!mm) {
        Log::error("[LIVERY-SEND] MotorModManager NULL! Skip kirim livery.");
        co_return;
    }
    // The loop waits between pictures and the manager may be destroyed meanwhile. The Ref is
    // tested again at the top of each pass, before ref.get() is used for the key.
    Ref<MotorModManager> ref = mm;
    int terkirim = 0, dilewati = 0;
    // Clears what an earlier run left buffered. It has to come before the loop, since afterwards
    // it would take the new pictures too.
    hapusBuffer(RPC_LIVERY);
    const PreferenceStore& prefs = PreferenceStore::shared();
    for (LiveryType t : SemuaLivery()) {
        if (!ref) co_return;
        const std::string nama(NamaLivery(t));
        const std::string kunci = GarageLiveryManager::KunciLivery(ref.get(), t);
        if (!prefs.hasKey(kunci)) continue;
        const std::string nilai = prefs.getString(kunci);
        if (nilai == "DEFAULT") {
            Log::info(TextFormat::format(Culture::invariant(), "[LIVERY-SEND] {0}: DEFAULT, skip (pake texture bawaan)", nama));
            ++dilewati;
            continue;
        }
        const auto path = GarageLiveryManager::ResolveLiveryPath(nilai);
        if (!path || !Files::exists(*path)) {
            Log::warning(TextFormat::format(Culture::invariant(), "[LIVERY-SEND] {0}: FILE TIDAK ADA! resolved='{1}'", nama,
                                            path ? path->string() : std::string()));
            ++dilewati;
            continue;
        }
        auto jpeg = LoadAndCompressTexture(path->string());
        // A picture that fails to load counts neither as sent nor as skipped, so the two totals in
        // the log may come to less than the number of saved layers.
        if (!jpeg) continue;
        // Kept under the layer's name, so a later send replaces the earlier picture;
        // ResendLiveryTextures and the second round below both read from here.
        _liveryTextureCache[nama] = *jpeg;
        kirimKeLainBuffer(RPC_LIVERY, argsGambar(nama, *jpeg));
        ++terkirim;
        // One message per picture with a pause after it, so that several JPEGs do not leave in the
        // same frame.
        co_await waitSeconds(_wait03);
    }
    Log::info(TextFormat::format(Culture::invariant(), "[LIVERY-SEND] Selesai! Terkirim={0}, Dilewati={1}",
                                 int64_t(terkirim), int64_t(dilewati)));
    if (terkirim == 0) co_return;
    _liveryBufferTerkirim = true;
    co_await waitSeconds(5.0f);
    // A send started meanwhile may change the cache: walk a copy.
    const auto salinan = _liveryTextureCache;
    int ulang = 0;
    for (const auto& [nama, jpeg] : salinan) {
        // Not buffered this time: the first round already left a buffered copy, and another would
        // hand a newcomer each picture twice.
        kirimKeLain(RPC_LIVERY, argsGambar(nama, jpeg));
        ++ulang;
        co_await waitSeconds(_wait03);
    }
    if (ulang > 0)
        Log::info(TextFormat::format(Culture::invariant(),
                                     "[LIVERY-SEND] 🛡️ Safety re-broadcast {0} texture (Others non-buffered, 5s after initial)",
                                     int64_t(ulang)));
}

// Picks layers by the saved keys as the delayed send does, but only fills the cache and sends
// nothing. It runs through without waiting, so the plain manager pointer is enough here.
void MotorNetworkSync::RefillLiveryCache() {
    MotorModManager* mm = manager();
    if (!mm) return;
    const PreferenceStore& prefs = PreferenceStore::shared();
    for (LiveryType t : SemuaLivery()) {
        const std::string nama(NamaLivery(t));
        const std::string kunci = GarageLiveryManager::KunciLivery(mm, t);
        if (!prefs.hasKey(kunci)) continue;
        const std::string nilai = prefs.getString(kunci);
        if (nilai.empty() || nilai == "DEFAULT") continue;
        const auto path = GarageLiveryManager::ResolveLiveryPath(nilai);
        if (!path || !Files::exists(*path)) {
            Log::warning(TextFormat::format(Culture::invariant(), "[LIVERY-CACHE] {0}: FILE TIDAK ADA! resolved='{1}'", nama,
                                            path ? path->string() : std::string()));
            continue;
        }
        if (auto jpeg = LoadAndCompressTexture(path->string())) _liveryTextureCache[nama] = std::move(*jpeg);
    }
}

// Sends to one player straight from the cache. The files are read and encoded again only when the
// cache is empty, and then for all saved layers within this one call, which makes that first
// answer the slow one.
void MotorNetworkSync::ResendLiveryTextures(int aktor) {
    if (_liveryTextureCache.empty()) RefillLiveryCache();
    if (_liveryTextureCache.empty()) {
        Log::info("[LIVERY-RESEND] Tetap kosong setelah reload — ga ada livery custom untuk dikirim");
        return;
    }
    BikeNetView* v = view();
    if (!v) return;
    for (const auto& [nama, jpeg] : _liveryTextureCache) v->sendToPlayer(aktor, RPC_LIVERY, argsGambar(nama, jpeg));
}

// Only the owner's instance answers. BolehPull then decides by view and asking actor, before any
// file is read or picture sent.
void MotorNetworkSync::RPC_RequestLiveryTextures(const NetMessageInfo& info) {
    BikeNetView* v = view();
    if (!v || !v->isMine()) return;
    if (!PenjagaGambar::BolehPull(v->viewId(), info.senderActor)) return;
    ResendLiveryTextures(info.senderActor);
}

// The set is taken by value because the routine lives on across its waits, when a caller's set may
// be gone. It asks at most three times and gives up early once a request brings nothing new. If
// three layers are wanted and the owner has two, the count goes from 0 to 2 after the first
// request, stays 2 after the second, and the third pass stops.
Routine MotorNetworkSync::PullMissingLiveryTextures(std::set<LiveryType> aktif) {
    co_await waitSeconds(_wait3);
    int terakhir = -1;
    for (int percobaan = 0; percobaan < 3; ++percobaan) {
        // Fetched anew on each pass, since the view or its owner may have gone during the wait.
        BikeNetView* v = view();
        if (!v || v->ownerActor() <= 0) co_return;
        bool lengkap = true;
        // With an empty set this stays true, so a bike without active layers ends here and asks
        // for nothing.
        for (LiveryType t : aktif) lengkap = lengkap && _receivedLiveryTypes.count(std::string(NamaLivery(t)));
        if (lengkap) co_return;
        const int jumlah = int(_receivedLiveryTypes.size());
        if (percobaan >= 1 && jumlah == terakhir) {
            Log::info("[LIVERY-PULL] Owner ga punya texture tambahan buat " + gameObject().name() +
                      ", stop (sisanya default).");
            co_return;
        }
        terakhir = jumlah;
        Log::info("[LIVERY-PULL] Minta texture ke owner untuk " + gameObject().name());
        // The answers arrive as separate RPC_LIVERY messages; RPC_TerimaLiveryTexture records
        // their names in the set counted above.
        v->sendToPlayer(v->ownerActor(), RPC_MINTA_LIVERY, {});
        co_await waitSeconds(_wait25);
    }
}

// Missing or wrongly typed arguments turn into null pointers, so a malformed message ends in a log
// line instead of a read past the array.
void MotorNetworkSync::RPC_TerimaLiveryTexture(const NetArray& args, const NetMessageInfo& info) {
    const std::string* nama = !args.empty() ? args[0].asString() : nullptr;
    const std::vector<uint8_t>* bytes = args.size() >= 2 ? args[1].asByteArray() : nullptr;
    const std::string namaTeks = nama ? *nama : std::string();
    if (!bytes || bytes->empty()) {
        Log::warning("[LIVERY-RECV] ⚠️ Data " + namaTeks + " kosong, skip.");
        return;
    }
    // Only looks at the bytes inside args; the loader gets its own copy further down, once the
    // guard has let the picture pass.
    const std::string_view data(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // The sender is checked before the picture, and both before the name is parsed or the loader
    // sees any data.
    if (!PenjagaGambar::PengirimSah(view(), &info, RPC_LIVERY) || !PenjagaGambar::GambarAman(data, RPC_LIVERY)) return;
    const auto tipe = nama ? LiveryDariNama(*nama) : std::nullopt;
    if (!tipe) {
        Log::warning("[LIVERY-RECV] ❌ Enum parse GAGAL untuk '" + namaTeks + "'");
        return;
    }
    // From here on PullMissingLiveryTextures counts this layer as present and no longer asks for
    // it.
    _receivedLiveryTypes.insert(namaTeks);
    Log::info("[LIVERY-RECV] " + namaTeks + " lolos penjaga (" + std::to_string(bytes->size() / 1024) + " KB) untuk " +
              gameObject().name());
    if (auto* loader = gameObject().getComponent<MotorLiveryLoader>()) {
        loader->ApplyTextureFromNetwork(*tipe, std::string(data));
    } else {
        Log::warning("[LIVERY-RECV] ❌ MotorLiveryLoader TIDAK ADA di " + gameObject().name() + "!");
    }
}

Routine MotorNetworkSync::DelayedLiveryCleanup(std::set<LiveryType> aktif) {
    co_await nextFrame();
    co_await nextFrame();
    co_await waitSeconds(_wait03);
    const auto* trondol = gameObject().getComponent<TrondolGameplayLoader>();
    int nyala = 0, mati = 0;
    for (LiveryPart* p : gameObject().getComponentsInChildren<LiveryPart>(true)) {
        // Jok stays wanted even when the list does not name it.
        const bool mau = aktif.count(p->type) || p->type == LiveryType::Jok;
        // Hiding wins over the list: a part that is wanted but trondoled goes off and gets its own
        // log line. Without a TrondolGameplayLoader the list alone decides.
        const bool tersembunyi = trondol && trondol->IsGameObjectTrondoled(&p->gameObject());
        const bool on = mau && !tersembunyi;
        p->gameObject().setActive(on);
        if (on) {
            ++nyala;
        } else {
            ++mati;
            if (mau && tersembunyi)
                Log::info(TextFormat::format(Culture::invariant(), "[LIVERY-CLEANUP] {0} → OFF (di-TRONDOL, walau ada livery)",
                                             std::string(NamaLivery(p->type))));
        }
    }
    Log::info("[LIVERY-CLEANUP] " + gameObject().name() + ": " + std::to_string(nyala) + " ON, " + std::to_string(mati) +
              " OFF");
}

}  // namespace zup::game
