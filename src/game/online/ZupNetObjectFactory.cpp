/*
 * Makes and tracks the game objects behind networked instantiation. Each object made by
 * instantiate gets an entry under a fresh handle, holding the object, its instance id and, when a
 * positive view id came with it, a bound view. The lookups all search those entries, by handle, by
 * view id or by walking up from a part of the object. Destroy removes the entry again, so a handle
 * stops resolving from then on.
 */
#include "game/online/ZupNetObjectFactory.h"

#include "game/ride/BikeNetView.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/ride/RideBody.h"
#include "game/shell/GameplayManager.h"
#include "platform/render/scene/Camera.h"

namespace zup::game {

ZupNetObjectFactory::~ZupNetObjectFactory() = default;

std::vector<ZupNetObjectFactory::Pemasang>& ZupNetObjectFactory::pemasang() {
    // The list lives inside the function, so it is built on first use and one list serves all
    // factories, whatever order other code registers in.
    static std::vector<Pemasang> p;
    return p;
}

std::optional<NetObjectHandle> ZupNetObjectFactory::instantiate(const NetInstantiateInfo& info) {
    GameObject* templat = Resources::loadTemplate(info.templatePath);
    if (!templat) {
        Log::error("[NetFactory] template tidak ada: " + info.templatePath);
        return std::nullopt;
    }
    GameObject* go = zup::instantiate(*templat, info.position, info.rotation);
    if (!go) return std::nullopt;
    Entry e;
    e.object = go;
    e.instanceId = go->instanceId();
    // Only the first view id is used. With no ids it is 0, and the entry keeps a null view.
    e.viewId = info.viewIds.empty() ? 0 : info.viewIds.front();
    if (e.viewId > 0) {
        e.view = std::make_unique<NetClientBikeView>(client_, e.viewId);
        e.view->bind();
    }
    const NetObjectHandle h = next_++;
    // The entry is stored before the callbacks run, so a callback can already find the object and
    // its view through the lookups.
    entries_[h] = std::move(e);
    for (const Pemasang& p : pemasang())
        if (p) p(*go, info);
    if (!info.templatePath.starts_with(GameplayManager::FOLDER_MOTOR)) {
        // Another player's copy of a follow camera must not draw for us.
        if (!info.isLocal)
            for (Camera* cam : go->getComponentsInChildren<Camera>(true)) cam->setEnabled(false);
        return h;
    }
    // Every networked bike sets itself up as the player's own or as a display-only copy.
    auto* setup = go->getComponent<BikeNetworkSetup>();
    if (!setup) {
        setup = go->addComponent<BikeNetworkSetup>();
        if (setup) setup->bikeRigidbody = go->getComponentInChildren<RideBody>(true);
    }
    // Another player's copy brings its owner's modification list as spawn data.
    if (setup && !info.isLocal && !info.data.empty())
        if (const std::string* daftar = info.data.front().asString()) setup->dataModif = *daftar;
    return h;
}

void ZupNetObjectFactory::destroy(NetObjectHandle handle) {
    const auto it = entries_.find(handle);
    if (it == entries_.end()) return;
    // The view is unbound while its entry still owns it; erasing the entry below frees it. The
    // object may already be gone, which its Ref reports as null.
    if (it->second.view) client_.unbindView(it->second.viewId);
    if (GameObject* go = it->second.object.get()) zup::destroy(go);
    entries_.erase(it);
}

GameObject* ZupNetObjectFactory::objectOf(NetObjectHandle handle) const {
    const auto it = entries_.find(handle);
    return it == entries_.end() ? nullptr : it->second.object.get();
}

BikeNetView* ZupNetObjectFactory::viewOf(const GameObject& object) const {
    // The search starts at the object itself and climbs, so a nested part finds the nearest
    // ancestor made here. That entry decides the result, even when its view is null.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const int id = t->gameObject().instanceId();
        for (const auto& [h, e] : entries_)
            if (e.instanceId == id && e.object) return e.view.get();
    }
    return nullptr;
}

GameObject* ZupNetObjectFactory::objectOfView(int viewId) const {
    for (const auto& [h, e] : entries_)
        if (e.viewId == viewId) return e.object.get();
    return nullptr;
}

GameObject* ZupNetObjectFactory::buatJaringan(const std::string& path, const Vector3& pos, const Quaternion& rot,
                                              const std::vector<std::string>& data) {
    NetArray isi;
    for (const std::string& d : data) isi.push_back(NetValue(d));
    const auto h = client_.instantiate(path, pos, rot, isi);
    return h ? objectOf(*h) : nullptr;
}

}  // namespace zup::game
