#pragma once
// A sound player for tests: every sound it makes notes its plays in one shared log.
// Installed once per test program; each fresh() also drops the kit's cached sound objects,
// so no test hears a sound made for an earlier one.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gamekit/SoundAssets.hpp"
#include "platform/api/SoundPlayer.hpp"

namespace fp::test {

class RecordingSounds final : public platform::SoundPlayer {
public:
    class Recorded final : public Sound {
    public:
        Recorded(std::string name, std::vector<std::string>& log)
            : name_(std::move(name)), log_(log) {}
        void play() override { log_.push_back(name_); }
        const std::string& assetName() const override { return name_; }

    private:
        std::string name_;
        std::vector<std::string>& log_;
    };

    std::shared_ptr<Sound> create(std::string_view assetName) override {
        ++created;
        if (failNext) {
            failNext = false;
            throw std::runtime_error("cannot load " + std::string(assetName));
        }
        return std::make_shared<Recorded>(std::string(assetName), plays);
    }

    // The shared recorder, installed on first use; its log and the kit's cached sounds are
    // emptied on every call.
    static RecordingSounds& fresh() {
        static const auto recorder = [] {
            auto r = std::make_shared<RecordingSounds>();
            platform::SoundPlayer::install(r);
            return r;
        }();
        SoundAssets::release();
        recorder->plays.clear();
        recorder->failNext = false;
        return *recorder;
    }

    std::vector<std::string> plays;  // asset names, in the order played
    int created = 0;
    bool failNext = false;
};

}  // namespace fp::test
