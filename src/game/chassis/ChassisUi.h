#pragma once
// Builders the chassis panels share: a labelled slider row with step
// buttons, and the panel frame with its save, back and reset buttons.
#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Slider.h"

namespace zup {
class RectTransform;
class Slider;
class Text;
class Transform;
}  // namespace zup

namespace zup::game {
class GarageManager;
class MotorModManager;
}  // namespace zup::game

namespace zup::game::chassisui {

struct BarisSlider {
    Slider* slider = nullptr;
    Text* label = nullptr;
};

/// A row between two vertical anchors: the label above, "-", the slider and "+" below;
/// the buttons step the slider by `langkah` (rounded to hundredths) through its change event.
BarisSlider baris(Transform& induk, const std::string& nama, float bawah, float atas, float min, float max,
                  float langkah);

/// The same row, its slider and label kept in the owner's handles.
void baris(Transform& induk, const std::string& nama, float bawah, float atas, float min, float max, float langkah,
           Ref<Slider>& slider, Ref<Text>& label);

/// A hidden panel on the left of the canvas: backdrop, title, and RESET, KEMBALI and SIMPAN
/// along its bottom calling the three actions.
RectTransform* panel(Transform& kanvas, const std::string& nama, const std::string& judul, std::function<void()> reset,
                     std::function<void()> kembali, std::function<void()> simpan);

/// The same panel with the owner's OnResetButtonClicked, OnBackButtonClicked and
/// OnSaveButtonClicked behind its buttons, each a no-op once the owner is gone.
template <class Pemilik>
RectTransform* panel(Transform& kanvas, const std::string& nama, const std::string& judul, Pemilik* pemilik) {
    Ref<Pemilik> self = pemilik;
    auto aksi = [self](void (Pemilik::*f)()) {
        return [self, f] {
            if (Pemilik* s = self.get()) (s->*f)();
        };
    };
    return panel(kanvas, nama, judul, aksi(&Pemilik::OnResetButtonClicked), aksi(&Pemilik::OnBackButtonClicked),
                 aksi(&Pemilik::OnSaveButtonClicked));
}

/// Sets a slider's range and sends its changes to one of the owner's methods while the owner lives.
template <class Pemilik>
void ikatSlider(Slider* s, float min, float max, Pemilik* pemilik, void (Pemilik::*saat)(float)) {
    if (!s) return;
    s->setMinValue(min);
    s->setMaxValue(max);
    Ref<Pemilik> self = pemilik;
    s->onValueChanged().addListener([self, saat](float v) {
        if (Pemilik* m = self.get()) (m->*saat)(v);
    });
}

/// The bike a garage panel works on: the one its owner shows, else the garage controller's current bike.
MotorModManager* motorDiPamer(const std::function<MotorModManager*()>& pamer, const Ref<GarageManager>& garasi);

/// Snaps a stepped value to hundredths so repeated steps land on round numbers.
float bulatkan(float v);

}  // namespace zup::game::chassisui
