/*
 * Turns player codes into fingerprints and looks them up in one set, which is filled from the
 * preference cache in awake and replaced whenever a list text is accepted. Control runs from awake
 * to start, then through the download into ParseAndApply, which saves the set, settles the local
 * flag and publishes it to the room client. Joins re-enter through the listener and update keeps
 * that listener on the current client. The set and its two flags are shared with the inline
 * answers in the header.
 */
#include "game/online/CreatorManager.h"

#include "game/online/PlayerCodeManager.h"
#include "game/shell/ShellHttp.h"
#include "game/shell/ZupAlamat.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/json/JsonValue.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/TextFormat.h"
#include "platform/text/Regex.h"

namespace zup::game {

namespace {

std::string kecil(std::string_view s) { return StringUtil::toLowerInvariant(s); }

}  // namespace

// ---------------------------------------------------------------- lifecycle

std::string CreatorManager::AlamatBawaan() {
    // The light build reads the same list: no light-build copy of it exists.
    std::string folder = ZupAlamat::Ambil(ZupAlamat::BERKAS);
    // No file host gives an empty address, which makes DownloadWhitelist stop at its first check
    // and leaves the cached set in use.
    if (folder.empty()) return {};
    if (folder.back() != '/') folder += '/';
    return folder + NAMA_BERKAS;
}

void CreatorManager::AutoBootstrap() {
    // An instance already marked for destruction doesn't count as present, so a replacement is
    // made instead of relying on one about to go.
    if (CreatorManager* m = Instance.get(); m && !m->isDestroyPending()) return;
    GameObject* go = GameObject::create(NAMA_OBJEK);
    go->addComponent<CreatorManager>();
}

void CreatorManager::awake() {
    if (!claimSingleton(Instance, this)) return;
    dontDestroyOnLoad(&gameObject());
    // An address set before awake is kept. The cache must be loaded before the status is
    // evaluated, because the evaluation searches the set; no event is raised here.
    if (jsonUrl.empty()) jsonUrl = AlamatBawaan();
    LoadCache();
    EvaluateLocalStatus(false);
    PakaiKlien(nullptr);
}

void CreatorManager::start() {
    if (unduhOtomatis) startRoutine(DownloadWhitelist());
}

void CreatorManager::onDestroy() {
    // A client handed in from outside is unhooked directly. The game's own is unhooked only while
    // it is still the current one, since a replaced client is already destroyed and klien_ would
    // dangle.
    if (klien_ && (!klienSendiri_ || klien_ == KlienMabar::adaKlien())) klien_->removeListener(&pengamat_);
    klien_ = nullptr;
    if (Instance.get() == this) Instance.reset();
}

void CreatorManager::PakaiKlien(NetClient* klien) {
    // The old ownership flag is saved before it is overwritten, because the unhooking below must
    // judge the previous client, not the new one. Passing null returns to following the game's
    // client; passing the client already in use changes nothing but the flag.
    const bool klienSendiriLama = klienSendiri_;
    klienSendiri_ = klien == nullptr;
    NetClient* baru = klien ? klien : KlienMabar::adaKlien();
    if (baru == klien_) return;
    if (klien_ && klien_ == KlienMabar::adaKlien()) klien_->removeListener(&pengamat_);
    else if (klien_ && !klienSendiriLama) klien_->removeListener(&pengamat_);
    klien_ = baru;
    if (klien_) klien_->addListener(&pengamat_);
}

NetClient* CreatorManager::Klien() {
    // The game's client is made on first use, after this service, and replaced only by
    // destroying the old one (its listeners go with it): follow it without touching the old.
    if (klienSendiri_ && klien_ != KlienMabar::adaKlien()) {
        klien_ = KlienMabar::adaKlien();
        if (klien_) klien_->addListener(&pengamat_);
    }
    return klien_;
}

// Polled each frame so that a client created later gets the listener without anyone having to
// announce it.
void CreatorManager::update() { Klien(); }

// ---------------------------------------------------------------- room

void PengamatKreator::onJoinedRoom() {
    if (pemilik_) pemilik_->PushPropIfNeeded();
}

void PengamatKreator::onPlayerPropertiesUpdate(const NetPlayer&, const NetTable& changed) {
    // Looks for the key alone, whatever its value, so a removal reported under that key raises the
    // event too.
    if (changed.count(CreatorManager::PROP_CREATOR)) CreatorManager::OnCreatorStatusChanged.raise();
}

// Brings the published property in line with a freshly evaluated status and writes only on a
// mismatch, so repeated calls are harmless. It raises no event itself.
void CreatorManager::PushPropIfNeeded() {
    EvaluateLocalStatus(false);
    NetClient* k = Klien();
    if (!k) return;
    const bool ada = k->localPlayerProperties().count(PROP_CREATOR) > 0;
    if (_localIsCreator && !ada) {
        k->setLocalPlayerProperties({{PROP_CREATOR, NetValue(int32_t(1))}});
        Log::info(TextFormat::format("[CREATOR] Push prop creatorTier=1 (inRoom={0} — di luar room = ke-cache, kebawa pas join).",
                         k->inRoom() ? "True" : "False"));
    } else if (!_localIsCreator && ada) {
        // An empty NetValue stands for removal: creatorTier is taken away rather than set to 0.
        k->setLocalPlayerProperties({{PROP_CREATOR, NetValue()}});
        Log::info("[CREATOR] Clear prop creatorTier (bukan creator).");
    }
}

// ---------------------------------------------------------------- status

void CreatorManager::RefreshLocalStatus() {
    EvaluateLocalStatus(true);
    PushPropIfNeeded();
}

void CreatorManager::EvaluateLocalStatus(bool kabari) {
    std::string kode;
    if (PlayerCodeManager* p = PlayerCodeManager::Instance.get()) kode = p->MyCode();
    // Falls back to the stored code when the code service doesn't exist yet or has none. If both
    // are empty the player is not a creator.
    if (kode.empty()) kode = PreferenceStore::shared().getString(PlayerCodeManager::PREFS_KEY, "");
    const bool baru = !kode.empty() && Memuat(ZupKodeSamar::SidikCreator(kode));
    const bool lama = _localIsCreator;
    _localIsCreator = baru;
    if (baru && !lama) Log::info("[CREATOR] 🎬 Status Creator AKTIF untuk code " + kode + "!");
    if (!baru && lama) Log::warning("[CREATOR] Status Creator DICABUT (id ga ada di whitelist terbaru).");
    // With kabari set, the event goes out even when the status stayed the same, because a new list
    // can change the answers about other players.
    if (kabari) OnCreatorStatusChanged.raise();
}

// ---------------------------------------------------------------- the set and its cache

void CreatorManager::Tambah(std::string sidik) {
    // Only a whole fingerprint: anything else could never match a code, and a "|" would split the cache.
    if (sidik.size() != size_t(PANJANG_SIDIK) || Memuat(sidik)) return;
    // Uppercase hex is refused here, so callers must lowercase ready-made fingerprints first.
    for (char c : sidik)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return;
    _whitelist.push_back(std::move(sidik));
}

void CreatorManager::LoadCache() {
    const std::string teks = PreferenceStore::shared().getString(CACHE_KEY, "");
    if (teks.empty()) return;
    for (const std::string& potong : StringUtil::split(teks, "|")) {
        const std::string_view p = StringUtil::trim(potong);
        if (p.empty()) continue;
        // An older build cached plain codes; anything but a fingerprint's length is one.
        Tambah(p.size() == PANJANG_SIDIK ? kecil(p) : ZupKodeSamar::SidikCreator(p));
    }
    // An empty or wholly rejected cache leaves the list unloaded; IsCreatorPlayer then accepts a
    // remote player's creatorTier without checking his id.
    _whitelistLoaded = !_whitelist.empty();
    Log::info(TextFormat::format("[CREATOR] Cache loaded: {0} id.", Jumlah()));
}

void CreatorManager::SaveCache() {
    std::string teks;
    for (const auto& s : _whitelist) {
        if (!teks.empty()) teks += '|';
        teks += s;
    }
    PreferenceStore::shared().setString(CACHE_KEY, teks);
    ZupSimpanPrefs::Minta();
}

// ---------------------------------------------------------------- the list file

std::string CreatorManager::Bersihkan(std::string_view teks) {
    // Cuts away whatever surrounds the outermost braces, then drops trailing commas. For example
    // x{"h":["a",],}y becomes {"h":["a",],}, then {"h":["a",]} after the brace pattern and
    // {"h":["a"]} after the bracket pattern. Text without a brace pair passes through uncut.
    const auto awal = teks.find('{');
    const auto akhir = teks.rfind('}');
    if (awal != std::string_view::npos && akhir != std::string_view::npos && akhir > awal)
        teks = teks.substr(awal, akhir - awal + 1);
    std::string s(teks);
    static const auto kurawal = Regex::compile(R"(,\s*})");
    static const auto siku = Regex::compile(R"(,\s*\])");
    if (kurawal) s = kurawal->replace(s, "}");
    if (siku) s = siku->replace(s, "]");
    return s;
}

bool CreatorManager::ParseAndApply(std::string_view teks) {
    const auto v = JsonValue::parse(Bersihkan(teks));
    const JsonValue* creators = v && v->isObject() ? v->find("creators") : nullptr;
    const JsonValue* h = v && v->isObject() ? v->find("h") : nullptr;
    if (!v || !v->isObject()) {
        Log::warning("[CREATOR] JSON whitelist kosong / format salah — keep cache lama.");
        return false;
    }
    // All refusals come before the set is cleared, so a bad text leaves the set, the flags and the
    // cache as they were. One array is enough: the other may be absent or null.
    if ((creators && !creators->isArray() && !creators->isNull()) || (h && !h->isArray() && !h->isNull())) {
        Log::warning("[CREATOR] Parse whitelist error: daftar bukan array — keep cache lama.");
        return false;
    }
    if ((!creators || creators->isNull()) && (!h || h->isNull())) {
        Log::warning("[CREATOR] JSON whitelist kosong / format salah — keep cache lama.");
        return false;
    }
    // The new list replaces the old one, so ids missing from it lose their status. An empty array
    // is accepted as well and leaves a loaded set of 0.
    _whitelist.clear();
    if (creators && creators->isArray()) {
        for (std::size_t i = 0; i < creators->size(); ++i) {
            const JsonValue& e = creators->at(i);
            const JsonValue* id = e.isObject() ? e.find("id") : nullptr;
            const auto s = id ? id->asString() : std::nullopt;
            // Entries under "creators" carry plain ids and are fingerprinted here, while "h" below
            // holds finished fingerprints that need just trimming and lowercasing. An id present
            // in both is stored once, since Tambah skips repeats.
            if (s && !s->empty()) Tambah(ZupKodeSamar::SidikCreator(*s));
        }
    }
    if (h && h->isArray()) {
        for (std::size_t i = 0; i < h->size(); ++i) {
            const auto s = h->at(i).asString();
            if (s) Tambah(kecil(StringUtil::trim(*s)));
        }
    }
    SaveCache();
    _whitelistLoaded = true;
    Log::info(TextFormat::format("[CREATOR] ✅ Whitelist loaded: {0} creator.", Jumlah()));
    // The event is raised before the property is published, so its listeners already see the new
    // set and local flag.
    EvaluateLocalStatus(true);
    PushPropIfNeeded();
    return true;
}

Routine CreatorManager::DownloadWhitelist() {
    if (jsonUrl.empty()) {
        Log::warning(TextFormat::format("[CREATOR] Whitelist offline — pakai cache terakhir ({0} id).", Jumlah()));
        co_return;
    }
    for (int percobaan = 1; percobaan <= PERCOBAAN; ++percobaan) {
        HttpRequest req;
        // The tick count makes the address differ between attempts, so a cache keyed by address
        // won't hand back an old list.
        req.url = jsonUrl + "?t=" + std::to_string(Clock::current()->localNow().ticks());
        req.timeout = std::chrono::milliseconds(BATAS_WAKTU_MS);
        req.maxBodyBytes = 1 << 20;
        HttpTask task = ShellHttp::client().send(std::move(req));
        // The request is pumped from inside the wait condition. Holding a pointer to task works
        // because it lives in the coroutine's frame for the whole wait.
        co_await waitUntil([t = &task] {
            ShellHttp::pump();
            return t->isDone();
        });
        const HttpResponse& r = task.response();
        if (r.succeeded()) {
            // A successful response ends the routine even if its text is refused; the retry is for
            // failed requests.
            ParseAndApply(r.body);
            co_return;
        }
        const std::string galat = r.error != HttpError::None ? (r.errorText.empty() ? httpErrorName(r.error) : r.errorText)
                                                             : "HTTP/1.1 " + std::to_string(r.status);
        Log::warning(TextFormat::format("[CREATOR] Download whitelist gagal (attempt {0}): {1}", percobaan, galat));
        // The pause follows the last attempt too, so the offline warning comes 15 seconds after
        // the second failure.
        co_await waitSeconds(JEDA_ULANG);
    }
    Log::warning(TextFormat::format("[CREATOR] Whitelist offline — pakai cache terakhir ({0} id).", Jumlah()));
}

}  // namespace zup::game
