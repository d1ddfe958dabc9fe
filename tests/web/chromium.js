// A small client of the DevTools protocol for the browser tests: starts Debian's Chromium
// headless with a fresh profile and talks to it over --remote-debugging-pipe (no port, no
// library). Pages are opened with a device's screen size, pixel ratio and touch.
"use strict";
const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const CANDIDATES = ["/usr/bin/chromium", "/usr/bin/chromium-browser"];

function findChromium() {
  return CANDIDATES.find((file) => fs.existsSync(file)) || null;
}

class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.console = [];   // texts of console messages and uncaught errors, in order
    this.waiters = [];
  }

  send(method, params) {
    return this.browser.send(method, params, this.sessionId);
  }

  event(method, params) {
    if (method === "Runtime.consoleAPICalled") {
      this.console.push(params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || "")).join(" "));
    } else if (method === "Runtime.exceptionThrown") {
      const d = params.exceptionDetails;
      this.console.push("uncaught: " + ((d.exception && d.exception.description) || d.text));
    }
    this.waiters = this.waiters.filter((w) => !(w.method === method && (w.resolve(params), true)));
  }

  next(method) {
    return new Promise((resolve) => this.waiters.push({ method, resolve }));
  }

  async goto(url) {
    const loaded = this.next("Page.loadEventFired");
    await this.send("Page.navigate", { url });
    await loaded;
  }

  async reload() {
    const loaded = this.next("Page.loadEventFired");
    await this.send("Page.reload", {});
    await loaded;
  }

  // The value of a JavaScript expression in the page (promises awaited).
  async evaluate(expression) {
    // As if after a tap: what a tap allows (opening a window) is allowed.
    const answer = await this.send("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true, userGesture: true });
    if (answer.exceptionDetails) {
      const d = answer.exceptionDetails;
      throw new Error("in the page: " + ((d.exception && d.exception.description) || d.text));
    }
    return answer.result.value;
  }

  // Waits until the expression is true in the page, at most `ms`.
  async waitFor(expression, ms = 20000) {
    const until = Date.now() + ms;
    for (;;) {
      if (await this.evaluate(`Boolean(${expression})`)) return;
      if (Date.now() > until) throw new Error(`timed out waiting for ${expression}; console: ${this.console.join(" | ")}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  // Closing answers before the page is gone (a service worker may still count it among its
  // pages): waits until the browser no longer lists it.
  async close() {
    await this.browser.send("Target.closeTarget", { targetId: this.targetId });
    const until = Date.now() + 10000;
    while (Date.now() < until) {
      const { targetInfos } = await this.browser.send("Target.getTargets", {});
      if (!targetInfos.some((t) => t.targetId === this.targetId)) return;
      await new Promise((r) => setTimeout(r, 20));
    }
  }
}

class Browser {
  static async launch(extraArgs = []) {
    const binary = findChromium();
    if (!binary) throw new Error("no Chromium (tools/install-deps installs it)");
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "facepaint-chromium-"));
    const args = [
      "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      `--user-data-dir=${profile}`, "--remote-debugging-pipe", "--use-mock-keychain",
      "--password-store=basic", "--mute-audio", "--autoplay-policy=no-user-gesture-required",
      ...extraArgs,
    ];
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    const child = spawn(binary, [...args, "about:blank"], { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    const browser = new Browser(child, profile);
    await browser.send("Target.setDiscoverTargets", { discover: true });
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.pages = new Map();
    this.opened = [];  // addresses of windows the pages opened
    this.own = new Set();
    this.stderr = "";
    let buffered = "";
    child.stderr.on("data", (d) => { this.stderr = (this.stderr + d).slice(-4000); });
    child.stdio[4].on("data", (chunk) => {
      buffered += chunk.toString("utf8");
      let end;
      while ((end = buffered.indexOf("\0")) >= 0) {
        const message = JSON.parse(buffered.slice(0, end));
        buffered = buffered.slice(end + 1);
        this.receive(message);
      }
    });
    this.exited = new Promise((resolve) => child.on("exit", resolve));
    child.on("exit", () => {
      for (const { reject } of this.pending.values()) reject(new Error("Chromium ended: " + this.stderr));
      this.pending.clear();
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const waiting = this.pending.get(message.id);
      if (!waiting) return;
      this.pending.delete(message.id);
      if (message.error) waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
      else waiting.resolve(message.result);
      return;
    }
    // Pages not made by newPage() were opened by a page (with noopener they name no opener).
    if (message.method === "Target.targetCreated" || message.method === "Target.targetInfoChanged") {
      const info = message.params.targetInfo;
      if (info.type === "page" && !this.own.has(info.targetId) && /^https?:/.test(info.url) &&
          !this.opened.includes(info.url)) this.opened.push(info.url);
    }
    const page = message.sessionId && this.pages.get(message.sessionId);
    if (page) page.event(message.method, message.params);
  }

  send(method, params = {}, sessionId) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + "\0");
    });
  }

  // A new page as a device shows it: {width, height} in CSS pixels, ratio, touch.
  async newPage(device = { width: 1024, height: 768, ratio: 1, touch: false }) {
    const { targetId } = await this.send("Target.createTarget", { url: "about:blank" });
    this.own.add(targetId);
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId);
    this.pages.set(sessionId, page);
    await page.send("Page.enable");
    await page.send("Runtime.enable");
    await page.send("Emulation.setDeviceMetricsOverride", {
      width: device.width, height: device.height, deviceScaleFactor: device.ratio,
      mobile: Boolean(device.touch), screenWidth: device.width, screenHeight: device.height,
    });
    if (device.touch) await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    for (const source of device.beforeLoad || []) await page.send("Page.addScriptToEvaluateOnNewDocument", { source });
    return page;
  }

  async close() {
    try {
      await Promise.race([this.send("Browser.close"), new Promise((r) => setTimeout(r, 3000))]);
    } catch (e) {
      // already gone
    }
    const ended = await Promise.race([this.exited.then(() => true), new Promise((r) => setTimeout(() => r(false), 5000))]);
    if (!ended) this.child.kill("SIGKILL");
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

module.exports = { Browser, findChromium };
