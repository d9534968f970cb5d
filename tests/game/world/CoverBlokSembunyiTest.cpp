// Covered-part hiding on a small bike tree: what is found where, how often a
// missing name is looked for again, and showing on disable.
#include <gtest/gtest.h>

#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/TemplateNodes.h"
#include "game/world/CoverBlokSembunyi.h"
#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"
#include "platform/render/scene/MeshRenderer.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

class CoverBlok : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-cover-test-");
        playEmptyScene();
        // Luar / Motor (part manager) / Body / {Cover_Kiri, Cover_Kiri, Tangki} and Mount / Part (component) / Cover_Kiri
        luar = GameObject::create("Luar");
        motor = GameObject::create("Motor", &luar->transform());
        motor->addComponent<MotorModManager>();
        GameObject* body = GameObject::create("Body", &motor->transform());
        kiri1 = renderer("Cover_Kiri", body);
        kiri2 = renderer("Cover_Kiri", body);
        tangki = renderer("Tangki", body);
        luarKiri = renderer("Cover_Kanan", luar);
        mount = GameObject::create("Mount", &motor->transform());
        part = GameObject::create("Part", &mount->transform());
        part->setActive(false);
        sendiri = renderer("Cover_Kiri", part);
    }
    void TearDown() override { FrameLoop::reset(); }
    static MeshRenderer* renderer(const std::string& nama, GameObject* induk) {
        return GameObject::create(nama, &induk->transform())->addComponent<MeshRenderer>();
    }
    CoverBlokSembunyi* pasang(std::vector<std::string> nama) {
        auto* c = part->addComponent<CoverBlokSembunyi>();
        c->nama = std::move(nama);
        part->setActive(true);
        return c;
    }

    GameObject *luar, *motor, *mount, *part;
    MeshRenderer *kiri1, *kiri2, *tangki, *luarKiri, *sendiri;
};

TEST_F(CoverBlok, HidesEverySameNamedPieceOfTheBikeButNeverItsOwn) {
    pasang({"Cover_Kiri", "Tangki"});
    EXPECT_FALSE(kiri1->enabled);
    EXPECT_FALSE(kiri2->enabled);
    EXPECT_FALSE(tangki->enabled);
    EXPECT_TRUE(sendiri->enabled);
    EXPECT_TRUE(kiri1->gameObject().activeSelf());  // only the renderer is switched
    // Other code switching one on again: hidden after the frame's updates.
    kiri1->enabled = true;
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_FALSE(kiri1->enabled);

    part->setActive(false);
    EXPECT_TRUE(kiri1->enabled && kiri2->enabled && tangki->enabled);
    part->setActive(true);
    EXPECT_FALSE(kiri1->enabled || kiri2->enabled || tangki->enabled);
}

TEST_F(CoverBlok, AMissingNameHidesWhatIsFoundAndIsSoughtAgainEveryFifteenCalls) {
    CoverBlokSembunyi* c = pasang({"Tangki", "Spion"});
    EXPECT_FALSE(tangki->enabled);
    EXPECT_EQ(c->JumlahDitemukan(), 1u);
    // The search stops at the bike's root: the piece beyond it is never touched.
    EXPECT_TRUE(luarKiri->enabled);
    MeshRenderer* spion = renderer("Spion", motor);
    for (int i = 0; i < 14; ++i) c->Atur(false);
    EXPECT_TRUE(spion->enabled);  // 14 calls since the first search
    c->Atur(false);
    EXPECT_FALSE(spion->enabled);
    EXPECT_EQ(c->JumlahDitemukan(), 2u);
    // A destroyed piece is skipped.
    destroyImmediate(&tangki->gameObject());
    c->Atur(true);
    EXPECT_TRUE(spion->enabled);
}

TEST_F(CoverBlok, MovingThePartSearchesItsNewBike) {
    CoverBlokSembunyi* c = pasang({"Tangki"});
    EXPECT_FALSE(tangki->enabled);
    GameObject* lain = GameObject::create("MotorLain");
    lain->addComponent<MotorModManager>();
    MeshRenderer* tangkiLain = renderer("Tangki", lain);
    part->transform().setParent(&lain->transform(), false);
    c->Atur(false);
    EXPECT_FALSE(tangkiLain->enabled);
    // The old bike's piece keeps the state it was left in; only the disable shows the found ones.
    part->setActive(false);
    EXPECT_TRUE(tangkiLain->enabled);
}

TEST_F(CoverBlok, APartFileListsThePiecesItCovers) {
    CoverBlokSembunyi::DaftarKunci();
    const struct {
        const char* node;
        bool ok;
        std::vector<std::string> nama;
    } kasus[] = {
        {R"({"name": "Fairing", "coverSembunyi": ["Cover_Kiri", "Tangki"]})", true, {"Cover_Kiri", "Tangki"}},
        {R"({"name": "Fairing", "coverSembunyi": []})", true, {}},
        {R"({"name": "Fairing", "coverSembunyi": "Tangki"})", false, {}},
        {R"({"name": "Fairing", "coverSembunyi": ["Tangki", 3]})", false, {}},
    };
    for (const auto& k : kasus) {
        const auto node = JsonValue::parse(k.node);
        ASSERT_TRUE(node);
        GameObject* go = GameObject::create("Fairing");
        std::string error;
        EXPECT_EQ(TemplateNodes::Terapkan(*node, *go, error), k.ok) << k.node << error;
        auto* c = go->getComponent<CoverBlokSembunyi>();
        EXPECT_EQ(c != nullptr, k.ok) << k.node;
        if (c) {
            EXPECT_EQ(c->nama, k.nama);
        }
        if (!k.ok) {
            EXPECT_NE(error.find("coverSembunyi"), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace zup::game::test
