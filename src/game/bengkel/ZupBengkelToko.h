#pragma once
// The workshop's offer card in the lobby shop: a copy of the shop's last
// premium card whose button plays adverts, two of them a day of building.
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace zup {
class Button;
class Text;
class Transform;
}  // namespace zup

namespace zup::game {

class ZupBengkelToko : public Behaviour {
public:
    static inline bool FITUR_AKTIF = true;
    static constexpr const char* SceneLobi = "SCENEBARU";
    static constexpr const char* NAMA_OBJEK = "ZupBengkelToko (otomatis)";
    static constexpr const char* NAMA_KARTU = "KartuBengkel";
    static const std::array<const char*, 5> Fitur;

    /// Registers the installer for the lobby's loads and checks the scene already up.
    static void Boot();
    static void Awal();

    void Bikin();
    void Segarkan();
    void Tekan();
    void BahasaGanti();
    /// The copy's transform at the template transform's place; none when missing.
    static Transform* Padanan(const Transform* t, const Transform& templat, Transform& salinan);

    GameObject* Kartu() const { return _kartu.get(); }
    bool Gagal() const { return _gagal; }
    bool LagiIklan() const { return _lagiIklan; }

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;

private:
    Ref<GameObject> _kartu, _aktif;
    Ref<Text> _txtAktif, _txtBtn;
    Ref<Button> _btn;
    float _coba = 0, _segar = 0;
    bool _gagal = false, _lagiIklan = false;
    EventToken _bahasa{};
    bool _dengar = false;
};

}  // namespace zup::game
