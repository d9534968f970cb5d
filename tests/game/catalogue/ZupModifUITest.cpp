/*
 * Runs the modification menu and its item cards against a lobby bike in a play scene. Picking a
 * rail builds its chips, and picking a chip either opens a part list through the bukaKategori hook
 * or runs a tool. Other features join in through static hooks and provider lists on ZupModifUI and
 * ModItemUI, which the tests replace with recording lambdas and clear afterwards. Entries changed
 * after the menu was built show up once SusunEntri has run and the rail is picked again.
 */
#include "CatalogueFixture.h"

#include "game/catalogue/CatalogueInstall.h"
#include "game/catalogue/ModItemUI.h"
#include "game/catalogue/ZupModifButton.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/shell/ZupBahasa.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayoutCheck.h"
#include "platform/ui/UiScreen.h"

namespace zup::game::test {

// Shared set-up for the menu tests. The menu's request to open a part list ends in dibuka, so a
// test can check which slot was asked for without a real list on screen.
class MenuTest : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        // These are statics that add entries or tools to the menu, so they are emptied before the
        // first menu is built.
        ZupModifUI::AlatKananKhusus.clear();
        ZupModifUI::ChipJokTanpaSlot.reset();
        ZupModifUI::bukaKategori = [this](MotorPartType t) { dibuka.push_back(t); };
    }
    void TearDown() override {
        ZupModifUI::AlatKananKhusus.clear();
        // The hook holds this fixture's address, and others set by tests may refer to locals that
        // are gone by now. They are cleared before the base class takes down the scene.
        ZupModifUI::bukaKategori = nullptr;
        ZupModifUI::tierPremium = nullptr;
        ModItemUI::motorSaatIni = nullptr;
        ModItemUI::eventWorldCupAktif = nullptr;
        CatalogueTest::TearDown();
    }
    // Makes the menu in the order it needs: play scene, part database, bike templates, the lobby
    // bike, one round of frames, and the menu last, so that it finds a bike to read slots from.
    // Call it once per test.
    ZupModifUI& menu() {
        playScene();
        GameDatabaseManager::Pastikan();
        BikeTemplates::DaftarkanSemua();
        TampilkanMotorLobi();
        frames();
        return *GameObject::create("ZupModifUI")->addComponent<ZupModifUI>();
    }
    // Gives the rail's index for PilihRail, or -1 when no rail has the label. It compares the
    // label stored in the entry, not the translated text on screen.
    static int railBernama(const ZupModifUI& m, const std::string& label) {
        for (size_t i = 0; i < m.railMotor.size(); ++i)
            if (m.railMotor[i].label == label) return static_cast<int>(i);
        return -1;
    }
    // Slot types in the order the menu asked for them; tests read back() for the latest.
    std::vector<MotorPartType> dibuka;
};

TEST_F(MenuTest, ChipsOfARailOpenTheirItemListsAndToolsRunTheirPanels) {
    ZupModifUI& m = menu();
    EXPECT_EQ(ZupModifUI::Instance.get(), &m);
    EXPECT_FALSE(m.IsOpen());
    m.Buka();
    EXPECT_TRUE(m.IsOpen());
    const int knalpot = railBernama(m, "Knalpot");
    m.PilihRail(knalpot);
    EXPECT_EQ(m.LabelChip(), (std::vector<std::string>{"ExhaustPipe", "Silencer"}));
    // Starts as Rangka so the check can tell that the call writes to it: with no chip picked it
    // returns false and sets the type to 0.
    MotorPartType tipe = MotorPartType::Rangka;
    EXPECT_FALSE(m.ChipBarangAktif(tipe));
    EXPECT_EQ(tipe, static_cast<MotorPartType>(0));
    m.PilihChip(1);
    EXPECT_EQ(dibuka, (std::vector<MotorPartType>{MotorPartType::Silencer}));
    EXPECT_TRUE(m.ChipBarangAktif(tipe));
    EXPECT_EQ(tipe, MotorPartType::Silencer);
    EXPECT_TRUE(m.RailPunyaTipe(MotorPartType::ExhaustPipe));
    EXPECT_FALSE(m.RailPunyaTipe(MotorPartType::Helm));

    // Chips only for the slots the bike has: the scooter has no underbone.
    m.PilihRail(railBernama(m, "Body"));
    auto body = m.LabelChip();
    // Counts instead of comparing the full list, so other body chips can come and go without
    // breaking this test.
    EXPECT_EQ(std::count(body.begin(), body.end(), "Under Bone"), 0);
    EXPECT_EQ(std::count(body.begin(), body.end(), "Kepala Motor"), 1);

    // Another feature adds a part chip and a tool; the menu rebuilds its entries.
    const int versi = m.VersiEntri();
    auto alat = std::make_shared<ZupModifUI::ToolEntry>();
    alat->label = "Lakban";
    int dibukaAlat = 0;
    alat->onBuka.addListener([&] { ++dibukaAlat; });
    // Writes straight into the menu's entry lists. The chips do not follow until SusunEntri below,
    // which also raises the version number.
    m.railMotor[static_cast<size_t>(knalpot)].tools.push_back(alat);
    ZupModifUI::PartEntry extra;
    extra.type = MotorPartType::Stand;
    extra.label = "Standar";
    m.railMotor[static_cast<size_t>(knalpot)].parts.push_back(extra);
    m.SusunEntri();
    EXPECT_GT(m.VersiEntri(), versi);
    m.PilihRail(knalpot);
    // Part chips come first and tools after them, although the tool was added before the part
    // here. Lakban is therefore chip 3 and Standar chip 2.
    EXPECT_EQ(m.LabelChip(), (std::vector<std::string>{"ExhaustPipe", "Silencer", "Standar", "Lakban"}));
    m.PilihChip(3);
    EXPECT_EQ(dibukaAlat, 1);
    // A tool chip has no part type, so no part chip counts as active even though chip 3 is picked.
    EXPECT_FALSE(m.ChipBarangAktif(tipe));
    m.PilihChip(9);  // out of range: ignored
    EXPECT_EQ(m.ChipAktif(), 3);
}

TEST_F(MenuTest, TheRightHandToolTakesTheFirstProviderThatAnswers) {
    ZupModifUI& m = menu();
    m.Buka();
    std::vector<std::string> jejak;
    // Returning an empty function means "not mine", and the search goes on to the next provider.
    ZupModifUI::AlatKananKhusus.push_back([&](MotorPartType) -> std::function<void()> { return {}; });
    ZupModifUI::AlatKananKhusus.push_back([&](MotorPartType t) -> std::function<void()> {
        if (t != MotorPartType::Silencer) return {};
        return [&] { jejak.push_back("knalpot"); };
    });
    ZupModifUI::AlatKananKhusus.push_back([&](MotorPartType) -> std::function<void()> {
        return [&] { jejak.push_back("cadangan"); };
    });
    m.PilihRail(railBernama(m, "Knalpot"));
    m.PilihChip(1);
    ASSERT_TRUE(m.btnAlatKanan);
    EXPECT_TRUE(m.btnAlatKanan->gameObject().activeSelf());
    // Chip 1 is the silencer: the first provider passes, the second answers, and the last is not
    // used. Chip 0 is the pipe, which the second also passes on, so the press after it records
    // "cadangan".
    m.btnAlatKanan->press();
    m.PilihChip(0);
    m.btnAlatKanan->press();
    EXPECT_EQ(jejak, (std::vector<std::string>{"knalpot", "cadangan"}));  // one listener each time
    ZupModifUI::AlatKananKhusus.clear();
    // Providers are asked when a chip is picked, so the chip is picked again after the list is
    // cleared. With no answer the button hides.
    m.PilihChip(1);
    EXPECT_FALSE(m.btnAlatKanan->gameObject().activeSelf());
}

// The body rail is the longest: its chips keep their places when the tool button
// appears for a picked chip, and their names stay readable at the smallest screen.
TEST_F(MenuTest, TheToolButtonAppearingMovesNoChipAndLongNamesWrapReadably) {
    UiScreen::setSize(1280, 720);
    ZupModifUI& m = menu();
    m.Buka();
    // Only the tank chip gets a tool, so the button is absent in the first measurement and present
    // in the second.
    ZupModifUI::AlatKananKhusus.push_back([](MotorPartType t) -> std::function<void()> {
        if (t != MotorPartType::Tangki) return {};
        return [] {};
    });
    m.PilihRail(railBernama(m, "Body"));
    // The canvas takes the screen's scale, then the chips follow on the next frame.
    frames();
    Canvas::forceUpdateCanvases();
    frames();
    // Takes two opposite corners of each chip in world space, so a shift or a change of size both
    // show. With two points a chip, index i belongs to chip i / 2.
    auto tempat = [&] {
        std::vector<Vector3> out;
        for (size_t i = 0; i < m.chipContainer->childCount(); ++i) {
            Transform* c = m.chipContainer->getChild(i);
            const Rect r = RectTransform::find(c->gameObject())->rect();
            out.push_back(c->transformPoint(Vector3(r.xMin(), r.yMin(), 0)));
            out.push_back(c->transformPoint(Vector3(r.xMax(), r.yMax(), 0)));
        }
        return out;
    };
    const auto sebelum = tempat();
    const auto label = m.LabelChip();
    const int tangki = static_cast<int>(std::find(label.begin(), label.end(), "Tangki") - label.begin());
    // std::find gives the end when the name is absent, which makes the index equal to the size.
    // Stopping here avoids picking a chip that does not exist.
    ASSERT_LT(tangki, static_cast<int>(label.size()));
    m.PilihChip(tangki);
    frames();
    // Brings the layout up to date before measuring, so that the second set of corners includes
    // any effect of the new button.
    Canvas::forceUpdateCanvases();
    ASSERT_TRUE(m.btnAlatKanan->gameObject().activeSelf());
    const auto sesudah = tempat();
    ASSERT_EQ(sebelum.size(), sesudah.size());
    for (size_t i = 0; i < sebelum.size(); ++i) {
        EXPECT_NEAR(sebelum[i].x, sesudah[i].x, 0.01f) << "chip " << i / 2;
        EXPECT_NEAR(sebelum[i].y, sesudah[i].y, 0.01f) << "chip " << i / 2;
    }
    // Each problem the layout checker finds becomes its own failure with its details, instead of
    // one pass or fail for the whole screen.
    for (const auto& f : UiLayoutCheck::run()) ADD_FAILURE() << f.what << ": " << f.detail;
}

TEST_F(MenuTest, RunTogetherNamesReadAsWords) {
    // A space goes in where a small letter meets a capital. "CoverCVT" is split once because the
    // capitals in CVT stay together, and a name that already has its space gains no second one.
    const std::pair<const char*, const char*> kasus[] = {
        {"SpakborBelakang", "Spakbor Belakang"}, {"CoverCVT", "Cover CVT"}, {"FITMENT", "FITMENT"},
        {"Kepala Motor", "Kepala Motor"},        {"Jok", "Jok"},             {"", ""},
    };
    for (const auto& [asal, hasil] : kasus) EXPECT_EQ(ZupModifUI::PisahKata(asal), hasil) << asal;
}

TEST_F(MenuTest, CrossBikeExhaustChipsFitIntoTheBikesOwnExhaustSlot) {
    ZupModifUI& m = menu();
    std::vector<MotorPartType> dipilih;
    // Stands in for the cross-bike exhaust feature: whether it is on, which slot takes the pipes,
    // which types exist, their labels, and what happens on a pick.
    ZupModifUI::knalpotLintas.Aktif = [] { return true; };
    ZupModifUI::knalpotLintas.SlotPipa = [](MotorModManager& mm) { return mm.SlotDari(MotorPartType::ExhaustPipe); };
    ZupModifUI::knalpotLintas.SemuaPipa = [] {
        return std::vector<MotorPartType>{MotorPartType::ExhaustPipe, MotorPartType::VerticalExhaustPipe,
                                          MotorPartType::BelowExhaustPipe};
    };
    ZupModifUI::knalpotLintas.Label = [](MotorPartType t) {
        // "Silencer" repeats the label of the rail's own second chip, so this type gets no chip.
        // Three exhaust types therefore add just one, "Pipa Tegak".
        return t == MotorPartType::BelowExhaustPipe ? std::string("Silencer") : std::string("Pipa Tegak");
    };
    ZupModifUI::knalpotLintas.Pilih = [&](MotorPartType g) { dipilih.push_back(g); };
    m.Buka();
    const int rail = railBernama(m, "Knalpot");
    m.PilihRail(rail);
    // The rail's own types first, then the exhaust types the scooter lacks; a repeated label is skipped.
    EXPECT_EQ(m.LabelChip(), (std::vector<std::string>{"ExhaustPipe", "Silencer", "Pipa Tegak"}));
    EXPECT_EQ(m.GrupChip(rail, 2), MotorPartType::VerticalExhaustPipe);
    // The bike's own pipe chip has no group, yet it counts as a cross-bike chip below because it
    // shares the exhaust slot with the others. The silencer does not.
    EXPECT_FALSE(m.GrupChip(rail, 0));
    EXPECT_TRUE(m.ChipLintas(rail, 0));
    EXPECT_FALSE(m.ChipLintas(rail, 1));
    EXPECT_TRUE(m.ChipLintas(rail, 2));
    m.PilihChip(2);
    EXPECT_EQ(dipilih, (std::vector<MotorPartType>{MotorPartType::VerticalExhaustPipe}));
    EXPECT_EQ(dibuka.back(), MotorPartType::ExhaustPipe);  // it lists the parts of the bike's exhaust slot
    // The hooks are static and one refers to the local dipilih. Once they are emptied and the
    // entries rebuilt, the rail is back to its own two chips.
    ZupModifUI::knalpotLintas = {};
    m.SusunEntri();
    m.PilihRail(rail);
    EXPECT_EQ(m.LabelChip().size(), 2u);
}

TEST_F(MenuTest, CrossBikeSeatChipsFollowTheBikesOwnSeat) {
    ZupModifUI& m = menu();
    std::vector<std::pair<bool, MotorPartType>> dipilih;
    // Starts as a type that is not a seat, so finding JokBeat in it later proves that the hook was
    // called with the bike's own type.
    MotorPartType diminta = MotorPartType::ExhaustPipe;
    bool aktif = true, semua = false;
    // Both answers are read through references, so the loop at the end can change them without
    // replacing the hooks.
    ZupModifUI::jokLintas.Aktif = [&] { return aktif; };
    ZupModifUI::jokLintas.SemuaAktif = [&] { return semua; };
    ZupModifUI::jokLintas.IsiGrup = [&](MotorPartType sendiri, std::vector<MotorPartType>& grup) {
        diminta = sendiri;
        // The bike's own type and a repeat must not make chips of their own.
        grup = {MotorPartType::JokCbr250rr, MotorPartType::JokBeat, MotorPartType::JokJupiterZ,
                MotorPartType::JokCbr250rr};
    };
    ZupModifUI::jokLintas.Label = [](MotorPartType t) {
        return t == MotorPartType::JokCbr250rr ? std::string("CBR 250RR") : std::string();
    };
    ZupModifUI::jokLintas.Pilih = [&](bool ada, MotorPartType g) { dipilih.emplace_back(ada, g); };
    m.Buka();
    const int rail = railBernama(m, "Jok");
    ASSERT_GE(rail, 0);
    m.PilihRail(rail);
    // The scooter's own seat, then the other bikes' groups (an empty label: the type's name).
    EXPECT_EQ(diminta, MotorPartType::JokBeat);
    // JokBeat is the bike's own seat and keeps "Jok". The CBR type uses the label from the hook,
    // and JokJupiterZ, whose label is empty, falls back to its type name without the leading
    // "Jok".
    EXPECT_EQ(m.LabelChip(), (std::vector<std::string>{"Jok", "CBR 250RR", "JupiterZ"}));
    EXPECT_FALSE(m.GrupChip(rail, 0));
    EXPECT_EQ(m.GrupChip(rail, 1), MotorPartType::JokCbr250rr);
    // Unlike the exhaust rail, the bike's own seat chip is not a cross-bike chip here.
    EXPECT_FALSE(m.ChipLintas(rail, 0));
    EXPECT_TRUE(m.ChipLintas(rail, 2));

    // A group chip lists the parts of the bike's own seat slot under that group.
    m.PilihChip(2);
    m.PilihChip(0);
    // The flag says whether a group was picked: chip 2 gives true with JokJupiterZ, while chip 0
    // gives false with the bike's own type. Both open the same JokBeat list.
    EXPECT_EQ(dipilih, (std::vector<std::pair<bool, MotorPartType>>{{true, MotorPartType::JokJupiterZ},
                                                                    {false, MotorPartType::JokBeat}}));
    EXPECT_EQ(dibuka, (std::vector<MotorPartType>{MotorPartType::JokBeat, MotorPartType::JokBeat}));
    MotorPartType tipe;
    EXPECT_TRUE(m.ChipBarangAktif(tipe));
    EXPECT_EQ(tipe, MotorPartType::JokBeat);

    // The feature off, or the all-seats type on: the own seat only.
    for (auto [a, s] : {std::pair{false, false}, std::pair{true, true}}) {
        aktif = a;
        semua = s;
        // The hooks' answers are taken up when the entries are rebuilt, so each new pair of flags
        // needs this call before the rail is picked.
        m.SusunEntri();
        m.PilihRail(rail);
        EXPECT_EQ(m.LabelChip(), (std::vector<std::string>{"Jok"})) << a << s;
    }
    ZupModifUI::jokLintas = {};
}

TEST_F(MenuTest, ActionRowsLineUpByOrderAndDestroyedOnesDrop) {
    ZupModifUI& m = menu();
    m.Buka();
    // Only the width matters for the line-up; the height of 40 is the same for every row.
    auto baris = [&](const std::string& nama, float lebar) {
        RectTransform* r = RectTransform::create(nama, &m.screen->transform());
        r->setSizeDelta({lebar, 40});
        return r;
    };
    RectTransform* tulis = baris("Tulis", 100);
    RectTransform* papas = baris("Papas", 50);
    RectTransform* lain = baris("Lain", 30);
    m.DaftarAksi(tulis, ZupModifUI::AKSI_TULIS);
    m.DaftarAksi(papas, ZupModifUI::AKSI_PAPAS);
    m.DaftarAksi(lain, ZupModifUI::AKSI_TULIS);  // a tie keeps the listing order
    // A null row is accepted and takes no place: the positions below come from the three real
    // rows.
    m.DaftarAksi(nullptr, 1);
    // Rows start at 0 with a gap of 14. Papas is 50 wide, so Tulis starts at 64; Tulis is 100
    // wide, so Lain starts at 64 + 100 + 14 = 178.
    EXPECT_FLOAT_EQ(papas->anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(tulis->anchoredPosition().x, 64);
    EXPECT_FLOAT_EQ(lain->anchoredPosition().x, 178);
    // Listing a row again changes its order and does not add it twice. Tulis takes 0 and Lain 114,
    // which puts Papas at 114 + 30 + 14 = 158.
    m.DaftarAksi(papas, 50);  // moved to the end
    EXPECT_FLOAT_EQ(tulis->anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(papas->anchoredPosition().x, 158);
    // Destroyed at once, so the row is already gone when TataAksi runs. That call drops it and
    // closes the space: Lain at 0, Papas at 30 + 14 = 44.
    destroyImmediate(&tulis->gameObject());
    m.TataAksi();
    EXPECT_FLOAT_EQ(lain->anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(papas->anchoredPosition().x, 44);
    EXPECT_NE(m.ChipAtauTray(), nullptr);
}

TEST_F(MenuTest, ClosingCancelsUnpaidPreviews) {
    ZupModifUI& m = menu();
    MotorModManager* motor = GameObject::find("MotorLobi")->getComponent<MotorModManager>();
    m.Buka();
    // A preview puts the part on the bike without buying it, which is the state that closing the
    // menu has to undo.
    motor->PratinjauPart(MotorPartType::Silencer, part("SILENCER_RACING"));
    bool ditandai = false;
    ZupModifUI::tandaiUnggah = [&] { ditandai = true; };
    m.Tutup();
    ZupModifUI::tandaiUnggah = nullptr;
    EXPECT_FALSE(m.IsOpen());
    EXPECT_TRUE(ditandai);
    // Both sides are checked: nothing was saved under the bike's silencer key, and the slot holds
    // the standard part again.
    EXPECT_FALSE(prefs().hasKey("BEAT_Silencer"));
    EXPECT_EQ(motor->SlotDari(MotorPartType::Silencer)->currentPartID, "SILENCER_STD");
}

TEST_F(MenuTest, PremiumTextAndRiderCategories) {
    EXPECT_EQ(ZupModifUI::TeksTombolPremium(), "Premium");
    // The pair is progress and total. 2 of 5 shows as "Premium 2/5", while 0 of 5 shows the plain
    // word, just as with no hook at all.
    ZupModifUI::tierPremium = [] { return std::pair<int, int>{2, 5}; };
    EXPECT_EQ(ZupModifUI::TeksTombolPremium(), "Premium 2/5");
    ZupModifUI::tierPremium = [] { return std::pair<int, int>{0, 5}; };
    EXPECT_EQ(ZupModifUI::TeksTombolPremium(), "Premium");

    ZupModifUI& m = menu();
    // Goes in with one blank entry, and the first entry must come out as Badan on rail 0.
    std::vector<ZupModifUI::KategoriChar> kategori = {{}};
    m.DaftarKategoriChar(kategori);
    ASSERT_FALSE(kategori.empty());
    EXPECT_EQ(kategori.front().tipe, MotorPartType::Badan);
    EXPECT_EQ(kategori.front().rail, 0);
    m.PilihKategoriChar(0, 2);
    EXPECT_EQ(dibuka.back(), MotorPartType::Atasan);
    m.PilihKategoriChar(7, 0);  // no such rail
    // The bad rail index is ignored, so the rail picked before it stays active.
    EXPECT_EQ(m.RailAktif(), 0);
    m.BukaMenuBoncengan();
    EXPECT_EQ(m.txtHint->text(), "Menu boncengan belum tersedia.");
}

TEST_F(MenuTest, ItemCardsShowOwnershipOrTheirPrice) {
    menu();
    // Ownership is kept per bike, and the card learns the current bike from this hook.
    ModItemUI::motorSaatIni = [] { return std::string("BEAT"); };
    auto* kartu = GameObject::create("Kartu")->addComponent<ModItemUI>();
    kartu->priceText = GameObject::create("Harga", &kartu->transform())->addComponent<Text>();
    kartu->lockIcon = GameObject::create("Kunci", &kartu->transform());
    struct Kasus {
        const char* id;
        const char* teks;
    } kasus[] = {
        {"SILENCER_STD", "OWNED"},            // free
        {"SILENCER_RACING", "Rp 2,500"},      // coins
        {"STANG_CUSTOM", "15 DM"},            // diamonds
        {"SILENCER_CUSTOM", "EVENT BERAKHIR"},  // event item after the event
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.id);
        // The card is set up again for each case, so no text or lock may remain from the previous
        // one. The type stays Silencer even for STANG_CUSTOM: the price comes from the part's own
        // data.
        kartu->Setup(MotorPartType::Silencer, part(k.id));
        EXPECT_EQ(kartu->priceText->text(), k.teks);
        EXPECT_EQ(kartu->lockIcon->activeSelf(), std::string(k.teks) != "OWNED");
    }
    GameDatabaseManager::PurchaseItem("SILENCER_RACING", "BEAT");
    kartu->Setup(MotorPartType::Silencer, part("SILENCER_RACING"));
    EXPECT_EQ(kartu->priceText->text(), "OWNED");
    // Rider items use the keys without a bike id.
    kartu->Setup(MotorPartType::Helm, part("HELM_RACING"));
    EXPECT_EQ(kartu->priceText->text(), "Rp 2,500");
    GameDatabaseManager::PurchaseItem("HELM_RACING", "");
    // Reads ownership again for the part already on the card, without a new Setup. The purchase
    // before it used an empty bike id, as rider items do.
    kartu->UpdateOwnedStatus();
    EXPECT_EQ(kartu->priceText->text(), "OWNED");

    std::vector<std::string> klik;
    // The click must pass on the part from the latest Setup, the helmet, and not one of the
    // silencers shown earlier.
    ModItemUI::OnItemClicked = [&](MotorPartType, const ModPartData* d) { klik.push_back(d->id); };
    kartu->OnClickButton();
    ModItemUI::OnItemClicked = nullptr;
    EXPECT_EQ(klik, (std::vector<std::string>{"HELM_RACING"}));

    // The icon shows only when its picture loads.
    kartu->iconImage = GameObject::create("Ikon", &kartu->transform())->addComponent<Image>();
    kartu->Setup(MotorPartType::Silencer, part("SILENCER_RACING"));
    EXPECT_FALSE(kartu->iconImage->gameObject().activeSelf());  // no picture in the content
    auto gambar = Sprite::fromTexture(UiTexture::create(2, 2));
    std::vector<std::string> diminta;
    // Replaces picture loading: it records the path and always returns the small sprite. One Setup
    // must ask exactly once, with the icon path from the part's data.
    ModItemUI::muatIkon = [&](const std::string& p) {
        diminta.push_back(p);
        return gambar;
    };
    kartu->Setup(MotorPartType::Silencer, part("SILENCER_RACING"));
    ModItemUI::muatIkon = nullptr;
    EXPECT_TRUE(kartu->iconImage->gameObject().activeSelf());
    EXPECT_EQ(kartu->iconImage->sprite(), gambar);
    ASSERT_EQ(diminta.size(), 1u);
    EXPECT_EQ(diminta[0], part("SILENCER_RACING")->icon);
}

TEST_F(MenuTest, TheWornCardAloneCarriesTheMarkAmongOwnedOnes) {
    menu();
    ModItemUI::motorSaatIni = [] { return std::string("BEAT"); };
    std::string dipakai = "SILENCER_STD";
    // Returns the local dipakai by reference, so changing that string in the loop changes what the
    // bike wears from the card's point of view.
    ModItemUI::idDipakai = [&](MotorPartType) { return dipakai; };
    auto* kartu = GameObject::create("Kartu")->addComponent<ModItemUI>();
    kartu->priceText = GameObject::create("Harga", &kartu->transform())->addComponent<Text>();
    kartu->ownedIndicator = GameObject::create("Tanda", &kartu->transform());
    GameDatabaseManager::PurchaseItem("SILENCER_RACING", "BEAT");
    struct Kasus {
        const char* dipakai;
        const char* id;
        const char* teks;
        bool tanda;
    } kasus[] = {
        {"SILENCER_STD", "SILENCER_STD", "DIPAKAI", true},
        {"SILENCER_STD", "SILENCER_RACING", "OWNED", false},  // bought, not worn
        {"SILENCER_RACING", "SILENCER_RACING", "DIPAKAI", true},
        {"SILENCER_RACING", "SILENCER_STD", "OWNED", false},
        {"SILENCER_RACING", "STANG_CUSTOM", "15 DM", false},
    };
    // Worn comes before owned. With the racing silencer worn, its card reads DIPAKAI with the
    // mark, the free standard one reads OWNED without it, and STANG_CUSTOM, neither worn nor
    // bought, shows its price.
    for (const auto& k : kasus) {
        SCOPED_TRACE(std::string(k.dipakai) + " " + k.id);
        dipakai = k.dipakai;
        kartu->Setup(MotorPartType::Silencer, part(k.id));
        EXPECT_EQ(kartu->priceText->text(), k.teks);
        EXPECT_EQ(kartu->ownedIndicator->activeSelf(), k.tanda);
    }
    ModItemUI::idDipakai = nullptr;
}

TEST_F(MenuTest, OneToolScreenAtATimeAndAToolTakesThePartListsPlace) {
    ZupModifUI& m = menu();
    m.Buka();
    int tutupKategori = 0;
    ZupModifUI::tutupKategori = [&] { ++tutupKategori; };
    // Two tools with screens of their own, one without.
    struct Layar {
        bool buka = false;
        int ditutup = 0;
    } a, b;
    const int knalpot = railBernama(m, "Knalpot");
    // Registers a tool with open, is-open and close functions bound to a Layar. A null pointer
    // gives a tool with an open action only. The ASSERT inside ends this helper, not the whole
    // test.
    auto tambah = [&](const char* label, Layar* l) {
        ASSERT_TRUE(m.TambahAlat(
            "Knalpot", label, [l] { if (l) l->buka = true; }, false,
            l ? std::function<bool()>([l] { return l->buka; }) : std::function<bool()>{},
            l ? std::function<void()>([l] {
                l->buka = false;
                ++l->ditutup;
            })
              : std::function<void()>{}));
    };
    tambah("ALAT A", &a);
    tambah("ALAT B", &b);
    tambah("ALAT C", nullptr);
    m.SusunEntri();
    m.PilihRail(knalpot);
    const auto label = m.LabelChip();
    auto chip = [&](const std::string& l) { return static_cast<int>(std::find(label.begin(), label.end(), l) - label.begin()); };

    m.PilihChip(chip("ExhaustPipe"));  // the part list
    // Picking a part chip does not close the part list, so the single call counted after ALAT A
    // comes from the tool.
    EXPECT_EQ(tutupKategori, 0);
    m.PilihChip(chip("ALAT A"));
    EXPECT_EQ(tutupKategori, 1) << "the tool replaces the part list";
    EXPECT_TRUE(a.buka);
    EXPECT_TRUE(m.AlatTerbuka());
    // The menu hidden by the tool: the tool still counts as open.
    m.screen->setActive(false);
    EXPECT_FALSE(m.IsOpen());
    // Whether a tool is open is asked of the tool itself, not read from the menu's screen, so
    // hiding that screen does not change the answer.
    EXPECT_TRUE(m.AlatTerbuka());
    m.screen->setActive(true);
    // Opening B first closes A through the close function A registered, which brings A's counter
    // to 1.
    m.PilihChip(chip("ALAT B"));
    EXPECT_FALSE(a.buka);
    EXPECT_EQ(a.ditutup, 1);
    EXPECT_TRUE(b.buka);
    // A tool closed by its own button is not closed again.
    b.buka = false;
    EXPECT_FALSE(m.AlatTerbuka());
    m.PilihChip(chip("ALAT C"));
    // B already answered that it was closed, so its close function is not called. C registered no
    // is-open function and therefore never counts as an open tool.
    EXPECT_EQ(b.ditutup, 0);
    EXPECT_FALSE(m.AlatTerbuka());
    // Closing the menu closes an open tool with it.
    m.PilihChip(chip("ALAT A"));
    m.Tutup();
    EXPECT_FALSE(a.buka);
    // Two closes in all: one when ALAT B took over and one when the menu itself closed.
    EXPECT_EQ(a.ditutup, 2);
    ZupModifUI::tutupKategori = nullptr;
}

TEST_F(MenuTest, ShownTextsFollowThePlayersLanguage) {
    // The language is set before the menu is built, so its first texts must already come out in
    // English.
    ZupBahasa::reset();
    ZupBahasa::Atur(1);  // English
    ZupModifUI& m = menu();
    auto label = [](const std::string& path) {
        GameObject* go = GameObject::find(path);
        Text* t = go ? go->getComponentInChildren<Text>(true) : nullptr;
        return t ? t->text() : std::string("<none>");
    };
    EXPECT_EQ(label("ZupModifUI/ZupModifUI_Kanvas/LobiBar/BtnBukaModif"), "MODIFY");
    EXPECT_EQ(label("ZupModifUI/ZupModifUI_Kanvas/LobiBar/BtnBukaToko"), "SHOP");
    m.Buka();
    frames();
    // Object names stay the Indonesian ones; the shown label is translated.
    EXPECT_EQ(label("ZupModifUI/ZupModifUI_Kanvas/Screen/Main/Rails/Rail_Knalpot"), "Exhaust");
    m.BukaMenuBoncengan();
    EXPECT_EQ(m.txtHint->text(), "The passenger menu is not available yet.");
    m.Tutup();
    ZupBahasa::Atur(0);
    // The label changes with the language on a menu that already exists, with no rebuild and no
    // frame in between.
    EXPECT_EQ(label("ZupModifUI/ZupModifUI_Kanvas/LobiBar/BtnBukaToko"), "TOKO");
    // The language setting is global, so it is put back for the tests that expect Indonesian
    // texts.
    ZupBahasa::reset();
}

}  // namespace zup::game::test
