/*
 * Runs the popup that swaps the sounds of one bike's engine layer by layer. OpenPopup stores the
 * bike id and its engine, and the browse and reset handlers then look up a layer's audio source
 * through that engine and hand the work to CustomSoundManager. The manager's callbacks end in
 * selesai, which shows the message and refreshes the layer labels. buatDiLobi builds the widgets
 * and fills the button fields, while start attaches the handlers to them, so the fields must be
 * set before start runs.
 */
#include "game/engine/SoundUploadPopupUI.h"

#include "game/catalogue/MotorModManager.h"
#include "game/engine/AdvancedEngineAudio.h"
#include "game/engine/CustomSoundManager.h"
#include "game/engine/EngineAudioTemplate.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {
// Layer names passed to the engine and to CustomSoundManager. The button and label arrays in start
// and buatDiLobi are indexed in step with this one, so a change of order here must be repeated
// there.
constexpr const char* TOMBOL_LAYER[] = {"Idle", "RevA", "RevB", "RelA", "Revving"};
}

// Wires the buttons and hides the panel. An unset button or panel is skipped, so a scene may leave
// some of them out.
void SoundUploadPopupUI::start() {
    Ref<SoundUploadPopupUI> me = this;
    const std::pair<Ref<Button>*, Ref<Button>*> tombol[] = {{&btnBrowseIdle, &btnResetIdle},
                                                           {&btnBrowseRevA, &btnResetRevA},
                                                           {&btnBrowseRevB, &btnResetRevB},
                                                           {&btnBrowseRelA, &btnResetRelA},
                                                           {&btnBrowseRevving, &btnResetRevving}};
    for (int i = 0; i < 5; ++i) {
        // Each listener captures its own copy of the name, because the handlers take a string_view
        // and the text must still exist when the click comes.
        const std::string layer = TOMBOL_LAYER[i];
        if (Button* b = tombol[i].first->get()) b->onClick().addListener([me, layer] { if (me) me->OnBrowseLayer(layer); });
        if (Button* b = tombol[i].second->get()) b->onClick().addListener([me, layer] { if (me) me->OnResetLayer(layer); });
    }
    if (Button* b = btnResetAll.get()) b->onClick().addListener([me] { if (me) me->OnResetAll(); });
    if (Button* b = btnClose.get()) b->onClick().addListener([me] { if (me) me->OnCloseClicked(); });
    if (GameObject* p = popupPanel.get()) p->setActive(false);
}

// False when no panel is set, otherwise the panel's own active flag.
bool SoundUploadPopupUI::isOpen() const { return popupPanel && popupPanel->activeSelf(); }

// Searches the source's parents for the engine and passes on to the other overload when one is
// found. Without an engine the panel still opens, but engineAudio is cleared: GetAudioSource then
// returns null for every layer, so browsing only reports a missing source and the resets return
// early.
void SoundUploadPopupUI::OpenPopup(const std::string& motorId, AudioSourceComponent* engineSource) {
    AdvancedEngineAudio* engine = engineSource ? engineSource->getComponentInParent<AdvancedEngineAudio>(true) : nullptr;
    if (engine) return OpenPopup(motorId, engine);
    currentMotorID = motorId;
    engineAudio = nullptr;
    SetStatus("Modif Suara Mesin: " + motorId);
    if (GameObject* p = popupPanel.get()) p->setActive(true);
    Log::warning("[SoundUpload] AdvancedEngineAudio ga ketemu, fallback mode 1 suara.");
}

// A null engine is logged and changes nothing, neither the panel nor the bike shown before.
void SoundUploadPopupUI::OpenPopup(const std::string& motorId, AdvancedEngineAudio* engine) {
    if (!engine) {
        Log::error("[SoundUpload] AdvancedEngineAudio NULL!");
        return;
    }
    currentMotorID = motorId;
    engineAudio = engine;
    // Returns the clip now on the layer only when its name lacks CUSTOM_PREFIX. Without that test
    // a sound the player applied earlier would be remembered as the built-in one, and a reset
    // would put it straight back.
    auto bawaan = [engine](std::string_view layer) -> std::shared_ptr<AudioClip> {
        AudioSourceComponent* s = engine->GetLayerSource(layer);
        std::shared_ptr<AudioClip> c = s ? s->clip() : nullptr;
        return c && !c->name().starts_with(CustomSoundManager::CUSTOM_PREFIX) ? c : nullptr;
    };
    if (auto c = bawaan("Idle")) defaultIdleClip = c;
    if (auto c = bawaan("RevA")) defaultRevAClip = c;
    if (auto c = bawaan("RevB")) defaultRevBClip = c;
    SetStatus("Modif Suara Mesin: " + motorId);
    // Needs currentMotorID, which is why the id is stored first.
    UpdateLayerLabels();
    if (GameObject* p = popupPanel.get()) p->setActive(true);
}

AudioSourceComponent* SoundUploadPopupUI::GetAudioSource(std::string_view layer) const {
    return engineAudio ? engineAudio->GetLayerSource(layer) : nullptr;
}

// Asks the engine for its factory clip first and falls back to the clip remembered at opening.
// Only Idle, RevA and RevB have such a fallback, so RelA and Revving yield null when the engine
// has no factory clip for them.
std::shared_ptr<AudioClip> SoundUploadPopupUI::GetDefaultClip(std::string_view layer) const {
    if (AdvancedEngineAudio* e = engineAudio.get())
        if (auto c = e->GetFactoryClip(layer)) return c;
    if (layer == "Idle") return defaultIdleClip;
    if (layer == "RevA") return defaultRevAClip;
    if (layer == "RevB") return defaultRevBClip;
    return nullptr;
}

// Logs the text even when there is no status widget to show it.
void SoundUploadPopupUI::SetStatus(const std::string& text) {
    if (Text* t = statusText.get()) t->setText(text);
    Log::info("[SoundUpload] " + text);
}

// Common ending of the manager's callbacks. The labels are read again from the manager, so they
// show what is stored now whether the action worked or not.
void SoundUploadPopupUI::selesai(const std::string& pesan) {
    SetStatus(pesan);
    UpdateLayerLabels();
}

// Checks the manager, then the source, then sharing, and reports the first obstacle in the status
// line. The gallery opens only when all three pass.
void SoundUploadPopupUI::OnBrowseLayer(std::string_view layer) {
    CustomSoundManager* m = CustomSoundManager::Instance.get();
    if (!m) return SetStatus("CustomSoundManager tidak ditemukan!");
    AudioSourceComponent* source = GetAudioSource(layer);
    const std::string name(layer);
    if (!source) return SetStatus("AudioSource " + name + " tidak ada di motor ini!");
    // Two layers can play through one source, and a new clip there would change the partner's
    // sound as well. Such a layer is refused before the picker opens, and the message names the
    // partners.
    if (engineAudio && engineAudio->IsLayerSourceShared(layer)) {
        const std::string p = engineAudio->GetSharedLayerPartners(layer);
        SetStatus("Layer " + name + " masih nyatu sama " + p + " di motor ini — ganti suaranya bakal ngerubah " + p +
                  " juga. Belum bisa dipisah.");
        Log::warning("[SoundUpload] layer " + name + " berbagi sumber dengan " + p + " di motor " + currentMotorID +
                     "; beri layer ini sumber sendiri di template motornya.");
        return;
    }
    SetStatus("Membuka galeri HP untuk " + name + "...");
    Ref<SoundUploadPopupUI> me = this;
    // The answer may come after the popup is gone, hence the test of me. The bool goes unused
    // because the message already tells the player the outcome.
    m->PickAndApplyEngineLayer(currentMotorID, layer, source, [me](bool, const std::string& pesan) {
        if (me) me->selesai(pesan);
    });
}

// Passes the built-in clip along so that the manager can restore it. Unlike browsing, it returns
// without a message when the manager or the source is absent.
void SoundUploadPopupUI::OnResetLayer(std::string_view layer) {
    CustomSoundManager* m = CustomSoundManager::Instance.get();
    AudioSourceComponent* source = GetAudioSource(layer);
    if (!m || !source) return;
    Ref<SoundUploadPopupUI> me = this;
    m->ResetEngineLayer(currentMotorID, layer, source, GetDefaultClip(layer), [me](const std::string& pesan) {
        if (me) me->selesai(pesan);
    });
}

// Hands over the whole engine instead of single sources, so no default clips are passed from here.
void SoundUploadPopupUI::OnResetAll() {
    CustomSoundManager* m = CustomSoundManager::Instance.get();
    if (!m || !engineAudio) return;
    Ref<SoundUploadPopupUI> me = this;
    m->ResetAllEngineLayers(currentMotorID, engineAudio.get(), [me](const std::string& pesan) {
        if (me) me->selesai(pesan);
    });
}

void SoundUploadPopupUI::OnCloseClicked() {
    if (GameObject* p = popupPanel.get()) p->setActive(false);
}

// Does nothing until a bike has been opened, since custom sounds are looked up by bike id and
// layer name.
void SoundUploadPopupUI::UpdateLayerLabels() {
    CustomSoundManager* m = CustomSoundManager::Instance.get();
    if (!m || currentMotorID.empty()) return;
    auto isi = [&](Text* t, std::string_view layer) {
        if (t) t->setText(m->HasCustomEngineLayer(currentMotorID, layer) ? LABEL_CUSTOM : LABEL_STANDAR);
    };
    isi(labelIdle.get(), "Idle");
    isi(labelRevA.get(), "RevA");
    isi(labelRevB.get(), "RevB");
    isi(labelRelA.get(), "RelA");
    isi(labelRevving.get(), "Revving");
    // Extra labels set in the scene follow the same rule, and entries without a layer name are
    // skipped.
    for (const LabelLayer& l : labelTambahan)
        if (!l.layerName.empty()) isi(l.label.get(), l.layerName);
}

// Needs the MotorLobi object with both a MotorModManager, for the bike id, and a BikeAudioLinks
// whose engineSound is set. If any of these is absent it returns false and leaves the popup as it
// was.
bool SoundUploadPopupUI::BukaUntukMotorLobi(SoundUploadPopupUI* popup) {
    if (!popup) {
        Log::warning("UI Popup Suara belum di-drag ke Inspector GarageUIManager!");
        return false;
    }
    GameObject* motor = GameObject::find("MotorLobi");
    const MotorModManager* mm = motor ? motor->getComponent<MotorModManager>() : nullptr;
    const BikeAudioLinks* links = motor ? motor->getComponent<BikeAudioLinks>() : nullptr;
    if (!mm || !links || !links->engineSound) return false;
    popup->OpenPopup(mm->motorIDString, links->engineSound.get());
    return true;
}

// The component sits on the canvas object and not on the panel, so hiding the panel leaves the
// component's own object active.
SoundUploadPopupUI* SoundUploadPopupUI::buatDiLobi() {
    Canvas* c = ui::kanvas("SuaraMotorUI", 60);
    auto* popup = c->gameObject().addComponent<SoundUploadPopupUI>();
    const Color aksen = ZupTemaUI::Aksen(Color{0.2f, 0.45f, 0.8f, 1});
    const Color teksWarna = ZupTemaUI::Teks(Color{1, 1, 1, 1});
    Ref<SoundUploadPopupUI> me = popup;
    // The button sits with the lobby's buttons; the popup above every lobby screen.
    Canvas* tombol = ui::kanvas("SuaraMotorTombol", 15);
    ui::tombol(tombol->transform(), "Tombol SUARA MOTOR", Vector2(0.64f, 0.85f), Vector2(0.86f, 0.95f),
               ZupBahasa::T("SUARA MOTOR"), aksen, [me] { BukaUntukMotorLobi(me.get()); });

    Image* panel = ui::gambar(c->transform(), "Panel", Vector2(0.2f, 0.1f), Vector2(0.8f, 0.9f),
                              ZupTemaUI::Panel(Color{0.1f, 0.12f, 0.15f, 1}));
    Transform& p = panel->transform();
    ui::teks(p, "Judul", Vector2(0.03f, 0.9f), Vector2(0.97f, 0.98f), ZupBahasa::T("SUARA KNALPOT"), 40, teksWarna);
    popup->statusText = ui::teks(p, "Status", Vector2(0.03f, 0.8f), Vector2(0.97f, 0.89f), "", 24, teksWarna);
    Ref<Button>* browse[] = {&popup->btnBrowseIdle, &popup->btnBrowseRevA, &popup->btnBrowseRevB, &popup->btnBrowseRelA,
                             &popup->btnBrowseRevving};
    Ref<Button>* reset[] = {&popup->btnResetIdle, &popup->btnResetRevA, &popup->btnResetRevB, &popup->btnResetRelA,
                            &popup->btnResetRevving};
    Ref<Text>* label[] = {&popup->labelIdle, &popup->labelRevA, &popup->labelRevB, &popup->labelRelA, &popup->labelRevving};
    for (int i = 0; i < 5; ++i) {
        // Rows step down by 0.12 and are 0.10 high: row 0 spans 0.67 to 0.77 and row 4 spans 0.19
        // to 0.29. That leaves them between the status line, which starts at 0.80, and the bottom
        // buttons, which end at 0.10.
        const float y0 = 0.67f - 0.12f * i, y1 = 0.77f - 0.12f * i;
        RectTransform* row = ui::kotak(p, std::string("Baris ") + TOMBOL_LAYER[i], Vector2(0.03f, y0), Vector2(0.97f, y1));
        Transform& r = row->transform();
        ui::teks(r, "Nama", Vector2(0, 0), Vector2(0.25f, 1), TOMBOL_LAYER[i], 30, teksWarna);
        Text* state = ui::teks(r, "Status", Vector2(0.25f, 0), Vector2(0.5f, 1), LABEL_STANDAR, 30, teksWarna);
        // LABEL_CUSTOM carries a color tag, which would show as plain characters without rich
        // text.
        state->setRichText(true);
        *label[i] = state;
        *browse[i] = ui::tombol(r, "Tombol Pilih", Vector2(0.52f, 0.05f), Vector2(0.74f, 0.95f), ZupBahasa::T("PILIH"), aksen,
                                nullptr);
        *reset[i] = ui::tombol(r, "Tombol Reset", Vector2(0.76f, 0.05f), Vector2(0.98f, 0.95f), ZupBahasa::T("RESET"), aksen,
                               nullptr);
    }
    // No handler is given to the panel's buttons here; start adds the listeners, and passing one
    // as well would run the action twice per click.
    popup->btnResetAll = ui::tombol(p, "Tombol Reset Semua", Vector2(0.1f, 0.03f), Vector2(0.45f, 0.1f),
                                    ZupBahasa::T("RESET SEMUA"), aksen, nullptr);
    popup->btnClose = ui::tombol(p, "Tombol Tutup", Vector2(0.55f, 0.03f), Vector2(0.9f, 0.1f), ZupBahasa::T("TUTUP"), aksen,
                                 nullptr);
    popup->popupPanel = &panel->gameObject();
    ZupBahasa::Daftar(&c->transform());
    ZupBahasa::Daftar(&tombol->transform());
    return popup;
}

}  // namespace zup::game
