#pragma once
// The game's debug log lines (such as "level1 showAd"). UI thread only.

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace fp::platform {

class GameLog {
public:
    virtual ~GameLog() = default;

    // Writes one line of text.
    virtual void write(const std::string& text) = 0;

    static GameLog& current() { return *slot(); }
    // Installs `log` (none restores the default, standard error) and returns the previous one.
    static std::shared_ptr<GameLog> install(std::shared_ptr<GameLog> log);

private:
    static std::shared_ptr<GameLog>& slot();
};

// Standard error, never standard output: automation answers own that stream.
class StderrGameLog final : public GameLog {
public:
    void write(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

inline std::shared_ptr<GameLog>& GameLog::slot() {
    static std::shared_ptr<GameLog> installed = std::make_shared<StderrGameLog>();
    return installed;
}

inline std::shared_ptr<GameLog> GameLog::install(std::shared_ptr<GameLog> log) {
    if (!log) log = std::make_shared<StderrGameLog>();
    return std::exchange(slot(), std::move(log));
}

}  // namespace fp::platform
