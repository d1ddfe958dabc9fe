#pragma once
// The game's log lines written while it lives, in place of standard error.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/api/GameLog.hpp"

class LoggedLines {
public:
    LoggedLines() : previous_(fp::platform::GameLog::install(log_)) {}
    LoggedLines(const LoggedLines&) = delete;
    LoggedLines& operator=(const LoggedLines&) = delete;
    ~LoggedLines() { fp::platform::GameLog::install(previous_); }

    // How many lines hold `text`.
    long count(const std::string& text) const {
        return std::count_if(log_->lines.begin(), log_->lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }

private:
    struct Log final : fp::platform::GameLog {
        void write(const std::string& text) override { lines.push_back(text); }
        std::vector<std::string> lines;
    };
    std::shared_ptr<Log> log_ = std::make_shared<Log>();
    fp::platform::GameLog::Pointer previous_;
};
