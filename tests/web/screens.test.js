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

const SOURCE = path.resolve(__dirname, "../..");
const DESKTOP = process.env.FP_DESKTOP_PROGRAM || path.join(SOURCE, "build", "facepaint");
const MAX_SHARE = 0.03, MAX_DIFFERENCE = 48;

// The moments compared: each the steps that lead to it from the one before.
const MOMENTS = [
  ["the title", [{ op: "tick", frames: 90 }]],
  ["the face picker", [{ op: "click-named", name: "playBtn" }, { op: "tick", frames: 60 }]],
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
  const stop = () => {
    child.kill();
    fs.rmSync(folder, { recursive: true, force: true });
  };
  return { ask, screenshot, stop };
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

// The five device profiles' screens (tests/web/canvas/CanvasCases.hpp), landscape, at a
// pixel ratio each, with touch.
const DEVICES = [
  { name: "android-phone", width: 960, height: 432, ratio: 2.5, touch: true },
  { name: "android-tablet", width: 1280, height: 800, ratio: 2, touch: true },
  { name: "amazon-tablet", width: 1280, height: 800, ratio: 1.5, touch: true },
  { name: "iphone", width: 844, height: 390, ratio: 3, touch: true },
  { name: "ipad", width: 1180, height: 820, ratio: 2, touch: true },
];

for (const device of DEVICES) {
  test(`the title and the face picker in the page look as the desktop draws them (${device.name})`, async (t) => {
    const pixelsWide = Math.round(device.width * device.ratio), pixelsHigh = Math.round(device.height * device.ratio);
    const site = await startSite({});
    const browser = await Browser.launch();
    const desk = desktop(pixelsWide, pixelsHigh);
    try {
      const page = await browser.newPage(device);
      await page.goto(site.url + "?automation&draw");
      await page.waitFor("window.facepaint && window.facepaint.started");
      const ask = async (request) =>
        JSON.parse(await page.evaluate(`facepaint.automation(${JSON.stringify(JSON.stringify(request))})`));
      for (const [moment, steps] of MOMENTS) {
        await play(ask, steps);
        await play(desk.ask, steps);
        const shot = await ask({ op: "screenshot", path: "/tmp/screen.png" });
        assert.deepStrictEqual([shot.ok, shot.width, shot.height], [true, pixelsWide, pixelsHigh]);
        const web = await page.evaluate(`(() => { const b = Module.FS.readFile("/tmp/screen.png"); let t = "";
          for (let i = 0; i < b.length; i += 8192) t += String.fromCharCode(...b.subarray(i, i + 8192)); return btoa(t); })()`);
        const ours = (await desk.screenshot()).toString("base64");
        const result = await page.evaluate(`(${COMPARE})(${JSON.stringify(web)}, ${JSON.stringify(ours)})`);
        t.diagnostic(`${moment}: ${(100 * result.share).toFixed(2)} % of pixels differ`);
        if (process.env.FP_SCREENS_SEEN && !(result.share <= MAX_SHARE)) {
          fs.writeFileSync(path.join(process.env.FP_SCREENS_SEEN, `${moment}-web.png`), Buffer.from(web, "base64"));
          fs.writeFileSync(path.join(process.env.FP_SCREENS_SEEN, `${moment}-desktop.png`), Buffer.from(ours, "base64"));
        }
        assert.ok(result.share <= MAX_SHARE, `${moment}: ${JSON.stringify(result)}`);
      }
    } finally {
      desk.stop();
      await browser.close();
      site.close();
    }
  });
}
