// The browser's floor: the least a frame of the game's kind can cost in this browser, and
// nothing else. A canvas at the page's devicePixelRatio with the painting stage's background
// and 20 of its sprites (rasterised once at the screen's stretch, as the desktop floor does)
// and a 200-point brush stroke stamped segment by segment into a paint layer.
//   ?mode=first-frame  draws the scene once; window.floor.firstFrame is the time it was shown
//   ?mode=stroke       200 frames, each stamping a segment and redrawing the whole canvas;
//                      window.floor.frameMs holds each frame's work, rasterised
//   ?mode=pulse        a 280 x 280 square redrawn at 30 Hz (an idle screen's pulse)
"use strict";
(function () {
  const DESIGN_W = 1024, DESIGN_H = 768, SPRITES = 20, POINTS = 200, PULSE_SIDE = 280;
  const mode = new URLSearchParams(location.search).get("mode") || "first-frame";
  const canvas = document.getElementById("floor");
  const ratio = window.devicePixelRatio || 1;
  canvas.width = Math.max(1, Math.round(canvas.clientWidth * ratio));
  canvas.height = Math.max(1, Math.round(canvas.clientHeight * ratio));
  const w = canvas.width, h = canvas.height, sx = w / DESIGN_W, sy = h / DESIGN_H;
  const ctx = canvas.getContext("2d");
  window.floor = { mode, firstFrame: null, frameMs: [], done: false };

  async function raster(file) {
    const blob = await (await fetch("assets/" + file)).blob();
    const image = new Image();
    image.src = URL.createObjectURL(blob);
    await image.decode();
    const r = document.createElement("canvas");
    r.width = Math.max(1, Math.ceil(image.naturalWidth * sx));
    r.height = Math.max(1, Math.ceil(image.naturalHeight * sy));
    r.getContext("2d").drawImage(image, 0, 0, r.width, r.height);
    return r;
  }

  const point = (k) => {
    const t = k / (POINTS - 1);
    return [w * (0.2 + 0.6 * t), h * (0.5 + 0.15 * Math.sin(t * 6 * Math.PI))];
  };

  (async () => {
    const files = (await (await fetch("assets/manifest.json")).json())
      .filter((f) => f.startsWith("art/stage/") && f.endsWith(".svg") && f !== "art/stage/background.svg").sort();
    const background = await raster("art/stage/background.svg");
    const sprites = await Promise.all(files.slice(0, SPRITES).map(async (f, i) => ({
      r: await raster(f), x: Math.round((60 + (i % 5) * 200) * sx), y: Math.round((60 + Math.floor(i / 5) * 170) * sy),
    })));
    const paint = document.createElement("canvas");
    paint.width = w;
    paint.height = h;
    const brush = paint.getContext("2d");
    Object.assign(brush, { strokeStyle: "rgb(255,140,66)", lineWidth: 40 * sx, lineCap: "round" });

    const draw = () => {
      ctx.globalCompositeOperation = "copy";
      ctx.drawImage(background, 0, 0);
      ctx.globalCompositeOperation = "source-over";
      for (const s of sprites) ctx.drawImage(s.r, s.x, s.y);
      ctx.drawImage(paint, 0, 0);
    };
    const stamp = (k) => {
      const [x0, y0] = point(Math.max(0, k - 1)), [x1, y1] = point(k);
      brush.beginPath();
      brush.moveTo(x0, y0);
      brush.lineTo(x1, y1);
      brush.stroke();
    };

    draw();
    requestAnimationFrame(() => { window.floor.firstFrame = performance.now(); });
    if (mode === "stroke") {
      let k = 0;
      const frame = () => {
        const started = performance.now();
        stamp(k);
        draw();
        ctx.getImageData(0, 0, 1, 1);  // the frame rasterised, not only recorded
        window.floor.frameMs.push(performance.now() - started);
        if (++k < POINTS) requestAnimationFrame(frame);
        else window.floor.done = true;
      };
      requestAnimationFrame(frame);
    } else if (mode === "pulse") {
      const x = (w - PULSE_SIDE) / 2, y = (h - PULSE_SIDE) / 2, sprite = sprites[0].r;
      let n = 0;
      setInterval(() => {
        ctx.save();
        ctx.beginPath();
        ctx.rect(x, y, PULSE_SIDE, PULSE_SIDE);
        ctx.clip();
        draw();
        const s = 1 + 0.05 * Math.sin(n++ * 0.2);
        ctx.translate(w / 2, h / 2);
        ctx.scale(s, s);
        ctx.drawImage(sprite, -sprite.width / 2, -sprite.height / 2);
        ctx.restore();
      }, 1000 / 30);
    }
  })().catch((e) => { window.floor.error = String(e); });
})();
