// The game played in the page to the finish and saved: offline after one visit, and every
// face on each of the five device profiles' screens with touch emulation.
"use strict";
const assert = require("assert");
const test = require("node:test");
const { Browser } = require("./chromium.js");
const { startSite } = require("./site.js");
const { FACES, playFace } = require("./face.js");

// The five device profiles' screens (src/platform/DeviceProfile.cpp), landscape in CSS
// pixels at the pixel ratio each device's browser reports, with touch.
const DEVICES = [
  { name: "android-phone", width: 960, height: 432, ratio: 2.5, touch: true },
  { name: "android-tablet", width: 1280, height: 800, ratio: 2, touch: true },
  { name: "amazon-tablet", width: 1280, height: 800, ratio: 1.5, touch: true },
  { name: "iphone", width: 844, height: 390, ratio: 3, touch: true },
  { name: "ipad", width: 1180, height: 820, ratio: 2, touch: true },
];

async function openGame(page, url) {
  await page.goto(url + "?automation&draw");
  await page.waitFor("window.facepaint && window.facepaint.started");
}

// A face played to its finish frame, and its picture handed to the browser as a PNG.
async function assertPlayedAndSaved(page, face, where) {
  const played = await playFace(page, face);
  assert.strictEqual(played.finished, 10, `level ${face.level} ${where} ends on its finish frame`);
  assert.match(played.saved.name, /^facepaint-\d{8}-\d{6}\.png$/);
  assert.ok(played.saved.bytes > 1000, `level ${face.level} ${where}: a picture of ${played.saved.bytes} bytes`);
}

test("after one visit, with the server stopped, a face is played to the finish and saved", async () => {
  const site = await startSite({});
  const browser = await Browser.launch();
  try {
    const first = await browser.newPage(DEVICES[4]);
    await openGame(first, site.url);
    await first.waitFor(`navigator.serviceWorker.getRegistration().then((r) => Boolean(r && r.active && r.active.state === "activated"))`, 30000);
    await first.close();
    await site.stop();

    const page = await browser.newPage(DEVICES[4]);
    await openGame(page, site.url);
    assert.strictEqual(await page.evaluate("Boolean(navigator.serviceWorker.controller)"), true);
    await assertPlayedAndSaved(page, FACES[0], "offline");
    assert.strictEqual(await page.evaluate('document.getElementById("message").textContent'), "");
  } finally {
    await browser.close();
    site.close();
  }
});

for (const device of DEVICES) {
  test(`every face is played to the finish and saved on the ${device.name}'s screen`, async () => {
    const site = await startSite({});
    const browser = await Browser.launch();
    try {
      for (const face of FACES) {
        const page = await browser.newPage(device);
        await openGame(page, site.url);
        await assertPlayedAndSaved(page, face, `on the ${device.name}`);
        await page.close();
      }
    } finally {
      await browser.close();
      site.close();
    }
  });
}
