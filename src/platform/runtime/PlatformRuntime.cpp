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
#include "platform/phone/MainQueue.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/EventSystem.h"
#include "platform/worker/WorkerPool.h"

namespace zup {
namespace {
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
    // "tap <object path>" finds UI objects through the event system.
    if (script) script->setUiLocator(&EventSystem::screenPointOf);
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
