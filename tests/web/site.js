// What the browser tests serve on 127.0.0.1: the built site, the platform probe beside it,
// and a few answers for the web-request tests.
"use strict";
const fs = require("fs");
const path = require("path");
const { serveSite } = require("../../tools/web-server.js");

const SOURCE = path.resolve(__dirname, "../..");
const BUILD = process.env.FP_WEB_BUILD || path.join(SOURCE, "build-web");

function send(res, status, body, headers = {}) {
  res.writeHead(status, { "Content-Type": "application/octet-stream", ...headers });
  res.end(body);
}

// The probe's files and page, served beside the site's own.
function probeRoutes() {
  const routes = {};
  for (const name of ["probe.js", "probe.wasm", "probe.worker.js"]) {
    routes["/" + name] = (req, res) => {
      const type = name.endsWith(".wasm") ? "application/wasm" : "text/javascript";
      send(res, 200, fs.readFileSync(path.join(BUILD, "probe", name)), isolated(type));
    };
  }
  routes["/probe.html"] = (req, res) =>
    send(res, 200, fs.readFileSync(path.join(__dirname, "probe", "probe.html")), isolated("text/html"));
  // The game's own page, starting the host probe's program (probe/HostProbe.cpp).
  for (const name of ["host-probe.js", "host-probe.wasm", "host-probe.worker.js"]) {
    routes["/" + name] = (req, res) => {
      const type = name.endsWith(".wasm") ? "application/wasm" : "text/javascript";
      send(res, 200, fs.readFileSync(path.join(BUILD, "probe", name)), isolated(type));
    };
  }
  routes["/host-probe.html"] = (req, res) => {
    const page = fs.readFileSync(path.join(BUILD, "site", "index.html"), "utf8")
      .replace('<script src="start.js">', '<script>window.facepaintProgram = "host-probe.js";</script>\n<script src="start.js">');
    send(res, 200, page, isolated("text/html"));
  };
  return routes;
}

function isolated(type) {
  return { "Content-Type": type, "Cross-Origin-Opener-Policy": "same-origin",
           "Cross-Origin-Embedder-Policy": "require-corp", "Cache-Control": "no-cache" };
}

// The pictures of the desktop's decoder tests, for the browser's decoder.
function fixturePictures() {
  const folder = path.join(SOURCE, "tests", "fixtures", "pictures");
  const routes = {};
  for (const name of fs.readdirSync(folder)) {
    routes["/pictures/" + name] = (req, res) => send(res, 200, fs.readFileSync(path.join(folder, name)));
  }
  return routes;
}

// Answers for the web requests: a small body, a large one, one that never ends, a redirect.
function requestRoutes(state) {
  return {
    "/answer/small": (req, res) => send(res, 200, Buffer.alloc(100, 7)),
    "/answer/large": (req, res) => send(res, 200, Buffer.alloc(300000, 7)),
    "/answer/unannounced": (req, res) => {
      // No length given: the cap must count the bytes as they come.
      res.writeHead(200, { "Content-Type": "application/octet-stream" });
      let sent = 0;
      const more = () => {
        if (sent >= 300000) return res.end();
        sent += 10000;
        res.write(Buffer.alloc(10000, 1), more);
      };
      more();
    },
    "/answer/stalled": (req, res) => {
      state.stalled = (state.stalled || 0) + 1;
      res.writeHead(200, { "Content-Type": "application/octet-stream" });
      res.write(Buffer.alloc(10, 1));
      setTimeout(() => res.end(), 8000);  // ends by itself, well after the test's time limit
    },
    "/answer/moved": (req, res) => send(res, 302, "", { Location: "/answer/small" }),
    "/answer/missing": (req, res) => send(res, 404, "no"),
    ...fixturePictures(),
    "/answer/page": (req, res) => send(res, 200, "<p>a page out of the game</p>", { "Content-Type": "text/html" }),
  };
}

async function startSite(options = {}) {
  const state = {};
  const server = await serveSite({
    site: options.site || path.join(BUILD, "site"),
    refuse: options.refuse,
    routes: { ...probeRoutes(), ...requestRoutes(state), ...(options.routes || {}) },
  });
  server.state = state;
  // Stops serving at once, open connections too: the page then has no network to this origin.
  server.stop = () => new Promise((resolve) => {
    server.close(resolve);
    server.closeAllConnections();
  });
  server.url = `http://127.0.0.1:${server.address().port}/`;
  return server;
}

module.exports = { startSite, BUILD };
