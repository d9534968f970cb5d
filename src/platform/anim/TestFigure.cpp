/*
 * Builds a test character from a JSON description, registers it as a template, and can spawn it,
 * give it a limb and head rig, or stage it in a small scene. build() makes the bones first, then
 * the body from a glTF model or from primitive pieces, then any extra meshes, and adds the
 * Animator last. spawn() relies on that order, taking a template without an Animator as a failed
 * build. stagePosedScene() starts from spawn(), while addLimbRig() works on any figure whose
 * Animator reports a human skeleton.
 */
#include "platform/anim/TestFigure.h"

#include <map>
#include <optional>

#include "platform/anim/AnimationResources.h"
#include "platform/anim/GltfModel.h"
#include "platform/anim/Animator.h"
#include "platform/anim/MultiAimConstraint.h"
#include "platform/anim/Rig.h"
#include "platform/anim/RigBuilder.h"
#include "platform/anim/SkinnedMeshBuilder.h"
#include "platform/anim/TwoBoneIKConstraint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup {
namespace {

// Needs an array of exactly n numbers. A wrong type or length leaves out untouched, but a bad
// element part way leaves the ones before it written.
bool vec(const JsonValue* v, size_t n, float* out) {
    if (!v || !v->isArray() || v->size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        auto f = v->at(i).asFloat();
        if (!f) return false;
        out[i] = *f;
    }
    return true;
}

// A missing key and a value that isn't a string both give an empty string, which the callers treat
// as not set.
std::string str(const JsonValue& o, std::string_view key) {
    const JsonValue* v = o.find(key);
    auto s = v ? v->asString() : std::nullopt;
    return s ? std::string(*s) : std::string{};
}

// Returns false so that build() can log and leave in one statement.
bool fail(const std::string& why) {
    Log::error("[Anim] test figure: " + why);
    return false;
}

std::shared_ptr<Mesh> primitive(const std::string& shape) {
    if (shape == "cube") return MeshPrimitives::cube();
    if (shape == "sphere") return MeshPrimitives::sphere(12, 8);
    if (shape == "capsule") return MeshPrimitives::capsule(12);
    if (shape == "cylinder") return MeshPrimitives::cylinder(12);
    return nullptr;
}

// The smooth body from a glTF model: its skinned mesh, with each joint bound by
// name to the figure's bone. False (logged) when the model cannot serve.
bool attachModelBody(const std::string& path, GameObject& root, SkinnedMeshRenderer& skin) {
    auto model = GltfModel::load(path);
    if (!model) {
        Log::warning("[Anim] test figure: no body model \"" + path + "\"; using its pieces");
        return false;
    }
    for (const GltfModel::Node& n : model->nodes()) {
        // Only the first node that has both a mesh and a skin is used; later ones are ignored.
        if (n.mesh < 0 || n.skin < 0) continue;
        std::vector<Transform*> bones;
        for (int j : model->skins()[static_cast<size_t>(n.skin)].joints) {
            const std::string& name = model->nodes()[static_cast<size_t>(j)].name;
            // Joints are matched by the full object name, so the model's names must include the
            // prefix that build() puts on the bones. The list keeps the skin's joint order,
            // because the vertex weights refer to bones by that position.
            Transform* bone = root.transform().findDeep(name);
            if (!bone) {
                Log::warning("[Anim] test figure: body model joint " + name + " is not a bone of the figure");
                // One unmatched joint rejects the whole model. Nothing has been attached yet, so
                // the caller can go on to build the body from pieces on the same renderer.
                return false;
            }
            bones.push_back(bone);
        }
        SkinnedMeshes::attach(skin, model->meshes()[static_cast<size_t>(n.mesh)], bones);
        skin.setSharedMaterials(model->meshMaterials(n.mesh));
        return true;
    }
    Log::warning("[Anim] test figure: body model \"" + path + "\" has no skinned mesh");
    return false;
}

// A piece on a bone from its description; none when the bone or shape is unknown.
std::optional<SkinnedPiece> pieceFrom(const JsonValue& part, const std::map<std::string, Transform*>& byName) {
    if (!part.isObject()) return std::nullopt;
    auto bone = byName.find(str(part, "bone"));
    auto mesh = primitive(str(part, "shape"));
    float c[3], s[3], rot[3] = {0, 0, 0}, col[4] = {1, 1, 1, 1};
    // Bone, shape, center and size are required; the rotation and color read below are optional
    // and start from no turn and opaque white.
    if (bone == byName.end() || !mesh || !vec(part.find("center"), 3, c) || !vec(part.find("size"), 3, s)) return std::nullopt;
    vec(part.find("rotation"), 3, rot);
    vec(part.find("color"), 4, col);
    SkinnedPiece piece;
    piece.mesh = mesh;
    piece.bone = bone->second;
    // Applied to a vertex as scale, then rotation, then translation, so size stretches the piece
    // along its own axes before it is turned and moved.
    piece.placement = Matrix4x4::trs({c[0], c[1], c[2]}, Quaternion::euler(rot[0], rot[1], rot[2]), {s[0], s[1], s[2]});
    piece.color = Color{col[0], col[1], col[2], col[3]};
    // A blendTo that is absent or names no known bone leaves the piece rigid on its one bone,
    // without an error.
    if (auto blend = byName.find(str(part, "blendTo")); blend != byName.end()) piece.blendBone = blend->second;
    return piece;
}

}  // namespace

// On false, objects made before the failure stay under root, and no Animator has been added by
// this call.
bool TestFigure::build(GameObject& root, std::string_view json) {
    auto doc = JsonValue::parse(json);
    if (!doc || !doc->isObject()) return fail("not a JSON object");
    const std::string prefix = str(*doc, "prefix");
    const JsonValue* bones = doc->find("bones");
    const JsonValue* parts = doc->find("parts");
    // Both arrays are required even when a model supplies the body, because the pieces are the
    // fallback.
    if (!bones || !bones->isArray() || !parts || !parts->isArray()) return fail("needs \"bones\" and \"parts\"");

    std::map<std::string, Transform*> byName;
    for (size_t i = 0; i < bones->size(); ++i) {
        const JsonValue& b = bones->at(i);
        const std::string name = b.isObject() ? str(b, "name") : "";
        const std::string parent = b.isObject() ? str(b, "parent") : "";
        float p[3];
        // The name test comes first for a reason: an entry that isn't an object has an empty name,
        // so find() is never called on it.
        if (name.empty() || !vec(b.find("position"), 3, p)) return fail("bone " + std::to_string(i) + " needs a name and a position");
        Transform* parentT = &root.transform();
        // Bones must be listed parents first, since a parent is looked up among those already
        // made. A bone without a parent hangs directly under root.
        if (!parent.empty()) {
            auto it = byName.find(parent);
            if (it == byName.end()) return fail("bone " + name + " comes before its parent " + parent);
            parentT = it->second;
        }
        GameObject* go = GameObject::create(prefix + name, parentT);
        go->transform().setLocalPosition({p[0], p[1], p[2]});
        // The key is the name without the prefix, so parents and parts in the JSON refer to bare
        // names. If a name is repeated, later lookups find the last bone that used it.
        byName[name] = &go->transform();
    }

    GameObject* body = GameObject::create("Body", &root.transform());
    auto* skin = body->addComponent<SkinnedMeshRenderer>();
    const std::string modelPath = str(*doc, "model");
    // An empty path skips the model without a message; a model that can't be used logs a warning
    // and falls through to the pieces.
    if (modelPath.empty() || !attachModelBody(modelPath, root, *skin)) {
        // The pieces on their bones, when there is no smooth body to show.
        SkinnedMeshBuilder builder(body->transform());
        for (size_t i = 0; i < parts->size(); ++i) {
            const JsonValue& part = parts->at(i);
            if (!part.isObject()) return fail("part " + std::to_string(i) + " is not an object");
            auto bone = byName.find(str(part, "bone"));
            if (bone == byName.end()) return fail("part " + std::to_string(i) + " names no known bone");
            auto mesh = primitive(str(part, "shape"));
            if (!mesh) return fail("part " + std::to_string(i) + " has an unknown shape");
            float c[3], s[3], rot[3] = {0, 0, 0}, col[4] = {1, 1, 1, 1};
            if (!vec(part.find("center"), 3, c) || !vec(part.find("size"), 3, s))
                return fail("part " + std::to_string(i) + " needs a center and a size");
            vec(part.find("rotation"), 3, rot);
            vec(part.find("color"), 4, col);
            SkinnedPiece piece;
            piece.mesh = mesh;
            piece.bone = bone->second;
            piece.placement =
                Matrix4x4::trs({c[0], c[1], c[2]}, Quaternion::euler(rot[0], rot[1], rot[2]), {s[0], s[1], s[2]});
            piece.color = Color{col[0], col[1], col[2], col[3]};
            if (auto blend = byName.find(str(part, "blendTo")); blend != byName.end()) piece.blendBone = blend->second;
            if (const JsonValue* shapes = part.find("blendShapes"); shapes && shapes->isObject()) {
                // An amount that isn't a number counts as 0, so the shape still exists but this
                // piece doesn't swell.
                for (size_t k = 0; k < shapes->size(); ++k)
                    piece.swell.emplace_back(std::string(shapes->keyAt(k)), shapes->at(k).asFloat().value_or(0));
            }
            builder.add(std::move(piece));
        }
        auto built = builder.build(root.name() + "_Body");
        if (!built.mesh) return fail("no pieces");
        SkinnedMeshes::attach(*skin, built.mesh, built.bones);
        skin->setSharedMaterials(built.materials);
    }
    // These bounds come from the undeformed mesh and don't follow the animation, hence the added
    // room. Either branch above has attached a mesh by the time this line reads it.
    skin->fixedLocalBounds = skin->mesh->bounds();
    skin->fixedLocalBounds.extents += Vector3{0.3f, 0.3f, 0.3f};  // room for poses

    // Extra skinned meshes drawn from pieces whatever the body is (hands with their own fingers),
    // after the body so the body stays the figure's first skinned mesh.
    if (const JsonValue* meshes = doc->find("meshes"); meshes && meshes->isArray()) {
        for (size_t m = 0; m < meshes->size(); ++m) {
            const JsonValue& entry = meshes->at(m);
            // Checking isObject() first keeps find() away from entries of another type; they end
            // in the error below through the null pieces.
            const JsonValue* pieces = entry.isObject() ? entry.find("parts") : nullptr;
            const std::string name = entry.isObject() ? str(entry, "name") : "";
            if (name.empty() || !pieces || !pieces->isArray()) return fail("mesh " + std::to_string(m) + " needs a name and parts");
            GameObject* go = GameObject::create(name, &root.transform());
            SkinnedMeshBuilder builder(go->transform());
            for (size_t i = 0; i < pieces->size(); ++i) {
                auto piece = pieceFrom(pieces->at(i), byName);
                // Unlike a bad body model, a single bad piece here fails the whole figure.
                if (!piece) return fail("mesh " + name + " part " + std::to_string(i) + " is not a known bone, shape, centre and size");
                builder.add(std::move(*piece));
            }
            auto built = builder.build(name);
            if (!built.mesh) return fail("mesh " + name + " has no pieces");
            auto* r = go->addComponent<SkinnedMeshRenderer>();
            SkinnedMeshes::attach(*r, built.mesh, built.bones);
            r->setSharedMaterials(built.materials);
            r->fixedLocalBounds = built.mesh->bounds();
            r->fixedLocalBounds.extents += Vector3{0.3f, 0.3f, 0.3f};
        }
    }

    // Added only after all the meshes succeeded, so its presence on the template tells spawn()
    // that the build finished.
    auto* animator = root.addComponent<Animator>();
    const std::string controller = str(*doc, "controller");
    if (!controller.empty()) animator->setControllerPath(controller);
    return true;
}

void TestFigure::registerTemplate() {
    AnimationResources::install();
    // The callback can't report failure itself: it ignores the result of build(), and a figure
    // that failed shows only by its missing Animator and the logged error.
    Resources::registerTemplate(kTemplatePath, [](GameObject& root) {
        auto text = Resources::load<TextAsset>(kTemplatePath);
        if (!text) {
            Log::error(std::string("[Anim] test figure data \"") + kTemplatePath + "\" not found");
            return;
        }
        build(root, text->text());
    });
}

GameObject* TestFigure::spawn(const Vector3& position, const Quaternion& rotation) {
    // Registers the template on first use, so callers needn't call registerTemplate() beforehand.
    if (!Resources::hasTemplate(kTemplatePath)) registerTemplate();
    GameObject* t = Resources::loadTemplate(kTemplatePath);
    if (!t || !t->getComponent<Animator>()) return nullptr;
    // The caller gets an instance, so renaming or rigging it leaves the shared template alone.
    GameObject* figure = instantiate(*t, position, rotation);
    figure->setName("ZupFigure");
    return figure;
}

// Returns an untouched LimbRig when the figure has no Animator or isn't human, so callers should
// check rig before using the rest. Each successful call makes another rig object and layer, so it
// is meant to run once per figure.
TestFigure::LimbRig TestFigure::addLimbRig(GameObject& figure) {
    LimbRig out;
    Animator* animator = figure.getComponent<Animator>();
    if (!animator || !animator->isHuman()) return out;
    GameObject* rigObject = GameObject::create("Rig", &figure.transform());
    out.rig = rigObject->addComponent<Rig>();
    auto* builder = figure.getComponent<RigBuilder>();
    // An existing RigBuilder is reused, and the new rig is solved after the layers it already
    // holds.
    if (!builder) builder = figure.addComponent<RigBuilder>();
    builder->addLayer(out.rig);

    auto limb = [&](const char* name, HumanBone tipRole, const Vector3& hintShift, Transform*& target) {
        Transform* tip = animator->boneTransform(tipRole);
        GameObject* go = GameObject::create(name, &rigObject->transform());
        auto* ik = go->addComponent<TwoBoneIKConstraint>();
        // Must come before the hint is placed, because it fills in ik->mid, from which the hint's
        // position is measured.
        ik->setupFromTip(*tip);
        GameObject* t = GameObject::create(std::string(name) + "_target", &rigObject->transform());
        // The target starts exactly on the tip, so turning the rig on doesn't pull the limb away
        // from its current pose.
        t->transform().setPositionAndRotation(tip->position(), tip->rotation());
        GameObject* h = GameObject::create(std::string(name) + "_hint", &rigObject->transform());
        // The shift is given in the figure's axes and turned with it: on a figure facing 180
        // degrees about, {0, 0, 0.4} becomes {0, 0, -0.4} in the world. It is not scaled with the
        // figure.
        h->transform().setPosition(ik->mid->position() + figure.transform().rotation() * hintShift);
        ik->target = &t->transform();
        ik->hint = &h->transform();
        target = &t->transform();
        return ik;
    };
    // The hints set which way the joints bend: behind the figure for the elbows, in front of it
    // for the knees.
    out.leftHand = limb("LeftHandIK", HumanBone::LeftHand, {0, 0, -0.3f}, out.leftHandTarget);
    out.rightHand = limb("RightHandIK", HumanBone::RightHand, {0, 0, -0.3f}, out.rightHandTarget);
    out.leftFoot = limb("LeftFootIK", HumanBone::LeftFoot, {0, 0, 0.4f}, out.leftFootTarget);
    out.rightFoot = limb("RightFootIK", HumanBone::RightFoot, {0, 0, 0.4f}, out.rightFootTarget);

    Transform* head = animator->boneTransform(HumanBone::Head);
    GameObject* aim = GameObject::create("HeadAim", &rigObject->transform());
    out.head = aim->addComponent<MultiAimConstraint>();
    GameObject* look = GameObject::create("LookTarget", &rigObject->transform());
    // Two units straight ahead of the head along the figure's forward direction, so there is a
    // clear direction to look in from the start.
    look->transform().setPosition(head->position() + figure.transform().forward() * 2.0f);
    out.head->constrainedObject = head;
    out.head->sourceObjects.push_back({&look->transform(), 1});
    // Expresses the figure's forward direction in the head bone's own space, whichever way that
    // bone's axes lie. The aim then matches the look target at setup and the head needs no turn
    // until the target moves. It depends on the head's current rotation, so the head should be
    // facing forward when this is called.
    out.head->aimAxis = Quaternion::inverse(head->rotation()) * figure.transform().forward();
    // The head may turn at most 70 degrees from its animated pose, even when the target goes
    // behind the figure.
    out.head->minLimit = -70;
    out.head->maxLimit = 70;
    out.lookTarget = &look->transform();
    return out;
}

GameObject* TestFigure::stagePosedScene() {
    // The camera stands at negative z, so 180 degrees would face it squarely; 160 shows the figure
    // 20 degrees off.
    GameObject* figure = spawn({0, 0, 0}, Quaternion::euler(0, 160, 0));
    if (!figure) return nullptr;
    auto* animator = figure->getComponent<Animator>();
    animator->play("Idle", 0, 0.25f);
    animator->play("Lambai", 1, 0.3f);
    // Poses the bones now with no time passing; the bounds below are measured from that pose, so
    // this has to come first.
    animator->evaluate(0);
    // This finds the body, as build() creates it ahead of the extra meshes.
    if (auto* skin = figure->getComponentInChildren<SkinnedMeshRenderer>()) {
        // Weights run from 0 to 100, so this is 30 percent of the swell. A body without the shape,
        // such as one from a model, is left as it is. It is set before the bounds so that they
        // include the swelling.
        SkinnedMeshes::setBlendShapeWeight(*skin, "Gemuk", 30);
        SkinnedMeshes::refreshBounds(*skin, 0.3f);
    }

    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    auto* camera = cam->addComponent<Camera>();
    camera->clearFlags = ClearFlags::SolidColor;
    camera->backgroundColor = Color{0.55f, 0.7f, 0.85f, 1};
    camera->fieldOfView = 40;
    cam->transform().setPosition({0, 1.05f, -3.6f});
    // Looks at a point 0.1 below the camera's height and 3.6 away, which tilts the view down very
    // slightly.
    cam->transform().lookAt(Vector3{0, 0.95f, 0});

    GameObject* sun = GameObject::create("Sun");
    auto* light = sun->addComponent<Light>();
    light->type = LightType::Directional;
    light->intensity = 1.1f;
    sun->transform().setRotation(Quaternion::euler(45, 20, 0));
    return figure;
}

}  // namespace zup
