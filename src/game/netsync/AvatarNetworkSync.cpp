/*
 * Sends the owner's costume and clothing liveries to the other players and applies what arrives to
 * the copies. Once the view is bound, the owner sends the costume list buffered, then a routine
 * loads each livery into its slot and sends it unbuffered; a joining player triggers a second
 * routine that sends the slots to him alone. On a copy, onCall routes each named call to its
 * handler, which checks ownership, sender and content before touching the model. The slots keep
 * the last loaded item id and JPEG bytes, so a resend need not read the file again.
 */
#include "game/netsync/AvatarNetworkSync.h"

#include <filesystem>

#include "game/avatar/AvatarCustomizer.h"
#include "game/avatar/LiveryPakaianLoader.h"
#include "game/catalogue/MotorPartType.h"
#include "game/mount/RiderSystem.h"
#include "game/netsync/PenjagaGambar.h"
#include "game/online/PenjagaRPC.h"
#include "platform/core/GameObject.h"
#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/log/Log.h"
#include "platform/net/NetClient.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/StringUtil.h"

namespace zup::game {
namespace {

constexpr const char* kTerima = "👔 [AVATAR-TERIMA]";
const ImageLimits kBatasBerkas{4096, 4096LL * 4096};

// Whole kibibytes, rounded down, for the log only: 1023 bytes show as 0 and 2047 as 1.
std::string kib(size_t n) { return std::to_string(n / 1024); }

// The names bound to the view. onCall compares against the same five strings, so a new call has to
// be added in both places.
const std::vector<std::string> kMetode{"RPC_TerimaKostum", "RPC_ApplyAtasanLivery", "RPC_ApplyBawahanLivery",
                                       "RPC_ResetAtasanLivery", "RPC_ResetBawahanLivery"};

}  // namespace

// The default outfit is filled in before the worn items are read, so the list is built from its
// result.
std::vector<std::string> AvatarNetworkSync::BangunKostum() {
    AvatarCustomizer::IsiOutfitBawaan();
    return RiderSystem::DataKostumLokal();
}

// The look code returns the reason for refusing a list; an empty reason means the list fits its
// limits.
bool AvatarNetworkSync::DaftarAman(const std::vector<std::string>& daftar) {
    const std::string alasan = AvatarCustomizer::KostumKebesaran(daftar);
    if (alasan.empty()) return true;
    PenjagaRPC::Tolak("RPC_TerimaKostum", alasan);
    return false;
}

// Marks the look as received, takes the adjustments from the whole list, then fits the entries one
// by one. An entry is split at its first colon, so Helm:a:b gives the type Helm and the value a:b.
// Entries without a colon, with an unknown type or with the value DEFAULT are skipped and not
// counted.
int AvatarNetworkSync::ApplyKostumData(AvatarCustomizer& a, const std::vector<std::string>& daftar) {
    a.rpcDiterima = true;
    AvatarCustomizer::TerimaAturDariData(&a, &daftar);
    int n = 0;
    for (const std::string& e : daftar) {
        const size_t c = e.find(':');
        if (c == std::string::npos) continue;
        const std::string nilai = e.substr(c + 1);
        const auto tipe = TipeDariNama(std::string_view(e).substr(0, c));
        if (nilai == "DEFAULT" || !tipe) continue;
        // A shoe goes on each foot separately. The two containers are searched by name only when
        // not yet known and then remembered; a foot without a container is passed over.
        if (*tipe == MotorPartType::Sepatu) {
            if (!a.sepatuContainerL) a.sepatuContainerL = a.transform().findDeep("Wadah_Sepatu_L");
            if (!a.sepatuContainerR) a.sepatuContainerR = a.transform().findDeep("Wadah_Sepatu_R");
            if (Transform* l = a.sepatuContainerL.get()) a.EquipItemBySaklar(*tipe, nilai, l);
            if (Transform* r = a.sepatuContainerR.get()) a.EquipItemBySaklar(*tipe, nilai, r);
        } else {
            a.EquipItemBySaklar(*tipe, nilai);
        }
        Log::info("👔 [AVATAR] Equip " + e.substr(0, c) + " = " + nilai);
        ++n;
    }
    return n;
}

// Every failure gives none, so the caller has a single case to handle. The existence check takes
// an error code and so reports a file system error as absent instead of throwing.
std::optional<std::string> AvatarNetworkSync::LoadJpgFromFile(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    const auto bytes = Files::readAll(path);
    if (!bytes) {
        Log::warning("[AVATAR-SYNC] LoadJpgFromFile gagal '" + path + "': file tidak terbaca");
        return std::nullopt;
    }
    // The file is decoded and encoded anew rather than sent as it lies on disk, so what goes out
    // is JPEG at one quality whatever the saved quality was.
    auto img = ImageCodec::decode(*bytes, kBatasBerkas);
    if (!img || !img->valid()) return std::nullopt;
    return ImageCodec::encodeJpeg(*img, LIVERY_JPG_QUALITY);
}

BikeNetView* AvatarNetworkSync::view() const { return BikeNetView::of(gameObject()); }

// No view, or a view id of 0, counts as one's own. Outside a room the receiving handlers therefore
// leave the local look alone.
bool AvatarNetworkSync::milikSendiri() const {
    const BikeNetView* v = view();
    return !v || v->viewId() == 0 || v->isMine();
}

// When the hook is set its answer is final, even null; the search through the children is only for
// an unset hook.
AvatarCustomizer* AvatarNetworkSync::avatar() {
    if (CariAvatarUtama) return CariAvatarUtama(gameObject());
    return getComponentInChildren<AvatarCustomizer>(true);
}

LiveryPakaianLoader* AvatarNetworkSync::loader(bool atas) {
    if (atas) return getComponentInChildren<AtasanLiveryLoader>(true);
    return getComponentInChildren<BawahanLiveryLoader>(true);
}

void AvatarNetworkSync::onCall(const std::string& m, const NetArray& args, const NetMessageInfo& info) {
    if (m == "RPC_TerimaKostum") RPC_TerimaKostum(args, info);
    else if (m == "RPC_ApplyAtasanLivery") RPC_ApplyLivery(true, args, info);
    else if (m == "RPC_ApplyBawahanLivery") RPC_ApplyLivery(false, args, info);
    else if (m == "RPC_ResetAtasanLivery") RPC_ResetLivery(true, args, info);
    else if (m == "RPC_ResetBawahanLivery") RPC_ResetLivery(false, args, info);
}

// Nothing below runs unless the binding is reported stale, so an ordinary frame costs one check.
// Rebinding may happen more than once, which is why the first sending has its own flag.
void AvatarNetworkSync::update() {
    if (!calls_.stale(gameObject())) return;
    // The callbacks hold a Ref and ask it at each call, so they do nothing once the component is
    // gone.
    Ref<AvatarNetworkSync> self(this);
    calls_.bind(
        gameObject(), kMetode,
        [self](const std::string& m, const NetArray& a, const NetMessageInfo& i) {
            if (AvatarNetworkSync* me = self.get()) me->onCall(m, a, i);
        },
        [self](int actor) {
            // Every client hears of the newcomer, but only the owner's copy answers, so he gets
            // each livery once. The costume list is not repeated here because it was sent
            // buffered.
            AvatarNetworkSync* me = self.get();
            if (!me || me->milikSendiri() == false) return;
            const BikeNetView* v = me->view();
            if (!v || v->viewId() == 0) return;
            const NetClient* c = v->netClient();
            const NetPlayer* p = c ? c->player(actor) : nullptr;
            Log::info("[AVATAR-SYNC] Player baru: " + (p ? p->nickname : std::string()) + " — resend livery");
            me->startRoutine(me->ResendLiveryToNewPlayer(actor));
        });
    // The owner's copy sends its look once, the first frame it has its view.
    BikeNetView* v = view();
    if (terkirim_ || !v || v->viewId() == 0 || !v->isMine()) return;
    terkirim_ = true;
    const std::vector<std::string> daftar = BangunKostum();
    Log::info("👔 [AVATAR-KIRIM] Kirim " + std::to_string(daftar.size()) + " kostum: " + StringUtil::join(daftar, ", "));
    v->sendToOthersBuffered("RPC_TerimaKostum", {NetValue(daftar)});
    startRoutine(SendLiveryDelayed());
}

// Binds at once instead of waiting for the first update, so calls can be received as early as
// possible.
void AvatarNetworkSync::start() { update(); }

void AvatarNetworkSync::onDestroy() {
    calls_.release(gameObject());
    atasanItemID.clear();
    atasanBytes.clear();
    bawahanItemID.clear();
    bawahanBytes.clear();
}

// Looks up loader, worn item, saved-livery key and file in turn, and stops at the first one
// lacking. The slot is written only at the end, id and bytes together, so a failure leaves the
// earlier contents in place. The flag turns on the log lines for the first sending; refills stay
// quiet.
bool AvatarNetworkSync::isiSlot(bool atas, bool logTanpaLivery) {
    LiveryPakaianLoader* l = loader(atas);
    const char* nama = atas ? "Atasan" : "Bawahan";
    if (!l) {
        if (logTanpaLivery)
            Log::warning(std::string("[AVATAR-SYNC] ") + nama + "LiveryLoader tidak ditemukan di children!");
        return false;
    }
    const auto item = l->GetCurrentItemID();
    if (!item || item->empty()) return false;
    const std::string kunci = atas ? AtasanLiveryLoader::GetPrefKey(*item) : BawahanLiveryLoader::GetPrefKey(*item);
    if (!PreferenceStore::shared().hasKey(kunci)) {
        if (logTanpaLivery)
            Log::info(std::string("[AVATAR-SYNC] ") + nama + " '" + *item + "' tanpa livery, tidak dikirim");
        return false;
    }
    const auto path = atas ? AtasanLiveryLoader::GetFilePath(*item) : BawahanLiveryLoader::GetFilePath(*item);
    const std::string p = path ? path->string() : std::string();
    auto bytes = LoadJpgFromFile(p);
    if (!bytes) {
        if (logTanpaLivery) Log::warning(std::string("[AVATAR-SYNC] ") + nama + " jpg null! path='" + p + "'");
        return false;
    }
    (atas ? atasanItemID : bawahanItemID) = *item;
    (atas ? atasanBytes : bawahanBytes) = std::move(*bytes);
    return true;
}

void AvatarNetworkSync::RefillAtasanCache() { isiSlot(true, false); }
void AvatarNetworkSync::RefillBawahanCache() { isiSlot(false, false); }

// An actor of 0 or less means all others; a positive one, such as 3, means that player alone. The
// arguments are the item id and then the bytes, in the order RPC_ApplyLivery reads them.
void AvatarNetworkSync::kirimSlot(bool atas, int actor) {
    BikeNetView* v = view();
    if (!v) return;
    const std::string& item = atas ? atasanItemID : bawahanItemID;
    const std::string& bytes = atas ? atasanBytes : bawahanBytes;
    const NetArray args{NetValue(item), NetValue(std::vector<uint8_t>(bytes.begin(), bytes.end()))};
    const char* metode = atas ? "RPC_ApplyAtasanLivery" : "RPC_ApplyBawahanLivery";
    if (actor <= 0) {
        v->sendToOthers(metode, args);
        Log::info(std::string("[AVATAR-SYNC] Kirim ") + (atas ? "atasan" : "bawahan") + " livery '" + item + "' " +
                  kib(bytes.size()) + "KB → Others");
        return;
    }
    v->sendToPlayer(actor, metode, args);
    const NetClient* c = v->netClient();
    const NetPlayer* p = c ? c->player(actor) : nullptr;
    Log::info(std::string("[AVATAR-SYNC] Resend ") + (atas ? "atasan" : "bawahan") + " livery '" + item + "' " +
              kib(bytes.size()) + "KB → " + (p ? p->nickname : std::string()));
}

// The top goes after 1.5 s and the bottom 0.3 s later, about 1.8 s after the costume list, which
// spreads the two pictures out. A slot that cannot be filled is skipped without holding up the
// other.
Routine AvatarNetworkSync::SendLiveryDelayed() {
    co_await waitSeconds(JEDA_ATASAN);
    if (isiSlot(true, true)) kirimSlot(true, 0);
    co_await waitSeconds(JEDA_BAWAHAN);
    if (isiSlot(false, true)) kirimSlot(false, 0);
    Log::info("[AVATAR-SYNC] SendLiveryDelayed selesai.");
}

// The newcomer may leave during the two seconds, so he is looked up again after the wait. Slots
// already holding bytes are sent as they are; only empty ones are loaded from disk, and those
// still empty are skipped.
Routine AvatarNetworkSync::ResendLiveryToNewPlayer(int actor) {
    co_await waitSeconds(JEDA_PENDATANG);
    const BikeNetView* v = view();
    const NetClient* c = v ? v->netClient() : nullptr;
    const NetPlayer* p = c ? c->player(actor) : nullptr;
    if (c && (!p || p->isInactive)) co_return;
    if (atasanBytes.empty()) RefillAtasanCache();
    if (bawahanBytes.empty()) RefillBawahanCache();
    if (!atasanBytes.empty()) kirimSlot(true, actor);
    if (!bawahanBytes.empty()) kirimSlot(false, actor);
}

// The call is logged before any check, so ignored ones show up as well. Ownership, sender and size
// must all pass before the model is touched.
void AvatarNetworkSync::RPC_TerimaKostum(const NetArray& args, const NetMessageInfo& info) {
    const auto* daftar = !args.empty() ? args[0].asStringArray() : nullptr;
    const BikeNetView* v = view();
    const bool milik = milikSendiri();
    Log::info(std::string(kTerima) + " " + std::to_string(daftar ? daftar->size() : 0) + " entri, milik sendiri=" +
              (milik ? "ya" : "tidak") + ", view " + std::to_string(v ? v->viewId() : 0));
    if (milik || !daftar) return;
    if (!PenjagaRPC::DariPemilik(v, &info, "RPC_TerimaKostum")) return;
    if (!DaftarAman(*daftar)) return;
    if (AvatarCustomizer* a = avatar()) {
        const int n = ApplyKostumData(*a, *daftar);
        Log::info(std::string(kTerima) + " Selesai! " + std::to_string(n) + " item kostum di-apply ke remote player.");
        // Fitting the costume may have replaced the clothing, so both livery loaders are told to
        // put their pictures back, the top one through a routine and the bottom one directly.
        if (auto* l = getComponentInChildren<AtasanLiveryLoader>(true)) l->startRoutine(l->ReapplyNextFrame());
        if (auto* l = getComponentInChildren<BawahanLiveryLoader>(true)) l->ReapplyOnPartChange();
        return;
    }
    Log::warning(std::string(kTerima) + " AvatarCustomizer NULL! Coba tunggu dan retry...");
    // The look component may not be there yet when the buffered call arrives. The routine takes
    // the list by value, because the call's arguments need not live until it resumes.
    startRoutine(RetryApplyKostum(*daftar));
}

// Looks again on the next frame and once more half a second later, then gives up with an error.
Routine AvatarNetworkSync::RetryApplyKostum(std::vector<std::string> daftar) {
    co_await nextFrame();
    AvatarCustomizer* a = avatar();
    if (!a) {
        co_await waitSeconds(0.5f);
        a = avatar();
    }
    if (!a) {
        Log::error(std::string(kTerima) + " AvatarCustomizer TETAP NULL setelah retry!");
        co_return;
    }
    Log::info(std::string(kTerima) + " Retry berhasil! Apply kostum sekarang.");
    const int n = ApplyKostumData(*a, daftar);
    Log::info(std::string(kTerima) + " Selesai! " + std::to_string(n) + " item kostum di-apply ke remote player.");
}

void AvatarNetworkSync::RPC_ApplyLivery(bool atas, const NetArray& args, const NetMessageInfo& info) {
    if (milikSendiri()) return;
    const char* konteks = atas ? "RPC_ApplyAtasanLivery" : "RPC_ApplyBawahanLivery";
    const std::string* item = !args.empty() ? args[0].asString() : nullptr;
    const std::vector<uint8_t>* raw = args.size() > 1 ? args[1].asByteArray() : nullptr;
    // A missing byte argument stays apart from an empty one: bytes is null only for the former.
    // The view below points into this string, which therefore has to outlive the checks.
    const std::string isi = raw ? std::string(raw->begin(), raw->end()) : std::string();
    const std::string* bytes = raw ? &isi : nullptr;
    const std::string_view data = isi;
    // The sender is checked before the picture, so a call from anyone else is dropped without
    // examining its data.
    if (!PenjagaGambar::PengirimSah(view(), &info, konteks)) return;
    if (!PenjagaGambar::GambarAman(bytes ? &data : nullptr, konteks)) return;
    // With the guard active an id must have 1 to 64 bytes: 64 pass, 65 are refused. With it off, a
    // missing id is passed on as an empty string.
    if (PenjagaGambar::Aktif && (!item || item->empty() || item->size() > kIdLiveryMaks)) {
        PenjagaGambar::Tolak(konteks, "item id kosong atau terlalu panjang");
        return;
    }
    const std::string id = item ? *item : std::string();
    Log::info(std::string("[AVATAR-SYNC] ") + konteks + " DITERIMA! item='" + id + "' " +
              (bytes ? kib(bytes->size()) : std::string()) + "KB");
    if (LiveryPakaianLoader* l = loader(atas)) {
        l->ApplyTextureFromNetwork(id, bytes ? *bytes : std::string());
        return;
    }
    Log::warning(std::string("[AVATAR-SYNC] ") + (atas ? "Atasan" : "Bawahan") +
                 "LiveryLoader tidak ditemukan saat apply livery!");
}

// Only the owner's call resets a copy. A missing id reaches the loader as an empty string.
void AvatarNetworkSync::RPC_ResetLivery(bool atas, const NetArray& args, const NetMessageInfo& info) {
    if (milikSendiri()) return;
    if (!PenjagaRPC::DariPemilik(view(), &info, atas ? "RPC_ResetAtasanLivery" : "RPC_ResetBawahanLivery")) return;
    const std::string* item = !args.empty() ? args[0].asString() : nullptr;
    if (LiveryPakaianLoader* l = loader(atas)) l->ResetTexture(item ? *item : std::string());
}

}  // namespace zup::game
