#pragma once
// Reads the settings of a car template's component: car templates also come
// from downloaded packs, so a value of the wrong type or out of its range, a
// link naming no object and a key nobody reads are logged under the
// component's tag and leave the field at its default; nothing fails the car.
// Links name objects of the car by name (the car's root answers to its own).
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
class GameObject;
class JsonValue;
class Transform;
}  // namespace zup

namespace zup::game {

class SetelanMobil {
public:
    /// tag is the component's own ("VehicleDrive"); go the object that carries it.
    SetelanMobil(const JsonValue& setelan, GameObject& go, std::string tag);

    void angka(const char* kunci, float& out, float min, float max);
    void bulat(const char* kunci, int& out, int min, int max);
    void saklar(const char* kunci, bool& out);
    void teks(const char* kunci, std::string& out);
    void vektor(const char* kunci, Vector3& out);
    void vektor2(const char* kunci, Vector2& out, float min, float max);
    /// [r, g, b] or [r, g, b, a], each 0 to 1.
    void warna(const char* kunci, Color& out);
    /// A list of numbers, each in range; an empty list only when allowed.
    void daftarAngka(const char* kunci, std::vector<float>& out, float min, float max, bool bolehKosong);

    /// A nested settings object, for a reader of its own; none (logged) when it is not one.
    const JsonValue* bagian(const char* kunci);

    /// The object of the car a name gives; none (logged) when it names nothing.
    GameObject* objek(const char* kunci);
    Transform* transform(const char* kunci);
    void objek(const char* kunci, Ref<GameObject>& out);
    void transform(const char* kunci, Ref<Transform>& out);
    void daftarObjek(const char* kunci, std::vector<Ref<GameObject>>& out);
    void daftarTransform(const char* kunci, std::vector<Ref<Transform>>& out);
    /// The component T on the named object; logged when the object lacks one.
    template <class T> void komponen(const char* kunci, Ref<T>& out, const char* namaJenis) {
        GameObject* o = objek(kunci);
        if (!o) return;
        if (T* c = o->template getComponent<T>()) out = c;
        else tolak(kunci, std::string("names an object without a ") + namaJenis);
    }

    /// Logs a value that cannot be used (the field keeps its default).
    void tolak(const char* kunci, const std::string& apa);
    /// Logs a key no reader took.
    void selesai();

    /// The topmost object above go: the car being built.
    GameObject& akar() const;
    const std::string& tag() const { return tag_; }

private:
    const JsonValue* ambil(const char* kunci);
    GameObject* cari(const std::string& nama) const;

    const JsonValue& setelan_;
    GameObject& go_;
    std::string tag_;
    std::vector<std::string> dibaca_;
};

}  // namespace zup::game
