#pragma once
// What the bike's components need of its networked view, until the state-sync
// subsystem binds views to objects: whose it is, who may send calls for it,
// and sending calls. A bike without a view is the local player's.
#include <functional>
#include <memory>
#include <string>
#include "platform/net/NetValue.h"

namespace zup {

class GameObject;
class NetClient;

class BikeNetView {
public:
    virtual ~BikeNetView() = default;
    /// 0 while the view has no id.
    virtual int viewId() const = 0;
    /// This client controls the view.
    virtual bool isMine() const = 0;
    /// The actor whose calls for this view are accepted (its owner or controller); -1 when unknown.
    virtual int controllerActor() const = 0;
    virtual void sendToOthers(const std::string& method, const NetArray& args) = 0;
    virtual void sendToPlayer(int actor, const std::string& method, const NetArray& args) = 0;

    /// The view on a bike (the object or a parent), found through the state-sync subsystem's
    /// lookup; null when there is none or no lookup is installed.
    static BikeNetView* of(const GameObject& object);
    /// Installs the lookup (state-sync subsystem).
    static void setLookup(std::function<BikeNetView*(const GameObject&)> lookup);
    /// True when the bike counts as this player's: no view, no view id, or an own view.
    static bool isLocal(const GameObject& object);
};

/// A view of the multiplayer client by id.
class NetClientBikeView : public BikeNetView {
public:
    NetClientBikeView(NetClient& client, int viewId) : client_(client), viewId_(viewId) {}
    int viewId() const override { return viewId_; }
    bool isMine() const override;
    int controllerActor() const override;
    void sendToOthers(const std::string& method, const NetArray& args) override;
    void sendToPlayer(int actor, const std::string& method, const NetArray& args) override;

private:
    NetClient& client_;
    int viewId_;
};

}  // namespace zup
