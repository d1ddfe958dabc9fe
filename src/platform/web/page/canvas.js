// The page's drawing primitives for the game's canvas renderer (src/platform/web/canvas/ calls
// them): surfaces (the screen canvas is surface 0, others are offscreen canvases), SVG
// drawings decoded once as the assets load and rasterised at any scale, blits through a
// matrix, vector graphics, text in the bundled fonts, stamped reveal masks, bitmaps and
// read-backs. Everything runs on the page's main thread, synchronously once decoded.
"use strict";
(function () {
  const surfaces = new Map();  // id -> { canvas, ctx }
  const drawings = new Map();  // asset path -> { image (once decoded), width, height, ... }
  let nextSurface = 1;
  // What decoding the drawings cost, for the benchmarks: milliseconds from the first to the
  // last decoded, and how many.
  const decoding = { first: 0, last: 0, count: 0 };

  function screen() {
    if (!surfaces.has(0)) {
      const canvas = document.getElementById("game");
      surfaces.set(0, { canvas, ctx: canvas.getContext("2d") });
    }
    return surfaces.get(0);
  }

  function surface(id) {
    return id === 0 ? screen() : surfaces.get(id);
  }

  // The surface `id` about to be drawn on: what was kept of its pixels is old from now.
  function drawnOn(id) {
    const s = surface(id);
    s.version = (s.version || 0) + 1;
    return s;
  }

  function newSurface(width, height, reading) {
    const canvas = new OffscreenCanvas(Math.max(1, width), Math.max(1, height));
    // Masks are read back and written pixel by pixel; a canvas in memory does that cheaply.
    const ctx = canvas.getContext("2d", reading ? { willReadFrequently: true } : undefined);
    const id = nextSurface++;
    surfaces.set(id, { canvas, ctx });
    return id;
  }

  function colour(rgb, alpha) {
    return `rgba(${(rgb >> 16) & 255},${(rgb >> 8) & 255},${rgb & 255},${alpha})`;
  }

  // Clips `ctx` to the pixel rectangles (x, y, w, h as four ints each); none clips nothing.
  function clipTo(ctx, rects) {
    if (!rects || rects.length === 0) return;
    ctx.beginPath();
    for (let i = 0; i + 3 < rects.length; i += 4) ctx.rect(rects[i], rects[i + 1], rects[i + 2], rects[i + 3]);
    ctx.clip();
  }

  // The size the drawing's root gives, in CSS pixels (fractions kept, as the desktop's
  // librsvg keeps them; an image's natural size is whole pixels).
  function declaredSize(bytes) {
    const root = new DOMParser().parseFromString(new TextDecoder().decode(bytes), "image/svg+xml").documentElement;
    if (!(root instanceof SVGSVGElement)) return null;
    try {
      return [root.width.baseVal.value, root.height.baseVal.value];
    } catch (e) {
      return null;  // a size in units that need a viewport
    }
  }

  // SVG drawings: known by their size from the start (the program lays its symbols out by
  // the sizes), decoded once their bytes are here, when first wanted or in the background,
  // then drawn at the context's transform. A raster asked of a drawing not decoded yet is
  // drawn when it decodes; the program holds any frame that shows one until then. Drawings
  // wanted now are decoded all at once, the others a few at a time while the page is idle,
  // so the frames shown meanwhile are not held up.
  const wantedNow = [], wantedLater = [];
  const kDecodingWhileIdle = 4;
  let decodingNow = 0, undecodedCount = 0, idleAsked = false;
  const whenIdle = window.requestIdleCallback ? (f) => requestIdleCallback(f, { timeout: 250 }) : (f) => setTimeout(f, 20);

  // `bytes` may come later (giveBytes), `size` then not: it is the root's, else the image's.
  function addDrawing(name, bytes, size) {
    const [width, height] = size || declaredSize(bytes) || [0, 0];
    const drawing = { bytes, width, height, image: null, rasters: [], decoded: null, wanted: null };
    // Settled when decoded (or not decodable); asking for it does not decode it sooner.
    drawing.decoded = new Promise((resolve, reject) => { drawing.settle = { resolve, reject }; });
    drawing.decoded.catch(() => {});
    const before = drawings.get(name);
    if (!before || before.image) undecodedCount++;
    drawings.set(name, drawing);
    return drawing;
  }

  function giveBytes(name, bytes) {
    const drawing = drawings.get(name);
    if (!drawing || drawing.bytes || drawing.image) return;
    drawing.bytes = bytes;
    if (drawing.wanted === "now") startDecoding(name);
    decodeWaiting();
  }

  async function decodeNow(name, drawing) {
    const started = performance.now();
    if (decoding.count === 0) decoding.first = started;
    const url = URL.createObjectURL(new Blob([drawing.bytes], { type: "image/svg+xml" }));
    try {
      const image = new Image();
      image.src = url;
      await image.decode();
      if (!(drawing.width > 0) || !(drawing.height > 0)) [drawing.width, drawing.height] = [image.naturalWidth, image.naturalHeight];
      if (!(drawing.width > 0) || !(drawing.height > 0)) throw new Error("it has no positive width and height");
      drawing.image = image;
      drawing.bytes = null;
      undecodedCount--;
      for (const r of drawing.rasters) if (surfaces.has(r.id)) drawRaster(r.id, drawing, r.scaleX, r.scaleY);
      drawing.rasters = [];
      drawing.settle.resolve();
    } catch (e) {
      drawing.settle.reject(e);
    } finally {
      URL.revokeObjectURL(url);
      decoding.count++;
      decoding.last = performance.now();
    }
  }

  function startDecoding(name) {
    const drawing = drawings.get(name);
    if (!drawing || drawing.image || drawing.started || !drawing.bytes) return;
    drawing.started = true;
    decodingNow++;
    decodeNow(name, drawing).finally(() => {
      decodingNow--;
      decodeWaiting();
    });
  }

  function decodeWaiting() {
    while (wantedNow.length > 0) startDecoding(wantedNow.shift());
    if (decodingNow >= kDecodingWhileIdle || idleAsked) return;
    const next = wantedLater.findIndex((name) => drawings.get(name).bytes);
    if (next < 0) return;
    idleAsked = true;
    whenIdle(() => {
      idleAsked = false;
      while (decodingNow < kDecodingWhileIdle) {
        const at = wantedLater.findIndex((name) => drawings.get(name).bytes);
        if (at < 0) break;
        startDecoding(wantedLater.splice(at, 1)[0]);
      }
      decodeWaiting();
    });
  }

  // Decodes the drawing `name`: now (as soon as its bytes are here), or (not `now`) while
  // the page is idle; resolves once it is decoded.
  function want(name, now) {
    const drawing = drawings.get(name);
    if (!drawing) return Promise.reject(new Error("no such drawing"));
    if (!drawing.image && !drawing.started && drawing.wanted !== "now") {
      const at = wantedLater.indexOf(name);
      if (at >= 0) wantedLater.splice(at, 1);
      drawing.wanted = now ? "now" : "later";
      (now ? wantedNow : wantedLater).push(name);
      if (now && !drawing.bytes && window.facepaintCanvas.onWantedNow) window.facepaintCanvas.onWantedNow(name);
      decodeWaiting();
    }
    return drawing.decoded;
  }

  // Known from its bytes and decoded at once (the browser tests' probes draw any at once).
  async function decodeDrawing(name, bytes) {
    addDrawing(name, bytes);
    return want(name, true);
  }


  function drawRaster(id, drawing, scaleX, scaleY) {
    const { ctx } = drawnOn(id);
    ctx.setTransform(scaleX, 0, 0, scaleY, 0, 0);
    ctx.drawImage(drawing.image, 0, 0, drawing.width, drawing.height);
  }

  function rasterise(name, scaleX, scaleY) {
    const drawing = drawings.get(name);
    if (!drawing) return -1;
    const id = newSurface(Math.max(1, Math.ceil(drawing.width * scaleX)), Math.max(1, Math.ceil(drawing.height * scaleY)));
    if (drawing.image) {
      drawRaster(id, drawing, scaleX, scaleY);
    } else {
      drawing.rasters.push({ id, scaleX, scaleY });
      want(name, true);
    }
    return id;
  }

  // The surface's pixels with a transparent pixel all round, kept until it is drawn on again.
  function padded(s) {
    if (!s.padded || s.padded.version !== s.version) {
      const canvas = new OffscreenCanvas(s.canvas.width + 2, s.canvas.height + 2);
      canvas.getContext("2d").drawImage(s.canvas, 1, 1);
      s.padded = { canvas, version: s.version };
    }
    return s.padded.canvas;
  }

  // A raster onto a surface through (a, b, c, d, e, f), from raster pixels to target pixels:
  // on whole pixels, unfiltered, when `whole`; else resampled bilinearly. Nothing is drawn
  // inside the rectangles `except` (where they overlap, drawn there in vain).
  function blit(target, raster, m, alpha, whole, rects, except) {
    const { canvas, ctx } = drawnOn(target);
    const source = surface(raster).canvas;
    ctx.save();
    clipTo(ctx, rects);
    if (except && except.length > 0) {
      ctx.beginPath();
      ctx.rect(0, 0, canvas.width, canvas.height);
      for (let i = 0; i + 3 < except.length; i += 4) ctx.rect(except[i], except[i + 1], except[i + 2], except[i + 3]);
      ctx.clip("evenodd");
    }
    ctx.globalAlpha = alpha;
    if (whole) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.imageSmoothingEnabled = false;
      ctx.drawImage(source, Math.round(m[4]), Math.round(m[5]));
    } else {
      // From a copy with a clear pixel round it, so the edges fade out over a pixel as the
      // desktop's resampling does (sampling nothing beyond the raster), not end sharply.
      ctx.setTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
      ctx.imageSmoothingEnabled = true;
      ctx.imageSmoothingQuality = "low";
      ctx.drawImage(padded(surface(raster)), -1, -1);
    }
    ctx.restore();
  }

  // Vector drawings: nine numbers a command (kind, v0..v5, colour, alpha), kinds in the
  // order of runtime::GraphicsCommand::Kind. Lines have round caps and joins, a thickness of
  // 0 is a hairline of one device pixel, fills are even-odd and drawn below their lines.
  const Kind = { LineStyle: 0, MoveTo: 1, LineTo: 2, BeginFill: 3, EndFill: 4, Rect: 5, RoundRect: 6, Circle: 7 };

  function roundRect(path, v) {
    const [x, y, w, h] = v;
    const rx = Math.min(Math.max(v[4] / 2, 0), Math.abs(w) / 2);
    const ry = Math.min(Math.max((v[5] < 0 ? v[4] : v[5]) / 2, 0), Math.abs(h) / 2);
    if (rx <= 0 || ry <= 0) {
      path.rect(x, y, w, h);
      return;
    }
    const corners = [[x + w - rx, y + ry, -Math.PI / 2], [x + w - rx, y + h - ry, 0],
                     [x + rx, y + h - ry, Math.PI / 2], [x + rx, y + ry, Math.PI]];
    path.moveTo(corners[0][0] + rx * Math.cos(corners[0][2]), corners[0][1] + ry * Math.sin(corners[0][2]));
    for (const [cx, cy, from] of corners) path.ellipse(cx, cy, rx, ry, 0, from, from + Math.PI / 2);
    path.closePath();
  }

  function paintGraphics(target, commands, m, alpha, rects) {
    const { ctx } = drawnOn(target);
    ctx.save();
    clipTo(ctx, rects);
    ctx.setTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
    ctx.lineCap = "round";
    ctx.lineJoin = "round";
    // A hairline is a device pixel across, whatever the scale.
    const hairline = 1 / Math.max(1e-9, Math.hypot(m[0], m[1]));
    let fill = null, line = null, path = new Path2D(), hasPoint = false, used = false;
    const flush = () => {
      if (used) {
        if (fill) {
          ctx.fillStyle = colour(fill.colour, fill.alpha * alpha);
          ctx.fill(path, "evenodd");
        }
        if (line) {
          ctx.strokeStyle = colour(line.colour, line.alpha * alpha);
          ctx.lineWidth = line.width > 0 ? line.width : hairline;
          ctx.stroke(path);
        }
      }
      path = new Path2D();
      hasPoint = false;
      used = false;
    };
    for (let i = 0; i + 8 < commands.length; i += 9) {
      const kind = commands[i], v = commands.subarray(i + 1, i + 7), rgb = commands[i + 7], a = commands[i + 8];
      switch (kind) {
        case Kind.LineStyle:
          flush();
          line = Number.isNaN(v[0]) ? null : { width: v[0], colour: rgb, alpha: a };
          break;
        case Kind.BeginFill:
          flush();
          fill = { colour: rgb, alpha: a };
          break;
        case Kind.EndFill:
          flush();
          fill = null;
          break;
        case Kind.MoveTo:
          path.moveTo(v[0], v[1]);
          hasPoint = true;
          break;
        case Kind.LineTo:
          if (!hasPoint) path.moveTo(0, 0);
          path.lineTo(v[0], v[1]);
          hasPoint = used = true;
          break;
        case Kind.Rect:
          path.rect(v[0], v[1], v[2], v[3]);
          hasPoint = used = true;
          break;
        case Kind.RoundRect:
          roundRect(path, v);
          hasPoint = used = true;
          break;
        case Kind.Circle: {
          const r = Math.abs(v[2]);
          path.moveTo(v[0] + r, v[1]);
          path.arc(v[0], v[1], r, 0, 2 * Math.PI);
          path.closePath();
          hasPoint = used = true;
          break;
        }
      }
    }
    flush();
    ctx.restore();
  }

  // Text in "DejaVu Sans" (the page's own copies, loaded as FontFaces), laid out at 100 px and
  // scaled, as the desktop lays it out: lines wrapped at word boundaries (inside a word when
  // it alone is too wide), each centred within the width when asked. As there, the advances
  // keep the height's scale on the target (text stretched wider fits more a line), each a
  // whole device pixel.
  const kLayoutSize = 100;
  const measuring = new OffscreenCanvas(1, 1).getContext("2d");

  function fontOf(bold) {
    return `${bold ? "bold " : ""}${kLayoutSize}px "DejaVu Sans"`;
  }

  // What is drawn as one: a letter with its accents.
  const graphemes = typeof Intl.Segmenter === "function" ? new Intl.Segmenter(undefined, { granularity: "grapheme" }) : null;
  const charsOf = (line) => (graphemes ? Array.from(graphemes.segment(line), (g) => g.segment) : Array.from(line));

  // Where each character of `line` starts and where the last ends, in layout units, with
  // `pixels` device pixels a unit (kerning kept: each advance is the growth of its prefix).
  function placesOf(line, pixels) {
    const chars = charsOf(line);
    const places = [0];
    let before = 0, prefix = "", at = 0;
    for (const ch of chars) {
      prefix += ch;
      const width = measuring.measureText(prefix).width;
      at += Math.round((width - before) * pixels);
      before = width;
      places.push(at / pixels);
    }
    return { chars, places };
  }

  function widthOf(line, pixels) {
    const p = placesOf(line.trimEnd(), pixels).places;
    return p[p.length - 1];
  }

  function wrapped(text, limit, pixels) {
    const lines = [];
    for (const paragraph of text.split("\n")) {
      if (!(limit > 0)) {
        lines.push(paragraph);
        continue;
      }
      let line = "";
      const fits = (t) => widthOf(t, pixels) <= limit;
      for (const word of paragraph.match(/\S*\s*/g).filter((w) => w.length > 0)) {
        if (fits(line + word)) {
          line += word;
          continue;
        }
        if (line.length > 0) lines.push(line);
        line = "";
        for (const ch of charsOf(word)) {
          if (line.length > 0 && !fits(line + ch)) {
            lines.push(line);
            line = "";
          }
          line += ch;
        }
      }
      lines.push(line);
    }
    return lines;
  }

  // `stretch`: how much wider than high a text unit is on the target; `pixels`: device
  // pixels a layout unit high.
  function layOut(text, size, bold, wrapWidth, centred, stretch, pixels) {
    measuring.font = fontOf(bold);
    const limit = wrapWidth > 0 ? wrapWidth * (kLayoutSize / size) * stretch : 0;
    const metrics = measuring.measureText("Hg");
    // Whole pixels at the layout's size, as both the browser and the desktop round them.
    const ascent = Math.round(metrics.fontBoundingBoxAscent), descent = Math.round(metrics.fontBoundingBoxDescent);
    const lines = wrapped(text, limit, pixels).map((t) => ({ ...placesOf(t, pixels), width: widthOf(t, pixels) }));
    const widest = Math.max(0, ...lines.map((l) => l.width));
    const box = limit > 0 ? limit : widest;
    for (const l of lines) l.x = centred ? (box - l.width) / 2 : 0;
    return { lines, ascent, lineHeight: ascent + descent, width: widest };
  }

  // Measured as the desktop measures: untransformed, a layout unit a pixel.
  function measureText(text, size, bold, wrapWidth, centred) {
    if (text.length === 0) return [wrapWidth > 0 ? wrapWidth : 0, 0];
    const layout = layOut(text, size, bold, wrapWidth, centred, 1, 1);
    const scale = size / kLayoutSize;
    return [wrapWidth > 0 ? wrapWidth : layout.width * scale, layout.lines.length * layout.lineHeight * scale];
  }

  function drawText(target, text, size, rgb, bold, wrapWidth, centred, m, alpha, rects) {
    if (text.length === 0 || !(alpha > 0)) return;
    const high = Math.max(1e-9, Math.hypot(m[2], m[3]));
    const stretch = Math.hypot(m[0], m[1]) / high;
    const scale = size / kLayoutSize, across = scale / stretch;
    const layout = layOut(text, size, bold, wrapWidth, centred, stretch, high * scale);
    const { ctx } = drawnOn(target);
    ctx.save();
    clipTo(ctx, rects);
    const t = [m[0] * across, m[1] * across, m[2] * scale, m[3] * scale];
    ctx.font = fontOf(bold);
    ctx.textBaseline = "alphabetic";
    ctx.fillStyle = colour(rgb, alpha);
    // Each glyph's origin on a whole device pixel, as the desktop puts glyphs down, and the
    // glyph itself stretched as the target is (only the advances keep the height's scale).
    layout.lines.forEach((l, i) => {
      const y = i * layout.lineHeight + layout.ascent;
      l.chars.forEach((ch, k) => {
        const x = l.x + l.places[k];
        ctx.setTransform(m[0] * scale, m[1] * scale, t[2], t[3], Math.round(m[4] + t[0] * x + t[2] * y),
                         Math.round(m[5] + t[1] * x + t[3] * y));
        ctx.fillText(ch, 0, 0);
      });
    });
    ctx.restore();
  }

  async function loadFonts(folder) {
    const faces = [["DejaVuSans.ttf", "normal"], ["DejaVuSans-Bold.ttf", "bold"]];
    await Promise.all(faces.map(async ([file, weight]) => {
      const face = new FontFace("DejaVu Sans", `url(${folder}/${file})`, { weight });
      try {
        document.fonts.add(await face.load());
      } catch (e) {
        throw { file: `${folder}/${file}`, why: e.message || String(e) };
      }
    }));
  }

  // Reveal masks: white where painted, alpha the paint, one mask pixel per raster pixel.
  // Strokes go over what is there (a stroke again fills its fringe in); the closing fill's
  // disc keeps the higher of the mask's alpha and its own, pixel by pixel.
  function stampSegment(mask, scaleX, scaleY, x0, y0, x1, y1, width, core, fringeAlpha) {
    const { ctx } = drawnOn(mask);
    ctx.save();
    ctx.setTransform(scaleX, 0, 0, scaleY, 0, 0);
    ctx.fillStyle = ctx.strokeStyle = "#fff";
    ctx.lineCap = "round";
    for (const [w, a] of [[width, fringeAlpha], [width * core, 1]]) {
      ctx.globalAlpha = a;
      ctx.beginPath();
      if (x0 === x1 && y0 === y1) {
        ctx.arc(x0, y0, w / 2, 0, 2 * Math.PI);
        ctx.fill();
      } else {
        ctx.moveTo(x0, y0);
        ctx.lineTo(x1, y1);
        ctx.lineWidth = w;
        ctx.stroke();
      }
    }
    ctx.restore();
  }

  // The fill's soft disc over mask pixels [px0, px1) x [py0, py1): a core painted fully
  // within `radius` and a fringe of `fringeAlpha` out to `radius + fringe` (drawing units),
  // each edge fading over about a pixel.
  function fillDisc(mask, scaleX, scaleY, cx, cy, radius, fringe, fringeAlpha, px0, py0, px1, py1) {
    const { ctx } = drawnOn(mask);
    const w = px1 - px0, h = py1 - py0;
    if (w <= 0 || h <= 0) return;
    const image = ctx.getImageData(px0, py0, w, h);
    const data = image.data;
    const perUnit = (scaleX + scaleY) / 2;
    const cover = (reach, d) => Math.min(1, Math.max(0, (reach - d) * perUnit + 0.5));
    const outer = radius + fringe;
    // Within `solid` of the centre the disc is fully painted, beyond `reach` not at all; each
    // row's pixels a pixel inside those (whatever the rounding) are told apart without the
    // distance, the rest take it.
    const solid = radius - 0.5 / perUnit, reach = Math.max(radius, outer) + 0.5 / perUnit;
    const column = (x) => (cx + x) * scaleX - 0.5 - px0;  // the pixel whose centre is at x
    const pixels = new Uint32Array(data.buffer, data.byteOffset, w * h);
    for (let py = 0; py < h; py++) {
      const y = (py0 + py + 0.5) / scaleY - cy;
      if (Math.abs(y) >= reach) continue;
      const across = Math.sqrt(reach * reach - y * y);
      const from = Math.max(0, Math.floor(column(-across)) - 1), to = Math.min(w - 1, Math.ceil(column(across)) + 1);
      const inside = Math.abs(y) < solid ? Math.sqrt(solid * solid - y * y) : -1;
      const solidFrom = inside > 0 ? Math.ceil(column(-inside)) + 1 : w, solidTo = inside > 0 ? Math.floor(column(inside)) - 1 : -1;
      // Painted white, fully: every byte 255 (a painted pixel is white already).
      if (solidTo >= solidFrom) pixels.fill(0xFFFFFFFF, py * w + Math.max(from, solidFrom), py * w + Math.min(to, solidTo) + 1);
      for (let px = from; px <= to; px++) {
        if (px === solidFrom && solidTo >= solidFrom) px = solidTo + 1;
        if (px > to) break;
        const at = (py * w + px) * 4;
        if (data[at + 3] === 255) continue;
        const x = (px0 + px + 0.5) / scaleX - cx;
        const d = Math.sqrt(x * x + y * y);
        const fringeCover = fringeAlpha * cover(outer, d), coreCover = cover(radius, d);
        const a = Math.round((coreCover + fringeCover * (1 - coreCover)) * 255);
        if (a > data[at + 3]) {
          data[at] = data[at + 1] = data[at + 2] = 255;
          data[at + 3] = a;
        }
      }
    }
    ctx.putImageData(image, px0, py0);
  }

  function fillWhole(mask) {
    const { canvas, ctx } = drawnOn(mask);
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalCompositeOperation = "copy";
    ctx.fillStyle = "#fff";
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.restore();
  }

  // `into` becomes `art` kept where `mask` is painted (all three the same size), within the
  // pixel rectangles `rects` (none: everywhere); the rest of `into` is left as it was.
  function reveal(into, art, mask, rects) {
    const { canvas, ctx } = drawnOn(into);
    const all = rects && rects.length > 0 ? rects : [0, 0, canvas.width, canvas.height];
    // A rectangle at a time: a clip of one rectangle keeps the canvas on its quick path.
    for (let i = 0; i + 3 < all.length; i += 4) {
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.beginPath();
      ctx.rect(all[i], all[i + 1], all[i + 2], all[i + 3]);
      ctx.clip();
      ctx.globalCompositeOperation = "copy";
      ctx.drawImage(surface(art).canvas, 0, 0);
      ctx.globalCompositeOperation = "destination-in";
      ctx.drawImage(surfaces.get(mask).canvas, 0, 0);
      ctx.restore();
    }
  }

  function alphaAt(id, x, y) {
    return surface(id).ctx.getImageData(x, y, 1, 1).data[3];
  }

  // Bitmaps: premultiplied 0xAARRGGBB words (little-endian bytes B, G, R, A) in and out.
  function putBitmap(id, bytes, width, height) {
    const image = new ImageData(width, height);
    const out = image.data;
    for (let i = 0; i < width * height * 4; i += 4) {
      const a = bytes[i + 3];
      const k = a === 0 ? 0 : 255 / a;
      out[i] = Math.min(255, Math.round(bytes[i + 2] * k));
      out[i + 1] = Math.min(255, Math.round(bytes[i + 1] * k));
      out[i + 2] = Math.min(255, Math.round(bytes[i] * k));
      out[i + 3] = a;
    }
    const { ctx } = drawnOn(id);
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.putImageData(image, 0, 0);
    ctx.restore();
  }

  function readPixels(id, x, y, width, height, into) {
    const data = surface(id).ctx.getImageData(x, y, width, height).data;
    for (let i = 0; i < width * height * 4; i += 4) {
      const a = data[i + 3];
      into[i] = Math.round(data[i + 2] * a / 255);
      into[i + 1] = Math.round(data[i + 1] * a / 255);
      into[i + 2] = Math.round(data[i] * a / 255);
      into[i + 3] = a;
    }
  }

  // PNG bytes of a region, synchronously (an element canvas's data address).
  function png(id, x, y, width, height) {
    const copy = document.createElement("canvas");
    copy.width = width;
    copy.height = height;
    copy.getContext("2d").drawImage(surface(id).canvas, x, y, width, height, 0, 0, width, height);
    const text = atob(copy.toDataURL("image/png").split(",")[1]);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  function clear(id, x, y, width, height) {
    const { ctx } = drawnOn(id);
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(x, y, width, height);
    ctx.restore();
  }

  window.facepaintCanvas = {
    addDrawing, giveBytes, decodeDrawing, want, loadFonts, decoding,
    drawingSize: (name) => { const d = drawings.get(name); return d && d.width > 0 && d.height > 0 ? [d.width, d.height] : null; },
    // Whether the drawing is decoded; one that is not is decoded now.
    isDecoded: (name) => { const d = drawings.get(name); if (d && !d.image) want(name, true); return Boolean(d && d.image); },
    // Whether some drawing known is not decoded yet.
    undecoded: () => undecodedCount > 0,
    // Told the name of a drawing wanted now whose bytes are not here yet (the page's).
    onWantedNow: null,
    newSurface,
    freeSurface: (id) => { if (id !== 0) surfaces.delete(id); },
    size: (id) => { const s = surface(id); return s ? [s.canvas.width, s.canvas.height] : [0, 0]; },
    surface, rasterise, blit, paintGraphics, measureText, drawText,
    stampSegment, fillDisc, fillWhole, reveal, alphaAt, putBitmap, readPixels, png, clear,
  };
})();
