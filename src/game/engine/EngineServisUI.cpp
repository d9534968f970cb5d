/*
 * Shows the engine state of one bike and runs its repair. update polls at a fixed period, or at
 * once when the bike changes, and segarkan turns the state held by EngineTuningManager into panel
 * visibility, colour and text. A press on the button goes through OnServis, which picks the advert
 * repair, a purchase confirmation or a direct service; the last two end in jalankanServis. After a
 * repair the timer is zeroed, so the next update reads the state anew.
 */
#include "game/engine/EngineServisUI.h"

#include "game/catalogue/IkutLayarLobi.h"
#include "game/catalogue/MotorModManager.h"
#include "game/engine/EngineTuningManager.h"
#include "game/engine/ZupPerbaikiMesin.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

std::string n0(int64_t v) { return TextFormat::format(Culture::current(), "{0:N0}", v); }

void pesan(const std::string& teks) {
    if (teks.empty()) return;
    if (GlobalUIManager* ui = GlobalUIManager::Instance.get()) ui->ShowErrorMessage(teks);
}

void bunyi(AudioID id) {
    if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(id);
}

}  // namespace

// The count can be below 1 while the engine still struggles, because the level also depends on the
// speed ratio. The hint then has no number to give and only suggests other combinations.
std::string EngineServisUI::PetunjukRacikan(const std::string& heading, int n) {
    const std::string judul = ZupBahasa::T(heading);
    if (n < 1) return judul + "\n" + ZupBahasa::T("💡 Part belum pas — coba kombinasi part lain sampai mesin Sehat.");
    return judul + "\n" + ZupBahasa::F("💡 {0} part mesin ga cocok sama motor ini — coba ganti part lain.", n);
}

std::string EngineServisUI::motorId() const {
    const MotorModManager* mm = nullptr;
    // A set motorDipamerkan decides alone: when it returns null the lobby object isn't tried, and
    // the id comes back empty.
    if (motorDipamerkan) {
        mm = motorDipamerkan();
    } else if (GameObject* g = GameObject::find("MotorLobi")) {
        mm = g->getComponent<MotorModManager>();
    }
    return mm ? mm->motorIDString : std::string{};
}

void EngineServisUI::start() {
    Ref<EngineServisUI> me = this;
    if (Button* b = servisButton.get()) b->onClick().addListener([me] { if (me) me->OnServis(); });
}

void EngineServisUI::update() {
    // Unscaled time keeps the status refreshing while the game's time scale is zero.
    timer_ -= Time::unscaledDeltaTime();
    const std::string id = motorId();
    if (timer_ > 0 && pernah_ && id == terakhir_) return;
    pernah_ = true;
    terakhir_ = id;
    timer_ = PERIODE;
    segarkan(id);
}

void EngineServisUI::segarkan(const std::string& id) {
    EngineTuningManager* m = EngineTuningManager::Instance.get();
    // Without a manager or a bike the panel and text are cleared, so the state of the previous
    // bike doesn't stay on screen.
    if (!m || id.empty()) {
        if (overheatPanel) overheatPanel->setActive(false);
        if (statusText) statusText->setText("");
        return;
    }
    const bool jebol = m->IsOverheated(id);
    // Set before the text check, so the panel still follows the engine when no status text is
    // assigned.
    if (overheatPanel) overheatPanel->setActive(jebol);
    Text* t = statusText.get();
    if (!t) return;
    if (jebol) {
        t->setColor(colorParah);
        // While FITUR_AKTIF is set the advert repair hides both the free service and the coin
        // price. OnServis branches in the same order, so a change here needs the same change there
        // or the text will promise something the button doesn't do.
        if (ZupPerbaikiMesin::FITUR_AKTIF) {
            const int sisa = ZupPerbaikiMesin::Sisa(id);
            t->setText(sisa < 1 ? ZupBahasa::T("Jatah perbaiki motor ini hari ini habis (3x). Besok bisa lagi, atau pakai motor lain dulu.")
                                : ZupBahasa::F("MESIN JEBOL — Perbaiki: nonton iklan (jatah motor ini hari ini {0}/{1}). Benerin racikan "
                                               "dulu biar ga jebol lagi!",
                                               sisa, ZupPerbaikiMesin::BATAS_HARIAN));
        } else if (m->ServisGratisTersedia() || m->biayaServis < 1) {
            t->setText(ZupBahasa::T("🔥 MESIN OVERHEAT — Servis GRATIS (jatah pertama). Benerin racikan dulu biar ga jebol lagi!"));
        } else {
            t->setText(ZupBahasa::F("🔥 MESIN OVERHEAT — Servis Rp {0}. Benerin racikan dulu biar ga jebol lagi!", n0(m->BiayaServisSaatIni())));
        }
        return;
    }
    switch (m->GetConditionLevel(id)) {
        case EngineConditionLevel::Sehat:
            t->setColor(colorSehat);
            t->setText(ZupBahasa::T("✅ Mesin Sehat"));
            break;
        case EngineConditionLevel::NgedenRingan:
            t->setColor(colorRingan);
            t->setText(PetunjukRacikan("⚠️ Mesin Ngeden", m->GetBadPartCount(id)));
            break;
        case EngineConditionLevel::NgedenParah:
            t->setColor(colorParah);
            t->setText(PetunjukRacikan("🔥 Racikan PARAH — overheat kalau dipaksa jalan!", m->GetBadPartCount(id)));
            break;
    }
}

void EngineServisUI::OnServis() {
    EngineTuningManager* m = EngineTuningManager::Instance.get();
    const std::string id = motorId();
    // The state is read again at the press, since the text can be up to PERIODE old and the engine
    // may no longer be blown.
    if (!m || id.empty() || !m->IsOverheated(id)) return;
    if (ZupPerbaikiMesin::FITUR_AKTIF) {
        Ref<EngineServisUI> me = this;
        ZupPerbaikiMesin::Perbaiki(id, [me](bool ok, const std::string& teks) {
            // Only the refresh needs this component. Sound and message go through the global
            // managers, so the player still hears and reads the outcome when the Ref has become
            // null.
            if (me) me->SegarkanNanti();
            bunyi(ok ? AudioID::Buy_Success : AudioID::Buy_Fail);
            pesan(teks);
        });
        return;
    }
    GlobalUIManager* ui = GlobalUIManager::Instance.get();
    // With nothing to pay, or no GlobalUIManager to show the dialog, the service runs straight
    // away.
    if (!m->ServisGratisTersedia() && m->biayaServis > 0 && ui) {
        Ref<EngineServisUI> me = this;
        // The id is captured by value, so confirming services the bike that was shown when the
        // dialog opened, even if another one is on show by then.
        ui->ShowPurchaseConfirmation("Servis Mesin (Overheat)", m->BiayaServisSaatIni(), nullptr, [me, id] {
            if (me) me->jalankanServis(id);
        });
        return;
    }
    jalankanServis(id);
}

void EngineServisUI::jalankanServis(const std::string& id) {
    EngineTuningManager* m = EngineTuningManager::Instance.get();
    if (!m) return;
    // Chosen before ServisMotor runs, because that call uses up the free service. Asked
    // afterwards, ServisGratisTersedia would be false and a free service would be reported as an
    // ordinary one.
    const std::string berhasil = m->ServisGratisTersedia() || m->biayaServis < 1
                                     ? "Mesin udah diservis GRATIS (jatah pertama)! 🔧 Servis berikutnya bayar, jadi benerin racikannya ya."
                                     : "Mesin udah diservis! 🔧 Pastiin racikannya udah bener ya.";
    if (m->ServisMotor(id)) {
        SegarkanNanti();
        bunyi(AudioID::Buy_Success);
        pesan(berhasil);
    } else {
        bunyi(AudioID::Buy_Fail);
        pesan("Coin kurang buat servis (Rp " + n0(m->BiayaServisSaatIni()) + ")!");
    }
}

EngineServisUI* EngineServisUI::buatDiLobi() {
    Canvas* c = ui::kanvas("EngineServisUI", 14);
    c->gameObject().addComponent<IkutLayarLobi>();
    auto* s = c->gameObject().addComponent<EngineServisUI>();
    // Right of the lobby's left column and left of the carousel arrow: the blown-engine text
    // wraps to several lines there without reaching either.
    Image* panel = ui::gambar(c->transform(), "PanelOverheat", Vector2(0.135f, 0.34f), Vector2(0.29f, 0.64f),
                              Color{0.35f, 0.05f, 0.05f, 0.85f});
    // The panel and the text ignore raycasts, so they don't swallow taps meant for what lies
    // behind them.
    panel->setRaycastTarget(false);
    Text* t = ui::teks(c->transform(), "Status", Vector2(0.14f, 0.42f), Vector2(0.285f, 0.63f), "", 24, Color{1, 1, 1, 1});
    t->setWordWrapping(true);
    t->setAutoSize(true);
    t->setFontSizeMin(21);
    t->setFontSizeMax(24);
    t->setRaycastTarget(false);
    s->statusText = t;
    s->overheatPanel = &panel->gameObject();
    // start attaches OnServis to whatever servisButton holds at that time, so this field has to be
    // set before start runs.
    s->servisButton = ui::tombol(c->transform(), "Tombol SERVIS", Vector2(0.14f, 0.35f), Vector2(0.285f, 0.41f),
                                 ZupBahasa::T("SERVIS"), ZupTemaUI::Aksen(Color{0.2f, 0.45f, 0.8f, 1}), nullptr);
    // Hidden until segarkan finds a blown engine.
    panel->gameObject().setActive(false);
    ZupBahasa::Daftar(&c->transform());
    return s;
}

}  // namespace zup::game
