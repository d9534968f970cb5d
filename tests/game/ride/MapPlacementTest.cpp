// Where each map's gallon depot, its destinations and the workshop plots stand, against
// the roads, start points and racing lines the map builds. The figures are the riders':
// a delivery is a ride across the map, and nothing a job or a workshop puts down stands
// where races, duels and every rider's start ride.
#include "RideFixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <queue>
#include <sstream>
#include <string>
#include <vector>

#include "game/ride/RideSceneMap.h"
#include "game/ride/WaypointCircuit.h"
#include "platform/json/JsonValue.h"
#include "platform/physics/MeshData.h"
#include "platform/physics/components/MeshCollider.h"

namespace zup::test {

namespace {

// A point on the ground seen from above. Height is dropped, so a road passing over a spot counts
// as lying on it.
struct P2 {
    float x = 0, z = 0;
};
using Tri = std::array<P2, 3>;

// A file that cannot be opened reads as empty text, which is not valid JSON, so callers test the
// result before using it.
std::optional<JsonValue> readJson(const std::string& relative) {
    std::ifstream in(std::string(ZUP_CONTENT_DIR) + "/" + relative);
    std::stringstream s;
    s << in.rdbuf();
    return JsonValue::parse(s.str());
}

// Keeps the first and third numbers: [12, 3, -40] becomes x 12, z -40. A missing value, a
// non-array or a list shorter than three gives the origin, and an entry that is not a number
// counts as 0.
P2 flat(const JsonValue* v) {
    if (!v || !v->isArray() || v->size() < 3) return {};
    return {v->at(0).asFloat().value_or(0), v->at(2).asFloat().value_or(0)};
}

float dist(P2 a, P2 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Distance from p to the nearest point of the stretch a to b. For p (3, 4), a (0, 0) and b (10,
// 0), t is 30 / 100 = 0.3, the nearest point is (3, 0) and the result is 4.
float segment(P2 p, P2 a, P2 b) {
    const float dx = b.x - a.x, dz = b.z - a.z, l = dx * dx + dz * dz;
    // The clamp keeps the nearest point between the ends. A stretch of no length takes t 0 instead
    // of dividing by zero, which gap() needs when an outline is a single point.
    const float t = l <= 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / l, 0.0f, 1.0f);
    return dist(p, {a.x + t * dx, a.z + t * dz});
}

// Counts the edges crossed on the way from p towards +x; an odd number means inside. An edge with
// both ends at the same z fails the first test, so the division never meets a zero, and a single
// point holds nothing.
bool inside(P2 p, const P2* poly, int n) {
    bool in = false;
    for (int i = 0, j = n - 1; i < n; j = i++)
        if ((poly[i].z > p.z) != (poly[j].z > p.z) &&
            p.x < (poly[j].x - poly[i].x) * (p.z - poly[i].z) / (poly[j].z - poly[i].z) + poly[i].x)
            in = !in;
    return in;
}

// Gap between two convex outlines on the ground; 0 when they touch or overlap.
float gap(const P2* a, int na, const P2* b, int nb) {
    for (int i = 0; i < na; ++i)
        if (inside(a[i], b, nb)) return 0;
    for (int i = 0; i < nb; ++i)
        if (inside(b[i], a, na)) return 0;
    // For outlines that lie apart, the shortest distance runs from a corner of one to an edge of
    // the other, so both directions are tried.
    float best = 1e9f;
    for (int i = 0; i < na; ++i)
        for (int j = 0; j < nb; ++j) {
            // The modulo joins the last corner to the first. With one corner the edge shrinks to
            // that point, so a start point can be passed as an outline of size 1.
            best = std::min(best, segment(a[i], b[j], b[(j + 1) % nb]));
            best = std::min(best, segment(b[j], a[i], a[(i + 1) % na]));
        }
    return best;
}

struct MapFacts {
    std::vector<Tri> road;
    std::vector<P2> starts, circuit;
    std::vector<P2> lanes;                    // traffic waypoints: the roads' own graph
    // links[i] lists the neighbours of lanes[i] as index and length in metres. It must have as
    // many entries as lanes, because byRoad() indexes both alike.
    std::vector<std::vector<std::pair<int, float>>> links;

    // Shortest way from a to b: along the roads' graph (joined by straight rides at both
    // ends) or straight across, whichever is shorter.
    float byRoad(P2 a, P2 b) const {
        std::vector<float> best(lanes.size(), 1e9f);
        using Q = std::pair<float, int>;
        std::priority_queue<Q, std::vector<Q>, std::greater<Q>> q;
        // Every waypoint enters the queue with its straight distance from a, so the search has no
        // single starting node. Without lanes the loops do nothing and the straight distance is
        // returned.
        for (size_t i = 0; i < lanes.size(); ++i) q.push({dist(a, lanes[i]), static_cast<int>(i)});
        while (!q.empty()) {
            auto [d, i] = q.top();
            q.pop();
            // A waypoint can be queued many times. Lengths are never negative and the queue yields
            // the smallest first, so the first visit is the shortest and later ones are skipped.
            if (d >= best[static_cast<size_t>(i)]) continue;
            best[static_cast<size_t>(i)] = d;
            for (auto [j, w] : links[static_cast<size_t>(i)]) q.push({d + w, j});
        }
        float out = dist(a, b);
        for (size_t i = 0; i < lanes.size(); ++i) out = std::min(out, best[i] + dist(lanes[i], b));
        return out;
    }
    float offLine(P2 p) const {
        float d = 1e9f;
        // The bound is written as i + 1 because size() - 1 would wrap around on an empty circuit.
        for (size_t i = 0; i + 1 < circuit.size(); ++i) d = std::min(d, segment(p, circuit[i], circuit[i + 1]));
        return d;
    }
};

// Builds the map into the scene, then gathers its facts from two sources: road triangles and race
// line from the built objects, start points and traffic graph from the map's JSON.
MapFacts facts(const std::string& map) {
    MapFacts f;
    EXPECT_TRUE(RideSceneMap::build(map)) << map;
    if (GameObject* physics = GameObject::find("PetaFisik"))
        for (MeshCollider* c : physics->getComponentsInChildren<MeshCollider>()) {
            const MeshData* m = c->sharedMesh().get();
            const Transform& t = c->transform();
            // A collider without a mesh adds nothing, and leftover indices that make no full
            // triangle are ignored.
            for (size_t i = 0; m && i + 2 < m->indices.size(); i += 3) {
                Tri tri;
                for (int k = 0; k < 3; ++k) {
                    const Vector3 w = t.transformPoint(m->vertices[m->indices[i + static_cast<size_t>(k)]]);
                    tri[static_cast<size_t>(k)] = {w.x, w.z};
                }
                f.road.push_back(tri);
            }
        }
    for (const Vector3& n : GameObject::find("Circuit")->getComponent<WaypointCircuit>()->nodes) f.circuit.push_back({n.x, n.z});
    const auto doc = readJson("Peta/" + map + ".json");
    EXPECT_TRUE(doc) << map;
    if (!doc) return f;
    f.starts.push_back(flat(doc->find("spawn")->find("position")));
    if (const JsonValue* grid = doc->find("balap")->find("grid"))
        for (size_t i = 0; i < grid->size(); ++i) f.starts.push_back(flat(grid->at(i).find("position")));
    const JsonValue* lalu = doc->find("lalulintas");
    for (size_t i = 0; lalu && i < lalu->size(); ++i) f.lanes.push_back(flat(lalu->at(i).find("pos")));
    // Sized before the links are read, since a waypoint may point to one further down the list and
    // both ends are written at once.
    f.links.resize(f.lanes.size());
    for (size_t i = 0; lalu && i < lalu->size(); ++i)
        if (const JsonValue* ke = lalu->at(i).find("ke"))
            for (size_t k = 0; k < ke->size(); ++k) {
                // An entry that is not a number becomes -1 and is dropped by the range check
                // below.
                const int j = static_cast<int>(ke->at(k).asFloat().value_or(-1));
                if (j < 0 || j >= static_cast<int>(f.lanes.size())) continue;
                const float w = dist(f.lanes[i], f.lanes[static_cast<size_t>(j)]);
                // Stored both ways, whichever end lists it: waypoint 2 naming 5 also gives 5 a
                // link to 2. If both name each other the link is held twice, which does not change
                // a shortest way.
                f.links[i].push_back({j, w});
                f.links[static_cast<size_t>(j)].push_back({static_cast<int>(i), w});
            }
    return f;
}

struct SceneObject {
    std::string name;
    P2 at;
};

// Reads the scene's JSON without building it. Objects without a name are left out, and one without
// a position lands at the origin through flat().
std::vector<SceneObject> sceneObjects(const std::string& scene) {
    std::vector<SceneObject> out;
    const auto doc = readJson("Scenes/" + scene + ".json");
    EXPECT_TRUE(doc) << scene;
    const JsonValue* objects = doc ? doc->find("objects") : nullptr;
    for (size_t i = 0; objects && i < objects->size(); ++i) {
        const JsonValue& o = objects->at(i);
        const auto name = o.find("name") ? o.find("name")->asString() : std::nullopt;
        if (name) out.push_back({std::string(*name), flat(o.find("position"))});
    }
    return out;
}

}  // namespace

TEST_F(RideTest, EachGallonDepotStandsOffTheRacingLinesAndItsDestinationsAreARideAcrossTheMap) {
    struct Case {
        const char* scene;
        const char* map;
    };
    const Case cases[] = {{"SCENEGAMEPLAY", "AreaBebas"},
                          {"InGameMabar", "AreaBebas"},
                          {"SceneGameplayBandung", "Bandung"},
                          {"InGameMabarBandung", "Bandung"},
                          {"SceneGameplaySirkuit", "Sirkuit"},
                          {"InGameMabarSirkuit", "Sirkuit"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Comes before facts(), so that its searches by name find this case's map and not the one
        // built for the case before.
        FrameLoop::reset();
        const MapFacts f = facts(c.map);
        const auto objects = sceneObjects(c.scene);
        std::vector<P2> starts = f.starts;
        std::vector<std::pair<P2, P2>> dragLines;
        // This and goals point into objects, which is const and lives as long as they do.
        const SceneObject* depot = nullptr;
        std::vector<const SceneObject*> goals;
        for (const SceneObject& o : objects) {
            if (o.name == "GalonDepot") depot = &o;
            // A prefix test: rfind from position 0 can match only at the start of the name.
            if (o.name.rfind("GalonTujuan", 0) == 0) goals.push_back(&o);
            if (o.name == "TitikMulai" || o.name.find("_Start") != std::string::npos) starts.push_back(o.at);
            // The duel strip runs 400 m on from its start, its meeting point beside it.
            if (o.name == "DragStrip") {
                // The strip runs along +z: one placed at (100, 50) gives a line to (100, 450) and
                // a meeting point at (88, 52).
                dragLines.push_back({o.at, {o.at.x, o.at.z + 400}});
                starts.push_back({o.at.x - 12, o.at.z + 2});
            }
        }
        // Judged after the whole list is read, because the depot may come after its destinations.
        // A scene with neither passes.
        if (!depot) {
            EXPECT_TRUE(goals.empty()) << "destinations without a depot";
            continue;
        }
        for (P2 s : starts) EXPECT_GE(dist(depot->at, s), 20.0f) << "depot by a start point at " << s.x << ", " << s.z;
        EXPECT_GE(f.offLine(depot->at), 20.0f) << "depot on the race line";
        for (auto [a, b] : dragLines) EXPECT_GE(segment(depot->at, a, b), 20.0f) << "depot on the duel strip";
        EXPECT_GE(goals.size(), 2u);
        for (const SceneObject* g : goals)
            EXPECT_GE(f.byRoad(depot->at, g->at), 400.0f) << g->name << " is a short ride from the depot";
    }
}

// Every rider sets off along the start straight (free ride, a race, a room's start): no parcel
// point and no gallon depot stands on its line, 200 m on from each start spot, where a rider
// holding the throttle from the start would take a job in the first seconds.
TEST_F(RideTest, NoParcelPointOrGallonDepotStandsOnTheStartStraight) {
    const std::pair<const char*, const char*> cases[] = {{"SCENEGAMEPLAY", "AreaBebas"},     {"InGameMabar", "AreaBebas"},
                                                         {"SceneGameplayBandung", "Bandung"}, {"InGameMabarBandung", "Bandung"},
                                                         {"SceneGameplaySirkuit", "Sirkuit"}, {"InGameMabarSirkuit", "Sirkuit"}};
    for (auto [scene, map] : cases) {
        SCOPED_TRACE(scene);
        const auto doc = readJson(std::string("Peta/") + map + ".json");
        ASSERT_TRUE(doc);
        std::vector<std::pair<P2, P2>> straights;
        auto straight = [&](const JsonValue* spot) {
            if (!spot) return;
            const P2 a = flat(spot->find("position"));
            // Yaw is in degrees, with 0 facing +z and 90 facing +x: a spot at (10, 5) with yaw 90
            // gives a line to (210, 5). A missing yaw counts as 0.
            const float yaw = spot->find("yaw") ? spot->find("yaw")->asFloat().value_or(0) * 3.14159265f / 180 : 0;
            straights.push_back({a, {a.x + 200 * std::sin(yaw), a.z + 200 * std::cos(yaw)}});
        };
        straight(doc->find("spawn"));
        if (const JsonValue* grid = doc->find("balap")->find("grid"))
            for (size_t i = 0; i < grid->size(); ++i) straight(&grid->at(i));
        // With no straights the distance loop below would check nothing and pass.
        ASSERT_FALSE(straights.empty());
        const auto sceneDoc = readJson(std::string("Scenes/") + scene + ".json");
        ASSERT_TRUE(sceneDoc);
        const JsonValue* objects = sceneDoc->find("objects");
        for (size_t i = 0; objects && i < objects->size(); ++i) {
            const JsonValue& o = objects->at(i);
            const JsonValue* comps = o.find("components");
            bool job = false;
            for (size_t k = 0; comps && k < comps->size(); ++k) {
                const std::string c(comps->at(k).asString().value_or(""));
                // Matches by prefix, so a component whose name merely begins this way counts as
                // well.
                job = job || c.rfind("DeliveryPoint", 0) == 0 || c.rfind("GalonDepot", 0) == 0;
            }
            if (!job) continue;
            const P2 at = flat(o.find("position"));
            // The distance is to the whole stretch, ends included: a point 10 m behind a start
            // spot fails, as does one 210 m ahead of it.
            for (auto [a, b] : straights)
                EXPECT_GE(segment(at, a, b), 20.0f) << o.find("name")->asString().value_or("") << " on the start straight";
        }
    }
}

TEST_F(RideTest, EveryWorkshopPlotLiesSixMetresOrMoreOffTheRoadsAndStartPoints) {
    const auto plots = readJson("ZupBengkel/Kavling.json");
    ASSERT_TRUE(plots);
    const JsonValue* list = plots->find("daftar");
    ASSERT_TRUE(list && list->size() > 0);
    const std::pair<const char*, const char*> maps[] = {{"kota", "AreaBebas"}, {"bandung", "Bandung"}, {"sirkuit", "Sirkuit"}};
    for (auto [key, map] : maps) {
        SCOPED_TRACE(map);
        FrameLoop::reset();
        const MapFacts f = facts(map);
        // With no road pieces the gap would stay at 1e9 and every plot would pass.
        ASSERT_FALSE(f.road.empty());
        int seen = 0;
        for (size_t i = 0; i < list->size(); ++i) {
            const JsonValue& k = list->at(i);
            if (k.find("map")->asString().value_or("") != key) continue;
            ++seen;
            const float x = k.find("x")->asFloat().value_or(0), z = k.find("z")->asFloat().value_or(0);
            const float ry = k.find("ry")->asFloat().value_or(0) * 3.14159265f / 180;
            // The 16 x 12 m build area, turned like the plot.
            P2 area[4];
            // Turns the same way as the yaw of the start spots. With ry 90, the corner (8, 6)
            // lands at x + 6, z - 8.
            const float cs = std::cos(ry), sn = std::sin(ry);
            // Listed in order around the edge, since gap() and inside() take neighbouring corners
            // as an edge.
            const float corners[4][2] = {{-8, -6}, {8, -6}, {8, 6}, {-8, 6}};
            for (int c = 0; c < 4; ++c)
                area[c] = {x + corners[c][0] * cs + corners[c][1] * sn, z - corners[c][0] * sn + corners[c][1] * cs};
            float road = 1e9f;
            for (const Tri& t : f.road) road = std::min(road, gap(area, 4, t.data(), 3));
            EXPECT_GE(road, 6.0f) << "plot at " << x << ", " << z << " by a road piece";
            for (P2 s : f.starts) EXPECT_GE(gap(area, 4, &s, 1), 6.0f) << "plot at " << x << ", " << z << " by a start";
        }
        // A map whose key matches no plot fails here instead of passing unchecked.
        EXPECT_GT(seen, 0);
    }
}

}  // namespace zup::test
