// Plays a face in the game's page through its automation channel, as the desktop's
// end-to-end tests do (tests/e2e/StageSupport.hpp): from the title to the level, the outline
// traced through its points, the five areas painted with their brushes, the finished face
// saved. The whole play runs inside the page, each request answered at once.
"use strict";

// The faces: the level screens and their outlines' points.
const FACES = [{ level: 1, points: 15 }, { level: 2, points: 14 }, { level: 3, points: 13 }, { level: 4, points: 12 }];

// In the page: window.facepaintPlay, the steps of a play (bench/web-beside uses them too).
const STEPS = `window.facepaintPlay = (() => {
  const ok = (request) => {
    const answer = JSON.parse(facepaint.automation(JSON.stringify(request)));
    if (!answer.ok) throw new Error(JSON.stringify(request) + ": " + JSON.stringify(answer));
    return answer;
  };
  const node = (name) => {
    const nodes = ok({ op: "find", name }).nodes;
    if (nodes.length !== 1) throw new Error("expected one " + name + ", found " + JSON.stringify(nodes));
    return nodes[0];
  };
  const count = (name) => ok({ op: "find", name }).nodes.length;
  const centre = (n) => [n.bounds[0] + n.bounds[2] / 2, n.bounds[1] + n.bounds[3] / 2];
  const tick = () => ok({ op: "tick", frames: 1 });
  const wait = (ms) => ok({ op: "wait", ms });
  const pointer = (action, [x, y]) => ok({ op: "pointer", action, x, y });
  const waitOutModal = () => { for (let i = 0; i < 100 && ok({ op: "tree" }).modal !== null; i++) wait(100); };
  const clickNamed = (name) => {
    waitOutModal();
    const [x, y] = centre(node(name));
    ok({ op: "click", x, y });
  };
  const cheese = () => node("mcCheese").frame;
  const dragTo = (from, to) => {
    for (let s = 1; s <= 4; s++) {
      pointer("move", [from[0] + (to[0] - from[0]) * s / 4, from[1] + (to[1] - from[1]) * s / 4]);
      tick();
    }
  };
  // From the start of the game to the level's screen.
  const openLevel = (level) => {
    wait(500);
    if (ok({ op: "tree" }).screen !== "GamePlay") {
      clickNamed("playBtn");
      tick();
    }
    clickNamed("Panle_mc" + level);
    tick();
    waitOutModal();  // the badged panels ask for an ad as the level opens
  };
  // The outline through its dots p1, p2, ... (as many as its points) and back to the first;
  // the stage is then on its first step.
  const traceOutline = (points) => {
    const dots = [];
    for (let i = 1; i <= points; i++) dots.push(centre(node("p" + i)));
    dots.push(dots[0]);
    pointer("down", dots[0]);
    tick();
    for (let i = 1; i < dots.length; i++) dragTo(dots[i - 1], dots[i]);
    pointer("up", dots[0]);
    tick();
  };
  // Each area rubbed with its step's brush between two spots until the step ends.
  const paintAreas = () => {
    let left = false;
    for (let guard = 0; guard < 5 && cheese() < 10; guard++) {
      const frame = cheese();
      clickNamed("pan_brust" + (frame - 2));
      tick();
      const areas = ["hit1", "hit2", "hit3"].filter((name) => count(name) === 1).map(node);
      for (let i = 0; i < 900 && cheese() === frame; i++) {
        const b = areas[Math.floor(i / 150) % areas.length].bounds;
        left = !left;
        pointer("move", [b[0] + b[2] * (left ? 0.45 : 0.55), b[1] + b[3] / 2]);
        tick();
      }
      wait(1100);
    }
  };
  // A whole face to its finish frame, then its save asked for.
  const playFace = (level, points) => {
    openLevel(level);
    traceOutline(points);
    paintAreas();
    const finished = cheese();
    wait(200);
    const savesBefore = (Module.fpSaved || []).length;
    clickNamed("save_btn");
    tick();
    return { finished, savesBefore };
  };
  return { ok, node, centre, tick, wait, pointer, waitOutModal, clickNamed, openLevel, traceOutline, paintAreas, playFace };
})();`;

// Plays face `face` in `page`, through the automation pointer; what the play saw.
function playFace(page, face) {
  return page.evaluate(`${STEPS}\nfacepaintPlay.playFace(${face.level}, ${face.points})`);
}

module.exports = { FACES, STEPS, playFace };
