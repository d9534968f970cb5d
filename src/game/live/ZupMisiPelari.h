#pragma once
// The mission runner on the object "ZupMisi", kept across scenes: the
// completion toast, online minutes and the perfect-start check.
#include <string>

#include "game/live/ZupMisi.h"
#include "platform/core/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace zup::game {

class ZupMisi::Pelari : public Behaviour {
public:
    static constexpr const char* NAMA_OBJEK = "ZupMisi";
    bool adaLayarMisi = false;

    void Toast(const std::string& isi);
    void SceneBaru();
    void update() override;

    /// The toast's parts once built (tests read them).
    Canvas* Kanvas() const { return _kanvas.get(); }
    CanvasGroup* Grup() const { return _grup.get(); }
    Text* Teks() const { return _teks.get(); }
    float DetikMabar() const { return _detikMabar; }
    void MulaiCekStartSempurna();
    /// A race's or the speed test's screens hold the toast's place: it waits for them to go.
    static bool TempatDipakai();

private:
    void BikinToast();
    Routine JalanToast();
    Routine CekStartSempurna();

    float _detikMabar = 0;
    Ref<Canvas> _kanvas;
    Ref<CanvasGroup> _grup;
    Ref<Text> _teks;
    RoutineHandle _toast{};
    bool _toastJalan = false;
};

}  // namespace zup::game
