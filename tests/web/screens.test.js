// The game's screens drawn by the page's canvas renderer (opened with ?draw) against the
// desktop's whole redraw of the same moment: the desktop program driven through automation
// with the same steps, on a device of the canvas's pixel size. At most 3 % of a screen's
// pixels may differ by more than 48 in a channel.
"use strict";
const assert = require("assert");
const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const readline = require("readline");
const test = require("node:test");
const { Browser } = require("./chromium.js");
const { startSite } = require("./site.js");
const { DEVICES } = require("./devices.js");
const { FACES: LEVELS } = require("./face.js");

const SOURCE = path.resolve(__dirname, "../..");
const DESKTOP = process.env.FP_DESKTOP_PROGRAM || path.join(SOURCE, "build", "facepaint");
const MAX_SHARE = 0.03, MAX_DIFFERENCE = 48;

// The moments compared: each the steps that lead to it from the one before.
const MOMENTS = [
  ["the title", [{ op: "tick", frames: 90 }]],
  // The shortcut button asks first; its OK opens the grown-ups' gate (not compared: its
  // digits are drawn at random), and a tap beside the gate closes it.
  ["the shortcut's question", [{ op: "click-named", name: "shortcut_btn" }, { op: "wait", ms: 700 }]],
  ["the title after the gate", [{ op: "click", x: 512, y: 540 }, { op: "wait", ms: 700 },
                                { op: "click", x: 10, y: 760 }, { op: "wait", ms: 400 }]],
  ["the help screen", [{ op: "click-named", name: "help_btn" }, { op: "tick", frames: 60 }]],
  // Its go button.
  ["the face picker", [{ op: "click-named", name: "help_btn" }, { op: "tick", frames: 60 }]],
];

// Runs `steps` in a game that answers `ask(request)`, a click on a named object at its centre.
async function play(ask, steps) {
  for (const step of steps) {
    if (step.op !== "click-named") {
      const answer = await ask(step);
      assert.ok(answer.ok, JSON.stringify(step) + ": " + JSON.stringify(answer));
      continue;
    }
    const found = await ask({ op: "find", name: step.name });
    assert.ok(found.ok && found.nodes.length === 1, JSON.stringify(found));
    const [x, y, w, h] = found.nodes[0].bounds;
    assert.ok((await ask({ op: "click", x: x + w / 2, y: y + h / 2 })).ok);
  }
}

// The desktop program on a device of `width` x `height` pixels, its data in a folder of its own.
function desktop(width, height) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "facepaint-screens-"));
  const profile = path.join(folder, "device.json");
  fs.writeFileSync(profile, JSON.stringify({ name: "browser", os: "Linux", manufacturer: "Browser",
                                             language: "en", dpi: 96, width, height }));
  for (const sub of ["data", "pictures", "applications"]) fs.mkdirSync(path.join(folder, sub));
  const child = spawn(DESKTOP, ["--automation", "--device", profile, "--data-dir", path.join(folder, "data"),
                                "--pictures-dir", path.join(folder, "pictures"),
                                "--applications-dir", path.join(folder, "applications")],
                      { stdio: ["pipe", "pipe", "inherit"],
                        env: { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy" } });
  const lines = readline.createInterface({ input: child.stdout })[Symbol.asyncIterator]();
  const ask = async (request) => {
    child.stdin.write(JSON.stringify(request) + "\n");
    const { value, done } = await lines.next();
    if (done) throw new Error("the desktop program ended");
    return JSON.parse(value);
  };
  const screenshot = async () => {
    const file = path.join(folder, "screen.png");
    assert.ok((await ask({ op: "screenshot", path: file })).ok);
    return fs.readFileSync(file);
  };
  const pictures = () => fs.readdirSync(path.join(folder, "pictures")).map((f) => path.join(folder, "pictures", f));
  const stop = () => {
    child.kill();
    fs.rmSync(folder, { recursive: true, force: true });
  };
  return { ask, screenshot, pictures, stop };
}

// In the page: how many pixels of two PNGs differ by more than the bound, as a share.
const COMPARE = `async (a64, b64) => {
  const pixels = async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }),
                                           { premultiplyAlpha: "none", colorSpaceConversion: "none" });
    const ctx = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
    ctx.drawImage(bitmap, 0, 0);
    return { size: [bitmap.width, bitmap.height], data: ctx.getImageData(0, 0, bitmap.width, bitmap.height).data };
  };
  const a = await pixels(a64), b = await pixels(b64);
  if (a.size[0] !== b.size[0] || a.size[1] !== b.size[1]) return { sizes: [a.size, b.size] };
  let differing = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    for (let k = 0; k < 4; k++) {
      if (Math.abs(a.data[i + k] - b.data[i + k]) > ${MAX_DIFFERENCE}) { differing++; break; }
    }
  }
  return { share: differing / (a.data.length / 4) };
}`;

// The page (opened with ?draw) and the desktop program on a device of the page's canvas
// size, for `run({ web, desk, compare })`: `web` and `desk` ask each, `compare(moment)` holds
// their screenshots of this moment to the bound.
async function withBoth(t, device, run, before = async () => {}) {
  const pixelsWide = Math.round(device.width * device.ratio), pixelsHigh = Math.round(device.height * device.ratio);
  const site = await startSite({});
  const browser = await Browser.launch();
  const desk = desktop(pixelsWide, pixelsHigh);
  try {
    const page = await browser.newPage(device);
    await before(page);
    await page.goto(site.url + "?automation&draw");
    await page.waitFor("window.facepaint && window.facepaint.started");
    const web = async (request) =>
      JSON.parse(await page.evaluate(`facepaint.automation(${JSON.stringify(JSON.stringify(request))})`));
    const compare = async (moment, ours = null, theirs = null) => {
      if (!ours) {
        const shot = await web({ op: "screenshot", path: "/tmp/screen.png" });
        assert.deepStrictEqual([shot.ok, shot.width, shot.height], [true, pixelsWide, pixelsHigh]);
        ours = await page.evaluate(`(() => { const b = Module.FS.readFile("/tmp/screen.png"); let t = "";
          for (let i = 0; i < b.length; i += 8192) t += String.fromCharCode(...b.subarray(i, i + 8192)); return btoa(t); })()`);
      }
      if (!theirs) theirs = (await desk.screenshot()).toString("base64");
      const result = await page.evaluate(`(${COMPARE})(${JSON.stringify(ours)}, ${JSON.stringify(theirs)})`);
      t.diagnostic(`${moment}: ${(100 * result.share).toFixed(2)} % of pixels differ`);
      if (process.env.FP_SCREENS_SEEN && !(result.share <= MAX_SHARE)) {
        fs.writeFileSync(path.join(process.env.FP_SCREENS_SEEN, `${moment}-web.png`), Buffer.from(ours, "base64"));
        fs.writeFileSync(path.join(process.env.FP_SCREENS_SEEN, `${moment}-desktop.png`), Buffer.from(theirs, "base64"));
      }
      assert.ok(result.share <= MAX_SHARE, `${moment}: ${JSON.stringify(result)}`);
    };
    await run({ web, desk: desk.ask, compare, page, picturesOfDesk: desk.pictures });
  } finally {
    desk.stop();
    await browser.close();
    site.close();
  }
}

for (const device of DEVICES) {
  test(`the title, the help screen and the face picker in the page look as the desktop draws them (${device.name})`, (t) =>
    withBoth(t, device, async ({ web, desk, compare }) => {
      for (const [moment, steps] of MOMENTS) {
        await play(web, steps);
        await play(desk, steps);
        await compare(moment);
      }
    }));
}

// A face played as a child plays it, the same in both: the outline traced dot to dot, then
// each area rubbed with its brush until it is done (tests/e2e/StageSupport.hpp does the same).
class Player {
  constructor(ask) {
    this.ask = ask;
    this.left = false;
  }
  async ok(request) {
    const answer = await this.ask(request);
    if (!answer.ok) throw new Error(JSON.stringify(request) + ": " + JSON.stringify(answer));
    return answer;
  }
  async node(name) {
    const { nodes } = await this.ok({ op: "find", name });
    if (nodes.length !== 1) throw new Error(`expected one node ${name}, found ${JSON.stringify(nodes)}`);
    return nodes[0];
  }
  static centre(node) {
    const [x, y, w, h] = node.bounds;
    return [x + w / 2, y + h / 2];
  }
  async pointer(action, [x, y]) {
    await this.ok({ op: "pointer", action, x, y });
    await this.ok({ op: "tick", frames: 1 });
  }
  async waitOutModal() {
    for (let i = 0; i < 100 && (await this.ok({ op: "tree" })).modal !== null; ++i) await this.ok({ op: "wait", ms: 100 });
  }
  async click(name) {
    await this.waitOutModal();
    const [x, y] = Player.centre(await this.node(name));
    await this.ok({ op: "click", x, y });
    await this.ok({ op: "tick", frames: 1 });
  }
  async frameOf(name) {
    return (await this.node(name)).frame;
  }
  async dragTo(from, to) {
    for (let s = 1; s <= 4; ++s)
      await this.pointer("move", [from[0] + (to[0] - from[0]) * s / 4, from[1] + (to[1] - from[1]) * s / 4]);
  }
  async openLevel(level) {
    await this.ok({ op: "wait", ms: 500 });
    if ((await this.ok({ op: "tree" })).screen !== "GamePlay") await this.click("playBtn");
    await this.click("Panle_mc" + level);
    await this.waitOutModal();
  }
  async traceOutline(points) {
    const p1 = Player.centre(await this.node("p1"));
    let at = p1;
    await this.pointer("down", at);
    for (let i = 2; i <= points; ++i) {
      const next = Player.centre(await this.node("p" + i));
      await this.dragTo(at, next);
      at = next;
    }
    await this.dragTo(at, p1);
    await this.pointer("up", p1);
  }
  // Picks up the brush of the step the face is at and rubs its area, at most `rubs` times
  // or until the step ends (then waits out its closing); false once the face is finished.
  async paintStep(rubs = 900) {
    const frame = await this.frameOf("mcCheese");
    if (frame >= 10) return false;
    await this.click("pan_brust" + (frame - 2));
    return this.rub(frame, rubs);
  }
  // Rubs each of the step's areas in turn, 150 rubs each.
  async rub(frame, rubs = 900) {
    const areas = [(await this.node("hit1")).bounds];
    for (const more of ["hit2", "hit3"]) {
      const { nodes } = await this.ok({ op: "find", name: more });
      if (nodes.length === 1) areas.push(nodes[0].bounds);
    }
    for (let i = 0; i < rubs && (await this.frameOf("mcCheese")) === frame; ++i) {
      const [x, y, w, h] = areas[Math.floor(i / 150) % areas.length];
      this.left = !this.left;
      await this.pointer("move", [x + w * (this.left ? 0.45 : 0.55), y + h / 2]);
    }
    if ((await this.frameOf("mcCheese")) === frame) return true;
    await this.ok({ op: "wait", ms: 1100 });
    return true;
  }
}

// Each face (its level and its outline's points), on each device profile.
const FACES = LEVELS.flatMap((face) => DEVICES.map((device) => ({ ...face, device })));

for (const face of FACES) test(`face ${face.level} played to the finish and saved in the page looks as the desktop draws it at each step (${face.device.name})`, (t) => {
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "facepaint-downloads-"));
  const before = (page) => page.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  return withBoth(t, face.device, async ({ web, desk, compare, page, picturesOfDesk }) => {
    const both = [new Player(web), new Player(desk)];
    const each = (step) => Promise.all(both.map(step));
    await each((p) => p.openLevel(face.level));
    await compare("the painting stage");
    await each((p) => p.traceOutline(face.points));
    await compare("the outline closed");
    await each((p) => p.paintStep());
    await compare("the first area painted");
    // Halfway through the next area: the art shows through the stamped mask.
    const frame = await both[0].frameOf("mcCheese");
    await each((p) => p.paintStep(12));
    assert.strictEqual(await both[0].frameOf("mcCheese"), frame, "the area is still being painted");
    await compare("an area half painted");
    await each((p) => p.rub(frame));
    for (let guard = 0; guard < 5; ++guard) {
      const going = await Promise.all(both.map((p) => p.paintStep()));
      assert.strictEqual(going[0], going[1], "the page and the desktop are at the same step");
      if (!going[0]) break;
    }
    assert.strictEqual(await both[0].frameOf("mcCheese"), 10);
    await each((p) => p.ok({ op: "wait", ms: 200 }));
    await compare("the finished face");
    await each((p) => p.click("save_btn"));
    await page.waitFor("Module.fpSaved && Module.fpSaved.length === 1");
    const until = Date.now() + 10000;
    let saved = [];
    while (Date.now() < until && !(saved = fs.readdirSync(downloads).filter((f) => f.endsWith(".png"))).length)
      await new Promise((r) => setTimeout(r, 50));
    assert.strictEqual(saved.length, 1, "the page saved one picture");
    const [theirs] = picturesOfDesk();
    assert.ok(theirs, "the desktop saved one picture");
    await compare("the saved picture", fs.readFileSync(path.join(downloads, saved[0])).toString("base64"),
                  fs.readFileSync(theirs).toString("base64"));
  }, before).finally(() => fs.rmSync(downloads, { recursive: true, force: true }));
});
