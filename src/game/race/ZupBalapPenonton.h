#pragma once
// A light crowd for the older race flow: rows of people at the start and at the finish
// line, each playing plain clips through its own mixer and blending from clip to clip, for
// a few seconds excited after GO and the player's finish. The head count follows the
// graphics preset; the people never move.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class AnimationClip;
class Animator;
class ClipMixer;
class GameObject;
}  // namespace zup

namespace zup::game {

/// What the crowd is made of ("ZupBalap/PenontonData"): person templates, the clips.
struct ZupBalapPenontonData {
    static constexpr const char* JALUR = "ZupBalap/PenontonData";
    std::vector<std::string> orang;
    /// Unused: every model brings its own humanoid rig.
    std::string avatar;
    std::vector<std::shared_ptr<AnimationClip>> santai;
    std::vector<std::shared_ptr<AnimationClip>> heboh;
    /// The asset from JSON; none when malformed.
    static std::optional<ZupBalapPenontonData> DariTeks(const std::string& teks);
    static std::optional<ZupBalapPenontonData> Muat();
};

class ZupBalapPenonton : public Behaviour {
public:
    struct Orang {
        Ref<Animator> anim;
        std::shared_ptr<ClipMixer> mixer;
        int kini = -1;
        int lama = -1;
        float pudar = 1;
        float ganti = 0;
    };

    static inline bool FITUR_AKTIF = true;
    static constexpr float JARAK_SAMPING_START = 3.2f;
    static constexpr float JARAK_SAMPING_FINISH = 1.2f;
    /// The base preset of the player's graphics choice in use; unset or none: no choice in use.
    static inline std::function<std::optional<int>()> presetPemain;
    /// The data a test lays out instead of the resource; unset: the resource.
    static inline std::optional<ZupBalapPenontonData> dataUji;

    static ZupBalapPenonton* Instance() { return _i.get(); }
    static void Pasang();
    static void Heboh(float detik);
    /// Heads for a graphics preset: 8, 14, 20 or 24.
    static int Jatah(int preset);
    /// Frames per pose of a person this many metres from the camera (1 = every frame).
    static int FramePerPose(float jarak);
    /// The preset in use (3 without a player choice).
    static int PresetDipakai();

    void Susun();
    /// Lays out n people between the bounds (along right) and from a to b (along forward); the count made.
    int Baris(int n, bool bayangan, const Vector3& tengah, const Vector3& maju, const Vector3& kanan, float kiriB,
              float kananB, float dari, float sampai);
    static bool Tanah(const Vector3& titik, float acuan, float& tinggi);
    bool Bikin(const Vector3& pos, const Quaternion& rot, bool bayangan);
    void GantiKlip(Orang& o, bool pertama);

    const std::vector<Orang>& orang() const { return _orang; }
    int jumlahSantai() const { return _jmlSantai; }
    float hebohSampai() const { return _hebohSampai; }
    /// People at the start and at the finish made by the last Susun.
    int jumlahStart() const { return _jmlStart; }
    int jumlahFinish() const { return _jmlFinish; }
    bool bayangan() const { return _bayangan; }

    void update() override;
    void onDestroy() override;

private:
    static inline Ref<ZupBalapPenonton> _i;
    std::vector<Orang> _orang;
    ZupBalapPenontonData _data;
    std::vector<std::shared_ptr<AnimationClip>> _klip;
    int _jmlSantai = 0;
    float _hebohSampai = 0;
    int _jmlStart = 0;
    int _jmlFinish = 0;
    bool _bayangan = false;
};

}  // namespace zup::game
