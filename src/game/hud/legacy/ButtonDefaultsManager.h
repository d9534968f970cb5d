#pragma once
// The older button editor's store: each edited button's anchored position,
// size and scale by its object name in "editedButtonStates.json" of the data
// folder, put back on the scene's buttons when the store is made. A file of
// another layout version is deleted; a damaged one is left alone.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
class Button;
class RectTransform;
}  // namespace zup

namespace zup::game {

class ButtonDefaultsManager final : public Behaviour {
public:
    static constexpr const char* kNamaFile = "editedButtonStates.json";

    struct ButtonState {
        Ref<RectTransform> rectTransform;
        Vector2 defaultPosition;
        Vector2 defaultSize;
    };
    struct EditedButtonState {
        std::string buttonName;
        Vector2 editedPosition;
        Vector2 editedSize;
        Vector3 editedScale;
        /// The numbers as the file held them (position, size, scale), kept while
        /// the record is not saved again so that values beyond float range are
        /// written back unchanged.
        std::optional<std::array<double, 7>> dariFile;
        /// Every number is a finite float, so the record may be put on a button.
        bool Layak() const;
    };

    std::vector<ButtonState> buttonStates;
    std::vector<EditedButtonState> editedButtonStates;
    std::filesystem::path savePath;
    std::string currentAppVersion = "1.1.0";

    void LoadEditedButtonStates();
    void ApplyEditedButtonStates();
    void SaveEditedButtonState(Button* button);
    /// Replaces the file atomically, so a save cut short keeps the previous layout.
    bool SaveToFile();
    void GenerateDefaults();
    void SaveDefaults() { GenerateDefaults(); }
    void RestoreDefaults();
    void RestoreSingleButtonDefault(Button* button);

    /// The file's text for a list of records (indented, "appVersion" last).
    static std::string TulisJson(const std::vector<EditedButtonState>& daftar, const std::string& versi);
    /// The records of a file's text and its version; none when it does not parse.
    static std::optional<std::vector<EditedButtonState>> BacaJson(const std::string& teks, std::string& versi);

    void awake() override;
};

}  // namespace zup::game
