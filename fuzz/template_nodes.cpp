// Object trees described as data (bike and part templates, the dyno room's set):
// JSON read from content and from downloaded packs, built under a root.
#include "FuzzSupport.h"
#include "game/catalogue/TemplateNodes.h"
#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zup::fuzz::quietLogs();
    auto doc = zup::JsonValue::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!doc) return 0;
    const zup::JsonValue* nodes = doc->find("nodes");
    if (!nodes) return 0;
    zup::GameObject* root = zup::GameObject::create("Akar");
    std::string error;
    zup::game::TemplateNodes::BangunAnak(*nodes, *root, error);
    zup::destroyImmediate(root);
    return 0;
}
