#pragma once
// Builds networked objects from registered templates by path ("MotorPrefabs/"
// + name and any other template) and binds their root view through
// NetClientBikeView, so the bike's components find their view.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/net/NetClient.h"

namespace zup {
class BikeNetView;
class NetClientBikeView;
}  // namespace zup

namespace zup::game {

class ZupNetObjectFactory : public NetObjectFactory {
public:
    explicit ZupNetObjectFactory(NetClient& client) : client_(client) {}
    ~ZupNetObjectFactory() override;

    std::optional<NetObjectHandle> instantiate(const NetInstantiateInfo& info) override;
    void destroy(NetObjectHandle handle) override;

    /// The object made for a handle, or null once it is gone.
    GameObject* objectOf(NetObjectHandle handle) const;
    /// The view of an object made here (the object or one of its parents); null when none.
    BikeNetView* viewOf(const GameObject& object) const;
    GameObject* objectOfView(int viewId) const;
    /// Called for every object made here, once its root view is bound, before it starts: later
    /// subsystems add their networked components (streams, calls) in one order on every client.
    using Pemasang = std::function<void(GameObject&, const NetInstantiateInfo&)>;
    static std::vector<Pemasang>& pemasang();
    /// Creates an object on every client (the player's bike); null when not in a room.
    GameObject* buatJaringan(const std::string& path, const Vector3& pos, const Quaternion& rot,
                             const std::vector<std::string>& data);

private:
    struct Entry {
        Ref<GameObject> object;
        int instanceId = 0;
        int viewId = 0;
        std::unique_ptr<NetClientBikeView> view;
    };
    NetClient& client_;
    std::map<NetObjectHandle, Entry> entries_;
    NetObjectHandle next_ = 1;
};

}  // namespace zup::game
