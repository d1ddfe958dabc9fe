// A face played with real touch events (the DevTools protocol's Input.dispatchTouchEvent on
// a page with touch emulation), the automation channel only finding the game's objects and
// ticking its clock: taps on the buttons, the outline traced with a finger held down, each
// area rubbed with the finger down from the brush's pick-up to the step's end.
"use strict";
const { STEPS } = require("./face.js");

// In the page: counts the canvas's touch pointer events, so a tick waits for the touch
// before it.
const COUNT_TOUCHES = `(() => {
  window.fpTouches = 0;
  window.fpTouchWaiters = [];
  const canvas = document.getElementById("game");
  for (const type of ["pointerdown", "pointermove", "pointerup"]) {
    canvas.addEventListener(type, (e) => {
      if (e.pointerType !== "touch") return;
      window.fpTouches++;
      window.fpTouchWaiters = window.fpTouchWaiters.filter((w) => !(window.fpTouches >= w.count && (w.resolve(), true)));
    });
  }
})()`;

// The game's stage units: the design's 1024 x 768, stretched over the whole screen.
const DESIGN = [1024, 768];

class TouchPlay {
  // `device` as the page was opened with: {width, height} in CSS pixels, which the canvas fills.
  constructor(page, device) {
    this.page = page;
    this.perUnit = [device.width / DESIGN[0], device.height / DESIGN[1]];
    this.sent = 0;
  }

  async start() {
    await this.page.evaluate(STEPS);
    await this.page.evaluate(COUNT_TOUCHES);
  }

  // Runs `expression` with the page's play steps (facepaintPlay) once every touch sent so far
  // has reached the canvas.
  run(expression) {
    return this.page.evaluate(`(async () => {
      if (window.fpTouches < ${this.sent}) {
        await new Promise((resolve, reject) => {
          window.fpTouchWaiters.push({ count: ${this.sent}, resolve });
          setTimeout(() => reject(new Error("a touch never reached the game: " + window.fpTouches + " of ${this.sent}")), 5000);
        });
      }
      const { ok, node, centre, tick, wait } = facepaintPlay;
      return ${expression};
    })()`);
  }

  // One touch event at [x, y] in stage units, then a tick; `then` is an expression to read.
  async touch(type, [x, y], then = "null") {
    const touchPoints = type === "touchEnd" ? [] : [{ x: x * this.perUnit[0], y: y * this.perUnit[1], id: 1 }];
    // Sent without waiting for the browser's acknowledgement: the page waits for the touch
    // itself, a frame sooner.
    const sent = this.page.send("Input.dispatchTouchEvent", { type, touchPoints });
    this.sent++;
    const [, value] = await Promise.all([sent, this.run(`(tick(), ${then})`)]);
    return value;
  }

  async tap(name) {
    await this.run("facepaintPlay.waitOutModal()");
    const at = await this.run(`centre(node(${JSON.stringify(name)}))`);
    await this.touch("touchStart", at);
    await this.touch("touchEnd", at);
  }

  async play(level, points) {
    await this.run("wait(500)");
    if ((await this.run('ok({ op: "tree" }).screen')) !== "GamePlay") await this.tap("playBtn");
    await this.tap("Panle_mc" + level);
    await this.run("facepaintPlay.waitOutModal()");

    const dots = await this.run(`Array.from({ length: ${points} }, (_, i) => centre(node("p" + (i + 1))))`);
    dots.push(dots[0]);
    await this.touch("touchStart", dots[0]);
    for (let i = 1; i < dots.length; i++) {
      const [from, to] = [dots[i - 1], dots[i]];
      for (let s = 1; s <= 4; s++)
        await this.touch("touchMove", [from[0] + (to[0] - from[0]) * s / 4, from[1] + (to[1] - from[1]) * s / 4]);
    }
    await this.touch("touchEnd", dots[0]);

    const cheese = 'node("mcCheese").frame';
    for (let guard = 0; guard < 5 && (await this.run(cheese)) < 10; guard++) {
      const frame = await this.run(cheese);
      await this.tap("pan_brust" + (frame - 2));
      const areas = await this.run(`["hit1", "hit2", "hit3"].filter((n) => ok({ op: "find", name: n }).nodes.length === 1).map((n) => node(n).bounds)`);
      // A child's scrub: side to side across the area, a little lower each time.
      const spot = (i) => {
        const b = areas[Math.floor(i / 40) % areas.length];
        return [b[0] + b[2] * (i % 2 ? 0.8 : 0.2), b[1] + b[3] * (0.3 + 0.4 * (Math.floor(i / 2) % 20) / 19)];
      };
      await this.touch("touchStart", spot(0));
      let now = frame, i = 1;
      for (; i < 900 && now === frame; i++) now = await this.touch("touchMove", spot(i), cheese);
      await this.touch("touchEnd", spot(i));
      await this.run("wait(1100)");
    }
    const finished = await this.run(cheese);
    await this.run("wait(200)");
    const savesBefore = await this.run("(Module.fpSaved || []).length");
    await this.tap("save_btn");
    return { finished, savesBefore };
  }
}

module.exports = { TouchPlay };
