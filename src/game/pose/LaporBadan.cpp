#include "game/pose/LaporBadan.h"

#include "game/pose/ZupJariSantai.h"
#include "game/pose/ZupLenganTurun.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace zup::game {

void LaporBadan::lateUpdate() {
    if (Time::unscaledTime() < _berikut) return;
    _berikut = Time::unscaledTime() + 1;
    if (const auto* l = getComponent<ZupLenganTurun>(); l && !l->Dbg.empty()) {
        // The frame number changes every frame: compare what follows it.
        const size_t spasi = l->Dbg.find(' ');
        const std::string kasus = spasi == std::string::npos ? l->Dbg : l->Dbg.substr(spasi + 1);
        if (kasus != _lengan) {
            _lengan = kasus;
            Log::info("[ZupLenganTurun] " + gameObject().name() + " " + l->Dbg);
        }
    }
    if (const auto* j = getComponent<ZupJariSantai>()) {
        const std::string d = j->Dbg();
        // The curl eases in; report the hands once they are measured or change.
        const std::string kunci = d.substr(0, d.find(" \xC2\xB7 kepal")) + d.substr(d.rfind("smrTangan"));
        if (kunci != _jari) {
            _jari = kunci;
            Log::info("[ZupJariSantai] " + gameObject().name() + " " + d);
        }
    }
}

}  // namespace zup::game
