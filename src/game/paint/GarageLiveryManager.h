#pragma once
// The livery store and the garage's livery shop. The store (static operations)
// keeps one preference key per bike and slot, "LIVERY_" + bike id + "_" +
// segment, holding the picture file's name in the data folder, "DEFAULT" (the
// slot is on and shows the layers' own texture) or nothing (the slot is off).
// The seat's segment carries the fitted seat's id, so each seat keeps its own
// picture. The shop component lets the player pick a gallery picture for one
// slot of the bike on show, preview it on the bike, save it or reset the slot.
#include <filesystem>
#include <optional>
#include <string_view>

#include "game/paint/LiveryToko.h"

namespace zup::game {

class MotorModManager;
struct ModSlot;

/// A part type's name begins with "jok" in any case (the seat types, the all-seats one too).
bool NamaAwalJok(std::string_view nama);

class GarageLiveryManager : public LiveryToko {
public:
    static constexpr const char* NILAI_DEFAULT = "DEFAULT";
    /// Shown when a bike or seat id would name a file outside the data folder.
    static constexpr const char* TEKS_NAMA_DITOLAK = "❌ Nama file livery tidak sah. Tidak ada yang disimpan.";

    /// @name Livery store
    ///@{
    /// "LIVERY_" + bike id + "_" + segment (the bike id empty for no bike).
    static std::string KunciLivery(const MotorModManager* motor, LiveryType type);
    /// The slot's name; for the seat "Jok_" + the fitted seat's id when it has one.
    static std::string SegmenTipeLivery(const MotorModManager* motor, LiveryType type);
    /// "livery_" + bike id + "_" + segment + ".png".
    static std::string NamaFileLivery(const MotorModManager* motor, LiveryType type);
    /// The livery file's path in the data folder; none when the name would leave it or
    /// is not a bare file name (ids are stored values and may be anything).
    static std::optional<std::filesystem::path> JalurFileLivery(const MotorModManager* motor, LiveryType type);
    /// The fitted seat's part id: the first "Jok…" slot's saved id, else its default; empty
    /// without a bike, such a slot or an id.
    static std::string AmbilIDJokTerpasang(const MotorModManager* motor);
    /// The first "Jok…" slot whose type value is 100 or more; none otherwise.
    static const ModSlot* SlotJokBaru(const MotorModManager* motor);
    /// The file a stored value names: none for "" and "DEFAULT"; an absolute path only when
    /// it lies inside the data folder; a relative one joined under it (refused names: none).
    static std::optional<std::filesystem::path> ResolveLiveryPath(const std::string& saved);
    /// Carries the seat picture of the old key "LIVERY_<id>_Jok" over to the fitted seat's key once.
    static void MigrasiKunciJokLama(const MotorModManager* motor);
    /// Deletes the data folder's "livery_*.png" files no key names; the count deleted.
    static int CleanupOrphanGarageFiles();
    /// A picture as PNG bytes (rows top down), or none.
    static std::optional<std::string> PngDari(const Texture2D& tex);
    ///@}

    using LiveryIconData = LiveryIkon;

    /// @name Scene
    ///@{
    /// The bike on show; unset: the garage's current bike.
    static inline std::function<MotorModManager*()> motorDiLayar;
    Ref<GameObject> templateTombol;
    ///@}

    /// @name State
    ///@{
    Ref<GameObject> motorTerakhirDiGarasi;
    ///@}

    static inline Ref<GarageLiveryManager> Instance;

    void awake() override;
    void onDestroy() override;
    void update() override;

    /// @name Shop
    ///@{
    void OpenMainLiveryMenu();
    void CloseAllMenus();
    void GenerateButtons();
    void OnPartClicked(LiveryType type);
    void LoadPreviewExisting();
    void OnUploadButtonClicked();
    void OnSaveButtonClicked();
    void OnResetButtonClicked();
    void OnBackFromUpload();
    /// Puts the picture on the layers of currentType (visibility unchanged).
    void ApplyToMotor(const std::shared_ptr<Texture2D>& tex);
    /// Shows and hides the layers of the bike on show after the store and the fitted seat.
    void SyncMotorVisuals();
    /// 1024, 1280, 1536 at quality levels 3, 4, 5; else 512.
    static int LiveryMaxSizeForQuality();
    /// A picked picture: size checks, decoding, preview and the bike.
    Routine ProcessPickedImage(std::string path);
    ///@}

    /// @name Seat services
    ///@{
    bool SiapDariLuar() const;
    void PasangGambarJokDariLuar();
    void LepasGambarJokDariLuar();
    /// Writes the seat picture and key; false (with a status) on a failure.
    bool SimpanLuarJok();
    ///@}

    /// Builds the menu, the slot button template and the upload panel under a canvas.
    void Bangun(Transform& kanvas);
    /// The status line's text ("" without one).
    std::string Status() const;

private:
    MotorModManager* motor() const;
    void status(const std::string& s);
    Routine OpenGalleryWithSafeguards();
    Routine TungguMotorKelarSpawn();
    /// Writes the picture as the slot's file, then the key; false (status shown) on failure.
    bool tulisGambar(LiveryType type, const std::string& statusGagal);
    void hapusBerkasSlot(LiveryType type);
    void tampilkanPratinjau(const std::shared_ptr<Texture2D>& tex);
    GameObject* objekJok() const;

    Ref<GameObject> jokTerakhir_;
    bool luarJok_ = false;
};

}  // namespace zup::game
