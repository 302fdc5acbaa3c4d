// The pages' benchmark: each page's size compressed, its start beside a plain static page
// of the same elements and font without WebAssembly, and a click's update of the labels.
//
//   NODE_PATH=build/web/tests/web/node/node_modules node bench/web_pages.js PAGE... [--runs N]
//
// One headless Chromium (Debian's, or TETROLIN_CHROMIUM) opens each page from file://, the
// program's page and its static twin in turn. "Shown" is the first animation frame in
// which the form is visible in its font; the figures are medians, the times with their
// quartiles.
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { chromium } = require("playwright-core");

const args = process.argv.slice(2);
const runsAt = args.indexOf("--runs");
const RUNS = runsAt >= 0 ? Number(args.splice(runsAt, 2)[1]) : 21;
const PAGES = args;

// Set in every page before its own scripts: the time of the first frame that shows the
// form in its font, and for a click the frame of the press and of the labels' change.
const PROBE = `(() => {
  window.__shown = null;
  let frame = 0;
  const tick = () => {
    frame += 1;
    const form = document.querySelector(".form");
    if (window.__shown === null && form && !form.hidden && document.fonts.status === "loaded") {
      window.__shown = performance.now();
    }
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  window.__frame = () => frame;
})();`;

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

async function shownAfter(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.__shown !== null, null, { timeout: 20000 });
  return page.evaluate(() => window.__shown);
}

// The program's page as it stands once shown, without its scripts: the same elements,
// the same style and font.
async function staticTwin(page, url, folder) {
  await shownAfter(page, url);
  const html = await page.evaluate(() => {
    const copy = document.documentElement.cloneNode(true);
    copy.querySelectorAll("script").forEach((s) => s.remove());
    return "<!DOCTYPE html>\n" + copy.outerHTML;
  });
  const file = path.join(folder, "static.html");
  fs.writeFileSync(file, html);
  return "file://" + file;
}

async function click(page) {
  return page.evaluate(() => new Promise((resolve) => {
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

(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.TETROLIN_CHROMIUM || "/usr/bin/chromium",
    args: process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [],
  });
  try {
    for (const file of PAGES) {
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tetrolin-bench-"));
      const copy = path.join(folder, path.basename(file));
      fs.copyFileSync(file, copy);
      const url = "file://" + copy;
      const bytes = fs.readFileSync(file);
      const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;

      const context = await browser.newContext({ locale: "en-US" });
      await context.addInitScript(PROBE);
      const page = await context.newPage();
      const twin = await staticTwin(page, url, folder);
      const program = [];
      const plain = [];
      for (let i = 0; i < RUNS; ++i) {
        program.push(await shownAfter(page, url));
        plain.push(await shownAfter(page, twin));
      }
      await shownAfter(page, url);
      const clicks = [];
      for (let i = 0; i < RUNS; ++i) {
        clicks.push(await click(page));
      }
      await context.close();
      fs.rmSync(folder, { recursive: true, force: true });

      const p = median(program);
      const s = median(plain);
      console.log(`${path.basename(file)}: ${bytes.length} bytes, ${gzipped} compressed (gzip -9)`);
      console.log(`  shown after ${spread(program)}, its static twin after ${spread(plain)}:` +
                  ` ${(p / s).toFixed(2)} times (medians of ${RUNS})`);
      console.log(`  a click: the labels changed in the frame of the press ` +
                  `${clicks.filter((c) => c.sameFrame).length} of ${RUNS} times, ` +
                  `${median(clicks.map((c) => c.ms)).toFixed(2)} ms after it (median)`);
    }
  } finally {
    await browser.close();
  }
})();
