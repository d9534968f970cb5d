/*
 * Drives a spark effect and a looping sound from one shared value, the side that scrapes. On the
 * local bike update() derives that side from lean, speed and ground contact and passes changes to
 * send(); on other copies onRpc() stores the side it receives. Both routes meet in updateSparks(),
 * which runs every frame, finds the road point under that side by ray cast, moves the particles
 * there and sets the volume the sound fades towards.
 */
#include "game/ride/BikeScrapeSparks.h"

#include <algorithm>
#include <cmath>
#include "game/ride/BikeNetView.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/net/NetTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/scene/EffectRenderers.h"

namespace zup {

ParticleSystem* BikeScrapeSparks::sparks() const { return sparks_.get(); }

void BikeScrapeSparks::awake() {
    controller_ = getComponent<RodalajuBikeController>();
    if (!controller_) controller_ = getComponentInChildren<RodalajuBikeController>(true);
    if (!sparkPrefab.empty()) {
        if (GameObject* tpl = Resources::loadTemplate(sparkPrefab)) {
            // The template's rotation is kept because updateSparks() turns the object to a new
            // heading each frame and multiplies this rotation back in.
            baseLocalRot_ = tpl->transform().localRotation();
            GameObject* made = instantiate(*tpl, &transform());
            made->transform().setLocalPosition(Vector3::zero());
            made->transform().setLocalRotation(baseLocalRot_);
            // The floor keeps a zero or negative setting from giving a collapsed or mirrored
            // object.
            const float s = std::max(sparkScale, 0.001f);
            made->transform().setLocalScale({s, s, s});
            sparkObject_ = made;
            sparks_ = made->getComponentInChildren<ParticleSystem>(true);
            // Starts stopped and empty, so nothing shows until updateSparks() calls play().
            if (sparks_) sparks_->stop(ParticleStopBehavior::StopEmittingAndClear);
        }
    }
    // Volume starts at 0 to match volume_; updateSound() starts the loop and raises it.
    if (gasrukSource) {
        gasrukSource->setClip(gasrukSound);
        gasrukSource->setLoop(true);
        gasrukSource->setVolume(0);
        gasrukSource->setPitch(gasrukPitch);
    }
}

int BikeScrapeSparks::sideFor(bool grounded, float leanAngle, float maxLeanAngle, float speed) const {
    // With a maximum lean of 40 and a threshold of 0.75, scraping starts at a lean of 30. A lean
    // of 35 then gives -1 and a lean of -35 gives 1, unless balikSisi swaps them. Values exactly
    // at the lean or speed limit count as scraping.
    if (!grounded || std::fabs(leanAngle) < maxLeanAngle * leanThreshold || speed < minSpeed) return 0;
    int side = leanAngle > 0 ? -1 : 1;
    if (balikSisi) side = -side;
    return side;
}

void BikeScrapeSparks::onDestroy() { calls_.release(gameObject()); }

void BikeScrapeSparks::update() {
    if (calls_.stale(gameObject())) {
        // The handlers hold a Ref instead of a bare pointer and test it on each call, so a message
        // arriving after this component is gone does nothing.
        Ref<BikeScrapeSparks> self = this;
        calls_.bind(
            gameObject(), {"RPC_Gasruk"},
            [self](const std::string& m, const NetArray& args, const NetMessageInfo& info) {
                if (BikeScrapeSparks* s = self.get()) s->onRpc(m, args, info);
            },
            [self](int actor) {
                if (BikeScrapeSparks* s = self.get()) s->onPlayerEnteredRoom(actor);
            });
    }
    const float dt = Time::deltaTime();
    const RodalajuBikeController* c = controller_.get();
    // Copies that are not local skip this block and keep the side onRpc() stored.
    if (c && BikeNetView::isLocal(gameObject())) {
        const int side = sideFor(c->bikeIsGrounded, c->currentLeanAngle, c->bikeSettings.maxLeanAngle,
                                 c->localBikeVelocity.magnitude());
        if (side != sisi_) {
            sisi_ = side;
            send(side);
        }
    }
    updateSparks(dt);
}

void BikeScrapeSparks::send(int side) {
    BikeNetView* view = BikeNetView::of(gameObject());
    if (!view || view->viewId() == 0 || !view->isMine()) return;
    if (side == sisiTerkirim_) return;
    const float now = Time::time();
    // The cooldown limits only messages that start or swap a scrape. A return to 0 passes at once,
    // so other copies don't go on sparking for its length.
    if (side != 0 && now - lastSyncTime_ < syncCooldown) return;
    sisiTerkirim_ = side;
    lastSyncTime_ = now;
    view->sendToOthers("RPC_Gasruk", {NetValue(static_cast<int32_t>(side))});
}

void BikeScrapeSparks::onPlayerEnteredRoom(int actor) {
    BikeNetView* view = BikeNetView::of(gameObject());
    if (!view || view->viewId() == 0 || !view->isMine()) return;
    // Sends the current side directly, past the cooldown and the repeat check in send(), since the
    // newcomer received none of the earlier messages.
    view->sendToPlayer(actor, "RPC_Gasruk", {NetValue(static_cast<int32_t>(sisi_))});
}

void BikeScrapeSparks::onRpc(const std::string& method, const NetArray& args, const NetMessageInfo& info) {
    if (method != "RPC_Gasruk") return;
    const BikeNetView* view = BikeNetView::of(gameObject());
    // Only the bike's own rider says which side of it scrapes.
    if (!view || view->controllerActor() < 0 || info.senderActor != view->controllerActor()) {
        Log::warning("[Gasruk] call from actor " + std::to_string(info.senderActor) + " for a bike it does not own, dropped");
        return;
    }
    // No argument and an argument that is not an integer both end up as an empty optional, which
    // the next test rejects.
    const auto side = args.empty() ? std::nullopt : args[0].asInt();
    if (!side || *side < -1 || *side > 1) {
        Log::warning("[Gasruk] bad side value, dropped");
        return;
    }
    sisi_ = *side;
}

void BikeScrapeSparks::updateSparks(float dt) {
    ParticleSystem* ps = sparks_.get();
    if (sisi_ == 0) {
        if (ps && ps->isEmitting()) ps->stop();
        // Forgets the road point, so the next scrape can't begin at the place where the last one
        // ended.
        adaTitikValid_ = false;
        // Called on idle frames too, because the fade-out needs many calls to finish.
        updateSound(0, dt);
        return;
    }
    const RodalajuBikeController* c = controller_.get();
    const Transform* leanPivot = c && c->bikeReferences.LeanTransform ? c->bikeReferences.LeanTransform.get() : &transform();
    const Vector3 start = transform().position() + Vector3::up() * rayStartHeight +
                          leanPivot->right() * (sideOffset * static_cast<float>(sisi_));
    const uint32_t mask = c ? c->bikeSettings.drivableLayerMask : PhysicsLayers::kAllLayers;
    // With a start height of 1 and a distance of 3 the ray reaches 2 below the object. A miss, or
    // a hit on the bike's own collider, leaves the previous point in use, so short gaps don't
    // interrupt the sparks.
    if (auto hit = RidePhysics::world().raycast(Ray{start, Vector3::down()}, rayDistance,
                                                QueryFilter{mask, QueryTriggerInteraction::Ignore});
        hit && !(c && c->bikeReferences.BikeRb && hit->collider && c->bikeReferences.BikeRb->owns(hit->collider))) {
        titikTerakhir_ = hit->point + hit->normal * groundLift;
        adaTitikValid_ = true;
    }
    // No road has been found since this scrape began, so there is nowhere to put the sparks.
    if (!adaTitikValid_) {
        if (ps && ps->isEmitting()) ps->stop();
        updateSound(0, dt);
        return;
    }
    if (GameObject* obj = sparkObject_.get()) {
        Transform& t = obj->transform();
        const bool emitting = ps && ps->isEmitting();
        // Only sparks already emitting glide; a new burst jumps straight to its point instead of
        // sweeping across from the old one. The exponential share keeps the glide alike at
        // different frame rates: with smoothing 18 and a 1/60 s frame it covers about 26% of the
        // gap.
        if (emitting && posSmoothing > 0.01f) {
            const float share = Mathf::clamp01(1 - std::exp(-posSmoothing * dt));
            t.setPosition(Vector3::lerp(t.position(), titikTerakhir_, share));
        } else {
            t.setPosition(titikTerakhir_);
        }
        const Transform* heading = c && c->bikeReferences.Rotator ? c->bikeReferences.Rotator.get() : leanPivot;
        Vector3 f = heading->forward();
        f.y = 0;
        // A heading that points almost straight up or down has no usable flat part, and
        // lookRotation needs a direction with length, so the up axis stands in.
        if (f.magnitude() < 0.01f) f = heading->up();
        t.setRotation(Quaternion::lookRotation(f, Vector3::up()) * baseLocalRot_);
    }
    if (ps && !ps->isEmitting()) ps->play();
    updateSound(gasrukVolume, dt);
}

void BikeScrapeSparks::updateSound(float target, float dt) {
    AudioSource* src = gasrukSource.get();
    // gasrukFade is the time for a full change of 1, so at 0.12 s reaching a volume of 0.7 takes
    // about 0.084 s. Tiny settings take the large fixed rate and avoid a division by zero.
    const float step = gasrukFade <= 0.001f ? 1000 * dt : dt / gasrukFade;
    volume_ = Mathf::moveTowards(volume_, target, step);
    // The volume is tracked before this test, so soundVolume() is right without a source as well.
    if (!src) return;
    src->setPitch(gasrukPitch);
    if (target > 0.001f && !src->isPlaying()) src->play();
    src->setVolume(volume_);
    // Stops only after the fade has reached silence, so the loop isn't cut off while audible.
    if (target <= 0.001f && volume_ <= 0.001f && src->isPlaying()) src->stop();
}

}  // namespace zup
