#pragma once
// A player's emoji reactions: a picture that rises, swells and fades above
// the character, on every client of the room ("RPC_TampilEmoji", the number),
// while the face reacts. It sits on an object inside a world canvas over the
// character; the character's root holds the faces. Calls are taken only from
// the character's owner, creator-only numbers only from creators, and a
// character shows at most four reactions at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/core/Event.h"

namespace zup {
class Camera;
class Sprite;
}  // namespace zup

namespace zup::game {

class EmojiReactionSystem : public Behaviour {
public:
    static constexpr const char* RPC = "RPC_TampilEmoji";
    static constexpr const char* NAMA_KANVAS = "EmojiKanvas";
    /// Reactions one character shows at once; more are dropped until one ends.
    static constexpr int MAKS_SERENTAK = 4;

    /// Whom the creators are: nobody until the creator list fills these.
    struct Kait {
        std::function<bool()> kreatorLokal;
        std::function<bool(int aktor)> kreatorPemain;
    };
    static Kait& kait();
    /// The creator service's status event.
    static Event<>& OnCreatorStatusChanged();
    static bool LokalKreator();

    std::vector<std::shared_ptr<Sprite>> emojiSprites;
    float floatHeight = 1.2f;
    float duration = 2.0f;
    float startScale = 0.0f;
    float peakScale = 1.1f;
    float endScale = 0.85f;
    Ref<Transform> spawnPoint;
    std::vector<int> creatorOnlyIndices;

    static inline Ref<EmojiReactionSystem> LocalInstance;

    /// The eleven pictures of content/HudZup, in reaction order (a missing one is an empty slot).
    static std::vector<std::shared_ptr<Sprite>> GambarBawaan();
    /// Puts the world canvas with a reaction component over a character (once).
    static EmojiReactionSystem* PasangDi(GameObject& karakter);

    /// @name The reaction's curves over its life p (0..1)
    ///@{
    static float Gerak(float p);
    float Skala(float p) const;
    static float Alpha(float p);
    ///@}

    void KirimEmoji(int index);
    void TampilEmoji(int index);
    void RPC_TampilEmoji(const NetArray& args, const NetMessageInfo& info);
    bool KhususKreator(int index) const;
    int JumlahTampil() const { return tampil_; }

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    GameObject* akarView() const;
    void Daftar();
    void Ikat();
    Routine Reaksi(std::shared_ptr<Sprite> gambar);
    BikeViewCalls calls_;
    Ref<Camera> kamera_;
    int tampil_ = 0;
    bool penuhDicatat_ = false;
};

}  // namespace zup::game
