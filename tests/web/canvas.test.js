// The browser's drawing primitives (src/platform/web/canvas, canvas.js) against the desktop's
// cairo, librsvg and pango drawing of the same thing (tests/web/canvas/References.cpp): every
// SVG drawing of the assets at each device profile's stretch, vector shapes, the game's text
// styles, stamped strokes and a closing fill, bitmaps; at most 3 % of a case's pixels may
// differ by more than 48 in a channel (premultiplied). Also the whole-pixel copy, the
// screen's pixels at the page's devicePixelRatio and the read-backs.
"use strict";
const assert = require("assert");
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const test = require("node:test");
const { Browser } = require("./chromium.js");
const { BUILD } = require("./site.js");
const { serveSite } = require("../../tools/web-server.js");

const SOURCE = path.resolve(__dirname, "../..");
const WRITER = process.env.FP_CANVAS_REFERENCES || path.join(SOURCE, "build", "tests", "canvas-references");
const MAX_SHARE = 0.03, MAX_DIFFERENCE = 48;

function isolated(type) {
  return { "Content-Type": type, "Cross-Origin-Opener-Policy": "same-origin",
           "Cross-Origin-Embedder-Policy": "require-corp", "Cache-Control": "no-cache" };
}

function fileRoute(file, type) {
  return (req, res) => { res.writeHead(200, isolated(type)); res.end(fs.readFileSync(file)); };
}

// The desktop's references, written afresh, and a page of the probe beside the site.
async function start() {
  const references = fs.mkdtempSync(path.join(os.tmpdir(), "facepaint-canvas-"));
  execFileSync(WRITER, [path.join(SOURCE, "assets"), references]);
  const index = JSON.parse(fs.readFileSync(path.join(references, "index.json"), "utf8"));
  const routes = { "/canvas-probe.html": fileRoute(path.join(__dirname, "canvas", "probe.html"), "text/html") };
  for (const [name, type] of [["canvas-probe.js", "text/javascript"], ["canvas-probe.worker.js", "text/javascript"],
                              ["canvas-probe.wasm", "application/wasm"]]) {
    routes["/" + name] = fileRoute(path.join(BUILD, "canvas-probe", name), type);
  }
  for (const list of Object.values(index)) {
    for (const c of list) routes["/references/" + c.file] = fileRoute(path.join(references, c.file), "image/png");
  }
  const server = await serveSite({ site: path.join(BUILD, "site"), routes });
  const browser = await Browser.launch();
  const page = await browser.newPage({ width: 320, height: 240, ratio: 2, touch: false });
  await page.goto(`http://127.0.0.1:${server.address().port}/canvas-probe.html`);
  await page.waitFor("window.facepaint && window.facepaint.started", 60000);
  await page.evaluate(COMPARE);
  if (SEEN) await page.evaluate("window.keepSeen = true");
  const stop = async () => {
    await browser.close();
    server.close();
    fs.rmSync(references, { recursive: true, force: true });
  };
  return { index, page, stop };
}

// In the page: compares a surface with a reference PNG, both premultiplied.
const COMPARE = `window.compareWith = async (id, file) => {
  if (id < 0) return { file, missing: true };
  const canvas = facepaintCanvas.surface(id).canvas;
  const bitmap = await createImageBitmap(await (await fetch("references/" + file)).blob(),
                                         { premultiplyAlpha: "none", colorSpaceConversion: "none" });
  const seen = [canvas.width, canvas.height], wanted = [bitmap.width, bitmap.height];
  if (seen[0] !== wanted[0] || seen[1] !== wanted[1]) return { file, seen, wanted, ...(await seenPng(canvas)) };
  const reference = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
  reference.drawImage(bitmap, 0, 0);
  const a = canvas.getContext("2d").getImageData(0, 0, seen[0], seen[1]).data;
  const b = reference.getImageData(0, 0, seen[0], seen[1]).data;
  let differing = 0, worst = 0;
  for (let i = 0; i < a.length; i += 4) {
    let most = Math.abs(a[i + 3] - b[i + 3]);
    for (let k = 0; k < 3; k++) most = Math.max(most, Math.abs(Math.round(a[i + k] * a[i + 3] / 255) - Math.round(b[i + k] * b[i + 3] / 255)));
    if (most > ${MAX_DIFFERENCE}) differing++;
    worst = Math.max(worst, most);
  }
  const share = differing / (a.length / 4);
  return { file, share, worst, ...(share > ${MAX_SHARE} ? await seenPng(canvas) : {}) };
};
// What the browser drew, for a failed case (FP_CANVAS_SEEN names a folder to write it in).
const seenPng = async (canvas) => {
  if (!window.keepSeen) return {};
  const bytes = new Uint8Array(await (await canvas.convertToBlob({ type: "image/png" })).arrayBuffer());
  let text = "";
  for (const b of bytes) text += String.fromCharCode(b);
  return { png: btoa(text) };
};`;

// Runs `draw` (a page expression giving a surface id, with `c` the case) for each case, and
// compares each with its reference.
const shares = {};  // each group's results, for the diagnostics

async function compareAll(page, cases, draw) {
  const results = await page.evaluate(`(async () => {
    const out = [];
    for (const c of ${JSON.stringify(cases)}) {
      out.push(await compareWith(${draw}, c.file));
      Module.ccall("probe_release", null, [], []);
    }
    return out;
  })()`);
  const group = cases.length > 0 ? cases[0].file.split("/")[0] : "";
  shares[group] = (shares[group] || []).concat(results);
  return results;
}

const SEEN = process.env.FP_CANVAS_SEEN;

// Cases that cannot meet the bound, each with the share it is held to and why.
const KNOWN = {
  // The same fallback font draws it (no bold of its own, so made bold), but FreeType's
  // emboldening on the desktop grows a glyph right and up where the browser's grows it
  // evenly: every edge lies a pixel or two apart. A phone's browser has its own CJK font.
  "text/chinese.png": 0.12,
};

function misses(results) {
  const missed = results.filter((r) => r.missing || r.seen || !(r.share <= (KNOWN[r.file] || MAX_SHARE)));
  for (const r of missed) {
    if (SEEN && r.png) {
      const file = path.join(SEEN, r.file);
      fs.mkdirSync(path.dirname(file), { recursive: true });
      fs.writeFileSync(file, Buffer.from(r.png, "base64"));
    }
    delete r.png;
  }
  return missed;
}

const call = (name, returns, types, args) =>
  `Module.ccall(${JSON.stringify(name)}, ${JSON.stringify(returns)}, ${JSON.stringify(types)}, ${args})`;

test("the browser draws like the desktop", async (t) => {
  const { index, page, stop } = await start();
  try {
    await t.test("every drawing of the assets at each device profile's stretch", async () => {
      const results = await compareAll(page, index.art,
        call("probe_art", "number", ["string", "number", "number"], "[c.drawing, c.scaleX, c.scaleY]"));
      assert.strictEqual(results.length, index.art.length);
      assert.deepStrictEqual(misses(results), []);
    });
    await t.test("vector shapes: fills, lines, hairlines, even-odd holes, round corners", async () => {
      const results = await compareAll(page, index.shapes, call("probe_shape", "number", ["number"], "[c.case]"));
      assert.deepStrictEqual(misses(results), []);
    });
    await t.test("the game's text styles, and their measured boxes", async () => {
      const results = await compareAll(page, index.text, call("probe_text", "number", ["number"], "[c.case]"));
      assert.deepStrictEqual(misses(results), []);
      for (const c of index.text) {
        const [width, height] = (await page.evaluate(`(() => { const p = ${call("probe_text_size", "number", ["number"], `[${c.case}]`)};
          const t = UTF8ToString(p); _free(p); return t; })()`)).split(" ").map(Number);
        assert.ok(Math.abs(width - c.width) <= 0.03 * c.width && Math.abs(height - c.height) <= 0.03 * c.height,
          `${c.file}: measured ${width} x ${height}, the desktop ${c.width} x ${c.height}`);
      }
    });
    await t.test("stamped strokes and a closing fill reveal the art, and say what they changed", async () => {
      for (const c of index.reveal) {
        const [result] = await compareAll(page, [c], call("probe_reveal", "number", ["number"], "[c.case]"));
        assert.deepStrictEqual(misses([result]), []);
        const changed = JSON.parse(await page.evaluate(`(() => { const p = ${call("probe_changed", "number", [], "[]")};
          const t = UTF8ToString(p); _free(p); return t; })()`));
        assert.strictEqual(changed.length, c.changed.length, c.file);
        changed.forEach((r, i) => r.forEach((v, k) => assert.ok(Math.abs(v - c.changed[i][k]) < 1e-9, `${c.file} part ${i}: ${r} against ${c.changed[i]}`)));
      }
    });
    await t.test("bitmaps put in a canvas, blitted scaled and copied", async () => {
      const results = await compareAll(page, index.bitmap, call("probe_bitmap", "number", ["number"], "[c.case]"));
      assert.deepStrictEqual(misses(results), []);
    });
    await t.test("frames drawn in parts by the canvas renderer end as the whole drawing, its own and the desktop's", async () => {
      const [c] = index.frames;
      const result = await page.evaluate(`(async () => {
        const last = ${call("probe_frames", "number", [], "[]")};
        const whole = ${call("probe_frames_whole", "number", [], "[]")};
        const desktop = await compareWith(last, ${JSON.stringify(c.file)});
        const a = facepaintCanvas.surface(last).ctx.getImageData(0, 0, ${c.width}, ${c.height}).data;
        const b = facepaintCanvas.surface(whole).ctx.getImageData(0, 0, ${c.width}, ${c.height}).data;
        let apart = 0;
        for (let i = 0; i < a.length; i += 4)
          if ([0, 1, 2, 3].some((k) => Math.abs(a[i + k] - b[i + k]) > 2)) apart++;
        const p = ${call("probe_changed", "number", [], "[]")};
        const shares = JSON.parse(UTF8ToString(p));
        _free(p);
        ${call("probe_release", null, [], "[]")};
        return { desktop, apart, shares };
      })()`);
      shares.frames = [result.desktop];
      assert.deepStrictEqual(misses([result.desktop]), []);
      assert.strictEqual(result.apart, 0, "pixels where the frames drawn in parts and the whole drawing differ");
      // The first frame draws all; each change after it only its part of the screen.
      assert.strictEqual(result.shares.length, 57);
      assert.strictEqual(result.shares[0], 1);
      for (const share of result.shares.slice(1)) assert.ok(share > 0 && share < 0.6, `frames drew ${result.shares}`);
    });
    for (const group of ["art", "shapes", "text", "reveal", "bitmap", "frames"]) {
      const held = (shares[group] || []).filter((r) => !KNOWN[r.file]);
      const worst = held.reduce((w, r) => (r.share > w.share ? r : w));
      t.diagnostic(`${group}: at most ${(100 * worst.share).toFixed(2)} % of pixels differ (${worst.file})`);
      for (const r of (shares[group] || []).filter((r) => KNOWN[r.file])) {
        t.diagnostic(`${r.file}: ${(100 * r.share).toFixed(2)} % of pixels differ (held to ${100 * KNOWN[r.file]} %)`);
      }
    }
  } finally {
    await stop();
  }
});

// Blits onto the screen canvas (backing store at the page's devicePixelRatio), read back.
test("rasters are copied on whole pixels at their own scale, resampled otherwise, and clipped", async () => {
  const { page, stop } = await start();
  try {
    assert.strictEqual(await page.evaluate(`(() => { const p = ${call("probe_screen_size", "number", [], "[]")};
      const t = UTF8ToString(p); _free(p); return t; })()`), "640 480");
    // A button's drawing (a fine raster) at 1.2, shown at 1.2 and at 1.203 from (10.3, 20.6).
    const shown = (scale, fine, clip = [0, 0, 640, 480]) => page.evaluate(`(() => {
      const raster = ${call("probe_art", "number", ["string", "number", "number"], '["/assets/art/title/play_up.svg", 1.2, 1.2]')};
      const r = facepaintCanvas.surface(raster).canvas;
      const own = r.getContext("2d").getImageData(0, 0, r.width, r.height).data;
      ${call("probe_blit_to_screen", "number", Array(12).fill("number"), `[raster, 1.2, ${fine}, ${scale}, ${scale}, 10.3, 20.6, ${clip}, 1]`)};
      const screen = facepaintCanvas.surface(0).ctx.getImageData(0, 0, 640, 480).data;
      let same = 0, outside = 0;
      for (let y = 0; y < r.height; y++) for (let x = 0; x < r.width; x++) {
        const i = (y * r.width + x) * 4, j = ((y + 21) * 640 + x + 10) * 4;
        if ([0, 1, 2, 3].every((k) => own[i + k] === screen[j + k])) same++;
      }
      for (let i = 3; i < screen.length; i += 4) {
        const x = (i >> 2) % 640, y = Math.floor((i >> 2) / 640);
        if (screen[i] > 0 && !(x >= ${clip[0]} && y >= ${clip[1]} && x < ${clip[0] + clip[2]} && y < ${clip[1] + clip[3]})) outside++;
      }
      ${call("probe_release", null, [], "[]")};
      return { same: same / (r.width * r.height), outside };
    })()`);
    assert.deepStrictEqual(await shown(1.2, 0), { same: 1, outside: 0 });
    assert.deepStrictEqual(await shown(1.203, 1), { same: 1, outside: 0 });
    const resampled = await shown(1.203, 0);
    assert.ok(resampled.same < 0.99, `resampled, yet ${resampled.same} of the pixels copied`);
    const clipped = await shown(1.2, 0, [40, 30, 50, 20]);
    assert.strictEqual(clipped.outside, 0);
  } finally {
    await stop();
  }
});

test("the art cache keeps its rasters within its byte budget, the least recently used going first", async () => {
  const { page, stop } = await start();
  try {
    const budget = (bytes, count) => page.evaluate(`(() => {
      const p = ${call("probe_art_budget", "number", ["string", "number", "number"], `["/assets/art/title/play_up.svg", ${bytes}, ${count}]`)};
      const t = UTF8ToString(p); _free(p); return t.split(" ").map(Number); })()`);
    // Rasters of the 240-unit button at 0.5x, 0.6x, ... (57 kB to 451 kB each): all kept in
    // plenty of room; within a megabyte the oldest go; the newest stays even alone over it.
    const roomy = await budget(64 << 20, 10);
    assert.deepStrictEqual(roomy.slice(2), [0, 0], "in plenty of room nothing is made again");
    const tight = await budget(1 << 20, 10);
    assert.ok(tight[1] <= 1 << 20 && tight[0] < roomy[0], `within a megabyte: ${tight}`);
    assert.deepStrictEqual(tight.slice(2), [0, 1], "the last kept, the first made again");
    assert.deepStrictEqual((await budget(1000, 3)).slice(2), [0, 1], "the newest kept over the budget");
  } finally {
    await stop();
  }
});

test("a pointer counts for SVG art only where it is painted", async () => {
  const { page, stop } = await start();
  try {
    // The round play button: its box's corners are clear, its middle painted.
    const hits = await page.evaluate(`[[2, 2], [120, 120], [-1, 120], [239, 2]].map(([x, y]) =>
      ${call("probe_hit", "number", ["string", "number", "number"], '["/assets/art/title/play_up.svg", x, y]')})`);
    assert.deepStrictEqual(hits, [0, 1, 0, 0]);
  } finally {
    await stop();
  }
});

test("a surface read back as pixels and as PNG gives what was drawn", async () => {
  const { page, stop } = await start();
  try {
    const result = await page.evaluate(`(async () => {
      const id = ${call("probe_shape", "number", ["number"], "[1]")};
      const [x, y, w, h] = [30, 20, 200, 120];
      const words = _malloc(w * h * 4), size = _malloc(4);
      const png = ${call("probe_read_back", "number", Array(7).fill("number"), "[id, x, y, w, h, words, size]")};
      const pixels = HEAPU8.slice(words, words + w * h * 4);
      const bytes = HEAPU8.slice(png, png + HEAP32[size >> 2]);
      _free(words); _free(size); _free(png);
      const drawn = facepaintCanvas.surface(id).ctx.getImageData(x, y, w, h).data;
      const decoded = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
      const again = new OffscreenCanvas(w, h).getContext("2d");
      again.drawImage(decoded, 0, 0);
      const fromPng = again.getImageData(0, 0, w, h).data;
      let wordsOff = 0, pngOff = 0, painted = 0;
      for (let i = 0; i < drawn.length; i += 4) {
        const a = drawn[i + 3];
        if (a > 0) painted++;
        // Words are premultiplied B, G, R, A bytes.
        const want = [drawn[i + 2], drawn[i + 1], drawn[i]].map((c) => Math.round(c * a / 255));
        if (pixels[i + 3] !== a || want.some((c, k) => Math.abs(pixels[i + k] - c) > 1)) wordsOff++;
        if ([0, 1, 2, 3].some((k) => fromPng[i + k] !== drawn[i + k])) pngOff++;
      }
      ${call("probe_release", null, [], "[]")};
      return { wordsOff, pngOff, painted: painted > 0, png: Array.from(bytes.slice(1, 4)).map((c) => String.fromCharCode(c)).join("") };
    })()`);
    assert.deepStrictEqual(result, { wordsOff: 0, pngOff: 0, painted: true, png: "PNG" });
  } finally {
    await stop();
  }
});

// What stops the game before it shows a frame, named on the page and in the console: a font
// that does not download, a drawing of the title the browser cannot read (as the desktop
// stops on a broken drawing).
const stoppers = [
  ["a font that does not download", { refuse: ["fonts/DejaVuSans-Bold.ttf"] }, "fonts/DejaVuSans-Bold.ttf"],
  ["a drawing the browser cannot read", {
    routes: { "/assets/art/title/logo.svg": (req, res) => { res.writeHead(200, isolated("image/svg+xml")); res.end("<svg not a drawing"); } },
  }, "assets/art/title/logo.svg"],
];
for (const [what, serving, file] of stoppers) {
  test(`${what} is named on the page and in the console, and the game shows nothing`, async () => {
    const server = await serveSite({ site: path.join(BUILD, "site"), ...serving });
    const browser = await Browser.launch();
    try {
      const page = await browser.newPage();
      await page.goto(`http://127.0.0.1:${server.address().port}/`);
      const message = 'document.getElementById("message").textContent';
      await page.waitFor(`${message}.length > 0`);
      assert.strictEqual(await page.evaluate(message), `Face Paint could not load ${file}.`);
      assert.ok(page.console.some((line) => line.includes(file)), page.console.join("\n"));
      assert.strictEqual(await page.evaluate("window.facepaint.firstDrawn"), null);
      assert.strictEqual(await page.evaluate('document.getElementById("game").style.display'), "none");
    } finally {
      await browser.close();
      server.close();
    }
  });
}
