// The lamp parts as the catalogue builds them: the tail lamp and bi-LED
// templates' components with their settings, renderers found by path within
// the part, and the clear errors of a wrong setting.
#include <fstream>
#include <sstream>

#include "LampFixture.h"
#include "game/catalogue/TemplateNodes.h"
#include "game/lights/BiledGarisAnimator.h"
#include "game/lights/BiledIkutLensa.h"
#include "game/lights/BiledMioSporty.h"
#include "game/lights/BiledModif.h"
#include "game/lights/BiledSharinganAnimator.h"
#include "game/lights/LightsInstall.h"
#include "game/lights/StoplampModif.h"
#include "platform/json/JsonValue.h"

namespace zup::game::test {
namespace {

// Builds lamp parts from the catalogue's JSON through the same node builder the game uses, then
// checks that the names in their settings have become references to the right renderers.
// Installing the lamp kinds comes first, since the builder has to know a kind before a template
// can name it. Good templates are read from the content folder, while the faulty ones are written
// inline and must fail with a message and without a component.
class LampuModifIsi : public LampTest {
protected:
    void SetUp() override {
        LampTest::SetUp();
        // Points resource loading at the shipped content, which the templates' textures, such as
        // the iris atlas checked below, come from.
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        installLampuModif();
    }
    /// A part template from the content, built on an inactive root (as in template storage).
    GameObject* bangun(const std::string& jalur) {
        // A file that cannot be opened gives empty text, which does not parse as JSON, so a wrong
        // path ends in the null return below.
        std::ifstream in(std::string(ZUP_CONTENT_DIR) + "/" + jalur + ".json");
        std::stringstream ss;
        ss << in.rdbuf();
        auto doc = JsonValue::parse(ss.str());
        EXPECT_TRUE(doc) << jalur;
        // EXPECT_TRUE records the failure but goes on, so this return keeps the next lines from
        // reading an empty document.
        if (!doc) return nullptr;
        GameObject* root = GameObject::create("Template");
        root->setActive(false);
        std::string error;
        EXPECT_TRUE(TemplateNodes::Terapkan(*doc->find("template"), *root, error)) << jalur << ": " << error;
        return root;
    }
    // An unset reference gives "(none)", so a missing renderer shows up as a failed name
    // comparison instead of a null access.
    static std::string nama(const Ref<MeshRenderer>& r) { return r ? r->gameObject().name() : "(none)"; }
};

TEST_F(LampuModifIsi, TheTailLampTemplateCarriesItsLampsAndScreen) {
    GameObject* t = bangun("Parts/Stoplamp/STOPLAMP_RACING");
    ASSERT_NE(t, nullptr);
    StoplampModif* sl = t->getComponent<StoplampModif>();
    ASSERT_NE(sl, nullptr);
    // Asserted and not just expected, because the next line indexes into the list.
    ASSERT_EQ(sl->remRenderers.size(), 2u);
    EXPECT_EQ(nama(sl->remRenderers[0]), "SL_Rem_Kiri");
    EXPECT_EQ(nama(sl->drlRenderer), "SL_DRL");
    EXPECT_EQ(sl->seinKiri.size(), 3u);
    EXPECT_EQ(nama(sl->seinKanan[2]), "SL_Sein_Kanan3");
    EXPECT_EQ(nama(sl->layarRenderer), "SL_Layar");
    EXPECT_EQ(sl->teksDefault, "ZUP INDONESIA") << "unset settings keep their defaults";
    EXPECT_FLOAT_EQ(sl->fpsLayar, 15);
    // A copy of the template points at its own meshes.
    t->setActive(true);
    GameObject* salinan = instantiate(*t);
    StoplampModif* c = salinan->getComponent<StoplampModif>();
    ASSERT_NE(c, nullptr);
    // The reference has been moved to the mesh inside the copy. If it still pointed into the
    // template, the copy would draw on the template's screen.
    EXPECT_TRUE(c->layarRenderer->gameObject().transform().isChildOf(salinan->transform()));
    EXPECT_NE(c->_tex, sl->_tex) << "each copy its own screen";
}

TEST_F(LampuModifIsi, TheBiledTemplatesCarryTheirRingsLineAndScreens) {
    GameObject* r = bangun("Parts/Biled/BILED_RACING");
    ASSERT_NE(r, nullptr);
    BiledModif* b = r->getComponent<BiledModif>();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->gantiKiri && b->gantiKanan);
    EXPECT_EQ(b->cincinKiri.size(), 8u);
    EXPECT_EQ(nama(b->lensaKanan), "BL_LensaKanan");
    EXPECT_EQ(b->bawaanKiri.front(), "AlisKiri1");
    EXPECT_EQ(b->bawaanDuaSisi, (std::vector<std::string>{"Lampu_Utama_Glow"}));
    BiledGarisAnimator* g = r->getComponent<BiledGarisAnimator>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->urut.size(), 6u);
    EXPECT_EQ(g->ikut.size(), 2u);
    auto* ikut = r->transform().find("BL_Unit/BL_LensaKedua")->gameObject().getComponent<BiledIkutLensa>();
    ASSERT_NE(ikut, nullptr);
    // The second lens follows the left one, so both must hold the very same renderer, not merely
    // one of the same name.
    EXPECT_EQ(ikut->sumber.get(), b->lensaKiri.get());

    GameObject* c = bangun("Parts/Biled/BILED_CUSTOM");
    ASSERT_NE(c, nullptr);
    // The part was built on an inactive root, so inactive objects have to be included or the
    // search would find none. The left screen is expected first.
    std::vector<BiledSharinganAnimator*> s = c->getComponentsInChildren<BiledSharinganAnimator>(true);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(nama(s[0]->layarA), "BL_LayarAKiri");
    EXPECT_EQ(nama(s[1]->layarB), "BL_LayarBKanan");
    EXPECT_EQ(s[0]->urutan.size(), 14u);
    BiledMioSporty* mio = c->getComponent<BiledMioSporty>();
    ASSERT_NE(mio, nullptr);
    EXPECT_EQ(mio->mountKepala, "Mount_Kepala_Motor");
    EXPECT_EQ(mio->indukSein, "Body_Tameng");
    EXPECT_EQ(mio->sembunyiNama, (std::vector<std::string>{"lampdepan.001"}));
    EXPECT_EQ(mio->seinObjek.size(), 2u);
    EXPECT_EQ(mio->seinKanan.size(), 3u);
    EXPECT_EQ(mio->seinPos.size(), 2u);
    // Asserted first because the next line reads a texture through this material.
    ASSERT_TRUE(s[0]->layarA->sharedMaterial());
    EXPECT_TRUE(s[0]->layarA->sharedMaterial()->getTexture("_BaseMap")) << "the iris atlas";
}

// Covers a path that leads nowhere, text for a number, a misspelt setting, an object without a
// mesh, an unregistered kind and a missing kind.
TEST_F(LampuModifIsi, AWrongSettingIsAClearErrorAndLeavesNoComponent) {
    struct Kasus {
        const char* node;
        const char* pesan;
    };
    // In the mesh case the path "." names the part's own root, which exists but carries no
    // renderer, so it gives a different error from the unknown path 'Tidak'.
    for (const Kasus& k : {
             Kasus{R"({"components": [{"kind": "StoplampModif", "settings": {"layarRenderer": "Tidak"}}]})",
                   "names no object at 'Tidak'"},
             {R"({"components": [{"kind": "StoplampModif", "settings": {"fpsLayar": "cepat"}}]})",
              "'fpsLayar' must be a number"},
             {R"({"components": [{"kind": "StoplampModif", "settings": {"fpsLayer": 10}}]})",
              "unknown setting 'fpsLayer'"},
             {R"({"components": [{"kind": "BiledModif", "settings": {"cincinKiri": ["."]}}]})", "has no mesh"},
             {R"({"components": [{"kind": "LampuAjaib"}]})", "no component kind 'LampuAjaib'"},
             {R"({"components": [{"settings": {}}]})", "needs a 'kind'"},
         }) {
        auto doc = JsonValue::parse(k.node);
        ASSERT_TRUE(doc) << k.node;
        GameObject* root = GameObject::create("T");
        root->setActive(false);
        std::string error;
        EXPECT_FALSE(TemplateNodes::Terapkan(*doc, *root, error)) << k.node;
        // Looks for a fragment only, so the builder may put the node or component name around it.
        EXPECT_NE(error.find(k.pesan), std::string::npos) << error;
        // A component whose settings fail must not stay behind half filled, whichever of the two
        // kinds the case named.
        EXPECT_EQ(root->getComponent<StoplampModif>(), nullptr);
        EXPECT_EQ(root->getComponent<BiledModif>(), nullptr);
    }
}

}  // namespace
}  // namespace zup::game::test
