// The look on the rider model: items in their containers, the body regions
// they hide, adjustments, whole-body models, colours and the first-person hide.

#include <limits>

#include "AvatarFixture.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkinnedMeshBuilder.h"
#include "platform/render/scene/MeshRenderer.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;
using T = MotorPartType;

class AvatarModel : public AvatarTest {};

TEST_F(AvatarModel, TheSavedLookIsWornAndKeysBringItemsBack) {
    // These are saved before rider() because the model reads the store when it starts.
    pakai(T::Helm, "HELM_CUSTOM");
    pakai(T::Sepatu, "SEPATU_RACING");
    pakai(T::Tas, "TAS_STD");
    AvatarCustomizer* a = rider();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ItemTerpakai(T::Helm), "HELM_CUSTOM");
    EXPECT_EQ(a->ItemTerpakai(T::Tas), "TAS_STD");
    Transform* kanan = a->sepatuContainerR.get();
    ASSERT_TRUE(kanan);
    EXPECT_TRUE(kanan->find("SEPATU_RACING")->gameObject().activeSelf());
    EXPECT_FALSE(kanan->find("SEPATU_STD")->gameObject().activeSelf());

    // pakai changes the store alone; the model follows when ApplyPart reads the key again.
    pakai(T::Helm, "KOSONG");
    a->ApplyPart(T::Helm);
    EXPECT_EQ(a->ItemTerpakai(T::Helm), "");
    pakai(T::Helm, "HELM_TIDAK_ADA");  // an unknown id changes nothing
    a->ApplyPart(T::Tas);
    pakai(T::Tas, "TAS_TIDAK_ADA");
    a->ApplyPart(T::Tas);
    EXPECT_EQ(a->ItemTerpakai(T::Tas), "TAS_STD");

    // A passenger's model never takes the player's look.
    GameObject* go = RiderTemplate::Spawn({}, Quaternion::identity());
    auto* p = go->getComponent<AvatarCustomizer>();
    // This must be set before the frame runs, since the start would otherwise have loaded the
    // saved look already.
    p->lewatiMuatSimpanan = true;
    frames();
    EXPECT_EQ(p->ItemTerpakai(T::Tas), "");
    EXPECT_EQ(p->ItemTerpakai(T::Helm), "HELM_STD");
}

// The catalogue's "wear none" entry of a category (no model of its own) empties the slot: the
// helmet comes off and the head shows. Before, the helmet stayed on for "Tidak Pakai".
TEST_F(AvatarModel, TheCategorysEmptyEntryTakesTheItemOff) {
    AvatarCustomizer* a = rider();
    ASSERT_TRUE(a);
    a->EquipItemBySaklar(T::Helm, "HELM_RACING");
    EXPECT_FALSE(wilayah(*a, "_Kepala")->activeSelf());
    a->EquipItemBySaklar(T::Helm, "TidakPakai_Helm");
    EXPECT_EQ(a->ItemTerpakai(T::Helm), "");
    EXPECT_TRUE(wilayah(*a, "_Kepala")->activeSelf());
    a->EquipItemBySaklar(T::Rambut, "TidakPakai_Rambut");
    EXPECT_EQ(a->ItemTerpakai(T::Rambut), "");
    // The saved "wear none" comes back the same way on the next start.
    pakai(T::Helm, "TidakPakai_Helm");
    // Putting a helmet on directly leaves the saved key as it was, so ApplyPart still finds the
    // empty entry and has something to take off.
    a->EquipItemBySaklar(T::Helm, "HELM_STD");
    a->ApplyPart(T::Helm);
    EXPECT_EQ(a->ItemTerpakai(T::Helm), "");
}

TEST_F(AvatarModel, WornItemsHideTheBodyRegionsTheyCover) {
    AvatarCustomizer* a = rider();
    ASSERT_TRUE(a);
    ASSERT_TRUE(wilayah(*a, "_LenganBawah"));
    // A region is hidden by switching its whole object off, so these checks read activeSelf and
    // not the renderer's enabled flag.
    EXPECT_FALSE(wilayah(*a, "_Badan")->activeSelf());       // under the standard top
    EXPECT_TRUE(wilayah(*a, "_LenganBawah")->activeSelf());  // short sleeves
    EXPECT_TRUE(wilayah(*a, "_Kepala")->activeSelf());       // an open helmet

    a->EquipItemBySaklar(T::Atasan, "ATASAN_RACING");
    a->EquipItemBySaklar(T::Helm, "HELM_RACING");
    EXPECT_FALSE(wilayah(*a, "_LenganBawah")->activeSelf());
    EXPECT_FALSE(wilayah(*a, "_Kepala")->activeSelf());
    // The eyes go with the head: the racing helmet's own mask names Kepala alone, as the check of
    // TutupBawaan below shows.
    EXPECT_FALSE(wilayah(*a, "_Mata")->activeSelf());
    EXPECT_EQ(a->TutupBawaan(T::Helm, "HELM_RACING"), BagianBadan::Kepala);
    EXPECT_EQ(a->TutupBawaan(T::Helm, "HELM_STD"), 0);
    EXPECT_EQ(a->TutupBawaan(T::Helm, "TIDAK_ADA"), 0);

    // An item's own skin setting wins over its markers.
    DataAtur d;
    // The skin setting is the region mask plus one, which leaves 0 for an item without a setting
    // of its own. This one covers the belly alone, so the lower arms show although the racing top
    // would hide them.
    d.kulit = 1 + BagianBadan::Perut;
    a->PreviewAtur("ATASAN_RACING", d);
    EXPECT_TRUE(wilayah(*a, "_LenganBawah")->activeSelf());
    EXPECT_FALSE(wilayah(*a, "_Perut")->activeSelf());
    // Without the preview the top's own markers decide again, and the lower arms disappear.
    a->BatalPreviewAtur();
    EXPECT_FALSE(wilayah(*a, "_LenganBawah")->activeSelf());

    a->EquipItemBySaklar(T::Atasan, "KOSONG");
    EXPECT_TRUE(wilayah(*a, "_Badan")->activeSelf());
}

TEST_F(AvatarModel, AdjustKindsAndRigidAdjustments) {
    AvatarCustomizer* a = rider();
    ASSERT_TRUE(a);
    // Kind 1 is a rigid item, moved as a whole, and kind 2 a garment that is loosened by blend
    // shapes. Kind 0 means not adjustable, which also covers an unknown id, a colour type and the
    // feature being switched off.
    EXPECT_EQ(a->JenisAtur(T::Helm, "HELM_STD"), 1);
    EXPECT_EQ(a->JenisAtur(T::Atasan, "ATASAN_STD"), 2);
    EXPECT_EQ(a->JenisAtur(T::Helm, "TIDAK_ADA"), 0);
    EXPECT_EQ(a->JenisAtur(T::Warna_Kulit, "HELM_STD"), 0);
    EXPECT_TRUE(a->BisaDiatur(T::Helm, "HELM_STD"));
    // Having a kind is not enough to be adjustable: this top is kind 2 and still refused.
    EXPECT_FALSE(a->BisaDiatur(T::Atasan, "ATASAN_STD"));
    a->fiturAturOutfit = false;
    EXPECT_EQ(a->JenisAtur(T::Helm, "HELM_STD"), 0);
    a->fiturAturOutfit = true;

    Transform* helm = a->Wadah(T::Helm)->find("HELM_STD");
    // Taken before any adjustment, so the differences below measure the adjustment alone.
    const Vector3 asal = helm->localPosition();
    DataAtur d;
    d.geser = {0.5f, 0, 0};  // beyond the limit
    AvatarCustomizer::SimpanAturLokal("HELM_STD", d);
    a->TerapkanAtur();
    // The shift of 0.5 arrives on the model as 0.05, the default limit.
    EXPECT_NEAR(helm->localPosition().x - asal.x, 0.05f, 1e-5);

    DataAtur lihat;
    lihat.skala = 1.1f;
    a->PreviewAtur("HELM_STD", lihat);
    // A preview replaces the stored adjustment and is not added to it: this one has no shift, so
    // the helmet returns to its original place until the preview ends.
    EXPECT_NEAR(helm->localPosition().x, asal.x, 1e-5);
    a->BatalPreviewAtur();
    EXPECT_NEAR(helm->localPosition().x - asal.x, 0.05f, 1e-5);
}

TEST_F(AvatarModel, ReceivedAdjustmentsAreClampedAndReplaceTheLocalOnes) {
    AvatarCustomizer* a = rider();
    ASSERT_TRUE(a);
    a->rpcDiterima = true;
    Transform* helm = a->Wadah(T::Helm)->find("HELM_STD");
    const Vector3 asal = helm->localPosition();
    const float skalaAsal = helm->localScale().x;
    // The shift of -9 is held to -0.05 and the scale of 50 to 1.2 times the original. The LAIN
    // entry has too few numbers and is dropped without harming the one before it.
    const std::vector<std::string> baris = {"Helm:HELM_STD", "Atur:HELM_STD=-9,0,0,0,0,0,50;LAIN=1,2"};
    AvatarCustomizer::TerimaAturDariData(a, &baris);
    EXPECT_NEAR(helm->localPosition().x - asal.x, -0.05f, 1e-5);
    EXPECT_NEAR(helm->localScale().x, skalaAsal * 1.2f, 1e-5);

    const std::vector<std::string> tanpa = {"Helm:HELM_STD"};
    // A list without an adjust line resets the helmet, so an earlier adjustment does not linger on
    // a player who has removed theirs.
    AvatarCustomizer::TerimaAturDariData(a, &tanpa);
    EXPECT_NEAR(helm->localPosition().x, asal.x, 1e-5);
    // Both calls must return quietly, as either the model or the list may be null.
    AvatarCustomizer::TerimaAturDariData(nullptr, &baris);
    AvatarCustomizer::TerimaAturDariData(a, nullptr);
}

TEST_F(AvatarModel, GarmentsLoosenThroughTheirBlendShapes) {
    AvatarCustomizer* a = rider();
    ASSERT_TRUE(a);
    DataAtur d;
    // Weights are the share of the 0.03 limit in percent: 0.015 gives 50 and 0.03 gives 100. The
    // overall looseness and the sleeve zone drive separate shapes.
    d.longgar = 0.015f;
    d.lgLengan = 0.03f;
    a->PreviewAtur("ATASAN_STD", d);
    auto* kain = a->Wadah(T::Atasan)->find("ATASAN_STD")->gameObject().getComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(kain);
    EXPECT_FLOAT_EQ(SkinnedMeshes::blendShapeWeight(*kain, "Longgar"), 50);
    EXPECT_FLOAT_EQ(SkinnedMeshes::blendShapeWeight(*kain, "LgLengan"), 100);
}

TEST_F(AvatarModel, TheWholeBodyModelDecidesTheBodyType) {
    AvatarCustomizer* a = rider();
    ASSERT_TRUE(a);
    // Cowok is the base body built from regions, so it does not count as a whole-body model.
    EXPECT_FALSE(a->BadanUtuhAktif());
    EXPECT_EQ(a->TipeBadanAktif(), TipeBadan::Cowok);
    EXPECT_FALSE(a->PunyaWarnaOutfit(T::Warna_Baju));

    a->EquipItemBySaklar(T::Badan, "Cewek");
    EXPECT_TRUE(a->BadanUtuhAktif());
    EXPECT_EQ(a->TipeBadanAktif(), TipeBadan::Cewek);
    EXPECT_FALSE(wilayah(*a, "_Kepala")->activeSelf());  // the whole body stands in for the regions
    // Garment colours depend on the model shown: this whole body has a top to tint but no
    // trousers, and the base body offered no top colour above.
    EXPECT_TRUE(a->PunyaWarnaOutfit(T::Warna_Baju));
    EXPECT_FALSE(a->PunyaWarnaOutfit(T::Warna_Celana));

    a->EquipItemBySaklar(T::Badan, "Cowok");
    EXPECT_FALSE(a->BadanUtuhAktif());
    EXPECT_EQ(a->TipeBadanAktif(), TipeBadan::Cowok);
    EXPECT_TRUE(wilayah(*a, "_Kepala")->activeSelf());
    EXPECT_FALSE(AvatarCustomizer::BadanUtuhAktif(nullptr));
}

// Clothes follow the build of the body shown: on a whole body (Cewek, the street racer, the school
// passengers) the worn top and bottoms take the cut made for it (else her chest and hips came
// through the base body's cut), on the base body the base cut; a top worn later takes the body's cut too.
TEST_F(AvatarModel, ClothesTakeTheCutOfTheBodyShown) {
    AvatarCustomizer* a = rider();
    ASSERT_TRUE(a);
    // This local name hides the fixture's dipakai: here it returns the renderer on the model, not
    // the saved id.
    auto dipakai = [&](T t, const std::string& id) { return a->Wadah(t)->find(id)->gameObject().getComponent<SkinnedMeshRenderer>(); };
    // The cuts are children of the item named with the item id, an @ and the body, so
    // ATASAN_STD@Cewek is hers and ATASAN_STD@ with nothing after it is the base cut. A missing
    // cut gives null.
    auto potongan = [&](T t, const std::string& id, const std::string& badan) {
        Transform* c = a->Wadah(t)->find(id)->find(id + "@" + badan);
        return c ? c->gameObject().getComponent<SkinnedMeshRenderer>()->mesh : nullptr;
    };
    const struct {
        const char* badan;
        const char* potong;
    } kasus[] = {{"Cewek", "Cewek"}, {"PembalapJalanan", "PembalapJalanan"}, {"AnakCewek", "AnakCewek"}, {"Cowok", ""}};
    // One model goes through all the bodies, with the base body last, so the final round also
    // proves that the base cut comes back after the others.
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.badan);
        a->EquipItemBySaklar(T::Badan, k.badan);
        a->EquipItemBySaklar(T::Atasan, "ATASAN_STD");
        a->EquipItemBySaklar(T::Bawahan, "BAWAHAN_RACING");
        for (auto [t, id] : {std::pair{T::Atasan, "ATASAN_STD"}, std::pair{T::Bawahan, "BAWAHAN_RACING"}}) {
            // Checked first because two null meshes would compare equal on the next line.
            ASSERT_TRUE(potongan(t, id, k.potong));
            EXPECT_EQ(dipakai(t, id)->mesh, potongan(t, id, k.potong)) << id;
        }
        // The item's own renderer keeps drawing with a swapped mesh.
        EXPECT_TRUE(dipakai(T::Atasan, "ATASAN_STD")->enabled);
    }
    // A top put on while Cewek is shown.
    a->EquipItemBySaklar(T::Badan, "Cewek");
    a->EquipItemBySaklar(T::Atasan, "ATASAN_CUSTOM");
    EXPECT_EQ(dipakai(T::Atasan, "ATASAN_CUSTOM")->mesh, potongan(T::Atasan, "ATASAN_CUSTOM", "Cewek"));
    // If both cuts shared one mesh, the check above would pass without any swap.
    EXPECT_NE(potongan(T::Atasan, "ATASAN_CUSTOM", "Cewek"), potongan(T::Atasan, "ATASAN_CUSTOM", ""));
}

TEST_F(AvatarModel, ABodyChangeOnTheModelSwapsTheOutfitSet) {
    pakai(T::Helm, "HELM_RACING");
    AvatarCustomizer* a = rider();
    ASSERT_TRUE(a);
    // Names the body that the present outfit belongs to. Without a named set a body change would
    // merely record the name and swap nothing.
    prefs().setString("BADAN_SET_AKTIF", "Cowok");
    pakai(T::Badan, "Cewek");
    // Applying the body finds Cewek against the active set Cowok, so the racing helmet is put away
    // under SIMPAN_Cowok_Helm and Cewek's default garments are worn in its place.
    a->ApplyPart(T::Badan);
    EXPECT_EQ(a->BadanModel(), "Cewek");
    EXPECT_EQ(a->ItemTerpakai(T::Atasan), "ATASAN_RACING");  // Cewek's default top
    EXPECT_EQ(a->ItemTerpakai(T::Tas), "TAS_STD");
    EXPECT_EQ(prefs().getString("SIMPAN_Cowok_Helm"), "HELM_RACING");
}

TEST_F(AvatarModel, ColoursAndPostureShowOnTheModel) {
    pakai(T::Warna_Kulit, "C|336699|3");
    pakai(T::Warna_Rambut, "WARNA_RAMBUT_RACING");
    pakai(T::Postur, "8|0|0|0|0|10");
    AvatarCustomizer* a = rider();
    ASSERT_TRUE(a);
    auto kulit = a->WarnaAktif(T::Warna_Kulit);
    ASSERT_TRUE(kulit);
    EXPECT_EQ(kulit->second, 3);
    auto* kepala = wilayah(*a, "_Kepala")->getComponent<SkinnedMeshRenderer>();
    // The tint sits on a material instance of this renderer, so other users of the shared material
    // keep their colour.
    ASSERT_TRUE(kepala->hasInstancedMaterial(0));
    // The blue channel of 336699 is hex 99, or 153 of 255, which is 0.6.
    EXPECT_NEAR(kepala->material(0)->color().b, 0.6f, 1e-3);
    auto rambut = a->WarnaAktif(T::Warna_Rambut);
    ASSERT_TRUE(rambut);
    EXPECT_NEAR(rambut->first.r, 0.8f, 1e-3);
    EXPECT_FLOAT_EQ(a->PosturAktif()[0], 8);
    EXPECT_FLOAT_EQ(a->PosturAktif()[5], 10);

    // A preview shows without saving; the saved value comes back.
    a->PreviewWarna(T::Warna_Kulit, "C|FF0000|0");
    EXPECT_NEAR(a->WarnaAktif(T::Warna_Kulit)->first.r, 1, 1e-3);
    EXPECT_EQ(dipakai(T::Warna_Kulit), "C|336699|3");
    // Reading the saved key again is what ends a colour preview.
    a->ApplyPart(T::Warna_Kulit);
    EXPECT_NEAR(a->WarnaAktif(T::Warna_Kulit)->first.b, 0.6f, 1e-3);

    EXPECT_TRUE(a->PunyaWarnaBadan(T::Warna_Kulit));
    EXPECT_TRUE(a->PunyaWarnaBadan(T::Warna_Mata));
    EXPECT_FALSE(a->PunyaWarnaBadan(T::Warna_Alis));  // no brows on this model
    // With this switch off a colour is offered even when the model has nothing to tint with it.
    a->sembunyikanWarnaKosong = false;
    EXPECT_TRUE(a->PunyaWarnaBadan(T::Warna_Alis));
    EXPECT_TRUE(a->PunyaEkspresi());
}

TEST_F(AvatarModel, FirstPersonHideRemembersWhatItSwitchedOff) {
    AvatarCustomizer* a = rider();
    ASSERT_TRUE(a);
    auto* helm = a->Wadah(T::Helm)->find("HELM_STD")->gameObject().getComponent<MeshRenderer>();
    auto* kepala = wilayah(*a, "_Kepala")->getComponent<SkinnedMeshRenderer>();
    auto* kaki = wilayah(*a, "_Kaki")->getComponent<SkinnedMeshRenderer>();
    auto* rambut = a->Wadah(T::Rambut)->find("RAMBUT_STD")->gameObject().getComponent<MeshRenderer>();
    rambut->enabled = false;  // off before the hide: stays off after it

    a->SetHideForFpv(true);
    // The repeated call must not record afresh: it would find the helmet and head already off and
    // take that for their normal state, and they would stay hidden afterwards.
    a->SetHideForFpv(true);
    EXPECT_FALSE(helm->enabled);
    EXPECT_FALSE(kepala->enabled);
    EXPECT_TRUE(kaki->enabled);
    a->SetHideForFpv(false);
    EXPECT_TRUE(helm->enabled);
    EXPECT_TRUE(kepala->enabled);
    EXPECT_FALSE(rambut->enabled);
    // Showing again with nothing hidden must leave the renderers as they are.
    a->SetHideForFpv(false);
    EXPECT_TRUE(helm->enabled);
}

TEST_F(AvatarModel, CreationAddsTheRiderAnimationHelpersOnce) {
    int pose = 0, feminin = 0, lengan = 0, jari = 0;
    // The hooks must be in place before the model is created. They refer to this test's local
    // counters, and TearDown empties kaitPose so that no later test calls them.
    AvatarCustomizer::kaitPose.tambahPoseGenderRider = [&](GameObject&) { ++pose; };
    AvatarCustomizer::kaitPose.tambahGayaFeminin = [&](GameObject&) { ++feminin; };
    AvatarCustomizer::kaitPose.tambahLenganTurun = [&](GameObject&) { ++lengan; };
    AvatarCustomizer::kaitPose.tambahJariSantai = [&](GameObject&) { ++jari; };
    ASSERT_TRUE(rider());
    EXPECT_EQ(pose, 1);
    EXPECT_EQ(feminin, 1);
    EXPECT_EQ(lengan, 1);
    EXPECT_EQ(jari, 1);

    // A ragdoll copy takes only the pose helpers.
    GameObject* ragdoll = GameObject::create("ZupRider_Ragdoll");
    // The copy gets an animator below it, so the missing arm helper cannot be put down to a model
    // without one.
    GameObject::create("Tulang", &ragdoll->transform())->addComponent<Animator>();
    ragdoll->addComponent<AvatarCustomizer>();
    EXPECT_EQ(pose, 2);
    EXPECT_EQ(lengan, 1);
    // So does a model without an animator, and switches keep their helpers off.
    GameObject* polos = GameObject::create("Polos");
    polos->addComponent<AvatarCustomizer>();
    EXPECT_EQ(jari, 1);
    // One each for the rider, the ragdoll and the plain model.
    EXPECT_EQ(feminin, 3);
}
