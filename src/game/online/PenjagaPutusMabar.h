#pragma once
// The disconnect guard, alive in every scene: when the link drops in an
// online map it puts "KONEKSI PUTUS" over everything with "MASUK LAGI" (back
// into the same room through a join request) and "KE GARASI".

#include <string>

#include "platform/core/Core.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/net/NetClient.h"

namespace zup {
class Button;
class Font;
class Image;
class RectTransform;
class Text;
}  // namespace zup

namespace zup::game {

class PenjagaPutusMabar : public Behaviour, public NetClientListener {
public:
    static inline bool Aktif = true;
    static inline bool SambungUlangOtomatis = false;
    static inline Ref<PenjagaPutusMabar> Instance;
    static constexpr const char* GARASI = "SCENEBARU";
    static constexpr const char* PESAN = "KONEKSI PUTUS\n\nSinyal internet kamu putus dari server mabar.";

    std::string _room, _appId, _map;
    Ref<GameObject> _panel;
    Ref<Text> _teks;
    RoutineHandle _hitung;

    static void Boot();
    static bool SceneMabar(const std::string& scene);
    void TampilPanel();
    void TutupPanel();
    void MasukLagi();
    void KeGarasi();
    Routine HitungMundurMasuk(int detik);
    std::string PesanDasar() const;

    static Image* Kotak(Transform& induk, const std::string& nama, Color warna);
    static void Penuh(RectTransform& rt);
    static Button* Tombol(Transform& induk, std::shared_ptr<Font> font, const std::string& label, Color warna,
                          Vector2 anchorMin, Vector2 anchorMax, std::function<void()> aksi);

    void awake() override;
    void onDestroy() override;
    void onJoinedRoom() override;
    void onDisconnected(DisconnectCause cause) override;
};

/// Can drop the connection when the garage loads to free a place on the server; off.
class PutusJaringanDiGarasi {
public:
    static inline bool PutusDiGarasi = false;
    static inline int JumlahDiputus = 0;
    static void Boot();
    static bool Putus(const std::string& alasan);
    static void SaatSceneDimuat(Scene scene, LoadSceneMode mode);
};

}  // namespace zup::game
