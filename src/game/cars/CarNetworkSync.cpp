/*
 * Carries a car's parts, colours, finishes and liveries from its owner to the other players in a
 * room. The owner sends a list of "name:value" texts, both as a player property and as a buffered
 * call, and then the livery pictures one by one as JPEG. On the receiving side the call or the
 * property may come first; _received makes sure the list is applied once, while pictures arrive
 * separately and do not depend on it. Newcomers are also sent both directly. CarNetworkSetup adds
 * the components needed and quiets a remote car's cameras, listeners and physics.
 */
#include "game/cars/CarNetworkSync.h"

#include <cmath>

#include "game/cars/CarColorLoader.h"
#include "game/cars/CarLiveryLoader.h"
#include "game/cars/CarModManager.h"
#include "game/cars/PaintablePartMobil.h"
#include "game/netsync/PenjagaGambar.h"
#include "game/online/PenjagaRPC.h"
#include "game/paint/GarageLiveryManager.h"
#include "game/paint/LiveryType.h"
#include "game/ride/RideBody.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/GameObject.h"
#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageOps.h"
#include "platform/log/Log.h"
#include "platform/net/NetClient.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/Camera.h"
#include "platform/text/NumberParse.h"
#include "platform/text/StringUtil.h"

namespace zup::game {

namespace {

// A saved picture is the player's own file; it may be large, never beyond this.
const ImageLimits kBatasBerkas{4096, 4096LL * 4096};

// The object itself wins, then its children, then its parents, so the sync component need not sit
// on the same object as the others. The const_cast is there because const methods call this to get
// mutable components.
template <class T>
T* cari(const GameObject& go) {
    auto& g = const_cast<GameObject&>(go);
    if (T* c = g.getComponent<T>()) return c;
    if (T* c = g.getComponentInChildren<T>(true)) return c;
    return g.getComponentInParent<T>(true);
}

// The whole list is one argument, so the receiver reads it from args[0].
NetArray argsDaftar(const std::vector<std::string>& d) { return NetArray{NetValue(d)}; }

// The order is slot name, then bytes, as RPC_TerimaCarLivery reads them.
NetArray argsGambar(const std::string& nama, const std::string& jpeg) {
    return NetArray{NetValue(nama), NetValue(std::vector<uint8_t>(jpeg.begin(), jpeg.end()))};
}

// Undoes the "||" join of SendModData and drops empty pieces: "A:1||||B:2" gives "A:1" and "B:2".
std::vector<std::string> pecah(const std::string& s) {
    std::vector<std::string> out;
    size_t awal = 0;
    // After a trailing "||" awal equals the size; substr allows that and gives an empty piece,
    // which is dropped.
    while (awal <= s.size()) {
        const size_t at = s.find("||", awal);
        const std::string bagian = s.substr(awal, at == std::string::npos ? std::string::npos : at - awal);
        if (!bagian.empty()) out.push_back(bagian);
        if (at == std::string::npos) break;
        awal = at + 2;
    }
    return out;
}

}  // namespace


CarModManager* CarNetworkSync::manager() const { return cari<CarModManager>(gameObject()); }
CarColorLoader* CarNetworkSync::warna() const { return cari<CarColorLoader>(gameObject()); }
CarLiveryLoader* CarNetworkSync::livery() const { return cari<CarLiveryLoader>(gameObject()); }
BikeNetView* CarNetworkSync::view() const { return BikeNetView::of(gameObject()); }

NetClient* CarNetworkSync::klien() const {
    BikeNetView* v = view();
    return v ? v->netClient() : nullptr;
}

void CarNetworkSync::ikat() {
    // The handlers hold a Ref and check it, since they may be called after this component is gone.
    Ref<CarNetworkSync> self = this;
    calls_.bind(
        gameObject(), {RPC_MOD, RPC_LIVERY},
        [self](const std::string& m, const NetArray& args, const NetMessageInfo& info) {
            CarNetworkSync* s = self.get();
            if (!s) return;
            if (m == RPC_MOD) s->RPC_TerimaCarMod(args, info);
            else if (m == RPC_LIVERY) s->RPC_TerimaCarLivery(args, info);
        },
        [self](int aktor) {
            CarNetworkSync* s = self.get();
            BikeNetView* v = s ? s->view() : nullptr;
            // Only the owner answers a newcomer; otherwise each client with a copy of this car
            // would send its own answer.
            if (v && v->isMine()) s->startRoutine(s->KirimKePendatang(aktor));
        });
}

void CarNetworkSync::start() {
    BikeNetView* v = view();
    // Without a view id mulai_ stays false, so update can call start again once the view is bound.
    if (!v || v->viewId() == 0) return;
    mulai_ = true;
    ikat();
    if (v->isMine()) {
        SendModData();
        return;
    }
    // A list that has already come makes the wait needless, and _loadStarted keeps a second
    // BacaPemilik from starting.
    if (_received || _loadStarted) return;
    _loadStarted = true;
    startRoutine(BacaPemilik());
}

void CarNetworkSync::update() {
    if (!calls_.stale(gameObject())) return;
    // A view bound after the first frame: start as at creation.
    if (!mulai_) {
        start();
        return;
    }
    // Already started, so only the handlers are bound again and nothing is sent twice.
    ikat();
}

void CarNetworkSync::onDestroy() { calls_.release(gameObject()); }

std::optional<std::vector<std::string>> CarNetworkSync::BuildModData() const {
    const CarModManager* m = manager();
    if (!m) return std::nullopt;
    const std::string car = m->CarID();
    const PreferenceStore& prefs = PreferenceStore::shared();
    std::vector<std::string> out;
    for (const CarModSlot& s : m->modSlots) {
        const std::string kunci = CarModManager::KunciPilihan(car, s.partType);
        // Same rule as LoadSpecificSlot: a stored text wins over the factory part even when empty.
        // A bare slot then adds no entry.
        const std::string id = prefs.hasKey(kunci) ? prefs.getString(kunci) : s.defaultPartID;
        if (!id.empty()) out.push_back(NamaCarPart(s.partType) + ":" + id);
    }
    for (LiveryType t : SemuaLivery()) {
        const std::string nama(NamaLivery(t));
        // ACTIVE says only that a key is stored. The picture itself goes out through KirimLivery.
        const bool ada = prefs.hasKey(CarLiveryLoader::Kunci(car, t));
        out.push_back("LIVERY_" + nama + (ada ? ":ACTIVE" : ":NONE"));
    }
    // Counts the enum by number from 0 up to and including Rangka, so a paint type numbered after
    // Rangka would not be sent.
    for (int i = 0; i <= static_cast<int>(CarPaintType::Rangka); ++i) {
        const std::string area = NamaArea(static_cast<CarPaintType>(i));
        if (const std::string k = CarColorLoader::KunciWarna(car, area); prefs.hasKey(k))
            out.push_back("COLOR_" + area + ":" + prefs.getString(k));
        if (const std::string k = CarColorLoader::KunciFinish(car, area); prefs.hasKey(k))
            out.push_back("FINISH_" + area + ":" + std::to_string(prefs.getInt(k, 0)));
    }
    return out;
}

void CarNetworkSync::SendModData() {
    if (_sent) return;
    const auto daftar = BuildModData();
    // Returns before _sent is set, so a call made while there is no manager or nothing to send can
    // be repeated later.
    if (!daftar || daftar->empty()) return;
    if (NetClient* c = klien()) {
        // The property serves a receiver that has not had the call: propertiPemilik reads it under
        // the same key and splits it at the same "||".
        c->setLocalPlayerProperties({{CAR_MOD_KEY, NetValue(StringUtil::join(*daftar, "||"))}});
        if (BikeNetView* v = view()) c->rpc(v->viewId(), RPC_MOD, RpcTarget::OthersBuffered, argsDaftar(*daftar));
    } else if (BikeNetView* v = view()) {
        v->sendToOthersBuffered(RPC_MOD, argsDaftar(*daftar));
    }
    _sent = true;
    startRoutine(KirimLivery());
}

Routine CarNetworkSync::KirimLivery() {
    co_await waitSeconds(_wait15);
    const CarModManager* m = manager();
    if (!m) co_return;
    const std::string car = m->CarID();
    BikeNetView* v = view();
    NetClient* c = klien();
    // Pictures buffered earlier are removed first, or a later joiner would get them as well as the
    // new ones.
    if (c && v) c->removeBufferedRpcs(v->viewId(), RPC_LIVERY);
    for (LiveryType tipe : SemuaLivery()) {
        const PreferenceStore& prefs = PreferenceStore::shared();
        const std::string kunci = CarLiveryLoader::Kunci(car, tipe);
        // A stored default value is treated like no key: there is no picture to send.
        if (!prefs.hasKey(kunci) || prefs.getString(kunci) == GarageLiveryManager::NILAI_DEFAULT) continue;
        const auto path = GarageLiveryManager::ResolveLiveryPath(prefs.getString(kunci));
        if (!path || !Files::exists(*path)) continue;
        const auto jpeg = LoadAndCompress(path->string());
        if (!jpeg) continue;
        const std::string nama(NamaLivery(tipe));
        // Kept even when there is no client to send through; KirimKePendatang sends newcomers the
        // pictures from this cache without reading the files again.
        _liveryCache[nama] = *jpeg;
        // Fetched again because the wait in the previous round gave the view or the client time to
        // go away.
        v = view();
        c = klien();
        if (c && v) c->rpc(v->viewId(), RPC_LIVERY, RpcTarget::OthersBuffered, argsGambar(nama, *jpeg));
        co_await waitSeconds(_wait03);
    }
}

// Gives the longer side the length sisi and scales the other by the aspect ratio. With sisi 1024,
// 2000x1000 becomes 1024x512 and 1000x2000 becomes 512x1024. A very thin picture such as 4096x1
// would round to 0, so the short side is held at 1 or more.
std::pair<int, int> CarNetworkSync::UkuranBaru(int w, int h, int sisi) {
    if (w <= 0 || h <= 0) return {std::max(1, sisi), std::max(1, sisi)};
    const float aspek = float(w) / float(h);
    // Halves go to the even neighbour (the default rounding mode).
    if (w < h) return {std::max(1, int(std::nearbyint(aspek * float(sisi)))), sisi};
    return {sisi, std::max(1, int(std::nearbyint(float(sisi) / aspek)))};
}

pixel::Image CarNetworkSync::Resize(const pixel::Image& sumber, int sisi) {
    const auto [w, h] = UkuranBaru(sumber.width, sumber.height, sisi);
    auto out = ImageOps::resizeBilinear(sumber, w, h);
    // A failed resize gives a black picture of the target size, so callers always get an image
    // back.
    if (!out) return pixel::Image::filled(w, h, 0, 0, 0);
    // Pixels are four bytes each with alpha last, so starting at 3 and stepping by 4 makes the
    // picture fully opaque.
    for (size_t i = 3; i < out->pixels.size(); i += 4) out->pixels[i] = 255;
    return std::move(*out);
}

std::optional<std::string> CarNetworkSync::LoadAndCompress(const std::string& path) {
    const auto bytes = Files::readAll(path);
    // kBatasBerkas limits the picture the decoder will accept; a refused or broken one ends as
    // nullopt, like an unreadable file.
    auto img = bytes ? ImageCodec::decode(*bytes, kBatasBerkas) : std::nullopt;
    if (!img || !img->valid()) {
        if (!bytes) Log::warning("[CarLivery-Net] gagal load " + path + ": file tidak terbaca");
        return std::nullopt;
    }
    // Only shrinks: a picture with both sides within the limit is encoded at its own size.
    if (img->width > LIVERY_MAX_SIZE || img->height > LIVERY_MAX_SIZE) *img = Resize(*img, LIVERY_MAX_SIZE);
    auto jpeg = ImageCodec::encodeJpeg(*img, LIVERY_JPG_QUALITY);
    if (!jpeg) Log::warning("[CarLivery-Net] gagal load " + path + ": encode JPEG gagal");
    return jpeg;
}

std::optional<std::vector<std::string>> CarNetworkSync::propertiPemilik() const {
    BikeNetView* v = view();
    NetClient* c = klien();
    const NetPlayer* p = c && v ? c->player(v->ownerActor()) : nullptr;
    if (!p) return std::nullopt;
    auto it = p->customProperties.find(CAR_MOD_KEY);
    const std::string* s = it == p->customProperties.end() ? nullptr : it->second.asString();
    // A missing or empty property gives nullopt, which BacaPemilik takes as "not there yet" and
    // not as a car without parts.
    if (!s || s->empty()) return std::nullopt;
    return pecah(*s);
}

Routine CarNetworkSync::BacaPemilik() {
    co_await waitSeconds(_wait03);
    if (_received) co_return;
    if (auto d = propertiPemilik()) {
        ProcessModData(&*d);
        co_return;
    }
    // A second and last try, for a property that had not arrived at the first. _received is tested
    // after each wait because the call may have been applied in the meantime.
    co_await waitSeconds(_wait2);
    if (_received) co_return;
    if (auto d = propertiPemilik()) ProcessModData(&*d);
}

void CarNetworkSync::RPC_TerimaCarMod(const NetArray& args, const NetMessageInfo& info) {
    // A call that fails this check is dropped before its arguments are read.
    if (!PenjagaRPC::DariPemilik(view(), &info, RPC_MOD)) return;
    if (_received) return;
    const std::vector<std::string>* daftar = args.empty() ? nullptr : args[0].asStringArray();
    ProcessModData(daftar);
}

void CarNetworkSync::ProcessModData(const std::vector<std::string>* data) {
    // A null list returns before _received is set, so a call without a usable list does not block
    // a later one.
    if (!data || _received) return;
    _received = true;
    CarModManager* m = manager();
    if (!m) {
        // Not consumed: a later delivery may still apply.
        _received = false;
        return;
    }
    CarColorLoader* w = warna();
    for (const std::string& e : *data) {
        // Only the first colon splits, so a value may contain colons: "COLOR_X:a:b" gives the
        // value "a:b". An entry without a colon is passed over.
        const size_t titik = e.find(':');
        if (titik == std::string::npos) continue;
        const std::string nama = e.substr(0, titik);
        const std::string nilai = e.substr(titik + 1);
        // These entries carry no picture; liveries are applied in RPC_TerimaCarLivery.
        if (nama.starts_with("LIVERY_")) continue;
        if (nama.starts_with("COLOR_")) {
            // 6 is the length of "COLOR_", as 7 is that of "FINISH_" below; the numbers must
            // change together with the prefixes.
            if (w) w->ApplyColorFromNetwork(nama.substr(6), nilai);
        } else if (nama.starts_with("FINISH_")) {
            const auto n = NumberParse::parseInt32(nilai);
            if (w && n) w->ApplyFinishFromNetwork(nama.substr(7), *n);
        } else if (const auto tipe = CarPartDariNama(nama)) {
            m->EquipPartByIDFromNetwork(*tipe, nilai);
        }
    }
}

void CarNetworkSync::RPC_TerimaCarLivery(const NetArray& args, const NetMessageInfo& info) {
    const std::string* nama = !args.empty() ? args[0].asString() : nullptr;
    const std::vector<uint8_t>* bytes = args.size() >= 2 ? args[1].asByteArray() : nullptr;
    if (!bytes || bytes->empty()) return;
    // A view over the bytes held in args, without a copy, so it must not outlive this call. The
    // loader is given a string of its own at the end.
    const std::string_view data(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // The sender is tested first, and the || skips the look at the picture when the sender is
    // refused.
    if (!PenjagaGambar::PengirimSah(view(), &info, RPC_LIVERY) || !PenjagaGambar::GambarAman(data, RPC_LIVERY)) return;
    const auto tipe = nama ? LiveryDariNama(*nama) : std::nullopt;
    if (!tipe) {
        // A sender repeating a bad slot gets one line every few seconds; every refusal is counted.
        int dibuang = 0;
        if (PenjagaRPC::BarisTolak(RPC_LIVERY, info.senderActor, dibuang))
            PenjagaGambar::Tolak(RPC_LIVERY, "aktor #" + std::to_string(info.senderActor) + " kirim slot livery tidak dikenal" +
                                                 PenjagaRPC::SisaDibuang(dibuang));
        else
            ++PenjagaGambar::JumlahDitolak;
        return;
    }
    if (CarLiveryLoader* l = livery()) l->ApplyTextureFromNetwork(*tipe, std::string(data));
}

Routine CarNetworkSync::KirimKePendatang(int aktor) {
    co_await waitSeconds(_wait3);
    NetClient* c = klien();
    const NetPlayer* p = c ? c->player(aktor) : nullptr;
    // With a client, a player who has left or is inactive during the wait gets nothing. Without
    // one this test does not apply, and the sends rely on the view alone.
    if (c && (!p || p->isInactive)) co_return;
    // Built from the preferences as they are now, not from the list SendModData sent earlier.
    if (auto d = BuildModData(); d && !d->empty())
        if (BikeNetView* v = view()) v->sendToPlayer(aktor, RPC_MOD, argsDaftar(*d));
    co_await waitSeconds(_wait1);
    // Holds only the pictures KirimLivery has encoded so far.
    for (const auto& [nama, jpeg] : _liveryCache)
        if (BikeNetView* v = view()) v->sendToPlayer(aktor, RPC_LIVERY, argsGambar(nama, jpeg));
}

// ------------------------------------------------------------------ puppet

void CarNetworkSetup::awake() {
    // Added only where missing, so a car whose template already carries these components does not
    // get a second set.
    if (!getComponent<CarNetworkSync>()) gameObject().addComponent<CarNetworkSync>();
    if (!getComponent<CarLiveryLoader>()) gameObject().addComponent<CarLiveryLoader>();
}

void CarNetworkSetup::start() {
    BikeNetView* v = BikeNetView::of(gameObject());
    // The player's own car, and a car without a view id or outside a room, keeps its cameras,
    // sound and physics.
    if (!v || v->viewId() == 0 || !v->connectedInRoom() || v->isMine()) return;
    NetClient* c = v->netClient();
    // Only a client that is present but not ready, or not in a room, stops the setup; a view
    // without a client goes on.
    if (c && !(c->isConnectedAndReady() && c->inRoom())) return;
    // The car controller kit's driving component and the rigid-body stream come with driving;
    // until then the first body below is made kinematic.
    if (RideBody* b = gameObject().getComponentInChildren<RideBody>(true)) b->setKinematic(true);
    // The cameras and listeners under a remote car would otherwise compete with those of the local
    // player.
    for (Camera* cam : gameObject().getComponentsInChildren<Camera>(true)) cam->setEnabled(false);
    for (AudioListenerComponent* l : gameObject().getComponentsInChildren<AudioListenerComponent>(true)) l->setEnabled(false);
    boneka_ = true;
    Log::info("🚗 [CarNetworkSetup] Mobil remote '" + gameObject().name() +
              "' → puppet (controller/RBView/kamera/audio OFF, kinematic).");
}

}  // namespace zup::game
