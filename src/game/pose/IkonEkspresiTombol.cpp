/*
 * Polls two developer keys and hands the selected kind to the icon on each update; with no icon
 * assigned, the keys do nothing.
 */
#include "game/pose/IkonEkspresiTombol.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace zup::game {

void IkonEkspresiTombol::update() {
    IkonEkspresi* i = ikon.get();
    if (!i) return;
    Input& in = Input::shared();
    if (in.getKeyDown(KeyCode::I)) {
        // The modulo wraps from Pusing, the last kind, to Tidak, so one step of the cycle hides
        // the icon.
        jenis = IkonEkspresi::Jenis((int(jenis) + 1) % IkonEkspresi::JUMLAH_JENIS);
        Log::info(std::string("[IkonEkspresi] ") + gameObject().name() + " " + IkonEkspresi::Nama(jenis));
    }
    if (in.getKeyDown(KeyCode::O)) {
        IkonEkspresi::SetTampil(!IkonEkspresi::Tampil());
        Log::info(std::string("[IkonEkspresi] ") + (IkonEkspresi::Tampil() ? "on" : "off"));
    }
    i->Setel(jenis, true);
}

}  // namespace zup::game
