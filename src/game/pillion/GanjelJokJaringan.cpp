// GanjelJok in a room: the cargo string (modes, main item, placements and the
// owner's seat state), its two builders and its reader, and the two calls.
#include <vector>

#include "game/catalogue/MotorModManager.h"
#include "game/mount/BikeInteraction.h"
#include "game/online/PenjagaRPC.h"
#include "game/pillion/BarangBonceng.h"
#include "game/pillion/GanjelJok.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberParse.h"

namespace zup::game {
namespace {

using T = MotorPartType;

// Turns the digits of a placement key into a carried type. Text that is no number, a number with
// no type, or a type TipeBarang refuses gives nothing, and TerapkanData then drops that one field.
std::optional<MotorPartType> tipeBarangAngka(std::string_view s) {
    const auto n = NumberParse::parseInt32(s);
    if (!n) return std::nullopt;
    const auto t = TipeDariAngka(*n);
    if (!t || !BarangBonceng::TipeBarang(*t)) return std::nullopt;
    return t;
}

}  // namespace

// Works from the bike id alone, so no live component is needed. With type number 7 as the main
// item and its wedged placement changed, the result reads like m=1|t=1|u=7|g7=..., where g marks a
// wedged placement and b one on the seat.
std::optional<std::string> GanjelJok::DataJaringanPrefs(const std::string& motorId) {
    if (motorId.empty()) return std::nullopt;
    std::string d = std::string(BacaMode(motorId) ? "m=1" : "m=0") + (BacaModeBonceng(motorId) ? "|t=1" : "|t=0");
    if (auto u = UtamaDari(PreferenceStore::shared().getString(motorId + AKHIRAN_UTAMA)))
        d += "|u=" + std::to_string(int(*u));
    for (MotorPartType t : BarangBonceng::SemuaTipe())
        for (bool ganjel : {true, false}) {
            const BoncengSetelan::Isi isi = BoncengSetelan::Baca(motorId, t, ganjel);
            // Default placements are left out to keep the string short. The reader empties its
            // records first, so a missing field means default there.
            if (isi.Bawaan()) continue;
            d += std::string("|") + (ganjel ? "g" : "b") + std::to_string(int(t)) + "=" + BoncengSetelan::Teks(isi);
        }
    return d;
}

// Adds the seat state to the stored part, because it lives in the hub and not under the bike id.
// With no hub the seat is sent as closed.
std::optional<std::string> GanjelJok::DataJaringan() const {
    const std::string id = idMotor();
    if (!_mm || id.empty()) return std::nullopt;
    auto d = DataJaringanPrefs(id);
    if (!d) return std::nullopt;
    const BikeInteraction* b = hub();
    *d += b && b->isJokOpen ? "|j=1" : "|j=0";
    return d;
}

// An empty string, or one over kPanjangMaks, is ignored whole and leaves the earlier state as it
// was. Within an accepted string a bad field is skipped and the rest still count.
void GanjelJok::TerapkanData(const std::string& d, bool pakaiJok) {
    if (d.empty() || d.size() > kPanjangMaks) return;
    _setelanRemote.clear();
    std::optional<bool> jok;
    size_t awal = 0;
    while (awal <= d.size()) {
        size_t akhir = d.find('|', awal);
        if (akhir == std::string::npos) akhir = d.size();
        const std::string p = d.substr(awal, akhir - awal);
        awal = akhir + 1;
        if (p.size() <= 1) continue;
        if (p.starts_with("m=")) {
            // Only the exact text m=0 turns the mode off. The seat field below works the other way
            // round: only j=1 means open.
            _modeGanjel = p != "m=0";
        } else if (p.starts_with("t=")) {
            _modeBonceng = p != "t=0";
        } else if (p.starts_with("j=")) {
            jok = p == "j=1";
        } else if (p.starts_with("u=")) {
            const auto n = NumberParse::parseInt32(std::string_view(p).substr(2));
            const auto t = n ? TipeDariAngka(*n) : std::nullopt;
            if (t && BarangBonceng::TipeUtama(*t)) {
                _utamaRemote = *t;
                _adaUtamaRemote = true;
            }
        } else {
            const size_t e = p.find('=');
            // The equals sign must sit at index 2 or later so that at least one character lies
            // between the letter and it. In g7=... it is at 2, and substr(1, 1) yields 7.
            if (e == std::string::npos || e < 2 || (p[0] != 'g' && p[0] != 'b')) continue;
            const auto t = tipeBarangAngka(std::string_view(p).substr(1, e - 1));
            BoncengSetelan::Isi isi;
            if (!t || !BoncengSetelan::Urai(p.substr(e + 1), isi)) continue;
            _setelanRemote[KunciKamus(*t, p[0] == 'g')] = isi;
        }
    }
    // The pick runs once, after the last field, so it does not depend on the order of the fields.
    PilihUtama();
    BikeInteraction* b = hub();
    if (jok && pakaiJok && b && !b->jokDariPemilik && b->isJokOpen != *jok) b->TerapkanJokJaringan(*jok);
}

void GanjelJok::TerimaJaringan(GameObject* bike, const std::string& d) {
    GanjelJok* g = bike ? bike->getComponent<GanjelJok>() : nullptr;
    if (g && !g->MilikKita()) g->TerapkanData(d, true);
}

// A bike with no view, outside a room or with view id 0 counts as ours, so offline play keeps full
// control of it. Sending asks for more: a positive id, ownership and a connection.
bool GanjelJok::MilikKita() const {
    const BikeNetView* v = BikeNetView::of(gameObject());
    return !v || !v->connectedInRoom() || v->viewId() == 0 || v->isMine();
}

void GanjelJok::KirimMode(int actor) {
    BikeNetView* v = BikeNetView::of(gameObject());
    if (!v || v->viewId() <= 0 || !v->isMine() || !v->connectedInRoom()) return;
    const NetArray args{NetValue(_modeGanjel)};
    if (actor > 0) {
        v->sendToPlayer(actor, RPC_MODE, args);
    } else {
        v->sendToOthers(RPC_MODE, args);
    }
    KirimSetelan(actor);
}

void GanjelJok::KirimSetelan(int actor) {
    BikeNetView* v = BikeNetView::of(gameObject());
    if (!v || v->viewId() < 1 || !v->isMine() || !v->connectedInRoom() || !_mm) return;
    const auto d = DataJaringan();
    if (!d || d->empty()) return;
    const NetArray args{NetValue(*d)};
    if (actor > 0) {
        v->sendToPlayer(actor, RPC_SETELAN, args);
    } else {
        v->sendToOthers(RPC_SETELAN, args);
    }
}

// The two false flags ask UbahMode neither to save nor to send, so an owner's mode is not written
// as our own choice or echoed back to the room.
void GanjelJok::RPC_ModeGanjelJok(bool mode, const NetMessageInfo& info) {
    if (!PenjagaRPC::DariPemilik(BikeNetView::of(gameObject()), &info, RPC_MODE)) return;
    UbahMode(mode, false, false);
    Log::info("[GanjelJok] " + idMotor() + " mode ganjel " + (mode ? "ON" : "OFF") + " dari pemilik");
}

void GanjelJok::RPC_SetelanBonceng(const std::string& d, const NetMessageInfo& info) {
    if (!PenjagaRPC::DariPemilik(BikeNetView::of(gameObject()), &info, RPC_SETELAN)) return;
    // False keeps the seat field from moving the seat on this path; TerimaJaringan passes true and
    // may move it.
    TerapkanData(d, false);
    Log::info("[GanjelJok] " + idMotor() + " setelan dari pemilik: " + d.substr(0, 200));
}

// A call without arguments hands on a null first argument. The mode call then goes ahead with true
// as its fallback, while the placement call is dropped unless it carries a string.
void GanjelJok::onRpc(const std::string& method, const NetArray& args, const NetMessageInfo& info) {
    const NetValue* a0 = args.empty() ? nullptr : &args[0];
    if (method == RPC_MODE) {
        RPC_ModeGanjelJok(PenjagaRPC::AmanBool(a0, true), info);
    } else if (method == RPC_SETELAN) {
        const std::string* s = a0 ? a0->asString() : nullptr;
        if (s) RPC_SetelanBonceng(*s, info);
    }
}

}  // namespace zup::game
