// The host framework's stand-in in the page, in Debian's Chromium: its toasts, ad cards,
// alerts and video ads as page elements over the canvas (modal where the desktop's are),
// device messages and remote configuration handed to the game's handlers, reminders as the
// browser's notifications, and the install prompt as the home-screen shortcut.
"use strict";
const assert = require("assert");
const test = require("node:test");
const { withGame } = require("./game.js");

const hostEvents = (events, command) => events.filter((e) => e.kind === "host" && e.command === command);
const callbacks = (events, fn) => events.filter((e) => e.kind === "kit-callback" && e.function === fn).map((e) => e.args);
const modal = async (game) => (await game.ok({ op: "tree" })).modal;

// Opens the game until the kit's bridge has found the host (it looks every 100 ms) and the
// game has set up its reminders; the events of that start.
async function openWithHost(game, query = "") {
  await game.open(query);
  await game.ok({ op: "wait", ms: 300 });
  const events = await game.events();
  assert.strictEqual(hostEvents(events, "QUORREL_API_INIT").length, 1, JSON.stringify(events));
  return events;
}

test("toasts show one after another, each for its time, over the game without taking its input", () =>
  withGame({}, async (game) => {
    await openWithHost(game);
    await game.kitCall("HostProbe.showInfo", ["Save Image Successfully"]);
    await game.kitCall("HostProbe.showInfo", ["Save Image Failed"]);
    const events = await game.events();
    assert.deepStrictEqual(hostEvents(events, "QUORREL_SHOW_INFO").map((e) => e.payload),
      [{ info: "Save Image Successfully", delay: 3000 }, { info: "Save Image Failed", delay: 3000 }]);
    assert.strictEqual(await game.text("host-toast"), "Save Image Successfully");
    const { x, y } = await game.centre("host-toast");
    assert.strictEqual(await game.hitAt(x, y), "game", "a toast lets taps through to the game");
    assert.strictEqual(await modal(game), null);
    await game.ok({ op: "wait", ms: 2900 });
    assert.strictEqual(await game.text("host-toast"), "Save Image Successfully");
    await game.ok({ op: "wait", ms: 200 });
    assert.strictEqual(await game.text("host-toast"), "Save Image Failed");
    await game.ok({ op: "wait", ms: 3000 });
    assert.strictEqual(await game.text("host-toast"), null);
  }));

test("an ad card and an alert are modal: every tap meets the dim layer until their own buttons close them", () =>
  withGame({}, async (game) => {
    await openWithHost(game, "&simulate-ads");
    await game.kitCall("HostProbe.showSceneChangeAd");
    assert.strictEqual(await modal(game), "ad");
    assert.strictEqual(await game.text("host-card"), "Ad\u00d7");
    for (const [x, y] of [[5, 5], [512, 700], [1000, 380]]) assert.strictEqual(await game.hitAt(x, y), "host-dim");
    const close = await game.centre("host-card-close");
    await game.tap(close.x, close.y);
    assert.strictEqual(await modal(game), null);
    assert.strictEqual(await game.text("host-card"), null);
    let ads = (await game.events()).filter((e) => e.kind === "ad").map((e) => [e.ad, e.state]);
    assert.deepStrictEqual(ads, [["scene-change", "open"], ["scene-change", "closed"]]);

    // Left alone, a scene-change card goes by itself after its 1.5 s, as on the desktop.
    await game.kitCall("HostProbe.showSceneChangeAd");
    await game.ok({ op: "wait", ms: 1400 });
    assert.strictEqual(await modal(game), "ad");
    await game.ok({ op: "wait", ms: 200 });
    assert.strictEqual(await modal(game), null);

    await game.kitCall("UtilsAPI.alert", ["Grown-ups", "Leave the game?", "Yes", "No"]);
    await game.ok({ op: "tick" });
    assert.strictEqual(await modal(game), "alert");
    assert.strictEqual(await game.text("host-alert"), "Grown-ups\nLeave the game?YesNo");
    assert.strictEqual(await game.hitAt(5, 5), "host-dim");
    const no = await game.centre("host-alert-no");
    await game.tap(no.x, no.y);
    await game.ok({ op: "tick" });
    assert.strictEqual(await modal(game), null);
    const events = await game.events();
    assert.deepStrictEqual(callbacks(events, "UtilsAPI.alert"), [[false]]);
    assert.deepStrictEqual(events.filter((e) => e.kind === "alert").map((e) => e.state + " " + (e.choice || "")), ["open ", "closed no"]);
  }));

test("a video ad counts its five seconds down with no close button and calls back at its end", () =>
  withGame({}, async (game) => {
    await openWithHost(game, "&simulate-ads");
    assert.strictEqual((await game.kitCall("AdAPI.showVideoAd")).result, true);
    assert.strictEqual(await modal(game), "ad");
    assert.strictEqual(await game.text("host-card-close"), null);
    const seen = [];
    await game.ok({ op: "wait", ms: 500 });  // halfway through each second
    for (let second = 0; second < 5; ++second) {
      seen.push(await game.text("host-card"));
      await game.ok({ op: "wait", ms: 1000 });
    }
    assert.deepStrictEqual(seen, ["Video ad\n5", "Video ad\n4", "Video ad\n3", "Video ad\n2", "Video ad\n1"]);
    await game.ok({ op: "tick" });
    assert.strictEqual(await modal(game), null);
    assert.deepStrictEqual(callbacks(await game.events(), "AdAPI.showVideoAd"), [[]]);
  }));

test("device messages and remote configurations reach the handlers the game registered", () => {
  const record = { mgLink: "https://example.org/more-games", scName: "Free Games" };
  const routes = { "/configs/remote.json": (req, res) => res.end(JSON.stringify(record)) };
  return withGame({ routes }, async (game) => {
    await openWithHost(game);
    await game.kitCall("UtilsAPI.registerDeviceMessageCallback");
    await game.kitCall("HostProbe.registerRemoteConfigCallback");
    await game.ok({ op: "host-message", message: { hello: "there" } });
    await game.ok({ op: "remote-config", record: { mgLink: "https://example.org/newer" } });
    await game.ok({ op: "tick" });
    let events = await game.events();
    assert.deepStrictEqual(callbacks(events, "UtilsAPI.registerDeviceMessageCallback"), [[{ hello: "there" }]]);
    assert.deepStrictEqual(callbacks(events, "HostProbe.registerRemoteConfigCallback"), [[{ mgLink: "https://example.org/newer" }]]);
    assert.strictEqual(hostEvents(events, "QUORREL_REMOTE_CONFIG_COMPLETE_CB")[0].payload.handler, "<callback>");

    // A file of the site named by the page's address is the configuration from the start;
    // one from elsewhere is refused.
    for (const [address, expected] of [["configs/remote.json", [[record]]],
                                       [game.site.url.replace("127.0.0.1", "localhost") + "configs/remote.json", []]]) {
      await openWithHost(game, "&remote-config=" + encodeURIComponent(address));
      await game.kitCall("HostProbe.registerRemoteConfigCallback");
      await game.ok({ op: "tick" });
      events = await game.events();
      assert.deepStrictEqual(callbacks(events, "HostProbe.registerRemoteConfigCallback"), expected, address);
    }
    assert.ok(game.page.console.some((line) => line.includes("must be a file of this site")), game.page.console.join("\n"));
  });
});

test("the reminders the game schedules at start are kept in IndexedDB over a reload", () =>
  withGame({}, async (game) => {
    const scheduled = hostEvents(await openWithHost(game), "QUORREL_BASE_ADD_LN").map((e) => e.payload.id);
    assert.deepStrictEqual(scheduled, [10001, 10002, 10005]);
    await game.page.evaluate("facepaint.storageSettled()");
    await game.page.reload();
    await game.page.waitFor("window.facepaint && window.facepaint.started");
    const kept = JSON.parse(await game.page.evaluate('new TextDecoder().decode(Module.FS.readFile("/data/host-notifications.json"))'));
    assert.deepStrictEqual(kept.pending.map((n) => n.id), [10001, 10002, 10005]);
    assert.ok(kept.pending.every((n) => n.seconds >= 86400 && n.extraData.__id__), JSON.stringify(kept));
  }));

// A reminder left pending by an earlier visit: added now, due in `seconds`. Its id is none of
// the three the game schedules anew at every start.
function pendingReminder(seconds) {
  return {
    pending: [{ id: 10003, seconds, addedAtUnix: Date.now() / 1000, title: "Your tiger misses you",
                message: "Come and paint a face!", alertLabel: null, extraData: { __id__: "tiger" } }],
    shown: [],
  };
}

// Notes, from before the page's scripts run, each notification the page has the service
// worker's registration show: what headless Chromium lists afterwards is not dependable.
const noteNotifications = `window.remindersShown = [];
  const show = ServiceWorkerRegistration.prototype.showNotification;
  ServiceWorkerRegistration.prototype.showNotification = function (title, options) {
    window.remindersShown.push({ title, body: options.body, key: options.data.key, extraData: JSON.parse(options.data.extraData) });
    return show.call(this, title, options);
  };`;
const shownNotifications = "window.remindersShown";

test("a reminder that came due while the page was closed is shown at the next start where notifications are granted, and opening it is a launch through it", () =>
  withGame({
    device: { width: 1024, height: 768, ratio: 1, beforeLoad: [noteNotifications] },
    before: (browser, site) => browser.send("Browser.grantPermissions", { origin: new URL(site.url).origin, permissions: ["notifications"] }),
  }, async (game) => {
    await openWithHost(game);
    await game.page.evaluate(`(async () => {
      await facepaint.storageSettled();
      Module.FS.writeFile("/data/host-notifications.json", ${JSON.stringify(JSON.stringify(pendingReminder(1)))});
      await new Promise((resolve) => Module.FS.syncfs(false, resolve));
      await navigator.serviceWorker.ready;
    })()`);
    assert.deepStrictEqual(await game.page.evaluate(shownNotifications), []);
    await game.page.goto("about:blank");
    await new Promise((resolve) => setTimeout(resolve, 1500));

    const due = (await openWithHost(game)).filter((e) => e.kind === "notification" && e.id === 10003);
    assert.deepStrictEqual(due.map((e) => [e.id, e.title, e.extraData]), [[10003, "Your tiger misses you", { __id__: "tiger" }]]);
    assert.strictEqual(await game.page.evaluate("Notification.permission"), "granted");
    assert.deepStrictEqual(await game.until(shownNotifications, (list) => list.length > 0, 20000),
      [{ title: "Your tiger misses you", body: "Come and paint a face!", key: 10003, extraData: { __id__: "tiger" } }]);

    // The service worker opens the page so when no page of the game is open.
    await game.page.evaluate("facepaint.storageSettled()");
    await openWithHost(game, "&notification=10003");
    assert.deepStrictEqual((await game.kitCall("HostProbe.getLocalNotificationData")).result, { __id__: "tiger" });
    await openWithHost(game, "&notification=10004");
    assert.strictEqual((await game.kitCall("HostProbe.getLocalNotificationData")).result, null);
  }));

// Counts the page's requests for notification permission from before its scripts run.
const countPermissionRequests = `window.permissionRequests = 0;
  const request = Notification.requestPermission.bind(Notification);
  Notification.requestPermission = (...args) => { window.permissionRequests += 1; return request(...args); };`;

test("notifications are asked for only when a grown-up answers the gate, never at start, not even for a due reminder", () =>
  withGame({ device: { width: 1024, height: 768, ratio: 1, beforeLoad: [countPermissionRequests, noteNotifications] } }, async (game) => {
    await openWithHost(game);
    await game.page.evaluate(`(async () => {
      await facepaint.storageSettled();
      Module.FS.writeFile("/data/host-notifications.json", ${JSON.stringify(JSON.stringify(pendingReminder(0)))});
      await new Promise((resolve) => Module.FS.syncfs(false, resolve));
    })()`);
    const started = await openWithHost(game);
    await game.ok({ op: "tick", frames: 60 });
    assert.strictEqual(started.filter((e) => e.kind === "notification" && e.id === 10003).length, 1);
    assert.strictEqual(await game.page.evaluate("window.permissionRequests"), 0);
    assert.deepStrictEqual(await game.page.evaluate(shownNotifications), [], "not granted: nothing shown");

    await game.kitCall("GameUtils.gotoRateMe");
    await game.ok({ op: "tick" });
    assert.strictEqual(await game.page.evaluate("window.permissionRequests"), 0, "not while the gate asks");
    await game.answerGate();
    assert.strictEqual(await game.page.evaluate("window.permissionRequests"), 1);
  }));

// An install prompt as the browser offers one, counting its uses.
const offerInstallPrompt = `(() => {
  window.promptsShown = 0;
  const offer = new Event("beforeinstallprompt", { cancelable: true });
  offer.prompt = () => { window.promptsShown += 1; return Promise.resolve(); };
  offer.userChoice = Promise.resolve({ outcome: "accepted" });
  window.dispatchEvent(offer);
  return offer.defaultPrevented;
})()`;

test("the browser's install prompt is kept and used for the kit's shortcut only once the gate is answered, once", () =>
  withGame({}, async (game) => {
    await openWithHost(game);
    assert.strictEqual(await game.page.evaluate(offerInstallPrompt), true, "the browser's own bar is held back");
    await game.ok({ op: "tick", frames: 30 });
    await game.kitCall("GameUtils.gotoRateMe");
    await game.answerGate();
    assert.strictEqual(await game.page.evaluate("window.promptsShown"), 0, "another gate's answer is no shortcut");

    await game.kitCall("HostProbe.shortcutBehindGate", ["Free Games", "https://example.org/games"]);
    await game.ok({ op: "tick" });
    assert.strictEqual(await game.page.evaluate("window.promptsShown"), 0, "not before the gate is answered");
    assert.strictEqual(hostEvents(await game.events(), "QUORREL_UTIL_CREATE_SHORTCUT").length, 0);
    await game.answerGate();
    assert.strictEqual(await game.page.evaluate("window.promptsShown"), 1);

    // The prompt serves once; with none offered the shortcut makes nothing, and says so.
    await game.kitCall("HostProbe.shortcutBehindGate", ["Free Games", "https://example.org/games"]);
    await game.answerGate();
    assert.strictEqual(await game.page.evaluate("window.promptsShown"), 1);
    assert.strictEqual(hostEvents(await game.events(), "QUORREL_UTIL_CREATE_SHORTCUT").length, 2);
    assert.ok(game.page.console.some((line) => line.includes("no install prompt")), game.page.console.join("\n"));
  }));

test("keys meet the host's card or alert first, then the focus ring, then the game, by request and from the page's keyboard", () =>
  withGame({}, async (game) => {
    await openWithHost(game, "&simulate-ads");
    const cases = [
      // [what shows, key, modal after, callbacks of UtilsAPI.alert]
      [["HostProbe.showSceneChangeAd"], "escape", null, []],
      [["AdAPI.showVideoAd"], "escape", "ad", []],
      [["UtilsAPI.alert", ["Grown-ups", "Leave the game?", "Yes", "No"]], "escape", null, [[false]]],
      [["UtilsAPI.alert", ["Grown-ups", "Leave the game?", "Yes", "No"]], "space", null, [[true]]],
      [["UtilsAPI.alert", ["Grown-ups", "All done"]], "escape", null, [[true]]],
    ];
    for (const [[fn, args], key, after, answers] of cases) {
      await game.kitCall(fn, args);
      await game.ok({ op: "tick" });
      await game.ok({ op: "key", key });
      await game.ok({ op: "tick" });
      assert.strictEqual(await modal(game), after, `${fn} ${key}`);
      assert.deepStrictEqual(callbacks(await game.events(), "UtilsAPI.alert"), answers, `${fn} ${key}`);
      await game.ok({ op: "wait", ms: 5000 });
    }

    // With nothing of the host's up, Tab rings a digit of the gate and Esc closes the gate.
    await game.kitCall("GameUtils.gotoRateMe");
    await game.ok({ op: "wait", ms: 700 });
    await game.ok({ op: "key", key: "tab" });
    const ring = (await game.ok({ op: "find", name: "focusRing" })).nodes;
    assert.strictEqual(ring.length === 1 && ring[0].visible, true, JSON.stringify(ring));
    await game.ok({ op: "key", key: "escape" });
    await game.ok({ op: "wait", ms: 1000 });
    assert.deepStrictEqual((await game.ok({ op: "find", name: "parentalGate" })).nodes, []);

    // A played page takes the keyboard itself.
    await game.page.goto(game.site.url + "host-probe.html");
    await game.page.waitFor("window.facepaint && window.facepaint.started");
    await game.page.waitFor(`JSON.parse(facepaint.automation('{"op":"tree"}')).ok`);
    await new Promise((resolve) => setTimeout(resolve, 500));  // the bridge finds the host
    await game.kitCall("UtilsAPI.alert", ["Grown-ups", "Leave the game?", "Yes", "No"]);
    await game.page.waitFor('document.getElementById("host-alert")');
    for (const type of ["keyDown", "keyUp"])
      await game.page.send("Input.dispatchKeyEvent", { type, key: "Escape", code: "Escape", windowsVirtualKeyCode: 27 });
    await game.page.waitFor('!document.getElementById("host-alert")');
    await new Promise((resolve) => setTimeout(resolve, 300));  // the answer is called at the next tick
    assert.deepStrictEqual(callbacks(await game.events(), "UtilsAPI.alert"), [[false]]);
  }));
