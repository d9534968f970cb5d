/*
 * Drives the posture, colour, outfit adjust and style slot panels through their own methods and
 * checks three things after each step: the label shown, the preference stored and the coins left.
 * Most tests follow the same path, in which a panel is opened on the fixture's rider, edited,
 * saved and closed, with the stored key compared before and after. Edits show on the rider as a
 * preview, and closing a panel without saving has to bring the saved look back. Two plain tests
 * cover the rounding and clamping helpers without a scene.
 */
#include <cmath>

#include "WardrobeFixture.h"
#include "game/economy/EkonomiRebase.h"
#include "game/wardrobe/AturOutfitPanelUI.h"
#include "game/wardrobe/PosturPanelUI.h"
#include "game/wardrobe/SlotGayaPanelUI.h"
#include "game/wardrobe/WarnaPanelUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"

namespace zup::game::test {

using T = MotorPartType;

// Looks the button up by its path under the panel and gives null when the path does not exist.
// Tests press the real button this way, so its click wiring is covered too.
Button* tombolSimpan(SlotGayaPanelUI& s) {
    Transform* t = s.transform().find("Isi/Tombol_Simpan");
    return t ? t->gameObject().getComponent<Button>() : nullptr;
}

// --- Posture ---------------------------------------------------------------------------------

TEST(PosturTeks, ValuesSnapToTheirStepsAndReadAsThePlayerSeesThem) {
    struct Kasus {
        int bagian;
        float masuk, simpan;
        const char* teks;
    };
    // Part 0 moves in halves: 3.26 / 0.5 = 6.52 rounds to 7, which gives 3.5. Parts 1 and 5 use
    // whole steps, and a tie goes to the even number: -35.5 becomes -36, while 2.5 becomes 2 and
    // not 3. The text is made from the snapped value, so 0.2 and 0.4 both read "Normal".
    const Kasus kasus[] = {
        {0, 3.26f, 3.5f, "+3.5%"}, {0, -8, -8, "-8%"},    {0, 0.2f, 0, "Normal"},     {1, -35.5f, -36, "Kurus 36"},
        {1, 35, 35, "Gemuk 35"},   {1, 0.4f, 0, "Normal"}, {5, 2.5f, 2, "+2%"},       {5, 0, 0, "Normal"},
    };
    for (const Kasus& k : kasus) {
        const float v = PosturPanelUI::Jepret(k.bagian, k.masuk);
        EXPECT_FLOAT_EQ(v, k.simpan) << k.bagian << " " << k.masuk;
        EXPECT_EQ(PosturPanelUI::TeksNilai(k.bagian, v), k.teks) << k.bagian << " " << k.masuk;
    }
    EXPECT_EQ(PosturPanelUI::Angka(1'500'000), "1,500,000");
    EXPECT_EQ(PosturPanelUI::Angka(999), "999");
}

TEST_F(WardrobeTest, AHandSetPostureIsChargedOnceAndAnUnchangedOneNotAtAll) {
    PosturPanelUI::Buka(ui, avatar);
    PosturPanelUI* p = PosturPanelUI::Terbuka();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->ModePreset());  // the catalogue has presets
    EXPECT_EQ(p->DaftarPreset().size(), 3u);  // "Postur_Simpan" is only the price
    // Unchanged: saved as nothing (an unset key reads as all zeros) and charged nothing.
    p->LemariSimpan(false);
    EXPECT_NE(p->LabelSimpan(false).find("Tersimpan"), std::string::npos);
    EXPECT_EQ(dompet->GetMoney(), 100'000);
    EXPECT_FALSE(prefs().hasKey("EQUIPPED_Postur"));
    p->LemariAtur(0, 3.26f);
    EXPECT_FLOAT_EQ(p->Nilai(0), 3.5f);
    EXPECT_FLOAT_EQ(avatar->PosturAktif()[0], 3.5f);  // previewed at once
    // The expected charge comes from the catalogue price passed through the same conversion as the
    // panel's, so a price change in the content does not break the test.
    const int64_t harga = EkonomiRebase::Harga(part("Postur_Simpan")->price);
    EXPECT_NE(p->LabelSimpan(false).find(PosturPanelUI::Angka(harga) + " Koin"), std::string::npos);
    p->LemariSimpan(false);
    // Six values joined by "|", one per part. Only part 0 was edited, and it is the snapped 3.5
    // that is stored, not the 3.26 that was entered.
    EXPECT_EQ(kunci("EQUIPPED_Postur"), "3.5|0|0|0|0|0");
    EXPECT_EQ(dompet->GetMoney(), 100'000 - harga);
    p->LemariSimpan(false);  // nothing changed since
    EXPECT_EQ(dompet->GetMoney(), 100'000 - harga);
    // An unsaved edit goes when the panel closes.
    p->LemariAtur(1, 50);
    PosturPanelUI::Tutup();
    // Part 1 was zero in the code saved above, so closing has to take the preview from 50 back to
    // 0.
    EXPECT_FLOAT_EQ(avatar->PosturAktif()[1], 0);
}

TEST_F(WardrobeTest, PresetsAreBoughtOnceAndAPresetEqualToTheSavedCodeIsWorn) {
    PosturPanelUI::Buka(ui, avatar);
    PosturPanelUI* p = PosturPanelUI::Terbuka();
    ASSERT_NE(p, nullptr);
    const ModPartData* standar = part("POSTUR_STD");     // all zeros, like the unset posture
    const ModPartData* racing = part("POSTUR_RACING");   // coins
    p->LemariPilihPreset(standar);
    // Nothing has been saved yet, but an unset posture equals the all-zero preset, so the preset
    // already counts as worn. Saving it then leaves the key unset.
    EXPECT_EQ(PosturPanelUI::StatusPreset(standar), "<color=#FFC94D>Dipakai</color>");
    EXPECT_NE(p->LabelSimpan(true).find("Dipakai"), std::string::npos);
    p->LemariSimpan(true);
    EXPECT_FALSE(prefs().hasKey("EQUIPPED_Postur"));
    p->LemariPilihPreset(racing);
    EXPECT_NE(p->LabelSimpan(true).find("Beli"), std::string::npos);
    p->LemariSimpan(true);
    // The balance after one purchase. It is compared again after the preset has been worn a second
    // time, which shows that ownership, not the current choice, decides the charge.
    const int64_t sisa = 100'000 - EkonomiRebase::Harga(racing->price);
    EXPECT_EQ(dompet->GetMoney(), sisa);
    // A preset is stored as its posture code, in the same form as a hand-set posture, and not as
    // the preset's id.
    EXPECT_EQ(kunci("EQUIPPED_Postur"), AvatarCustomizer::KodePostur(AvatarCustomizer::PosturDariItem(*racing)));
    EXPECT_EQ(prefs().getInt("OWNED_POSTUR_RACING"), 1);
    // Back to the standard one, then the racing one again: owned, so free.
    p->LemariPilihPreset(standar);
    p->LemariSimpan(true);
    p->LemariPilihPreset(racing);
    EXPECT_NE(p->LabelSimpan(true).find("Pakai"), std::string::npos);
    p->LemariSimpan(true);
    EXPECT_EQ(dompet->GetMoney(), sisa);
    // No preset chosen: the player is told.
    p->LemariReset();
    p->LemariSimpan(true);
    EXPECT_NE(log.find("Pilih preset dulu."), std::string::npos) << log;
}

// The parent is 1000 x 500 with its origin at the bottom left, so the tray's edges can be read
// straight from its position and size: left 400, bottom 50, top 350.
TEST_F(WardrobeTest, ASidePanelLiesOverALargeTrayAndIgnoresASmallOne) {
    RectTransform* induk = RectTransform::create("Induk", &GameObject::find("GarasiMenu")->transform());
    induk->setAnchors({0, 0}, {0, 0});
    induk->setPivot({0, 0});
    induk->setSizeDelta({1000, 500});
    RectTransform* panel = RectTransform::create("Panel", &induk->transform());
    RectTransform* tray = RectTransform::create("Tray", &induk->transform());
    tray->setAnchors({0, 0}, {0, 0});
    tray->setPivot({0, 0});
    tray->setAnchoredPosition({400, 50});
    tray->setSizeDelta({500, 300});
    // The layout has to be current before PasangDiTray measures the tray, and again afterwards
    // before the panel's own rect is read.
    Canvas::forceUpdateCanvases();
    PosturPanelUI::PasangDiTray(*panel, &tray->gameObject());
    Canvas::forceUpdateCanvases();
    // Left at the tray's left, top at its top, down to max(tray bottom, top - 0.34 H), 6 inside.
    Rect r = panel->rect();
    // The tray starts at 400, which would leave the panel less than two thirds of the width, so
    // its left edge moves back to 340. With 6 inside on both sides the width is 994 - 346 = 648.
    EXPECT_NEAR(r.width, 1000 - 6 - (340 + 6), 0.01f);  // at least two thirds of the width
    // 34 % of 500 is 170, so the lower edge is the larger of 50 and 350 - 170 = 180. The height is
    // then 344 - 186 = 158.
    EXPECT_NEAR(r.height, (350 - 6) - (std::max(50.0f, 350 - 170.0f) + 6), 0.01f);
    // A tray 60 units tall counts as none: 10 % from the left, up to 22 % of the height, at
    // least 300 x 120.
    tray->setSizeDelta({500, 60});
    Canvas::forceUpdateCanvases();
    PosturPanelUI::PasangDiTray(*panel, &tray->gameObject());
    Canvas::forceUpdateCanvases();
    r = panel->rect();
    // 10 % of 1000 is 100, plus 6 inside makes 106, so the width is 888. That is well over the
    // minimum of 300.
    EXPECT_NEAR(r.width, 1000 - 6 - 106, 0.01f);
    // 22 % of 500 is 110, less than the minimum height, so the 120 applies.
    EXPECT_NEAR(r.height, 120, 0.01f);
}

// --- Colour ------------------------------------------------------------------------------------

TEST_F(WardrobeTest, TheColourEditorStartsFromTheSavedColourAndChargesOnlyForANewOne) {
    // A plain-coloured preset opens at its colour with "Glossy".
    pakai(T::Warna_Kulit, "WARNA_KULIT_RACING");
    WarnaPanelUI::Buka(ui, avatar, T::Warna_Kulit);
    WarnaPanelUI* w = WarnaPanelUI::Terbuka();
    ASSERT_NE(w, nullptr);
    const Color c = w->WarnaSekarang();
    EXPECT_NEAR(c.r, 0.8f, 0.01f);
    EXPECT_NEAR(c.g, 0.1f, 0.01f);
    EXPECT_EQ(w->Bahan(), 1);
    // The saved colour again: "Tersimpan" and no charge, not even an advert.
    pakai(T::Warna_Kulit, "C|336699|2");
    w->LemariReset();
    EXPECT_EQ(w->KodeSekarang(), "C|336699|2");
    EXPECT_NE(w->LabelSimpan().find("Tersimpan"), std::string::npos);
    w->LemariSimpan();
    // The fixture's hook fills this as soon as an advert is asked for, so an empty function proves
    // that saving an unchanged colour asked for none.
    EXPECT_FALSE(iklanTertunda);
    // Material 5 is clamped; a dark colour still shows a visible saturation track.
    w->LemariBahan(5);
    // The highest material number is 3, so 5 ends there instead of being refused.
    EXPECT_EQ(w->Bahan(), 3);
    w->LemariAtur(0.5f, 1, 0.1f);
    // The colour's last component is only 0.1, yet the track's pixel keeps at least 0.25 of blue.
    // The 1e-4 allows for float error.
    EXPECT_GE(w->PikselJenuh(31).b, 0.25f - 1e-4f);
    // The preview reaches the model within 0.1 s and stores nothing.
    frames(6);
    ASSERT_TRUE(avatar->WarnaAktif(T::Warna_Kulit));
    // Both colours are compared as codes with material 3, so the rounding to hex digits is the
    // same on both sides.
    EXPECT_EQ(AvatarCustomizer::KodeCustom(avatar->WarnaAktif(T::Warna_Kulit)->first, 3), w->KodeSekarang());
    EXPECT_EQ(kunci("EQUIPPED_Warna_Kulit"), "C|336699|2");
    // Paid by an advert: stored only once it was watched to the end.
    const std::string baru = w->KodeSekarang();
    w->LemariSimpan();
    ASSERT_TRUE(iklanTertunda);
    EXPECT_EQ(kunci("EQUIPPED_Warna_Kulit"), "C|336699|2");
    iklanTertunda(true);
    EXPECT_EQ(kunci("EQUIPPED_Warna_Kulit"), baru);
    EXPECT_NE(w->LabelSimpan().find("Tersimpan"), std::string::npos);
}

TEST_F(WardrobeTest, TheCustomCardComesFirstAndPresetClosesTheEditorOnTheSavedLook) {
    pakai(T::Warna_Kulit, "C|112233|0");
    // Both hooks have to be set before OpenCategory, which uses them to recognise a colour
    // category and put the custom card into its list. The second one captures this fixture, and
    // TearDown clears it.
    GarageUIManager::kait().isWarna = [](MotorPartType t) { return AvatarCustomizer::IsWarna(t); };
    GarageUIManager::kait().pasangKartuWarna = [this](MotorPartType t) {
        WarnaPanelUI::PasangKartu(ui, avatar, t, ui->itemTemplate.get());
    };
    ui->OpenCategory(T::Warna_Kulit);
    GameObject* kartu = WarnaPanelUI::Kartu();
    ASSERT_NE(kartu, nullptr);
    EXPECT_EQ(kartu->transform().getSiblingIndex(), 0);
    EXPECT_TRUE(kartu->activeSelf());
    kartu->getComponent<Button>()->press();
    WarnaPanelUI* w = WarnaPanelUI::Terbuka();
    ASSERT_NE(w, nullptr);
    // An edit that is not saved. The six frames carry it to the model, so closing has a real
    // preview to undo and the last check cannot pass by chance.
    w->LemariAtur(0.1f, 0.9f, 0.9f);
    frames(6);
    WarnaPanelUI::Tutup();
    EXPECT_EQ(WarnaPanelUI::Terbuka(), nullptr);
    EXPECT_EQ(AvatarCustomizer::KodeCustom(avatar->WarnaAktif(T::Warna_Kulit)->first, 0), "C|112233|0");
}

// --- Outfit adjust ---------------------------------------------------------------------------

TEST_F(WardrobeTest, OnlyAWornRigidItemOpensTheAdjustPanel) {
    AturOutfitPanelUI::SegarkanTombol(ui, avatar, T::Atasan, part("ATASAN_STD"));
    // The top is cloth, so there is no adjust button for it. The button may not have been created
    // yet or may exist but be hidden, and both count.
    EXPECT_TRUE(!AturOutfitPanelUI::TombolAtur() || !AturOutfitPanelUI::TombolAtur()->gameObject().activeSelf());
    AturOutfitPanelUI::SegarkanTombol(ui, avatar, T::Helm, part("HELM_STD"));
    ASSERT_NE(AturOutfitPanelUI::TombolAtur(), nullptr);
    EXPECT_TRUE(AturOutfitPanelUI::TombolAtur()->gameObject().activeSelf());
    // Owned (free) but only previewed.
    pakai(T::Helm, "HELM_RACING");
    // The button still stands for HELM_STD while the saved helmet is now HELM_RACING. The item is
    // owned but not worn, so the tap gives a message and opens nothing.
    AturOutfitPanelUI::SaatTombolDitekan();
    EXPECT_NE(log.find("Pasang dulu item ini sebelum diatur."), std::string::npos) << log;
    EXPECT_EQ(AturOutfitPanelUI::Terbuka(), nullptr);
    // Not owned.
    AturOutfitPanelUI::SegarkanTombol(ui, avatar, T::Helm, part("HELM_RACING"));
    // HELM_RACING is the saved helmet at this point, so the message shows that ownership is
    // checked even for an item that counts as worn.
    AturOutfitPanelUI::SaatTombolDitekan();
    EXPECT_NE(log.find("Beli dulu item ini sebelum diatur."), std::string::npos) << log;
    pakai(T::Helm, "HELM_STD");
    AturOutfitPanelUI::SegarkanTombol(ui, avatar, T::Helm, part("HELM_STD"));
    AturOutfitPanelUI::SaatTombolDitekan();
    EXPECT_NE(AturOutfitPanelUI::Terbuka(), nullptr);
}

TEST_F(WardrobeTest, TheAdjustPanelOpensOnTheFirstAllowedModeAndARangeChangeWritesNothing) {
    pakai(T::Helm, "HELM_STD");
    struct Kasus {
        bool geser, putar;
        int mode;
    };
    // The panel opens on moving (0) if that is allowed, else on turning (1), else on size (2),
    // which depends on neither flag.
    for (const Kasus k : {Kasus{true, true, 0}, Kasus{false, true, 1}, Kasus{false, false, 2}}) {
        avatar->aturOutfit.bisaGeser = k.geser;
        avatar->aturOutfit.bisaPutar = k.putar;
        AturOutfitPanelUI::Buka(ui, avatar, T::Helm, part("HELM_STD"));
        ASSERT_NE(AturOutfitPanelUI::Terbuka(), nullptr);
        EXPECT_EQ(AturOutfitPanelUI::Terbuka()->Mode(), k.mode);
        AturOutfitPanelUI::Tutup();
    }
    avatar->aturOutfit = {};
    AturOutfitPanelUI::Buka(ui, avatar, T::Helm, part("HELM_STD"));
    AturOutfitPanelUI* p = AturOutfitPanelUI::Terbuka();
    p->PilihMode(1);
    p->PilihSumbu(0);
    p->TulisNilai(20);
    EXPECT_EQ(p->TeksNilai(), "+20°");
    p->PilihMode(0);  // the slider's range shrinks to ±5 cm: nothing is written
    // A slider at 20 whose range shrinks to 5 would be clamped. If that clamping counted as an
    // edit, the turn would drop to 5 or the shift would become 5 cm, and these two checks would
    // catch it.
    EXPECT_FLOAT_EQ(p->Edit().putar.x, 20);
    EXPECT_FLOAT_EQ(p->Edit().geser.x, 0);
    p->PilihSumbu(1);
    p->TulisNilai(-0.5f);
    EXPECT_EQ(p->TeksNilai(), "Bawah 0.5 cm");
    p->PilihMode(2);
    EXPECT_NE(p->Judul().find("ukuran"), std::string::npos);
    // "Lepas lain" leaves the mode as it was.
    p->PilihMode(3);
    EXPECT_EQ(p->Mode(), 2);
}

TEST_F(WardrobeTest, AnAdjustmentIsStoredOnlyWhenPaidAndEachChangeIsChargedAgain) {
    pakai(T::Helm, "HELM_STD");
    AturOutfitPanelUI::Buka(ui, avatar, T::Helm, part("HELM_STD"));
    AturOutfitPanelUI* p = AturOutfitPanelUI::Terbuka();
    ASSERT_NE(p, nullptr);
    const int64_t harga = EkonomiRebase::Harga(part("Atur_Simpan")->price);
    p->Simpan();  // nothing changed
    EXPECT_EQ(dompet->GetMoney(), 100'000);
    // Each step is 0.1 cm, so five steps make 0.5 cm. The record holds metres, hence 0.005 in the
    // stored text below.
    for (int i = 0; i < 5; ++i) p->Langkah(+1);
    EXPECT_EQ(p->TeksNilai(), "Kanan 0.5 cm");
    p->Simpan();
    // The item's id, then three shifts, three turns and the scale, where 1 means unchanged size.
    EXPECT_EQ(kunci("ATUR_Cowok"), "HELM_STD=0.005,0,0,0,0,0,1");
    EXPECT_EQ(dompet->GetMoney(), 100'000 - harga);
    EXPECT_NE(p->LabelSimpan().find("Tersimpan"), std::string::npos);
    p->Langkah(+1);
    p->Simpan();
    EXPECT_EQ(dompet->GetMoney(), 100'000 - 2 * harga);
    // Unpaid: nothing stored.
    dompet->SetMoney(0);
    p->Langkah(+1);
    p->Simpan();
    // The second paid save stored 0.006. The third step took the preview further, but without
    // coins the stored record stays where it was.
    EXPECT_EQ(kunci("ATUR_Cowok"), "HELM_STD=0.006,0,0,0,0,0,1");
    AturOutfitPanelUI::Tutup();
}

TEST_F(WardrobeTest, TakingOtherItemsOffIsFreeAndListsOnlyWornOnes) {
    pakai(T::Helm, "HELM_STD");
    pakai(T::Kacamata, "KACAMATA_STD");
    AturOutfitPanelUI::Buka(ui, avatar, T::Helm, part("HELM_STD"));
    AturOutfitPanelUI* p = AturOutfitPanelUI::Terbuka();
    p->LepasKategori(T::Kacamata);
    // Taking an item off stores an explicit marker instead of deleting the key, so "nothing worn"
    // differs from "never chosen".
    EXPECT_EQ(kunci("EQUIPPED_Kacamata"), "TidakPakai_Kacamata");
    EXPECT_EQ(avatar->ItemTerpakai(T::Kacamata), "");
    EXPECT_EQ(dompet->GetMoney(), 100'000);
}

// --- Style slots ------------------------------------------------------------------------------

TEST(SlotGayaJumlah, TheStripShowsOneToThirtySlots) {
    // The number is clamped at both ends: 0 gives 1 and 31 gives 30.
    EXPECT_EQ(SlotGayaPanelUI::JumlahTampil(0), 1);
    EXPECT_EQ(SlotGayaPanelUI::JumlahTampil(3), 3);
    EXPECT_EQ(SlotGayaPanelUI::JumlahTampil(31), 30);
}

// The menu has to be in rider mode and open before the strip is attached, and Cek refreshes the
// strip after the rail has been chosen. From there the same KlikSlot call either stores a look or
// wears one, depending on the save mode.
TEST_F(WardrobeTest, StyleSlotsKeepAndWearWholeLooks) {
    ZupModifUI* m = ZupModifUI::Instance.get();
    m->AturModeAvatar(true);
    m->Buka();
    SlotGayaPanelUI::Pasang(ui);
    SlotGayaPanelUI* s = SlotGayaPanelUI::Aktif();
    ASSERT_NE(s, nullptr);
    m->PilihRail(0);  // the rail holding the bodies
    s->Cek();
    EXPECT_EQ(s->Judul(), "<color=#9AA3AF>Gaya</color>");
    // With nothing stored the strip still offers three slots, all in the grey used for empty ones.
    EXPECT_EQ(s->TeksSlot(), (std::vector<std::string>{"<color=#9AA3AF>1</color>", "<color=#9AA3AF>2</color>",
                                                         "<color=#9AA3AF>3</color>"}));
    EXPECT_EQ(s->TeksTombolSimpan(), "Simpan");
    EXPECT_FALSE(s->SlotBisa(1));
    EXPECT_GT(SlotGayaPanelUI::LebarTampil(), 14);
    // An empty look stores "Kosong=1".
    s->KlikSlot(1);  // normal mode, empty: nothing
    EXPECT_FALSE(prefs().hasKey("SLOTGAYA_Cowok_1"));
    tombolSimpan(*s)->press();
    EXPECT_TRUE(s->ModeSimpan());
    EXPECT_EQ(s->Judul(), "<color=#FFC94D>Simpan ke slot</color>");
    s->KlikSlot(2);
    // An empty look gets a value of its own, so the slot counts as filled and can be worn later to
    // take everything off.
    EXPECT_EQ(kunci("SLOTGAYA_Cowok_2"), "Kosong=1");
    EXPECT_FALSE(s->ModeSimpan());
    pakai(T::Helm, "HELM_CUSTOM");
    tombolSimpan(*s)->press();
    // Slot 2 is filled now, so in save mode its label warns that a tap would overwrite it. Tapping
    // slot 1 instead stores the helmet look there and ends the save mode, so the next taps wear
    // looks.
    EXPECT_EQ(s->TeksSlot()[1], "Timpa 2");
    s->KlikSlot(1);
    // Wearing slot 2 removes every saved item; slot 1 brings the helmet back.
    s->KlikSlot(2);
    EXPECT_FALSE(prefs().hasKey("EQUIPPED_Helm"));
    s->KlikSlot(1);
    EXPECT_EQ(kunci("EQUIPPED_Helm"), "HELM_CUSTOM");
    EXPECT_EQ(s->TeksSlot()[0], "1");  // the worn look: selected, plain number
    // Another category ends the save mode.
    tombolSimpan(*s)->press();
    SlotGayaPanelUI::Tutup();
    EXPECT_FALSE(s->ModeSimpan());
}

}  // namespace zup::game::test
