// The AI riders' safe clones and roster: what a clone keeps and loses, the player's marks gone,
// the warehouse, activation frozen at the pose, dressing from a profile, and the shipped roster.
#include <gtest/gtest.h>

#include <set>

#include "game/avatar/AvatarCustomizer.h"
#include "game/avatar/RiderTemplate.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/MotorIDDatabase.h"
#include "game/catalogue/MotorModManager.h"
#include "game/mount/BikeInteraction.h"
#include "game/netsync/BalapKlonAman.h"
#include "game/netsync/NetTransformView.h"
#include "game/paint/PaintablePart.h"
#include "game/pose/BikerPoseSystem.h"
#include "game/ride/BikeInputProvider.h"
#include "game/ride/RideBody.h"
#include "game/ride/RideTestContent.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/audio/AudioListenerFollow.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"
#include "support/GameTestRoot.h"
#include "support/ShippedContentTest.h"

namespace zup::game::test {

// A kept class that will not let a forbidden neighbour go: only the second check can end it.
class BalapAI : public Behaviour {
public:
    // The match is on the type name as text, so it holds only while the class below keeps exactly
    // this name.
    bool requiresComponent(const Component& other) const override { return other.typeName() == "KunciNetworkSync"; }
};
// The name is spelled out in the class above and in the expected warning text, so all three change
// together.
class KunciNetworkSync : public Behaviour {};
// An ordinary behaviour that should be dropped just for being off the keep list. It must not take
// a listed name, because its test results depend on being unknown to the list.
class BukanDaftar : public Behaviour {};

namespace {

class BalapKlon : public ::testing::Test {
protected:
    // The sink goes in last, so the log holds what a case causes and not the lines written while
    // the first scene opened.
    void SetUp() override {
        startGameTest("zup-race-test-");
        BalapKait::kait() = {};
        playEmptyScene("SCENEGAMEPLAY");
        logId = Log::addSink([this](const LogLine& l) { log += l.text + "\n"; });
    }
    // The sink writes into this fixture, so it is removed before the fixture goes away. The hooks
    // are reset again so that a replacement made by one case doesn't reach the next.
    void TearDown() override {
        Log::removeSink(logId);
        BalapKait::kait() = {};
        FrameLoop::reset();
    }
    // A frame lasts 0.02 s, so frames(20) stands for 0.4 s of game time.
    static void frames(int n = 1) { FrameLoop::runFrames(n, 0.02f); }

    /// An inactive bike-like template: a camera and listener (the player's view), a network
    /// view, an input reader, the bike hub with rider, stand and paddock, and kept parts.
    GameObject* templat() {
        GameObject* t = GameObject::create("Templat");
        // Switched off before the parts are added, so they are added to an object that is not
        // running.
        t->setActive(false);
        t->setTag("PlayerMotor");
        t->addComponent<MeshRenderer>();
        t->addComponent<BoxCollider>();
        t->addComponent<AudioSourceComponent>();
        t->addComponent<Light>();
        t->addComponent<NetTransformView>();
        t->addComponent<BikeInputProvider>();
        t->addComponent<MotorModManager>();
        t->addComponent<BikerPoseSystem>();
        t->addComponent<PaintablePart>();
        t->addComponent<BukanDaftar>();
        // The camera and listener sit on a child, so a clone that only strips its root still fails
        // the counts.
        GameObject* kamera = GameObject::create("Kamera", &t->transform());
        kamera->addComponent<Camera>();
        kamera->addComponent<AudioListenerComponent>();
        GameObject* rider = GameObject::create("Rider", &t->transform());
        // The rider starts tagged and hidden. Both are the reverse of what the clone must show, so
        // a plain copy can't pass.
        rider->setTag("Player");
        rider->setActive(false);
        GameObject* stand = GameObject::create("Standar", &t->transform());
        GameObject* paddock = GameObject::create("Paddock", &t->transform());
        GameObject::create("KakiPaddock", &paddock->transform());
        GameObject::create("Roda", &paddock->transform());
        // Only the hub holds these references to the rider, stand and paddock. The clone loses the
        // hub, yet its rider must be returned and its stand and paddock parts switched off.
        auto* bi = t->addComponent<BikeInteraction>();
        bi->dummyMannequin = rider;
        bi->standModel = stand;
        bi->mountPointPaddock = &paddock->transform();
        return t;
    }
    // The true argument counts inactive objects too. Without it a clone in the inactive warehouse
    // would count as having no parts, and the checks for zero would prove nothing.
    template <class T> static int jumlah(GameObject& go) { return int(go.getComponentsInChildren<T>(true).size()); }

    std::string log;
    int logId = 0;
};

TEST_F(BalapKlon, TheCloneLosesThePlayersViewNetworkInputAndHubAndKeepsEngineAndListedParts) {
    GameObject* t = templat();
    const BalapKlonAman::Hasil h = BalapKlonAman::Buat(*t, {3, 0, 4}, Quaternion::identity(), "Bima");
    ASSERT_TRUE(h.go);
    GameObject& go = *h.go;
    EXPECT_EQ(go.name(), "AI_Bima");
    // Camera, listener, network view, input reader, the hub and the unlisted behaviour.
    EXPECT_EQ(h.dibuang, 6);
    EXPECT_EQ(jumlah<Camera>(go), 0);
    EXPECT_EQ(jumlah<AudioListenerComponent>(go), 0);
    EXPECT_EQ(jumlah<NetTransformView>(go), 0);
    EXPECT_EQ(jumlah<BikeInputProvider>(go), 0);
    EXPECT_EQ(jumlah<BikeInteraction>(go), 0);
    EXPECT_EQ(jumlah<BukanDaftar>(go), 0);
    // Exactly one of each part means the strip took none of them and the copy doubled none.
    for (int n : {jumlah<MeshRenderer>(go), jumlah<BoxCollider>(go), jumlah<AudioSourceComponent>(go), jumlah<Light>(go),
                  jumlah<MotorModManager>(go), jumlah<BikerPoseSystem>(go), jumlah<PaintablePart>(go)})
        EXPECT_EQ(n, 1);
    // The template itself is untouched.
    EXPECT_TRUE(t->getComponent<NetTransformView>());
    // Stripping has to act on the copied child. If the clone shared it with the template, the
    // camera would be missing here.
    EXPECT_TRUE(t->transform().find("Kamera")->gameObject().getComponent<Camera>());

    // Built in the inactive warehouse, nobody's bike and nobody's rider.
    ASSERT_TRUE(go.transform().parent());
    EXPECT_EQ(go.transform().parent()->gameObject().name(), "Balap_Gudang (nonaktif)");
    // The warehouse above it is inactive, so the clone does not run whatever its own active flag
    // says.
    EXPECT_FALSE(go.activeInHierarchy());
    EXPECT_TRUE(go.getComponent<MotorModManager>()->modeAI);
    EXPECT_TRUE(go.getComponent<BikerPoseSystem>()->bukanPemain);
    // Gathers the root and its descendants, inactive ones included, because the template carries
    // one tag on the root and the other on the hidden rider.
    std::vector<GameObject*> semua = {&go};
    for (Transform* c : go.transform().getComponentsInChildren<Transform>(true)) semua.push_back(&c->gameObject());
    for (GameObject* g : semua) {
        EXPECT_NE(g->tag(), "Player") << g->name();
        EXPECT_NE(g->tag(), "PlayerMotor") << g->name();
    }
    // No stand on a race bike; the rider shows.
    EXPECT_FALSE(go.transform().find("Standar")->gameObject().activeSelf());
    // The flags of the paddock's children are checked themselves, so switching off only the
    // Paddock object would not satisfy this.
    for (const char* n : {"Paddock/KakiPaddock", "Paddock/Roda"}) EXPECT_FALSE(go.transform().find(n)->gameObject().activeSelf());
    ASSERT_TRUE(h.riderObj);
    EXPECT_EQ(h.riderObj->name(), "Rider");
    // The template's rider is inactive, so Buat must have switched it on. Only its own flag can be
    // asked here, as the warehouse keeps the whole clone inactive.
    EXPECT_TRUE(h.riderObj->activeSelf());
    // No warning means the second check found nothing left over from the strip.
    EXPECT_EQ(log.find("[KlonAman] ⚠"), std::string::npos);

    // Every clone shares the one warehouse.
    const BalapKlonAman::Hasil h2 = BalapKlonAman::Buat(*t, {}, Quaternion::identity(), "Dewi");
    EXPECT_EQ(h2.go->transform().parent(), go.transform().parent());
}

TEST_F(BalapKlon, AForbiddenComponentThatStripsCannotRemoveIsCaughtByTheSecondCheck) {
    GameObject* t = GameObject::create("Templat");
    t->setActive(false);
    // This pair is the smallest case where stripping fails: the first is forbidden, the second is
    // kept and requires the first.
    t->addComponent<KunciNetworkSync>();
    t->addComponent<BalapAI>();
    const BalapKlonAman::Hasil h = BalapKlonAman::Buat(*t, {}, Quaternion::identity(), "X");
    ASSERT_TRUE(h.go);
    EXPECT_NE(log.find("[KlonAman] ⚠ komponen terlarang masih ada di AI: KunciNetworkSync → dibuang"), std::string::npos);
    // Still needed by its neighbour it goes at the end of the frame, never having run.
    auto* sisa = h.go->getComponent<KunciNetworkSync>();
    // Either outcome is accepted at this point: already gone, or still present and waiting for
    // removal. In the second case it must be disabled so that it can't run in the meantime.
    if (sisa) EXPECT_FALSE(sisa->enabled());
    // One frame carries out a removal that was left pending.
    frames();
    EXPECT_FALSE(h.go->getComponent<KunciNetworkSync>());
    EXPECT_TRUE(h.go->getComponent<BalapAI>());
}

TEST_F(BalapKlon, KeepTestTable) {
    GameObject* go = GameObject::create("Benda");
    struct Kasus {
        Component* c;
        bool simpan;
    };
    // A null component counts as kept, since there is nothing to remove, and the transform is kept
    // because an object can't be without one. BalapAI and BukanDaftar are both plain behaviours
    // declared in this test, yet they need opposite answers.
    const std::vector<Kasus> kasus = {
        {nullptr, true},
        {&go->transform(), true},
        {go->addComponent<Camera>(), false},
        {go->addComponent<AudioListenerComponent>(), false},
        {go->addComponent<AudioListenerFollow>(), false},
        {go->addComponent<MeshRenderer>(), true},
        {go->addComponent<RideBody>(), true},
        {go->addComponent<PaintablePart>(), true},
        {go->addComponent<BalapAI>(), true},
        {go->addComponent<BikeInputProvider>(), false},
        {go->addComponent<BukanDaftar>(), false},
    };
    // The label tests for null first, because the first row has no component to name.
    for (const Kasus& k : kasus) EXPECT_EQ(BalapKlonAman::Simpan(k.c), k.simpan) << (k.c ? k.c->typeName() : "none");
    // The count is fixed, so adding or removing a listed class means changing this number too.
    EXPECT_EQ(BalapKlonAman::PUTIH().size(), 31u) << "29 kept classes and two of ours under other names";
}

TEST_F(BalapKlon, ActivationMovesTheBikeToTheRootAtItsPoseStartedAndFrozenWithoutBodyGravity) {
    // Activation needs a complete bike with a controller and body, which the small template above
    // lacks. The builder fills the root it is given, and the template is then loaded by this key.
    Resources::registerTemplate("Uji/KlonMotor", [](GameObject& root) { RideTestContent::buildBikeInto(root); });
    GameObject* t = Resources::loadTemplate("Uji/KlonMotor");
    ASSERT_TRUE(t);
    const Quaternion q = Quaternion::euler(0, 90, 0);
    BalapKlonAman::Hasil h = BalapKlonAman::Buat(*t, {10, 1, -5}, q, "Rangga");
    // Without a controller, activation only moves the object, so the checks on the frozen body
    // need this to hold.
    ASSERT_TRUE(h.bike);
    BalapKlonAman::Aktifkan(h);
    // The frame lets the newly activated bike start before its state is read.
    frames();
    GameObject& go = *h.go;
    EXPECT_EQ(go.transform().parent(), nullptr);
    EXPECT_TRUE(go.activeInHierarchy());
    EXPECT_LT((go.transform().position() - Vector3(10, 1, -5)).magnitude(), 1e-3f);
    EXPECT_TRUE(h.bike->enabled());
    // The body is reached through the clone's own controller, so this reference must be filled in
    // by now.
    RideBody* rb = h.bike->bikeReferences.BikeRb.get();
    ASSERT_TRUE(rb);
    EXPECT_TRUE(rb->isKinematic());
    // Gravity is a separate setting, so a kinematic body does not imply that it is off.
    EXPECT_FALSE(rb->settings.useGravity);
    // This is 0.4 s. A body falling freely under normal gravity would drop about 0.8 m in that
    // time, far beyond the 1 mm tolerance.
    frames(20);
    EXPECT_LT((go.transform().position() - Vector3(10, 1, -5)).magnitude(), 1e-3f) << "held until the race lets go";
    // It rides in this scene and goes with it; the warehouse stays.
    EXPECT_EQ(go.scene().handle, SceneManager::activeScene().handle);
    // The Ref turns empty when its object is destroyed, so it can be asked after the scene change.
    // The plain reference go must not be used from then on.
    Ref<GameObject> klon = &go;
    playEmptyScene("SceneGameplayBandung");
    EXPECT_FALSE(klon);
    EXPECT_EQ(BalapKlonAman::Gudang().name(), "Balap_Gudang (nonaktif)");
    // A copy without a bike controller only moves out of the warehouse.
    GameObject* kosong = GameObject::create("Kosong");
    BalapKlonAman::Hasil k = BalapKlonAman::Buat(*kosong, {}, Quaternion::identity(), "K");
    EXPECT_FALSE(k.bike);
    BalapKlonAman::Aktifkan(k);
    EXPECT_EQ(k.go->transform().parent(), nullptr);
}

class BalapKlonRider : public BalapKlon {
protected:
    // The base setup comes first because it starts the game root. The scene is opened again once
    // the shipped content is in place, and the database is requested last, so that both see that
    // content.
    void SetUp() override {
        BalapKlon::SetUp();
        openShippedContent();
        playEmptyScene("SCENEGAMEPLAY");
        GameDatabaseManager::Pastikan();
    }
    // Closes in the reverse order of setup: the content first, then the log, hooks and frame loop
    // of the base.
    void TearDown() override {
        closeShippedContent();
        BalapKlon::TearDown();
    }
    /// The item worn in a type's container ("" for none).
    static std::string dipakai(AvatarCustomizer& a, MotorPartType t, Transform* w = nullptr) {
        // Shoes have a left and a right container, so a caller can pass one; otherwise the type's
        // own container is used. The results differ: "-" means there is no container, an empty
        // string means a container with no active child. With children A off and B on the result
        // is "B".
        if (!w) w = a.Wadah(t);
        if (!w) return "-";
        for (size_t i = 0; i < w->childCount(); ++i)
            if (w->getChild(i)->gameObject().activeSelf()) return w->getChild(i)->gameObject().name();
        return "";
    }
};

TEST_F(BalapKlonRider, AProfileDressesTheRiderEmptyHelmetRemovesItEmptyTopKeepsTheTemplatesAndAccessoriesGo) {
    GameObject* go = RiderTemplate::Spawn({}, Quaternion::identity());
    ASSERT_TRUE(go);
    frames();
    auto* a = go->getComponent<AvatarCustomizer>();
    ASSERT_TRUE(a);
    // The rider starts with a helmet, a top and trousers on, so that a removed item can be told
    // from one that was never worn.
    a->EquipItemBySaklar(MotorPartType::Helm, "HELM_RACING");
    a->EquipItemBySaklar(MotorPartType::Atasan, "ATASAN_CUSTOM");
    a->EquipItemBySaklar(MotorPartType::Bawahan, "BAWAHAN_RACING");
    const std::string atasan = dipakai(*a, MotorPartType::Atasan), bawahan = dipakai(*a, MotorPartType::Bawahan);
    // Confirms that the top really went on. Otherwise the later comparison could hold between two
    // empty results.
    ASSERT_EQ(atasan, "ATASAN_CUSTOM");

    // The result is filled in by hand with the object and its look component. Dressing therefore
    // doesn't depend on a clone from Buat or on a bike.
    BalapKlonAman::Hasil h;
    h.go = go;
    h.rider = a;
    // Helmet, top and trousers stay empty in the profile. An empty helmet means bare head, while
    // an empty top or trousers leaves what is already worn.
    PembalapAIDaftar::Profil p;
    p.nama = "Dodi";
    p.rambut = "RAMBUT_RACING";
    p.sepatu = "SEPATU_CUSTOM";
    BalapKlonAman::Pakaikan(h, p);
    EXPECT_EQ(dipakai(*a, MotorPartType::Helm), "");
    EXPECT_EQ(dipakai(*a, MotorPartType::Atasan), atasan);
    EXPECT_EQ(dipakai(*a, MotorPartType::Bawahan), bawahan);
    EXPECT_EQ(dipakai(*a, MotorPartType::Rambut), "RAMBUT_RACING");
    // Each shoe container is checked by itself, and one that the rider lacks is skipped.
    for (Transform* w : {a->sepatuContainerL.get(), a->sepatuContainerR.get()})
        if (w) EXPECT_EQ(dipakai(*a, MotorPartType::Sepatu, w), "SEPATU_CUSTOM");
    for (MotorPartType t : {MotorPartType::Tas, MotorPartType::Kacamata, MotorPartType::Topi, MotorPartType::Kopiah}) {
        // Both answers pass: a container with nothing shown, and no container at all.
        const std::string d = dipakai(*a, t);
        EXPECT_TRUE(d == "" || d == "-") << NamaTipe(t) << " " << d;
    }
    // The same rider is dressed a second time, so the helmet must also come back from none.
    p.helm = "HELM_STD";
    BalapKlonAman::Pakaikan(h, p);
    EXPECT_EQ(dipakai(*a, MotorPartType::Helm), "HELM_STD");
    // Both searches must give the same position, so the first avatar line in the log has to be a
    // TAMPIL line. The check also holds when neither text occurs, as both then return npos.
    EXPECT_EQ(log.find("[Avatar]"), log.find("[Avatar] TAMPIL")) << log;

    // Nothing happens without a look component.
    BalapKlonAman::Hasil tanpa;
    BalapKlonAman::Pakaikan(tanpa, p);
}

TEST_F(BalapKlonRider, TheShippedRosterHasEightProfilesWhoseOutfitsAndBikesExist) {
    const std::optional<PembalapAIDaftar> d = PembalapAIDaftar::Muat();
    ASSERT_TRUE(d);
    ASSERT_EQ(int(d->profil.size()), PembalapAIDaftar::JUMLAH);
    const GameDatabaseManager& db = GameDatabaseManager::Pastikan();
    std::set<std::string> nama;
    int sama = 0, tertentu = 0;
    for (const PembalapAIDaftar::Profil& p : d->profil) {
        EXPECT_FALSE(p.nama.empty());
        EXPECT_FALSE(p.julukan.empty()) << p.nama;
        EXPECT_FALSE(p.placeholder) << p.nama;
        nama.insert(p.nama);
        // The pairs point at the profile's own strings, which is fine because p refers to an entry
        // that outlives the loop body.
        const std::pair<MotorPartType, const std::string*> items[] = {
            {MotorPartType::Badan, &p.badan},   {MotorPartType::Atasan, &p.atasan}, {MotorPartType::Bawahan, &p.bawahan},
            {MotorPartType::Rambut, &p.rambut}, {MotorPartType::Sepatu, &p.sepatu}, {MotorPartType::Helm, &p.helm}};
        for (const auto& [tipe, id] : items) {
            // An empty id is a valid choice and has no database entry to look up.
            if (id->empty()) continue;
            const ModPartData* item = db.GetPartByID(*id, tipe);
            // The type is compared again on the item found, so an id that belongs to another slot
            // is reported too.
            EXPECT_TRUE(item && item->partType == tipe) << p.nama << " " << NamaTipe(tipe) << " " << *id;
        }
        // The comparison adds 1 or 0, which counts the profiles that ride the player's model.
        sama += p.motor == PembalapAIDaftar::PilihMotor::SamaPemain;
        if (p.motor == PembalapAIDaftar::PilihMotor::Tertentu) {
            ++tertentu;
            EXPECT_TRUE(MotorIDDatabase::Cari(p.motorID)) << p.motorID;
        }
    }
    // A set drops duplicates, so equal sizes mean that no two profiles share a name.
    EXPECT_EQ(nama.size(), d->profil.size());
    EXPECT_EQ(sama, 1);
    EXPECT_EQ(tertentu, 1);
    std::set<PembalapAIDaftar::Gaya> gaya;
    for (const auto& p : d->profil) gaya.insert(p.gaya);
    // All three riding styles must occur somewhere in the roster.
    EXPECT_EQ(gaya.size(), 3u);
}

TEST(PembalapAIDaftarBaca, MalformedOrOddRosterTextsGiveNoneOrDefaults) {
    // Four texts that give no roster at all: empty, an array at the top level, a profile list that
    // is a number, and a text cut off in the middle.
    EXPECT_FALSE(PembalapAIDaftar::DariJson(""));
    EXPECT_FALSE(PembalapAIDaftar::DariJson("[1,2]"));
    EXPECT_FALSE(PembalapAIDaftar::DariJson("{\"profil\": 5}"));
    EXPECT_FALSE(PembalapAIDaftar::DariJson("{\"profil\": [{\"nama\": \"A\"}"));
    // The list has four entries but gives three profiles, because the 7 is not an object and is
    // skipped. Unknown keys such as "lain" are ignored.
    const auto d = PembalapAIDaftar::DariJson(
        R"({"profil": [7, {"nama": "A", "gaya": "Nekat", "motor": 2, "motorID": "RXKING", "placeholder": false},
                      {"nama": 3, "gaya": "Gila", "motor": 9, "helm": null, "lain": {"x": 1}},
                      {"gaya": -1, "motor": "SamaPemain"}]})");
    ASSERT_TRUE(d);
    ASSERT_EQ(d->profil.size(), 3u);
    EXPECT_EQ(d->profil[0].nama, "A");
    EXPECT_EQ(d->profil[0].gaya, PembalapAIDaftar::Gaya::Nekat);
    // Choices may be written as a name or a number: 2 is read as Tertentu here, and "SamaPemain"
    // works by name in the last entry.
    EXPECT_EQ(d->profil[0].motor, PembalapAIDaftar::PilihMotor::Tertentu);
    EXPECT_EQ(d->profil[0].motorID, "RXKING");
    EXPECT_FALSE(d->profil[0].placeholder);
    // A value of the wrong type or out of range falls back to the default and the profile stays:
    // the name 3 becomes empty, "Gila" becomes Rapi and the bike choice 9 becomes Acak. With no
    // placeholder key the flag stays true.
    EXPECT_EQ(d->profil[1].nama, "");
    EXPECT_EQ(d->profil[1].gaya, PembalapAIDaftar::Gaya::Rapi);
    EXPECT_EQ(d->profil[1].motor, PembalapAIDaftar::PilihMotor::Acak);
    EXPECT_TRUE(d->profil[1].placeholder);
    EXPECT_EQ(d->profil[2].gaya, PembalapAIDaftar::Gaya::Rapi);
    EXPECT_EQ(d->profil[2].motor, PembalapAIDaftar::PilihMotor::SamaPemain);
    // A fresh roster holds its eight unfilled profiles.
    EXPECT_EQ(PembalapAIDaftar{}.profil.size(), 8u);
}

}  // namespace
}  // namespace zup::game::test
