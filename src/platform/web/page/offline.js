// Registers the service worker that keeps this build for starting with no network
// (service-worker.js). window.facepaintBuildReady resolves when the program may load: at
// once, or, when a new build was installed whole while an earlier one played and this is
// the only page open, never, as the page reloads into the new build before loading any of
// the old one's program.
"use strict";
window.facepaintBuildReady = (async function () {
  if (!("serviceWorker" in navigator)) return;
  const within = (ms, promise) => Promise.race([promise, new Promise((resolve) => setTimeout(() => resolve(null), ms))]);
  try {
    const registration = await navigator.serviceWorker.register("service-worker.js");
    const waiting = registration.waiting;
    if (!waiting || !navigator.serviceWorker.controller) return;
    const changed = new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", () => resolve(true), { once: true }));
    const askAlone = () => {
      const channel = new MessageChannel();
      const answer = new Promise((resolve) => { channel.port1.onmessage = (e) => resolve(e.data === true); });
      waiting.postMessage("start-this-build", [channel.port2]);
      return answer;
    };
    // A worker busy elsewhere (a loaded machine) may take seconds to answer; the old build
    // starts only when it does not answer at all. The page this one reloaded, or one just
    // closed, can still be counted among the worker's pages for a moment: ask again for a
    // while before playing the old build beside another page.
    let alone = false;
    for (let asked = 0; !alone; ++asked) {
      if (asked === 20) {
        console.info("facepaint: another page plays this build; the new build starts at the next start");
        return;
      }
      if (asked) await new Promise((resolve) => setTimeout(resolve, 100));
      alone = await within(10000, askAlone());
      if (alone === null) {
        console.warn("facepaint: the new build's worker did not answer; this build starts");
        return;
      }
    }
    if (!(await within(10000, changed))) {
      console.warn("facepaint: the new build did not take over; it starts at the next start");
      return;
    }
    location.reload();
    await new Promise(() => {});
  } catch (e) {
    console.warn("facepaint: the game is not kept for playing offline: " + e);
  }
})();
