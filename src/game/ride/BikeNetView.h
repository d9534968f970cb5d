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
    /// To the other players, and kept by the room for players who join later. Only the latest
    /// such call of a method on this view is kept: a joiner needs the last state, not its history.
    virtual void sendToOthersBuffered(const std::string& method, const NetArray& args) { sendToOthers(method, args); }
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
    /// The sender of the stream update being read, for parts that report a broken one; 0
    /// outside a read or when the update has no sender.
    static int streamSender() { return streamSender_; }
    ///@}

    /// The app is connected and in a room (a view without a client counts as in one).
    virtual bool connectedInRoom() const { return true; }
    /// The room client behind the view (players, properties, buffered calls); null when none.
    virtual NetClient* netClient() const { return nullptr; }

    /// @name Received calls
    /// Handlers get the sender with each call; several may listen to one method.
    ///@{
    using CallHandler = std::function<void(const NetArray&, const NetMessageInfo&)>;
    int addCallHandler(const std::string& method, CallHandler handler);
    void removeCallHandler(int token);
    /// Hands a received call to its handlers. A call no handler listens to yet is held (the
    /// newest kHeldCalls) and handed to the first handler added for its method: a joiner's
    /// buffered calls arrive with the bike, before its components start and listen.
    void deliverCall(const std::string& method, const NetArray& args, const NetMessageInfo& info);
    static constexpr size_t kHeldCalls = 32;
    size_t heldCallCount() const { return held_.size(); }
    ///@}

    /// @name Players entering the room
    /// Every view hears of each player who enters (so an owner can bring the joiner up to date).
    ///@{
    using PlayerEnteredHandler = std::function<void(int actor)>;
    int addPlayerEnteredHandler(PlayerEnteredHandler handler);
    void removePlayerEnteredHandler(int token);
    void deliverPlayerEntered(int actor);
    ///@}

    /// The view on a bike (the object or a parent), found through the state-sync subsystem's
    /// lookup; null when there is none or no lookup is installed.
    static BikeNetView* of(const GameObject& object);
    /// Installs the lookup (state-sync subsystem).
    static void setLookup(std::function<BikeNetView*(const GameObject&)> lookup);
    /// True when the bike counts as this player's: no view, no view id, or an own view.
    static bool isLocal(const GameObject& object);
    /// The bike object whose view has this id; null when none (or no lookup is installed).
    static GameObject* objectOfView(int viewId);
    /// Installs the lookup by view id (state-sync subsystem).
    static void setIdLookup(std::function<GameObject*(int viewId)> lookup);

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
    // Shared so a pass can take a snapshot without copying the functions (no allocation per
    // update once the scratch list has grown); a part removed mid-pass still runs, as before.
    std::vector<std::shared_ptr<const Part>> parts_;
    std::vector<std::shared_ptr<const Part>> pass_;
    int passDepth_ = 0;
    static inline int streamSender_ = 0;
    std::vector<std::shared_ptr<const Part>>& snapshot(std::vector<std::shared_ptr<const Part>>& local);
    std::vector<Handler> handlers_;
    struct HeldCall {
        std::string method;
        NetArray args;
        NetMessageInfo info;
    };
    std::vector<HeldCall> held_;
    std::vector<std::pair<int, PlayerEnteredHandler>> entered_;
    std::vector<std::pair<BikeStreamObserver*, int>> observers_;
    int nextToken_ = 1;
};

/// The calls one component takes on its bike's view, and the players entering: bound the
/// first frame the bike has a view (views are bound to bikes after the components start)
/// and again when it gets another one; released with the component.
class BikeViewCalls {
public:
    using OnCall = std::function<void(const std::string& method, const NetArray& args, const NetMessageInfo& info)>;
    /// True when the object's view is not the one bound (checked every frame, cheaply).
    bool stale(const GameObject& object) const { return BikeNetView::of(object) != view_; }
    /// Binds the handlers to the object's view (nothing when it has none).
    void bind(const GameObject& object, const std::vector<std::string>& methods, const OnCall& onCall,
              const BikeNetView::PlayerEnteredHandler& entered);
    /// Removes the handlers from the object's view when it is still the one bound.
    void release(const GameObject& object);
    bool bound() const { return view_ != nullptr; }

private:
    const BikeNetView* view_ = nullptr;  // compared only: the view may be gone
    std::vector<int> tokens_;
    int enteredToken_ = 0;
};

/// A view of the multiplayer client by id. bind() makes it the view's handler, so the
/// client's calls and streams reach the bike's handlers and observed parts, and players
/// entering the room reach its entered handlers.
class NetClientBikeView : public BikeNetView, public NetViewHandler, public NetClientListener {
public:
    NetClientBikeView(NetClient& client, int viewId) : client_(client), viewId_(viewId) {}
    ~NetClientBikeView() override;
    bool bind();
    /// The same for a view of the room's scene (ids 1..999, owned by the room).
    bool bindScene();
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
    void sendToOthersBuffered(const std::string& method, const NetArray& args) override;
    bool connectedInRoom() const override;
    NetClient* netClient() const override { return &client_; }
    void onPlayerEnteredRoom(const NetPlayer& player) override;

private:
    NetClient& client_;
    int viewId_;
    bool bound_ = false;
};

}  // namespace zup
