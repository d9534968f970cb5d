/*
 * Carries a bike's network traffic between the room client and the bike's components. Stream
 * updates run through one ordered list of parts, received calls go to handlers matched by method
 * name or wait in a short queue, and joins go to a list of their own; the registrations draw their
 * tokens from one counter per view. NetClientBikeView ties this to a client by view id, while
 * BikeViewCalls moves a component's registrations to whichever view its object has now. Objects
 * find their view through process-wide lookups, which must be installed first.
 */
#include "game/ride/BikeNetView.h"

#include "platform/core/GameObject.h"
#include "platform/net/NetClient.h"

namespace zup {

namespace {
// Held in a function-local static, so it is built on first use and can be installed even during
// another file's static initialisation.
std::function<BikeNetView*(const GameObject&)>& lookup() {
    static std::function<BikeNetView*(const GameObject&)> fn;
    return fn;
}
}  // namespace

BikeNetView* BikeNetView::of(const GameObject& object) { return lookup() ? lookup()(object) : nullptr; }

void BikeNetView::setLookup(std::function<BikeNetView*(const GameObject&)> fn) { lookup() = std::move(fn); }

namespace {
std::function<GameObject*(int)>& idLookup() {
    static std::function<GameObject*(int)> lookup;
    return lookup;
}
}  // namespace

GameObject* BikeNetView::objectOfView(int viewId) {
    auto& lookup = idLookup();
    return lookup && viewId != 0 ? lookup(viewId) : nullptr;
}

void BikeNetView::setIdLookup(std::function<GameObject*(int viewId)> lookup) { idLookup() = std::move(lookup); }

bool BikeNetView::isLocal(const GameObject& object) {
    const BikeNetView* view = of(object);
    return !view || view->viewId() == 0 || view->isMine();
}

// The tests for > 0 keep the special ids from matching: 0 is the room and -1 is unknown. On a
// room-owned view controlled by actor 3, owner 0 is passed over and only calls sent by actor 3 are
// accepted.
bool BikeNetView::acceptsCallFrom(const NetMessageInfo& info) const {
    const int controller = controllerActor();
    const int owner = ownerActor();
    return (controller > 0 && info.senderActor == controller) || (owner > 0 && info.senderActor == owner);
}

BikeNetView::~BikeNetView() {
    // Moved out first, so an observer that calls removeStreamObserver from the callback finds an
    // empty list and can't disturb this loop. The derived view is already destroyed at this point,
    // so observers must not call its virtual methods, such as viewId().
    const auto parts = std::move(observers_);
    for (const auto& [o, token] : parts) o->onStreamViewGone(*this);
}

void BikeNetView::addStreamObserver(BikeStreamObserver* observer) {
    if (!observer) return;
    // A second add is ignored; otherwise the part would be written twice and shift the fields of
    // those after it.
    for (const auto& [o, token] : observers_)
        if (o == observer) return;
    // The functions hold the bare pointer, so an observer must remove itself before it is
    // destroyed.
    const int token = addObserved([observer](NetStreamWriter& w) { observer->onWriteStream(w); },
                                  [observer](NetStreamReader& r, const NetMessageInfo&) { observer->onReadStream(r); });
    observers_.emplace_back(observer, token);
}

void BikeNetView::removeStreamObserver(BikeStreamObserver* observer) {
    for (auto it = observers_.begin(); it != observers_.end(); ++it) {
        if (it->first != observer) continue;
        removeObserved(it->second);
        observers_.erase(it);
        return;
    }
}

int BikeNetView::addObserved(StreamWrite write, StreamRead read) {
    // Tokens start at 1 and are not reused within a view, which leaves 0 free to mean "no
    // registration".
    parts_.push_back(std::make_shared<const Part>(Part{nextToken_, std::move(write), std::move(read)}));
    return nextToken_++;
}

void BikeNetView::removeObserved(int token) {
    std::erase_if(parts_, [token](const std::shared_ptr<const Part>& p) { return p->token == token; });
}

// Must be called before the caller raises passDepth_, because depth 0 is what selects the reusable
// list. A nested pass on the same view sees depth 1 and fills its caller's local list, leaving the
// outer loop's list untouched.
std::vector<std::shared_ptr<const BikeNetView::Part>>& BikeNetView::snapshot(
    std::vector<std::shared_ptr<const Part>>& local) {
    // A pass inside a pass (a part writing another view's stream) takes its own list.
    std::vector<std::shared_ptr<const Part>>& list = passDepth_ == 0 ? pass_ : local;
    list.assign(parts_.begin(), parts_.end());
    return list;
}

void BikeNetView::writeObserved(NetStreamWriter& stream) {
    // Copied first: a part may remove itself while writing.
    std::vector<std::shared_ptr<const Part>> local;
    const auto& parts = snapshot(local);
    ++passDepth_;
    for (const auto& p : parts)
        if (p->write) p->write(stream);
    --passDepth_;
    // Clearing drops the references that kept removed parts alive but keeps the list's capacity
    // for the next update. Only the outermost pass may do it, since the list is still being walked
    // until then.
    if (passDepth_ == 0) pass_.clear();
}

void BikeNetView::readObserved(NetStreamReader& stream, const NetMessageInfo& info) {
    std::vector<std::shared_ptr<const Part>> local;
    const auto& parts = snapshot(local);
    ++passDepth_;
    // The sender is static, shared by all views, so a read nested in another has to put the outer
    // sender back when it ends.
    const int sender = streamSender_;
    streamSender_ = info.senderActor;
    for (const auto& p : parts)
        if (p->read) p->read(stream, info);
    streamSender_ = sender;
    --passDepth_;
    if (passDepth_ == 0) pass_.clear();
}

int BikeNetView::addCallHandler(const std::string& method, CallHandler handler) {
    const int token = nextToken_++;
    handlers_.push_back({token, method, handler});
    // Matching calls are taken out of the queue before any is run, so a handler that delivers or
    // registers something can't invalidate the loop over held_. They run oldest first, before the
    // caller has received its token.
    std::vector<HeldCall> mine;
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->method == method) {
            mine.push_back(std::move(*it));
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    if (handler)
        for (const HeldCall& c : mine) handler(c.args, c.info);
    return token;
}

void BikeNetView::removeCallHandler(int token) {
    std::erase_if(handlers_, [token](const Handler& h) { return h.token == token; });
}

void BikeNetView::deliverCall(const std::string& method, const NetArray& args, const NetMessageInfo& info) {
    // A copy, so handlers may add or remove handlers while running. One removed by an earlier
    // handler still gets this call; one added now does not.
    const std::vector<Handler> handlers = handlers_;
    bool heard = false;
    for (const Handler& h : handlers) {
        if (h.method != method || !h.fn) continue;
        heard = true;
        h.fn(args, info);
    }
    if (heard) return;
    // The limit covers all methods together: with 32 calls waiting, the 33rd pushes out the
    // oldest, whatever its method.
    if (held_.size() >= kHeldCalls) held_.erase(held_.begin());
    held_.push_back({method, args, info});
}

void BikeViewCalls::bind(const GameObject& object, const std::vector<std::string>& methods, const OnCall& onCall,
                         const BikeNetView::PlayerEnteredHandler& entered) {
    BikeNetView* v = BikeNetView::of(object);
    if (v == view_) return;
    // An earlier view is gone or replaced: its tokens mean nothing to the new one.
    tokens_.clear();
    view_ = v;
    if (!v) return;
    for (const std::string& m : methods)
        tokens_.push_back(v->addCallHandler(m, [onCall, m](const NetArray& args, const NetMessageInfo& info) {
            onCall(m, args, info);
        }));
    if (entered) enteredToken_ = v->addPlayerEnteredHandler(entered);
}

void BikeViewCalls::release(const GameObject& object) {
    BikeNetView* v = BikeNetView::of(object);
    if (v && v == view_) {
        for (int t : tokens_) v->removeCallHandler(t);
        if (enteredToken_) v->removePlayerEnteredHandler(enteredToken_);
    }
    tokens_.clear();
    enteredToken_ = 0;
    view_ = nullptr;
}

int BikeNetView::addPlayerEnteredHandler(PlayerEnteredHandler handler) {
    entered_.emplace_back(nextToken_, std::move(handler));
    return nextToken_++;
}

void BikeNetView::removePlayerEnteredHandler(int token) {
    std::erase_if(entered_, [token](const auto& h) { return h.first == token; });
}

void BikeNetView::deliverPlayerEntered(int actor) {
    // Copied for the same reason as in deliverCall: a handler may change the list while it runs.
    const auto handlers = entered_;
    for (const auto& [token, fn] : handlers)
        if (fn) fn(actor);
}

// The client is detached here, before the base destructor tells the observers, so it no longer
// holds this object while it is torn down. The client must outlive the view.
NetClientBikeView::~NetClientBikeView() {
    if (!bound_) return;
    client_.removeListener(this);
    client_.unbindView(viewId_);
}

bool NetClientBikeView::bind() {
    bound_ = client_.bindView(viewId_, this);
    // Listening starts only after a successful bind, which is the state the destructor undoes.
    if (bound_) client_.addListener(this);
    return bound_;
}

bool NetClientBikeView::bindScene() {
    bound_ = client_.registerSceneView(viewId_, this);
    if (bound_) client_.addListener(this);
    return bound_;
}

void NetClientBikeView::onPlayerEnteredRoom(const NetPlayer& player) { deliverPlayerEntered(player.actorNumber); }

int NetClientBikeView::ownerActor() const { return client_.viewOwner(viewId_); }

std::string NetClientBikeView::ownerNickname() const {
    const NetPlayer* owner = client_.player(ownerActor());
    return owner ? owner->nickname : std::string();
}

void NetClientBikeView::setClientRates(int sendRate, int serializationRate) {
    client_.settings().sendRate = sendRate;
    client_.settings().serializationRate = serializationRate;
}

void NetClientBikeView::onRpc(const std::string& method, const NetArray& args, const NetMessageInfo& info) {
    deliverCall(method, args, info);
}

void NetClientBikeView::onSerialize(NetStreamWriter& stream, const NetMessageInfo&) { writeObserved(stream); }

void NetClientBikeView::onDeserialize(NetStreamReader& stream, const NetMessageInfo& info) { readObserved(stream, info); }

bool NetClientBikeView::connectedInRoom() const { return client_.inRoom(); }

bool NetClientBikeView::isMine() const { return client_.isMine(viewId_); }
int NetClientBikeView::controllerActor() const { return client_.viewController(viewId_); }

void NetClientBikeView::sendToOthers(const std::string& method, const NetArray& args) {
    client_.rpc(viewId_, method, RpcTarget::Others, args);
}

void NetClientBikeView::sendToPlayer(int actor, const std::string& method, const NetArray& args) {
    client_.rpcToPlayer(viewId_, method, actor, args);
}

void NetClientBikeView::sendToOthersBuffered(const std::string& method, const NetArray& args) {
    // The room then keeps only this call of the method for joiners.
    client_.removeBufferedRpcs(viewId_, method);
    // Sent after the removal; the other way round, the removal would take this call out of the
    // buffer too.
    client_.rpc(viewId_, method, RpcTarget::OthersBuffered, args);
}

}  // namespace zup
