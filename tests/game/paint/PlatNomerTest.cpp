// One plate text for the whole game: defaults, upper case, every enabled plate
// at once, a disabled plate on its return, a plate with only the main line.
#include "LiveryFixture.h"
#include "game/paint/CustomPlatUI.h"
#include "game/paint/PlatNomerLoader.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game::test {

// Checks that a saved plate text reaches each plate that can show it. plat builds a plate through
// PlatNomerLoader::Pasang and can cut its link to the second line. CustomPlatUI is the writing
// side: OpenPanel fills the inputs, and SavePlatNomer stores both texts and refreshes the enabled
// plates. The stored keys are what a plate reads when it is enabled later.
class PlatNomer : public LiveryTest {
protected:
    PlatNomerLoader* plat(const std::string& nama, bool keDua = true) {
        GameObject* p = GameObject::create(nama);
        PlatNomerLoader* l = PlatNomerLoader::Pasang(p->transform(), 0.15f, 0.1f);
        if (!keDua) l->textBulanTahun.reset();
        return l;
    }
};

TEST_F(PlatNomer, OneTextShowsOnEveryPlate) {
    PlatNomerLoader* a = plat("PlatA");
    PlatNomerLoader* b = plat("PlatB");
    PlatNomerLoader* c = plat("PlatC", false);
    EXPECT_EQ(a->textPlatUtama->text(), "B 6969 GGG");
    EXPECT_EQ(a->textBulanTahun->text(), "12 . 29");
    // The loader has lost its link to this text, but the object is still under the plate, so it is
    // found by name.
    Text* keDuaC = c->transform().find("TeksBulan")->gameObject().getComponent<Text>();
    const std::string sebelumC = keDuaC->text();

    GameObject* go = GameObject::create("PanelUji");
    auto* ui = go->addComponent<CustomPlatUI>();
    // Both inputs must be assigned before OpenPanel, which writes the current text into them.
    ui->inputPlatUtama = RectTransform::create("A", &go->transform())->gameObject().addComponent<InputField>();
    ui->inputBulanTahun = RectTransform::create("B", &go->transform())->gameObject().addComponent<InputField>();
    ui->OpenPanel();
    EXPECT_EQ(ui->inputPlatUtama->text(), "B 6969 GGG");

    // Disabled before the save, so this plate misses the refresh and keeps the old text until it
    // comes back.
    b->gameObject().setActive(false);
    // Typed in small letters on purpose: the saved and shown text must both be in capitals.
    ui->inputPlatUtama->setText("b 1234 zup");
    ui->inputBulanTahun->setText("08 . 30");
    LogCapture log;
    ui->SavePlatNomer();
    EXPECT_TRUE(log.contains("✅ [UI] Sukses Save! Utama: B 1234 ZUP | Bulan: 08 . 30"));
    EXPECT_TRUE(log.contains("🔄 [PLAT NOMER] Teks di 'KanvasPlat' berhasil ke-refresh dua-duanya!"));
    EXPECT_EQ(prefs().getString("CUSTOM_PLAT_NOMER"), "B 1234 ZUP");
    EXPECT_EQ(prefs().getString("CUSTOM_PLAT_BULAN"), "08 . 30");
    EXPECT_EQ(a->textPlatUtama->text(), "B 1234 ZUP");
    EXPECT_EQ(a->textBulanTahun->text(), "08 . 30");
    EXPECT_EQ(c->textPlatUtama->text(), "B 1234 ZUP");
    EXPECT_EQ(keDuaC->text(), sebelumC);  // only the main line is set on this plate
    EXPECT_EQ(b->textPlatUtama->text(), "B 6969 GGG");
    b->gameObject().setActive(true);
    // No frame runs after the plate is enabled, so it has to read the stored text during the
    // activation itself.
    EXPECT_EQ(b->textPlatUtama->text(), "B 1234 ZUP");
}

}  // namespace zup::game::test
