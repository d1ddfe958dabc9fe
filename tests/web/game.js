// The game's page under test: a site and a Chromium of its own, the page opened with the
// automation channel, and its requests and events.
"use strict";
const { Browser } = require("./chromium.js");
const { startSite } = require("./site.js");

// Runs `run(game)` on a fresh site and browser; `options` as startSite's, and `device`,
// `chromiumArgs`, and `before(browser, site)` before the page opens.
async function withGame(options, run) {
  const site = await startSite(options);
  const browser = await Browser.launch(options.chromiumArgs || []);
  try {
    if (options.before) await options.before(browser, site);
    const page = await browser.newPage(options.device);
    await run(new Game(page, site, browser));
  } finally {
    await browser.close();
    site.close();
  }
}

class Game {
  constructor(page, site, browser) {
    this.page = page;
    this.site = site;
    this.browser = browser;
  }

  // Opens the game with ?automation and the given query (such as "&simulate-ads"), in the
  // page of the host probe's program, the game with a few more kit calls.
  async open(query = "") {
    await this.page.goto(this.site.url + "host-probe.html?automation" + query);
    await this.page.waitFor("window.facepaint && window.facepaint.started");
  }

  async ask(request) {
    return JSON.parse(await this.page.evaluate(`facepaint.automation(${JSON.stringify(JSON.stringify(request))})`));
  }

  // An answer that must be ok.
  async ok(request) {
    const answer = await this.ask(request);
    if (!answer.ok) throw new Error(JSON.stringify(request) + ": " + JSON.stringify(answer));
    return answer;
  }

  async events() {
    return (await this.ok({ op: "events" })).events;
  }

  kitCall(name, args = []) {
    return this.ok({ op: "kit-call", function: name, args });
  }

  // The value of `expression` (promises awaited) once `accept` takes it, at most `ms`.
  async until(expression, accept, ms = 10000) {
    const end = Date.now() + ms;
    for (;;) {
      const value = await this.page.evaluate(expression);
      if (accept(value)) return value;
      if (Date.now() > end) throw new Error(`${expression} stayed ${JSON.stringify(value)}; console: ${this.page.console.join(" | ")}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  // The text of the page element with this id, or null when it is not there.
  text(id) {
    return this.page.evaluate(`(() => { const e = document.getElementById(${JSON.stringify(id)}); return e ? e.textContent : null; })()`);
  }

  // The centre of a page element, in CSS pixels.
  centre(id) {
    return this.page.evaluate(`(() => { const r = document.getElementById(${JSON.stringify(id)}).getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`);
  }

  // A real tap of the mouse at (x, y) CSS pixels.
  async tap(x, y) {
    for (const type of ["mousePressed", "mouseReleased"])
      await this.page.send("Input.dispatchMouseEvent", { type, x, y, button: "left", buttons: type === "mousePressed" ? 1 : 0, clickCount: 1 });
  }

  // The id of the topmost element at (x, y): what a tap there reaches first.
  hitAt(x, y) {
    return this.page.evaluate(`document.elementFromPoint(${x}, ${y}).closest("[id]").id`);
  }

  // A click at the centre of the one node named `name` (its stage bounds).
  async clickNamed(name) {
    const nodes = (await this.ok({ op: "find", name })).nodes;
    if (nodes.length !== 1) throw new Error(`expected one ${name}, found ${JSON.stringify(nodes)}`);
    const [x, y, width, height] = nodes[0].bounds;
    await this.ok({ op: "click", x: x + width / 2, y: y + height / 2 });
  }

  // Answers the open grown-ups' gate rightly once it has grown in: the three numbers its
  // question names in words, in order.
  async answerGate() {
    await this.ok({ op: "wait", ms: 700 });
    const question = (await this.ok({ op: "find", name: "gateQuestion" })).nodes;
    if (question.length !== 1) throw new Error("no gate question: " + JSON.stringify(question));
    const words = ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine"];
    for (const word of question[0].text.split("\n")) await this.clickNamed("gateDigit" + (words.indexOf(word) + 1));
  }
}

module.exports = { withGame };
