// Starts the game in the page: checks that the browser can run it, copies the assets into
// the program's files (each named in the message when its download fails), mounts the
// stored values from IndexedDB, then loads the program. ?automation runs it on the virtual
// clock for window.facepaint.automation(line). For the host, as the desktop's options:
// ?simulate-ads shows simulated ad cards, ?remote-config=FILE hands the game the remote
// configuration in FILE (of this site only), ?notification=ID starts the game as opened
// through that reminder (the service worker opens it so).
"use strict";
(function () {
  const message = document.getElementById("message");
  const canvas = document.getElementById("game");

  function tell(sentence) {
    message.textContent = sentence;
    message.className = "shown";
    canvas.style.display = "none";
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    tell("This browser cannot play Face Paint because it does not run WebAssembly.");
    return;
  }
  if (!canvas.getContext || !canvas.getContext("2d")) {
    tell("This browser cannot play Face Paint because it cannot draw on a canvas.");
    return;
  }
  if (typeof SharedArrayBuffer !== "function" || !self.crossOriginIsolated) {
    tell("This page must be served with cross-origin isolation headers to play Face Paint.");
    console.error("facepaint: serve the page with Cross-Origin-Opener-Policy: same-origin and " +
                  "Cross-Origin-Embedder-Policy: require-corp (make serve-web does)");
    return;
  }

  // The game's screen is the canvas at the device's pixel ratio, landscape or not, as a
  // phone's full screen.
  const ratio = window.devicePixelRatio || 1;
  canvas.width = Math.max(1, Math.round(canvas.clientWidth * ratio));
  canvas.height = Math.max(1, Math.round(canvas.clientHeight * ratio));
  const parameters = new URLSearchParams(location.search);
  const automation = parameters.has("automation");
  const programArguments = ["--screen", String(canvas.width), String(canvas.height)];
  if (automation) programArguments.push("--automation");
  if (parameters.has("simulate-ads")) programArguments.push("--simulate-ads");
  // The page draws the game on its canvas (the program leaves it alone without --draw).
  programArguments.push("--draw");
  if (/^[0-9]{1,9}$/.test(parameters.get("notification") || "")) programArguments.push("--notification", parameters.get("notification"));

  // The browser's install prompt, kept for the kit's home-screen shortcut button
  // (WebInstallPrompt), which uses it only after the grown-ups' gate.
  window.addEventListener("beforeinstallprompt", (event) => {
    event.preventDefault();
    window.facepaint.installPrompt = event;
  });
  window.addEventListener("appinstalled", () => { window.facepaint.installPrompt = null; });
  // A reminder opened while this page is open (the service worker tells it).
  if (navigator.serviceWorker) {
    navigator.serviceWorker.addEventListener("message", (event) => {
      const d = event.data;
      if (!d || d.kind !== "facepaint-notification-opened" || !window.facepaint.started) return;
      Module.ccall("fp_notification_opened", null, ["string"], [String(d.extraData)]);
    });
  }

  // The catalogue of the game's texts for the first of the browser's languages that has one
  // (locale/languages.json lists them: "pt_BR" fits "pt-BR", "de" fits "de-AT" too), copied
  // in as /locale/messages.mo for WebTranslations. None fits: the texts stay in English.
  async function copyCatalogue() {
    try {
      const listing = await fetch("locale/languages.json");
      if (!listing.ok) return;
      const known = await listing.json();
      const wanted = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || "en"]);
      let chosen = null;
      for (const tag of wanted) {
        const [language, region] = String(tag).split("-");
        const candidates = region ? [language.toLowerCase() + "_" + region.toUpperCase(), language.toLowerCase()] : [language.toLowerCase()];
        chosen = candidates.find((c) => known.includes(c)) || known.find((k) => !region && k.startsWith(language.toLowerCase() + "_"));
        if (chosen || language.toLowerCase() === "en") break;
      }
      if (!chosen) return;
      const answer = await fetch("locale/" + chosen + ".mo");
      if (!answer.ok) throw new Error("HTTP " + answer.status);
      Module.FS.mkdirTree("/locale");
      Module.FS.writeFile("/locale/messages.mo", new Uint8Array(await answer.arrayBuffer()));
    } catch (e) {
      console.warn("facepaint: the game's texts stay in English: " + e);
    }
  }

  // The remote configuration of ?remote-config: a file of this site only, as a link from
  // elsewhere must not choose where the game's promotions lead. An icon it names beside it
  // (a relative path) comes along. A file that does not load leaves the game without one.
  async function copyRemoteConfig() {
    const name = parameters.get("remote-config");
    if (!name) return;
    const address = new URL(name, location.href);
    if (address.origin !== location.origin) {
      console.error("facepaint: the remote configuration must be a file of this site: " + address.href);
      return;
    }
    try {
      const answer = await fetch(address, { cache: "no-cache" });
      if (!answer.ok) throw new Error("HTTP " + answer.status);
      const text = await answer.text();
      const record = JSON.parse(text);
      Module.FS.mkdirTree("/host");
      if (record && typeof record.scIcon === "string" && /^[\w.-]+(\/[\w.-]+)*$/.test(record.scIcon) &&
          !record.scIcon.split("/").includes("..")) {
        const icon = await fetch(new URL(record.scIcon, address));
        if (icon.ok) {
          const path = "/host/" + record.scIcon;
          Module.FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
          Module.FS.writeFile(path, new Uint8Array(await icon.arrayBuffer()));
        }
      }
      Module.FS.writeFile("/host/remote-config.json", text);
      programArguments.push("--remote-config", "/host/remote-config.json");
    } catch (e) {
      console.error("facepaint: the remote configuration " + address.href + " could not be read: " + e);
    }
  }

  function failedFile(file, why) {
    tell("Face Paint could not load " + file + ".");
    console.error("facepaint: could not load " + file + ": " + why);
  }

  const drawer = window.facepaintCanvas;

  async function copyAssets() {
    const listing = await fetch("assets/manifest.json", { cache: "no-cache" }).catch((e) => e);
    if (!(listing instanceof Response) || !listing.ok) {
      failedFile("assets/manifest.json", listing instanceof Response ? "HTTP " + listing.status : listing);
      return false;
    }
    const files = await listing.json();
    let ok = true;
    await Promise.all(files.map(async (name) => {
      const file = "assets/" + name;
      try {
        const answer = await fetch(file);
        if (!answer.ok) throw new Error("HTTP " + answer.status);
        const bytes = new Uint8Array(await answer.arrayBuffer());
        const path = "/" + file;
        Module.FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
        Module.FS.writeFile(path, bytes);
        // Drawings are decoded once, here, so the canvas draws them at once when asked; a
        // broken one stops the start, named, as the desktop's reading of the art does.
        if (drawer && name.endsWith(".svg")) await drawer.decodeDrawing(path, bytes);
      } catch (e) {
        if (ok) failedFile(file, e.message || e);
        ok = false;
      }
    }));
    return ok;
  }

  window.facepaint = {
    // One automation request line in, its answer line out.
    automation(line) {
      const answer = Module.ccall("fp_automation", "number", ["string"], [line]);
      const text = Module.UTF8ToString(answer);
      Module._free(answer);
      return text;
    },
    // Resolves once every stored value written so far is in IndexedDB.
    storageSettled() {
      const state = Module.fpStorage;
      const files = !state || !state.running ? Promise.resolve()
                                             : new Promise((resolve) => state.waiters.push(resolve));
      const sealed = Module.fpSealed && Module.fpSealed.ready ? Module.fpSealed.settled() : Promise.resolve();
      return Promise.all([files, sealed]);
    },
    started: false,
  };

  window.Module = {
    canvas: canvas,
    arguments: programArguments,
    preRun: [function () {
      const FS = Module.FS;
      Module.addRunDependency("assets");
      copyAssets().then((ok) => { if (ok) Module.removeRunDependency("assets"); });
      Module.addRunDependency("remote configuration");
      copyRemoteConfig().then(() => Module.removeRunDependency("remote configuration"));
      Module.addRunDependency("catalogue");
      copyCatalogue().then(() => Module.removeRunDependency("catalogue"));
      FS.mkdir("/data");
      FS.mount(FS.filesystems.IDBFS, {}, "/data");
      Module.addRunDependency("stored values");
      FS.syncfs(true, (error) => {
        if (error) console.error("facepaint: stored values could not be read: " + error);
        Module.removeRunDependency("stored values");
      });
      if (drawer) {
        Module.addRunDependency("fonts");
        drawer.loadFonts("fonts").then(() => Module.removeRunDependency("fonts"),
                                       (e) => failedFile(e.file, e.why));
      }
      Module.addRunDependency("sealed values");
      window.facepaintSealedStore.open().then((store) => {
        Module.fpSealed = store;
        Module.removeRunDependency("sealed values");
      });
    }],
    onRuntimeInitialized() { window.facepaint.started = true; },
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onAbort: (what) => tell("Face Paint stopped: " + what),
  };

  // The browser tests start their own program of the platform's services here.
  const programFile = window.facepaintProgram || "facepaint.js";
  const program = document.createElement("script");
  program.src = programFile;
  program.onerror = () => failedFile(programFile, "the download failed");
  // The page of the offline build may first switch to a newer build (offline.js).
  (window.facepaintBuildReady || Promise.resolve()).then(() => document.body.appendChild(program));
})();
