// The bike livery loader: an own bike's saved slots, another player's pictures
// (queued until their layers exist, dropped after 30 s, put back for 5 s), the
// stripped body's hidden panels, and what goes when the bike is destroyed.
#include "LiveryFixture.h"

namespace zup::game::test {

// Drives MotorLiveryLoader on a built bike by stepping frames, so nothing here waits in real time.
// Each test first lays out layers, saved keys, files and the remote mark, then calls muat, whose
// single frame lets the loader do its opening pass. An own bike is judged from that pass alone. A
// remote one gets its pictures through ApplyTextureFromNetwork, and detik then moves the clock
// through the retry and put-back passes. Keys, data files and the LiveryKait hooks are shared
// state the loader reads, so they must be set before the step that uses them.
class LiveryLoader : public LiveryTest {
protected:
    MotorLiveryLoader* muat(MotorModManager& mm) {
        auto* l = mm.gameObject().addComponent<MotorLiveryLoader>();
        frames(1);
        return l;
    }
};

TEST_F(LiveryLoader, AnOwnBikeShowsItsSavedSlots) {
    MotorModManager* mm = bike();
    // One layer for each way a slot can end: default, no key, good file, refused path, unreadable
    // file, and a seat without a key.
    LiveryPart* halus = layer(mm->gameObject(), LiveryType::Body_Halus, "Halus");
    LiveryPart* kasar = layer(mm->gameObject(), LiveryType::Body_Kasar, "Kasar", true);
    LiveryPart* cvt = layer(mm->gameObject(), LiveryType::CVT, "Cvt");
    LiveryPart* plat = layer(mm->gameObject(), LiveryType::Plat_Nomor, "Plat");
    LiveryPart* karpet = layer(mm->gameObject(), LiveryType::Karpet, "Karpet");
    LiveryPart* jok = layer(*pasangJok(*mm, "J2"), LiveryType::Jok, "JokLain");
    Files::makeDirectories(data());
    Files::writeAll(data() / "livery_X_CVT.png", png(4, 2, 200));
    // The file exists but holds plain text, so the load gets as far as decoding and fails there,
    // not on a missing file.
    Files::writeAll(data() / "livery_X_Karpet.png", "bukan gambar");
    prefs().setString("LIVERY_X_Body_Halus", "DEFAULT");
    prefs().setString("LIVERY_X_CVT", "livery_X_CVT.png");
    prefs().setString("LIVERY_X_Plat_Nomor", "/etc/hostname");  // outside the data folder: its own texture
    prefs().setString("LIVERY_X_Karpet", "livery_X_Karpet.png");

    // Capturing starts before muat because the failed load is logged during the loader's first
    // frame.
    LogCapture log;
    muat(*mm);
    EXPECT_TRUE(halus->gameObject().activeSelf());
    EXPECT_EQ(gambarDi(*halus), halus->originalTexture);
    EXPECT_FALSE(kasar->gameObject().activeSelf());  // no key: hidden
    EXPECT_TRUE(cvt->gameObject().activeSelf());
    ASSERT_TRUE(gambarDi(*cvt));
    EXPECT_EQ(gambarDi(*cvt)->name(), "CVT");
    // The width of 4 comes from the 4 by 2 PNG written above, which shows that the saved file is
    // on the layer.
    EXPECT_EQ(gambarDi(*cvt)->width(), 4);
    EXPECT_TRUE(plat->gameObject().activeSelf());
    EXPECT_EQ(gambarDi(*plat), plat->originalTexture);
    EXPECT_EQ(gambarDi(*karpet), karpet->originalTexture);  // decodes to nothing
    EXPECT_TRUE(log.contains("[LIVERY] Gagal load file "));
    EXPECT_TRUE(jok->gameObject().activeSelf());  // the seat shows without a key
}

TEST_F(LiveryLoader, ALayerUnderAHiddenPanelKeepsItsVisibility) {
    MotorModManager* mm = bike();
    GameObject* panel = GameObject::create("PanelSamping", &mm->gameObject().transform());
    LiveryPart* tertutup = layer(*panel, LiveryType::Body_Halus, "Tertutup", false);
    LiveryPart* terbuka = layer(mm->gameObject(), LiveryType::Body_Halus, "Terbuka", false);
    // Only the panel object gets an ID. The layer under it has none of its own, so it can be
    // hidden only through its parent.
    LiveryKait::shared().idPanel = [](const GameObject& o) -> std::optional<std::string> {
        if (o.name() == "PanelSamping") return "PanelSamping";
        return std::nullopt;
    };
    // The "X" returned here picks trondol_X.json, the file written below.
    LiveryKait::shared().idTrondolMotor = [](const GameObject&) -> std::optional<std::string> { return "X"; };
    Files::makeDirectories(data());
    Files::writeAll(data() / "trondol_X.json", R"({"hiddenIDs": ["PanelSamping"]})");
    // Both layers are of this type and share this key, so the hidden panel is the one thing that
    // can set them apart.
    prefs().setString("LIVERY_X_Body_Halus", "DEFAULT");
    muat(*mm);
    EXPECT_FALSE(tertutup->gameObject().activeSelf());
    EXPECT_TRUE(terbuka->gameObject().activeSelf());
}

TEST_F(LiveryLoader, ARemoteBikeLoadsNothingAndQueuesEarlyPictures) {
    MotorModManager* mm = bike();
    LiveryPart* halus = layer(mm->gameObject(), LiveryType::Body_Halus, "Halus");
    prefs().setString("LIVERY_X_Body_Halus", "DEFAULT");  // this phone's key is not the owner's
    // The mark has to be there before muat, since the loader decides in its first frame whether to
    // read this phone's keys.
    jadikanRemote(mm->gameObject());
    LogCapture log;
    MotorLiveryLoader* l = muat(*mm);
    EXPECT_TRUE(log.contains("[LIVERY] Motor remote MotorUji, skip LoadAllLiveries — nunggu data network"));
    EXPECT_FALSE(halus->gameObject().activeSelf());

    // The mat is fitted 2 s after its picture came; a newer picture replaces the queued one.
    l->ApplyTextureFromNetwork(LiveryType::Karpet, jpeg(40));
    EXPECT_TRUE(log.contains("[LIVERY-NET] Karpet parts belum ready, queue retry..."));
    detik(1);
    l->ApplyTextureFromNetwork(LiveryType::Karpet, jpeg(250));
    // Replacing keeps one entry per type: the second picture takes the place of the first and does
    // not wait beside it.
    EXPECT_EQ(l->JumlahAntre(), 1u);
    detik(1);
    LiveryPart* karpet = layer(mm->gameObject(), LiveryType::Karpet, "Karpet");
    // The layer appears at 2 s and the queue must be empty by 2.32 s, so a retry has to come round
    // within that third of a second.
    detik(0.32f);
    EXPECT_EQ(l->JumlahAntre(), 0u);
    EXPECT_TRUE(karpet->gameObject().activeSelf());
    auto tex = std::dynamic_pointer_cast<Texture2D>(gambarDi(*karpet));
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->name(), "net_Karpet");
    // A level of 250 reads back as about 0.98 and 40 as about 0.16. The wide margin leaves room
    // for JPEG loss.
    EXPECT_GT(tex->getPixel(1, 1).r, 0.8f);  // the newer picture

    // Bytes that never decode are dropped at once.
    log.clear();
    // This type has a layer, so the bytes are decoded right away and the failure leaves nothing to
    // retry.
    l->ApplyTextureFromNetwork(LiveryType::Body_Halus, "rusak");
    EXPECT_TRUE(log.contains("[LIVERY-NET] Gagal decode texture Body_Halus!"));
    EXPECT_EQ(l->JumlahAntre(), 0u);
}

TEST_F(LiveryLoader, QueuedPicturesAreDroppedThirtySecondsAfterTheRetriesBegan) {
    MotorModManager* mm = bike();
    jadikanRemote(mm->gameObject());
    MotorLiveryLoader* l = muat(*mm);
    LogCapture log;
    l->ApplyTextureFromNetwork(LiveryType::Rante, jpeg(10));
    detik(20);
    l->ApplyTextureFromNetwork(LiveryType::Ban_Ontel, jpeg(20));  // only the remaining 10 s
    // The clock stands at 29.8 s, just short of the limit for both pictures, although the second
    // has waited only 9.8 s.
    detik(9.8f);
    EXPECT_EQ(l->JumlahAntre(), 2u);
    // At 30.4 s both go together: the limit runs from the first queued picture, and a later one
    // does not extend it.
    detik(0.6f);
    EXPECT_EQ(l->JumlahAntre(), 0u);
    int rante = 0;
    for (const auto& line : log.lines())
        if (line.text.find("Rante dibuang") != std::string::npos) ++rante;
    // A count of one shows that the drop is reported once and not again on each pass.
    EXPECT_EQ(rante, 1);
    EXPECT_TRUE(log.contains("Ban_Ontel dibuang"));
}

TEST_F(LiveryLoader, APictureIsPutBackForFiveSecondsAfterTheLatest) {
    MotorModManager* mm = bike();
    LiveryPart* halus = layer(mm->gameObject(), LiveryType::Body_Halus, "Halus");
    jadikanRemote(mm->gameObject());
    MotorLiveryLoader* l = muat(*mm);
    l->ApplyTextureFromNetwork(LiveryType::Body_Halus, jpeg(100));
    detik(3);
    // The five seconds start over here, at 3 s, so the passes now end at 8 s and not at 5 s.
    l->ApplyTextureFromNetwork(LiveryType::Body_Halus, jpeg(200));
    // Something else puts its own texture on the layer: the next pass brings the picture back.
    halus->meshRenderer->material(0)->setMainTexture(halus->originalTexture);
    detik(0.52f);
    EXPECT_EQ(gambarDi(*halus), l->GambarJaringan(LiveryType::Body_Halus));
    // This reaches 7.92 s, inside the renewed span. The 0.2 s step below goes to 8.12 s, just past
    // it.
    detik(4.4f);
    EXPECT_TRUE(l->ReassertJalan());
    detik(0.2f);
    EXPECT_FALSE(l->ReassertJalan());
}

TEST_F(LiveryLoader, HiddenPanelsStayHiddenThroughThePasses) {
    MotorModManager* mm = bike();
    LiveryPart* a = layer(mm->gameObject(), LiveryType::Body_Halus, "Tertutup", true);
    LiveryPart* b = layer(mm->gameObject(), LiveryType::Body_Halus, "Terbuka");
    jadikanRemote(mm->gameObject());
    bool sembunyi = false;
    // The flag is captured by reference, so the hook answers differently once the test flips it,
    // without being set again.
    LiveryKait::shared().loaderSembunyikan = [&sembunyi](const GameObject&, const GameObject& o) {
        return sembunyi && o.name() == "Tertutup";
    };
    MotorLiveryLoader* l = muat(*mm);
    l->ApplyTextureFromNetwork(LiveryType::Body_Halus, jpeg(100));
    sembunyi = true;  // the stripped body hides the panel now
    l->ReapplyNetworkLiveries();
    EXPECT_FALSE(a->gameObject().activeSelf());
    // Five half-second steps cover 2.5 s, well inside the five seconds in which passes put the
    // picture back, so each pass has a chance to show the panel by mistake.
    for (int i = 0; i < 5; ++i) {
        detik(0.5f);
        EXPECT_FALSE(a->gameObject().activeSelf());
    }
    // The second layer has the same type and picture. Its being visible proves the passes were not
    // simply idle.
    EXPECT_TRUE(b->gameObject().activeSelf());
}

TEST_F(LiveryLoader, DestroyingFreesReceivedPicturesButNeverALayersOwnTexture) {
    MotorModManager* mm = bike();
    LiveryPart* halus = layer(mm->gameObject(), LiveryType::Body_Halus, "Halus");
    LiveryPart* cvt = layer(mm->gameObject(), LiveryType::CVT, "Cvt", true);
    jadikanRemote(mm->gameObject());
    MotorLiveryLoader* l = muat(*mm);
    l->ApplyTextureFromNetwork(LiveryType::Body_Halus, jpeg(100));
    // Weak pointers watch without owning. A shared one here would keep the picture alive and the
    // check after the destroy would fail.
    std::weak_ptr<Texture> net = l->GambarJaringan(LiveryType::Body_Halus);
    std::weak_ptr<Material> salinan = halus->meshRenderer->material(0);
    std::shared_ptr<Texture> asli = cvt->originalTexture;
    MotorLiveryLoader::ApplyTexture(*cvt, asli);  // a copy that shows its own texture
    // Held strongly on purpose, so the material can still be inspected once the bike is gone.
    std::shared_ptr<Material> salinanCvt = cvt->meshRenderer->material(0);
    ASSERT_FALSE(net.expired());
    destroy(&mm->gameObject());
    // The destroy takes effect over a frame, so the checks wait for one.
    frames(1);
    EXPECT_TRUE(net.expired());
    EXPECT_TRUE(salinan.expired());
    EXPECT_EQ(salinanCvt->mainTexture(), asli);
    EXPECT_EQ(bahan_[1]->mainTexture(), asli);
}

}  // namespace zup::game::test
