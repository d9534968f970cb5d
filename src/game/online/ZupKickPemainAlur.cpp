// The kick tool in its scene: the periodic check, the panel's rows, asking and
// confirming, event 177 both ways, the kicked player's way out and the host's
// watch over players who do not leave.
#include <algorithm>

#include "game/online/KlienMabar.h"
#include "game/online/ZupKickPemain.h"
#include "game/online/ZupRoomPrivat.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupLite.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/device/Clipboard.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

void saatSceneDimuat(Scene scene, LoadSceneMode mode) {
    // Additive loads leave the online map in place, and a living Instance means the tool is
    // already there.
    if (mode != LoadSceneMode::Single || !ZupKickPemain::FITUR_AKTIF || ZupKickPemain::Instance) return;
    if (!scene.name().starts_with("InGameMabar")) return;
    GameObject::create(ZupKickPemain::NAMA_OBJEK)->addComponent<ZupKickPemain>();
}

bool aktif(const Ref<GameObject>& go) { return go && go->activeSelf(); }

}  // namespace

ZupKickPemain::Kait& ZupKickPemain::kait() {
    static Kait k;
    return k;
}

void ZupKickPemain::Pasang() {
    static EventToken token{};
    static bool terdaftar = false;
    // Calling Pasang again replaces the handler, so one scene load is not handled twice.
    if (terdaftar) SceneManager::sceneLoaded().remove(token);
    token = SceneManager::sceneLoaded().add(&saatSceneDimuat);
    terdaftar = true;
    // The scene already active will not announce its loading again, so it is checked by hand.
    saatSceneDimuat(SceneManager::activeScene(), LoadSceneMode::Single);
}

bool ZupKickPemain::TombolTampil() {
    const ZupKickPemain* i = Instance.get();
    return i && i->_btnKick && i->_btnKick->activeInHierarchy();
}

std::string ZupKickPemain::NamaPemain(const NetPlayer* p) {
    return p && !p->nickname.empty() ? p->nickname : std::string("Pemain");
}

bool ZupKickPemain::PanelTerbuka() const { return aktif(_panel); }

void ZupKickPemain::awake() {
    // A duplicate removes itself before it registers as a listener; otherwise one kick event would
    // be handled twice.
    if (Instance && Instance.get() != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    KlienMabar::klien().addListener(this);
}

void ZupKickPemain::onDestroy() {
    // A duplicate's end must not unregister the instance that is in charge.
    if (Instance.get() != this) return;
    if (NetClient* k = KlienMabar::adaKlien()) k->removeListener(this);
    Instance = {};
}

void ZupKickPemain::start() {
    if (Instance.get() != this) return;
    _font = ZupTemaUI::FontJudul();
    BangunUI();
    if (GameObject* b = _btnKick.get()) b->setActive(false);
    if (GameObject* p = _panel.get()) p->setActive(false);
}

void ZupKickPemain::update() {
    // Unscaled time keeps the checks running while the game is paused at time scale 0.
    const float kini = Time::unscaledTime();
    if (kini < _cekBerikut) return;
    _cekBerikut = kini + JedaCek;
    Cek();
}

bool ZupKickPemain::ModeLain() {
    const Kait& h = kait();
    if (h.kameraBebas && h.kameraBebas()) return true;
    if (h.modeFitment && h.modeFitment()) return true;
    const float kini = Time::unscaledTime();
    // Finding the cameras is repeated at most once per JedaSinema; between searches the stored
    // functions are still asked on each call, so a camera switching on is noticed without a new
    // search.
    if (h.cariSinema && kini >= _cekSinema) {
        _sinema = h.cariSinema();
        _cekSinema = kini + JedaSinema;
    }
    return std::any_of(_sinema.begin(), _sinema.end(), [](const std::function<bool()>& f) { return f && f(); });
}

void ZupKickPemain::Cek() {
    // Worked out afresh on each check, because the host changes when the lowest active actor
    // leaves. Losing the role also closes an open panel below.
    const bool tampil = FITUR_AKTIF && SayaHost() && !_lagiKeluar && !ModeLain();
    if (GameObject* b = _btnKick.get(); b && b->activeSelf() != tampil) b->setActive(tampil);
    if (PanelTerbuka()) {
        if (tampil) SegarkanDaftar(false);
        else BukaPanel(false);
    }
    const float kini = Time::unscaledTime();
    if (Text* t = _teksPesan.get(); t && !t->text().empty() && kini >= _pesanSampai) t->setText("");

    const NetClient* k = KlienMabar::adaKlien();
    const bool diRoom = k && k->inRoom();
    for (auto it = _pantau.begin(); it != _pantau.end();) {
        const NetPlayer* p = diRoom ? k->player(it->first) : nullptr;
        // A kicked player is watched until he leaves, goes inactive or the deadline passes.
        if (p && !p->isInactive && kini < it->second) {
            ++it;
            continue;
        }
        // Still active here means the deadline passed. Someone who left is dropped without a
        // message, and so is the watch of a client that is no longer host.
        if (p && !p->isInactive && SayaHost())
            Pesan(ZupBahasa::F("{0} ga keluar-keluar. Kemungkinan pake APK mod, laporin ke admin.", _pantauNama[it->first]), 8);
        // The name goes only after the message above has used it.
        _pantauNama.erase(it->first);
        it = _pantau.erase(it);
    }
}

void ZupKickPemain::BukaPanel(bool buka) {
    GameObject* panel = _panel.get();
    // Opening needs the host role, closing does not, so Cek can close the panel after the role is
    // lost.
    if (!panel || (buka && !SayaHost())) return;
    panel->setActive(buka);
    if (GameObject* c = _konfirmasi.get()) c->setActive(false);
    // Opening or closing drops a pending question, so an old candidate cannot be confirmed later.
    _calon.reset();
    if (buka) {
        IsiInfo();
        SegarkanDaftar(true);
    }
}

void ZupKickPemain::IsiInfo() {
    const NetClient* k = KlienMabar::adaKlien();
    const std::string room = k && k->inRoom() ? k->room()->name : std::string();
    std::string teks;
    bool salin = false;
    if (!room.empty()) {
        const std::string tampil = ZupRoomPrivat::NamaTampil(room);
        if (!ZupRoomPrivat::Privat(room)) {
            teks = ZupBahasa::F("Room: {0}", tampil);
        } else if (const auto pw = ZupRoomPrivat::PasswordUntuk(room)) {
            teks = ZupBahasa::F("Room privat: {0}   Password: {1}", tampil, *pw);
            // The copy button shows just for a private room whose password this phone knows; Salin
            // needs the same password.
            salin = true;
        } else {
            teks = ZupBahasa::F("Room privat: {0}", tampil);
        }
    }
    if (Text* t = _teksInfo.get()) t->setText(teks);
    if (GameObject* b = _btnSalin.get()) b->setActive(salin);
}

void ZupKickPemain::Salin() {
    const NetClient* k = KlienMabar::adaKlien();
    if (!k || !k->inRoom()) return;
    const std::string& room = k->room()->name;
    const auto pw = ZupRoomPrivat::PasswordUntuk(room);
    if (!pw) return;
    std::string teks = ZupBahasa::F("Mabar ZUP - room privat\nNama room: {0}\nPassword: {1}", ZupRoomPrivat::NamaTampil(room), *pw);
    // The search resumes after the inserted text. "ZUP Lite" itself contains "ZUP", so starting
    // over would never end.
    if (ZupLite::Aktif())
        for (size_t i = teks.find("ZUP"); i != std::string::npos; i = teks.find("ZUP", i + NamaProdukRingan.size()))
            teks.replace(i, 3, NamaProdukRingan);
    Clipboard::setText(teks);
    Pesan(ZupBahasa::T("Udah disalin. Tempel di WA ya."), 4);
}

void ZupKickPemain::Pesan(const std::string& teks, float detik) {
    // Cek clears the text at its first run past this time, so a 4 second message may stay about
    // half a second longer. A newer message replaces both text and deadline.
    _pesanSampai = Time::unscaledTime() + detik;
    if (Text* t = _teksPesan.get()) t->setText(teks);
    Log::info("[Kick] " + teks);
}

void ZupKickPemain::TanyaKick(const NetPlayer* p) {
    if (!p || !SayaHost()) return;
    // A copy, so the question can stay open while the room's player list changes; YaKick looks the
    // player up again by actor number.
    _calon = *p;
    if (Text* t = _teksTanya.get())
        t->setText(ZupBahasa::F("Keluarin {0} dari room?\nDia ga bisa masuk room ini lagi selama 10 menit.", NamaPemain(p)));
    if (GameObject* c = _konfirmasi.get()) c->setActive(true);
}

void ZupKickPemain::BatalKick() {
    if (GameObject* c = _konfirmasi.get()) c->setActive(false);
    _calon.reset();
}

void ZupKickPemain::YaKick() {
    if (GameObject* c = _konfirmasi.get()) c->setActive(false);
    const std::optional<NetPlayer> calon = std::move(_calon);
    // Moving from an optional leaves it engaged, so it must be emptied explicitly.
    _calon.reset();
    const NetClient* k = KlienMabar::adaKlien();
    // The host role may have passed on while the question was open, and the host cannot kick
    // himself.
    if (!calon || !SayaHost() || !k || calon->actorNumber == k->localActor()) return;
    // Left (or dropped) between asking and confirming: nothing to send.
    const NetPlayer* p = k->player(calon->actorNumber);
    if (!p || p->isInactive) {
        SegarkanDaftar(true);
        return;
    }
    const NetPlayer sasaran = *p;
    KirimKick(sasaran);
    Pesan(ZupBahasa::F("{0} dikeluarin dari room.", NamaPemain(&sasaran)), 5);
}

void ZupKickPemain::KirimKick(const NetPlayer& p) {
    NetClient* k = KlienMabar::adaKlien();
    if (!k || !k->inRoom()) return;
    // The event goes to the others and does not come back here, so the host records the id
    // himself.
    CatatUsir(p.userId);
    EventOptions o;
    o.receivers = EventReceivers::Others;
    o.reliable = true;
    // Actor number first, user id second: onEvent reads them by position.
    k->raiseEvent(KodeEvent, NetArray{NetValue(int32_t(p.actorNumber)), NetValue(p.userId)}, o);
    // Kicking the same actor again restarts his 8 seconds in Cek.
    _pantau[p.actorNumber] = Time::unscaledTime() + LamaPantau;
    _pantauNama[p.actorNumber] = NamaPemain(&p);
}

void ZupKickPemain::onEvent(const NetEventData& e) {
    if (e.code != KodeEvent || !FITUR_AKTIF) return;
    const NetClient* k = KlienMabar::adaKlien();
    if (!k || !k->inRoom()) return;
    // Only the host may kick, as this client sees the room.
    const int host = AktorHost();
    if (e.senderActor != host) {
        Log::warning("[Kick] Event kick dari aktor " + std::to_string(e.senderActor) + " DITOLAK (host = aktor " +
                     std::to_string(host) + ").");
        return;
    }
    const NetArray* isi = e.content.asArray();
    if (!isi || isi->size() < 2) return;
    const std::optional<int32_t> aktor = (*isi)[0].asInt();
    if (!aktor) return;
    // Each client that accepts the event records the id, not just the target. Whoever becomes host
    // next can then refuse the player's return in onPlayerEnteredRoom.
    if (const std::string* uid = (*isi)[1].asString()) CatatUsir(*uid);
    if (*aktor == k->localActor()) Dikick();
}

void ZupKickPemain::onPlayerEnteredRoom(const NetPlayer& p) {
    _tandaDaftar.clear();
    // Diusir matches by user id, since a returning player may carry a new actor number. KirimKick
    // records him again, so his 600 seconds restart with each attempt.
    if (!FITUR_AKTIF || !SayaHost() || !Diusir(p.userId)) return;
    KirimKick(p);
    Pesan(ZupBahasa::F("{0} nyoba masuk lagi, dikeluarin lagi.", NamaPemain(&p)), 5);
}

void ZupKickPemain::Dikick() {
    // Repeated kick events must not start a second Keluar.
    if (_lagiKeluar) return;
    _lagiKeluar = true;
    if (GameObject* b = _btnKick.get()) b->setActive(false);
    BukaPanel(false);
    Log::info("[Kick] Di-kick host → keluar room.");
    const NetClient* k = KlienMabar::adaKlien();
    // The block needs the room's name, so it is written before Keluar leaves the room.
    if (k && k->inRoom()) CatatBlokirSaya(k->room()->name);
    TampilNotis(_font);
    startRoutine(Keluar());
}

Routine ZupKickPemain::Keluar() {
    // Leaving waits a frame, so it does not happen inside the client's event callback that led
    // here.
    co_await nextFrame();
    // Time scale outlives a scene change; a paused race would otherwise leave the next scene
    // frozen.
    Time::setTimeScale(1);
    // When the hook returns true it has taken over the way back, so neither leaveRoom nor the
    // scene load below runs.
    if (kait().balapanKeMenu && kait().balapanKeMenu()) co_return;
    NetClient* k = KlienMabar::adaKlien();
    if (k && k->inRoom()) {
        k->leaveRoom();
        const float batas = Time::unscaledTime() + 5.0f;
        // Waits until the room is left, but no longer than 5 unscaled seconds, so a silent server
        // cannot hold the player here. The client is fetched anew on each poll because it may be
        // gone by then.
        co_await waitUntil([batas] {
            const NetClient* c = KlienMabar::adaKlien();
            return !c || !c->inRoom() || Time::unscaledTime() >= batas;
        });
    }
    SceneManager::loadScene(GARASI);
}

}  // namespace zup::game
