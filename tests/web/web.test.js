// The browser build in Debian's Chromium, headless: the page's own errors, the automation
// channel, and the platform's services in a real browser (stored values over a reload,
// windows opened, saved pictures, bounded web requests, device facts).
"use strict";
const assert = require("assert");
const fs = require("fs");
const os = require("os");
const path = require("path");
const test = require("node:test");
const { Browser } = require("./chromium.js");
const { startSite } = require("./site.js");
const { STEPS } = require("./face.js");

async function withPage(options, run) {
  const site = await startSite(options);
  const browser = await Browser.launch(options.chromiumArgs || []);
  try {
    const page = await browser.newPage(options.device);
    await run(page, site, browser);
  } finally {
    await browser.close();
    site.close();
  }
}

const message = 'document.getElementById("message").textContent';

// A browser lacking a part, made by taking it away before the page's scripts run.
const lacking = [
  ["WebAssembly", "delete window.WebAssembly;",
   "This browser cannot play Face Paint because it does not run WebAssembly."],
  ["a canvas", "HTMLCanvasElement.prototype.getContext = () => null;",
   "This browser cannot play Face Paint because it cannot draw on a canvas."],
];
for (const [part, removal, sentence] of lacking) {
  test(`a browser without ${part} is told so in one sentence`, () =>
    withPage({ device: { width: 1024, height: 768, ratio: 1, beforeLoad: [removal] } }, async (page, site) => {
      await page.goto(site.url);
      assert.strictEqual(await page.evaluate(message), sentence);
      assert.strictEqual(await page.evaluate('getComputedStyle(document.getElementById("game")).display'), "none");
    }));
}

test("an asset that does not download is named on the page and in the console", () =>
  withPage({ refuse: ["assets/sounds/ClickSound1_C.wav"] }, async (page, site) => {
    await page.goto(site.url);
    await page.waitFor(`${message}.length > 0`);
    assert.strictEqual(await page.evaluate(message), "Face Paint could not load assets/sounds/ClickSound1_C.wav.");
    assert.ok(page.console.some((line) => line.includes("assets/sounds/ClickSound1_C.wav") && line.includes("404")),
      page.console.join("\n"));
    assert.strictEqual(await page.evaluate("window.facepaint.started"), false);
  }));

test("the automation channel answers the protocol's requests", () =>
  withPage({}, async (page, site) => {
    await page.goto(site.url + "?automation");
    await page.waitFor("window.facepaint && window.facepaint.started");
    const ask = async (request) => JSON.parse(await page.evaluate(`facepaint.automation(${JSON.stringify(JSON.stringify(request))})`));
    const ticked = await ask({ op: "tick", frames: 3 });
    assert.deepStrictEqual([ticked.ok, ticked.tick, ticked.ms], [true, 3, 100]);
    const tree = await ask({ op: "tree" });
    assert.strictEqual(tree.tree.class, "Stage");
    assert.deepStrictEqual(await ask({ op: "nonsense" }), { ok: false, error: 'unknown op "nonsense"' });
    const bad = JSON.parse(await page.evaluate('facepaint.automation("{not json")'));
    assert.strictEqual(bad.ok, false);
  }));

// The screen canvas against a PNG's pixels: how many differ by more than 2 in a channel.
const SCREEN_AGAINST_PNG = `async (bytes) => {
  const canvas = document.getElementById("game");
  const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
  const other = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
  other.drawImage(bitmap, 0, 0);
  const a = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  const b = other.getImageData(0, 0, bitmap.width, bitmap.height).data;
  let apart = 0;
  for (let i = 0; i < a.length; i += 4)
    if ([0, 1, 2, 3].some((k) => Math.abs(a[i + k] - b[i + k]) > 2)) apart++;
  return { size: [bitmap.width, bitmap.height], apart };
}`;

test("the canvas renderer draws the frames, and a screenshot is its whole redraw as a PNG in the page's files", () =>
  withPage({ device: { width: 800, height: 600, ratio: 2 } }, async (page, site) => {
    await page.goto(site.url + "?automation&draw");
    await page.waitFor("window.facepaint && window.facepaint.started");
    const ask = async (request) => JSON.parse(await page.evaluate(`facepaint.automation(${JSON.stringify(JSON.stringify(request))})`));
    assert.strictEqual((await ask({ op: "tick", frames: 30 })).ok, true);
    // A frame of the page's own draws it (requestAnimationFrame).
    await page.waitFor(`(() => { const c = document.getElementById("game");
      return c.getContext("2d").getImageData(c.width >> 1, c.height >> 1, 1, 1).data[3] === 255; })()`);
    const shot = await ask({ op: "screenshot", path: "/tmp/screen.png" });
    assert.deepStrictEqual([shot.ok, shot.width, shot.height], [true, 1600, 1200]);
    const compared = await page.evaluate(`(${SCREEN_AGAINST_PNG})(Module.FS.readFile("/tmp/screen.png"))`);
    assert.deepStrictEqual(compared, { size: [1600, 1200], apart: 0 });
  }));

test("while a face is painted, the canvas drawn frame by frame in parts is its whole redraw", () =>
  withPage({ device: { width: 900, height: 600, ratio: 2 } }, async (page, site) => {
    await page.goto(site.url + "?automation&draw");
    await page.waitFor("window.facepaint && window.facepaint.started");
    await page.evaluate(STEPS);
    // Rubs the first area with a frame of the page's own drawn after each move, `moves`
    // times or until the step ends; then the screen against a screenshot.
    const rubAndCompare = (moves, shot) => page.evaluate(`(async () => {
      const { node, tick, pointer } = facepaintPlay;
      const frame = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      const b = node("hit1").bounds, step = node("mcCheese").frame;
      for (let k = 0; k < ${moves} && node("mcCheese").frame === step; k++) {
        pointer("move", [b[0] + b[2] * (0.2 + 0.6 * ((k * 7) % 20) / 19), b[1] + b[3] * (0.3 + 0.4 * (k % 3) / 2)]);
        tick();
        await frame();
      }
      const shot = facepaintPlay.ok({ op: "screenshot", path: "${shot}" });
      return (${SCREEN_AGAINST_PNG})(Module.FS.readFile("${shot}"));
    })()`);
    await page.evaluate(`(() => { const { openLevel, traceOutline, clickNamed, tick } = facepaintPlay;
      openLevel(1); traceOutline(15); clickNamed("pan_brust1"); tick(); })()`);
    assert.deepStrictEqual(await rubAndCompare(30, "/tmp/partly.png"), { size: [1800, 1200], apart: 0 }, "an area partly painted");
    assert.deepStrictEqual(await rubAndCompare(600, "/tmp/filled.png"), { size: [1800, 1200], apart: 0 }, "its closing fill");
  }));

async function probe(page, site) {
  await page.goto(site.url + "probe.html");
  await page.waitFor("window.facepaint && window.facepaint.started");
}

const call = (name, types, args, returns = "number") =>
  `Module.ccall(${JSON.stringify(name)}, ${JSON.stringify(returns)}, ${JSON.stringify(types)}, ${JSON.stringify(args)})`;
const text = (name, types, args) =>
  `(() => { const p = ${call(name, types, args)}; const t = Module.UTF8ToString(p); Module._free(p); return t; })()`;

test("stored values and app files survive a reload", () =>
  withPage({}, async (page, site) => {
    await probe(page, site);
    await page.evaluate(call("probe_store", ["string", "string", "string"], ["quorrel", "level", "tiger"], null));
    assert.strictEqual(await page.evaluate(call("probe_write_file", ["string", "string"], ["notes.txt", "hello"])), 1);
    await page.evaluate("facepaint.storageSettled()");
    await page.reload();
    await page.waitFor("window.facepaint && window.facepaint.started");
    assert.strictEqual(await page.evaluate(text("probe_stored", ["string", "string"], ["quorrel", "level"])), "tiger");
    assert.strictEqual(await page.evaluate(text("probe_read_file", ["string"], ["notes.txt"])), "hello");
    assert.strictEqual(await page.evaluate(text("probe_stored", ["string", "string"], ["other", "level"])), "<none>");
  }));

test("sealed values survive a reload, cannot be read in IndexedDB, and a damaged one fails only its own read", () =>
  withPage({}, async (page, site) => {
    await probe(page, site);
    const seal = (key, value) => page.evaluate(call("probe_seal", ["string", "string"], [key, value], null));
    const unsealed = (key) => page.evaluate(text("probe_unsealed", ["string"], [key]));
    const restart = async () => {
      await page.evaluate("facepaint.storageSettled()");
      await page.reload();
      await page.waitFor("window.facepaint && window.facepaint.started");
    };
    await seal("best", "tiger-secret");
    await seal("other", "kept");
    await restart();
    assert.strictEqual(await unsealed("best"), "tiger-secret");
    assert.strictEqual(await unsealed("absent"), "<none>");
    // What IndexedDB holds: no plain text, and a key the page can use but not read.
    const raw = await page.evaluate(`new Promise((resolve) => {
      indexedDB.open("facepaint-sealed-store").onsuccess = (e) => {
        const db = e.target.result;
        const t = db.transaction(["items", "key"]);
        t.objectStore("items").getAll().onsuccess = (r) => {
          const rows = r.target.result;
          t.objectStore("key").get("key").onsuccess = (k) => resolve({
            plain: rows.some((row) => new TextDecoder().decode(row.sealed).includes("tiger")),
            rows: rows.length, extractable: k.target.result.extractable });
        };
      };
    })`);
    assert.deepStrictEqual(raw, { plain: false, rows: 2, extractable: false });
    // A damaged item, and an item moved under another key.
    await page.evaluate(`new Promise((resolve) => {
      indexedDB.open("facepaint-sealed-store").onsuccess = (e) => {
        const items = e.target.result.transaction("items", "readwrite").objectStore("items");
        items.get("best").onsuccess = (b) => {
          const row = b.target.result;
          row.sealed[0] ^= 1;
          items.put(row, "best");
          items.get("other").onsuccess = (o) => { items.put(o.target.result, "moved").onsuccess = resolve; };
        };
      };
    })`);
    await restart();
    assert.strictEqual(await unsealed("best"), "<error>");
    assert.strictEqual(await unsealed("moved"), "<error>");
    assert.strictEqual(await unsealed("other"), "kept");
    await seal("best", "new");
    assert.strictEqual(await unsealed("best"), "new");
  }));

test("links open in a new window, web addresses only", () =>
  withPage({}, async (page, site, browser) => {
    await probe(page, site);
    assert.strictEqual(await page.evaluate(call("probe_open", ["string"], ["javascript:alert(1)"])), 0);
    assert.strictEqual(await page.evaluate(call("probe_open", ["string"], [site.url + "answer/page"])), 1);
    const until = Date.now() + 5000;
    while (!browser.opened.length && Date.now() < until) await new Promise((r) => setTimeout(r, 50));
    assert.deepStrictEqual(browser.opened, [site.url + "answer/page"]);
  }));

test("a saved picture is downloaded as a PNG of its pixels", () =>
  withPage({}, async (page, site) => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "facepaint-downloads-"));
    try {
      await page.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder });
      await probe(page, site);
      await page.evaluate(call("probe_save_picture", ["number", "number", "number"], [40, 30, 0xff2080c0], null));
      await page.waitFor("Module.fpSaved && Module.fpSaved.length === 1");
      assert.strictEqual(await page.evaluate("Module.fpSaved[0].way"), "download");
      const until = Date.now() + 10000;
      let files = [];
      while (Date.now() < until) {
        files = fs.readdirSync(folder).filter((f) => f.endsWith(".png"));
        if (files.length) break;
        await new Promise((r) => setTimeout(r, 50));
      }
      assert.strictEqual(files.length, 1);
      assert.match(files[0], /^facepaint-\d{8}-\d{6}\.png$/);
      const png = fs.readFileSync(path.join(folder, files[0]));
      assert.strictEqual(png.subarray(1, 4).toString(), "PNG");
      assert.deepStrictEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [40, 30]);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }));

test("web requests keep their bounds", () =>
  withPage({}, async (page, site) => {
    await probe(page, site);
    const fetch = async (address, maxBytes, transferMs = 30000) => {
      await page.evaluate(call("probe_fetch", ["string", "number", "number"], [site.url + address, maxBytes, transferMs], null));
      await page.waitFor(`${call("probe_fetched", [], [])} !== -2`, 15000);
      return page.evaluate(call("probe_fetched", [], []));
    };
    assert.strictEqual(await fetch("answer/small", 1000), 100);
    assert.strictEqual(await fetch("answer/moved", 1000), 100);
    assert.strictEqual(await fetch("answer/large", 1000), -1);
    assert.strictEqual(await fetch("answer/unannounced", 50000), -1);
    assert.strictEqual(await fetch("answer/missing", 1000), -1);
    const started = Date.now();
    assert.strictEqual(await fetch("answer/stalled", 1000, 1500), -1);
    assert.ok(Date.now() - started < 6000, "the transfer time ends a stalled request");
  }));

test("downloaded pictures are decoded within their bounds", () =>
  withPage({}, async (page, site) => {
    await probe(page, site);
    const decode = async (bytesExpression, maxWidth, maxHeight, maxSourceSide) => {
      await page.evaluate(`(async () => {
        const bytes = ${bytesExpression};
        const at = Module._malloc(bytes.length);
        Module.HEAPU8.set(bytes, at);
        ${call("probe_decode", ["number", "number", "number", "number", "number"], [])
          .replace("[]", `[at, bytes.length, ${maxWidth}, ${maxHeight}, ${maxSourceSide}]`)};
        Module._free(at);
      })()`);
      await page.waitFor(`${text("probe_decoded", [], [])} !== "pending"`, 15000);
      return page.evaluate(text("probe_decoded", [], []));
    };
    const file = (name) => `new Uint8Array(await (await fetch("/pictures/${name}")).arrayBuffer())`;
    const gif = await decode(file("orange-40x30.gif"), 100, 100, 4096);
    assert.match(gif, /^40x30 #FF/);
    assert.strictEqual(await decode(file("orange-40x30-interlaced.png"), 100, 100, 4096), gif);
    const jpeg = await decode(file("orange-40x30.jpg"), 100, 100, 4096);
    assert.match(jpeg, /^40x30 #FF/);
    const channels = (t) => t.slice(-6).match(/../g).map((h) => parseInt(h, 16));
    channels(jpeg).forEach((c, i) => assert.ok(Math.abs(c - channels(gif)[i]) <= 12, `${jpeg} near ${gif}`));
    assert.match(await decode(file("orange-4096.png"), 64, 48, 4096), /^64x48 #FF/);
    assert.strictEqual(await decode(file("orange-4096.png"), 64, 48, 1000), "none");
    assert.strictEqual(await decode(file("orange-4096-progressive.jpg"), 64, 48, 1000), "none");
    assert.strictEqual(await decode(`(() => { const b = new Uint8Array(64); b.set([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]); return b; })()`, 100, 100, 4096), "none");
  }));

test("device facts come from the browser's screen, pixel ratio and language", () =>
  withPage({ device: { width: 800, height: 400, ratio: 2, touch: true } }, async (page, site) => {
    await probe(page, site);
    const [width, height, dpi, language] = (await page.evaluate(text("probe_facts", [], []))).split(" ");
    assert.deepStrictEqual([Number(width), Number(height), Number(dpi)], [1600, 800, 192]);
    assert.match(language, /^[a-z]{2}/);
  }));
