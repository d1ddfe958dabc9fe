#pragma once
// Drives the real game binary through the automation protocol: starts `facepaint
// --automation` with pipes, sends one JSON request a line and reads its one answer line.
// Every wait is bounded, so a hung or crashed game fails the test instead of hanging it.
//
//   fp::e2e::Game game({"--assets", FP_FIXTURES_DIR "/assets-basic"});
//   auto answer = game.request({{"op", "tick"}, {"frames", 3}});
//   EXPECT_EQ(answer["tick"], 3);
//
// Each game gets its own fresh data and pictures folders (dataDir(), picturesDir()) unless
// the arguments name their own.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fp::e2e {

using Json = nlohmann::json;

// A folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fp-e2e-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

class Game {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kAnswerTimeout{20000};

    // Environment changes for the game: a value sets the variable, none unsets it.
    using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

    // How the game is started. It runs on SDL's offscreen video and dummy audio drivers, in
    // the C.UTF-8 locale (its texts in English), unless `environment` says otherwise.
    struct Launch {
        bool automation = true;  // false: without --automation (for start-up failures)
        Environment environment;
        std::string binary = FP_BINARY;  // another build of the game (an installed one)
        std::string workingDir;          // empty: the test's own
    };

    // Starts the binary with `--automation` and `args`. `automation` false starts it
    // without that flag (for start-up failures).
    explicit Game(std::vector<std::string> args = {}, bool automation = true,
                  Environment environment = {})
        : Game(std::move(args), launchOf(automation, std::move(environment))) {}

    Game(std::vector<std::string> args, Launch launch) : launch_(std::move(launch)) {
        bool ownData = std::find(args.begin(), args.end(), "--data-dir") == args.end();
        bool ownPictures = std::find(args.begin(), args.end(), "--pictures-dir") == args.end();
        std::vector<std::string> argv = {launch_.binary};
        if (launch_.automation) argv.push_back("--automation");
        if (ownData) argv.insert(argv.end(), {"--data-dir", dir_ / "data"});
        if (ownPictures) argv.insert(argv.end(), {"--pictures-dir", dir_ / "pictures"});
        argv.insert(argv.end(), args.begin(), args.end());
        spawn(argv);
    }

    // How a game that ends badly at the end of its input is told; the tests make it a failure
    // (UncleanEnd.cpp).
    static inline std::function<void(const std::string&)> reportUncleanEnd =
        [](const std::string& what) { std::fprintf(stderr, "%s\n", what.c_str()); };

    ~Game() {
        closeInput();
        if (!exitCode_) {
            // End of input quits: anything but a prompt exit 0 is a fault of the game at its
            // end (a crash, a hang, a leak or a race the sanitizers found).
            if (!waitExit(std::chrono::milliseconds(5000))) {
                ::kill(pid_, SIGKILL);
                int status = 0;
                ::waitpid(pid_, &status, 0);
                reportUncleanEnd("the game did not exit at the end of its input; stderr: " +
                                 stderr_);
            } else if (*exitCode_ != 0) {
                reportUncleanEnd("the game exited with " + std::to_string(*exitCode_) +
                                 " at the end of its input; stderr: " + stderr_);
            }
        }
        closeFd(out_);
        closeFd(err_);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    std::string dataDir() const { return dir_ / "data"; }
    std::string picturesDir() const { return dir_ / "pictures"; }
    std::string tempPath(const std::string& name) const { return dir_ / name; }

    // Sends one line as is (it need not be JSON) and returns the answer line parsed, or
    // throws std::runtime_error when no whole answer line comes in time.
    Json send(const std::string& line) {
        writeAll(line + "\n");
        auto answer = readLine(kAnswerTimeout);
        if (!answer) throw std::runtime_error("no answer to " + line + "; stderr: " + stderr_);
        auto parsed = Json::parse(*answer, nullptr, false);
        if (parsed.is_discarded()) throw std::runtime_error("answer is not JSON: " + *answer);
        return parsed;
    }
    Json request(const Json& request) { return send(request.dump()); }

    // Sends a request and throws unless the answer says "ok": true.
    Json ok(const Json& req) {
        auto answer = request(req);
        if (answer.value("ok", false) != true)
            throw std::runtime_error("request " + req.dump() + " failed: " + answer.dump());
        return answer;
    }

    // The nodes named `name` (the find answer's "nodes").
    Json find(const std::string& name) { return ok({{"op", "find"}, {"name", name}})["nodes"]; }

    // A click at the centre of a node's bounds.
    Json clickCentre(const Json& node) {
        const auto& b = node.at("bounds");
        double x = b[0].get<double>() + b[2].get<double>() / 2;
        double y = b[1].get<double>() + b[3].get<double>() / 2;
        return ok({{"op", "click"}, {"x", x}, {"y", y}});
    }

    // Sends `signal` to the game (SIGTERM asks a played game to close its window).
    void sendSignal(int signal) {
        if (!exitCode_) ::kill(pid_, signal);
    }

    // Closes standard input: the game sees the end of its requests.
    void closeInput() { closeFd(in_); }

    // Waits for the process to end; its exit code (128 + signal when killed), or none on
    // timeout.
    std::optional<int> waitExit(std::chrono::milliseconds timeout = kAnswerTimeout) {
        auto deadline = Clock::now() + timeout;
        while (!exitCode_) {
            drain(std::chrono::milliseconds(20));
            int status = 0;
            pid_t done = ::waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                drain(std::chrono::milliseconds(0));
            } else if (Clock::now() > deadline) {
                return std::nullopt;
            }
        }
        return exitCode_;
    }

    // Everything the game wrote to standard error so far.
    const std::string& errorText() {
        drain(std::chrono::milliseconds(0));
        return stderr_;
    }
    // Standard output not yet read as answers.
    const std::string& pendingOutput() const { return stdout_; }

private:
    static Launch launchOf(bool automation, Environment environment) {
        Launch launch;
        launch.automation = automation;
        launch.environment = std::move(environment);
        return launch;
    }

    void spawn(const std::vector<std::string>& argv) {
        int in[2], out[2], err[2];
        if (::pipe2(in, O_CLOEXEC) || ::pipe2(out, O_CLOEXEC) || ::pipe2(err, O_CLOEXEC))
            throw std::runtime_error("pipe failed");
        std::vector<char*> cargv;
        for (const auto& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
        cargv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
            ::setenv("SDL_AUDIODRIVER", "dummy", 0);
            // With no session bus named, libdbus (behind SDL's video) forks to launch one; a
            // child forked while the game's loader thread allocates can hang under the
            // sanitizers' allocator. Tests that want a bus name their own.
            ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
            // In English whatever the tester's locale, unless the test asks for another.
            ::setenv("LANG", "C.UTF-8", 1);
            for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) ::unsetenv(name);
            for (const auto& [name, value] : launch_.environment) {
                if (value)
                    ::setenv(name.c_str(), value->c_str(), 1);
                else
                    ::unsetenv(name.c_str());
            }
            if (!launch_.workingDir.empty() && ::chdir(launch_.workingDir.c_str()) != 0) ::_exit(126);
            ::execv(cargv[0], cargv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
        ::fcntl(out_, F_SETFL, O_NONBLOCK);
        ::fcntl(err_, F_SETFL, O_NONBLOCK);
        ::signal(SIGPIPE, SIG_IGN);
    }

    void writeAll(const std::string& text) {
        if (in_ < 0) throw std::runtime_error("standard input is closed");
        size_t done = 0;
        while (done < text.size()) {
            ssize_t n = ::write(in_, text.data() + done, text.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                throw std::runtime_error("the game stopped reading: " + stderr_);
            }
            done += static_cast<size_t>(n);
        }
    }

    // Reads what is there on both output pipes, waiting at most `timeout` for something.
    // Returns false when both are closed.
    bool drain(std::chrono::milliseconds timeout) {
        pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        if (out_ < 0 && err_ < 0) {
            ::usleep(static_cast<useconds_t>(timeout.count()) * 1000);
            return false;
        }
        if (::poll(fds, 2, static_cast<int>(timeout.count())) <= 0) return true;
        char buf[65536];
        int* owners[2] = {&out_, &err_};
        std::string* sinks[2] = {&stdout_, &stderr_};
        for (int i = 0; i < 2; ++i) {
            if (*owners[i] < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            for (;;) {
                ssize_t n = ::read(*owners[i], buf, sizeof buf);
                if (n > 0) {
                    sinks[i]->append(buf, static_cast<size_t>(n));
                    continue;
                }
                if (n == 0) closeFd(*owners[i]);
                break;
            }
        }
        return true;
    }

    std::optional<std::string> readLine(std::chrono::milliseconds timeout) {
        auto deadline = Clock::now() + timeout;
        for (;;) {
            auto nl = stdout_.find('\n');
            if (nl != std::string::npos) {
                std::string line = stdout_.substr(0, nl);
                stdout_.erase(0, nl + 1);
                return line;
            }
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || out_ < 0) return std::nullopt;
            drain(std::min(left, std::chrono::milliseconds(100)));
        }
    }

    static void closeFd(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

    TempDir dir_;
    Launch launch_;
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string stdout_, stderr_;
    std::optional<int> exitCode_;
};

}  // namespace fp::e2e
