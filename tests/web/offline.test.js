// The browser build installed and offline, in Debian's Chromium: the web app manifest and
// its icons, a start with no server after one visit, and a new build taking the old one's
// place whole.
"use strict";
const assert = require("assert");
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const test = require("node:test");
const { Browser } = require("./chromium.js");
const { startSite, BUILD } = require("./site.js");

const SOURCE = path.resolve(__dirname, "../..");
const SITE = path.join(BUILD, "site");

// A copy of the built site that a test may change and serve as a new build.
function copySite() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "facepaint-site-"));
  fs.cpSync(SITE, folder, { recursive: true });
  return folder;
}

// Writes the site's service worker again, as the build does after any file changed.
function rebuildWorker(folder) {
  execFileSync("cmake", [`-DSITE=${folder}`, `-DTEMPLATE=${path.join(SOURCE, "src/platform/web/page/service-worker.js.in")}`,
    "-DPROGRAM=facepaint", "-P", path.join(SOURCE, "cmake/WebOffline.cmake")]);
  return buildOf(folder);
}

function buildOf(folder) {
  return fs.readFileSync(path.join(folder, "service-worker.js"), "utf8").match(/const BUILD = "([0-9a-f]+)"/)[1];
}

async function startGame(page, url) {
  await page.goto(url + "?automation");
  await page.waitFor("window.facepaint && window.facepaint.started");
  const answer = JSON.parse(await page.evaluate('facepaint.automation(\'{"op":"tick","frames":2}\')'));
  assert.strictEqual(answer.ok, true, JSON.stringify(answer));
}

// Waits for the game to start in a page that may reload itself on the way.
async function untilStartedAcrossReloads(page) {
  const until = Date.now() + 30000;
  for (;;) {
    const started = await page.evaluate("Boolean(window.facepaint && window.facepaint.started)").catch(() => false);
    if (started) return;
    if (Date.now() > until) throw new Error("the game never started; console: " + page.console.join(" | "));
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Waits until this page's service worker has its build cached and active.
async function untilKept(page) {
  const until = Date.now() + 30000;
  while (!(await page.evaluate(`navigator.serviceWorker.getRegistration().then((r) => Boolean(r && r.active && r.active.state === "activated"))`))) {
    if (Date.now() > until) throw new Error("the service worker never became active; console: " + page.console.join(" | "));
    await new Promise((r) => setTimeout(r, 50));
  }
}

// The build caches, each with its files' names and whether each file's bytes are those the
// build lists.
const cachesSeen = `(async () => {
  const hex = (b) => Array.from(new Uint8Array(b), (x) => x.toString(16).padStart(2, "0")).join("");
  const seen = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    const files = {};
    for (const request of await cache.keys()) {
      const bytes = await (await cache.match(request)).arrayBuffer();
      files[new URL(request.url).pathname.slice(1)] = hex(await crypto.subtle.digest("SHA-256", bytes));
    }
    seen[name] = files;
  }
  return seen;
})()`;

// The caches once the old build's is deleted (the new worker's activation does it).
async function untilOneCache(page) {
  const until = Date.now() + 10000;
  for (;;) {
    const seen = await page.evaluate(cachesSeen);
    if (Object.keys(seen).length === 1 || Date.now() > until) return seen;
    await new Promise((r) => setTimeout(r, 50));
  }
}

function listedFiles(folder) {
  const text = fs.readFileSync(path.join(folder, "service-worker.js"), "utf8");
  const listing = text.match(/const FILES = (\[[\s\S]*?\n\]);/)[1];
  return Object.fromEntries(JSON.parse(listing));
}

test("the web app manifest names the game, its icons at the sizes they say, landscape and full screen", async () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(SITE, "manifest.webmanifest"), "utf8"));
  const identity = fs.readFileSync(path.join(SOURCE, "assets/application.xml"), "utf8");
  const name = identity.match(/<name>([^<]*)<\/name>/)[1];
  assert.strictEqual(manifest.name, name);
  assert.strictEqual(manifest.short_name, name);
  assert.deepStrictEqual([manifest.display, manifest.orientation, manifest.start_url], ["fullscreen", "landscape", "./"]);
  for (const colour of [manifest.theme_color, manifest.background_color]) assert.match(colour, /^#[0-9A-Fa-f]{6}$/);
  const sizes = manifest.icons.map((icon) => {
    const png = fs.readFileSync(path.join(SITE, icon.src));
    assert.strictEqual(png.subarray(1, 4).toString(), "PNG", icon.src);
    assert.strictEqual(icon.type, "image/png");
    const [width, height] = [png.readUInt32BE(16), png.readUInt32BE(20)];
    assert.strictEqual(icon.sizes, `${width}x${height}`, icon.src);
    return width;
  });
  for (const wanted of [192, 512]) assert.ok(sizes.includes(wanted), `an icon of ${wanted} px`);

  // What Chromium makes of it from the page's link.
  const site = await startSite({});
  const browser = await Browser.launch();
  try {
    const page = await browser.newPage();
    await page.goto(site.url);
    const seen = await page.send("Page.getAppManifest", {});
    assert.strictEqual(seen.url, site.url + "manifest.webmanifest");
    assert.deepStrictEqual(seen.errors, []);
    assert.strictEqual(JSON.parse(seen.data).name, name);
    // Chromium's own checks before it offers to install the page.
    assert.deepStrictEqual((await page.send("Page.getInstallabilityErrors", {})).installabilityErrors, []);
  } finally {
    await browser.close();
    site.close();
  }
});

test("after one visit the game starts with the server stopped, and what is not in the build fails as with no network", async () => {
  const site = await startSite({});
  const browser = await Browser.launch();
  try {
    const first = await browser.newPage();
    await startGame(first, site.url);
    await untilKept(first);
    await first.close();
    await site.stop();

    const page = await browser.newPage();
    await startGame(page, site.url);
    assert.strictEqual(await page.evaluate('document.getElementById("message").textContent'), "");
    assert.strictEqual(await page.evaluate("Boolean(navigator.serviceWorker.controller)"), true);
    // A request that leaves the build (a remote configuration, say) is a failed request.
    assert.strictEqual(await page.evaluate(`fetch("remote/config.json").then(() => "answered", () => "failed")`), "failed");
  } finally {
    await browser.close();
    site.close();
  }
});

test("a new build replaces the old one whole at the next start, and a server halfway through an update changes nothing", async () => {
  const folder = copySite();
  const site = await startSite({ site: folder });
  const browser = await Browser.launch();
  const readme = `fetch("assets/README.md").then((a) => a.text())`;
  try {
    const oldBuild = buildOf(folder);
    const oldFiles = listedFiles(folder);
    const oldReadme = fs.readFileSync(path.join(folder, "assets/README.md"), "utf8");
    let page = await browser.newPage();
    await startGame(page, site.url);
    await untilKept(page);
    assert.deepStrictEqual(await page.evaluate(cachesSeen), { [`facepaint-build-${oldBuild}`]: oldFiles });
    await page.close();

    // The new build on the server: one changed file, a new list and name.
    fs.appendFileSync(path.join(folder, "assets/README.md"), "\nA line of the new build.\n");
    const newBuild = rebuildWorker(folder);
    assert.notStrictEqual(newBuild, oldBuild);

    // The start that finds it plays the old build whole while the new one installs.
    page = await browser.newPage();
    await startGame(page, site.url);
    assert.strictEqual(await page.evaluate(readme), oldReadme);
    const until = Date.now() + 30000;
    while (!(await page.evaluate(`navigator.serviceWorker.getRegistration().then((r) => Boolean(r.waiting))`))) {
      if (Date.now() > until) throw new Error("the new build was never installed; console: " + page.console.join(" | "));
      await new Promise((r) => setTimeout(r, 50));
    }
    // A second page while the first plays stays on the old build too.
    const second = await browser.newPage();
    await startGame(second, site.url);
    assert.strictEqual(await second.evaluate(readme), oldReadme);
    await second.close();

    // The next start is the new build, with the old build's cache gone: a reload of the one
    // page left, which switches to the new build before it loads the old one's program.
    await page.reload();
    await untilStartedAcrossReloads(page);
    assert.strictEqual(await page.evaluate(readme), fs.readFileSync(path.join(folder, "assets/README.md"), "utf8"),
                       "the reload did not start the new build; console: " + page.console.join(" | "));
    const newFiles = listedFiles(folder);
    assert.deepStrictEqual(await untilOneCache(page), { [`facepaint-build-${newBuild}`]: newFiles });
    assert.strictEqual(await page.evaluate("Boolean(navigator.serviceWorker.controller)"), true);

    // A server that has the next build's list but still one file of this build: the update
    // fails and this build stays, whole.
    const newReadme = fs.readFileSync(path.join(folder, "assets/README.md"));
    fs.appendFileSync(path.join(folder, "assets/README.md"), "\nA third build.\n");
    rebuildWorker(folder);
    fs.writeFileSync(path.join(folder, "assets/README.md"), newReadme);
    const outcome = await page.evaluate(`(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      await r.update().catch(() => {});
      const w = r.installing;
      if (w) await new Promise((done) => {
        const settled = () => (w.state === "redundant" || w.state === "installed") && done();
        w.addEventListener("statechange", settled);
        settled();
      });
      return { waiting: Boolean(r.waiting) };
    })()`);
    assert.deepStrictEqual(outcome, { waiting: false });
    assert.deepStrictEqual(await page.evaluate(cachesSeen), { [`facepaint-build-${newBuild}`]: newFiles });
  } finally {
    await browser.close();
    site.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
