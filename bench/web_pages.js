// The pages' benchmark: each page's size compressed, its start beside a plain static page
// of the same elements and font without WebAssembly, and a click's update of the labels.
//
//   NODE_PATH=build/web/tests/web/node/node_modules node bench/web_pages.js PAGE...
//       [--runs N] [--first N] [--engines chromium,firefox,webkit]
//
// Each engine is driven as the pages' test drives it (tests/web/drivers.js). "Shown" is
// the first animation frame in which the form is visible in its font, after the
// navigation's start. Again: one tab opens the program's page and its static twin in turn,
// RUNS times each. First visit: each opening in a browser of its own, with a new profile,
// FIRST times each. Beside them the twin grown to the page's size, for what its bytes cost.
// The figures are medians, the times with their quartiles.
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const drivers = require("../tests/web/drivers");

const args = process.argv.slice(2);
function option(name, fallback) {
  const at = args.indexOf(name);
  return at >= 0 ? args.splice(at, 2)[1] : fallback;
}
const RUNS = Number(option("--runs", 21));
const FIRST = Number(option("--first", 7));
const ENGINES = option("--engines", drivers.engines.join(",")).split(",");
const PAGES = args;
const OPTIONS = { language: "en-US", viewport: { width: 1024, height: 768 } };

// Put in each page before its own scripts, so that every engine runs it the same: the
// time of the first frame that shows the form in its font, the frame count for a click,
// and where the program's start spends its time.
const PROBE = `<script>(() => {
  const at = {};
  const mark = (what) => { at[what] = at[what] || performance.now(); };
  mark("began");
  window.__shown = null;
  let intl = 0;
  let frame = 0;
  const tick = () => {
    frame += 1;
    const form = document.querySelector(".form");
    // In its font: the form's face loaded, whatever else the page's fonts may be doing.
    if (window.__shown === null && form && !form.hidden &&
        document.fonts.check('11px "DejaVu Sans Condensed"')) {
      window.__shown = performance.now();
      window.__marks = Object.assign({ intl, measured, measuring }, at);
    }
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  window.__frame = () => frame;
  new MutationObserver(() => {
    const form = document.querySelector(".form");
    if (form && !form.hidden) {
      mark("unhidden");
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ["hidden"] });
  const load = document.fonts.load.bind(document.fonts);
  document.fonts.load = (...a) => {
    mark("fontLoadCalled");
    return load(...a).finally(() => mark("fontReady"));
  };
  // A constructor timed: the marks where it begins and ends, or its time added up.
  const timed = (begin, end, Call) => {
    const wrapped = function (...a) {
      if (begin) mark(begin);
      const start = performance.now();
      try {
        return new.target ? new Call(...a) : Call.apply(this, a);
      } finally {
        if (end) {
        mark(end);
      } else {
        mark("intlFirst");
        intl += performance.now() - start;
      }
      }
    };
    wrapped.prototype = Call.prototype;
    return wrapped;
  };
  if (typeof WebAssembly === "object") {
    WebAssembly.Module = timed("compileStart", "compileEnd", WebAssembly.Module);
    WebAssembly.Instance = timed(null, "instantiated", WebAssembly.Instance);
  }
  const context = CanvasRenderingContext2D.prototype;
  const measureText = context.measureText;
  let measured = 0;
  let measuring = 0;
  context.measureText = function (text) {
    const start = performance.now();
    try {
      return measureText.call(this, text);
    } finally {
      measured += 1;
      measuring += performance.now() - start;
    }
  };
  window.__measured = () => ({ measured, measuring });
  const NumberFormat = Intl.NumberFormat;
  const parts = NumberFormat.prototype.formatToParts;
  NumberFormat.prototype.formatToParts = timed(null, null, parts);
  Intl.NumberFormat = timed(null, null, NumberFormat);
})();</script>`;

function probed(html) {
  return html.replace("<head>", "<head>" + PROBE);
}

function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.round((sorted.length - 1) * q)];
}

function median(values) {
  return quantile(values, 0.5);
}

// The median and, for the spread, the quartiles.
function spread(values) {
  return `${median(values).toFixed(1)} ms (quartiles ${quantile(values, 0.25).toFixed(1)} to ` +
         `${quantile(values, 0.75).toFixed(1)})`;
}

async function shownAfter(driver, url) {
  await driver.goto(url);
  const deadline = Date.now() + 20000;
  for (;;) {
    const shown = await driver.evaluate(() => window.__shown === null ? null :
        { shown: window.__shown, marks: window.__marks });
    if (shown !== null) {
      return shown;
    }
    if (Date.now() > deadline) {
      throw new Error(`${url} showed no form in 20 s`);
    }
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

// The program's page as it stands once shown, without its scripts: the same elements,
// the same style and font.
async function staticTwin(driver, url, folder) {
  await shownAfter(driver, url);
  const html = await driver.evaluate(() => {
    const copy = document.documentElement.cloneNode(true);
    copy.querySelectorAll("script").forEach((s) => s.remove());
    return "<!DOCTYPE html>\n" + copy.outerHTML;
  });
  const file = path.join(folder, "static.html");
  fs.writeFileSync(file, probed(html));
  return "file://" + file;
}

// The twin grown to the program page's size by a comment at its end, which the browser
// only reads: what the page's bytes cost by themselves.
function paddedTwin(twin, size, folder) {
  const html = fs.readFileSync(new URL(twin), "utf8");
  const padding = Math.max(0, size - Buffer.byteLength(html) - 8);
  const file = path.join(folder, "padded.html");
  fs.writeFileSync(file, html.replace("</body>", "<!--" + "x".repeat(padding) + "--></body>"));
  return "file://" + file;
}

async function click(driver) {
  return driver.evaluate(() => new Promise((resolve) => {
    const labels = Array.from(document.querySelectorAll(".form label"))
                       .filter((l) => /^lblX|^x\d/.test(l.textContent));
    let pressed = null;
    const observer = new MutationObserver(() => {
      observer.disconnect();
      resolve({ sameFrame: window.__frame() === pressed.frame,
                ms: performance.now() - pressed.at });
    });
    labels.forEach((l) => observer.observe(l, { childList: true, characterData: true,
                                                subtree: true }));
    addEventListener("click", () => {
      pressed = { frame: window.__frame(), at: performance.now() };
    }, { capture: true, once: true });
    document.querySelector(".form button").click();
  }));
}

// Each opening in a browser of its own, started with a new profile.
async function firstVisit(engine, url) {
  const driver = await drivers.launch(engine, OPTIONS);
  try {
    return await shownAfter(driver, url);
  } finally {
    await driver.close();
  }
}

// Where the start goes: the medians of the marks the probe set, in the order they come.
function steps(runs) {
  const names = ["began", "fontLoadCalled", "compileStart", "compileEnd", "instantiated",
                 "fontReady", "unhidden", "intlFirst"];
  return names.filter((n) => runs.every((r) => r.marks[n] !== undefined))
      .map((n) => `${n} ${median(runs.map((r) => r.marks[n])).toFixed(1)}`).join(", ") +
      `; before it Intl took ${median(runs.map((r) => r.marks.intl)).toFixed(1)} ms, ` +
      `${median(runs.map((r) => r.marks.measured))} texts measured in ` +
      `${median(runs.map((r) => r.marks.measuring)).toFixed(1)} ms`;
}

function report(label, program, plain, padded) {
  const p = median(program.map((r) => r.shown));
  const s = median(plain.map((r) => r.shown));
  console.log(`  ${label}: shown after ${spread(program.map((r) => r.shown))}, its static twin ` +
              `after ${spread(plain.map((r) => r.shown))}: ${(p / s).toFixed(2)} times ` +
              `(medians of ${program.length}); the twin of the page's size after ` +
              `${spread(padded.map((r) => r.shown))}`);
  console.log(`    the page, ms after the navigation: ${steps(program)}`);
  console.log(`    the twin: ${steps(plain)}`);
}

async function measure(engine, file) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tetrolin-bench-"));
  try {
    const copy = path.join(folder, path.basename(file));
    fs.writeFileSync(copy, probed(fs.readFileSync(file, "utf8")));
    const url = "file://" + copy;

    const driver = await drivers.launch(engine, OPTIONS);
    const program = [];
    const plain = [];
    const padded = [];
    const clicks = [];
    let twin;
    let grown;
    try {
      twin = await staticTwin(driver, url, folder);
      grown = paddedTwin(twin, fs.statSync(copy).size, folder);
      for (let i = 0; i < RUNS; ++i) {
        program.push(await shownAfter(driver, url));
        plain.push(await shownAfter(driver, twin));
        padded.push(await shownAfter(driver, grown));
      }
      await shownAfter(driver, url);
      for (let i = 0; i < RUNS; ++i) {
        clicks.push(await click(driver));
      }
    } finally {
      await driver.close();
    }
    const firstProgram = [];
    const firstPlain = [];
    const firstPadded = [];
    for (let i = 0; i < FIRST; ++i) {
      firstProgram.push(await firstVisit(engine, url));
      firstPlain.push(await firstVisit(engine, twin));
      firstPadded.push(await firstVisit(engine, grown));
    }

    console.log(`${path.basename(file)} in ${engine}:`);
    report("again, in one tab", program, plain, padded);
    report("first visit, a new profile each", firstProgram, firstPlain, firstPadded);
    console.log(`  a click: the labels changed in the frame of the press ` +
                `${clicks.filter((c) => c.sameFrame).length} of ${RUNS} times, ` +
                `${median(clicks.map((c) => c.ms)).toFixed(2)} ms after it (median)`);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

(async () => {
  for (const file of PAGES) {
    const bytes = fs.readFileSync(file);
    const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
    const brotli = zlib.brotliCompressSync(bytes).length;
    console.log(`${path.basename(file)}: ${bytes.length} bytes, ${gzipped} compressed ` +
                `(gzip -9), ${brotli} (brotli)`);
  }
  for (const engine of ENGINES) {
    for (const file of PAGES) {
      await measure(engine, file);
    }
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
