#pragma once
// A program the benchmark runs in the X display: started with the present probe preloaded,
// with pipes on its standard input and output, and read from outside while it runs: its
// CPU time (every thread, from /proc), its resident memory, its presents (the probe).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "present_probe.h"

namespace fp::bench {

using Json = nlohmann::json;
using SteadyClock = std::chrono::steady_clock;

inline double msSince(SteadyClock::time_point t) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - t).count();
}

inline std::uint64_t monotonicNs(SteadyClock::time_point t) {  // steady_clock is CLOCK_MONOTONIC
    return std::uint64_t(
        std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count());
}

class Child {
public:
    // Starts `argv` with the probe preloaded from `probeLibrary`.
    Child(const std::vector<std::string>& argv, const std::string& probeLibrary,
          const std::filesystem::path& scratch)
        : probeFile_(scratch / ("probe-" + std::to_string(++serial()))) {
        {
            std::ofstream zero(probeFile_, std::ios::binary);
            std::vector<char> bytes(sizeof(PresentProbe), 0);
            zero.write(bytes.data(), std::streamsize(bytes.size()));
        }
        int fd = ::open(probeFile_.c_str(), O_RDWR | O_CLOEXEC);
        void* p = fd >= 0 ? ::mmap(nullptr, sizeof(PresentProbe), PROT_READ | PROT_WRITE,
                                   MAP_SHARED, fd, 0)
                          : MAP_FAILED;
        if (fd >= 0) ::close(fd);
        if (p == MAP_FAILED) throw std::runtime_error("cannot map the probe file");
        probe_ = static_cast<volatile PresentProbe*>(p);

        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) || ::pipe2(out, O_CLOEXEC)) throw std::runtime_error("pipe");
        std::vector<char*> cargv;
        for (const auto& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
        cargv.push_back(nullptr);
        started_ = SteadyClock::now();
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::setenv("LD_PRELOAD", probeLibrary.c_str(), 1);
            ::setenv("FP_PRESENT_PROBE", probeFile_.c_str(), 1);
            ::execv(cargv[0], cargv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        in_ = in[1];
        out_ = out[0];
        ::signal(SIGPIPE, SIG_IGN);
    }

    ~Child() {
        stop();
        if (in_ >= 0) ::close(in_);
        if (out_ >= 0) ::close(out_);
        ::munmap(const_cast<PresentProbe*>(probe_), sizeof(PresentProbe));
        std::error_code ignored;
        std::filesystem::remove(probeFile_, ignored);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    SteadyClock::time_point started() const { return started_; }

    std::uint64_t presents() const { return __atomic_load_n(&probe_->presents, __ATOMIC_ACQUIRE); }
    // Milliseconds from the fork to the first present, once there was one.
    std::optional<double> firstPresentMs() const {
        if (presents() == 0) return std::nullopt;
        return double(probe_->first_ns - monotonicNs(started_)) / 1e6;
    }
    // Milliseconds between consecutive presents from present number `from` on (at most the
    // last PRESENT_PROBE_TIMES of them).
    std::vector<double> presentIntervalsMs(std::uint64_t from) const {
        const std::uint64_t to = presents();
        if (to > PRESENT_PROBE_TIMES) from = std::max(from, to - PRESENT_PROBE_TIMES + 1);
        std::vector<double> intervals;
        for (std::uint64_t n = from + 1; n < to; ++n)
            intervals.push_back(double(probe_->times[n % PRESENT_PROBE_TIMES] -
                                       probe_->times[(n - 1) % PRESENT_PROBE_TIMES]) / 1e6);
        return intervals;
    }
    // The game's C heap in use at its latest present, in MB (FP_PROBE_HEAP set for it).
    double heapMb() const {
        return double(__atomic_load_n(&probe_->heap, __ATOMIC_RELAXED)) / (1024.0 * 1024.0);
    }
    bool waitPresents(std::uint64_t atLeast, double timeoutMs) const {
        auto t = SteadyClock::now();
        while (presents() < atLeast) {
            if (msSince(t) > timeoutMs || exited()) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    // CPU time of every thread so far, in milliseconds (nanosecond counts of the scheduler).
    double cpuMs() const {
        double total = 0;
        std::error_code error;
        auto tasks = "/proc/" + std::to_string(pid_) + "/task";
        for (const auto& t : std::filesystem::directory_iterator(tasks, error))
            total += taskCpuMs(t.path() / "schedstat");
        return total;
    }
    // Each thread's CPU so far by its name (threads of one name added up).
    std::map<std::string, double> cpuMsByThread() const {
        std::map<std::string, double> by;
        std::error_code error;
        auto tasks = "/proc/" + std::to_string(pid_) + "/task";
        for (const auto& t : std::filesystem::directory_iterator(tasks, error)) {
            std::ifstream comm(t.path() / "comm");
            std::string name;
            std::getline(comm, name);
            by[name] += taskCpuMs(t.path() / "schedstat");
        }
        return by;
    }
    // The main (UI) thread's alone.
    double mainThreadCpuMs() const {
        return taskCpuMs("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) +
                         "/schedstat");
    }
    double residentMb() const { return statusMb("VmRSS:"); }
    // The most it was resident so far.
    double peakResidentMb() const { return statusMb("VmHWM:"); }
    // How often the main (UI) thread went to sleep and woke again so far.
    double mainThreadWakes() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) +
                             "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::atof(line.c_str() + 24);
        return 0;
    }

    // One line to standard input and its one answer line, parsed (automation).
    Json request(const Json& request) {
        std::string line = request.dump() + "\n";
        if (::write(in_, line.data(), line.size()) != ssize_t(line.size()))
            throw std::runtime_error("the game stopped reading");
        auto answer = readLine(60000);
        if (!answer) throw std::runtime_error("no answer to " + request.dump());
        return Json::parse(*answer);
    }
    Json ok(const Json& r) {
        Json answer = request(r);
        if (answer.value("ok", false) != true)
            throw std::runtime_error(r.dump() + " failed: " + answer.dump());
        return answer;
    }

    std::optional<std::string> readLine(double timeoutMs) {
        auto t = SteadyClock::now();
        for (;;) {
            auto nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            double left = timeoutMs - msSince(t);
            if (left <= 0 || out_ < 0) return std::nullopt;
            pollfd fd{out_, POLLIN, 0};
            if (::poll(&fd, 1, int(left) + 1) <= 0) continue;
            char chunk[65536];
            ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n <= 0) {
                ::close(out_);
                out_ = -1;
            } else {
                buffer_.append(chunk, size_t(n));
            }
        }
    }

    bool exited() const {
        if (reaped_) return true;
        int status = 0;
        return ::waitpid(pid_, &status, WNOHANG) == pid_ && (reaped_ = true);
    }

    // Asks it to close (SDL turns SIGTERM into a quit), then forces it after a while.
    void stop() {
        if (reaped_) return;
        if (in_ >= 0) {
            ::close(in_);
            in_ = -1;
        }
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 300 && !exited(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!exited()) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            reaped_ = true;
        }
    }

private:
    double statusMb(const char* field) const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        const size_t n = std::strlen(field);
        while (std::getline(status, line))
            if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + n) / 1024.0;
        return 0;
    }
    static int& serial() {
        static int n = 0;
        return n;
    }
    static double taskCpuMs(const std::filesystem::path& schedstat) {
        std::ifstream in(schedstat);
        unsigned long long ns = 0;
        in >> ns;
        return double(ns) / 1e6;
    }

    std::filesystem::path probeFile_;
    volatile PresentProbe* probe_ = nullptr;
    SteadyClock::time_point started_;
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffer_;
    mutable bool reaped_ = false;
};

}  // namespace fp::bench
