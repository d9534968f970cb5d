#pragma once
// Something the event system asks for hits under a pointer: each canvas's
// graphic raycaster, or a raycaster into the 3D world.

#include <functional>
#include <limits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerEventData.h"

namespace zup {

class UiCamera;

class BaseRaycaster : public Behaviour {
public:
    ~BaseRaycaster() override;
    /// Appends this raycaster's hits under the pointer.
    virtual void raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) = 0;
    virtual const UiCamera* eventCamera() const { return nullptr; }
    /// Between raycasters, higher values are hit first (overlay canvases: their sort order).
    virtual int sortOrderPriority() const { return std::numeric_limits<int>::min(); }
    virtual int renderOrderPriority() const { return std::numeric_limits<int>::min(); }
    /// The raycaster of the root canvas (itself for world raycasters).
    virtual const BaseRaycaster* rootRaycaster() const { return this; }
    virtual RaycastSource source() const = 0;

    /// Enabled raycasters in the order they were enabled.
    static const std::vector<BaseRaycaster*>& all();

    void onEnable() override;
    void onDisable() override;

protected:
    BaseRaycaster() = default;
    BaseRaycaster(const BaseRaycaster& other) : Behaviour(other) {}
};

/// Hits into the 3D world supplied by a query (the physics layer plugs in here).
class WorldRaycaster final : public BaseRaycaster {
public:
    using Query = std::function<void(const PointerEventData&, std::vector<RaycastResult>&)>;
    void setQuery(Query q) { query_ = std::move(q); }
    void setEventCamera(const UiCamera* camera) { camera_ = camera; }
    void raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) override;
    const UiCamera* eventCamera() const override { return camera_; }
    RaycastSource source() const override { return RaycastSource::World; }

private:
    Query query_;
    const UiCamera* camera_ = nullptr;
};

}  // namespace zup
