/*
 * Builds object trees from JSON node lists and checks the materials, components and poses that
 * come out. A node either makes a new child or, with "find", points at an existing piece, and its
 * components come from kinds registered by name beforehand. Failures come back as false plus an
 * error text, while an unknown named kind is only logged and the build goes on.
 */
#include "CatalogueFixture.h"

#include "game/catalogue/TemplateNodes.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/scenedata/SceneUi.h"
#include "platform/render/Material.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {
namespace {

using TemplateNodesTest = CatalogueTest;

// Looks at direct children only and stops at the first with the name. Null means either that there
// is no such child or that it has no MeshRenderer.
MeshRenderer* rendererOf(GameObject& parent, const std::string& name) {
    for (size_t i = 0; i < parent.transform().childCount(); ++i) {
        GameObject& child = parent.transform().getChild(i)->gameObject();
        if (child.name() == name) return child.getComponent<MeshRenderer>();
    }
    return nullptr;
}

TEST_F(TemplateNodesTest, PartsOfOneColourShareOneMaterialAndRecolourAlone) {
    playScene();
    // A and B share a colour but not a shape, and D and E name no colour at all. Materials must
    // therefore be shared by colour and not by primitive, with one common material for uncoloured
    // parts.
    auto nodes = JsonValue::parse(R"([
        {"name": "A", "primitive": "Cube", "color": [0.2, 0.4, 0.6, 1]},
        {"name": "B", "primitive": "Cylinder", "color": [0.2, 0.4, 0.6, 1]},
        {"name": "C", "primitive": "Cube", "color": [0.9, 0.1, 0.1, 1]},
        {"name": "D", "primitive": "Cube"}, {"name": "E", "primitive": "Sphere"}])");
    ASSERT_TRUE(nodes);
    GameObject* root = GameObject::create("Root");
    std::string error;
    ASSERT_TRUE(TemplateNodes::BangunAnak(*nodes, *root, error)) << error;
    MeshRenderer *a = rendererOf(*root, "A"), *b = rendererOf(*root, "B"), *c = rendererOf(*root, "C"),
                 *d = rendererOf(*root, "D"), *e = rendererOf(*root, "E");
    ASSERT_TRUE(a && b && c && d && e);
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_NE(a->sharedMaterial(), c->sharedMaterial());
    EXPECT_EQ(d->sharedMaterial(), e->sharedMaterial());
    EXPECT_NE(d->sharedMaterial(), a->sharedMaterial());
    EXPECT_FLOAT_EQ(a->sharedMaterial()->color().b, 0.6f);
    EXPECT_FLOAT_EQ(c->sharedMaterial()->color().r, 0.9f);

    // Painting one part takes its own copy: the others keep their colour.
    a->material()->setColor(Color{0, 1, 0, 1});
    // B still shows the green of 0.4 from the JSON. A's sharedMaterial() now returns its own copy,
    // so the same getter gives 1.0 there.
    EXPECT_FLOAT_EQ(b->sharedMaterial()->color().g, 0.4f);
    EXPECT_FLOAT_EQ(a->sharedMaterial()->color().g, 1.0f);
}


// A component kind only this test registers: it records the argument it was made with.
class Tanda : public Component {
public:
    // Filled by the registered builders below, so a test can see exactly which text reached the
    // component.
    std::string argumen;
};

TEST_F(TemplateNodesTest, NodesCarryRegisteredComponentsAlsoOnPiecesTheyFindUnderThemselves) {
    playScene();
    // The builder receives the text after the kind's name and colon: "UjiTanda:Rangka,0,solid"
    // arrives as "Rangka,0,solid", with its commas left alone.
    SceneUi::registerComponent("UjiTanda", [](GameObject& go, const std::string& a) {
        go.addComponent<Tanda>()->argumen = a;
    });
    auto nodes = JsonValue::parse(R"([
        {"name": "Induk", "children": [{"name": "Anak", "position": [0, 2, 0], "children": [{"name": "Cucu"}]}]},
        {"name": "Bentuk", "primitive": "Cube", "components": ["UjiTanda:Rangka,0,solid", "BelumAda"]}])");
    ASSERT_TRUE(nodes);
    GameObject* root = GameObject::create("Root");
    std::string error;
    LogCapture log;
    ASSERT_TRUE(TemplateNodes::BangunAnak(*nodes, *root, error)) << error;
    Tanda* t = root->transform().find("Bentuk")->gameObject().getComponent<Tanda>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->argumen, "Rangka,0,solid");
    EXPECT_TRUE(log.contains("no component kind 'BelumAda'"));

    // A found piece keeps its pose unless the entry names one, and no new object is made.
    GameObject& induk = root->transform().find("Induk")->gameObject();
    auto temuan = JsonValue::parse(R"({"children": [{"find": "Anak/Cucu", "components": ["UjiTanda:x"]},
                                                      {"find": "Anak", "scale": [2, 2, 2]}]})");
    ASSERT_TRUE(temuan);
    ASSERT_TRUE(TemplateNodes::Terapkan(*temuan, induk, error)) << error;
    // Still one child: both "find" entries worked on existing pieces. Anak gets its scale of 2 and
    // keeps y = 2, because its entry names no position.
    EXPECT_EQ(induk.transform().childCount(), 1u);
    Transform* anak = induk.transform().find("Anak");
    EXPECT_FLOAT_EQ(anak->localPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(anak->localScale().x, 2.0f);
    ASSERT_TRUE(induk.transform().find("Anak/Cucu")->gameObject().getComponent<Tanda>());

    auto hilang = JsonValue::parse(R"([{"find": "Anak/Tidak"}])");
    // A path that leads nowhere fails the build instead of creating the piece, and the message
    // names both the path and the object searched.
    EXPECT_FALSE(TemplateNodes::BangunAnak(*hilang, induk, error));
    EXPECT_NE(error.find("no object Anak/Tidak under Induk"), std::string::npos) << error;
}

// A template's root has no node of its own: its list takes named kinds and kinds with settings alike.
TEST_F(TemplateNodesTest, ARootsOwnComponentListTakesBothForms) {
    playScene();
    SceneUi::registerComponent("UjiTanda", [](GameObject& go, const std::string& a) {
        go.addComponent<Tanda>()->argumen = a;
    });
    // This form gets the whole settings object and may refuse it. The comma expression stores the
    // message in error first and then returns false.
    TemplateNodes::TambahKomponen("UjiSetelan", [](const JsonValue& s, GameObject& go, std::string& error) {
        const JsonValue* v = s.find("argumen");
        if (!v || !v->asString()) return error = "'argumen' must be text", false;
        go.addComponent<Tanda>()->argumen = std::string(*v->asString());
        return true;
    });
    GameObject* root = GameObject::create("Root");
    std::string error;
    auto daftar = JsonValue::parse(R"(["UjiTanda:a", {"kind": "UjiSetelan", "settings": {"argumen": "b"}}])");
    ASSERT_TRUE(TemplateNodes::BangunKomponen(*daftar, *root, error)) << error;
    // Components are added in list order, whichever form an entry uses, so "a" comes before "b".
    const auto tanda = root->getComponents<Tanda>();
    ASSERT_EQ(tanda.size(), 2u);
    EXPECT_EQ(tanda[0]->argumen, "a");
    EXPECT_EQ(tanda[1]->argumen, "b");
    // Three ways to be wrong: an object where the list belongs, an entry that is neither text nor
    // object, and settings that the kind's own builder refuses.
    for (const char* salah : {R"({"kind": "UjiSetelan"})", R"([3])", R"([{"kind": "UjiSetelan", "settings": {"argumen": 1}}])"}) {
        SCOPED_TRACE(salah);
        // Emptied on every round, so a message left over from the previous case cannot satisfy the
        // check.
        error.clear();
        EXPECT_FALSE(TemplateNodes::BangunKomponen(*JsonValue::parse(salah), *root, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace zup::game::test
