// The custom fairing on every shipped bike: the side covers it hides lie under its own panels,
// seen from either side, so fitting it leaves no gap where a cover was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GalonFixture.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {

namespace {

struct Box {
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
};

// World box of a renderer's mesh (the bikes stand unturned, so the box is tight enough).
Box worldBox(const MeshRenderer& r) {
    Box b;
    const MeshFilter* f = r.gameObject().getComponent<MeshFilter>();
    const Mesh* m = f ? f->sharedMesh.get() : nullptr;
    if (!m) return b;
    const Bounds& l = m->bounds();
    for (int i = 0; i < 8; ++i) {
        const Vector3 c{i & 1 ? l.max().x : l.min().x, i & 2 ? l.max().y : l.min().y, i & 4 ? l.max().z : l.min().z};
        const Vector3 w = r.transform().transformPoint(c);
        b.lo = Vector3::min(b.lo, w);
        b.hi = Vector3::max(b.hi, w);
    }
    return b;
}

}  // namespace

TEST_F(GalonTest, TheCustomFairingCoversTheSidePanelsItHidesOnEveryBike) {
    for (const char* id : {"BEAT", "JUPITERZ", "RXKING", "CBR250RR"}) {
        SCOPED_TRACE(id);
        GameObject* go = BikeTemplates::Spawn(id, {}, Quaternion::identity());
        ASSERT_NE(go, nullptr);
        frames(1);
        std::vector<Box> covers;
        for (MeshRenderer* r : go->getComponentsInChildren<MeshRenderer>(true))
            if (r->gameObject().name().rfind("Cover_Samping_", 0) == 0 && r->gameObject().activeInHierarchy())
                covers.push_back(worldBox(*r));
        ASSERT_EQ(covers.size(), 2u);
        auto* mm = go->getComponent<MotorModManager>();
        mm->EquipPartByIDFromNetwork(MotorPartType::ModifBody, "MODIFBODY_CUSTOM");
        frames(2);
        const ModSlot* slot = mm->SlotDari(MotorPartType::ModifBody);
        GameObject* fairing = slot ? slot->currentObject.get() : nullptr;
        ASSERT_NE(fairing, nullptr);
        std::vector<Box> panels;
        for (MeshRenderer* r : fairing->getComponentsInChildren<MeshRenderer>())
            if (r->enabled) panels.push_back(worldBox(*r));
        ASSERT_FALSE(panels.empty());
        for (const Box& c : covers) {
            const bool left = c.lo.x + c.hi.x < 0;
            // Some panel lies outboard of the cover and spans it in height and length.
            const bool covered = std::any_of(panels.begin(), panels.end(), [&](const Box& p) {
                const bool outboard = left ? p.lo.x <= c.lo.x : p.hi.x >= c.hi.x;
                return outboard && p.lo.y <= c.lo.y + 0.005f && p.hi.y >= c.hi.y - 0.005f &&
                       p.lo.z <= c.lo.z + 0.005f && p.hi.z >= c.hi.z - 0.005f;
            });
            EXPECT_TRUE(covered) << (left ? "left" : "right") << " cover at y " << c.lo.y << ".." << c.hi.y << ", z "
                                 << c.lo.z << ".." << c.hi.z << " shows beside the fairing";
        }
        destroyImmediate(go);
    }
}

}  // namespace zup::game::test
