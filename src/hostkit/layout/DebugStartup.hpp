#pragma once
// The start-up action of debug mode: tells the player that all data is cleared (a toast for
// 20000 ms, queued until the host is found) and wipes every stored value. The first
// `GameInfo.init` with debug on calls it, right after the flag is set; being run from that
// first call only is what makes it run once per run. UI thread only.

namespace fp {

class DebugStartup {
public:
    DebugStartup() = delete;

    static constexpr const char* NOTICE = "【调试模式】所有数据被清空！";
    static constexpr int NOTICE_MS = 20000;

    static void run();
};

}  // namespace fp
