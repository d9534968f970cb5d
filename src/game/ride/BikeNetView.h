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
#include "platform/net/NetTypes.h"
#include "platform/net/NetValue.h"

namespace zup {

class GameObject;
class NetClient;
class BikeNetView;

/// One component's part of the bike's observed stream, as an object: the view's controller
/// writes it at the send rate, every other copy reads it back, in the order the parts were added.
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
    /// Tells the stream's observer parts that it is gone.
    virtual ~BikeNetView();
    /// 0 while the view has no id.
    virtual int viewId() const = 0;
    /// This client controls the view.
    virtual bool isMine() const = 0;
    /// The actor whose calls for this view are accepted (its owner or controller); -1 when unknown.
    virtual int controllerActor() const = 0;
    virtual void sendToOthers(const std::string& method, const NetArray& args) = 0;
    virtual void sendToPlayer(int actor, const std::string& method, const NetArray& args) = 0;
    /// The actor who owns the view (0 for the room); the controller unless told otherwise.
    virtual int ownerActor() const { return controllerActor(); }
    /// The owner's nickname; empty when unknown.
    virtual std::string ownerNickname() const { return {}; }
    /// True when a call with this sender may act on the view: it comes from the view's owner
    /// or controller.
    bool acceptsCallFrom(const NetMessageInfo& info) const;
    /// Sets the client's stream send and serialization rates (per second, whole client).
    virtual void setClientRates(int sendRate, int serializationRate) {}

    /// @name Observed stream
    /// Components on the bike add their own fields: the controlling client writes every part
    /// in the order they were added, copies read them back in the same order. A part must read
    /// exactly what it wrote, whatever it then does with the values.
    ///@{
    using StreamWrite = std::function<void(NetStreamWriter&)>;
    using StreamRead = std::function<void(NetStreamReader&, const NetMessageInfo&)>;
    /// Returns a token for removeObserved.
    int addObserved(StreamWrite write, StreamRead read);
    void removeObserved(int token);
    void writeObserved(NetStreamWriter& stream);
    void readObserved(NetStreamReader& stream, const NetMessageInfo& info);
    /// A part as an observer object (added once; removed by removeStreamObserver or when the view goes).
    void addStreamObserver(BikeStreamObserver* observer);
    void removeStreamObserver(BikeStreamObserver* observer);
    void writeStream(NetStreamWriter& stream) { writeObserved(stream); }
    void readStream(NetStreamReader& stream) { readObserved(stream, NetMessageInfo{}); }
    ///@}

    /// The app is connected and in a room (a view without a client counts as in one).
    virtual bool connectedInRoom() const { return true; }

    /// @name Received calls
    /// Handlers get the sender with each call; several may listen to one method.
    ///@{
    using CallHandler = std::function<void(const NetArray&, const NetMessageInfo&)>;
    int addCallHandler(const std::string& method, CallHandler handler);
    void removeCallHandler(int token);
    /// Hands a received call to its handlers.
    void deliverCall(const std::string& method, const NetArray& args, const NetMessageInfo& info);
    ///@}

    /// The view on a bike (the object or a parent), found through the state-sync subsystem's
    /// lookup; null when there is none or no lookup is installed.
    static BikeNetView* of(const GameObject& object);
    /// Installs the lookup (state-sync subsystem).
    static void setLookup(std::function<BikeNetView*(const GameObject&)> lookup);
    /// True when the bike counts as this player's: no view, no view id, or an own view.
    static bool isLocal(const GameObject& object);

private:
    struct Part {
        int token;
        StreamWrite write;
        StreamRead read;
    };
    struct Handler {
        int token;
        std::string method;
        CallHandler fn;
    };
    std::vector<Part> parts_;
    std::vector<Handler> handlers_;
    std::vector<std::pair<BikeStreamObserver*, int>> observers_;
    int nextToken_ = 1;
};

/// A view of the multiplayer client by id. bind() makes it the view's handler, so the
/// client's calls and streams reach the bike's handlers and observed parts.
class NetClientBikeView : public BikeNetView, public NetViewHandler {
public:
    NetClientBikeView(NetClient& client, int viewId) : client_(client), viewId_(viewId) {}
    ~NetClientBikeView() override;
    bool bind();
    int viewId() const override { return viewId_; }
    bool isMine() const override;
    int controllerActor() const override;
    int ownerActor() const override;
    std::string ownerNickname() const override;
    void setClientRates(int sendRate, int serializationRate) override;
    void onRpc(const std::string& method, const NetArray& args, const NetMessageInfo& info) override;
    void onSerialize(NetStreamWriter& stream, const NetMessageInfo& info) override;
    void onDeserialize(NetStreamReader& stream, const NetMessageInfo& info) override;
    void sendToOthers(const std::string& method, const NetArray& args) override;
    void sendToPlayer(int actor, const std::string& method, const NetArray& args) override;
    bool connectedInRoom() const override;

private:
    NetClient& client_;
    int viewId_;
    bool bound_ = false;
};

}  // namespace zup
