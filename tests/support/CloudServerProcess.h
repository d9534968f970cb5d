/*
 * Starts the server with fork and execv and talks to it through two pipes, one for its stdout and
 * one for its stderr. The constructor waits for the line announcing the port, which url() then
 * builds on. A server is ended by stop(), kill9() or wait(), and exited_ records that its process
 * was reaped, so the destructor does not signal it again.
 */
#pragma once
// Runs the built zup-cloud-server as a child process on a database of the
// test's own, on 127.0.0.1 and a port it picks.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace zup::test {

class CloudServerProcess {
public:
    explicit CloudServerProcess(std::vector<std::string> args) {
        // Port 0 lets the system choose a free port, so parallel tests do not collide.
        args.insert(args.begin(), {"--port", "0", "--bind", "127.0.0.1"});
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            dup2(err[1], STDERR_FILENO);
            close(out[0]);
            close(err[0]);
            std::vector<char*> argv;
            std::string path = ZUP_CLOUD_SERVER_PATH;
            // argv points into path and args, so both must stay unchanged until execv has taken
            // over.
            argv.push_back(path.data());
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(path.c_str(), argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and buffered output
            // copied from the test process.
            _exit(127);
        }
        // The parent must drop its write ends, or reads would never see the end of the stream
        // after the server has gone.
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
        const std::string line = readLine(out_, 10000);
        // The prefix is 18 characters long, so the number starts there. With another line or none
        // in ten seconds, port() stays 0.
        if (line.rfind("listening on port ", 0) == 0) port_ = std::stoi(line.substr(18));
    }
    ~CloudServerProcess() {
        kill9();
        if (out_ >= 0) close(out_);
        if (err_ >= 0) close(err_);
    }
    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    std::string url(const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_);
    }
    /// SIGTERM; its last line (the counters).
    std::string stop() {
        if (pid_ <= 0 || exited_) return {};
        kill(pid_, SIGTERM);
        const std::string line = readLine(out_, 10000);
        waitpid(pid_, nullptr, 0);
        exited_ = true;
        return line;
    }
    void kill9() {
        // A pid of -1 would signal far more than one process, and a reaped pid may already belong
        // to another.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            exited_ = true;
        }
    }
    /// For a server that ends by itself: its exit code and what it wrote to stderr.
    int wait(std::string& errText) {
        int status = 0;
        waitpid(pid_, &status, 0);
        exited_ = true;
        char buf[4096];
        ssize_t n;
        while ((n = read(err_, buf, sizeof buf)) > 0) errText.append(buf, size_t(n));
        // -1 means that a signal ended it, so there is no exit code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    /// After the server ended: all it wrote to stderr and what is left of its stdout.
    std::string output() {
        std::string text;
        char buf[4096];
        for (int fd : {err_, out_}) {
            ssize_t n;
            while (fd >= 0 && (n = read(fd, buf, sizeof buf)) > 0) text.append(buf, size_t(n));
        }
        return text;
    }

private:
    static std::string readLine(int fd, int timeoutMs) {
        std::string line;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        // Polls in slices of 50 ms, so the deadline is kept even when nothing arrives.
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            char c;
            // One byte at a time, so nothing after the newline is consumed; the next readLine() or
            // output() finds it still in the pipe.
            if (read(fd, &c, 1) != 1) break;
            if (c == '\n') return line;
            line += c;
        }
        // On a timeout or end of stream, the caller gets whatever part of the line had arrived,
        // possibly nothing.
        return line;
    }
    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
    int port_ = 0;
    bool exited_ = false;
};

}  // namespace zup::test
