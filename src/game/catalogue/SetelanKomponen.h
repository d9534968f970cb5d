#pragma once
// Reads the settings object of a part template's component entry into the
// component's fields: numbers, switches, texts and colours as written, and
// renderers and objects as paths below the node that carries the component
// ("." is that node itself, "../" steps up to its parent). A key given with the wrong type, a path that
// names nothing and a key no field reads are errors, so a slip in a template
// is reported instead of silently leaving a default.
#include <set>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class GameObject;
class JsonValue;
class MeshRenderer;
}  // namespace zup

namespace zup::game {

class SetelanKomponen {
public:
    SetelanKomponen(const JsonValue& setelan, GameObject& asal, std::string& error);

    /// Each reader leaves the field as it is when the key is absent and returns false
    /// (with the problem in error) when the value does not fit.
    bool angka(const char* kunci, float& out);
    bool bulat(const char* kunci, int& out);
    bool saklar(const char* kunci, bool& out);
    bool teks(const char* kunci, std::string& out);
    bool daftarTeks(const char* kunci, std::vector<std::string>& out);
    /// [r, g, b] or [r, g, b, a] (alpha 1 when left out).
    bool warna(const char* kunci, Color& out);
    bool vektor(const char* kunci, Vector3& out);
    /// Euler angles in degrees.
    bool rotasi(const char* kunci, Quaternion& out);
    bool daftarVektor(const char* kunci, std::vector<Vector3>& out);
    bool daftarRotasi(const char* kunci, std::vector<Quaternion>& out);
    /// {"position": [...], "euler": [...], "scale": [...]} as one matrix.
    bool matriks(const char* kunci, Matrix4x4& out);
    bool renderer(const char* kunci, Ref<MeshRenderer>& out);
    bool daftarRenderer(const char* kunci, std::vector<Ref<MeshRenderer>>& out);
    bool objek(const char* kunci, Ref<GameObject>& out);
    bool daftarObjek(const char* kunci, std::vector<Ref<GameObject>>& out);
    /// The settings object itself, for readers of nested values.
    const JsonValue* nilai(const char* kunci);

    /// False when the settings hold a key no reader took.
    bool selesai();

    /// Exactly n finite numbers from a JSON list into out; false (out partly written) otherwise.
    static bool bacaAngka(const JsonValue& v, size_t n, float* out);

private:
    const JsonValue* ambil(const char* kunci);
    bool salah(const char* kunci, const std::string& apa);
    MeshRenderer* cariRenderer(const JsonValue& v, const char* kunci);
    GameObject* cariObjek(const JsonValue& v, const char* kunci);

    const JsonValue& setelan_;
    GameObject& asal_;
    std::string& error_;
    std::set<std::string> dibaca_;
};

}  // namespace zup::game
