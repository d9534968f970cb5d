#pragma once
// The car livery screens: the slot list of the car on show and one slot's
// picture screen, where a gallery picture is checked, shown on the car and
// saved, or the slot reset to the factory look.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/paint/LiveryType.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace zup {
class RawImage;
class Sprite;
class Text;
class Texture2D;
}  // namespace zup

namespace zup::game {

class CarLiveryManager : public Behaviour {
public:
    struct LiveryIconData {
        LiveryType type = LiveryType::Body_Halus;
        std::shared_ptr<Sprite> icon;
    };
    static constexpr std::uintmax_t kBatasBerkas = 8u * 1024u * 1024u;
    static constexpr int kBatasSisi = 4096;
    static constexpr int kSisiSimpan = 512;

    static inline Ref<CarLiveryManager> Instance;

    Ref<GameObject> modPanelToHide;
    Ref<GameObject> mainLiveryPanel;
    Ref<Transform> buttonContainer;
    Ref<GameObject> partButtonPrefab;
    Ref<GameObject> uploadPanel;
    Ref<RawImage> previewImage;
    Ref<Text> statusText;
    std::vector<LiveryIconData> partIcons;
    LiveryType currentType = LiveryType::Body_Halus;
    std::shared_ptr<Texture2D> currentTexture;
    bool isDeletedMode = false;

    void awake() override;
    void onDestroy() override;

    void OpenMainLiveryMenu();
    void CloseAllMenus();
    void OnBackFromMainLivery();
    void OnPartClicked(LiveryType type);
    void LoadPreviewExisting();
    void OnUploadButtonClicked();
    void OnSaveButtonClicked();
    void OnResetButtonClicked();
    void OnBackFromUpload();
    void RefreshCarVisuals();
    void ApplyToCar(const std::shared_ptr<Texture2D>& tex);
    Routine ProcessPickedImage(std::string path);

private:
    GameObject* CurrentCar() const;
    std::string CurrentCarID() const;
    void GenerateButtons();
    void status(const std::string& s);
    void pratinjau(const std::shared_ptr<Texture2D>& tex);
    Routine OpenGalleryWithSafeguards();
};

}  // namespace zup::game
