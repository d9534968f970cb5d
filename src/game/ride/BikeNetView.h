#pragma once
// What the bike's components need of its networked view, until the state-sync
// subsystem binds views to objects: whose it is, who may send calls for it,
// and sending calls. A bike without a view is the local player's.
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/net/NetClient.h"
#include "platform/net/NetStream.h"
#include "platform/net/NetValue.h"

namespace zup {

class GameObject;
class NetClient;
class BikeNetView;

/// One component's part of the bike's observed stream: the view's controller
/// writes it at the send rate, every other copy reads it back, in the order
/// the parts were added.
class BikeStreamObserver {
public:
    virtual ~BikeStreamObserver() = default;
    virtual void onWriteStream(NetStreamWriter& stream) = 0;
    virtual void onReadStream(NetStreamReader& stream) = 0;
    /// The view goes away; forget it.
    virtual void onStreamViewGone(const BikeNetView& view) {}
};

class BikeNetView {
public:
    BikeNetView() = default;
    BikeNetView(const BikeNetView&) = delete;
    BikeNetView& operator=(const BikeNetView&) = delete;
    /// Tells the stream's parts that it is gone.
    virtual ~BikeNetView();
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

    /// The app is connected and in a room (a view without a client counts as in one).
    virtual bool connectedInRoom() const { return true; }

    /// @name The observed stream
    ///@{
    void addStreamObserver(BikeStreamObserver* observer);
    void removeStreamObserver(BikeStreamObserver* observer);
    /// Every part in order (the view's stream callbacks call these).
    void writeStream(NetStreamWriter& stream) const;
    void readStream(NetStreamReader& stream) const;
    ///@}

private:
    std::vector<BikeStreamObserver*> observers_;
};

/// A view of the multiplayer client by id; bound as the view's handler it
/// carries the observed stream.
class NetClientBikeView : public BikeNetView, public NetViewHandler {
public:
    NetClientBikeView(NetClient& client, int viewId) : client_(client), viewId_(viewId) {}
    int viewId() const override { return viewId_; }
    bool isMine() const override;
    int controllerActor() const override;
    void sendToOthers(const std::string& method, const NetArray& args) override;
    void sendToPlayer(int actor, const std::string& method, const NetArray& args) override;
    bool connectedInRoom() const override;
    void onSerialize(NetStreamWriter& stream, const NetMessageInfo&) override { writeStream(stream); }
    void onDeserialize(NetStreamReader& stream, const NetMessageInfo&) override { readStream(stream); }

private:
    NetClient& client_;
    int viewId_;
};

}  // namespace zup
