#include "platform/runtime/PlatformRuntime.h"

#include <memory>

#include "platform/android/AndroidBridge.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/AppQuit.h"
#include "platform/http/HttpClient.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/log/Log.h"
#include "platform/math/Bounds.h"
#include "platform/phone/MainQueue.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRendererData.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/EventSystem.h"
#include "platform/worker/WorkerPool.h"

namespace zup {
namespace {
// The camera drawn last onto the screen: the main camera, else the deepest screen camera.
Camera* kameraLayar() {
    if (Camera* c = Camera::main()) return c;
    Camera* hasil = nullptr;
    // The last of the deepest draws over the others.
    for (Camera* c : Camera::allCameras())
        if (!c->targetTexture && (!hasil || c->depth >= hasil->depth)) hasil = c;
    return hasil;
}

// A scene object's screen point: the centre of its (and its children's) meshes seen by the
// screen's camera; none behind the camera.
std::optional<Vector2> titikDunia(std::string_view path) {
    GameObject* go = GameObject::find(std::string(path));
    Camera* cam = kameraLayar();
    if (!go || !go->activeInHierarchy() || !cam) return std::nullopt;
    Vector3 pusat = go->transform().position();
    bool ada = false;
    Bounds b;
    for (MeshRenderer* r : go->getComponentsInChildren<MeshRenderer>(false)) {
        const MeshFilter* f = r->gameObject().getComponent<MeshFilter>();
        if (!r->enabled || !f || !f->sharedMesh) continue;
        const Bounds w = transformBounds(f->sharedMesh->bounds(), r->transform().localToWorldMatrix());
        if (!ada) b = w;
        else b.encapsulate(w);
        ada = true;
    }
    if (ada) pusat = b.center;
    cam->syncFromScene();
    const Vector3 s = cam->worldToScreenPoint(pusat);
    if (s.z <= 0) return std::nullopt;
    return Vector2{s.x, s.y};
}

std::unique_ptr<InputScript>& currentScript() {
    static std::unique_ptr<InputScript> s;
    return s;
}
}  // namespace

bool PlatformRuntime::install(const RuntimeOptions& options) {
    std::unique_ptr<InputScript> script;
    if (!options.inputScript.empty()) {
        script = std::make_unique<InputScript>();
        if (!script->loadFile(options.inputScript)) {
            for (const auto& e : script->errors()) Log::error("[Input] " + options.inputScript + ": " + e);
            return false;
        }
    }
    // "tap <object path>" finds UI objects through the event system, else scene objects
    // where the screen's camera sees them.
    if (script)
        script->setUiLocator([](std::string_view path) {
            if (auto p = EventSystem::screenPointOf(path)) return p;
            return titikDunia(path);
        });
    // "app pause" / "app resume" stand for the phone sending the app to the background and back.
    if (script) script->setAppHandler([](bool paused) { FrameLoop::setPaused(paused); });
    currentScript() = std::move(script);
    // Native helpers answer by naming an object and a method, as on the phone.
    AndroidBridge::shared().setMessageHandler(
        [](const std::string& object, const std::string& method, const std::string& text) {
            GameObject* target = GameObject::find(object);
            if (!target) {
                for (GameObject* go : GameObject::allObjects(true)) {
                    if (go->name() == object) {
                        target = go;
                        break;
                    }
                }
            }
            return target && target->sendMessage(method, text);
        });
    // Input first, so everything that runs this frame sees the same state.
    FrameLoop::addHook(
        FrameHook::FrameStart,
        [] {
            const float dt = Time::unscaledDeltaTime();
            MainQueue::shared().pump(dt);
            HttpClient::shared().pump();
            WorkerPool::shared().pump();
            if (AppQuit::requested()) FrameLoop::requestQuit();
            if (auto& s = currentScript()) s->update(dt, Input::shared().queue());
            Input::shared().beginFrame(dt);
        },
        -1000);
    FrameLoop::addHook(FrameHook::AfterUpdate,
                       [] { TweenEngine::shared().update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    return true;
}

InputScript* PlatformRuntime::script() { return currentScript().get(); }

bool PlatformRuntime::scriptFinished() { return currentScript() && currentScript()->finished(); }

}  // namespace zup
