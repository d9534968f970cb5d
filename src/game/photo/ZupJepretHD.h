#pragma once
// The HD still renderer: renders the camera once into a target at the render
// scale, reads it back, crops and marks it, and hands the picture over. One
// render at a time; a newer render or Beres makes the running one stop.
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace zup {
class Camera;
class Texture2D;
}  // namespace zup

namespace zup::game {

class ZupJepretHD {
public:
    struct Opsi {
        bool blur = true, studio = false, putar = false;
        float bintik = 0;
        Ref<Transform> pemainJalan;
        float skalaRender = 2;
        int sampel = 8;
        float bokehKuat = 0.013f, bukaanCadangan = 3.5f;
        bool watermark = true;
        /// Width over height of the kept middle; 0 keeps the whole picture.
        float potongAspek = 0;
        /// Asked before each step; false stops the render.
        std::function<bool()> lanjut;
        /// Samples done over samples total, after each sample.
        std::function<void(float)> progres;
    };
    using Selesai = std::function<void(std::shared_ptr<Texture2D>)>;

    /// The render routine; the callback hears none when busy, without a camera,
    /// when stopped or when the device fails.
    static Routine Render(Ref<Camera> camera, Vector3 focus, Opsi opsi, Selesai done);
    /// Stops the current render.
    static void Beres();
    static bool Sibuk();
    /// The midpoint of the wheels raised 0.3 m, else the bike raised 0.6 m; zero without a bike.
    static Vector3 PusatMotor(const Transform* bike);
    /// The middle of a picture at a width-over-height aspect (the whole picture when it is narrower).
    static std::shared_ptr<Texture2D> Potong(const Texture2D& src, float aspect);
    /// Called for each made picture (the daily photo mission listens here).
    static inline std::function<void()> FotoDibuat;
};

}  // namespace zup::game
