/*
 * Keeps one rich-text line in step with the room client. A timer and the client's player events
 * both end in UpdateStatusText, which rebuilds the whole line from the client's present state
 * through the static TeksStatus. The component joins the client's listeners in awake and has to
 * leave them in onDestroy, since the client outlives a scene.
 */
#include "game/online/MabarStatusUI.h"

#include <algorithm>

#include "game/online/KlienMabar.h"
#include "game/online/PenjagaRPC.h"
#include "game/online/ServerAppIdSwitcher.h"
#include "game/online/ZupRoomPrivat.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace zup::game {

void MabarStatusUI::awake() { KlienMabar::klien().addListener(this); }

void MabarStatusUI::onDestroy() {
    if (NetClient* k = KlienMabar::adaKlien()) k->removeListener(this);
}

void MabarStatusUI::start() { UpdateStatusText(); }

void MabarStatusUI::update() {
    pingUpdateTimer += Time::deltaTime();
    if (pingUpdateTimer < 3.0f) return;
    pingUpdateTimer = 0;
    UpdateStatusText();
}

std::string MabarStatusUI::GetServerName() {
    // A saved number of 1 or more wins. Otherwise the selected id's place in appIDs is counted
    // from 1, so the third id gives "Server 3".
    const int n = PreferenceStore::shared().getInt(ServerAppIdSwitcher::KUNCI_SERVER, 0);
    if (n >= 1) return "Server " + std::to_string(n);
    if (ServerAppIdSwitcher* s = ServerAppIdSwitcher::Instance.get(); s && !s->SelectedAppID.empty()) {
        const auto it = std::find(s->appIDs.begin(), s->appIDs.end(), s->SelectedAppID);
        if (it != s->appIDs.end()) return "Server " + std::to_string(int(it - s->appIDs.begin()) + 1);
    }
    return "Server ?";
}

std::string MabarStatusUI::TeksStatus() {
    NetClient* k = KlienMabar::adaKlien();
    const NetRoom* r = k ? k->room() : nullptr;
    if (!r) return "Belum Masuk Room";
    std::string nama = PenjagaRPC::BersihkanTeks(ZupRoomPrivat::NamaTampil(r->name), 100);
    if (ZupRoomPrivat::Privat(r->name)) nama += " (PRIVAT)";
    return "Room: <b>" + nama + "</b>  |  " + std::to_string(r->playerCount()) + "/" + std::to_string(r->maxPlayers) +
           " Player  |  " + GetServerName() + "  |  Ping: " + std::to_string(k->roundTripTimeMs()) + "ms";
}

void MabarStatusUI::UpdateStatusText() {
    Text* t = statusText.get();
    if (!t) return;
    t->setText(TeksStatus());
    NetClient* k = KlienMabar::adaKlien();
    const NetRoom* r = k ? k->room() : nullptr;
    const int jumlah = r ? r->playerCount() : -1;
    // No room counts as -1 while the field starts at -2, so the first call with a text gets past
    // this test. Later refreshes log only when the count changes.
    if (jumlah == jumlahTerakhir_) return;
    jumlahTerakhir_ = jumlah;
    if (r) Log::info("[MabarStatus] " + std::to_string(jumlah) + "/" + std::to_string(r->maxPlayers) + " Player");
}

}  // namespace zup::game
