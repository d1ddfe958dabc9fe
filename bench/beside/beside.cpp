// The game beside the floor: runs the real game and the floor program (bench/floor) in the
// same X display, interleaved run by run, and prints each figure of the game with its ratio
// to the floor measured in the same run (medians over the runs).
//
//   beside --game BIN --floor BIN --probe LIB --assets DIR [--runs N] [--only LIST] [--plays N]
//
// --only takes figures to run, comma separated (first, idle, paint, drag, screens, full,
// play, faces, soak, monkey); all but soak and monkey by default; full only with
// --full-size (the display's size), where play is the 3840 x 2160 play.
//
// How each figure is taken (every program has the present probe preloaded):
// - first frame: from fork to the first present, the game started as a player starts it
//   (its title is the first frame; its loop takes input from then on); the floor loads its
//   art, opens its window and presents its first frame.
// - painting, CPU per frame: the game in automation with a shown window (`--show`), on the
//   first brush step, fed a 200-point stroke over the area one pointer move and one tick a
//   point; every line it answers is drawn and presented as a player's window would be.
//   CPU of the whole process per frame, over the frames while the step still paints (looked
//   at every 10 frames). Once as the slow wave and once as a quick rub (side to side at
//   every point). The floor: its 200-point stroke.
// - a real mouse drag: the game played for real (no automation): the X pointer (XTest)
//   opens the first face, traces its outline and picks up the first brush, then rubs at
//   125 Hz for 3 s; presents, CPU and the intervals between presents (the probe's times)
//   over those 3 s.
// - each screen's idle: the game played for real (with the host, as a player has it)
//   through the title, help, level selection, the first face before its outline, its first
//   step before a pot is picked and with the brush held still; on each from 1.5 s after
//   the click for 3 s, the share of a core and the UI thread's wakes (its voluntary
//   context switches). The floor: its pulse.
// - full screen (--full-size WxH, in a display of that size): the title idle as the menu
//   entry starts it (`--fullscreen`) and its resident set, beside the floor's pulse in a
//   window of that size.
// - title idle: the game played for real, from 1.5 s after its first frame, for 4 s.
// - memory: one game process (automation, shown window, no host: its simulated ads are
//   modal) after painting all four faces to the finish, resident set; the floor's after
//   its full-redraw stroke at the same size.
// - whole play (play): one game process (automation, shown window, no host) plays the first
//   face through: outline, five steps and their ends, the finished face, a save and a
//   second after it; the UI thread's CPU of every frame (each tick request, which the
//   shown window draws and presents before it answers), its median, 95th and 99th
//   percentiles, longest and how many take over 16 ms; and the process's peak resident
//   set. At 1024 x 768 and on the iPad profile, and at 3840 x 2160 in the full-screen
//   display of that size. The floor: its full redraw and resident set at the same size.
// - monkey (only when named in --only): one game process on the iPad profile, then one on
//   the iPhone's, each given 20,000 seeded random taps, drags, moves and waits; resident set
//   at the start, after 2,000 actions, at the end and its peak.
// - soak (only when named in --only): one game process (automation, shown window, no host)
//   played --plays times (1000 by default): title, level selection, a face (each in turn),
//   its outline traced, home again. Its C heap in use (the probe's count at the latest
//   present) and resident set at the start and after 280 and after all plays; the floor's
//   resident set after its full-redraw stroke at the same size.
// - save: on that last finished face, the time the save click keeps the UI thread from
//   answering (snapshot, copy, queueing the write), and from sending the click until the
//   whole PNG is on disk.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Child.hpp"
#include "XPointer.hpp"

namespace fp::bench {
namespace {

struct Paths {
    std::string game, floor, probe, assets;
    std::filesystem::path scratch;
};

struct Point {
    double x = 0, y = 0;
};

// Figures of one name, one value per run.
std::map<std::string, std::vector<double>> figures;

void record(const std::string& name, double value) {
    figures[name].push_back(value);
}

double median(std::vector<double> v) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

double figure(const std::string& name) {
    auto it = figures.find(name);
    return it == figures.end() ? NAN : median(it->second);
}

// --- the game through automation ---

class Automation {
public:
    explicit Automation(Child& child) : c_(child) {}

    Json find(const std::string& name) { return c_.ok({{"op", "find"}, {"name", name}})["nodes"]; }
    Json node(const std::string& name) {
        Json nodes = find(name);
        if (nodes.size() != 1) throw std::runtime_error("expected one " + name + ": " + nodes.dump());
        return nodes[0];
    }
    int frameOf(const std::string& name) { return node(name)["frame"]; }
    static Point centre(const Json& n) {
        const Json& b = n.at("bounds");
        return {b[0].get<double>() + b[2].get<double>() / 2, b[1].get<double>() + b[3].get<double>() / 2};
    }
    void tick(int frames = 1) {
        if (!frameTimes_) {
            c_.ok({{"op", "tick"}, {"frames", frames}});
            return;
        }
        for (int i = 0; i < frames; ++i) {
            const double before = c_.mainThreadCpuMs();
            c_.ok({{"op", "tick"}, {"frames", 1}});
            frameTimes_->push_back(c_.mainThreadCpuMs() - before);
        }
    }
    // From now on each tick is one frame whose UI-thread CPU (tick, draw, present, as the
    // shown window does after every answer) goes into `into`; null: none.
    void timeFrames(std::vector<double>* into) { frameTimes_ = into; }
    void pointer(const char* action, Point p) {
        c_.ok({{"op", "pointer"}, {"action", action}, {"x", p.x}, {"y", p.y}});
    }
    void click(Point p) { c_.ok({{"op", "click"}, {"x", p.x}, {"y", p.y}}); }
    void clickNamed(const std::string& name) { click(centre(node(name))); }

    void openLevel(int level) {
        c_.ok({{"op", "wait"}, {"ms", 500}});
        if (c_.ok({{"op", "tree"}})["screen"] != "GamePlay") {
            clickNamed("playBtn");
            tick();
        }
        clickNamed("Panle_mc" + std::to_string(level));
        tick();
    }

    // Traces the whole outline and lets go; the stage is then on its first brush step.
    void traceOutline() {
        std::vector<Point> dots;
        for (int i = 1; !find("p" + std::to_string(i)).empty(); ++i)
            dots.push_back(centre(node("p" + std::to_string(i))));
        dots.push_back(dots.front());
        pointer("down", dots[0]);
        tick();
        for (size_t i = 1; i < dots.size(); ++i) {
            for (int s = 1; s <= 4; ++s) {
                pointer("move", {dots[i - 1].x + (dots[i].x - dots[i - 1].x) * s / 4,
                                 dots[i - 1].y + (dots[i].y - dots[i - 1].y) * s / 4});
                tick();
            }
        }
        pointer("up", dots.back());
        tick();
    }

    // Picks up brush k and rubs its areas (hit1, and hit2 and hit3 where a step has them),
    // taking turns, until the stage moves on (or `limit` rubs); the points it rubbed go into
    // `rubbed` when given.
    void paintStep(int k, int limit = 3000, std::vector<Point>* rubbed = nullptr) {
        const int frame = frameOf("mcCheese");
        clickNamed("pan_brust" + std::to_string(k));
        tick();
        std::vector<Json> areas;
        for (const char* name : {"hit2", "hit3", "hit1"}) {
            Json found = find(name);
            if (found.size() == 1) areas.push_back(found[0]["bounds"]);
        }
        for (int i = 0; i < limit; ++i) {
            const Json& b = areas[size_t(i / 40) % areas.size()];
            double fx = (i % 2) ? 0.45 : 0.55;
            const Point at{b[0].get<double>() + b[2].get<double>() * fx,
                           b[1].get<double>() + b[3].get<double>() / 2};
            if (rubbed) rubbed->push_back(at);
            pointer("move", at);
            tick();
            if (i % 20 == 19 && frameOf("mcCheese") != frame) return;
        }
        throw std::runtime_error("step " + std::to_string(k) + " never ended");
    }

private:
    Child& c_;
    std::vector<double>* frameTimes_ = nullptr;
};

std::vector<std::string> gameArgs(const Paths& p, const std::string& name,
                                  std::vector<std::string> more) {
    auto folder = p.scratch / name;
    std::filesystem::create_directories(folder / "pictures");
    std::vector<std::string> argv = {p.game, "--assets", p.assets, "--data-dir", folder / "data",
                                     "--pictures-dir", folder / "pictures"};
    argv.insert(argv.end(), more.begin(), more.end());
    return argv;
}

std::vector<std::string> deviceArgs(const std::string& device) {
    if (device.empty()) return {};
    return {"--device", device};
}

// --- the floor ---

Json runFloor(const Paths& p, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {p.floor};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.insert(argv.end(), {"--assets", p.assets});
    Child floor(argv, p.probe, p.scratch);
    auto line = floor.readLine(60000);
    if (!line) throw std::runtime_error("the floor printed nothing");
    return Json::parse(*line);
}

// --- figures ---

void firstFrames(const Paths& p) {
    {
        Child game(gameArgs(p, "first", {}), p.probe, p.scratch);
        if (!game.waitPresents(1, 20000)) throw std::runtime_error("the game never presented");
        record("first.game", *game.firstPresentMs());
    }
    Child floor({p.floor, "first-frame", "--assets", p.assets}, p.probe, p.scratch);
    if (!floor.waitPresents(1, 20000)) throw std::runtime_error("the floor never presented");
    record("first.floor", *floor.firstPresentMs());
}

void titleIdle(const Paths& p) {
    {
        Child game(gameArgs(p, "idle", {}), p.probe, p.scratch);
        if (!game.waitPresents(1, 20000)) throw std::runtime_error("the game never presented");
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        double cpu = game.cpuMs();
        auto presents = game.presents();
        auto t = SteadyClock::now();
        std::this_thread::sleep_for(std::chrono::seconds(4));
        double wall = msSince(t);
        record("idle.game", (game.cpuMs() - cpu) * 100 / wall);
        record("idle.game.presents", double(game.presents() - presents) * 1000 / wall);
    }
    record("idle.floor", runFloor(p, {"pulse", "--seconds", "4"})["core_share"].get<double>() * 100);
}

// A 200-point wave over the area's bounds, like the floor's over its screen.
Point strokePoint(const Json& bounds, int k) {
    double t = k / 199.0;
    return {bounds[0].get<double>() + bounds[2].get<double>() * (0.2 + 0.6 * t),
            bounds[1].get<double>() + bounds[3].get<double>() * (0.5 + 0.3 * std::sin(t * 6 * M_PI))};
}

// A quick rub: from one side of the area to the other and back at every point, a little
// lower each time, as a child scrubs.
Point rubPoint(const Json& bounds, int k) {
    const double fx = (k % 2) ? 0.8 : 0.2;
    const double fy = 0.3 + 0.4 * ((k / 2) % 20) / 19.0;
    return {bounds[0].get<double>() + bounds[2].get<double>() * fx,
            bounds[1].get<double>() + bounds[3].get<double>() * fy};
}

// CPU per frame of the first brush step's painting, one pointer move and one tick a point
// for 200 points, counting only the frames while the step still paints (a stroke that ends
// the step goes on over the next step's set-up, which is not painting).
void painting(const Paths& p, const std::string& device, const std::string& size,
              const std::string& key) {
    for (const bool rub : {false, true}) {
        auto args = deviceArgs(device);
        args.insert(args.begin(), {"--automation", "--show"});
        Child game(gameArgs(p, "paint", args), p.probe, p.scratch);
        Automation a(game);
        a.openLevel(1);
        a.traceOutline();
        a.clickNamed("pan_brust1");
        a.tick();
        const Json bounds = a.node("hit1")["bounds"];
        const int step = a.frameOf("mcCheese");
        double cpu = 0;
        int frames = 0;
        for (int k = 0; k < 200; ++k) {
            const double before = game.cpuMs();
            a.pointer("move", rub ? rubPoint(bounds, k) : strokePoint(bounds, k));
            a.tick();
            const double spent = game.cpuMs() - before;
            if (k % 10 == 9 && a.frameOf("mcCheese") != step) break;
            cpu += spent;
            ++frames;
        }
        record(key + (rub ? ".rub" : "") + ".game", cpu / std::max(1, frames));
        record(key + (rub ? ".rub" : "") + ".game.frames", frames);
    }
    record(key + ".floor.full", runFloor(p, {"full", "--size", size})["cpu_ms_per_frame"]);
    if (device.empty())
        record(key + ".floor.dirty", runFloor(p, {"dirty", "--size", size})["cpu_ms_per_frame"]);
}

// Where the real-mouse drag goes, found once through automation (stage units; the desktop
// window shows them one to one).
struct DragPlan {
    Point play, panel, brush;
    Point help, helpOn;  // the title's help button, and the help screen's own
    // Each step's brush and the points that painted it through automation, one a tick.
    std::vector<std::pair<Point, std::vector<Point>>> steps;
    Point save;
    std::vector<Point> dots;
    Json area;
};

DragPlan planDrag(const Paths& p) {
    Child game(gameArgs(p, "plan", {"--automation"}), p.probe, p.scratch);
    Automation a(game);
    DragPlan plan;
    game.ok({{"op", "wait"}, {"ms", 500}});
    plan.play = Automation::centre(a.node("playBtn"));
    plan.help = Automation::centre(a.node("help_btn"));
    a.click(plan.help);
    a.tick();
    plan.helpOn = Automation::centre(a.node("help_btn"));
    a.click(plan.helpOn);  // on to level selection
    a.tick();
    plan.panel = Automation::centre(a.node("Panle_mc1"));
    a.clickNamed("Panle_mc1");
    a.tick();
    for (int i = 1; !a.find("p" + std::to_string(i)).empty(); ++i)
        plan.dots.push_back(Automation::centre(a.node("p" + std::to_string(i))));
    a.traceOutline();
    plan.brush = Automation::centre(a.node("pan_brust1"));
    plan.area = a.node("hit1")["bounds"];
    for (int k = 1; k <= 5; ++k) {
        std::vector<Point> rubbed;
        const Point brush = Automation::centre(a.node("pan_brust" + std::to_string(k)));
        a.paintStep(k, 3000, &rubbed);
        plan.steps.emplace_back(brush, std::move(rubbed));
    }
    a.tick(60);
    plan.save = Automation::centre(a.node("save_btn"));
    return plan;
}

void sleepMs(double ms) {
    std::this_thread::sleep_for(std::chrono::microseconds(long(ms * 1000)));
}

void clickWith(XPointer& mouse, Point at) {
    mouse.move(at.x, at.y);
    sleepMs(50);
    mouse.button(true);
    sleepMs(50);
    mouse.button(false);
    sleepMs(800);
}

// The outline, at an unhurried hand's pace.
void traceWith(XPointer& mouse, std::vector<Point> dots) {
    dots.push_back(dots.front());
    mouse.move(dots[0].x, dots[0].y);
    sleepMs(50);
    mouse.button(true);
    sleepMs(50);
    for (size_t i = 1; i < dots.size(); ++i) {
        for (int s = 1; s <= 8; ++s) {
            mouse.move(dots[i - 1].x + (dots[i].x - dots[i - 1].x) * s / 8,
                       dots[i - 1].y + (dots[i].y - dots[i - 1].y) * s / 8);
            sleepMs(16);
        }
        sleepMs(40);
    }
    mouse.button(false);
    sleepMs(500);
}

// The share of a core and the UI thread's wakes a second of a game left alone on its
// screen, from 1.5 s after it came there, for 3 s.
void idleOn(Child& game, const std::string& screen) {
    sleepMs(1500);
    const double cpu = game.cpuMs(), wakes = game.mainThreadWakes();
    const auto threads = game.cpuMsByThread();
    const auto t = SteadyClock::now();
    sleepMs(3000);
    const double wall = msSince(t);
    // Where the time went, for reading along (stderr).
    std::string spent;
    for (const auto& [name, ms] : game.cpuMsByThread()) {
        auto before = threads.find(name);
        const double d = ms - (before == threads.end() ? 0 : before->second);
        if (d * 100 / wall >= 0.005)
            spent += " " + name + " " + std::to_string(d * 100 / wall).substr(0, 5) + "%";
    }
    std::fprintf(stderr, "idle on %s:%s\n", screen.c_str(), spent.c_str());
    record("screen." + screen + ".cpu", (game.cpuMs() - cpu) * 100 / wall);
    record("screen." + screen + ".wakes", (game.mainThreadWakes() - wakes) * 1000 / wall);
}

// A player's way through the screens, with the host as a player has it, left alone on
// each: the title, help, level selection, the first face waiting for its outline, its
// first step waiting for a pot, the first brush held still where it was picked up, then
// (each step painted with the mouse along automation's rub) the finished face, and the
// finished face after a save.
std::vector<std::filesystem::path> pngsIn(const std::filesystem::path& folder);

void screensIdle(const Paths& p, const DragPlan& plan) {
    {
        Child game(gameArgs(p, "screens", {}), p.probe, p.scratch);
        if (!game.waitPresents(1, 20000)) throw std::runtime_error("the game never presented");
        XPointer mouse;
        if (!mouse.attach("Face Paint")) throw std::runtime_error("no game window");
        idleOn(game, "title");
        clickWith(mouse, plan.help);
        idleOn(game, "help");
        clickWith(mouse, plan.helpOn);
        idleOn(game, "levels");
        clickWith(mouse, plan.panel);
        idleOn(game, "outline");
        traceWith(mouse, plan.dots);
        idleOn(game, "pot");
        clickWith(mouse, plan.brush);  // the brush stays in the hand where it was picked up
        idleOn(game, "brush");
        // Every step painted as automation painted it, a point a tick, half as long again,
        // then the finished face with its twinkling stars, and after a save.
        for (size_t k = 0; k < plan.steps.size(); ++k) {
            const auto& [brush, rubbed] = plan.steps[k];
            if (k > 0) clickWith(mouse, brush);
            mouse.move(rubbed.front().x, rubbed.front().y);
            mouse.button(true);
            for (size_t i = 0; i < rubbed.size() * 3 / 2; ++i) {
                const Point& at = rubbed[i % rubbed.size()];
                mouse.move(at.x, at.y);
                sleepMs(34);
            }
            mouse.button(false);
            sleepMs(1500);
        }
        idleOn(game, "finished");
        const auto pictures = p.scratch / "screens" / "pictures";
        const auto before = pngsIn(pictures).size();
        clickWith(mouse, plan.save);
        idleOn(game, "saved");
        if (pngsIn(pictures).size() <= before)
            throw std::runtime_error("the played face was never finished and saved");
    }
    record("screen.floor", runFloor(p, {"pulse", "--seconds", "3"})["core_share"].get<double>() * 100);
}

// The title idle filling the display, as the menu entry starts the game, beside the floor
// at the same size.
void fullScreenIdle(const Paths& p, const std::string& size) {
    {
        Child game(gameArgs(p, "full", {"--fullscreen"}), p.probe, p.scratch);
        if (!game.waitPresents(1, 20000)) throw std::runtime_error("the game never presented");
        sleepMs(1500);
        const double cpu = game.cpuMs();
        const auto t = SteadyClock::now();
        sleepMs(4000);
        record("full.game", (game.cpuMs() - cpu) * 100 / msSince(t));
        record("full.game.rss", game.residentMb());
    }
    Json floor = runFloor(p, {"pulse", "--seconds", "4", "--size", size});
    record("full.floor", floor["core_share"].get<double>() * 100);
    record("full.floor.rss", double(floor["rss_kb"]) / 1024);
}

void realDrag(const Paths& p, const DragPlan& plan) {
    Child game(gameArgs(p, "drag", {"--no-host"}), p.probe, p.scratch);
    if (!game.waitPresents(1, 20000)) throw std::runtime_error("the game never presented");
    XPointer mouse;
    if (!mouse.attach("Face Paint")) throw std::runtime_error("no game window");
    sleepMs(600);
    clickWith(mouse, plan.play);
    clickWith(mouse, plan.panel);
    traceWith(mouse, plan.dots);
    clickWith(mouse, plan.brush);
    // The drag: 125 moves a second for 3 s over the area.
    mouse.move(strokePoint(plan.area, 0).x, strokePoint(plan.area, 0).y);
    mouse.button(true);
    sleepMs(100);
    double cpu = game.cpuMs();
    auto presents = game.presents();
    auto t = SteadyClock::now();
    const auto firstPresent = game.presents();
    for (int k = 0; k < 375; ++k) {
        int j = k % 200;
        if ((k / 200) % 2) j = 199 - j;
        Point at = strokePoint(plan.area, j);
        mouse.move(at.x, at.y);
        auto due = t + std::chrono::microseconds(8000 * (k + 1));
        std::this_thread::sleep_until(due);
    }
    double wall = msSince(t);
    mouse.button(false);
    record("drag.game.presents", double(game.presents() - presents) * 1000 / wall);
    record("drag.game.cpu", (game.cpuMs() - cpu) * 1000 / wall);
    auto intervals = game.presentIntervalsMs(firstPresent);
    record("drag.game.interval", median(intervals));
    record("drag.game.interval.p95", percentile(intervals, 0.95));
}

std::vector<std::filesystem::path> pngsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& f : std::filesystem::directory_iterator(folder, error))
        if (f.path().extension() == ".png") files.push_back(f.path());
    return files;
}

// A picture not among `before` that is whole (ends with its IEND chunk), or none yet.
std::filesystem::path newWholePng(const std::filesystem::path& folder,
                                  const std::vector<std::filesystem::path>& before) {
    for (const auto& f : pngsIn(folder)) {
        if (std::find(before.begin(), before.end(), f) != before.end()) continue;
        std::ifstream in(f, std::ios::binary | std::ios::ate);
        auto size = in.tellg();
        if (size < 12) continue;
        in.seekg(size - std::streamoff(8));
        char tail[8];
        in.read(tail, 8);
        if (std::memcmp(tail, "IEND", 4) == 0) return f;
    }
    return {};
}

void fourFacesAndSave(const Paths& p, const std::string& device, const std::string& size,
                      const std::string& key) {
    const std::string name = "faces-" + key;
    {
        // Without the host: its simulated scene-change ads are modal in a shown window.
        auto args = deviceArgs(device);
        args.insert(args.begin(), {"--automation", "--show", "--no-host"});
        Child game(gameArgs(p, name, args), p.probe, p.scratch);
        Automation a(game);
        for (int level = 1; level <= 4; ++level) {
            a.openLevel(level);
            a.traceOutline();
            for (int k = 1; k <= 5; ++k) a.paintStep(k);
            if (level < 4) {
                a.clickNamed("restartWing");
                a.tick();
            }
        }
        a.tick(30);
        record(key + ".rss.game", game.residentMb());
        const auto pictures = p.scratch / name / "pictures";
        const Point save = Automation::centre(a.node("save_btn"));
        for (int i = 0; i < 3; ++i) {
            a.tick(60);  // the toast of the last save is gone
            const auto before = pngsIn(pictures);
            sleepMs(100);  // the game has presented that tick and waits for a line
            auto t = SteadyClock::now();
            a.click(save);
            // The answer comes once the click's handlers ran; the next present follows it.
            record(key + ".save.ui", msSince(t));
            while (newWholePng(pictures, before).empty()) {
                if (msSince(t) > 20000) throw std::runtime_error("no picture saved");
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            record(key + ".save.png", msSince(t));
        }
    }
    Json floor = runFloor(p, {"full", "--size", size});
    record(key + ".rss.floor", double(floor["rss_kb"]) / 1024);
    record(key + ".save.floor", floor["cpu_ms_per_frame"]);
}

// The UI thread's CPU of every frame of a whole play of the first face, its outline, five
// steps and their ends, the finished face and a save with a second of frames after the
// click; and the peak resident set over the run.
void wholePlay(const Paths& p, const std::vector<std::string>& device, const std::string& size,
               const std::string& key) {
    std::vector<double> frames;
    {
        auto args = device;
        args.insert(args.begin(), {"--automation", "--show", "--no-host"});
        Child game(gameArgs(p, "play-" + key, args), p.probe, p.scratch);
        Automation a(game);
        a.openLevel(1);
        a.timeFrames(&frames);
        // Where each part of the play starts among the frames, to name the long ones.
        std::vector<std::pair<size_t, std::string>> parts{{0, "outline"}};
        a.traceOutline();
        for (int k = 1; k <= 5; ++k) {
            parts.emplace_back(frames.size(), "step " + std::to_string(k));
            a.paintStep(k);
        }
        parts.emplace_back(frames.size(), "finished face");
        a.tick(60);
        parts.emplace_back(frames.size(), "save");
        a.click(Automation::centre(a.node("save_btn")));
        a.tick(30);
        a.timeFrames(nullptr);
        for (size_t i = 0; i < frames.size(); ++i) {
            if (frames[i] <= 16) continue;
            auto part = std::find_if(parts.rbegin(), parts.rend(),
                                     [i](const auto& p) { return p.first <= i; });
            std::fprintf(stderr, "%s: frame %zu (%s, its frame %zu) took %.1f ms\n", key.c_str(), i,
                         part->second.c_str(), i - part->first, frames[i]);
        }
        record(key + ".peak", game.peakResidentMb());
    }
    record(key + ".p50", percentile(frames, 0.50));
    record(key + ".p95", percentile(frames, 0.95));
    record(key + ".p99", percentile(frames, 0.99));
    record(key + ".max", *std::max_element(frames.begin(), frames.end()));
    record(key + ".late", double(std::count_if(frames.begin(), frames.end(),
                                               [](double ms) { return ms > 16; })));
    record(key + ".frames", double(frames.size()));
    Json floor = runFloor(p, {"full", "--size", size});
    record(key + ".floor", floor["cpu_ms_per_frame"]);
    record(key + ".floor.rss", double(floor["rss_kb"]) / 1024);
}

// A device profile of a 3840 x 2160 screen, written into the scratch folder.
std::string uhdProfile(const Paths& p) {
    const auto file = p.scratch / "uhd.json";
    std::ofstream(file) << R"({"name":"uhd","os":"Linux","dpi":160,"width":3840,"height":2160})";
    return file;
}

// A monkey: `actions` random taps, drags and waits (seeded, the same every run) on one game
// process, its resident set every 2,000 actions.
void monkey(const Paths& p, const std::vector<std::string>& device, const std::string& size,
            int actions, const std::string& key) {
    {
        auto args = device;
        args.insert(args.begin(), {"--automation", "--show", "--no-host"});
        Child game(gameArgs(p, "monkey-" + key, args), p.probe, p.scratch);
        Automation a(game);
        game.ok({{"op", "wait"}, {"ms", 500}});
        std::uint64_t seed = 20270102;
        auto next = [&seed](int n) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            return int((seed >> 33) % std::uint64_t(n));
        };
        auto at = [&] { return Point{double(next(1024)), double(next(768))}; };
        record(key + ".start", game.residentMb());
        for (int i = 1; i <= actions; ++i) {
            switch (next(4)) {
                case 0:
                    a.click(at());
                    break;
                case 1: {
                    Point from = at();
                    a.pointer("down", from);
                    for (int s = 0; s < 6; ++s) {
                        a.pointer("move", {from.x + next(200) - 100, from.y + next(200) - 100});
                        a.tick();
                    }
                    a.pointer("up", from);
                    break;
                }
                case 2:
                    a.pointer("move", at());
                    break;
                default:
                    a.tick(1 + next(10));
            }
            if (i % 2000 == 0) {
                game.ok({{"op", "events"}});  // a driver reads them; the log keeps them till then
                std::fprintf(stderr, "monkey %s: after %5d actions resident %.1f MB\n",
                             key.c_str(), i, game.residentMb());
                if (i == 2000) record(key + ".2000", game.residentMb());
            }
        }
        a.tick(30);
        record(key + ".end", game.residentMb());
        record(key + ".peak", game.peakResidentMb());
    }
    record(key + ".floor.rss", double(runFloor(p, {"full", "--size", size})["rss_kb"]) / 1024);
}

// The heap and resident set at the start, after 280 plays and after all `plays`, and every
// 100 plays on the way (printed only).
void soak(const Paths& p, int plays) {
    {
        ::setenv("FP_PROBE_HEAP", "1", 1);
        Child game(gameArgs(p, "soak", {"--automation", "--show", "--no-host"}), p.probe, p.scratch);
        ::unsetenv("FP_PROBE_HEAP");
        Automation a(game);
        game.ok({{"op", "wait"}, {"ms", 500}});
        auto sample = [&](int play, const char* key) {
            a.tick(30);
            sleepMs(100);  // the present after the answer
            const double heap = game.heapMb(), rss = game.residentMb();
            std::fprintf(stderr, "soak: after %4d plays, C heap in use %.2f MB, resident %.2f MB\n",
                         play, heap, rss);
            if (!key) return;
            record(std::string("soak.") + key + ".heap", heap);
            record(std::string("soak.") + key + ".rss", rss);
        };
        sample(0, "0");
        for (int play = 1; play <= plays; ++play) {
            a.openLevel(1 + (play - 1) % 4);
            a.traceOutline();
            a.clickNamed("btn_home");
            a.tick();
            game.ok({{"op", "events"}});  // a driver reads them; the log keeps them till then
            if (play == plays) sample(play, "last");
            else if (play == 280) sample(play, "280");
            else if (play % 100 == 0) sample(play, nullptr);
        }
    }
    record("soak.floor.rss", double(runFloor(p, {"full", "--size", "1024x768"})["rss_kb"]) / 1024);
}

// --- the table ---

void row(const char* what, const std::string& game, const char* unit, const std::string& floor,
         const char* floorWhat, const char* goal) {
    if (!figures.count(game)) return;  // not run (--only)
    double g = figure(game), f = floor.empty() ? NAN : figure(floor);
    char ratio[32] = "-";
    if (std::isfinite(g) && std::isfinite(f) && f > 0) std::snprintf(ratio, sizeof ratio, "%.2fx", g / f);
    char gs[32], fs[64] = "-";
    std::snprintf(gs, sizeof gs, "%.2f %s", g, unit);
    if (std::isfinite(f)) std::snprintf(fs, sizeof fs, "%.2f %s %s", f, unit, floorWhat);
    std::printf("| %s | %s | %s | %s | %s |\n", what, gs, fs, ratio, goal);
}

void printTable(int runs) {
    std::printf("\nThe game beside the floor, medians of %d interleaved runs:\n\n", runs);
    std::printf("| Figure | facepaint | floor | ratio | goal |\n|---|---|---|---|---|\n");
    row("exec to the first drawn, interactive title frame", "first.game", "ms", "first.floor", "",
        "at most 1.3x");
    row("painting at 1024 x 768, CPU per frame", "paint1024.game", "ms", "paint1024.floor.full",
        "full redraw", "at most 0.3x");
    row("  (the same against the floor's dirty 64 x 64)", "paint1024.game", "ms",
        "paint1024.floor.dirty", "dirty 64 x 64", "-");
    row("  (frames counted while the step paints, of 200)", "paint1024.game.frames", "", "", "", "-");
    row("painting at 1024 x 768 with a quick rub, CPU per frame", "paint1024.rub.game", "ms",
        "paint1024.floor.full", "full redraw", "at most 0.3x");
    row("painting on the iPad profile (2360 x 1640), CPU per frame", "paintIpad.game", "ms",
        "paintIpad.floor.full", "full redraw", "at most 0.2x");
    row("  (frames counted while the step paints, of 200)", "paintIpad.game.frames", "", "", "", "-");
    row("painting on the iPad profile with a quick rub, CPU per frame", "paintIpad.rub.game", "ms",
        "paintIpad.floor.full", "full redraw", "at most 0.2x");
    row("a real mouse drag at 125 Hz, presents", "drag.game.presents", "/s", "", "",
        "at most 60/s");
    row("a real mouse drag at 125 Hz, CPU", "drag.game.cpu", "ms/s", "", "", "half of before");
    row("a real mouse drag: present interval, median", "drag.game.interval", "ms", "", "",
        "16.7 ms at 60 Hz");
    row("a real mouse drag: present interval, 95th percentile", "drag.game.interval.p95", "ms",
        "", "", "-");
    struct Screen {
        const char* key;
        const char* what;
    } screens[] = {{"title", "title (pulsing play button)"},
                   {"help", "help"},
                   {"levels", "level selection"},
                   {"outline", "a face waiting for its outline (start dot twinkles)"},
                   {"pot", "first step waiting for a pot (the pot hops)"},
                   {"brush", "first step, brush held still"},
                   {"finished", "the finished face (its stars twinkle)"},
                   {"saved", "the finished face after a save (the toast, the gallery's write)"}};
    for (const auto& sc : screens) {
        const std::string base = std::string("screen.") + sc.key;
        row((std::string("idle: ") + sc.what + ", share of one core").c_str(), base + ".cpu", "%",
            "screen.floor", "pulse", "still: 0.05 %; moving: the pulse");
        row("  UI thread wakes", base + ".wakes", "/s", "", "", "-");
    }
    struct Play {
        const char* key;
        const char* what;
    } plays[] = {{"play1024", "1024 x 768"}, {"playIpad", "the iPad profile"}, {"playUhd", "3840 x 2160"}};
    for (const auto& pl : plays) {
        const std::string base = pl.key;
        const std::string what = std::string("whole play at ") + pl.what + ", UI CPU per frame, ";
        row((what + "median").c_str(), base + ".p50", "ms", base + ".floor", "full redraw", "-");
        row((what + "95th percentile").c_str(), base + ".p95", "ms", base + ".floor", "full redraw", "-");
        row((what + "99th percentile").c_str(), base + ".p99", "ms", base + ".floor", "full redraw", "-");
        row((what + "longest").c_str(), base + ".max", "ms", base + ".floor", "full redraw", "under 16 ms");
        row("  frames over 16 ms", base + ".late", "", "", "", "none");
        row("  frames", base + ".frames", "", "", "", "-");
        row("  resident memory, peak", base + ".peak", "MB", base + ".floor.rss", "same size", "at most 1.5x");
    }
    for (const auto& [key, what] : {std::pair{"monkeyIpad", "iPad"}, std::pair{"monkeyIphone", "iPhone"}}) {
        const std::string base = key, floor = base + ".floor.rss";
        const std::string title = std::string("monkey, ") + what + " profile: resident memory";
        row((title + " at the start").c_str(), base + ".start", "MB", floor, "", "-");
        row((title + " after 2,000 actions").c_str(), base + ".2000", "MB", floor, "", "-");
        row((title + " after 20,000 actions").c_str(), base + ".end", "MB", floor, "", "flat");
        row((title + ", peak").c_str(), base + ".peak", "MB", floor, "", "at most 1.5x");
    }
    row("title idle at full screen, share of one core", "full.game", "%", "full.floor",
        "pulse, same size", "at most the pulse");
    row("title idle at full screen, resident memory", "full.game.rss", "MB", "full.floor.rss",
        "same size", "at most 1.5x");
    row("title idle (pulsing play button), share of one core", "idle.game", "%", "idle.floor",
        "(280 x 280 at 30 Hz)", "at most 1 %");
    row("  title idle, presents", "idle.game.presents", "/s", "", "", "-");
    row("resident memory after all four faces", "d1024.rss.game", "MB", "d1024.rss.floor", "",
        "at most 60 MB");
    row("resident memory after all four faces, iPad", "ipad.rss.game", "MB", "ipad.rss.floor", "",
        "at most 150 MB");
    row("soak: C heap in use at the start", "soak.0.heap", "MB", "", "", "-");
    row("soak: C heap in use after 280 plays", "soak.280.heap", "MB", "", "", "-");
    row("soak: C heap in use after all plays", "soak.last.heap", "MB", "", "", "flat");
    row("soak: resident memory at the start", "soak.0.rss", "MB", "soak.floor.rss", "", "-");
    row("soak: resident memory after 280 plays", "soak.280.rss", "MB", "soak.floor.rss", "", "-");
    row("soak: resident memory after all plays", "soak.last.rss", "MB", "soak.floor.rss", "",
        "flat, at most 60 MB");
    row("save: UI thread blocked by the snapshot", "d1024.save.ui", "ms", "d1024.save.floor",
        "full redraw", "at most 1x");
    row("save: UI thread blocked by the snapshot, iPad", "ipad.save.ui", "ms", "ipad.save.floor",
        "full redraw", "at most 1x");
    row("save: click to whole PNG on disk", "d1024.save.png", "ms", "", "", "-");
    row("save: click to whole PNG on disk, iPad", "ipad.save.png", "ms", "", "", "at most 150 ms");
}

}  // namespace
}  // namespace fp::bench

int main(int argc, char** argv) {
    using namespace fp::bench;
    Paths p;
    int runs = 5;
    int plays = 1000;
    std::string only;
    std::string fullSize;  // the display's, for the full-screen figure
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i], v = argv[i + 1];
        if (k == "--game") p.game = v;
        else if (k == "--floor") p.floor = v;
        else if (k == "--probe") p.probe = v;
        else if (k == "--assets") p.assets = v;
        else if (k == "--runs") runs = std::max(1, std::atoi(v.c_str()));
        else if (k == "--only") only = "," + v + ",";
        else if (k == "--plays") plays = std::max(1, std::atoi(v.c_str()));
        else if (k == "--full-size") fullSize = v;
    }
    if (p.game.empty() || p.floor.empty() || p.probe.empty() || p.assets.empty()) {
        std::fprintf(stderr, "usage: beside --game BIN --floor BIN --probe LIB --assets DIR [--runs N] [--only LIST] [--plays N]\n");
        return 2;
    }
    char scratch[] = "/tmp/fp-beside-XXXXXX";
    if (!mkdtemp(scratch)) return 1;
    p.scratch = scratch;
    auto wanted = [&](const char* figure) {
        return only.empty() || only.find("," + std::string(figure) + ",") != std::string::npos;
    };
    int status = 0;
    try {
        DragPlan plan;
        if (wanted("drag") || wanted("screens")) plan = planDrag(p);
        for (int r = 0; r < runs; ++r) {
            std::fprintf(stderr, "run %d of %d\n", r + 1, runs);
            if (wanted("first")) firstFrames(p);
            if (wanted("idle")) titleIdle(p);
            if (wanted("paint")) {
                painting(p, "", "1024x768", "paint1024");
                painting(p, "ipad", "2360x1640", "paintIpad");
            }
            if (wanted("drag")) realDrag(p, plan);
            if (wanted("screens")) screensIdle(p, plan);
            if (!fullSize.empty() && wanted("full")) fullScreenIdle(p, fullSize);
            if (wanted("play")) {
                if (fullSize.empty()) {
                    wholePlay(p, {}, "1024x768", "play1024");
                    wholePlay(p, {"--device", "ipad"}, "2360x1640", "playIpad");
                } else if (fullSize == "3840x2160") {
                    wholePlay(p, {"--device", uhdProfile(p)}, fullSize, "playUhd");
                }
            }
        }
        if (only.find(",monkey,") != std::string::npos) {
            std::fprintf(stderr, "monkey: 20,000 actions on the iPad and the iPhone profiles\n");
            monkey(p, {"--device", "ipad"}, "2360x1640", 20000, "monkeyIpad");
            monkey(p, {"--device", "iphone"}, "2532x1170", 20000, "monkeyIphone");
        }
        if (wanted("faces")) {
            std::fprintf(stderr, "four faces, desktop and iPad\n");
            fourFacesAndSave(p, "", "1024x768", "d1024");
            fourFacesAndSave(p, "ipad", "2360x1640", "ipad");
        }
        // Long (minutes), so only when asked for by name.
        if (only.find(",soak,") != std::string::npos) {
            std::fprintf(stderr, "soak: %d plays\n", plays);
            soak(p, plays);
        }
        printTable(runs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "beside: %s\n", e.what());
        status = 1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(p.scratch, ignored);
    return status;
}
