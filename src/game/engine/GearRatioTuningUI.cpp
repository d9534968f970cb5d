/*
 * Builds one slider row per gear of the bike on show and carries each change through to the bike.
 * Refresh picks the bike and its id, decides whether it can be tuned, and then either rebuilds the
 * rows or clears them. Slider and reset callbacks write to the preference store first and then
 * call applyLive, because GearRatioManager reads the ratios back from the store. buatPanel
 * assembles the same component in code, including the inactive row that buildRows clones.
 */
#include "game/engine/GearRatioTuningUI.h"

#include <algorithm>

#include "game/engine/EngineBike.h"
#include "game/engine/GearRatioManager.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game {

void GearRatioTuningUI::awake() {
    if (Button* all = resetAllButton.get()) all->onClick().addListener([this] { onResetAll(); });
}

void GearRatioTuningUI::Open() {
    if (GameObject* p = panel.get()) p->setActive(true);
    Refresh();
}

void GearRatioTuningUI::Close() {
    if (GameObject* p = panel.get()) p->setActive(false);
}

void GearRatioTuningUI::Refresh() {
    GameObject* bike = motorDipamerkan ? motorDipamerkan() : nullptr;
    // Kept for the callbacks, which run later and check again that the bike still exists.
    bike_ = bike;
    bool controller = false, manual = false;
    if (bike) {
        if (std::optional<BikeControls> c = EngineBike::controlsOf(*bike)) {
            controller = true;
            manual = c->manualTransmission;
        }
    }
    std::optional<std::string> id = bike ? EngineBike::idOf(*bike) : std::nullopt;
    motorId_ = id.value_or("");
    GearRatioManager* gears = GearRatioManager::Instance.get();
    // A bike without a controller is neither automatic nor manual, so it gets no notice and no
    // rows.
    bool automatic = controller && !manual;
    // buildRows uses the manager without a null check and saves under motorId_, so both must be
    // present before it is called.
    bool tunable = manual && gears && !motorId_.empty();
    if (GameObject* n = maticNotice.get()) n->setActive(automatic);
    if (Transform* rc = rowContainer.get()) rc->gameObject().setActive(tunable);
    if (Button* all = resetAllButton.get()) all->gameObject().setActive(tunable);
    if (tunable) {
        buildRows();
        return;
    }
    // The chain reports the first cause that fits. The final branch is reached just for a manual
    // bike with a manager, which leaves the empty id as the reason.
    if (manual && !gears)
        Log::error("[GearRatio] GearRatioManager tidak ada di scene.");
    else if (!bike)
        Log::warning("[GearRatio] Tidak ada motor di garasi.");
    else if (!controller)
        Log::warning("[GearRatio] Motor tidak punya RodalajuBikeController.");
    else if (automatic)
        Log::info("[GearRatio] Motor matic — rasio gigi tidak bisa disetel.");
    else
        Log::warning("[GearRatio] ID motor kosong.");
    // bike_ and motorId_ have already changed, so rows of the previous bike must not stay and
    // write under the new id.
    clearRows();
}

void GearRatioTuningUI::clearRows() {
    // rows_ holds plain pointers, so the list is emptied together with the objects it points to.
    for (GearRatioRow* row : rows_) destroy(&row->gameObject());
    rows_.clear();
}

void GearRatioTuningUI::buildRows() {
    clearRows();
    GameObject* templ = rowTemplate.get();
    Transform* container = rowContainer.get();
    if (!templ || !container) {
        Log::error("[GearRatio] Template baris atau wadahnya belum diisi.");
        return;
    }
    GameObject* bike = bike_.get();
    std::optional<BikeControls> c = bike ? EngineBike::controlsOf(*bike) : std::nullopt;
    const BikeControls* cp = c ? &*c : nullptr;
    defaults_ = GearRatioManager::GetDefaultRatios(cp);
    std::vector<float> saved = GearRatioManager::GetRatios(motorId_, cp);
    // The gear count, the defaults and the saved ratios come from the same controls, so index i is
    // valid in all three.
    int n = GearRatioManager::GetGearCount(cp);
    if (n == 0) {
        Log::warning("[GearRatio] Motor '" + motorId_ + "' tidak punya gigi.");
        return;
    }
    Log::info(TextFormat::format(Culture::invariant(), "[GearRatio] Motor '{0}' — spawn {1} baris slider.", motorId_, n));
    GearRatioManager* gears = GearRatioManager::Instance.get();
    for (int i = 0; i < n; ++i) {
        GameObject* made = instantiate(*templ, container);
        made->setActive(true);
        // A clone placed under the container could carry a different scale; it is set back to 1.
        made->transform().setLocalScale(Vector3::one());
        auto* row = made->getComponent<GearRatioRow>();
        if (!row) {
            Log::warning("[GearRatio] Template baris tidak punya GearRatioRow.");
            continue;
        }
        row->gearIndex = i;
        if (Slider* s = row->slider.get()) {
            GearRatioManager::Range r = gears->GetRatioRange(cp, i);
            // The limits are multiples of this gear's own default: default 3 with multipliers 0.6
            // and 1.6 gives a slider from 1.8 to 4.8.
            s->setMinValue(r.min);
            s->setMaxValue(r.max);
            // Set without notifying, and before the listener is added, so opening the panel
            // neither saves a ratio nor touches the bike.
            s->setValueWithoutNotify(std::clamp(saved[i], r.min, r.max));
            s->onValueChanged().removeAllListeners();
            // `i` is captured by value; a reference to the loop variable would be dead by the time
            // the slider moves.
            s->onValueChanged().addListener([this, i](float v) { onSlider(i, v); });
        }
        if (Button* b = row->resetButton.get()) {
            // Replaces the whole click event, so handlers cloned along with the template do not
            // fire beside the new one.
            b->setOnClick(ButtonClickedEvent{});
            b->onClick().addListener([this, i] { onReset(i); });
        }
        setLabel(*row, saved[i]);
        rows_.push_back(row);
    }
}

void GearRatioTuningUI::setLabel(GearRatioRow& row, float ratio) {
    // The stored gear index counts from 0 while the label counts from 1: index 0 at ratio 3 reads
    // "Gear 1: 3.000".
    if (Text* t = row.label.get()) t->setText(TextFormat::format("Gear {0}: {1:0.000}", row.gearIndex + 1, ratio));
}

// Searches by gearIndex rather than by position, because a clone without a GearRatioRow is skipped
// and shifts the later rows.
GearRatioRow* GearRatioTuningUI::rowFor(int gear) {
    for (GearRatioRow* row : rows_)
        if (row->gearIndex == gear) return row;
    return nullptr;
}

// The save comes before applyLive, which reads the ratio back from the store; the other way round
// the bike would lag one change behind.
void GearRatioTuningUI::onSlider(int gear, float value) {
    GearRatioManager::SetRatio(motorId_, gear, value);
    if (GearRatioRow* row = rowFor(gear)) setLabel(*row, value);
    applyLive();
}

void GearRatioTuningUI::onReset(int gear) {
    GearRatioManager::ResetGear(motorId_, gear);
    // With the key deleted the default is what the store lookup falls back to, so the slider can
    // show it without reading again.
    float v = gear >= 0 && gear < static_cast<int>(defaults_.size()) ? defaults_[gear] : 1.0f;
    if (GearRatioRow* row = rowFor(gear)) {
        // A notifying set would come back through onSlider and save the default as an explicit
        // ratio, undoing the reset.
        if (Slider* s = row->slider.get()) s->setValueWithoutNotify(v);
        setLabel(*row, v);
    }
    applyLive();
}

void GearRatioTuningUI::onResetAll() {
    GameObject* bike = bike_.get();
    if (!bike) return;
    std::optional<BikeControls> c = EngineBike::controlsOf(*bike);
    // The keys are deleted by gear count, so without controls the count is 0 and nothing is
    // deleted.
    GearRatioManager::ResetAll(motorId_, c ? &*c : nullptr);
    // Rebuilds the rows from the emptied store, so each slider returns to its default; applyLive
    // then brings the bike in line.
    Refresh();
    applyLive();
}

void GearRatioTuningUI::applyLive() {
    GameObject* bike = bike_.get();
    GearRatioManager* gears = GearRatioManager::Instance.get();
    // The negative potential makes ApplyToMotor work out the top speed itself; motorId_ serves
    // when the bike carries no id.
    if (bike && gears) gears->ApplyToMotor(bike, -1, motorId_);
}

GearRatioTuningUI* GearRatioTuningUI::buatPanel(Transform* parent) {
    RectTransform* root = RectTransform::create("GearRatioPanel", parent);
    auto* ui = root->gameObject().addComponent<GearRatioTuningUI>();
    root->setSizeDelta({900, 700});
    root->gameObject().addComponent<Image>()->setColor(Color{0.12f, 0.14f, 0.17f, 0.95f});

    RectTransform* list = RectTransform::create("Baris", &root->transform());
    list->setAnchors({0, 0.2f}, {1, 1});
    // Stretched over the panel's 900 width and reduced by 40, the list is 860 wide, the same as
    // the row template.
    list->setSizeDelta({-40, -40});
    auto* layout = list->gameObject().addComponent<VerticalLayoutGroup>();
    layout->setSpacing(12);
    layout->setChildControlWidth(true);
    layout->setChildForceExpandHeight(false);

    // The row template: label, slider track, reset button; kept inactive.
    RectTransform* row = RectTransform::create("BarisGigi", &root->transform());
    row->setSizeDelta({860, 80});
    auto* r = row->gameObject().addComponent<GearRatioRow>();
    RectTransform* labelRt = RectTransform::create("Label", &row->transform());
    labelRt->setAnchors({0, 0}, {0.3f, 1});
    labelRt->setSizeDelta({0, 0});
    auto* label = labelRt->gameObject().addComponent<Text>();
    label->setFontSize(32);
    r->label = label;
    RectTransform* track = RectTransform::create("Slider", &row->transform());
    track->setAnchors({0.32f, 0.35f}, {0.82f, 0.65f});
    track->setSizeDelta({0, 0});
    track->gameObject().addComponent<Image>()->setColor(Color{0.25f, 0.28f, 0.33f, 1});
    r->slider = track->gameObject().addComponent<Slider>();
    RectTransform* reset = RectTransform::create("Reset", &row->transform());
    reset->setAnchors({0.85f, 0.1f}, {1, 0.9f});
    reset->setSizeDelta({0, 0});
    reset->gameObject().addComponent<Image>()->setColor(Color{0.9f, 0.55f, 0.15f, 1});
    r->resetButton = reset->gameObject().addComponent<Button>();
    // Clones start inactive as well, which is why buildRows switches each one on.
    row->gameObject().setActive(false);

    RectTransform* all = RectTransform::create("ResetSemua", &root->transform());
    all->setAnchors({0.3f, 0.04f}, {0.7f, 0.16f});
    all->setSizeDelta({0, 0});
    all->gameObject().addComponent<Image>()->setColor(Color{0.9f, 0.55f, 0.15f, 1});
    auto* allButton = all->gameObject().addComponent<Button>();

    RectTransform* notice = RectTransform::create("InfoMatic", &root->transform());
    notice->setAnchors({0, 0.4f}, {1, 0.6f});
    notice->setSizeDelta({0, 0});
    auto* noticeText = notice->gameObject().addComponent<Text>();
    noticeText->setText("Motor matic tidak punya rasio gigi.");
    noticeText->setFontSize(32);
    notice->gameObject().setActive(false);

    ui->panel = &root->gameObject();
    ui->rowContainer = &list->transform();
    ui->rowTemplate = &row->gameObject();
    ui->maticNotice = &notice->gameObject();
    ui->resetAllButton = allButton;
    // The component was added before its button field was filled, so the click is connected here
    // instead of relying on awake.
    allButton->onClick().addListener([ui] { ui->onResetAll(); });
    return ui;
}

}  // namespace zup::game
