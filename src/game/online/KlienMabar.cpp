#include "game/online/KlienMabar.h"

#include "game/shell/ZupAlamat.h"
#include "platform/net/EnetConnector.h"

namespace zup::game {
namespace {

struct Isi {
    std::unique_ptr<NetConnector> enet;
    NetConnector* connector = nullptr;
    const NetClock* clock = nullptr;
    std::unique_ptr<NetClient> klien;
};

Isi& isi() {
    static Isi i;
    return i;
}

}  // namespace

NetConnector& KlienMabar::connector() {
    Isi& i = isi();
    if (!i.connector) {
        if (!i.enet) i.enet = std::make_unique<EnetConnector>();
        i.connector = i.enet.get();
    }
    return *i.connector;
}

const NetClock& KlienMabar::jam() {
    const Isi& i = isi();
    return i.clock ? *i.clock : SteadyNetClock::shared();
}

NetClient& KlienMabar::klien() {
    Isi& i = isi();
    if (!i.klien) {
        i.klien = std::make_unique<NetClient>(connector(), jam());
        i.klien->settings().serverAddress = alamat();
        // The room's server, map, weather and brawl flag are the master's: the room server
        // refuses them from others, and so does this client should a server relay them anyway.
        i.klien->setMasterOnlyRoomKeys({"AppID", "Map", "WX", "Rusuh"});
    }
    return *i.klien;
}

NetClient* KlienMabar::adaKlien() { return isi().klien.get(); }

std::string KlienMabar::alamat() {
    const std::string a = ZupAlamat::Ambil(SETELAN);
    return a.empty() ? ALAMAT_BAWAAN : a;
}

void KlienMabar::pakaiConnector(NetConnector* connector, const NetClock* clock) {
    Isi& i = isi();
    i.klien.reset();
    i.connector = connector;
    i.clock = clock;
}

void KlienMabar::pompa() {
    if (NetClient* k = adaKlien()) k->service();
}

bool KlienMabar::diRoom() {
    NetClient* k = adaKlien();
    return k && k->inRoom();
}

}  // namespace zup::game
