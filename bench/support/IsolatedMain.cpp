// The entry point of benchmark programs whose benchmarks each ride the whole app: every
// benchmark runs in a process of its own, forked before any ran, because a ride leaves
// process-wide state behind (scenes, settings fixed once a bike exists, the shop's and the
// lobby's caches) that would steer the next ride in the same process off its script.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The benchmarks the command line selects, by name, as --benchmark_list_tests prints them.
std::vector<std::string> selected(int argc, char** argv) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        std::vector<char*> args(argv, argv + argc);
        std::string list = "--benchmark_list_tests=true";
        args.push_back(list.data());
        int n = static_cast<int>(args.size());
        args.push_back(nullptr);
        benchmark::Initialize(&n, args.data());
        benchmark::RunSpecifiedBenchmarks();
        std::fflush(stdout);
        _exit(0);
    }
    close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(got));
    close(fds[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    std::vector<std::string> names;
    for (size_t start = 0; start < out.size();) {
        const size_t end = out.find('\n', start);
        const std::string line = out.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty()) names.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return names;
}

// The name as a regular expression matching only itself.
std::string exactly(const std::string& name) {
    std::string out = "^";
    for (char c : name) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) out += '\\';
        out += c;
    }
    return out + "$";
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> names = selected(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--benchmark_list_tests", 0) == 0) {
            for (const std::string& name : names) std::printf("%s\n", name.c_str());
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    int failed = 0;
    for (const std::string& name : names) {
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid == 0) {
            benchmark::RunSpecifiedBenchmarks(exactly(name));
            benchmark::Shutdown();
            std::fflush(stdout);
            std::fflush(stderr);
            _exit(0);
        }
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "%s ended badly\n", name.c_str());
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
