#pragma once
// The video recorder of one render: the camera draws into RtKamera, each
// frame is packed to I420 by the "ZupRekam/ZupRekamYuv" pass, read back and
// sent in order to the app's native encoder ("com.zup.rekam.ZupRekamVideo")
// at 30 frames per second.
#include <memory>
#include <string>
#include <utility>

namespace zup {
class JavaObject;
class Material;
class RenderTexture;
}  // namespace zup

namespace zup::game {

class ZupPerekam {
public:
    static constexpr int Fps = 30;
    ZupPerekam();
    ~ZupPerekam();
    ZupPerekam(const ZupPerekam&) = delete;
    ZupPerekam& operator=(const ZupPerekam&) = delete;

    std::shared_ptr<RenderTexture> RtKamera;
    std::string Jalur;
    std::string Galat;
    int Dikirim = 0;

    /// 1080p in the asked orientation; 720p when small is asked or the device is weak.
    static std::pair<int, int> UkuranCocok(bool portrait, bool kecil);
    bool Mulai(int w, int h, const std::string& path);
    void AmbilFrame();
    bool Selesai();
    void Batal();
    bool Gagal() const { return !Galat.empty(); }

private:
    void lepas();

    std::shared_ptr<JavaObject> encoder_;
    std::shared_ptr<RenderTexture> yuv_;
    std::unique_ptr<Material> pack_;
};

}  // namespace zup::game
