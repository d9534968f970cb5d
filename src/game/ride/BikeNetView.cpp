#include "game/ride/BikeNetView.h"

#include <algorithm>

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

BikeNetView::~BikeNetView() {
    const std::vector<BikeStreamObserver*> parts = std::move(observers_);
    for (BikeStreamObserver* o : parts) o->onStreamViewGone(*this);
}

void BikeNetView::addStreamObserver(BikeStreamObserver* observer) {
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void BikeNetView::removeStreamObserver(BikeStreamObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void BikeNetView::writeStream(NetStreamWriter& stream) const {
    for (BikeStreamObserver* o : observers_) o->onWriteStream(stream);
}

void BikeNetView::readStream(NetStreamReader& stream) const {
    for (BikeStreamObserver* o : observers_) o->onReadStream(stream);
}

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
