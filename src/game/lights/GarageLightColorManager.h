#pragma once
// The garage's lamp colour shop: four colour categories (turn signals,
// headlight, underglow, LED strip) previewed on the bike on show and held as
// pending; one purchase pays a fixed price for all of them and saves them,
// closing without paying puts the previous colours back. The hazard and
// underglow switches light the preview only and are never saved.
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace zup {
class Button;
class ColorPicker;
class GameObject;
class Text;
class Toggle;
}  // namespace zup

namespace zup::game {

class GarageManager;
class KolongAnimator;
class MotorLightManager;
class MotorModManager;

class GarageLightColorManager final : public Behaviour {
public:
    enum class LightCategory { Sein = 0, Headlight = 1, KolongLight = 2, KolongAnimator = 3 };
    static constexpr const char* KEY_SEIN = "LIGHT_SeinColor";
    static constexpr const char* KEY_HEADLIGHT = "LIGHT_HeadlightColor";
    static constexpr const char* KEY_KOLONG_LIGHT = "LIGHT_KolongColor";
    static constexpr const char* KEY_KOLONG_ANIM = "LIGHT_KolongAnimColor";
    static inline Ref<GarageLightColorManager> Instance;

    Ref<GarageManager> garageManager;
    Ref<ColorPicker> fcp;
    Ref<GameObject> lightPanel;
    Ref<GameObject> modPanelToHide;
    Ref<Button> btnSein, btnHeadlight, btnKolongLight, btnKolongAnimator;
    Ref<Toggle> toggleHazard, toggleKolong;
    Ref<Text> activeLabel;
    int lightColorCost = 5000;
    LightCategory currentCategory = LightCategory::Sein;
    bool isOpen = false;
    Ref<MotorLightManager> cachedLightMgr;
    Ref<KolongAnimator> cachedKolongAnim;
    std::map<LightCategory, Color> pendingChanges;
    std::map<LightCategory, Color> originalColors;

    void OpenLightPanel();
    void CloseLightPanel();
    void ConfirmPurchaseAndSave();
    void LoadAndApplyAllColors();
    void OnCategoryClicked(LightCategory c);
    void OnHazardToggle(bool on);
    void OnKolongToggle(bool on);

    static std::string GetKey(LightCategory c);
    static Color GetDefaultColor(LightCategory c);
    static std::string GetLabel(LightCategory c);
    static Color GetSavedColor(LightCategory c);
    static void SaveColor(LightCategory c, const Color& warna);
    void ApplyColorToMotor(LightCategory c, const Color& warna);
    void CacheMotorRefs();
    void ProcessLightTransaction();

    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    /// Before the garage turntable, so a drag that starts on the panel never turns the bike.
    int executionOrder() const override { return -100; }

private:
    bool DiPanel(const Vector2& layar) const;
    void LepasKunci();
    MotorModManager* Motor() const;
    void LepasPicker();

    bool kunci_ = false;
    bool tekanLalu_ = false;
};

}  // namespace zup::game
