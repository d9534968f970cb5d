// The paint vocabulary: zone names, key texts, the white base texture of solid
// zones, the finish values, the finish buttons and the zone groups.
#include <climits>

#include "PaintFixture.h"
#include "game/catalogue/MotorModManager.h"
#include "game/garage/controller/GarageManager.h"
#include "game/paint/KunciCat.h"
#include "game/paint/PaintFinishSelector.h"
#include "game/paint/PaintGroupConfig.h"
#include "game/paint/PresetFinishCat.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace zup::game::test {
namespace {

using PaintModel = PaintTest;

// Pins down the texts and numbers that saved paint depends on, then follows them through a finish
// button and the zone groups. The first tests call the naming, key and preset functions directly
// and compare exact results. The button test goes the whole way: a chosen zone, a press, a stored
// key and the renderer's property block. Two static switches, CatSolidAktif and PresetV2, are
// shared by everything in the process, so the tests that flip them set them back to true at their
// end.
TEST_F(PaintModel, ZoneNamesAreExactInValueOrder) {
    struct Kasus {
        int nilai;
        const char* nama;
    };
    // Samples the first value, the last one and several between, odd capitals included, because a
    // zone added in the middle of the enum would shift those after it.
    for (const Kasus& k : {Kasus{0, "Body"}, Kasus{6, "BODYKASAR"}, Kasus{10, "Rangka"}, Kasus{49, "SpakborBRear"},
                           Kasus{101, "MIddleTubeDown"}, Kasus{117, "Cover_Radiator_Warna1"}, Kasus{154, "Shock_Depan_Oranye"}})
        EXPECT_EQ(NamaPaintType(static_cast<PaintType>(k.nilai)), k.nama) << k.nilai;
    // The round trip also catches duplicates: if two zones had one name, it could lead back to
    // only one of them.
    for (PaintType t : SemuaPaintType()) EXPECT_EQ(PaintTypeDariNama(NamaPaintType(t)), t);
    EXPECT_EQ(NamaPaintType(static_cast<PaintType>(155)), "");
    EXPECT_FALSE(PaintTypeDariNama("body"));
    // Differs from the real name in its small i and its trailing space; the lookup neither trims
    // nor ignores case.
    EXPECT_FALSE(PaintTypeDariNama("MiddleTubeDown "));
}

TEST_F(PaintModel, ColourTextsReadOnlyHashFormsAndWriteEightUpperCaseDigits) {
    struct Kasus {
        const char* teks;
        bool terbaca;
        Color warna;
    };
    // Short forms double each digit, so the 8 in #0F08 becomes 0x88, or 136/255. Without alpha
    // digits the colour is opaque. Wrong lengths, bad digits and a missing hash give no colour at
    // all, not a default one.
    for (const Kasus& k : {Kasus{"#F00", true, {1, 0, 0, 1}}, Kasus{"#0F08", true, {0, 1, 0, 0x88 / 255.0f}},
                           Kasus{"#E53935", true, {0xE5 / 255.0f, 0x39 / 255.0f, 0x35 / 255.0f, 1}},
                           Kasus{"#ff000080", true, {1, 0, 0, 128 / 255.0f}}, Kasus{"red", false, {}},
                           Kasus{"#12", false, {}}, Kasus{"#GG0000", false, {}}, Kasus{"FF0000FF", false, {}},
                           Kasus{"#FF0000FF0", false, {}}, Kasus{"", false, {}}}) {
        const auto c = KunciCat::BacaWarna(k.teks);
        ASSERT_EQ(c.has_value(), k.terbaca) << k.teks;
        if (c) {
            EXPECT_TRUE(warnaSama(*c, k.warna)) << k.teks;
        }
    }
    EXPECT_EQ(KunciCat::TulisWarna({1, 0, 0, 1}), "#FF0000FF");
    // The zone's name is part of the key, so renaming a zone would cut players off from the colour
    // saved under the old name.
    EXPECT_EQ(KunciCat::Warna("BEAT", PaintType::Rangka), "COLOR_BEAT_Rangka");
    EXPECT_EQ(KunciCat::Finish("BEAT", PaintType::Body), "FINISH_BEAT_Body");
}

TEST_F(PaintModel, SolidZonesTakeWhiteWhilePaintedAndTheirMaterialsTexturesBack) {
    auto gambar = std::make_shared<Texture2D>(2, 2);
    GameObject* akar = GameObject::create("Motor");
    MeshRenderer* r = kubus(*akar, "Bodi", PaintType::Body, true, bahan(gambar));
    PaintablePart* p = r->getComponent<PaintablePart>();
    FrameLoop::runFrames(1, 0.02f);
    const auto putih = Texture2D::whiteTexture();

    MaterialPropertyBlock pb;
    // The call writes to the block only. With no material given, the part's own renderer supplies
    // the texture to go back to, as the next call shows.
    p->TerapkanTeksturCat(&pb, true, nullptr);
    EXPECT_EQ(pb.getTexture("_BaseMap"), putih);
    EXPECT_EQ(pb.getTexture("_MainTex"), putih);
    // Colour taken away: the material's own "_BaseMap" comes back; it has no "_MainTex".
    p->TerapkanTeksturCat(&pb, false, nullptr);
    EXPECT_EQ(pb.getTexture("_BaseMap"), gambar);
    EXPECT_EQ(pb.getTexture("_MainTex"), putih);
    // A material without textures leaves the block as it was.
    auto polos = bahan();
    MaterialPropertyBlock pb2;
    p->TerapkanTeksturCat(&pb2, true, nullptr);
    // A material is passed this time. It has no texture to offer, so the white from the line above
    // stays.
    p->TerapkanTeksturCat(&pb2, false, polos.get());
    EXPECT_EQ(pb2.getTexture("_BaseMap"), putih);
    // The material itself is never written to, which is why its texture is still there to be put
    // back.
    EXPECT_EQ(r->sharedMaterial()->getTexture("_BaseMap"), gambar);

    // Not solid, or the switch off: the texture stays.
    for (bool solid : {false, true}) {
        p->catSolid = solid;
        // Each round breaks one condition only: first a part that is not solid with the switch on,
        // then a solid part with the switch off.
        PaintablePart::CatSolidAktif = !solid;
        MaterialPropertyBlock kosong;
        p->TerapkanTeksturCat(&kosong, true, nullptr);
        EXPECT_TRUE(kosong.isEmpty()) << solid;
    }
    PaintablePart::CatSolidAktif = true;
}

TEST_F(PaintModel, FinishValuesOfBothSetsAndClampedIndices) {
    EXPECT_FLOAT_EQ(PresetFinishCat::Metallic(2), 0.6f);
    EXPECT_FLOAT_EQ(PresetFinishCat::Smoothness(2), 0.95f);
    EXPECT_FLOAT_EQ(PresetFinishCat::Metallic(0), 0.0f);
    EXPECT_FLOAT_EQ(PresetFinishCat::Smoothness(0), 0.15f);
    // Indices outside 0 to 2 move to the nearest end, so -3 reads as 0 and 7 as 2.
    EXPECT_FLOAT_EQ(PresetFinishCat::Metallic(-3), PresetFinishCat::Metallic(0));
    EXPECT_FLOAT_EQ(PresetFinishCat::Smoothness(7), PresetFinishCat::Smoothness(2));
    // The older set is chosen by a static switch; the same indices now give other numbers, such as
    // a smoothness of 0.05 in place of 0.15 at 0.
    PresetFinishCat::PresetV2 = false;
    EXPECT_FLOAT_EQ(PresetFinishCat::Metallic(2), 1.0f);
    EXPECT_FLOAT_EQ(PresetFinishCat::Smoothness(2), 1.0f);
    EXPECT_FLOAT_EQ(PresetFinishCat::Metallic(0), 0.0f);
    EXPECT_FLOAT_EQ(PresetFinishCat::Smoothness(0), 0.05f);
    PresetFinishCat::PresetV2 = true;
}

TEST_F(PaintModel, AFinishButtonPaintsOnlyTheChosenZoneAndWritesItsKeyWithoutASave) {
    GameObject* motor = GameObject::create("BEAT(Clone)");
    motor->setActive(false);  // the part manager's own start plays no part here
    auto* mm = motor->addComponent<MotorModManager>();
    mm->motorIDString = "BEAT";
    MeshRenderer* bodi = kubus(*motor, "Bodi", PaintType::Body);
    MeshRenderer* rangka = kubus(*motor, "Rangka", PaintType::Rangka);
    GameObject* garasi = GameObject::create("Garasi");
    // The garage serves only to hold the current bike. Kept inactive, it does not start any work
    // of its own.
    garasi->setActive(false);
    auto* gm = garasi->addComponent<GarageManager>();

    GameObject* panel = GameObject::create("PanelFinish");
    auto tombol = [&](const char* n) {
        GameObject* b = GameObject::create(n, &panel->transform());
        // The image is needed because the selector shows its choice by colouring it.
        b->addComponent<Image>();
        return b->addComponent<Button>();
    };
    auto* sel = panel->addComponent<PaintFinishSelector>();
    // Buttons and garage are assigned before the frame below, so they are in place when the
    // selector first runs.
    sel->btnDoff = tombol("Doff");
    sel->btnMetallic = tombol("Metallic");
    sel->btnChrome = tombol("Chrome");
    sel->garageManager = gm;
    FrameLoop::runFrames(1, 0.02f);

    // No bike on show: nothing written, the key names "UNK".
    EXPECT_EQ(sel->FinishKey(PaintType::Body), "FINISH_UNK_Body");
    sel->TerapkanFinish(2);
    EXPECT_FALSE(prefs().hasKey("FINISH_UNK_Body"));

    gm->currentActiveMotor = mm;
    sel->OnCategorySelected(PaintType::Body);
    // Nothing is stored for this zone yet, so the finish falls back to 0 and the first button
    // lights up.
    EXPECT_EQ(sel->currentFinish(), 0);
    const Image* doff = sel->btnDoff->getComponent<Image>();
    EXPECT_TRUE(doff->color() == sel->warnaTerpilih);
    EXPECT_TRUE(sel->btnMetallic->getComponent<Image>()->color() == sel->warnaNormal);
    // Choosing a zone only reads. The renderer stays unpainted until a button is pressed.
    EXPECT_TRUE(blok(*bodi).isEmpty());

    // Both counters are added up, so a save that goes either way would show as a difference after
    // the press.
    const int simpan = ZupSimpanPrefs::JumlahGabung() + ZupSimpanPrefs::JumlahSimpan();
    sel->btnMetallic->press();
    // The fallback of -1 is no valid finish, so a missing key cannot pass for a stored one.
    EXPECT_EQ(prefs().getInt("FINISH_BEAT_Body", -1), 1);
    EXPECT_EQ(ZupSimpanPrefs::JumlahGabung() + ZupSimpanPrefs::JumlahSimpan(), simpan);
    // These are the values of finish 1. The material starts at 0.3 and 0.7, so they can only come
    // from the press.
    EXPECT_FLOAT_EQ(blok(*bodi).getFloat("_Metallic"), 0.35f);
    EXPECT_FLOAT_EQ(blok(*bodi).getFloat("_Smoothness"), 0.80f);
    EXPECT_TRUE(blok(*rangka).isEmpty());
    EXPECT_TRUE(sel->btnMetallic->getComponent<Image>()->color() == sel->warnaTerpilih);
    EXPECT_TRUE(doff->color() == sel->warnaNormal);

    // A finish out of range lights no button.
    sel->SaveFinishPending(5);
    // The zone is chosen again so that the selector reads the stored 5 back and recolours its
    // buttons.
    sel->OnCategorySelected(PaintType::Body);
    for (Button* b : {sel->btnDoff.get(), sel->btnMetallic.get(), sel->btnChrome.get()})
        EXPECT_TRUE(b->getComponent<Image>()->color() == sel->warnaNormal);
}

TEST_F(PaintModel, AZoneInTwoGroupsBelongsToTheFirstAndTheChecksReportExactly) {
    // Holds the awkward cases together: a null group, a zone listed twice and a name that is no
    // zone.
    auto c = PaintGroupConfig::DariTeks(R"({"grup": [{"nama": "Bodi", "part": ["Body", "Tangki"]}, null,
        {"nama": "Lain", "part": ["Rangka", "Body", "Tidak Ada"]}], "namaLainnya": "Sisa"})");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->CariGrup(PaintType::Body), 0);
    // The null group keeps its place in the list, so the third entry is still index 2.
    EXPECT_EQ(c->CariGrup(PaintType::Rangka), 2);
    EXPECT_EQ(c->CariGrup(PaintType::Mesin), -1);
    EXPECT_EQ(c->UrutanDiGrup(PaintType::Tangki), 1);
    // A zone in no group gets the largest int, which sorts it after all the grouped ones.
    EXPECT_EQ(c->UrutanDiGrup(PaintType::Mesin), INT_MAX);
    EXPECT_EQ(c->grup[0]->nama, "Bodi");
    // Neither this switch nor the name below is in the text, so both show their defaults.
    EXPECT_TRUE(c->tombolCatSeGrup);
    EXPECT_EQ(c->namaSemua, "Semua");

    LogCapture log;
    c->CekPartBelumMasuk();
    EXPECT_TRUE(log.contains("[Grup Cat] Body ada di 2 grup (\"Bodi\" & \"Lain\"). Yang dipakai: \"Bodi\"."));
    // Of 155 zones, Body, Tangki and Rangka are grouped, which leaves 152. The repeated Body
    // counts once and the unknown name not at all.
    EXPECT_TRUE(log.contains("[Grup Cat] 152 part belum masuk grup (bakal tampil di tab \"Sisa\"):\nRimFront_Ring, "));
    // The lookups above go through a cache, and enabling the asset drops it so that changed groups
    // are read afresh.
    c->OnEnable();
    EXPECT_FALSE(c->adaCache());

    auto semua = std::make_shared<PaintGroupConfig>();
    PaintGroupConfig::Grup g;
    for (PaintType t : SemuaPaintType()) g.part.push_back(t);
    semua->grup.emplace_back(g);
    // A new capture, so the lines of the first config cannot satisfy the check.
    LogCapture log2;
    semua->CekPartBelumMasuk();
    EXPECT_TRUE(log2.contains("[Grup Cat] ✅ Semua PaintType udah masuk grup."));

    // The shipped asset reads, and every zone the bikes use has a tab.
    auto kirim = PaintGroupConfig::Muat();
    ASSERT_TRUE(kirim);
    for (PaintType t : {PaintType::Body, PaintType::Rangka, PaintType::Tangki, PaintType::TutupTangki, PaintType::Jok})
        EXPECT_GE(kirim->CariGrup(t), 0) << NamaPaintType(t);
}

}  // namespace
}  // namespace zup::game::test
