#include "CatalogueFixture.h"

#include "game/catalogue/TemplateNodes.h"
#include "platform/json/JsonValue.h"
#include "platform/render/Material.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {
namespace {

using TemplateNodesTest = CatalogueTest;

MeshRenderer* rendererOf(GameObject& parent, const std::string& name) {
    for (size_t i = 0; i < parent.transform().childCount(); ++i) {
        GameObject& child = parent.transform().getChild(i)->gameObject();
        if (child.name() == name) return child.getComponent<MeshRenderer>();
    }
    return nullptr;
}

TEST_F(TemplateNodesTest, PartsOfOneColourShareOneMaterialAndRecolourAlone) {
    playScene();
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
    EXPECT_FLOAT_EQ(b->sharedMaterial()->color().g, 0.4f);
    EXPECT_FLOAT_EQ(a->sharedMaterial()->color().g, 1.0f);
}

}  // namespace
}  // namespace zup::game::test
