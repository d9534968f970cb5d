// Object trees described as data (bike, part and car templates, the dyno room's set):
// JSON read from content and from downloaded packs, built under a root. A whole car
// template (its body, nodes with the car's component kinds and the root's own parts)
// is built too.
#include "FuzzSupport.h"
#include "game/cars/CarTemplates.h"
#include "game/catalogue/TemplateNodes.h"
#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zup::fuzz::quietLogs();
    static const bool kinds = (zup::game::CarTemplates::PasangKunci(), true);
    (void)kinds;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto doc = zup::JsonValue::parse(text);
    if (!doc) return 0;
    std::string error;
    if (const zup::JsonValue* nodes = doc->find("nodes")) {
        zup::GameObject* root = zup::GameObject::create("Akar");
        zup::game::TemplateNodes::BangunAnak(*nodes, *root, error);
        zup::destroyImmediate(root);
    }
    zup::GameObject* car = zup::GameObject::create("Mobil");
    zup::game::CarTemplates::Bangun(*car, "Mobil", text, error);
    zup::destroyImmediate(car);
    return 0;
}
