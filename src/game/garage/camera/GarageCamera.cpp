#include "game/garage/camera/GarageCamera.h"

#include <utility>

namespace zup::game {
namespace {

struct Terdaftar {
    int id;
    GarageCamera::Bebas operasi;
};

std::vector<Terdaftar>& kamera() {
    static std::vector<Terdaftar> daftar;
    return daftar;
}

int idBerikut = 1;

}  // namespace

int GarageCamera::Daftar(Bebas operasi) {
    kamera().push_back({idBerikut, std::move(operasi)});
    return idBerikut++;
}

void GarageCamera::Lepas(int id) {
    auto& d = kamera();
    std::erase_if(d, [id](const Terdaftar& t) { return t.id == id; });
}

bool GarageCamera::PutarKeliling(float derajat) {
    bool diambil = false;
    for (auto t : kamera())
        if (t.operasi.putarKeliling && t.operasi.putarKeliling(derajat)) diambil = true;
    return diambil;
}

void GarageCamera::NaikTurunBebas(float derajat) {
    for (auto t : kamera())
        if (t.operasi.naikTurun) t.operasi.naikTurun(derajat);
}

void GarageCamera::ZoomBebas(float faktor) {
    for (auto t : kamera())
        if (t.operasi.zoom) t.operasi.zoom(faktor);
}

void GarageCamera::ResetBebas() {
    for (auto t : kamera())
        if (t.operasi.reset) t.operasi.reset();
}

}  // namespace zup::game
