// The game's page starting without waiting for all of its art, in Debian's Chromium: the title
// is drawn and takes a tap while other drawings are still on their way, and a screen whose art
// has not come yet keeps the frame before on the canvas until it has, then shows whole.
"use strict";
const assert = require("assert");
const test = require("node:test");
const { Browser } = require("./chromium.js");
const { startSite } = require("./site.js");

const HELD = "art/help/background.svg";
// The title's help button, at its place in the design's 1024 x 768 (the page is that size).
const HELP_BUTTON = [930, 674];

// Share of the canvas's pixels that differ by more than 48 in a channel from `before`.
const SCREEN = `(() => {
  const c = document.getElementById("game");
  return Array.from(c.getContext("2d").getImageData(0, 0, c.width, c.height).data);
})()`;
function differing(a, b) {
  let off = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2])) > 48) off++;
  }
  return off / (a.length / 4);
}

// Every drawing the program asked for at once, by name, and frames counted from now.
const WATCH = `(() => {
  window.fpWanted = [];
  const hurry = facepaintCanvas.onWantedNow;
  facepaintCanvas.onWantedNow = (name) => { window.fpWanted.push(name); hurry(name); };
  window.fpFrames = 0;
  const count = () => { window.fpFrames++; requestAnimationFrame(count); };
  requestAnimationFrame(count);
})()`;

// Before the page's scripts: each drawing the program asks about before its first frame.
const ASKED_FIRST = `(() => {
  window.fpAskedFirst = new Set();
  let drawer;
  Object.defineProperty(window, "facepaintCanvas", { configurable: true, get: () => drawer, set: (value) => {
    drawer = value;
    const isDecoded = value.isDecoded;
    value.isDecoded = (name) => {
      if (!window.facepaint || window.facepaint.firstDrawn === null) window.fpAskedFirst.add(name);
      return isDecoded(name);
    };
  }});
})()`;

async function tap(page, [x, y]) {
  for (const type of ["mousePressed", "mouseReleased"]) {
    await page.send("Input.dispatchMouseEvent", { type, x, y, button: "left", buttons: type === "mousePressed" ? 1 : 0, clickCount: 1 });
  }
}

async function framesLater(page, count) {
  const now = await page.evaluate("window.fpFrames");
  await page.waitFor(`window.fpFrames >= ${now + count}`);
}

// The help screen as a page shows it with every drawing decoded.
async function helpScreen(url) {
  const browser = await Browser.launch();
  try {
    return await helpScreenIn(browser, url);
  } finally {
    await browser.close();
  }
}

async function helpScreenIn(browser, url) {
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitFor("window.facepaint && window.facepaint.firstDrawn !== null && !facepaintCanvas.undecoded()");
  await page.evaluate(WATCH);
  await tap(page, HELP_BUTTON);
  await framesLater(page, 10);
  return page.evaluate(SCREEN);
}

test("the title shows and takes a tap before the other drawings are in, and a screen waits for its own", async () => {
  const site = await startSite({});
  const browser = await Browser.launch();
  try {
    // A first visit with one of the help screen's drawings held on its way.
    const page = await browser.newPage({ width: 1024, height: 768, ratio: 1, beforeLoad: [ASKED_FIRST] });
    await page.send("Fetch.enable", { patterns: [{ urlPattern: `*/assets/${HELD}` }] });
    const paused = page.next("Fetch.requestPaused");
    await page.goto(site.url);
    const { requestId } = await paused;
    await page.waitFor("window.facepaint && window.facepaint.firstDrawn !== null");
    assert.strictEqual(await page.evaluate("facepaintCanvas.undecoded()"), true);
    // What the build lists as the first screen's art (fetched and decoded first) is what the
    // title shows.
    const listed = await page.evaluate(`fetch("drawings.json").then((a) => a.json()).then((d) => d.firstScreen.map((n) => "/assets/" + n))`);
    const asked = await page.evaluate("Array.from(window.fpAskedFirst)");
    assert.ok(asked.length > 0);
    assert.deepStrictEqual(asked.filter((name) => !listed.includes(name)), [], "drawings the title shows that drawings.json does not list first");
    await page.evaluate(WATCH);
    const title = await page.evaluate(SCREEN);

    await tap(page, HELP_BUTTON);
    await page.waitFor(`window.fpWanted.includes("/assets/${HELD}")`);
    await framesLater(page, 10);
    const held = differing(await page.evaluate(SCREEN), title);
    assert.ok(held < 0.05, `the title stays while the help screen's art is on its way (${held} of its pixels changed)`);

    await page.send("Fetch.continueRequest", { requestId });
    await page.waitFor(`!facepaintCanvas.undecoded()`);
    await framesLater(page, 10);
    const shown = await page.evaluate(SCREEN);
    assert.ok(differing(shown, title) > 0.3, "the help screen shows once its art is in");
    const off = differing(shown, await helpScreen(site.url));
    assert.ok(off < 0.01, `the help screen shows whole (${off} of its pixels differ from a start with all art in)`);
    assert.strictEqual(await page.evaluate('document.getElementById("message").textContent'), "");
  } finally {
    await browser.close();
    site.close();
  }
});
