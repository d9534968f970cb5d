#pragma once
// The part of an adjuster panel that edits one stored record of a part on the
// garage's bike: the bike and part type being edited, the record's side key,
// the record itself, its tabs as a table of the record's fields, and the
// store's calls (`Setelan` gives Isi, Kosong, Kunci, Simpan, HapusPratinjau).
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/catalogue/MotorModManager.h"
#include "game/fitment/PanelPenyetel.h"

namespace zup::game {

template <class Setelan>
class PanelPenyetelMotor : public PanelPenyetel {
public:
    using Medan = float Setelan::Isi::*;
    /// The tabs both record panels open with; the eighth is each panel's own.
    static constexpr int J_KELUAR = 0, J_NAIK = 1, J_MAJU = 2, J_PUTAR = 3, J_MIRING = 4, J_BELOK = 5, J_UKURAN = 6;

protected:
    /// `label`, `langkah`, `medan`: each tab's name, slider step and the record's field it moves.
    PanelPenyetelMotor(MotorPartType tipe, std::string sisi, const std::vector<std::string>& label,
                       const std::array<float, 8>& langkah, const std::array<Medan, 8>& medan)
        : _tipe(tipe), _sisi(std::move(sisi)), _label(label), _langkah(langkah), _medan(medan) {}

    const std::vector<std::string>& LabelTab() const override { return _label; }
    float LangkahTab(int j) const override { return _langkah[static_cast<size_t>(std::clamp(j, 0, 7))]; }

    float Nilai(int j) const override { return _isi.*_medan[indeks(j)]; }
    void SetNilai(int j, float v) override { _isi.*_medan[indeks(j)] = v; }
    void HapusPratinjau() override { Setelan::HapusPratinjau(); }
    void IsiBawaan() override { _isi = Setelan::Kosong(); }
    bool SimpanIsi() override {
        Setelan::Simpan(IdMotor(), _sisi, _isi);
        return true;
    }
    bool AdaTarget() const override { return static_cast<bool>(_mm); }
    std::string Tersimpan() const override { return IsiKunci(Setelan::Kunci(IdMotor(), _sisi)); }
    std::string IdMotor() const override {
        const MotorModManager* mm = _mm.get();
        return mm ? mm->motorIDString : std::string();
    }
    MotorPartType TipeCadangan() const override { return _tipe; }
    bool MasihSah() override { return JagaSlot(_mm.get(), _tipe); }
    void Lupakan() override { _mm = nullptr; }

    Ref<MotorModManager> _mm;
    MotorPartType _tipe;
    std::string _sisi;
    typename Setelan::Isi _isi;

private:
    /// Out of range reads the last tab's field, as a missing tab has no slider of its own.
    static size_t indeks(int j) { return static_cast<size_t>(j < 0 || j > 7 ? 7 : j); }

    const std::vector<std::string>& _label;
    std::array<float, 8> _langkah;
    std::array<Medan, 8> _medan;
};

}  // namespace zup::game
