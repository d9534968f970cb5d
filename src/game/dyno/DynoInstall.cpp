#include "game/dyno/DynoInstall.h"

#include "game/dyno/DynoPintu.h"
#include "game/dyno/DynoRuang.h"
#include "game/dyno/ZupStudioLobi.h"
#include "game/dyno/ZupTesSpeed.h"
#include "game/engine/EngineBike.h"
#include "game/engine/EngineTuningUI.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/photo/ZupNeonLobi.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/catalogue/TemplateNodes.h"
#include "platform/core/GameObject.h"
#include "platform/json/JsonValue.h"
#include "platform/render/RenderResources.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

void installDyno() {
    static bool done = false;
    if (done) return;
    done = true;
    // A set's "materi": the node's shared material from a ".mat" file (textured parts the room tints).
    TemplateNodes::TambahKunci("materi", [](const JsonValue& v, GameObject& o, std::string& error) {
        auto jalur = v.asString();
        auto* r = o.getComponent<MeshRenderer>();
        if (!jalur || !r) return error = "'materi' needs a path and a shape in node " + o.name(), false;
        auto m = RenderResources::material(std::string(*jalur));
        if (!m) return error = "missing material " + std::string(*jalur) + " in node " + o.name(), false;
        r->setSharedMaterial(m);
        return true;
    });
    // A set's "bayangan": false: walls and roof cast no shadow, so the key light reaches inside.
    TemplateNodes::TambahKunci("bayangan", [](const JsonValue& v, GameObject& o, std::string& error) {
        auto nyala = v.asBool();
        auto* r = o.getComponent<MeshRenderer>();
        if (!nyala || !r) return error = "'bayangan' needs true or false and a shape in node " + o.name(), false;
        r->shadowCastingMode = *nyala ? ShadowCastingMode::On : ShadowCastingMode::Off;
        return true;
    });
    // A set's "panggang": true: a still wall, floor or roof whose light from the room's
    // lamps is baked once, not shaded every frame.
    TemplateNodes::TambahKunci("panggang", [](const JsonValue& v, GameObject& o, std::string& error) {
        auto nyala = v.asBool();
        auto* r = o.getComponent<MeshRenderer>();
        if (!nyala || !r) return error = "'panggang' needs true or false and a shape in node " + o.name(), false;
        r->bakedLighting = *nyala;
        return true;
    });
    ZupStudioLobi::Boot();
    ZupStudioLobi::CekSceneAwal();
    DynoPintu::Boot();
    DynoPintu::CekSceneAwal();
    ZupTesSpeed::Daftar();
    // No healthy engine blows on the road speed test.
    EngineBike::speedTestActive = [] { return ZupTesSpeed::Aktif; };
    DynoRuang::kait().studioAktif = [] { return ZupStudioLobi::Aktif(); };
    ZupNeonLobi::Kait& neon = ZupNeonLobi::kait();
    neon.studioAktif = [] { return ZupStudioLobi::Aktif(); };
    neon.kameraGarasi = []() -> Camera* {
        GarageCamera* g = findObjectOfType<GarageCamera>();
        return g ? g->gameObject().getComponentInChildren<Camera>() : nullptr;
    };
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
