#pragma once
// Sparks and a scraping sound where a hard-leaning bike touches the road. The
// local bike works out the side and tells the room with "RPC_Gasruk"; remote
// copies show the side they are told, accepted only from the bike's owner.
#include <memory>
#include <string>
#include "game/ride/BikeNetView.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/net/NetValue.h"

namespace zup {

class AudioSource;
class AudioClip;
class ParticleSystem;
class RodalajuBikeController;
struct NetMessageInfo;

class BikeScrapeSparks : public Behaviour {
public:
    /// Template of the spark particles; empty means no sparks object.
    std::string sparkPrefab;
    float sparkScale = 0.5f;
    float leanThreshold = 0.75f;
    float minSpeed = 8;
    float sideOffset = 0.35f;
    bool balikSisi = false;
    float rayStartHeight = 1;
    float rayDistance = 3;
    float groundLift = 0.03f;
    float posSmoothing = 18;
    std::shared_ptr<AudioClip> gasrukSound;
    /// Source for the scraping clip (made by the audio owner of the scene); none means silent.
    std::shared_ptr<AudioSource> gasrukSource;
    float gasrukVolume = 0.7f;
    float gasrukPitch = 1;
    float gasrukFade = 0.12f;
    float syncCooldown = 0.2f;

    /// The side scraping now: -1 left, 0 none, 1 right.
    int sisiSekarang() const { return sisi_; }
    /// The side for a lean (negative is right) when scraping, else 0.
    int sideFor(bool grounded, float leanAngle, float maxLeanAngle, float speed) const;

    /// A received call on the bike's view; "RPC_Gasruk" is taken only from the view's
    /// controller and only with a side of -1, 0 or 1 (others are logged and dropped).
    void onRpc(const std::string& method, const NetArray& args, const NetMessageInfo& info);
    /// A player entered the room: the local bike tells it the side at once.
    void onPlayerEnteredRoom(int actor);

    ParticleSystem* sparks() const;
    float soundVolume() const { return volume_; }

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    BikeViewCalls calls_;
    void send(int side);
    void updateSparks(float dt);
    void updateSound(float target, float dt);
    Ref<RodalajuBikeController> controller_;
    Ref<GameObject> sparkObject_;
    Ref<ParticleSystem> sparks_;
    Quaternion baseLocalRot_ = Quaternion::identity();
    int sisi_ = 0;
    int sisiTerkirim_ = -99;
    float lastSyncTime_ = -99;
    Vector3 titikTerakhir_;
    bool adaTitikValid_ = false;
    float volume_ = 0;
};

}  // namespace zup
