// Holding the throttle for a minute from each riding map's start without steering: the
// bike leaves the circuit at the first bend and rides on over the field, the city or the
// circuit's grass to the sea or the map's edge. Its speed never passes its own top speed,
// and every time it leaves the map it is back on the road within five seconds.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "GameRun.h"

using namespace zup::test;

TEST(GasLurusRun, SixtySecondsOfThrottleStayUnderTopSpeedAndOnTheMap) {
    const auto dir = freshDir("zup-gas-lurus-");
    struct Run {
        const char* script;
        std::string log;
        int status = -1;
    };
    std::vector<Run> runs = {{"gas-lurus-bebas.txt", {}, -1}, {"gas-lurus-bandung.txt", {}, -1}, {"gas-lurus-sirkuit.txt", {}, -1}};
    std::vector<std::thread> threads;
    for (Run& run : runs)
        threads.emplace_back([&run, &dir] {
            const auto data = dir / run.script;
            std::filesystem::create_directories(data);
            run.log = runScript(run.script, data, {"--mark-shots", (data / "tanda").string()}, &run.status);
        });
    for (auto& t : threads) t.join();
    const std::regex top(R"(\[Ride\] bike top speed ([0-9.]+) m/s)");
    const std::regex speed(R"(\[Ride\] speed ([0-9.]+) m/s)");
    const std::regex back(R"(\[Ride\] bike back on the road at \(.*\) after ([0-9.]+) s off the map)");
    for (const Run& run : runs) {
        SCOPED_TRACE(run.script);
        const std::string& text = run.log;
        EXPECT_EQ(run.status, 0);
        float topSpeed = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), top); it != std::sregex_iterator(); ++it)
            topSpeed = std::max(topSpeed, std::stof((*it)[1]));
        ASSERT_GT(topSpeed, 0) << text;
        int lines = 0;
        float fastest = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), speed); it != std::sregex_iterator(); ++it, ++lines)
            fastest = std::max(fastest, std::stof((*it)[1]));
        EXPECT_GT(lines, 40) << text;
        EXPECT_LE(fastest, topSpeed) << text;
        // Each time off the map is followed by its return.
        size_t offs = 0, backs = 0;
        for (size_t at = text.find("[Ride] bike in the sea"); at != std::string::npos; at = text.find("[Ride] bike in the sea", at + 1)) ++offs;
        for (const char* where : {"[Ride] bike past the map's end", "[Ride] bike below the map's ground"})
            for (size_t at = text.find(where); at != std::string::npos; at = text.find(where, at + 1)) ++offs;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), back); it != std::sregex_iterator(); ++it, ++backs)
            EXPECT_LE(std::stof((*it)[1]), 5.0f);
        EXPECT_GE(backs + 1, offs) << text;  // the last one may be cut by the script's end
        EXPECT_EQ(text.find("fell through the map"), std::string::npos) << text;
    }
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}
