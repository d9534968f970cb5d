/*
 * Keeps two looping voices running and shapes them on each update from the drive's state: engine
 * speed sets the pitch of one, tyre slip the volume of the other. Silence is made with volume 0,
 * not by stopping a voice.
 */
#include "platform/vehicle/VehicleSound.h"

#include <algorithm>

#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/VehicleDrive.h"

namespace zup {

float VehicleSound::enginePitch(float engineSpeed) const {
    return idlePitch + std::clamp(engineSpeed, 0.0f, 1.0f) * (topPitch - idlePitch);
}

// Silent up to a slip of 0.25 and full from 0.75: slip 0.5 gives half of maxVolume.
float VehicleSound::tyreVolume(float slip) const {
    // Grip slips a little all the time; only a real skid is heard.
    return maxVolume * std::clamp((slip - 0.25f) / 0.5f, 0.0f, 1.0f);
}

void VehicleSound::start() {
    if (!drive) drive = gameObject().getComponentInChildren<VehicleDrive>(true);
    if (AudioSourceComponent* e = engineSource.get()) {
        e->setLoop(true);
        e->setVolume(maxVolume);
        if (!e->isPlaying()) e->play();
    }
    if (AudioSourceComponent* t = tyreSource.get()) {
        t->setLoop(true);
        t->setVolume(0);
        if (!t->isPlaying()) t->play();
    }
}

void VehicleSound::update() {
    const VehicleDrive* d = drive.get();
    const bool jalan = d && d->engineOn();
    if (AudioSourceComponent* e = engineSource.get()) {
        e->setPitch(enginePitch(d ? d->engineSpeed() : 0));
        e->setVolume(jalan ? maxVolume : 0);
    }
    if (AudioSourceComponent* t = tyreSource.get()) t->setVolume(d ? tyreVolume(d->tyreSlip()) : 0);
}

// No update follows to lower the volume, so a skid in progress is silenced here.
void VehicleSound::onDisable() {
    if (AudioSourceComponent* t = tyreSource.get()) t->setVolume(0);
}

}  // namespace zup
