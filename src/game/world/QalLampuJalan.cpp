#include "game/world/QalLampuJalan.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace zup::game {
namespace {

int paksa = 0;
bool adaManajer = false;

}  // namespace

void QalLampuJalan::Paksa(int level) {
    if (level <= 0 && !adaManajer) return;
    adaManajer = true;
    const int lama = paksa;
    paksa = std::max(level, 0);
    if (lama != paksa) Log::info("[LampuJalan] paksa " + std::to_string(paksa) + ", tampil " + std::to_string(LevelTampil()));
}

int QalLampuJalan::LevelPaksa() { return paksa; }

int QalLampuJalan::LevelTampil() { return std::max(paksa, LevelDunia ? std::clamp(LevelDunia(), 0, 2) : 0); }

std::shared_ptr<Texture2D> QalLampuJalan::TexHalo() {
    static std::shared_ptr<Texture2D> tex;
    if (tex) return tex;
    tex = std::make_shared<Texture2D>(64, 64, true);
    tex->setName("QalHaloLampu");
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = (x + 0.5f) / 32 - 1, dy = (y + 0.5f) / 32 - 1;
            const float t = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            tex->setPixel(x, y, Color{1, 1, 1, t * t});
        }
    tex->setWrapMode(WrapMode::Clamp);
    tex->apply();
    return tex;
}

std::shared_ptr<Mesh> QalLampuJalan::Quad() {
    static std::shared_ptr<Mesh> quad;
    if (quad) return quad;
    quad = std::make_shared<Mesh>();
    quad->setName("QalQuadLampu");
    quad->setVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}});
    quad->setNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    quad->setUv(0, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    quad->setTriangles({0, 2, 1, 2, 3, 1});
    quad->recalculateBounds();
    return quad;
}

}  // namespace zup::game
