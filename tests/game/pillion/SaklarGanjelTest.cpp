// The garage's cargo switches beside the cargo chip of the modification menu.
#include "PillionFixture.h"

#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifButton.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/pillion/SaklarGanjelUI.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

namespace zup::game::test {
namespace {

using S = SaklarGanjelUI;

// Stands in for the cargo system: the hooks read label, adaBarang and keadaan from the fixture,
// and a tap writes its new mode back into keadaan. A test can thus change what the switches see,
// or read what a tap did, without a real cargo item.
class SaklarTest : public PillionTest {
protected:
    void SetUp() override {
        PillionTest::SetUp();
        UiScreen::setSize(1920, 1080);
        menu = GameObject::create("ZupModifUI")->addComponent<ZupModifUI>();
        menu->Buka();
        menu->PilihRail(0);
        // Chip 1 gives the first label and a test later moves to chip 0, so two chips are the
        // least that will do.
        ASSERT_GE(menu->LabelChip().size(), 2u);
        // The garage with a bike on show, held without running its start.
        GameObject* g = GameObject::create("Garasi");
        // Has to come before addComponent, while the object has nothing on it that could start.
        g->setActive(false);
        garasi = g->addComponent<GarageManager>();
        GarageManager::Instance = garasi;
        GameObject* motor = GameObject::create("Motor");
        garasi->currentActiveMotor = motor->addComponent<MotorModManager>();
        S::barangAktif = [] { return true; };
        S::tipeBarang = [](MotorPartType t) { return t == MotorPartType::BoncengVelg; };
        // The label is read through the fixture at each call, so it may be set after the hook, and
        // a test can change it midway.
        S::namaSlot = [this](MotorPartType) { return label; };
        S::mode = [this](MotorModManager&) -> std::optional<S::Mode> {
            if (!adaBarang) return std::nullopt;
            return keadaan;
        };
        S::ubahGanjel = [this](MotorModManager&, bool v) { keadaan.ganjel = v; };
        S::ubahBonceng = [this](MotorModManager&, bool v) { keadaan.bonceng = v; };
        label = menu->LabelChip()[1];
    }
    void TearDown() override {
        // The hooks are static and capture this fixture, so they are emptied before it goes away.
        S::barangAktif = nullptr;
        S::tipeBarang = nullptr;
        S::namaSlot = nullptr;
        S::mode = nullptr;
        S::ubahGanjel = nullptr;
        S::ubahBonceng = nullptr;
        // Blok() is null in a test that never opened a cargo category, hence the check.
        if (S* b = S::Blok()) destroyImmediate(&b->gameObject());
        GarageManager::Instance = nullptr;
        UiScreen::reset();
        PillionTest::TearDown();
    }
    ZupModifUI* menu = nullptr;
    GarageManager* garasi = nullptr;
    std::string label;
    bool adaBarang = true;
    S::Mode keadaan;
};

TEST_F(SaklarTest, TheSwitchesFollowTheCargoChipAndTurnTapsIntoModes) {
    S::SaatKategoriGarasi(true, MotorPartType::BoncengVelg);
    S* b = S::Blok();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->gameObject().name(), "SaklarGanjelJok (runtime)");
    ASSERT_TRUE(b->CariChip());
    EXPECT_EQ(b->CariChip()->label->text(), ZupModifUI::PisahKata(label));
    // The code tells what is drawn: 0 is hidden, 1 is the starting modes, 2 follows once the first
    // switch is on, and 4 once the second has been tapped as well.
    EXPECT_EQ(b->KodeTampil(), 1);
    EXPECT_TRUE(b->Wadah()->activeInHierarchy());
    EXPECT_EQ(b->PilBonceng().label->text(), "BONCENG");
    EXPECT_EQ(b->PilGanjel().status->text(), "OFF");
    // The count is taken after the first drawing, so the checks below measure only redraws: none
    // for an unchanged refresh, exactly one for a tap.
    const int gambar = b->JumlahGambar();
    b->Segarkan();
    EXPECT_EQ(b->JumlahGambar(), gambar) << "the same modes draw nothing";
    // No refresh is called after the tap, so the tap itself has to pass the new mode to the hook
    // and redraw.
    S::Klik();
    EXPECT_TRUE(keadaan.ganjel);
    EXPECT_EQ(b->KodeTampil(), 2);
    EXPECT_EQ(b->PilGanjel().status->text(), "ON");
    EXPECT_EQ(b->JumlahGambar(), gambar + 1);
    S::KlikBonceng();
    EXPECT_EQ(b->KodeTampil(), 4);
    // Another cargo chip is found by its own label.
    label = menu->LabelChip()[0];
    // Reporting the category again makes the block look up the chip for the changed label; the
    // modes stay as they were, so the code is still 4.
    S::SaatKategoriGarasi(true, MotorPartType::BoncengVelg);
    ASSERT_TRUE(b->CariChip());
    EXPECT_EQ(b->CariChip()->label->text(), ZupModifUI::PisahKata(label));
    EXPECT_EQ(b->KodeTampil(), 4);
    // A closed category, or a bike without cargo, hides them; a tap then does nothing.
    S::SaatKategoriGarasi(false, MotorPartType::BoncengVelg);
    EXPECT_EQ(b->KodeTampil(), 0);
    EXPECT_FALSE(b->Wadah()->activeInHierarchy());
    S::SaatKategoriGarasi(true, MotorPartType::BoncengVelg);
    adaBarang = false;
    b->Segarkan();
    EXPECT_EQ(b->KodeTampil(), 0);
    // The wedge mode is on at this point, so a tap that got through would turn it off; finding it
    // still true shows that the hook was not called.
    S::Klik();
    EXPECT_TRUE(keadaan.ganjel);
}

TEST_F(SaklarTest, APanelOverTheLowerSwitchHidesThemOnceLaidOut) {
    GameObject::create("EventSystem")->addComponent<EventSystem>();
    S::SaatKategoriGarasi(true, MotorPartType::BoncengVelg);
    S* b = S::Blok();
    ASSERT_TRUE(b);
    // The block needs some frames to be laid out, and the covering check is tested only once
    // SudahTata() holds.
    frames(3);
    ASSERT_TRUE(b->SudahTata());
    EXPECT_EQ(b->KodeTampil(), 1);
    GameObject* panel = GameObject::create("PanelLain");
    auto* c = panel->addComponent<Canvas>();
    c->setSortingOrder(50);
    panel->addComponent<GraphicRaycaster>();
    RectTransform* isi = RectTransform::create("Isi", &panel->transform());
    // Anchors from corner to corner with zero offsets stretch the panel over the whole canvas, so
    // it covers the switches wherever they were placed.
    isi->setAnchors({0, 0}, {1, 1});
    isi->setOffsetMin({0, 0});
    isi->setOffsetMax({0, 0});
    Image* gambar = isi->gameObject().addComponent<Image>();
    gambar->setColor({0, 0, 0, 1});
    // No frame runs between building the panel and the refresh, so the layout is forced here.
    Canvas::forceUpdateCanvases();
    b->Segarkan();
    EXPECT_EQ(b->KodeTampil(), 0);
    // A see-through panel covers nothing.
    gambar->setColor({0, 0, 0, 0.01f});
    b->Segarkan();
    EXPECT_EQ(b->KodeTampil(), 1);
    // Turning the same panel opaque again shows that each refresh judges the cover anew.
    gambar->setColor({0, 0, 0, 1});
    b->Segarkan();
    EXPECT_EQ(b->KodeTampil(), 0);
    // Immediate destruction matters: no frame passes before the next refresh, which must no longer
    // find the panel.
    destroyImmediate(panel);
    Canvas::forceUpdateCanvases();
    b->Segarkan();
    EXPECT_EQ(b->KodeTampil(), 1);
}

TEST_F(SaklarTest, TheGarageOpensAndClosesThemThroughItsCategoryHook) {
    // The fixture does not assign this hook itself, so the check shows that the setup connected
    // it.
    ASSERT_TRUE(GarageUIManager::kait().kategoriBarang);
    // The fixture's tipeBarang accepts only BoncengVelg, so this type must leave Blok() null.
    GarageUIManager::kait().kategoriBarang(true, MotorPartType::ExhaustPipe);
    EXPECT_EQ(S::Blok(), nullptr) << "a non-cargo chip builds nothing";
    GarageUIManager::kait().kategoriBarang(true, MotorPartType::BoncengVelg);
    ASSERT_TRUE(S::Blok());
    EXPECT_EQ(S::Blok()->KodeTampil(), 1);
    // Closing hides the block but keeps it, which is why Blok() can still be used on the next
    // line.
    GarageUIManager::kait().kategoriBarang(false, MotorPartType::BoncengVelg);
    EXPECT_EQ(S::Blok()->KodeTampil(), 0);
    // In rider mode a cargo type is no cargo category.
    GarageUIManager::kait().kategoriBarang(false, MotorPartType::BoncengVelg);
    EXPECT_EQ(S::Blok()->KodeTampil(), 0);
}

}  // namespace
}  // namespace zup::game::test
