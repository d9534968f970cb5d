#pragma once
// The car livery screens: the slot list of the car on show and one slot's
// picture screen, where a gallery picture is checked, shown on the car and
// saved, or the slot reset to the factory look.
#include <string>

#include "game/paint/LiveryToko.h"

namespace zup::game {

class CarLiveryManager : public LiveryToko {
public:
    using LiveryIconData = LiveryIkon;
    static constexpr int kSisiSimpan = 512;

    static inline Ref<CarLiveryManager> Instance;

    Ref<GameObject> partButtonPrefab;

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
