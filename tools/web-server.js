// A static file server for the browser build, on 127.0.0.1 only: the site's files with their
// types, and the cross-origin isolation headers that shared memory (the game's threads)
// needs. Paths never leave the site folder. Used by tools/serve-web and the browser tests.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".json": "application/json", ".svg": "image/svg+xml",
  ".png": "image/png", ".wav": "audio/wav", ".xml": "application/xml", ".md": "text/plain",
  ".ttf": "font/ttf", ".otf": "font/otf", ".webmanifest": "application/manifest+json",
};

// options: site (folder), port (0: any free one), refuse (site paths answered 404, for tests),
// isolate (default true: send the isolation headers), routes ({path: (req, res) => ...}).
function serveSite(options) {
  const site = path.resolve(options.site);
  const refuse = new Set(options.refuse || []);
  const isolate = options.isolate !== false;
  const routes = options.routes || {};
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://127.0.0.1");
    let name;
    try {
      name = decodeURIComponent(url.pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (routes[name]) return routes[name](req, res);
    if (isolate) {
      res.setHeader("Cross-Origin-Opener-Policy", "same-origin");
      res.setHeader("Cross-Origin-Embedder-Policy", "require-corp");
    }
    res.setHeader("Cache-Control", "no-cache");
    if (name.endsWith("/")) name += "index.html";
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(site + path.sep) || refuse.has(name.replace(/^\//, ""))) {
      res.writeHead(404).end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream" });
      res.end(bytes);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(options.port || 0, "127.0.0.1", () => resolve(server));
  });
}

module.exports = { serveSite };
