// The engine presets of AdvancedEngineAudio: one column of rpm and sound
// settings per kind of bike, written in one step while templates are made.

#include <cmath>
#include <optional>
#include <string>

#include "game/engine/AdvancedEngineAudio.h"
#include "platform/log/Log.h"

namespace zup::game {

namespace {

// NaN marks a gap because 0 is a real setting, as in the last column of minVolumeFloor. NaN is not
// even equal to itself, so a gap has to be detected with std::isnan; a comparison with NA would
// never match.
constexpr float NA = NAN;  // left unchanged

// Columns in the order of the presets 1..8.
struct Row {
    // A pointer to member lets one loop write many different settings. It fits float fields only,
    // which is why soundModel and isMatic are set by hand in ApplyEnginePreset.
    float AdvancedEngineAudio::*field;
    // The index is the preset number minus one, so v[0] belongs to preset 1. A row must list all
    // eight values: C++ fills left-out ones with 0, which would be applied as a setting and not
    // skipped like NA.
    float v[8];
    // The key SetSettingByName searches for. The first match wins, so it has to be unique, and
    // changing it breaks callers that pass the old text.
    const char* name;
};

// clang-format off
const Row ROWS[] = {
    {&AdvancedEngineAudio::RedlineRPM,           {9000, 12000, 8500, 12000, 12000, 12000, 12000, 12000}, "RedlineRPM"},
    {&AdvancedEngineAudio::IdleRPM,              {1500, 1800, 1400, 1000, 1000, 1000, 1000, 1000}, "IdleRPM"},
    {&AdvancedEngineAudio::MaxRPM,               {NA, NA, NA, 15000, 15000, 15000, 15000, 15000}, "MaxRPM"},
    {&AdvancedEngineAudio::rpmRiseSpeed,         {10, 18, 8, 13, 18, 15, 24, 12}, "rpmRiseSpeed"},
    {&AdvancedEngineAudio::rpmFallSpeed,         {3, 2, 2.5f, 4, 5, 4.5f, 7, 4}, "rpmFallSpeed"},
    {&AdvancedEngineAudio::audioSmoothing,       {15, 18, 12, 12, 13, 12, 11, 10}, "audioSmoothing"},
    {&AdvancedEngineAudio::maticCVTSlipRatio,    {0.88f, 0.94f, 0.84f, NA, NA, NA, NA, NA}, "maticCVTSlipRatio"},
    {&AdvancedEngineAudio::maticRevPlateau,      {0.92f, 0.96f, 0.88f, NA, NA, NA, NA, NA}, "maticRevPlateau"},
    {&AdvancedEngineAudio::maticPlateauKnee,     {0.3f, 0.3f, 0.3f, NA, NA, NA, NA, NA}, "maticPlateauKnee"},
    {&AdvancedEngineAudio::manualGearStartRatio, {NA, NA, NA, 0.3f, 0.28f, 0.3f, 0.28f, NA}, "manualGearStartRatio"},
    {&AdvancedEngineAudio::gearShiftDropRatio,   {NA, NA, NA, 0.4f, 0.42f, 0.4f, 0.42f, NA}, "gearShiftDropRatio"},
    {&AdvancedEngineAudio::clutchSlipMaxSpeed,   {NA, NA, NA, 18, 14, 13, 20, NA}, "clutchSlipMaxSpeed"},
    {&AdvancedEngineAudio::clutchSlipRatio,      {NA, NA, NA, 0.65f, 0.62f, 0.65f, 0.72f, NA}, "clutchSlipRatio"},
    {&AdvancedEngineAudio::burnoutRPMRatio,      {0.92f, 0.97f, 0.9f, 0.93f, 0.96f, 0.93f, 0.96f, 0.95f}, "burnoutRPMRatio"},
    {&AdvancedEngineAudio::upshiftDuration,      {NA, NA, NA, 0.22f, 0.2f, 0.2f, 0.16f, 0.18f}, "upshiftDuration"},
    {&AdvancedEngineAudio::downshiftBlipDuration,{NA, NA, NA, 0.18f, 0.16f, 0.16f, 0.14f, 0.15f}, "downshiftBlipDuration"},
    {&AdvancedEngineAudio::MasterVolume,         {1, 1.2f, 1, 1, 1.1f, 1.05f, 1.25f, 1}, "MasterVolume"},
    {&AdvancedEngineAudio::volRevA,              {1, 1.5f, 0.9f, 1.1f, 1.4f, 1.2f, 1.8f, 1}, "volRevA"},
    {&AdvancedEngineAudio::volRevB,              {1, 1.2f, 1.2f, 1, 1, 1.1f, 1.2f, 1}, "volRevB"},
    {&AdvancedEngineAudio::volRelA,              {0.8f, 1, 0.7f, 0.9f, 1, 0.9f, 1.3f, 0.9f}, "volRelA"},
    {&AdvancedEngineAudio::volRmbA,              {0.9f, 1.3f, 1.1f, 1.1f, 0.9f, 1.1f, 1.5f, 0.6f}, "volRmbA"},
    {&AdvancedEngineAudio::volRmbB,              {0.9f, 1.2f, 1.1f, 1, 0.9f, 1.1f, 1.4f, 0.6f}, "volRmbB"},
    {&AdvancedEngineAudio::volIdle,              {1, 0.8f, 1.1f, 1, 0.9f, 1, 0.9f, 1}, "volIdle"},
    {&AdvancedEngineAudio::volRed,               {2, 2.8f, 1.8f, 2.4f, 2.7f, 2.4f, 3.2f, 1}, "volRed"},
    {&AdvancedEngineAudio::RevAPitch,            {0.15f, 0.15f, 0.1f, 0.1f, 0.13f, 0.11f, 0.2f, 0.85f}, "RevAPitch"},
    {&AdvancedEngineAudio::RevARev,              {1.1f, 1.4f, 0.95f, 1.05f, 1.18f, 1.1f, 1.18f, 0.45f}, "RevARev"},
    {&AdvancedEngineAudio::RevBPitch,            {0.12f, 0.12f, 0.08f, 0.08f, 0.11f, 0.1f, 0.18f, 0.8f}, "RevBPitch"},
    {&AdvancedEngineAudio::RevBRev,              {1, 1.3f, 0.9f, 0.97f, 1.1f, 1.05f, 1.1f, 0.45f}, "RevBRev"},
    {&AdvancedEngineAudio::RelAPitch,            {0.12f, 0.12f, 0.08f, 0.1f, 0.12f, 0.1f, 0.17f, 0.85f}, "RelAPitch"},
    {&AdvancedEngineAudio::RelARev,              {1, 1.2f, 0.9f, 1, 1.1f, 1.03f, 1.15f, 0.35f}, "RelARev"},
    {&AdvancedEngineAudio::RmbAPitch,            {0.1f, 0.12f, 0.08f, 0.1f, 0.12f, 0.1f, 0.16f, 0.85f}, "RmbAPitch"},
    {&AdvancedEngineAudio::RmbARev,              {1, 1.2f, 0.95f, 1.05f, 1.15f, 1.05f, 1.25f, 0.3f}, "RmbARev"},
    {&AdvancedEngineAudio::RmbBPitch,            {0.1f, 0.12f, 0.08f, 0.1f, 0.12f, 0.1f, 0.16f, 0.85f}, "RmbBPitch"},
    {&AdvancedEngineAudio::RmbBRev,              {1.05f, 1.25f, 1, 1.1f, 1.2f, 1.1f, 1.35f, 0.3f}, "RmbBRev"},
    {&AdvancedEngineAudio::IdlePitch,            {0.8f, 0.85f, 0.7f, 0.75f, 0.85f, 0.8f, 0.92f, 0.95f}, "IdlePitch"},
    {&AdvancedEngineAudio::IdleRev,              {0.9f, 1, 0.85f, 0.9f, 0.95f, 0.92f, 1, 0.12f}, "IdleRev"},
    {&AdvancedEngineAudio::RedPitch,             {0.15f, 0.2f, 0.1f, 0.13f, 0.17f, 0.13f, 0.22f, 1}, "RedPitch"},
    {&AdvancedEngineAudio::RedRev,               {1.15f, 1.4f, 1, 1.15f, 1.2f, 1.15f, 1.2f, 0.05f}, "RedRev"},
    {&AdvancedEngineAudio::MberrBoostMultiplier, {1.5f, 2.2f, 1.3f, 1.7f, 1.9f, 1.8f, 2.8f, NA}, "MberrBoostMultiplier"},
    {&AdvancedEngineAudio::mberrStartRPM,        {3000, 4000, 2500, 3000, 4500, 3000, 4500, NA}, "mberrStartRPM"},
    {&AdvancedEngineAudio::mberrEndRPM,          {6500, 8000, 5500, 7500, 11000, 8000, 10500, NA}, "mberrEndRPM"},
    {&AdvancedEngineAudio::minVolumeFloor,       {0.15f, 0.25f, 0.15f, 0.2f, 0.22f, 0.2f, 0.4f, 0}, "minVolumeFloor"},
    {&AdvancedEngineAudio::jalananMasterVol,     {NA, NA, NA, NA, NA, NA, NA, 1}, "jalananMasterVol"},
};
// clang-format on

const char* presetName(EnginePreset p) {
    // With no default branch, compilers can warn when an enumerator has no name here.
    switch (p) {
        case EnginePreset::Custom: return "Custom";
        case EnginePreset::Matic_Standard: return "Matic_Standard";
        case EnginePreset::Matic_DragRace: return "Matic_DragRace";
        case EnginePreset::Matic_BigScooter: return "Matic_BigScooter";
        case EnginePreset::Manual_Standard: return "Manual_Standard";
        case EnginePreset::Manual_Sport: return "Manual_Sport";
        case EnginePreset::Manual_Underbone: return "Manual_Underbone";
        case EnginePreset::Manual_2Tak: return "Manual_2Tak";
        case EnginePreset::Jalanan_MotorMod: return "Jalanan_MotorMod";
    }
    // Reached only by a value outside the listed enumerators, for instance one cast from an
    // integer.
    return "Custom";
}

}  // namespace

// The view refers to a string literal, so it stays valid for the whole run of the program.
std::string_view enginePresetName(EnginePreset preset) { return presetName(preset); }

std::optional<EnginePreset> enginePresetFromName(std::string_view name) {
    // Names are compared with those from presetName, so each is spelled in one place only. The
    // match is exact, including upper and lower case. A preset numbered above 8 would not be found
    // until this bound is raised.
    for (int i = 0; i <= 8; ++i)
        if (name == presetName(static_cast<EnginePreset>(i))) return static_cast<EnginePreset>(i);
    return std::nullopt;
}

// Copies one column of ROWS into the component. Preset 7, for example, gives column 6: the sound
// model becomes RM6_8Layer, isMatic becomes false, RedlineRPM 12000 and rpmRiseSpeed 24, while
// maticCVTSlipRatio is NA there and keeps its value.
void AdvancedEngineAudio::ApplyEnginePreset(EnginePreset preset) {
    const int column = static_cast<int>(preset) - 1;
    // Preset 0 gives column -1 and returns before anything changes, so hand-made settings survive.
    // The check also keeps the index within the eight values of a row.
    if (column < 0 || column > 7) return;
    // The sound model first, then the rest of the column.
    soundModel = column <= 2 ? EngineSoundModel::Legacy_Brutal
                 : column <= 6 ? EngineSoundModel::RM6_8Layer
                               : EngineSoundModel::Jalanan_5Clip;
    // Column 7 matches neither branch, so the last preset leaves the gearbox kind as the component
    // had it.
    if (column <= 2) isMatic = true;
    else if (column <= 6) isMatic = false;
    // Skipped entries keep their earlier value, so the result can depend on what was applied
    // before. Preset 4 sets MaxRPM to 15000; applying preset 1 afterwards leaves it at 15000,
    // because that column has NA.
    for (const Row& row : ROWS)
        if (!std::isnan(row.v[column])) this->*row.field = row.v[column];
    // Called once after the loop, so it works from the finished column and not from a mixture of
    // old and new settings.
    CacheCalculations();
}

// Reaches only the float fields listed in ROWS; an unknown name changes nothing and returns false.
// The value is stored as given, so its range is up to the caller. A preset applied later
// overwrites it unless that column has NA for the field.
bool AdvancedEngineAudio::SetSettingByName(std::string_view name, float value) {
    for (const Row& row : ROWS) {
        if (name != row.name) continue;
        this->*row.field = value;
        // Needed after each single change as well, just as after a whole preset, to keep what it
        // computes in step with the fields.
        CacheCalculations();
        return true;
    }
    return false;
}

// The applyPreset flag works like a push button: nothing happens until it is set, and one
// validation uses it up.
void AdvancedEngineAudio::OnValidate() {
    if (!applyPreset) return;
    // Cleared before the preset is applied, so later validations do not write the column again
    // over values adjusted by hand since.
    applyPreset = false;
    ApplyEnginePreset(enginePreset);
    Log::info(std::string("[Engine] Preset '") + presetName(enginePreset) + "' applied!");
}

}  // namespace zup::game
