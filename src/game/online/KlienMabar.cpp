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

NetClient& KlienMabar::klien() {
    Isi& i = isi();
    if (!i.klien) {
        if (!i.connector) {
            if (!i.enet) i.enet = std::make_unique<EnetConnector>();
            i.connector = i.enet.get();
        }
        i.klien = std::make_unique<NetClient>(*i.connector, i.clock ? *i.clock : SteadyNetClock::shared());
        i.klien->settings().serverAddress = alamat();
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
