/*
 * Hands each reflection probe the studio passes to its abaikanProbe hook on to the garage
 * showroom's AbaikanProbe.
 */
#include "app/StudioWiring.h"

#include "game/garage/showroom/GarasiShowroomZUP.h"
#include "game/photo/ZupStudioRuangan.h"

namespace zup::app {

void wireStudioRuangan() {
    game::ZupStudioRuangan::kait().abaikanProbe = [](ReflectionProbeComponent* p) { game::GarasiShowroomZUP::AbaikanProbe(p); };
}

}  // namespace zup::app
