#include "game/dyno/DynoInstall.h"

#include "game/dyno/DynoPintu.h"
#include "game/dyno/DynoRuang.h"
#include "game/dyno/ZupStudioLobi.h"
#include "game/engine/EngineBike.h"
#include "game/engine/EngineTuningUI.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/catalogue/TemplateNodes.h"
#include "platform/core/GameObject.h"
#include "platform/json/JsonValue.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

void installDyno() {
    static bool done = false;
    if (done) return;
    done = true;
    // A set's "bayangan": false: walls and roof cast no shadow, so the key light reaches inside.
    TemplateNodes::TambahKunci("bayangan", [](const JsonValue& v, GameObject& o, std::string& error) {
        auto nyala = v.asBool();
        auto* r = o.getComponent<MeshRenderer>();
        if (!nyala || !r) return error = "'bayangan' needs true or false and a shape in node " + o.name(), false;
        r->shadowCastingMode = *nyala ? ShadowCastingMode::On : ShadowCastingMode::Off;
        return true;
    });
    ZupStudioLobi::Boot();
    ZupStudioLobi::CekSceneAwal();
    DynoPintu::Boot();
    DynoPintu::CekSceneAwal();
    DynoRuang::kait().studioAktif = [] { return ZupStudioLobi::Aktif(); };
    GarageUIKait& g = GarageUIManager::kait();
    g.dynoBisaMasuk = [] { return DynoRuang::BisaMasuk(); };
    g.dynoMasuk = [] { DynoRuang::Masuk(true); };
    EngineTuningUI::dynoFiturAktif = [] { return DynoRuang::FITUR_AKTIF; };
    EngineTuningUI::dynoAktif = [] { return DynoRuang::Aktif(); };
    EngineTuningUI::dynoMasuk = [] { DynoRuang::Masuk(); };
    // The engine keeps running for the bike clamped on the rollers.
    EngineBike::onDyno = [](GameObject& go) {
        Transform* m = DynoRuang::MotorAktif();
        return m && (&go.transform() == m || go.transform().isChildOf(*m));
    };
}

}  // namespace zup::game
