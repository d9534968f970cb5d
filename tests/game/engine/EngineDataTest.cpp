// The shipped engine parts and recipes match the bikes they are for.

#include <gtest/gtest.h>

#include "game/catalogue/MotorIDDatabase.h"
#include "game/engine/EngineContent.h"
#include "game/engine/EngineTuningManager.h"
#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"

namespace zup::game::test {

// Loads the engine content into a manager and checks, for each catalogue entry, that the recipe's
// stock speed equals the maxSpeed in the bike's JSON template, that tuning can exceed it, and that
// the best part of each recipe slot is in the part list. The content root is set first, because
// the templates are loaded through Resources.
TEST(EngineData, EveryListedBikeHasARecipeFromItsTemplatesTopSpeed) {
    Resources::setContentRoot(ZUP_CONTENT_DIR);
    MotorIDDatabase::Reset();
    GameObject* go = GameObject::create("Mesin");
    go->setActive(false);
    auto* m = go->addComponent<EngineTuningManager>();
    EngineContent::reset();
    ASSERT_TRUE(EngineContent::Isi(*m));
    EXPECT_FALSE(EngineContent::Isi(*m));  // a manager with its lists keeps them
    for (const auto& e : MotorIDDatabase::Instance().entries) {
        const EngineRecipeData* r = m->GetRecipeForMotor(e.motorID);
        // An assertion and not an expectation, because r is dereferenced in the checks below.
        ASSERT_NE(r, nullptr) << e.motorID;
        auto tpl = Resources::load<TextAsset>("MotorPrefabs/" + e.prefabName);
        ASSERT_TRUE(tpl) << e.prefabName;
        auto json = JsonValue::parse(tpl->text());
        ASSERT_TRUE(json);
        const float top = *json->find("controller")->find("maxSpeed")->asFloat();
        EXPECT_FLOAT_EQ(r->baseMaxSpeed, top) << e.motorID;  // stock rides as the template says
        EXPECT_GT(r->maxTunedSpeed, r->baseMaxSpeed) << e.motorID;
        for (const auto& s : r->recipe) {
            bool found = false;
            // The id alone does not count: a part with the right id but another slot leaves found
            // false.
            for (const auto& p : m->allEngineParts) found = found || (p.id == s.bestPartID && p.engineSlot == s.slot);
            EXPECT_TRUE(found) << e.motorID << " " << s.bestPartID;
        }
    }
    MotorIDDatabase::Reset();
}

}  // namespace zup::game::test
