#pragma once
// The rider's look on other players' screens: the owner's copy of the walking
// character sends the costume list once (buffered, so later joiners get it
// too) and its top and bottom clothing liveries shortly after, and again to
// each newcomer; every other copy fits the items and pictures to its model.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/avatar/AvatarCustomizer.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace zup::game {

class AvatarCustomizer;
class LiveryPakaianLoader;

class AvatarNetworkSync : public Behaviour {
public:
    static constexpr int LIVERY_JPG_QUALITY = 70;
    /// A received costume list: at most this many entries, item ids and the adjustment entry
    /// within the look code's own limits.
    static constexpr size_t kEntriMaks = AvatarCustomizer::kKostumEntriMaks, kIdMaks = AvatarCustomizer::kKostumIdMaks,
                            kAturMaks = AvatarCustomizer::kKostumAturMaks, kIdLiveryMaks = 64;
    static constexpr float JEDA_ATASAN = 1.5f, JEDA_BAWAHAN = 0.3f, JEDA_PENDATANG = 2.0f;

    /// The rider's own look component on the object (a passenger's is not it); unset: the first
    /// one under the object, inactive ones included.
    static inline std::function<AvatarCustomizer*(GameObject&)> CariAvatarUtama;

    /// The 22 slots in order and the adjustment entry, from the worn-item keys.
    static std::vector<std::string> BangunKostum();
    /// Fits a received list to a look component; returns the items fitted.
    static int ApplyKostumData(AvatarCustomizer& avatar, const std::vector<std::string>& daftar);
    /// False (with one guard line) for a list longer than 23 entries or with an over-long entry.
    static bool DaftarAman(const std::vector<std::string>& daftar);
    /// The saved livery file re-encoded as JPEG at quality 70; none when missing or unreadable.
    static std::optional<std::string> LoadJpgFromFile(const std::string& path);

    void start() override;
    void update() override;
    void onDestroy() override;

    /// @name Livery slots (what the owner last loaded for sending)
    ///@{
    std::string atasanItemID, atasanBytes, bawahanItemID, bawahanBytes;
    void RefillAtasanCache();
    void RefillBawahanCache();
    ///@}

    Routine SendLiveryDelayed();
    Routine ResendLiveryToNewPlayer(int actor);
    Routine RetryApplyKostum(std::vector<std::string> daftar);

    void RPC_TerimaKostum(const NetArray& args, const NetMessageInfo& info);
    void RPC_ApplyLivery(bool atas, const NetArray& args, const NetMessageInfo& info);
    void RPC_ResetLivery(bool atas, const NetArray& args, const NetMessageInfo& info);

private:
    BikeNetView* view() const;
    bool milikSendiri() const;
    AvatarCustomizer* avatar();
    LiveryPakaianLoader* loader(bool atas);
    /// Fills a slot from the worn item's saved livery; true when it holds bytes.
    bool isiSlot(bool atas, bool logTanpaLivery);
    void kirimSlot(bool atas, int actor);
    void onCall(const std::string& method, const NetArray& args, const NetMessageInfo& info);
    BikeViewCalls calls_;
    bool terkirim_ = false;
};

}  // namespace zup::game
