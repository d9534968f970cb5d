#include "game/ride/BikeNetView.h"

#include "platform/core/GameObject.h"
#include "platform/net/NetClient.h"

namespace zup {

namespace {
std::function<BikeNetView*(const GameObject&)>& lookup() {
    static std::function<BikeNetView*(const GameObject&)> fn;
    return fn;
}
}  // namespace

BikeNetView* BikeNetView::of(const GameObject& object) { return lookup() ? lookup()(object) : nullptr; }

void BikeNetView::setLookup(std::function<BikeNetView*(const GameObject&)> fn) { lookup() = std::move(fn); }

bool BikeNetView::isLocal(const GameObject& object) {
    const BikeNetView* view = of(object);
    return !view || view->viewId() == 0 || view->isMine();
}

bool BikeNetView::acceptsCallFrom(const NetMessageInfo& info) const {
    const int controller = controllerActor();
    const int owner = ownerActor();
    return (controller > 0 && info.senderActor == controller) || (owner > 0 && info.senderActor == owner);
}

BikeNetView::~BikeNetView() {
    const auto parts = std::move(observers_);
    for (const auto& [o, token] : parts) o->onStreamViewGone(*this);
}

void BikeNetView::addStreamObserver(BikeStreamObserver* observer) {
    if (!observer) return;
    for (const auto& [o, token] : observers_)
        if (o == observer) return;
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
    parts_.push_back({nextToken_, std::move(write), std::move(read)});
    return nextToken_++;
}

void BikeNetView::removeObserved(int token) {
    std::erase_if(parts_, [token](const Part& p) { return p.token == token; });
}

void BikeNetView::writeObserved(NetStreamWriter& stream) {
    // Copied first: a part may remove itself while writing.
    const std::vector<Part> parts = parts_;
    for (const Part& p : parts)
        if (p.write) p.write(stream);
}

void BikeNetView::readObserved(NetStreamReader& stream, const NetMessageInfo& info) {
    const std::vector<Part> parts = parts_;
    for (const Part& p : parts)
        if (p.read) p.read(stream, info);
}

int BikeNetView::addCallHandler(const std::string& method, CallHandler handler) {
    handlers_.push_back({nextToken_, method, std::move(handler)});
    return nextToken_++;
}

void BikeNetView::removeCallHandler(int token) {
    std::erase_if(handlers_, [token](const Handler& h) { return h.token == token; });
}

void BikeNetView::deliverCall(const std::string& method, const NetArray& args, const NetMessageInfo& info) {
    const std::vector<Handler> handlers = handlers_;
    for (const Handler& h : handlers)
        if (h.method == method && h.fn) h.fn(args, info);
}

NetClientBikeView::~NetClientBikeView() {
    if (bound_) client_.unbindView(viewId_);
}

bool NetClientBikeView::bind() {
    bound_ = client_.bindView(viewId_, this);
    return bound_;
}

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

}  // namespace zup
