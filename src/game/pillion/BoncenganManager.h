#pragma once
// The garage's older passenger screen, one passenger per bike: a list of the
// ready-made passengers and the three look slots, a preview of the chosen one
// standing beside the garage bike with a camera that flies to it, buying with
// coins and equipping. While the four-seat system is on, opening it sends the
// player to the wardrobe's pillion screen instead; the preview camera stop and
// the preview hide stay in use either way.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/pillion/BoncenganDatabase.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class Button;
class Camera;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace zup

namespace zup::game {

class BoncenganItemUI;
class GarageCamera;

class BoncenganManager : public Behaviour {
public:
    static inline Ref<BoncenganManager> Instance;
    /// The wardrobe's pillion screen (ZupLemariChar.MintaBukaBonceng), filled by the wardrobe;
    /// unset: the menu's hint that the passenger menu is not there yet.
    static inline std::function<void()> mintaBukaBonceng;

    /// @name Settings (scene content)
    ///@{
    std::shared_ptr<BoncenganDatabase> database;
    Ref<Transform> previewSpawnPoint;
    Ref<Camera> previewCamera;
    Ref<Transform> cameraPreviewPosition;
    float cameraLookSpeed = 6;
    bool restoreCameraOnClose = true;
    Ref<GarageCamera> garageCamScript;
    Ref<GameObject> panelBoncengan;
    Ref<Transform> listContainer;
    Ref<GameObject> itemTemplate;
    Ref<Button> btnBoncengan;
    Ref<Button> btnClosePanel;
    std::vector<Ref<GameObject>> panelsToHide;
    Ref<GameObject> actionPanel;
    Ref<Text> selectedNameText;
    Ref<Text> selectedPriceText;
    Ref<Image> selectedIcon;
    Ref<Button> btnActionBuyOrEquip;
    Ref<Text> btnActionText;
    bool verboseLog = false;
    ///@}

    /// @name Keys
    ///@{
    static std::string KunciMilik(const std::string& id) { return "OWNED_BONCENGAN_" + id; }
    static std::string KunciPakai(const std::string& motorId) { return "EQUIPPED_BONCENGAN_" + motorId; }
    ///@}
    /// "Rp " and the coins as stored, in thousands with dots.
    static std::string Rupiah(int32_t harga);

    /// Builds the screen in the garage scene (once): panel, list, row template, action panel,
    /// preview and camera spots beside the bike on show.
    static BoncenganManager* BangunDiGarasi();

    void OpenPanel();
    void ClosePanel();
    void OnItemClicked(const BoncenganData* data);
    void EquipBoncengan(const BoncenganData* data);
    void UnequipBoncengan();
    void BuyBoncengan(const BoncenganData* data);
    bool IsOwned(const std::string& id) const;
    static bool IsEquipped(const std::string& id, const std::string& motorId);
    static std::string GetCurrentMotorID();
    /// A slot id's record (while the slots are on), else the database's.
    const BoncenganData* CariData(const std::string& id) const;
    void AutoLoadEquippedPreview();
    void RefreshPreviewForCurrentMotor() { AutoLoadEquippedPreview(); }
    void PopulateList();
    void SpawnPreview(const BoncenganData* data);
    /// Jumps the object's animator to a state at once, so the pose shows this frame.
    void PlayAnimationState(GameObject& obj, const std::string& state) const;
    void SembunyikanPreview(bool sembunyi);
    /// The garage takes its camera back: the preview camera is dropped where it is.
    void BatalkanKameraPreview();

    /// @name State (tests and the scripted runs read it)
    ///@{
    bool PanelTerbuka() const;
    GameObject* Preview() const { return _preview.get(); }
    const BoncenganData* Terpilih() const { return _terpilih.get(); }
    bool KameraDiambil() const { return _camOverridden; }
    const std::vector<Ref<GameObject>>& Baris() const { return _baris; }
    ///@}

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void StartCameraLookAtPreview();
    void StopCameraLookAt();
    Routine LookAtPreview();
    Routine KembalikanKamera();
    Camera* kamera();
    void segarkanAksi(const BoncenganData& d);
    void saatCharBerubah();

    Ref<GameObject> _preview;
    std::shared_ptr<const BoncenganData> _terpilih;
    std::shared_ptr<const BoncenganData> _dataPreview;
    std::vector<Ref<GameObject>> _baris;
    Vector3 _camPos;
    Quaternion _camRot = Quaternion::identity();
    bool _camOverridden = false;
    RoutineHandle _look;
    bool _lookJalan = false;
    RoutineHandle _kembali;
    bool _kembaliJalan = false;
    EventToken _tokenChar;
};

}  // namespace zup::game
