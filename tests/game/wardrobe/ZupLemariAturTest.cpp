// The wardrobe's adjust screen, pillion popup and seat screen on the shipped rider:
// tools per item kind, ranges and value texts, paid saves, skin masks, taking other
// items off, slot saving and editing, and the seat screen's limits and texts.
#include "WardrobeFixture.h"
#include "game/avatar/AvatarCustomizer.h"
#include "game/avatar/DataAtur.h"
#include "game/catalogue/MotorModManager.h"
#include "game/garage/controller/GarageManager.h"
#include "game/pillion/BoncenganChar.h"
#include "game/pillion/BoncenganKursi.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ZupPopupBeli.h"
#include "game/wardrobe/ZupLemariChar.h"
#include "platform/text/Culture.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game::test {

using T = MotorPartType;
using L = ZupLemariChar;
using K = BoncenganKursi;

namespace {

// Gives the first text found under the button, including inactive children, so labels can be read
// while their screen is hidden. A null button or one without text gives an empty string.
std::string teks(Button* b) {
    auto t = b ? b->gameObject().getComponentsInChildren<Text>(true) : std::vector<Text*>{};
    return t.empty() ? std::string{} : t.front()->text();
}

// Asks for activity in the whole hierarchy, so a button that is active itself but sits on a hidden
// screen counts as not shown.
bool tampil(Button* b) { return b && b->gameObject().activeInHierarchy(); }

// Answers the shared popup's requests the way a test tells it to.
class PopupUji : public ZupPopupBeli {
public:
    std::int64_t harga = 0;
    // The accept callback of the latest request. It runs when a test calls it, which lets a test
    // change the wallet between the offer and the answer.
    std::function<void()> ya;
    std::vector<std::string> pesan;
    // Keeps the price and the accept callback and drops the second callback, so this popup can
    // play a player who accepts or one who does not answer.
    void Show(const std::string&, std::int64_t h, std::shared_ptr<Sprite>, const std::string&, std::function<void()> y,
              std::function<void()>) override {
        harga = h;
        ya = std::move(y);
    }
    void ShowMessage(const std::string&, const std::string& p) override { pesan.push_back(p); }
    bool IsOpen() const override { return static_cast<bool>(ya); }
};

}  // namespace

// The wardrobe open on its menu screen with a chosen body, helmet and top worn.
class LemariAturTest : public WardrobeTest {
protected:
    // The order matters: the base builds the rider, the saved choices are written next,
    // LoadSavedVisuals puts them on the model, and only then is the wardrobe attached and the menu
    // opened. Opened earlier, it would list the items of an undressed rider.
    void SetUp() override {
        WardrobeTest::SetUp();
        // The pillion slots and the seat cache are static, so values from an earlier test would
        // otherwise show up here.
        BoncenganChar::Reset();
        K::BuangCache();
        prefs().setString("EQUIPPED_Badan", "Cowok");
        pakai(T::Helm, "HELM_STD");
        pakai(T::Atasan, "ATASAN_RACING");
        avatar->LoadSavedVisuals();
        modif = ZupModifUI::Instance.get();
        lemari = L::Pasang(*modif, nullptr);
        ASSERT_NE(lemari, nullptr);
        modif->AturModeAvatar(true);
        modif->Buka();
        // The wardrobe takes over the opened menu during the following frames, so its state is
        // checked after they have run.
        frames(2);
        ASSERT_TRUE(L::Aktif()) << log;
        ASSERT_EQ(lemari->LayarIni(), L::Layar::Menu);
    }
    void TearDown() override {
        // A running edit has put a slot's look on the rider. It is ended without saving while the
        // rider still exists, because the base TearDown closes the content.
        if (BoncenganChar::SlotDiedit != 0) BoncenganChar::SelesaiEdit(false, avatar);
        BoncenganChar::Reset();
        K::BuangCache();
        WardrobeTest::TearDown();
    }
    // Collects the visible tools in index order, so the expected lists in the tests must name them
    // in that order too.
    std::vector<int> alatTampil() const {
        std::vector<int> out;
        for (int m = 0; m < 7; ++m)
            if (tampil(lemari->TombolAlat(m))) out.push_back(m);
        return out;
    }
    Button* item(const std::string& nama) const {
        for (const Ref<Button>& b : lemari->TombolItemAtur())
            if (b && b->gameObject().name() == nama) return b.get();
        return nullptr;
    }
    // The object names of the take-off buttons in list order. An empty list appears here as the
    // single name "Kosong".
    std::vector<std::string> lepas() const {
        std::vector<std::string> out;
        for (const Ref<Button>& b : lemari->TombolLepasAtur())
            if (b) out.push_back(b->gameObject().name());
        return out;
    }

    ZupModifUI* modif = nullptr;
    L* lemari = nullptr;
};

TEST_F(LemariAturTest, TheEntryButtonIsMadeOnceAndTheColumnGrowsByOneButton) {
    Button* atur = lemari->TombolBukaAtur();
    ASSERT_NE(atur, nullptr);
    EXPECT_EQ(teks(atur), "ATUR OUTFIT");
    EXPECT_EQ(teks(lemari->TombolBonceng()), "BONCENGAN");
    // The column is reached through the style button's parent, so the check measures the container
    // that really holds the menu buttons.
    RectTransform& kolom = RectTransform::of(lemari->btnGaya->transform().parent()->gameObject());
    // Built by Pasang at 616 high: two buttons of 100 and 14 spacing each, or down to the screen's
    // bottom margin when that comes first.
    const float ruang = RectTransform::of(*lemari->layarMenu).rect().height - 16 - 124;
    // Two added buttons take 2 x (100 + 14) = 228, so the column is 844 high unless the room on
    // the screen is less.
    const float tinggi = std::min(616.0f + 2 * 114, ruang);
    EXPECT_NEAR(kolom.offsetMax().y - kolom.offsetMin().y, tinggi, 1e-3);
    // Seven buttons and six gaps need 700 + 84 = 784, so even the limited height must not fall
    // below that.
    EXPECT_GE(tinggi, 7 * 100 + 6 * 14);  // every button whole on this screen
    modif->Tutup();
    frames(2);
    modif->Buka();
    frames(2);
    // The same height after closing and opening again shows that the growth is applied once and
    // does not add up with each opening.
    EXPECT_NEAR(kolom.offsetMax().y - kolom.offsetMin().y, tinggi, 1e-3);
    EXPECT_TRUE(tampil(atur));
    lemari->KeGrup(L::Grup::Pakaian);
    frames(1);
    EXPECT_FALSE(tampil(atur));
}

TEST_F(LemariAturTest, RigidAndClothItemsOfferTheirOwnToolsAndRanges) {
    lemari->BukaAtur();
    ASSERT_TRUE(lemari->AturBuka());
    EXPECT_FALSE(lemari->layarMenu->activeSelf());
    // The helmet comes first in the list and is chosen on opening.
    EXPECT_EQ(lemari->AturID(), "HELM_STD");
    // Kind 1 is a rigid item such as the helmet, kind 2 a cloth item such as the top. The kind
    // decides the tools: turning belongs to rigid items, looseness and the skin mask to cloth.
    EXPECT_EQ(lemari->AturJenis(), 1);
    EXPECT_EQ(alatTampil(), (std::vector<int>{L::M_GESER, L::M_PUTAR, L::M_UKURAN, L::M_LEPAS}));
    lemari->PilihItemAtur(T::Atasan, "ATASAN_RACING");
    EXPECT_EQ(lemari->AturJenis(), 2);
    EXPECT_EQ(alatTampil(), (std::vector<int>{L::M_GESER, L::M_UKURAN, L::M_LONGGAR, L::M_KULIT, L::M_LEPAS}));
    // A hidden tool falls back to GESER.
    lemari->PilihAlat(L::M_PUTAR);
    // Turning is not offered for cloth, so asking for it must not leave the screen in a mode
    // without a button.
    EXPECT_EQ(lemari->AturMode(), L::M_GESER);

    struct Rentang {
        int mode;
        float min, max;
    };
    lemari->PilihItemAtur(T::Helm, "HELM_STD");
    // Shifts are in centimetres, turns in degrees and size in per cent. ARentang and the slider
    // are both checked, because a slider with another range could not reach some permitted values
    // or would offer ones that get clamped.
    for (const Rentang& r : {Rentang{L::M_GESER, -5, 5}, Rentang{L::M_PUTAR, -30, 30}, Rentang{L::M_UKURAN, 80, 120}}) {
        lemari->PilihAlat(r.mode);
        float lo = 0, hi = 0;
        lemari->ARentang(lo, hi);
        EXPECT_NEAR(lo, r.min, 1e-4) << r.mode;
        EXPECT_NEAR(hi, r.max, 1e-4) << r.mode;
        EXPECT_NEAR(lemari->SliderAtur()->minValue(), r.min, 1e-4) << r.mode;
        EXPECT_NEAR(lemari->SliderAtur()->maxValue(), r.max, 1e-4) << r.mode;
    }
    lemari->PilihItemAtur(T::Atasan, "ATASAN_RACING");
    lemari->PilihAlat(L::M_LONGGAR);
    float lo = 0, hi = 0;
    lemari->ARentang(lo, hi);
    // The looseness range is lopsided: cloth can be tightened by 1 cm but loosened by 3.
    EXPECT_NEAR(lo, -1, 1e-4);
    EXPECT_NEAR(hi, 3, 1e-4);

    // Moving switched off: an item opens on UKURAN.
    avatar->aturOutfit.bisaGeser = false;
    lemari->PilihItemAtur(T::Helm, "HELM_STD");
    // The helmet can still be turned, yet the screen falls back to size and not to turning. The
    // older adjust panel differs here and opens on turning when moving is off.
    EXPECT_EQ(lemari->AturMode(), L::M_UKURAN);
}

TEST_F(LemariAturTest, ValueTextsByToolAxisAndSign) {
    lemari->BukaAtur();
    struct Kasus {
        int mode, sumbu;
        float tulis;
        const char* teks;
    };
    // Values near the neutral point read "Asli": 0.04 cm, 0.4 degrees and 100.4 %. Beyond that,
    // shifts name a direction with one decimal, turns show a sign, and size is a plain percentage.
    const Kasus kasus[] = {
        {L::M_GESER, 0, 0.04f, "Asli"},   {L::M_GESER, 1, -0.3f, "Turun 0.3 cm"}, {L::M_GESER, 2, 1.5f, "Maju 1.5 cm"},
        {L::M_GESER, 0, -2.0f, "Kiri 2.0 cm"}, {L::M_PUTAR, 0, 0.4f, "Asli"},    {L::M_PUTAR, 1, 12, "+12°"},
        {L::M_PUTAR, 2, -12, "-12°"},        {L::M_UKURAN, 0, 100.4f, "Asli"}, {L::M_UKURAN, 0, 115, "115%"},
    };
    for (const Kasus& k : kasus) {
        lemari->PilihItemAtur(T::Helm, "HELM_STD");
        lemari->PilihAlat(k.mode);
        lemari->PilihArah(k.sumbu);
        // Written straight into the record, unrounded, to see the text's own thresholds.
        DataAtur d = lemari->AturData();
        // The table is in display units and the record is not. Shifts are stored in metres, so
        // -0.3 cm becomes -0.003, and size is a factor, so 115 becomes 1.15. Turns are degrees in
        // both.
        if (k.mode == L::M_GESER) (k.sumbu == 0 ? d.geser.x : k.sumbu == 1 ? d.geser.y : d.geser.z) = k.tulis / 100;
        if (k.mode == L::M_PUTAR) (k.sumbu == 0 ? d.putar.x : k.sumbu == 1 ? d.putar.y : d.putar.z) = k.tulis;
        if (k.mode == L::M_UKURAN) d.skala = k.tulis / 100;
        // AturData returns a const reference. Writing through it goes past ATulis, whose rounding
        // would turn 0.04 into 0 before the text is made.
        const_cast<DataAtur&>(lemari->AturData()) = d;
        EXPECT_EQ(lemari->TeksNilai(), k.teks) << k.mode << "/" << k.sumbu << " " << k.tulis;
    }
    lemari->PilihItemAtur(T::Atasan, "ATASAN_RACING");
    lemari->PilihAlat(L::M_LONGGAR);
    lemari->ATulis(-0.5f);
    EXPECT_EQ(lemari->TeksNilai(), "Ketat 0.5 cm");
}

TEST_F(LemariAturTest, WritesRoundToStepsStayInRangeAndToolChangesWriteNothing) {
    lemari->BukaAtur();
    lemari->PilihAlat(L::M_GESER);
    lemari->PilihArah(0);
    for (int i = 0; i < 60; ++i) lemari->ALangkah(+1);
    // A step is 0.1 cm, so fifty steps reach the 5 cm limit and the other ten change nothing. In
    // metres that is 0.05.
    EXPECT_NEAR(lemari->AturData().geser.x, 0.05f, 1e-6);
    lemari->ALangkah(+1);
    EXPECT_NEAR(lemari->AturData().geser.x, 0.05f, 1e-6);  // "+" at the top stays there
    lemari->SliderAtur()->setValue(1.26f);
    // 1.26 cm rounds to the nearest tenth, 1.3 cm, which is 0.013 m. This goes through the
    // slider's change event and not through a direct write.
    EXPECT_NEAR(lemari->AturData().geser.x, 0.013f, 1e-6);
    lemari->PilihAlat(L::M_PUTAR);
    lemari->SliderAtur()->setValue(7.6f);
    // Turns round to whole degrees, so 7.6 is stored as 8.
    EXPECT_NEAR(lemari->AturData().putar.x, 8, 1e-5);
    // Going to UKURAN (80..120) from a slider at 8 and back writes nothing anywhere.
    const DataAtur sebelum = lemari->AturData();
    // A slider standing at 8 is pushed to 80 by the size range. If that push counted as a player's
    // edit, the item would shrink to 80 %, and on the way back the shift would jump to its limit.
    lemari->PilihAlat(L::M_UKURAN);
    lemari->PilihAlat(L::M_GESER);
    lemari->PilihArah(2);
    lemari->PilihAlat(L::M_PUTAR);
    EXPECT_TRUE(L::ASama(sebelum, lemari->AturData()));
    // The axis is kept when the tool changes, so the player goes on with the one chosen last.
    EXPECT_EQ(lemari->AturSumbu(), 2);
}

TEST_F(LemariAturTest, SaveIsPaidEachTimeAndResetThenSaveRemovesTheEntry) {
    lemari->BukaAtur();
    Button* simpan = lemari->TombolSimpanAtur();
    EXPECT_EQ(teks(simpan), "<b>TERSIMPAN</b>");
    // With nothing to save the button is disabled, which goes together with the missing charge for
    // an unchanged item below.
    EXPECT_FALSE(simpan->interactable());
    lemari->PilihAlat(L::M_GESER);
    lemari->ALangkah(+1);
    EXPECT_TRUE(simpan->interactable());
    // Searching backwards from position 0 only tests the start of the text. The price follows in
    // small type and is left open, as it comes from the catalogue.
    EXPECT_EQ(teks(simpan).rfind("<b>SIMPAN</b>\n<size=70%>", 0), 0u) << teks(simpan);
    const ModPartData* harga = L::AHarga();
    ASSERT_NE(harga, nullptr);
    const int64_t awal = dompet->GetMoney();
    lemari->ASimpan();
    EXPECT_EQ(kunci("ATUR_Cowok"), "HELM_STD=0.001,0,0,0,0,0,1");
    EXPECT_EQ(teks(simpan), "<b>TERSIMPAN</b>");
    // The charge is measured from the wallet and not computed, so the later checks compare whole
    // multiples of one real payment.
    const int64_t sekali = awal - dompet->GetMoney();
    EXPECT_GT(sekali, 0);
    lemari->ASimpan();  // nothing changed: no charge
    EXPECT_EQ(awal - dompet->GetMoney(), sekali);
    // Reset, then a paid save: the entry is gone.
    Transform* reset = lemari->LayarAturRt()->transform().find("Panel/Aksi/Reset");
    ASSERT_NE(reset, nullptr);
    reset->gameObject().getComponent<Button>()->onClick().invoke();
    // Reset changes the preview alone. The stored entry stays until the next save, which is paid
    // like any other.
    EXPECT_TRUE(L::ASama(lemari->AturData(), DataAtur::Asli()));
    lemari->ASimpan();
    // An item back at its original values needs no record. It was the only entry, so the whole key
    // disappears instead of staying behind with an empty value.
    EXPECT_FALSE(prefs().hasKey("ATUR_Cowok")) << kunci("ATUR_Cowok");
    EXPECT_EQ(awal - dompet->GetMoney(), 2 * sekali);
    // Too few coins: nothing stored, the edit stays in preview.
    dompet->SetMoney(0);
    lemari->ALangkah(+1);
    lemari->ASimpan();
    EXPECT_FALSE(prefs().hasKey("ATUR_Cowok"));
    // The failed payment does not undo the edit, so the player can get coins and save again
    // without repeating the work.
    EXPECT_NEAR(lemari->AturData().geser.x, 0.001f, 1e-6);
}

TEST_F(LemariAturTest, ASecondItemDropsTheFirstsEditsAndReopeningShowsTheStoredOnes) {
    // Stored before the screen opens, so the screen has to load the 1.1 from the record instead of
    // starting at the original size.
    AvatarCustomizer::SimpanAturLokal("HELM_STD", [] {
        DataAtur d;
        d.skala = 1.1f;
        return d;
    }());
    lemari->BukaAtur();
    EXPECT_NEAR(lemari->AturData().skala, 1.1f, 1e-5);
    lemari->ALangkah(+1);
    lemari->PilihItemAtur(T::Atasan, "ATASAN_RACING");
    lemari->PilihItemAtur(T::Helm, "HELM_STD");
    // Going to the top and back loads the helmet from its record again. The unsaved step is gone,
    // while the stored 1.1 remains.
    EXPECT_TRUE(L::ASama(lemari->AturData(), lemari->AturTersimpan()));
    EXPECT_NEAR(lemari->AturData().skala, 1.1f, 1e-5);
    lemari->ALangkah(+1);
    lemari->TutupAtur();
    EXPECT_TRUE(lemari->layarMenu->activeSelf());
    lemari->BukaAtur();
    // Closing the screen drops the second unsaved step as well, so the shift is back at zero on
    // reopening.
    EXPECT_NEAR(lemari->AturData().geser.x, 0, 1e-6);
}

TEST_F(LemariAturTest, SkinMaskTogglesFromTheItemsCoverMarkers) {
    // The top's markers name the chest and the belly.
    Transform* wadah = avatar->transform().find("Wadah_Atasan");
    ASSERT_NE(wadah, nullptr);
    Transform* atasan = wadah->find("ATASAN_RACING");
    ASSERT_NE(atasan, nullptr);
    // The markers that came with the item are cleared first, so the mask read below comes from the
    // one value set next and does not depend on the content.
    for (TutupBadan* t : atasan->gameObject().getComponentsInChildren<TutupBadan>(true)) t->bagian = 0;
    // Reuses the marker on the item itself if there is one and adds one otherwise. Either way
    // exactly one marker carries 513.
    atasan->gameObject().getComponent<TutupBadan>() ? atasan->gameObject().getComponent<TutupBadan>()->bagian = 513
                                                    : atasan->gameObject().addComponent<TutupBadan>()->bagian = 513;
    lemari->BukaAtur();
    lemari->PilihItemAtur(T::Atasan, "ATASAN_RACING");
    lemari->PilihAlat(L::M_KULIT);
    // No mask of the player's own is set yet, so the current mask is the one from the item's
    // markers.
    EXPECT_EQ(lemari->KulitSekarang(), 513);
    EXPECT_NE(lemari->TeksJudulAtur().find("bagian badan di bawah item"), std::string::npos);
    EXPECT_EQ(teks(lemari->TombolKulit(0)), "Leher\n<size=80%>tampil</size>");
    lemari->BalikKulit(0);  // "Leher"
    // The first toggle writes an explicit value into the record, built from the current mask with
    // the neck now hidden. From then on the record decides instead of the markers.
    EXPECT_EQ(lemari->AturData().kulit, 770);
    EXPECT_EQ(teks(lemari->TombolKulit(0)), "Leher\n<size=80%>sembunyi</size>");
    lemari->TombolKulitOtomatis()->onClick().invoke();
    // Zero in the record means automatic, so the button hands the decision back to the item's
    // markers.
    EXPECT_EQ(lemari->AturData().kulit, 0);
}

TEST_F(LemariAturTest, TakingOffOthersIsStoredAtOnceAndNeverListsTheAdjustedItem) {
    pakai(T::Tas, "TAS_STD");
    // The saved key alone would not dress the model. The bag is applied as well, so that it is
    // really worn when the screen lists the other items.
    avatar->ApplyPart(T::Tas);
    lemari->BukaAtur();
    lemari->PilihItemAtur(T::Atasan, "ATASAN_RACING");
    // Leaves an unsaved edit on the top, so the later check can show that taking the helmet off
    // does not reload the item being adjusted.
    lemari->ALangkah(+1);
    lemari->PilihAlat(L::M_LEPAS);
    EXPECT_EQ(lepas(), (std::vector<std::string>{"Lepas_Helm", "Lepas_Tas"}));
    lemari->LepasLainAtur(T::Helm);
    EXPECT_EQ(kunci("EQUIPPED_Helm"), "TidakPakai_Helm");
    EXPECT_EQ(lepas(), (std::vector<std::string>{"Lepas_Tas"}));
    EXPECT_EQ(lemari->AturID(), "ATASAN_RACING");
    // The helmet's removal was stored at once, but the top's shift is still just a preview and
    // must differ from its record.
    EXPECT_FALSE(L::ASama(lemari->AturData(), lemari->AturTersimpan()));  // the top's preview stays
    lemari->LepasLainAtur(T::Tas);
    // An empty list shows one disabled "Kosong" button as a note, so the row does not simply go
    // blank.
    EXPECT_EQ(lepas(), (std::vector<std::string>{"Kosong"}));
    EXPECT_FALSE(lemari->TombolLepasAtur().front()->interactable());
    // The helmet's own row lists the others, never itself.
    pakai(T::Helm, "HELM_STD");
    avatar->ApplyPart(T::Helm);
    // The item list was filled when the screen opened and has lost the helmet since, so it is
    // filled again before the helmet can be picked.
    lemari->IsiDaftarAtur();
    lemari->PilihItemAtur(T::Helm, "HELM_STD");
    lemari->PilihAlat(L::M_LEPAS);
    for (const std::string& n : lepas()) EXPECT_NE(n, "Lepas_Helm");
    // KEMBALI leaves the taken-off bag off.
    lemari->TutupAtur();
    // Closing undoes unsaved adjustments, not removals, since those were stored when they were
    // made.
    EXPECT_EQ(kunci("EQUIPPED_Tas"), "TidakPakai_Tas");
}

// --- Pillion popup and edit -----------------------------------------------------------------

class LemariBoncengTest : public LemariAturTest {
protected:
    void SetUp() override {
        LemariAturTest::SetUp();
        // The pillion popup belongs to the premium feature and stays closed without this key.
        prefs().setInt("OWNED_fiturpremium", 1);
        K::FITUR_AKTIF = false;  // the popup straight from the menu button
    }
    void TearDown() override {
        // The flag is static and other tests expect it to be on, so it is restored before the base
        // takes the scene down.
        K::FITUR_AKTIF = true;
        LemariAturTest::TearDown();
    }
};

TEST_F(LemariBoncengTest, AFilledSlotIsOverwrittenOnlyByASecondTap) {
    lemari->KlikMenuBonceng();
    ASSERT_NE(lemari->PopupBonceng(), nullptr);
    EXPECT_TRUE(lemari->PopupBonceng()->gameObject().activeSelf());
    EXPECT_EQ(teks(lemari->TombolSlotBonceng(1)), "SIMPAN KE Slot 1 · KOSONG");
    EXPECT_FALSE(tampil(lemari->TombolEditBonceng(1)));
    // The slot is empty, so there is nothing to lose and one tap stores the look.
    lemari->KlikSlotBonceng(1);
    EXPECT_TRUE(BoncenganChar::Terisi(1));
    EXPECT_NE(lemari->TeksKetBonceng().find("Tersimpan di slot 1. Pilih penumpangnya"), std::string::npos);
    EXPECT_TRUE(tampil(lemari->TombolEditBonceng(1)));
    // Kept so the check after the next tap can show that the prompt alone leaves the slot as it
    // was.
    const std::string kode = kunci("BONCHAR_1");
    // Another look, then one tap: the prompt, nothing stored.
    pakai(T::Helm, "HELM_RACING");
    lemari->KlikSlotBonceng(1);
    EXPECT_EQ(lemari->SlotTimpa(), 1);
    EXPECT_EQ(kunci("BONCHAR_1"), kode);
    EXPECT_EQ(teks(lemari->TombolSlotBonceng(1)), "TEKAN LAGI UNTUK MENIMPA · 1");
    EXPECT_EQ(lemari->TeksKetBonceng(), "Slot ini sudah terisi. Tekan sekali lagi untuk menimpa.");
    // A tap on another filled slot moves the prompt there.
    BoncenganChar::SimpanDariRider(2);
    // The mark names one slot at a time. Moving it to slot 2 drops the one on slot 1, so slot 1
    // needs two fresh taps before it is overwritten.
    lemari->KlikSlotBonceng(2);
    EXPECT_EQ(lemari->SlotTimpa(), 2);
    lemari->KlikSlotBonceng(1);
    EXPECT_EQ(lemari->SlotTimpa(), 1);
    lemari->KlikSlotBonceng(1);
    // Zero means that no slot waits for a second tap. The overwrite has happened, and the stored
    // code now names the new helmet.
    EXPECT_EQ(lemari->SlotTimpa(), 0);
    EXPECT_NE(kunci("BONCHAR_1").find("Helm:HELM_RACING"), std::string::npos);
    // Closing clears the mark.
    lemari->KlikSlotBonceng(2);
    lemari->TutupPopupBonceng();
    // Without this a mark left from an earlier visit would turn the first tap after reopening into
    // an overwrite.
    EXPECT_EQ(lemari->SlotTimpa(), 0);
}

TEST_F(LemariBoncengTest, AnEditEndsWithTheRidersOwnLookAndItsMessage) {
    BoncenganChar::SimpanDariRider(1);
    struct Kasus {
        bool simpan;
        const char* pesan;
        const char* helmSlot;
    };
    // The order of the cases matters. Cancelling comes first and leaves HELM_STD in the slot, so
    // the second case can show that saving is what brings HELM_RACING in.
    for (const Kasus& k : {Kasus{false, "Edit boncengan 1 dibatalkan. Karakter kamu sudah kembali.", "Helm:HELM_STD"},
                           Kasus{true, "Boncengan 1 disimpan. Karakter kamu sudah kembali.", "Helm:HELM_RACING"}}) {
        lemari->BukaPopupBonceng();
        lemari->KlikEditBonceng(1);
        ASSERT_EQ(BoncenganChar::SlotDiedit, 1);
        EXPECT_FALSE(lemari->PopupBonceng()->gameObject().activeSelf());
        frames(1);
        ASSERT_NE(lemari->BilahEdit(), nullptr);
        EXPECT_TRUE(lemari->BilahEdit()->gameObject().activeSelf());
        EXPECT_EQ(lemari->TeksBilahEdit(), "MENGEDIT BONCENGAN 1");
        EXPECT_FALSE(tampil(lemari->TombolBonceng()));
        // During an edit the rider wears the slot's look, so an ordinary change of clothes is a
        // change to the slot.
        pakai(T::Helm, "HELM_RACING");
        lemari->AkhiriEditBonceng(k.simpan);
        EXPECT_EQ(BoncenganChar::SlotDiedit, 0);
        // The rider's own helmet comes back in both cases. Saving decides what the slot keeps, not
        // what the rider wears afterwards.
        EXPECT_EQ(kunci("EQUIPPED_Helm"), "HELM_STD");
        EXPECT_NE(kunci("BONCHAR_1").find(k.helmSlot), std::string::npos) << kunci("BONCHAR_1");
        EXPECT_TRUE(lemari->PopupBonceng()->gameObject().activeSelf());
        EXPECT_EQ(lemari->TeksKetBonceng(), k.pesan);
        EXPECT_FALSE(lemari->BilahEdit()->gameObject().activeSelf());
        lemari->TutupPopupBonceng();
    }
}

TEST_F(LemariBoncengTest, LeavingDuringAnEditSavesItAndRequestsThenAreDropped) {
    BoncenganChar::SimpanDariRider(1);
    lemari->BukaPopupBonceng();
    lemari->KlikEditBonceng(1);
    pakai(T::Helm, "HELM_RACING");
    // A request is handled on the next frame. During an edit it is used up without opening the
    // popup, so it cannot open later by surprise.
    L::MintaBukaBonceng();
    frames(1);
    EXPECT_FALSE(L::AdaMintaBonceng());
    EXPECT_FALSE(lemari->PopupBonceng()->gameObject().activeSelf());  // dropped during the edit
    // Closing the whole menu counts as saving the edit, unlike the cancel button: the slot keeps
    // HELM_RACING and the rider gets HELM_STD back.
    modif->Tutup();
    frames(2);
    EXPECT_EQ(BoncenganChar::SlotDiedit, 0);
    EXPECT_EQ(kunci("EQUIPPED_Helm"), "HELM_STD");
    EXPECT_NE(kunci("BONCHAR_1").find("Helm:HELM_RACING"), std::string::npos);
}

TEST_F(LemariBoncengTest, ARequestInBikeModeSwitchesToRiderModeAndOpensThePopup) {
    ui->SwitchMode(GarageMode::Motor);
    frames(2);
    EXPECT_FALSE(L::Aktif());
    L::MintaBukaBonceng();
    // The mode changes within the call itself, before any frame runs. The popup has to wait until
    // the wardrobe is active again, which takes the frames below.
    EXPECT_EQ(ui->currentMode, GarageMode::Avatar);
    frames(3);
    ASSERT_TRUE(L::Aktif());
    EXPECT_FALSE(L::AdaMintaBonceng());
    ASSERT_NE(lemari->PopupBonceng(), nullptr);
    EXPECT_TRUE(lemari->PopupBonceng()->gameObject().activeSelf());
}

TEST_F(LemariBoncengTest, WithoutPremiumThePopupStaysClosed) {
    prefs().deleteKey("OWNED_fiturpremium");
    lemari->BukaPopupBonceng();
    // The popup may not have been built at all or may exist hidden. Both count as closed.
    EXPECT_TRUE(!lemari->PopupBonceng() || !lemari->PopupBonceng()->gameObject().activeSelf());
    EXPECT_FALSE(BoncenganChar::Terisi(1));
}

// --- Seat screen ----------------------------------------------------------------------------

class LemariKursiTest : public LemariAturTest {
protected:
    void SetUp() override {
        LemariAturTest::SetUp();
        prefs().setInt("OWNED_fiturpremium", 1);
        GameObject* motor = GameObject::create("BEAT");
        mm = motor->addComponent<MotorModManager>();
        // This id is part of the key under which the seats are stored, here BONCKURSI_BEAT.
        mm->motorIDString = "BEAT";
        auto* gm = GameObject::create("GarageManager")->addComponent<GarageManager>();
        gm->currentActiveMotor = mm;
        gm->setEnabled(false);  // the bike on show is the test's to choose
        // Slot 1 is filled, so the seat screen has a passenger that can be seated without a
        // purchase.
        BoncenganChar::SimpanDariRider(1);
    }
    // Reads the seat through the same loading call as the game and not from the screen's fields,
    // so the checks see what was stored. The index runs from 0 to 3, and 1 is the middle seat.
    K::Kursi kursi(int i) const { return K::Muat("BEAT")->kursi[size_t(i)]; }
    MotorModManager* mm = nullptr;
};

TEST_F(LemariKursiTest, TheScreenOpensOnTheMiddleSeatAndStoresEveryChange) {
    lemari->KlikMenuBonceng();
    ASSERT_TRUE(lemari->LayarBoncengBuka());
    EXPECT_FALSE(lemari->layarMenu->activeSelf());
    EXPECT_EQ(lemari->LbTeks("judul"), "BONCENGAN · BEAT");
    EXPECT_EQ(lemari->LbKursi(), 1);
    lemari->LbPilihPenumpang(1);
    lemari->LbPilihPose(1);
    EXPECT_EQ(kursi(1).slot, 1);
    EXPECT_EQ(kursi(1).pose, 1);
    EXPECT_EQ(teks(lemari->LbTab(1)), "TENGAH · 1");
    // "+" moves by 0.01 and stores every step, never past the limit.
    for (int i = 0; i < 25; ++i) lemari->LbLangkah(+1);
    // Twenty-five steps of 0.01 m make 0.25 m, shown as 25 cm.
    EXPECT_NEAR(kursi(1).maju, 0.25f, 1e-4);
    EXPECT_EQ(lemari->LbTeks("nilai"), "+25 cm");
    for (int i = 0; i < 50; ++i) lemari->LbLangkah(+1);
    // Fifty more steps would end at 0.75, but the forward limit for a passenger is 0.6.
    EXPECT_NEAR(kursi(1).maju, 0.6f, 1e-4);
    lemari->LbPilihSumbu(3);
    lemari->LbLangkah(-1);
    // Axis 3 is the turn, where one step is 5 degrees and not 0.01.
    EXPECT_NEAR(kursi(1).putar, -5, 1e-4);
    // RESET keeps the passenger and gives the seat's own pose back.
    lemari->LbReset();
    EXPECT_EQ(kursi(1).slot, 1);
    // Pose 0 stands for the seat's own pose, so the pose chosen above is dropped while the
    // passenger in slot 1 stays.
    EXPECT_EQ(kursi(1).pose, 0);
    EXPECT_NEAR(kursi(1).maju, 0, 1e-6);
    EXPECT_NEAR(kursi(1).putar, 0, 1e-6);
    EXPECT_NE(kunci("BONCKURSI_BEAT").find(R"("slot":1)"), std::string::npos);
    lemari->TutupLayarBonceng(false);
    EXPECT_FALSE(lemari->LayarBoncengBuka());
    EXPECT_TRUE(lemari->layarMenu->activeSelf());
}

TEST_F(LemariKursiTest, ADragStoresEveryChangeAndLeavesTheSliderAlone) {
    lemari->BukaLayarBonceng();
    lemari->LbPilihPenumpang(1);
    int simpan = 0;
    // Counts one for each store that concerns this bike. Stores for other ids add zero.
    auto token = K::Berubah.add([&](const std::string& id) { simpan += id == "BEAT"; });
    Slider* s = lemari->LbSlider();
    for (float v : {0.05f, 0.12f, 0.2f}) s->setValue(v);
    // The listener refers to a local variable of this test, so it has to be removed before the
    // test ends.
    K::Berubah.remove(token);
    // Three slider values give exactly three stores. If the screen wrote the stored value back
    // into the slider as a change, the count would be higher.
    EXPECT_EQ(simpan, 3);
    EXPECT_NEAR(kursi(1).maju, 0.2f, 1e-6);
    EXPECT_NEAR(s->value(), 0.2f, 1e-6);
    EXPECT_EQ(lemari->LbTeks("nilai"), "+20 cm");
    // An empty seat's slider cannot be moved.
    lemari->LbPilihKursi(0);
    EXPECT_FALSE(s->interactable());
    lemari->LbLangkah(+1);
    // The step buttons follow the same rule as the slider, so an empty seat cannot collect an
    // offset that a later passenger would inherit.
    EXPECT_NEAR(kursi(0).maju, 0, 1e-6);
}

TEST_F(LemariKursiTest, TheMannequinIsLetGoOnlyWhenTheScreenSwitchedItOn) {
    GameObject* manekin = GameObject::create("Dummy_Mannequin", &mm->transform());
    // Runs with the mannequin asleep and awake beforehand, since the screen has to remember which
    // of the two it found.
    for (bool aktifTadi : {false, true}) {
        manekin->setActive(aktifTadi);
        lemari->BukaLayarBonceng();
        EXPECT_EQ(lemari->LbManekinObj(), manekin);
        EXPECT_TRUE(manekin->activeSelf());
        EXPECT_TRUE(K::TampilGarasi());
        lemari->TutupLayarBonceng(false);
        // Closing restores the state found on opening, so a mannequin that was already awake is
        // not put to sleep.
        EXPECT_EQ(manekin->activeSelf(), aktifTadi);
        EXPECT_FALSE(K::TampilGarasi());
    }
}

// The garage already seats its own rider on the show bike: the mannequin is held but stays
// asleep, or the screen shows two drivers.
TEST_F(LemariKursiTest, TheMannequinStaysAsleepWhenTheBikeAlreadySeatsARider) {
    GameObject* manekin = GameObject::create("Dummy_Mannequin", &mm->transform());
    manekin->setActive(false);
    GameObject* pengendara = GameObject::create("Pengendara", &mm->transform());
    // An active AvatarCustomizer below the bike is what counts as a seated rider. The object's
    // name plays no part here.
    pengendara->addComponent<AvatarCustomizer>();
    lemari->BukaLayarBonceng();
    EXPECT_EQ(lemari->LbManekinObj(), manekin);
    EXPECT_FALSE(manekin->activeSelf());
    lemari->TutupLayarBonceng(false);
    EXPECT_FALSE(manekin->activeSelf());
    // Once that rider is gone, the mannequin sits in again.
    pengendara->setActive(false);
    lemari->BukaLayarBonceng();
    // The rider object still exists but is inactive, which is enough for the seat to count as
    // free.
    EXPECT_TRUE(manekin->activeSelf());
    lemari->TutupLayarBonceng(false);
}

TEST_F(LemariKursiTest, TheDriverTabHasTwoAxesAndItsOwnLimits) {
    lemari->BukaLayarBonceng();
    // Picks the turn axis first, which the driver tab lacks, so changing to that tab has to fall
    // back to axis 0 instead of keeping a hidden one.
    lemari->LbPilihSumbu(3);
    lemari->LbPilihKursi(L::LB_SUPIR);
    EXPECT_EQ(lemari->LbSumbu(), 0);
    EXPECT_FALSE(tampil(lemari->LbTombolSumbu(2)));
    EXPECT_FALSE(tampil(lemari->LbTombolSumbu(3)));
    EXPECT_TRUE(tampil(lemari->LbTombolSumbu(1)));
    for (int i = 0; i < 40; ++i) lemari->LbLangkah(+1);
    // Forty steps would be 0.4, but the driver's forward limit is 0.3, half of a passenger's.
    EXPECT_NEAR(K::Muat("BEAT")->supirMaju, 0.3f, 1e-4);
    lemari->LbPilihSumbu(1);
    for (int i = 0; i < 40; ++i) lemari->LbLangkah(-1);
    // The limit also holds downwards: forty steps down stop at -0.2.
    EXPECT_NEAR(K::Muat("BEAT")->supirNaik, -0.2f, 1e-4);
    lemari->LbReset();
    EXPECT_NEAR(K::Muat("BEAT")->supirMaju, 0, 1e-6);
    EXPECT_NEAR(K::Muat("BEAT")->supirNaik, 0, 1e-6);
    // Without premium the driver tab only offers premium.
    prefs().deleteKey("OWNED_fiturpremium");
    lemari->LbPilihKursi(1);
    lemari->LbPilihKursi(L::LB_SUPIR);
    // The refused tab leaves the selection on seat 1, so later input still goes to a passenger and
    // not to the driver.
    EXPECT_EQ(lemari->LbKursi(), 1);
}

TEST_F(LemariKursiTest, WithThreeSeatsTakenAnEmptySeatOffersOnlyKosong) {
    // Counts as a finished purchase, so passenger 101 can be seated below without the offer popup.
    prefs().setInt("OWNED_BONCENGAN_Boncengan1", 1);
    lemari->BukaLayarBonceng();
    for (int k : {0, 1, 2}) {
        lemari->LbPilihKursi(k);
        // Seat 0 gets the player's own slot 1, seats 1 and 2 get the ready-made passengers 101 and
        // 102. That makes three, the most the bike takes.
        lemari->LbPilihPenumpang(k == 0 ? 1 : k == 1 ? 101 : 102);
    }
    lemari->LbPilihKursi(3);
    EXPECT_NE(lemari->LbTeks("peringatan").find("Penuh: 3 penumpang (maksimal)."), std::string::npos);
    for (int i = 0; i < 7; ++i) {
        Button* b = lemari->LbTombolPenumpang(i);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->interactable(), i == 0) << b->gameObject().name();
    }
    EXPECT_EQ(teks(lemari->LbTombolPenumpang(0)), "KOSONG");
    // Calling the method directly goes past the disabled button, which shows that the limit is
    // enforced in the choice itself and not just by the look of the buttons.
    lemari->LbPilihPenumpang(103);
    EXPECT_EQ(kursi(3).slot, 0);
    EXPECT_NE(log.find("Maksimal 3 penumpang. Kosongkan satu kursi dulu."), std::string::npos) << log;
    // On a taken seat the buttons stay usable: a swap without emptying first.
    lemari->LbPilihKursi(0);
    EXPECT_TRUE(lemari->LbTombolPenumpang(6)->interactable());
    lemari->LbPilihPenumpang(103);
    // A swap leaves the number of passengers at three, so the limit does not apply to it.
    EXPECT_EQ(kursi(0).slot, 103);
}

TEST_F(LemariKursiTest, AnotherBikeWhileOpenIsFollowedAndNoBikeClosesTheScreen) {
    lemari->BukaLayarBonceng();
    GameObject* lain = GameObject::create("VARIO");
    auto* mm2 = lain->addComponent<MotorModManager>();
    mm2->motorIDString = "VARIO";
    // The bike is changed without telling the screen, which compares it with its own on the next
    // frame and loads the other one.
    GarageManager::Instance->currentActiveMotor = mm2;
    frames(1);
    EXPECT_TRUE(lemari->LayarBoncengBuka());
    EXPECT_EQ(lemari->LbMotorID(), "VARIO");
    EXPECT_EQ(lemari->LbTeks("judul"), "BONCENGAN · VARIO");
    GarageManager::Instance->currentActiveMotor = nullptr;
    frames(1);
    EXPECT_FALSE(lemari->LayarBoncengBuka());
}

TEST_F(LemariKursiTest, TheGirlfriendIsOfferedForCoinsAndNotBoughtWithTooFew) {
    auto* popup = GameObject::create("PopupUji")->addComponent<PopupUji>();
    GlobalUIManager::Instance->purchasePopup = popup;
    lemari->BukaLayarBonceng();
    ASSERT_GT(BoncenganChar::HargaPacar(), 0);
    EXPECT_NE(teks(lemari->LbTombolPenumpang(4)).find("\n"), std::string::npos);  // her price under her name
    dompet->SetMoney(0);
    lemari->LbPilihPenumpang(BoncenganChar::SIAP_PACAR);
    // The offer appears even with an empty wallet. The coins are checked when the player accepts,
    // which is why the message comes after ya().
    ASSERT_TRUE(popup->ya);
    EXPECT_EQ(popup->harga, BoncenganChar::HargaPacar());
    popup->ya();
    ASSERT_FALSE(popup->pesan.empty());
    EXPECT_EQ(popup->pesan.back(), "Koin tidak cukup.");
    EXPECT_FALSE(BoncenganChar::PunyaPacar());
    EXPECT_EQ(kursi(1).slot, 0);
    // With the coins she is bought and seated on the tab the offer came from.
    dompet->SetMoney(BoncenganChar::HargaPacar() * 10);
    lemari->LbPilihPenumpang(BoncenganChar::SIAP_PACAR);
    popup->ya();
    EXPECT_TRUE(BoncenganChar::PunyaPacar());
    // Seat 1 was the open tab when the offer was made. She takes that seat on purchase without
    // being chosen a second time.
    EXPECT_EQ(kursi(1).slot, BoncenganChar::SIAP_PACAR);
}

TEST_F(LemariKursiTest, AnEditStartedFromTheSeatScreenReopensItUnderThePopup) {
    lemari->BukaLayarBonceng();
    lemari->BukaPopupBonceng();
    lemari->KlikEditBonceng(1);
    EXPECT_FALSE(lemari->LayarBoncengBuka());
    ASSERT_EQ(BoncenganChar::SlotDiedit, 1);
    lemari->AkhiriEditBonceng(true);
    // The edit hid the seat screen so the rider could be dressed, and ending it restores the place
    // the player came from.
    EXPECT_TRUE(lemari->LayarBoncengBuka());
    ASSERT_NE(lemari->PopupBonceng(), nullptr);
    EXPECT_TRUE(lemari->PopupBonceng()->gameObject().activeSelf());
    // Siblings with a higher index lie on top, so the popup has to come after the reopened screen
    // or it would be covered.
    EXPECT_GT(lemari->PopupBonceng()->transform().getSiblingIndex(), lemari->LayarBonceng()->transform().getSiblingIndex());
}

TEST(LemariKursiTeks, ValueAndPriceTexts) {
    struct Nilai {
        int sumbu;
        float v;
        const char* teks;
    };
    // Axes 0 to 2 are lengths in metres shown as whole centimetres, with a plus for positive
    // values: 0.6 gives "+60 cm", while 0.005 is half a centimetre and reads "0 cm". Axis 3 is an
    // angle and has no plus.
    for (const Nilai& n : {Nilai{0, 0.6f, "+60 cm"}, Nilai{1, -0.4f, "-40 cm"}, Nilai{0, 0.005f, "0 cm"},
                           Nilai{3, 180, "180°"}, Nilai{0, 0.25f, "+25 cm"}, Nilai{2, -0.1f, "-10 cm"}, Nilai{3, 45, "45°"}})
        EXPECT_EQ(L::LbTeksNilai(n.sumbu, n.v), n.teks) << n.v;
    // Whole millions are shortened, so 2,000,000 becomes "2 jt". 1,500,000 is not a whole number
    // of millions and is written out with the culture's separators.
    EXPECT_EQ(L::LbTeksHarga(2'000'000), "2 jt");
    const Culture asal = Culture::current();
    Culture::setCurrent(Culture::indonesian());
    EXPECT_EQ(L::LbTeksHarga(1'500'000), "Rp 1.500.000");
    Culture::setCurrent(Culture::englishUnitedStates());
    EXPECT_EQ(L::LbTeksHarga(1'500'000), "Rp 1,500,000");
    // The current culture is shared by the whole process, so the earlier one is put back for the
    // tests that follow.
    Culture::setCurrent(asal);
    struct Batas {
        int sumbu;
        bool supir;
        float batas;
    };
    // The driver has smaller limits than a passenger and no entry here for axes 2 and 3, which the
    // driver tab does not offer.
    for (const Batas& b : {Batas{0, false, 0.6f}, Batas{1, false, 0.4f}, Batas{2, false, 0.4f}, Batas{3, false, 180},
                           Batas{0, true, 0.3f}, Batas{1, true, 0.2f}})
        EXPECT_FLOAT_EQ(L::LbBatas(b.sumbu, b.supir), b.batas);
    EXPECT_EQ(L::LbSlotTombol(3), 3);
    // Buttons up to 3 stand for the slot of the same number. From button 4 on they stand for the
    // ready-made passengers, so 4 gives 101 and 6 gives 103.
    EXPECT_EQ(L::LbSlotTombol(4), 101);
    EXPECT_EQ(L::LbSlotTombol(6), 103);
}

}  // namespace zup::game::test
