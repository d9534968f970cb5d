/*
 * Points three callbacks of the shared tetanggaJalan() object at ZupJepretKamera's static
 * functions and then calls ZupNeonLobi::Daftar.
 */
#include "game/photo/FotoInstall.h"

#include "game/hud/arrange/TetanggaJalan.h"
#include "game/photo/ZupJepretKamera.h"
#include "game/photo/ZupNeonLobi.h"

namespace zup::game {

void installFoto() {
    TetanggaJalan& t = tetanggaJalan();
    t.jepret = [] { ZupJepretKamera::Jepret(); };
    t.jepretBoleh = [] { return ZupJepretKamera::Boleh(); };
    t.jepretSibuk = [] { return ZupJepretKamera::Sibuk(); };
    ZupNeonLobi::Daftar();
}

}  // namespace zup::game
