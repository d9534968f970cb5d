/*
 * Checks the shared UI pieces: the purchase popup and its manager, texts that follow the language,
 * the grid and rotation helper, the version popup, and canvases that step aside for others. The
 * fixture fixes the screen size before the scene starts, since layout results depend on it, and
 * puts it back afterwards. Most tests build a few objects, call the helper directly or through a
 * button, and read the objects' state back without running frames. Static hooks such as BuatPopup
 * and BandingTeman must be cleared again, or later tests would use them.
 */
#include "ShellFixture.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/KanvasMengalah.h"
#include "game/shell/ZupPopupBeliBawaan.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupPopupVersi.h"
#include "game/shell/ZupPutarUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

namespace zup::game::test {
namespace {

class UiHelpersTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        UiScreen::reset();
        UiScreen::setSize(1920, 1080);
        playScene();
    }
    void TearDown() override {
        // The comparison is a static hook, and the version test leaves its lambda in it.
        ZupPopupVersi::BandingTeman = nullptr;
        ShellTest::TearDown();
        UiScreen::reset();
    }
    static void click(GameObject* buttonObject) { buttonObject->getComponent<Button>()->onClick().invoke(); }
};

TEST_F(UiHelpersTest, BuyConfirmationRunsExactlyOneAction) {
    auto* gm = GameObject::create("GlobalUIManager")->addComponent<GlobalUIManager>();
    ASSERT_EQ(GlobalUIManager::Instance.get(), gm);
    // With no BuatPopup registered the manager makes the built-in popup itself, as soon as it is
    // added.
    auto* p = dynamic_cast<ZupPopupBeliBawaan*>(gm->purchasePopup.get());
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->IsOpen());

    struct Case {
        const char* name;
        std::function<void(ZupPopupBeliBawaan*)> answer;
        int confirms, cancels;
    };
    // Whatever ends a request, one of the two callbacks runs, and it runs once. Replacing the
    // request or destroying the popup counts as a cancel, so a caller is not left waiting; a
    // second BELI or a late BATAL does nothing.
    const Case cases[] = {
        {"BELI", [](ZupPopupBeliBawaan* pp) { click(pp->tombolBeli.get()); }, 1, 0},
        {"BATAL", [](ZupPopupBeliBawaan* pp) { click(pp->tombolBatal.get()); }, 0, 1},
        {"BELI twice", [](ZupPopupBeliBawaan* pp) { pp->Konfirmasi(); pp->Konfirmasi(); pp->Batal(); }, 1, 0},
        {"replaced by another request", [](ZupPopupBeliBawaan* pp) { pp->ShowMessage("X", "y"); }, 0, 1},
        {"popup destroyed", [](ZupPopupBeliBawaan* pp) { destroyImmediate(&pp->gameObject()); }, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A case may destroy the popup, which empties the manager's reference. Making a new one
        // here lets such a case stand anywhere in the table.
        if (!gm->purchasePopup) gm->purchasePopup = ZupPopupBeliBawaan::Buat(&gm->transform());
        int confirms = 0, cancels = 0;
        gm->ShowPurchaseConfirmation("Knalpot Racing", 1500000, nullptr, [&] { ++confirms; }, [&] { ++cancels; });
        // Fetched again in each round, because the popup may be a new object by now.
        auto* pp = dynamic_cast<ZupPopupBeliBawaan*>(gm->purchasePopup.get());
        EXPECT_TRUE(pp->IsOpen());
        EXPECT_EQ(pp->teksJudul->text(), "Knalpot Racing");
        EXPECT_NE(pp->teksHarga->text().find("Rp "), std::string::npos);
        c.answer(pp);
        EXPECT_EQ(confirms, c.confirms);
        EXPECT_EQ(cancels, c.cancels);
    }
}

// A shop's own popup plugged into the manager.
class PopupToko : public ZupPopupBeli {
public:
    // Records what the manager passes on and keeps only the confirm callback; the cancel callback
    // is left unnamed and dropped.
    void Show(const std::string& nama, std::int64_t harga, std::shared_ptr<Sprite>, const std::string& deskripsi,
              std::function<void()> ok, std::function<void()>) override {
        shown = nama + "|" + std::to_string(harga) + "|" + deskripsi;
        confirm = std::move(ok);
    }
    void ShowMessage(const std::string& judul, const std::string& pesan) override { shown = judul + "|" + pesan; }
    // Counts as open from the first Show or ShowMessage on, as nothing here clears the text.
    bool IsOpen() const override { return !shown.empty(); }
    std::string shown;
    std::function<void()> confirm;
};

TEST_F(UiHelpersTest, AShopPopupPlugsIntoTheManager) {
    // Must be set before the manager is added, because the popup is made at that moment.
    GlobalUIManager::BuatPopup = [](Transform& parent) -> ZupPopupBeli* {
        return GameObject::create("PopupToko", &parent)->addComponent<PopupToko>();
    };
    auto* gm = GameObject::create("GlobalUIManager")->addComponent<GlobalUIManager>();
    // Cleared at once, so that later managers get the built-in popup again even if an assertion
    // below ends this test early.
    GlobalUIManager::BuatPopup = nullptr;
    auto* toko = dynamic_cast<PopupToko*>(gm->purchasePopup.get());
    ASSERT_TRUE(toko);
    // This overload takes a description in place of a cancel callback.
    gm->ShowPurchaseConfirmation("Velg", 2500, nullptr, "Velg racing", [] {});
    EXPECT_EQ(toko->shown, "Velg|2500|Velg racing");
    gm->ShowErrorMessage("Duit kurang");
    EXPECT_EQ(toko->shown, "PERHATIAN!|Duit kurang");
}

TEST_F(UiHelpersTest, MessagePopupIsTitledPerhatian) {
    auto* gm = GameObject::create("GlobalUIManager")->addComponent<GlobalUIManager>();
    gm->ShowErrorMessage("Duit kurang <b>Rp 5.000</b>!");
    auto* p = dynamic_cast<ZupPopupBeliBawaan*>(gm->purchasePopup.get());
    EXPECT_TRUE(p->IsOpen());
    EXPECT_EQ(p->teksJudul->text(), "PERHATIAN!");
    // The text arrives with its markup untouched.
    EXPECT_EQ(p->teksPesan->text(), "Duit kurang <b>Rp 5.000</b>!");
    // A message has nothing to buy, so only the OKE button is offered, and it closes the popup.
    EXPECT_FALSE(p->tombolBeli->activeSelf());
    EXPECT_TRUE(p->tombolOke->activeSelf());
    click(p->tombolOke.get());
    EXPECT_FALSE(p->IsOpen());

    // From here on the manager's popup reference is empty, and both calls below have to cope with
    // that.
    destroyImmediate(&p->gameObject());
    LogCapture log;
    gm->ShowErrorMessage("tanpa popup");  // nothing to show: no crash
    bool ran = false;
    gm->ShowPurchaseConfirmation("x", 1, nullptr, [&] { ran = true; });
    // A purchase that could not be shown must not count as confirmed.
    EXPECT_FALSE(ran);
}

TEST_F(UiHelpersTest, RegisteredTextsFollowTheLanguage) {
    Canvas* c = ui::kanvas("Kanvas", 0);
    Text* mulai = ui::teks(c->transform(), "Mulai", Vector2(0, 0), Vector2(1, 1), "MULAI", 30, Color::white());
    Text* bebas = ui::teks(c->transform(), "Bebas", Vector2(0, 0), Vector2(1, 1), "Bukan kunci", 30, Color::white());
    RectTransform* mati = ui::kotak(c->transform(), "Mati", Vector2(0, 0), Vector2(1, 1));
    Text* garasi = ui::teks(mati->transform(), "Garasi", Vector2(0, 0), Vector2(1, 1), "Garasi", 30, Color::white());
    // Switched off before registration, to show that the search also goes into inactive branches.
    mati->gameObject().setActive(false);

    // The language is chosen first, so registering alone already has to translate the texts.
    ZupBahasa::Atur(1);
    ZupBahasa::Daftar(&c->transform());
    ZupBahasa::Daftar(&c->transform());  // again: nothing new
    ZupBahasa::Daftar(nullptr);
    EXPECT_EQ(mulai->text(), "START");
    EXPECT_EQ(garasi->text(), "Garage") << "inactive texts too";
    // This text is not a key of the table, so it stays as it was written.
    EXPECT_EQ(bebas->text(), "Bukan kunci");

    ZupBahasa::Atur(3);
    EXPECT_EQ(mulai->text(), "MULA");
    EXPECT_EQ(garasi->text(), "Garaj");
    // Destroyed while still registered: the next language change must pass over it and go on to
    // the others.
    destroyImmediate(&garasi->gameObject());
    ZupBahasa::Atur(0);  // a destroyed text is skipped
    EXPECT_EQ(mulai->text(), "MULAI");
}

TEST_F(UiHelpersTest, GridCellsOfALayout) {
    struct Case {
        int index, perRow, rows;
        float a, b, y0, y1, gx, gy;
        Vector2 min, max;
    };
    // Cells run from left to right and rows from the top down. Index 4 with 3 per row is column 1
    // of row 1: x from 0.3 to 0.6, y from 0 to 0.5. Gaps take half from each side: in the third
    // case the cell spans x 0.1 to 0.3, and gx 0.02 shrinks that to 0.11 to 0.29.
    const Case cases[] = {
        {0, 3, 2, 0.0f, 0.9f, 0.0f, 1.0f, 0.0f, 0.0f, {0.0f, 0.5f}, {0.3f, 1.0f}},
        {4, 3, 2, 0.0f, 0.9f, 0.0f, 1.0f, 0.0f, 0.0f, {0.3f, 0.0f}, {0.6f, 0.5f}},
        {2, 2, 2, 0.1f, 0.5f, 0.2f, 0.6f, 0.02f, 0.04f, {0.11f, 0.22f}, {0.29f, 0.38f}},
        {1, 4, 0, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, {0.25f, 0.0f}, {0.5f, 1.0f}},  // rows below 1 count as 1
    };
    for (const auto& c : cases) {
        auto [mn, mx] = ZupPutarUI::Petak(c.index, c.perRow, c.rows, c.a, c.b, c.y0, c.y1, c.gx, c.gy);
        EXPECT_NEAR(mn.x, c.min.x, 1e-6) << c.index;
        EXPECT_NEAR(mn.y, c.min.y, 1e-6) << c.index;
        EXPECT_NEAR(mx.x, c.max.x, 1e-6) << c.index;
        EXPECT_NEAR(mx.y, c.max.y, 1e-6) << c.index;
    }
}

TEST_F(UiHelpersTest, RotatorWrapsOnceAndSwitchesAnchors) {
    Canvas* c = ui::kanvas("Kanvas", 0);
    RectTransform* tombol = ui::kotak(c->transform(), "Tombol", Vector2(0.1f, 0.1f), Vector2(0.2f, 0.2f));
    RectTransform& kanvas = RectTransform::of(c->gameObject());
    // Wrapping puts one container between the canvas and its children, so turning that container
    // turns everything. A second call finds the container and does not wrap again.
    ZupPutarUI* putar = ZupPutarUI::Bungkus(&kanvas);
    ASSERT_TRUE(putar);
    EXPECT_EQ(putar->gameObject().name(), "IsiPutar");
    EXPECT_EQ(tombol->transform().parent(), &putar->transform()) << "children moved into the container";
    EXPECT_EQ(ZupPutarUI::Bungkus(&kanvas), putar) << "reused";
    EXPECT_EQ(ZupPutarUI::Bungkus(nullptr), nullptr);

    // Atur stores anchors for the turned state only and moves nothing yet. The second call for the
    // same element replaces the first, and a null element is ignored.
    putar->Atur(tombol, 0.4f, 0.4f, 0.6f, 0.5f);
    putar->Atur(tombol, 0.4f, 0.7f, 0.6f, 0.8f);  // replaces the portrait anchors only
    putar->Atur(nullptr, 0, 0, 1, 1);
    EXPECT_EQ(tombol->anchorMin(), Vector2(0.1f, 0.1f)) << "not turned yet";

    // The canvas needs its real size before turning, as the container takes its measures from it.
    Canvas::forceUpdateCanvases();
    putar->Terapkan(true);
    EXPECT_TRUE(putar->Diputar);
    EXPECT_EQ(tombol->anchorMin(), Vector2(0.4f, 0.7f));
    EXPECT_EQ(tombol->anchorMax(), Vector2(0.6f, 0.8f));
    const Vector2 parent = kanvas.size();
    // Width and height are swapped because the container is turned by 90 degrees and still has to
    // cover the whole canvas.
    EXPECT_EQ(RectTransform::of(putar->gameObject()).sizeDelta(), Vector2(parent.y, parent.x));
    EXPECT_NEAR(putar->transform().localRotation().eulerAngles().z, 90.0f, 1e-3);

    putar->Terapkan(false);
    EXPECT_FALSE(putar->Diputar);
    // Turning back brings the anchors the element had before the first Atur, so these must be
    // remembered and not overwritten.
    EXPECT_EQ(tombol->anchorMin(), Vector2(0.1f, 0.1f));
    // The container stretches with its parent again instead of keeping the fixed, swapped size.
    EXPECT_EQ(RectTransform::of(putar->gameObject()).anchorMax(), Vector2(1, 1));
}

TEST_F(UiHelpersTest, VersionPopupOnlyWhenVersionsDiffer) {
    EXPECT_FALSE(ZupPopupVersi::CegahKalauBeda("1.2", "Budi", nullptr)) << "no comparison registered";
    ZupPopupVersi::BandingTeman = [](const std::string& v) {
        return v == "1.2" ? HasilBandingVersi::Sama : v == "1.1" ? HasilBandingVersi::TemanLebihLama : HasilBandingVersi::TemanLebihBaru;
    };
    EXPECT_FALSE(ZupPopupVersi::CegahKalauBeda("1.2", "Budi", nullptr));
    // Equal versions must not only return false but also leave no popup object behind.
    EXPECT_EQ(findObjectOfType<ZupPopupVersi>(), nullptr);

    LogCapture log;
    EXPECT_TRUE(ZupPopupVersi::CegahKalauBeda("1.1", "", nullptr));
    auto* popup = findObjectOfType<ZupPopupVersi>();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(log.contains("1.1"));
    bool titled = false, named = false;
    // Inactive children are included, so the check does not depend on which parts are visible at
    // first.
    for (Text* t : popup->gameObject().getComponentsInChildren<Text>(true)) {
        titled |= t->text() == "VERSI GAME BEDA";
        named |= t->text().find("Temanmu") != std::string::npos;
    }
    EXPECT_TRUE(titled);
    EXPECT_TRUE(named) << "an empty name is Temanmu";
    // The advice goes to whoever is behind: a newer friend means this player updates, an older
    // friend means the friend is asked to.
    EXPECT_NE(ZupPopupVersi::Pesan(HasilBandingVersi::TemanLebihBaru, "Budi").find("Update game kamu"), std::string::npos);
    EXPECT_NE(ZupPopupVersi::Pesan(HasilBandingVersi::TemanLebihLama, "Budi").find("Minta Budi update"), std::string::npos);
}

// Two owners holding one canvas down (the room's list and chat over the parcel panel): the panel
// shows again only once both let go, and a canvas gone while held is no fault.
TEST_F(UiHelpersTest, ACanvasHeldDownByTwoOwnersShowsOnlyOnceBothLetGo) {
    GameObject* paket = GameObject::create("DeliveryCanvas");
    paket->addComponent<Canvas>();
    // No group at all counts as visible, since the canvas may never have been touched. With a
    // group it must be both opaque to some degree and able to take input.
    const auto tampak = [&] {
        const CanvasGroup* g = paket->getComponent<CanvasGroup>();
        return !g || (g->alpha() > 0 && g->blocksRaycasts());
    };
    KanvasMengalah daftar({"DeliveryCanvas"}), obrolan({"DeliveryCanvas"});
    daftar.atur(true);
    obrolan.atur(true);
    EXPECT_FALSE(tampak());
    daftar.atur(false);  // gives the shared group back for a moment
    obrolan.atur(true);  // the next frame of the one still holding
    EXPECT_FALSE(tampak());
    obrolan.atur(false);
    EXPECT_TRUE(tampak());
    {
        // Goes out of scope while still holding, so its destructor has to let the canvas go.
        KanvasMengalah sebentar({"DeliveryCanvas"});
        sebentar.atur(true);
        EXPECT_FALSE(tampak());
    }
    EXPECT_TRUE(tampak()) << "an owner gone gives the canvas back";
    // Held, then destroyed. Holding again and letting go must both cope with a canvas that is no
    // longer there, and so must the destructors at the end of the test.
    obrolan.atur(true);
    destroyImmediate(paket);
    obrolan.atur(true);
    obrolan.atur(false);
}

}  // namespace
}  // namespace zup::game::test
