// The game played in the page to the finish and saved: offline after one visit, and every
// face on each of the five device profiles' screens by touch (real touch events with touch
// emulation), the five devices at once, each in a browser of its own.
"use strict";
const assert = require("assert");
const test = require("node:test");
const { Browser } = require("./chromium.js");
const { startSite } = require("./site.js");
const { FACES, playFace } = require("./face.js");
const { TouchPlay } = require("./touch.js");
const { DEVICES } = require("./devices.js");

async function openGame(page, url) {
  await page.goto(url + "?automation&draw");
  await page.waitFor("window.facepaint && window.facepaint.started");
}

// A play that reached the face's finish frame, and the picture its save handed to the
// browser: a PNG download.
async function assertFinishedAndSaved(page, face, played, where) {
  assert.strictEqual(played.finished, 10, `level ${face.level} ${where} ends on its finish frame`);
  await page.waitFor(`(Module.fpSaved || []).length > ${played.savesBefore}`, 10000);
  const saved = await page.evaluate(`Module.fpSaved[${played.savesBefore}]`);
  assert.match(saved.name, /^facepaint-\d{8}-\d{6}\.png$/);
  assert.strictEqual(saved.way, "download");
  assert.ok(saved.bytes > 1000, `level ${face.level} ${where}: a picture of ${saved.bytes} bytes`);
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
    await assertFinishedAndSaved(page, FACES[0], await playFace(page, FACES[0]), "offline");
    assert.strictEqual(await page.evaluate('document.getElementById("message").textContent'), "");
  } finally {
    await browser.close();
    site.close();
  }
});

test("every face is played to the finish by touch and saved on each device profile's screen", { concurrency: true }, async (t) => {
  const site = await startSite({});
  try {
    await Promise.all(DEVICES.map((device) => t.test(device.name, async () => {
      const browser = await Browser.launch();
      try {
        for (const face of FACES) {
          const page = await browser.newPage(device);
          await openGame(page, site.url);
          const player = new TouchPlay(page, device);
          await player.start();
          const played = await player.play(face.level, face.points);
          assert.ok(player.sent > 100, `level ${face.level} on the ${device.name}: ${player.sent} touch events`);
          await assertFinishedAndSaved(page, face, played, `on the ${device.name}`);
          await page.close();
        }
      } finally {
        await browser.close();
      }
    })));
  } finally {
    site.close();
  }
});
