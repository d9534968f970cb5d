/*
 * Ties a bike's component to the room client and carries its modification list between the owner's
 * copy and the others. start() picks the side by ownership: the owner sends his list as a player
 * property and as a buffered call, while a remote copy looks for one in its instantiation data,
 * then in the owner's property, and at last asks the owner for it. Calls and property changes can
 * arrive between those steps, so the routes share _rpcReceived, which is checked again after each
 * wait before a list is applied. update() binds again when the view's binding goes stale, and
 * onDestroy() undoes both the call binding and the listener.
 */
#include "game/netsync/MotorNetworkSync.h"

#include "game/catalogue/MotorModManager.h"
#include "game/online/PenjagaRPC.h"
#include "game/ride/BikeNetworkSetup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/net/NetClient.h"
#include "platform/text/StringUtil.h"
#include "platform/text/TextFormat.h"

namespace zup::game {

// The room client's property changes, for the bike's copy.
struct MotorNetworkSync::Dengar : NetClientListener {
    explicit Dengar(MotorNetworkSync* s) : self(s) {}
    // The client is given a plain pointer to this listener, so the way back to the component goes
    // through a Ref that is tested on each notification.
    Ref<MotorNetworkSync> self;
    void onPlayerPropertiesUpdate(const NetPlayer& target, const NetTable& changed) override {
        if (MotorNetworkSync* s = self.get()) s->saatPropertiBerubah(target, changed);
    }
};

// One table shared by all bikes, built on first use and handed out by reference so that other
// features can fill it. Any entry may be unset, so test a function before calling it.
MotorNetworkSync::Kait& MotorNetworkSync::kait() {
    static Kait k;
    return k;
}

MotorNetworkSync::MotorNetworkSync() = default;

MotorNetworkSync::~MotorNetworkSync() {
    // The client must let go of the listener before the unique_ptr frees it. After onDestroy()
    // dengarDi_ is null, so the removal does not run twice.
    if (dengarDi_ && dengar_) dengarDi_->removeListener(dengar_.get());
}

MotorModManager* MotorNetworkSync::manager() const { return const_cast<GameObject&>(gameObject()).getComponent<MotorModManager>(); }

BikeNetView* MotorNetworkSync::view() const { return BikeNetView::of(gameObject()); }

// Null without a view or without a client behind it. Callers have to allow for both, and the
// sending helpers then fall back to the view or do nothing.
NetClient* MotorNetworkSync::klien() const {
    BikeNetView* v = view();
    return v ? v->netClient() : nullptr;
}

bool MotorNetworkSync::milikSaya() const {
    BikeNetView* v = view();
    return v && v->isMine();
}

std::string MotorNetworkSync::namaAktor(int aktor) const {
    NetClient* c = klien();
    const NetPlayer* p = c ? c->player(aktor) : nullptr;
    // An actor the client does not know is still named for the log: actor 7 becomes "#7".
    return p ? p->nickname : "#" + std::to_string(aktor);
}

// The whole list travels as one argument, a string array in args[0], which is where
// RPC_TerimaModifan reads it. Passing the entries as separate arguments would make the receiver
// drop the call.
NetArray MotorNetworkSync::argsDaftar(const std::vector<std::string>& daftar) {
    NetArray a;
    a.push_back(NetValue(daftar));
    return a;
}

// ---------------------------------------------------------------- binding

void MotorNetworkSync::ikat() {
    // The callbacks outlive this call, so they hold a Ref and test it rather than keep the bare
    // this pointer.
    Ref<MotorNetworkSync> self = this;
    calls_.bind(
        gameObject(), {RPC_MODIFAN, RPC_MINTA_MODIF, RPC_LIVERY, RPC_MINTA_LIVERY},
        [self](const std::string& m, const NetArray& args, const NetMessageInfo& info) {
            if (MotorNetworkSync* s = self.get()) s->terimaPanggilan(m, args, info);
        },
        [self](int aktor) {
            MotorNetworkSync* s = self.get();
            // Only the owner's copy answers a joining player; otherwise the remote copies in the
            // room would send the same bike's list as well.
            if (s && s->milikSaya()) s->startRoutine(s->ResendToNewPlayer(aktor));
        });
    NetClient* c = klien();
    // ikat() runs again on each rebinding, so the listener is replaced only when the client
    // differs; the same client keeps its one registration. The old listener is removed before
    // reset() frees it.
    if (c != dengarDi_) {
        if (dengarDi_ && dengar_) dengarDi_->removeListener(dengar_.get());
        dengar_.reset();
        dengarDi_ = c;
        if (c) {
            dengar_ = std::make_unique<Dengar>(this);
            c->addListener(dengar_.get());
        }
    }
}

void MotorNetworkSync::start() {
    BikeNetView* v = view();
    // Without a view id mulai_ stays false, and update() calls start() again once the binding
    // reads as stale.
    if (!v || v->viewId() == 0) return;
    // From here on a stale binding leads update() to ikat() alone, so the first send or the first
    // load is not started over.
    mulai_ = true;
    ikat();
    // The object's creation and the component's start come together here.
    if (v->isMine()) {
        if (!isDataSent) SendModData();
        return;
    }
    // start() can be reached from update() too. These flags keep a copy that has its list, or is
    // already looking for one, from starting a second search.
    if (_rpcReceived || _loadStarted) return;
    _loadStarted = true;
    if (!TryLoadFromInstantiationData()) startRoutine(LoadModDataFromOwner());
}

void MotorNetworkSync::update() {
    if (!calls_.stale(gameObject())) return;
    if (!mulai_) {
        // A view bound after the first frame: start as at creation.
        start();
        return;
    }
    ikat();
}

void MotorNetworkSync::onDestroy() {
    // Calls are released first so that none is delivered while the listener is being taken down.
    // Clearing dengarDi_ last tells the destructor that nothing is left to remove.
    calls_.release(gameObject());
    if (dengarDi_ && dengar_) dengarDi_->removeListener(dengar_.get());
    dengar_.reset();
    dengarDi_ = nullptr;
}

void MotorNetworkSync::terimaPanggilan(const std::string& m, const NetArray& args, const NetMessageInfo& info) {
    // Names other than these four fall through without effect. A new call needs its name here and
    // in the list given to calls_.bind in ikat().
    if (m == RPC_MODIFAN) RPC_TerimaModifan(args, info);
    else if (m == RPC_MINTA_MODIF) RPC_RequestModData(info);
    else if (m == RPC_LIVERY) RPC_TerimaLiveryTexture(args, info);
    else if (m == RPC_MINTA_LIVERY) RPC_RequestLiveryTextures(info);
}

// ---------------------------------------------------------------- sending

void MotorNetworkSync::kirimKeLainBuffer(const std::string& method, const NetArray& args) {
    BikeNetView* v = view();
    if (!v) return;
    // Every buffered copy stays for joiners (the view's own buffered send keeps only the last).
    if (NetClient* c = klien()) c->rpc(v->viewId(), method, RpcTarget::OthersBuffered, args);
    else v->sendToOthers(method, args);
}

void MotorNetworkSync::kirimKeLain(const std::string& method, const NetArray& args) {
    if (BikeNetView* v = view()) v->sendToOthers(method, args);
}

void MotorNetworkSync::hapusBuffer(const std::string& method) {
    BikeNetView* v = view();
    if (NetClient* c = klien(); c && v) c->removeBufferedRpcs(v->viewId(), method);
}

void MotorNetworkSync::aturProperti(const std::string& joined) {
    // The property belongs to the player and not to the bike, and the key holds one list: a new
    // value replaces the former one. Remote copies find it through the view's owner actor.
    if (NetClient* c = klien()) c->setLocalPlayerProperties({{MOD_DATA_KEY, NetValue(joined)}});
}

void MotorNetworkSync::SendModData() {
    if (isDataSent) return;
    auto daftar = BuildModData();
    // isDataSent stays false here, so a later call can try again once there is something to send.
    if (!daftar || daftar->empty()) {
        Log::info("[NETWORK] Tidak ada data modif untuk dikirim");
        return;
    }
    // The room keeps no longer property and the others refuse a longer list: send what fits.
    if (const size_t buang = PangkasDaftar(*daftar))
        Log::warning("[SYNC] daftar modif " + gameObject().name() + " kepanjangan, " + std::to_string(buang) +
                     " entri terakhir tidak dikirim");
    // Trimming works from the end, so it leaves nothing when the first entry alone is over the
    // byte limit.
    if (daftar->empty()) return;
    const std::string joined = StringUtil::join(*daftar, "||");
    aturProperti(joined);
    // Withdrawing the earlier buffered lists has to come before the new send, or the new call
    // would be removed with them.
    if (JoinHemat) hapusBuffer(RPC_MODIFAN);
    kirimKeLainBuffer(RPC_MODIFAN, argsDaftar(*daftar));
    isDataSent = true;
    Log::info("[SYNC] " + std::to_string(daftar->size()) + " data modif dikirim untuk " + gameObject().name() + " (" +
              std::to_string(joined.size()) + " chars)");
    startRoutine(SendLiveryTexturesDelayed());
}

void MotorNetworkSync::KirimUlangModifan() {
    BikeNetView* v = view();
    NetClient* c = klien();
    // Without a client the view's own connection state decides; with one, the client must also be
    // ready and in the room.
    if (!v || !v->isMine() || !v->connectedInRoom() || (c && !(c->isConnectedAndReady() && c->inRoom()))) return;
    // SendModData() returns at once while this flag is set, so it is cleared only after the checks
    // above have passed. A refused resend leaves the state as it was.
    isDataSent = false;
    SendModData();
}

void MotorNetworkSync::SyncFlyToNetwork(bool on) {
    BikeNetView* v = view();
    NetClient* c = klien();
    if (!v || v->viewId() == 0 || !v->connectedInRoom() || (c && !c->isConnectedAndReady()) || !v->isMine()) return;
    // Players who join later miss this call; they learn the pose from the FLY entry that
    // BuildModData() puts in the list.
    v->sendToOthers(RPC_FLY, NetArray{NetValue(on)});
}

// ---------------------------------------------------------------- remote copy

bool MotorNetworkSync::TryLoadFromInstantiationData() {
    const auto* setup = gameObject().getComponent<BikeNetworkSetup>();
    if (!setup || setup->dataModif.empty()) return false;
    auto daftar = Pecah(setup->dataModif);
    if (daftar.empty()) return false;
    // An oversized list counts as none: the false sends start() on to LoadModDataFromOwner().
    if (!DaftarMuat(daftar, "instantiationData")) return false;
    startRoutine(TerapkanTertunda(std::move(daftar)));
    return true;
}

// The list is taken by value because the routine must own it across the two frames. A list that
// arrives by another route meanwhile wins, and this one is dropped.
Routine MotorNetworkSync::TerapkanTertunda(std::vector<std::string> daftar) {
    co_await nextFrame();
    co_await nextFrame();
    if (_rpcReceived) co_return;
    Log::info("[SYNC] Data modif dari spawn " + namaAktor(view() ? view()->ownerActor() : 0) + " untuk " +
              gameObject().name() + " (" + std::to_string(daftar.size()) + " entri)");
    ProcessModData(daftar);
}

// No client, an unknown owner, a missing or non-text property and an oversized list all give none,
// so the caller can simply try again later.
std::optional<std::vector<std::string>> MotorNetworkSync::propertiPemilik() const {
    BikeNetView* v = view();
    NetClient* c = klien();
    const NetPlayer* p = c && v ? c->player(v->ownerActor()) : nullptr;
    if (!p) return std::nullopt;
    auto it = p->customProperties.find(MOD_DATA_KEY);
    const std::string* s = it == p->customProperties.end() ? nullptr : it->second.asString();
    if (!s || s->empty()) return std::nullopt;
    auto daftar = Pecah(*s);
    if (daftar.empty() || !DaftarMuat(daftar, MOD_DATA_KEY)) return std::nullopt;
    return daftar;
}

// Counted from the start, the property is read at 0.3 s and again at 2.3 s; then the owner is
// asked, and the last look comes at 5.3 s. Each wait lets other routes run, hence the repeated
// _rpcReceived test. If all of this fails, a later call or property change can still deliver the
// list.
Routine MotorNetworkSync::LoadModDataFromOwner() {
    co_await waitSeconds(_wait03);
    if (_rpcReceived) {
        Log::info("[SYNC] Data sudah diterima via RPC untuk " + gameObject().name());
        co_return;
    }
    auto terapkan = [this](const std::vector<std::string>& d) {
        Log::info("[SYNC] Data modif dari properti " + namaAktor(view() ? view()->ownerActor() : 0) + " untuk " +
                  gameObject().name() + " (" + std::to_string(d.size()) + " entri)");
        ProcessModData(d);
    };
    if (auto d = propertiPemilik()) {
        terapkan(*d);
        co_return;
    }
    co_await waitSeconds(_wait2);
    if (_rpcReceived) co_return;
    if (auto d = propertiPemilik()) {
        terapkan(*d);
        co_return;
    }
    if (BikeNetView* v = view()) {
        Log::info("[SYNC-PULL] Minta langsung dari owner " + namaAktor(v->ownerActor()));
        // The answer does not come back to this routine: it arrives as RPC_TerimaModifan, which
        // applies the list and sets _rpcReceived.
        v->sendToPlayer(v->ownerActor(), RPC_MINTA_MODIF, {});
    }
    co_await waitSeconds(_wait3);
    if (_rpcReceived) co_return;
    if (auto d = propertiPemilik()) terapkan(*d);
}

void MotorNetworkSync::saatPropertiBerubah(const NetPlayer& pemain, const NetTable& berubah) {
    BikeNetView* v = view();
    // The client reports property changes of any player, so those of players other than this
    // bike's owner are dropped, as are the owner's own on his copy.
    if (!v || v->isMine() || pemain.actorNumber != v->ownerActor()) return;
    auto it = berubah.find(MOD_DATA_KEY);
    const std::string* s = it == berubah.end() ? nullptr : it->second.asString();
    if (!s || s->empty()) return;
    auto daftar = Pecah(*s);
    if (daftar.empty() || !DaftarMuat(daftar, MOD_DATA_KEY)) return;
    if (_rpcReceived) {
        ProsesBoncengSusulan(&daftar);
    } else {
        Log::info("[SYNC] Data modif dari properti " + pemain.nickname + " untuk " + gameObject().name() + " (" +
                  std::to_string(daftar.size()) + " entri)");
        ProcessModData(daftar);
    }
}

void MotorNetworkSync::RPC_TerimaModifan(const NetArray& args, const NetMessageInfo& info) {
    // The sender is checked before the arguments are looked at, so a list from someone other than
    // the owner is turned away whatever it holds.
    if (!PenjagaRPC::DariPemilik(view(), &info, RPC_MODIFAN)) return;
    const std::vector<std::string>* daftar = args.empty() ? nullptr : args[0].asStringArray();
    if (!daftar || !DaftarMuat(*daftar, RPC_MODIFAN)) return;
    if (milikSaya()) return;
    if (_rpcReceived) {
        Log::info("[RPC-RECV] Data sudah ada, skip duplicate RPC dari " + namaAktor(info.senderActor));
        ProsesBoncengSusulan(daftar);
        ProsesLakbanSusulan(daftar);
        return;
    }
    Log::info("[RPC-RECV] Data modif dari " + namaAktor(info.senderActor) + " untuk " + gameObject().name() + " (" +
              std::to_string(daftar->size()) + " entri)");
    ProcessModData(*daftar);
}

void MotorNetworkSync::RPC_RequestModData(const NetMessageInfo& info) {
    if (!milikSaya()) return;
    // Each request makes a whole list: one answer per requester within the pause.
    const float kini = Time::realtimeSinceStartup();
    // The pause runs from the last answer, not from the last request. After an answer at 100 s, a
    // request at 112 s is refused (12 < 20) and one at 120 s is answered.
    if (auto it = mintaModifTerakhir_.find(info.senderActor);
        it != mintaModifTerakhir_.end() && kini - it->second < kJedaMintaModif) {
        PenjagaRPC::Tolak(RPC_MINTA_MODIF,
                          TextFormat::format(Culture::invariant(), "peminta #{0} minta lagi {1:0.0} dtk (< {2})",
                                             int64_t(info.senderActor), double(kini - it->second),
                                             int64_t(kJedaMintaModif)));
        return;
    }
    auto daftar = BuildModData();
    if (!daftar || daftar->empty()) {
        Log::info("[REQUEST] Tidak ada data untuk dikirim ke " + namaAktor(info.senderActor));
        return;
    }
    // Keeps the map from growing without end as actors come and go. Clearing it forgets the
    // running pauses, so those requesters may be answered early once.
    if (mintaModifTerakhir_.size() > 512) mintaModifTerakhir_.clear();
    mintaModifTerakhir_[info.senderActor] = kini;
    if (BikeNetView* v = view()) v->sendToPlayer(info.senderActor, RPC_MODIFAN, argsDaftar(*daftar));
}

Routine MotorNetworkSync::ResendToNewPlayer(int aktor) {
    // The player is looked up after the wait, since he may have left during it. Without a client
    // that cannot be known, and the send goes ahead.
    co_await waitSeconds(_wait3);
    NetClient* c = klien();
    const NetPlayer* p = c ? c->player(aktor) : nullptr;
    if (c && (!p || p->isInactive)) {
        Log::info("[RE-SEND] Player sudah tidak aktif, skip");
        co_return;
    }
    const std::string nama = p ? p->nickname : "#" + std::to_string(aktor);
    auto daftar = BuildModData();
    if (!daftar || daftar->empty()) co_return;
    const std::string joined = StringUtil::join(*daftar, "||");
    const NetPlayer* saya = c ? c->localPlayer() : nullptr;
    const NetValue* lama = nullptr;
    if (saya)
        if (auto it = saya->customProperties.find(MOD_DATA_KEY); it != saya->customProperties.end()) lama = &it->second;
    // With JoinHemat on, the property is written only when its text differs from the stored one,
    // which saves the room an update on each join.
    if (!JoinHemat || !lama || !lama->asString() || *lama->asString() != joined) aturProperti(joined);
    // With JoinHemat the list goes to the joiner alone. Otherwise all the others get it, and
    // copies that already have a list treat it as a late one.
    if (JoinHemat) {
        if (BikeNetView* v = view()) v->sendToPlayer(aktor, RPC_MODIFAN, argsDaftar(*daftar));
    } else {
        kirimKeLain(RPC_MODIFAN, argsDaftar(*daftar));
    }
    Log::info("[RE-SEND] Data dikirim ulang setelah " + nama + " join");
    co_await waitSeconds(_wait1);
    if (JoinHemat && _liveryBufferTerkirim) {
        Log::info("[RE-SEND] 📦 Livery tidak dikirim ulang ke " + nama +
                  " — sudah lewat buffer (pull watchdog jaga kalau miss)");
        co_return;
    }
    ResendLiveryTextures(aktor);
}

}  // namespace zup::game
