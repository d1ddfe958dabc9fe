// Starts the game in the page: checks that the browser can run it, downloads the assets
// beside the program (each named in the message when its download fails) and copies them into
// the program's files, mounts the stored values from IndexedDB, then starts the program. The
// game's own page decodes before the start only the drawings the program cannot wait for; the
// first screen's are decoded as they come in and the rest while it shows. ?automation runs
// it on the virtual clock for window.facepaint.automation(line). For the host, as the
// desktop's options: ?simulate-ads shows simulated ad cards, ?remote-config=FILE hands the
// game the remote configuration in FILE (of this site only), ?notification=ID starts the
// game as opened through that reminder (the service worker opens it so).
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
  // Resolves to what copies it into the program's files.
  async function fetchCatalogue() {
    try {
      const listing = await fetch("locale/languages.json");
      if (!listing.ok) return () => {};
      const known = await listing.json();
      const wanted = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || "en"]);
      let chosen = null;
      for (const tag of wanted) {
        const [language, region] = String(tag).split("-");
        const candidates = region ? [language.toLowerCase() + "_" + region.toUpperCase(), language.toLowerCase()] : [language.toLowerCase()];
        chosen = candidates.find((c) => known.includes(c)) || known.find((k) => !region && k.startsWith(language.toLowerCase() + "_"));
        if (chosen || language.toLowerCase() === "en") break;
      }
      if (!chosen) return () => {};
      const answer = await fetch("locale/" + chosen + ".mo");
      if (!answer.ok) throw new Error("HTTP " + answer.status);
      const bytes = new Uint8Array(await answer.arrayBuffer());
      return (FS) => {
        FS.mkdirTree("/locale");
        FS.writeFile("/locale/messages.mo", bytes);
      };
    } catch (e) {
      console.warn("facepaint: the game's texts stay in English: " + e);
      return () => {};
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
  // Under automation a screenshot answers at once, and the browser tests' probes draw any
  // drawing at once: there every drawing is decoded before the program starts.
  const decodeAllFirst = automation || Boolean(window.facepaintProgram);

  // The assets' downloads, started at once: their names, each one's bytes to come (null when
  // its download failed, named), and what the build says of the drawings (drawings.json:
  // their sizes, the pictures' drawings, which are decoded before the program starts, and
  // the first screen's, decoded as soon as they are in). Null when the list does not
  // download. The files the program reads as it starts and the pictures' and first screen's
  // drawings go first; the other drawings follow a few at a time, any the program asks for
  // ahead of the rest, so they never queue behind the others for the browser's connections.
  async function fetchAssets() {
    const listed = fetch("assets/manifest.json", { cache: "no-cache" }).catch((e) => e);
    const known = fetch("drawings.json").then((a) => (a.ok ? a.json() : {})).catch(() => ({}));
    const listing = await listed;
    if (!(listing instanceof Response) || !listing.ok) {
      failedFile("assets/manifest.json", listing instanceof Response ? "HTTP " + listing.status : listing);
      return null;
    }
    const names = await listing.json();
    const isDrawing = (name) => name.endsWith(".svg");
    const bytes = new Map();
    for (const name of names.filter((n) => !isDrawing(n))) bytes.set(name, download(name));
    const drawings = await known;
    const pictures = new Set(drawings.pictures || []), firstScreen = new Set(drawings.firstScreen || []);
    const ahead = [...pictures, ...firstScreen].filter((n) => names.includes(n));
    for (const name of ahead) bytes.set(name, download(name));
    for (const name of names.filter((n) => isDrawing(n) && !bytes.has(n))) bytes.set(name, queueDrawing(name));
    return { names, bytes, sizes: drawings.sizes || {}, pictures, firstScreen };
  }

  async function download(name) {
    const file = "assets/" + name;
    try {
      const answer = await fetch(file);
      if (!answer.ok) throw new Error("HTTP " + answer.status);
      return new Uint8Array(await answer.arrayBuffer());
    } catch (e) {
      failedFile(file, e.message || e);
      return null;
    }
  }

  const drawingDownloads = [];  // {name, resolve}, the next first
  let drawingsDownloading = 0;
  const kDrawingDownloadsAtOnce = 6;

  function queueDrawing(name) {
    return new Promise((resolve) => {
      drawingDownloads.push({ name, resolve });
      downloadDrawings();
    });
  }

  function downloadDrawings() {
    while (drawingsDownloading < kDrawingDownloadsAtOnce && drawingDownloads.length > 0) {
      const { name, resolve } = drawingDownloads.shift();
      drawingsDownloading++;
      download(name).then(resolve).finally(() => {
        drawingsDownloading--;
        downloadDrawings();
      });
    }
  }

  // The program wants the drawing at `path` now: its download goes next.
  function hurryDrawing(path) {
    const at = drawingDownloads.findIndex((d) => "/assets/" + d.name === path);
    if (at > 0) drawingDownloads.unshift(drawingDownloads.splice(at, 1)[0]);
  }
  if (drawer) drawer.onWantedNow = hurryDrawing;

  // The assets into the program's files, the drawings to the canvas; resolves true once the
  // program can start: every file it reads is in and the drawings it cannot wait for are
  // decoded; false when one of those failed (a broken drawing stops the start, named, as the
  // desktop's reading of the art does). The other drawings come in while it runs.
  async function copyAssets(arriving, FS) {
    const assets = await arriving;
    if (!assets) return false;
    const needed = [];
    for (const name of assets.names) {
      const path = "/assets/" + name;
      const arrived = assets.bytes.get(name).then((bytes) => {
        if (!bytes) throw new Error("not downloaded");
        FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
        FS.writeFile(path, bytes);
        return bytes;
      });
      if (!drawer || !name.endsWith(".svg")) {
        needed.push(arrived);
        continue;
      }
      const size = assets.sizes[name];
      const waited = decodeAllFirst || !size || assets.pictures.has(name);
      if (waited) {
        needed.push(arrived.then((bytes) => {
          const decoded = drawer.addDrawing(path, bytes, size).decoded;
          drawer.want(path, true);
          return decoded;
        }).catch((e) => {
          if (e.message !== "not downloaded") failedFile("assets/" + name, e.message || e);
          throw e;
        }));
      } else {
        drawer.addDrawing(path, null, size).decoded.catch((e) => failedFile("assets/" + name, e.message || e));
        arrived.then((bytes) => drawer.giveBytes(path, bytes), () => {});
        if (assets.firstScreen.has(name)) drawer.want(path, true);
        else laterDrawings.push(path);
      }
    }
    return Promise.all(needed).then(() => true, () => false);
  }
  // Decoded while the first screen shows, in the order of the assets, a few at a time while
  // the page is idle; what the program asks for meanwhile is decoded at once (canvas.js).
  const laterDrawings = [];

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
    // performance.now() of the program's first drawn frame (a frame showing a drawing not
    // decoded yet is held until it is).
    firstDrawn: null,
    // The program drew a frame: the first one lets the rest of the drawings decode.
    drawn() {
      if (this.firstDrawn !== null) return;
      this.firstDrawn = performance.now();
      for (const name of laterDrawings) drawer.want(name, false);
    },
  };

  // What the program needs is downloaded beside it, from now on.
  const arriving = fetchAssets();
  const catalogue = fetchCatalogue();
  const fonts = drawer ? drawer.loadFonts("fonts") : Promise.resolve();
  const sealed = window.facepaintSealedStore.open();

  window.Module = {
    canvas: canvas,
    arguments: programArguments,
    // As soon as the program's script has run, while its WebAssembly is still compiling.
    preInit: [function () {
      const FS = Module.FS;
      Module.addRunDependency("assets");
      copyAssets(arriving, FS).then((ok) => { if (ok) Module.removeRunDependency("assets"); });
      Module.addRunDependency("remote configuration");
      copyRemoteConfig().then(() => Module.removeRunDependency("remote configuration"));
      Module.addRunDependency("catalogue");
      catalogue.then((write) => {
        write(FS);
        Module.removeRunDependency("catalogue");
      });
      FS.mkdir("/data");
      FS.mount(FS.filesystems.IDBFS, {}, "/data");
      Module.addRunDependency("stored values");
      FS.syncfs(true, (error) => {
        if (error) console.error("facepaint: stored values could not be read: " + error);
        Module.removeRunDependency("stored values");
      });
      Module.addRunDependency("fonts");
      fonts.then(() => Module.removeRunDependency("fonts"), (e) => failedFile(e.file, e.why));
      Module.addRunDependency("sealed values");
      sealed.then((store) => {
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
