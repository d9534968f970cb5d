// The account popup's layout and pages, the lobby notices of the cloud save,
// and the sign-in work a weak phone defers to the lobby.
#include <gtest/gtest.h>

#include "AccountFixture.h"
#include "game/account/CloudSaveNotifUI.h"
#include "game/account/GoogleLoginButton.h"
#include "game/account/ZupAkun.h"
#include "game/account/ZupPopupAkun.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gamesvc/GamesServices.h"
#include "platform/phone/MainQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace zup::game::test {
namespace {

// Fixture for the popup, notice and deferred sign-in tests. The popup instance and the account
// state are static, so they are reset before and after each test. Tests sign in with masuk, press
// buttons by label and let time pass with jalan.
class PopupAkunTest : public AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        ZupAkun::Reset();
        ZupAkun::FITUR_AKTIF = true;
        ZupPopupAkun::ResetStatic();
        GamesServices::shared().signOut();
        GamesServices::shared().settings() = GamesServicesSettings{};
    }
    void TearDown() override {
        GamesServices::shared().signOut();
        ZupAkun::FITUR_AKTIF = true;
        ZupAkun::Reset();
        ZupPopupAkun::ResetStatic();
        // One test pauses time. Restoring the scale here keeps later tests moving even if that
        // test stops early.
        Time::setTimeScale(1);
        AccountTest::TearDown();
    }
    // Advances simulated time in steps of 20 ms without sleeping, so jalan(1.2f) is about 60
    // frames and takes far less real time. Work that depends on the wall clock does not progress
    // by the same amount.
    static void jalan(float detik) {
        for (float t = 0; t < detik; t += 0.02f) {
            FrameLoop::runFrames(1, 0.02f);
            MainQueue::shared().pump(0.02);
        }
    }
    // Signs in with no answer delay and runs about five frames for the answer to arrive. It does
    // not check the outcome, so a failed sign-in shows only in the caller's expectations.
    static void masuk(const std::string& id, const std::string& nama) {
        GamesServices& gs = GamesServices::shared();
        gs.settings().account = GamesAccount{id, nama};
        gs.settings().answerDelaySeconds = 0.0;
        gs.activate(false);
        gs.signInSilently([](SignInStatus) {});
        jalan(0.1f);
    }
    static ZupPopupAkun& popup() { return *ZupPopupAkun::Instance(); }
    // The content node holds the title as child 0, the text as child 1 and the buttons after them;
    // judul, teks and tombol rely on that order. The popup must have been created first, since
    // popup() dereferences the instance.
    static Transform* isi() { return popup().dialog()->transform().find("Isi"); }
    static std::string judul() { return isi()->getChild(0)->gameObject().getComponent<Text>()->text(); }
    static std::string teks() { return isi()->getChild(1)->gameObject().getComponent<Text>()->text(); }
    static std::vector<std::string> tombol() {
        std::vector<std::string> out;
        for (size_t i = 0; i < isi()->childCount(); ++i)
            if (Transform* c = isi()->getChild(i); c->gameObject().getComponent<Button>()) out.push_back(c->gameObject().name());
        return out;
    }
    // Invokes the button's click handler directly, with no touch or visibility check, so it also
    // works on a popup that has been closed.
    static void tekan(const std::string& label) {
        Transform* t = isi()->find("Btn_" + label);
        ASSERT_NE(t, nullptr) << label;
        t->gameObject().getComponent<Button>()->onClick().invoke();
    }
};

// Buttons share a row 1080 wide with gaps of 24. Two get (1080 - 24) / 2 = 528 each, with centres
// at plus and minus (528 + 24) / 2 = 276. Three get (1080 - 48) / 3 = 344, with the outer centres
// 344 + 24 = 368 from the middle.
TEST_F(PopupAkunTest, ButtonsShareTheRowAndADialogWithoutButtonsHasTheTallerText) {
    struct Kasus {
        size_t n;
        float lebar;
        std::vector<float> x;
    } kasus[] = {{1, 1080, {0}}, {2, 528, {-276, 276}}, {3, 344, {-368, 0, 368}}};
    for (const Kasus& k : kasus) {
        std::vector<ZupPopupAkun::Pilihan> p;
        for (size_t i = 0; i < k.n; ++i) p.push_back({"B" + std::to_string(i), 0, {}});
        // The same popup is filled again on each round, so Susun has to remove the old buttons
        // first; a leftover B0 would be found with the width of the previous round.
        ZupPopupAkun::Pastikan().Susun("J", "T", p);
        for (size_t i = 0; i < k.n; ++i) {
            auto& rt = RectTransform::of(isi()->find("Btn_B" + std::to_string(i))->gameObject());
            EXPECT_FLOAT_EQ(rt.sizeDelta().x, k.lebar) << k.n;
            EXPECT_FLOAT_EQ(rt.sizeDelta().y, 128) << k.n;
            EXPECT_FLOAT_EQ(rt.anchoredPosition().x, k.x[i]) << k.n << " " << i;
            EXPECT_FLOAT_EQ(rt.anchoredPosition().y, -276) << k.n;
        }
    }
    ZupPopupAkun::Pastikan().Susun("J", "T", {});
    auto& rt = RectTransform::of(isi()->getChild(1)->gameObject());
    EXPECT_EQ(rt.anchoredPosition(), (Vector2{0, -40}));
    EXPECT_EQ(rt.sizeDelta(), (Vector2{1060, 560}));
    // Only title and text remain: the three buttons of the last round are gone at once, without a
    // frame in between.
    EXPECT_EQ(isi()->childCount(), 2u);
}

TEST_F(PopupAkunTest, NamesLoseTheirTagsAndAnEmptyNameReadsThisAccount) {
    EXPECT_EQ(ZupPopupAkun::Aman(""), "ini");
    // Only the angle brackets are removed, not whole tags, so the letters of a tag stay as plain
    // text: "Ri<b>na</b>" becomes "Ribna/b". The bold markup is then put around the result, which
    // a name can no longer close early.
    EXPECT_EQ(ZupPopupAkun::Aman("Ri<b>na</b>"), "<b>Ribna/b</b>");
    EXPECT_EQ(ZupPopupAkun::Aman("Budi"), "<b>Budi</b>");
}

TEST_F(PopupAkunTest, TheMainPageFollowsTheAccountState) {
    ZupAkun::FITUR_AKTIF = false;
    ZupPopupAkun::BukaUtama();
    EXPECT_EQ(ZupPopupAkun::Instance(), nullptr) << "the feature off opens nothing";
    ZupAkun::FITUR_AKTIF = true;

    ZupPopupAkun::BukaUtama();
    EXPECT_EQ(judul(), "AKUN Games");
    EXPECT_NE(teks().find("Belum tertaut"), std::string::npos);
    EXPECT_EQ(tombol(), (std::vector<std::string>{"Btn_TUTUP", "Btn_TAUTKAN AKUN"}));

    masuk("A1", "Rina");
    ZupPopupAkun::BukaUtama();
    EXPECT_TRUE(teks().starts_with("<color=#7BE07B><b>TERTAUT</b></color>  <b>Rina</b>\n\nProgres kamu")) << teks();
    EXPECT_EQ(tombol(), (std::vector<std::string>{"Btn_TUTUP", "Btn_GANTI AKUN", "Btn_HP LAIN", "Btn_LEPAS AKUN"}));
    tekan("LEPAS AKUN");
    EXPECT_EQ(judul(), "LEPAS AKUN?");
    // Releasing is the game's own state: nothing here signs out of GamesServices. The main page
    // then offers to link again, and keeps the switch button that the never-linked page lacks.
    tekan("YA, LEPAS AKUN");
    EXPECT_TRUE(ZupAkun::Dilepas());
    EXPECT_EQ(judul(), "AKUN DILEPAS");
    ZupPopupAkun::BukaUtama();
    EXPECT_EQ(tombol(), (std::vector<std::string>{"Btn_TUTUP", "Btn_GANTI AKUN", "Btn_TAUTKAN AKUN"}));

    // Set while the account is also released, to show that the restart page is chosen before the
    // account state is looked at.
    ZupAkun::SetTungguRestart();
    ZupPopupAkun::BukaUtama();
    EXPECT_EQ(tombol(), (std::vector<std::string>{"Btn_NANTI", "Btn_TUTUP GAME"})) << "a pending restart wins";
}

TEST_F(PopupAkunTest, SwitchingSavesFirstThenWaitsForTheRestart) {
    masuk("A1", "Rina");
    ZupPopupAkun::BukaUtama();
    tekan("GANTI AKUN");
    EXPECT_NE(teks().find("1. Data kamu disimpan dulu ke akun <b>Rina</b>.\n2. Di Setelan HP buka <b>Akun > Layanan Game</b>"),
              std::string::npos)
        << teks();
    tekan("SIMPAN & BUKA SETELAN");
    EXPECT_TRUE(tombol().empty()) << "the saving step shows no buttons";
    EXPECT_EQ(teks(), "Menyimpan data ke akun Games...");
    // The saving step moves on by itself after a short simulated time. Only then is the restart
    // mark set and the page with the two restart buttons shown.
    jalan(1.2f);
    EXPECT_TRUE(ZupAkun::TungguRestart);
    EXPECT_EQ(tombol(), (std::vector<std::string>{"Btn_NANTI", "Btn_TUTUP GAME"}));
}

TEST_F(PopupAkunTest, TheBringDataQuestionComesBackOnlyOnAFullLoadOfTheStartScenes) {
    ZupPopupAkun::DaftarPindahScene();
    masuk("B3", "Sari");
    // The progress on the phone belongs to A1 while B3 is signed in, the mismatch that the
    // question is about.
    ZupAkun::SetPemilik("A1");
    ZupPopupAkun::TanyaBawaProgres();
    EXPECT_EQ(judul(), "AKUN BARU");
    // Closing hides the popup but does not answer the question. Its content stays in place, so the
    // button can still be pressed below.
    popup().Tutup();
    // No cloud manager: the new account is not read, the question stays.
    tekan("BAWA PROGRES");
    EXPECT_TRUE(ZupPopupAkun::TungguBawa());
    EXPECT_NE(teks().find("belum terbaca"), std::string::npos);

    // A full load of a start scene brings the open question back. The instance is checked for null
    // first, because popup() would dereference it.
    playEmptyScene("SCENEBARU");
    ASSERT_NE(ZupPopupAkun::Instance(), nullptr);
    EXPECT_EQ(judul(), "AKUN BARU");
    popup().Tutup();
    // The same scene again but loaded additively, so only the load mode differs from the step
    // above. Two frames give the load time to finish and a wrong reopening time to show.
    SceneManager::loadScene("SCENEBARU", LoadSceneMode::Additive);
    FrameLoop::runFrames(2, 0.02f);
    EXPECT_FALSE(popup().Terbuka()) << "an additive load never asks again";

    ZupPopupAkun::BukaUtama();
    EXPECT_EQ(judul(), "AKUN BARU") << "opening the popup leads back to the question";
    // Cancelling is a final answer: the question is no longer pending and the account counts as
    // released.
    tekan("BATAL");
    EXPECT_FALSE(ZupPopupAkun::TungguBawa());
    EXPECT_TRUE(ZupAkun::Dilepas());
}

TEST_F(PopupAkunTest, TheMarkSitsOnTheButtonsCornerAndOpensThePopup) {
    // The offset is a fifth of the size, 10 for 50. The font is 40 at size 50, but at size 30 it
    // is 28 and not the proportional 24, so the sign stays readable. The touch area keeps 120 by
    // 120 at both sizes.
    for (auto [ukuran, seru] : {std::pair{50.0f, 40.0f}, std::pair{30.0f, 28.0f}}) {
        RectTransform* tombol = RectTransform::create("Tombol");
        tombol->setSizeDelta({200, 100});
        GameObject* tanda = ZupPopupAkun::PasangTanda(tombol, ukuran);
        ASSERT_NE(tanda, nullptr);
        EXPECT_EQ(tanda->name(), "TandaAkun");
        auto& rt = RectTransform::of(*tanda);
        EXPECT_EQ(rt.sizeDelta(), (Vector2{ukuran, ukuran}));
        EXPECT_FLOAT_EQ(rt.anchoredPosition().x, 0.2f * ukuran);
        EXPECT_FLOAT_EQ(tanda->transform().getChild(0)->gameObject().getComponent<Text>()->fontSize(), seru);
        Transform* area = tanda->transform().find("AreaPencet");
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(RectTransform::of(area->gameObject()).sizeDelta(), (Vector2{120, 120}));
        area->gameObject().getComponent<Button>()->onClick().invoke();
        EXPECT_TRUE(popup().Terbuka());
        // Closed again so that the second round proves its own mark opens the popup.
        popup().Tutup();
    }
    EXPECT_EQ(ZupPopupAkun::PasangTanda(nullptr, 50), nullptr);
}

// ---------------------------------------------------------------- notices

class NotifTest : public PopupAkunTest {
protected:
    // Builds the notice component on an inactive object and activates it last, so its start code
    // finds the panels, texts and buttons already linked. A fade of 0 lets tests see the end state
    // without waiting.
    CloudSaveNotifUI& buat(float fade = 0.25f) {
        GameObject* go = GameObject::create("Notif");
        go->setActive(false);
        auto* ui = go->addComponent<CloudSaveNotifUI>();
        ui->fadeDuration = fade;
        ui->notifPanelNotLinked = GameObject::create("Notice");
        ui->toastPanelLinked = GameObject::create("Toast");
        ui->txtToast = GameObject::create("TxtToast")->addComponent<Text>();
        ui->txtMessage = GameObject::create("TxtMsg")->addComponent<Text>();
        ui->toggleDontShow = GameObject::create("Toggle")->addComponent<Toggle>();
        ui->btnSaveIcon = GameObject::create("Simpan")->addComponent<Button>();
        ui->btnClose = GameObject::create("Tutup")->addComponent<Button>();
        go->setActive(true);
        return *ui;
    }
    // An unlinked panel counts as hidden. Only the panel's own active flag is read, not that of
    // its parents.
    static bool tampil(const Ref<GameObject>& p) { return p && p->activeSelf(); }
};

TEST_F(NotifTest, AnEvaluationBeforeStartEndsHiddenAndAfterItShowsTheNotice) {
    GameObject* go = GameObject::create("Notif");
    auto* ui = go->addComponent<CloudSaveNotifUI>();
    ui->notifPanelNotLinked = GameObject::create("Notice");
    // Called before the first frame, so the component's start step comes afterwards and hides the
    // panel again. Callers that want the notice to stay have to wait for a frame first, as the
    // second half does.
    ui->EvaluateAndShow();
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_FALSE(tampil(ui->notifPanelNotLinked));

    CloudSaveNotifUI& n = buat(0);
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(n.txtMessage->text(), "Tautkan akun Games kamu\nuntuk backup & restore progres otomatis!");
    n.EvaluateAndShow();
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_TRUE(tampil(n.notifPanelNotLinked));
    EXPECT_FLOAT_EQ(n.notifPanelNotLinked->getComponent<CanvasGroup>()->alpha(), 1.0f) << "fade 0 ends at once";
}

TEST_F(NotifTest, ClosingWithTheToggleRemembersAndTheSaveIconStillShowsTheNotice) {
    CloudSaveNotifUI& n = buat(0);
    FrameLoop::runFrames(1, 0.02f);
    n.EvaluateAndShow();
    n.OnClickClose();
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_FALSE(prefs().hasKey(CloudSaveNotifUI::KEY_DONT_SHOW)) << "the toggle off stores nothing";
    n.EvaluateAndShow();
    // Only closing with the toggle on stores the choice; the close before this one, with the
    // toggle off, left no key behind.
    n.toggleDontShow->setIsOn(true);
    n.OnClickClose();
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(prefs().getInt(CloudSaveNotifUI::KEY_DONT_SHOW), 1);
    EXPECT_FALSE(tampil(n.notifPanelNotLinked));

    // A shop panel shown again respects the choice; the save icon does not.
    GameObject* panel = GameObject::create("Toko");
    panel->setActive(false);
    // Linked while the panel is inactive, because the bridge acts when its panel is shown and
    // needs the notice component by then.
    panel->addComponent<ShopGarageCloudBridge>()->notifUI = &n;
    panel->setActive(true);
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_FALSE(tampil(n.notifPanelNotLinked));
    n.btnSaveIcon->onClick().invoke();
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_TRUE(tampil(n.notifPanelNotLinked));
    n.ResetDismissFlag();
    EXPECT_FALSE(prefs().hasKey(CloudSaveNotifUI::KEY_DONT_SHOW));
}

TEST_F(NotifTest, TheToastIsRewrittenOnlyForANewNameAndLeavesByItself) {
    CloudSaveNotifUI& n = buat(0);
    FrameLoop::runFrames(1, 0.02f);
    masuk("A1", "Rina");
    n.ShowToast();
    EXPECT_EQ(n.txtToast->text(), "✓ Login sebagai Rina");
    // A marker text: if ShowToast wrote the text again, the marker would vanish. It survives for
    // the same name and is replaced once signing out changes the name.
    n.txtToast->setText("tampered");
    n.ShowToast();
    EXPECT_EQ(n.txtToast->text(), "tampered") << "the same name keeps the text";
    GamesServices::shared().signOut();
    n.ShowToast();
    EXPECT_EQ(n.txtToast->text(), "✓ Akun Games sudah ditautkan!");
    EXPECT_TRUE(tampil(n.toastPanelLinked));
    // Counted from the last ShowToast. With the fade at 0 the toast should be gone within 3.2
    // simulated seconds.
    jalan(3.2f);
    EXPECT_FALSE(tampil(n.toastPanelLinked));
}

// ---------------------------------------------------------------- the deferred sign-in

class TundaTest : public PopupAkunTest {
protected:
    // The flag is stored before the component is created, since it is read in the first frame;
    // without the flag the component switches itself off.
    DeferredAuthLoaderAja& buat(bool bendera) {
        if (bendera) prefs().setInt(DeferredAuthLoaderAja::FLAG_KEY, 1);
        return *GameObject::create("Tunda")->addComponent<DeferredAuthLoaderAja>();
    }
};

TEST_F(TundaTest, WithoutTheFlagNothingHappensAndWithItTheFlagIsSpentFirst) {
    DeferredAuthLoaderAja& d = buat(false);
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(d.StatusTerakhir(), "");
    EXPECT_FALSE(d.enabled());

    GamesServices::shared().settings().account = GamesAccount{"A1", ""};
    GamesServices::shared().settings().answerDelaySeconds = 0.0;
    // The flag is already gone after one frame, while the status still says it is waiting. A run
    // that is cut short therefore does not repeat the work at the next start.
    DeferredAuthLoaderAja& e = buat(true);
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_FALSE(prefs().hasKey(DeferredAuthLoaderAja::FLAG_KEY));
    EXPECT_EQ(e.StatusTerakhir(), "⏳ Menunggu sync...");
    jalan(6.0f);
    EXPECT_EQ(e.StatusTerakhir(), "✅ Player (synced)") << "an unreadable name reads Player";
}

TEST_F(TundaTest, ASignInThatNeverAnswersEndsAfterTenSecondsOfFrameTimeNotWhilePaused) {
    GamesServices::shared().settings().account = GamesAccount{"A1", "Rina"};
    // Far longer than the test runs, so only the component's own limit can end the wait.
    GamesServices::shared().settings().answerDelaySeconds = 1000.0;
    DeferredAuthLoaderAja& d = buat(true);
    jalan(4.5f);
    EXPECT_EQ(d.StatusTerakhir(), "🔑 Auto Sign-in...");
    // With the scale at 0 frames still run, and jalan counts its own steps. The 12 seconds would
    // pass the 10-second limit if paused time counted, so the unchanged status shows that the
    // limit uses scaled time.
    Time::setTimeScale(0);
    jalan(12.0f);
    EXPECT_EQ(d.StatusTerakhir(), "🔑 Auto Sign-in...") << "paused time does not count";
    Time::setTimeScale(1);
    // Longer than the whole limit, so the wait ends however much of it was used up before the
    // pause.
    jalan(10.5f);
    EXPECT_EQ(d.StatusTerakhir(), "📡 Offline (silent auth fail — sign-in manual di menu)");
}

// The account is signed in before the component exists. The run has to end in the synced state
// within the same six seconds, showing the name of that account.
TEST_F(TundaTest, AnAlreadySignedInPhoneGoesStraightToTheCloudLoad) {
    masuk("A1", "Rina");
    DeferredAuthLoaderAja& d = buat(true);
    jalan(6.0f);
    EXPECT_EQ(d.StatusTerakhir(), "✅ Rina (synced)");
}

}  // namespace
}  // namespace zup::game::test
