// The shipped engine parts and recipes, and how their text is read.

#include <gtest/gtest.h>

#include "game/catalogue/MotorIDDatabase.h"
#include "game/engine/EngineData.h"
#include "game/engine/EngineTuningManager.h"
#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"

namespace zup::game::test {

TEST(EngineData, ReadsWholeOrNotAtAll) {
    std::vector<EngineRecipeData> recipes;
    std::vector<EnginePartData> parts;
    std::string error;
    ASSERT_TRUE(EngineData::Baca(
        R"({"recipes": [{"motorID": "X", "baseMaxSpeed": 90, "recipe": [{"slot": "Busi", "bestPartID": "B",
            "goodPartIDs": ["G"], "badPartIDs": []}]}], "parts": [{"id": "B", "engineSlot": "Busi", "price": 700}]})",
        recipes, parts, error))
        << error;
    ASSERT_EQ(recipes.size(), 1u);
    EXPECT_FLOAT_EQ(recipes[0].baseMaxSpeed, 90);
    EXPECT_FLOAT_EQ(recipes[0].maxTunedSpeed, 130);  // the default
    ASSERT_EQ(recipes[0].recipe.size(), 1u);
    EXPECT_EQ(recipes[0].recipe[0].slot, EngineSlotType::Busi);
    EXPECT_FLOAT_EQ(recipes[0].recipe[0].speedBonus, 8);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].price, 700);

    const char* bad[] = {
        "[]",
        R"({"recipes": {}})",
        R"({"recipes": [{"baseMaxSpeed": 90}]})",                                   // no bike id
        R"({"recipes": [{"motorID": "X", "recipe": [{"slot": "Turbo"}]}]})",        // no such slot
        R"({"recipes": [{"motorID": "X", "baseMaxSpeed": "fast"}]})",
        R"({"parts": [{"id": "B", "engineSlot": "Busi", "price": -5}]})",
        R"({"parts": [{"id": "B", "engineSlot": "Busi", "price": 1e12}]})",
        R"({"recipes": [{"motorID": "X", "injeksi": "ya"}]})",
    };
    for (const char* text : bad) {
        error.clear();
        EXPECT_FALSE(EngineData::Baca(text, recipes, parts, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(recipes.size(), 1u) << text;  // unchanged
    }
}

TEST(EngineData, EveryListedBikeHasARecipeFromItsTemplatesTopSpeed) {
    Resources::setContentRoot(ZUP_CONTENT_DIR);
    MotorIDDatabase::Reset();
    GameObject* go = GameObject::create("Mesin");
    go->setActive(false);
    auto* m = go->addComponent<EngineTuningManager>();
    ASSERT_TRUE(EngineData::MuatBawaan(*m));
    EXPECT_FALSE(EngineData::MuatBawaan(*m));  // a manager with its lists keeps them
    for (const auto& e : MotorIDDatabase::Instance().entries) {
        const EngineRecipeData* r = m->GetRecipeForMotor(e.motorID);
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
            for (const auto& p : m->allEngineParts) found = found || (p.id == s.bestPartID && p.engineSlot == s.slot);
            EXPECT_TRUE(found) << e.motorID << " " << s.bestPartID;
        }
    }
    MotorIDDatabase::Reset();
}

}  // namespace zup::game::test
