#pragma once
// The lobby's underglow mode row: four buttons (STATIS, FLIP-FLOP, RGB,
// NAPAS) shown beside the garage lamp colour panel while it is open. Built in
// code on its own overlay canvas; a click stores the mode at once.
#include <array>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"

namespace zup {
class Font;
class Image;
class Text;
class Transform;
}  // namespace zup

namespace zup::game {

class GarageLightColorManager;

class ZupKolongModeLobi final : public Behaviour {
public:
    static constexpr const char* NAMA = "ZupKolongModeLobi (otomatis)";

    /// Registers the scene-loaded check (a previous registration removed first).
    static void Boot();
    /// The same check for the scene already active.
    static void Awal();
    /// Adds the row to a lobby scene that has none.
    static void Dimuat(const std::string& namaScene);

    static Color Gelap();
    static Color Garis();
    static Color Oranye();

    /// The row object (none before it is built).
    GameObject* Baris() const { return _baris.get(); }

    void update() override;

private:
    void Bangun();
    void Segarkan();
    Text* Teks(Transform& induk, const std::string& nama, const std::string& isi, float ukuran, const Color& warna,
               const std::shared_ptr<Font>& font);
    void GantiLabel();

    Ref<GarageLightColorManager> _mgr;
    Ref<GameObject> _baris;
    std::array<Ref<Image>, 4> _bg;
    std::array<Ref<Text>, 4> _tx;
    float _cari = 0;
    bool _namaDiganti = false;
};

}  // namespace zup::game
