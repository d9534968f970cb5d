// Reading and writing a record document of about 1 MB.

#include <benchmark/benchmark.h>

#include <random>

#include "platform/json/JsonMath.h"
#include "platform/json/JsonRecord.h"

namespace {

using namespace zup;

// Builds one pseudo-random document of nested records and times turning it into JSON text and
// parsing that text back. Each record lists its keys and member pointers in jsonFields, which
// toJson and parseJson are given through the record type. Both benchmarks take the same cached
// document and fetch it before their timed loops, so generating it is not measured.
struct Part {
    std::string id;
    Vector3 pos;
    Quaternion rot;
    Vector3 scale{1, 1, 1};
    int sumber = 0;
    bool hidden = false;
    std::vector<int> links;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("id", &Part::id),         jsonField("pos", &Part::pos),
                          jsonField("rot", &Part::rot),       jsonField("scale", &Part::scale),
                          jsonField("sumber", &Part::sumber), jsonField("hidden", &Part::hidden),
                          jsonField("links", &Part::links)};
    }
};

struct Document {
    std::string owner;
    std::vector<Part> parts;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("owner", &Document::owner), jsonField("parts", &Document::parts)};
    }
};

// The fixed seed repeats the same generator sequence on each run, keeping timings comparable. Ids
// may repeat; scale and hidden keep their defaults.
Document makeDocument(std::size_t targetBytes) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(-1, 1);
    Document doc;
    doc.owner = "pemain";
    std::size_t estimate = 0;
    while (estimate < targetBytes) {
        Part p;
        p.id = "part_" + std::to_string(rng() % 100000);
        // Braced initialisers are evaluated left to right, so the order of draws is fixed.
        p.pos = {unit(rng) * 3, unit(rng), unit(rng) * 2};
        p.rot = {unit(rng), unit(rng), unit(rng), unit(rng)};
        p.sumber = static_cast<int>(rng() % 4);
        p.links = {static_cast<int>(rng() % 500), static_cast<int>(rng() % 500)};
        doc.parts.push_back(p);
        // Counts a flat 230 bytes per part instead of measuring text: a target of 1048576 gives
        // 4560 parts.
        estimate += 230;
    }
    return doc;
}

const Document& document() {
    static const Document doc = makeDocument(1 << 20);
    return doc;
}

void BM_JsonWriteRecord1MB(benchmark::State& state) {
    const Document& doc = document();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = toJson(doc);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["document_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_JsonWriteRecord1MB)->Unit(benchmark::kMillisecond);

void BM_JsonReadRecord1MB(benchmark::State& state) {
    const std::string text = toJson(document());
    for (auto _ : state) {
        // The parsed document is also destroyed within the iteration, so freeing it is timed too.
        auto doc = parseJson<Document>(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonReadRecord1MB)->Unit(benchmark::kMillisecond);

}  // namespace
