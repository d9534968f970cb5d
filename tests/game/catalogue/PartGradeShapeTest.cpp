// The stock, racing and custom grades of the parts a player compares on the bike
// (exhaust pipe, silencer, bars, rims, front and rear shocks) differ in shape, not
// only in paint: a grade that only recoloured another's model reads as the same part.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/GltfModel.h"
#include "platform/fs/Files.h"
#include "platform/json/JsonValue.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

using namespace zup;

namespace {

const char* const kGrades[] = {"STD", "RACING", "CUSTOM"};

// Every vertex of every mesh of the model, in file order.
std::vector<Vector3> shape(const std::string& model) {
    std::vector<Vector3> out;
    auto m = GltfModel::fromFile(std::string(ZUP_CONTENT_DIR) + "/Models/Motor/" + model + ".gltf");
    if (!m) return out;
    for (const auto& mesh : m->meshes())
        out.insert(out.end(), mesh->vertices().begin(), mesh->vertices().end());
    return out;
}

bool sameShape(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i].x - b[i].x) > 1e-4f || std::fabs(a[i].y - b[i].y) > 1e-4f || std::fabs(a[i].z - b[i].z) > 1e-4f)
            return false;
    return true;
}

// A JSON value written back without the members named "color": a part's build.
std::string withoutColours(const JsonValue& v) {
    if (v.isArray()) {
        std::string out = "[";
        for (size_t i = 0; i < v.size(); ++i) out += withoutColours(v.at(i)) + ",";
        return out + "]";
    }
    if (v.isObject()) {
        std::string out = "{";
        for (size_t i = 0; i < v.size(); ++i)
            if (v.keyAt(i) != "color") out += std::string(v.keyAt(i)) + ":" + withoutColours(v.at(i)) + ",";
        return out + "}";
    }
    if (const auto s = v.asString()) return std::string(*s);
    if (const auto d = v.asDouble()) return std::to_string(*d);
    return "-";
}

}  // namespace

TEST(PartGradeShape, EachGradeOfTheComparedPartsHasItsOwnShape) {
    for (const char* part : {"ExhaustPipe", "Silencer", "Stang", "Velg", "ShockDepan"}) {
        std::vector<std::vector<Vector3>> shapes;
        for (const char* grade : kGrades) {
            shapes.push_back(shape(std::string(part) + "_" + grade));
            EXPECT_FALSE(shapes.back().empty()) << part << "_" << grade;
        }
        for (size_t i = 0; i < shapes.size(); ++i)
            for (size_t j = i + 1; j < shapes.size(); ++j)
                EXPECT_FALSE(sameShape(shapes[i], shapes[j])) << part << ": " << kGrades[i] << " and " << kGrades[j];
    }
}

TEST(PartGradeShape, EachRearShockGradeIsBuiltOfItsOwnPieces) {
    std::vector<std::string> builds;
    for (const char* grade : kGrades) {
        const auto text = Files::readAll(std::string(ZUP_CONTENT_DIR) + "/Parts/ShockBelakang/SHOCKBELAKANG_" + grade + ".json");
        ASSERT_TRUE(text) << grade;
        const auto doc = JsonValue::parse(*text);
        ASSERT_TRUE(doc) << grade;
        const JsonValue* build = doc->find("template");
        ASSERT_NE(build, nullptr) << grade;
        builds.push_back(withoutColours(*build));
    }
    EXPECT_NE(builds[0], builds[1]);
    EXPECT_NE(builds[0], builds[2]);
    EXPECT_NE(builds[1], builds[2]);
}
