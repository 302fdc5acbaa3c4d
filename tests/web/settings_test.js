// One program's page under the settings a browser's user makes: zoom, a minimum font size,
// dark and forced colours, a phone, a browser without JavaScript or WebAssembly, a strict
// Content-Security-Policy, in headless Chromium; zoom, the minimum font size and the light
// and dark schemes in headless Firefox too. The language is pinned to en-US, whose decimal
// separator is ".".
//
//   node settings_test.js ENGINE PAGE BUILD FIGURES SCREENSHOTS
//
// ENGINE is chromium or firefox; BUILD is A or B; FIGURES is tests/data/window_figures.txt;
// SCREENSHOTS the prefix of the screenshots it takes. The browser is Debian's chromium
// through playwright-core (TETROLIN_CHROMIUM to change it) or its firefox-esr through
// drivers.js, started here and closed here.
"use strict";

const crypto = require("crypto");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const { chromium } = require("playwright-core");
const drivers = require("./drivers");

const [ENGINE, PAGE, BUILD, FIGURES, SCREENSHOTS] = process.argv.slice(2);
const LANGUAGE = "en-US";
const EXECUTABLE = process.env.TETROLIN_CHROMIUM || "/usr/bin/chromium";
// As root Chromium runs only without its sandbox.
const ARGS = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
const GAUSS = "Решение методом Гаусса";
const SEIDEL = "Решение методом Зейделя";

let failures = 0;
function check(condition, what) {
  console.log((condition ? "ok   " : "FAIL ") + what);
  if (!condition) {
    failures += 1;
  }
}

function figures(command) {
  for (const line of fs.readFileSync(FIGURES, "utf8").split("\n")) {
    const row = line.split("\t");
    if (!line.startsWith("#") && row[0] === BUILD && row[1] === "." && row[2] === command) {
      return row.slice(3);
    }
  }
  return null;
}

const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tetrolin-settings-"));
const copy = path.join(folder, path.basename(PAGE));
fs.copyFileSync(PAGE, copy);
const fileUrl = "file://" + copy;

async function opened(context, url = fileUrl) {
  const page = await context.newPage();
  page.setDefaultTimeout(10000);
  page.problems = [];
  page.on("console", (m) => page.problems.push(`${m.type()}: ${m.text()}`));
  page.on("pageerror", (e) => page.problems.push(`error: ${e.message}`));
  await page.goto(url);
  await page.waitForSelector(".form:not([hidden])", { timeout: 20000 });
  return page;
}

const button = (page, name) => page.getByRole("button", { name: name, exact: true });
const results = (page) => page.evaluate(() => Array.from(document.querySelectorAll(".form label"))
    .map((l) => l.textContent).filter((t) => /^x\d = /.test(t)));
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// The boxes of the form's texts and controls as they are seen: a label's or a button's
// text by its glyphs (through its transform), a control by its border box; in CSS pixels
// of the page, scrolled or not.
function seenBoxes(page) {
  return page.evaluate(() => {
    const box = (r) => ({ left: r.left + scrollX, top: r.top + scrollY, right: r.right + scrollX,
                          bottom: r.bottom + scrollY });
    const textBox = (element) => {
      const range = document.createRange();
      range.selectNodeContents(document.createTreeWalker(element, NodeFilter.SHOW_TEXT).nextNode());
      return box(range.getBoundingClientRect());
    };
    return Array.from(document.querySelectorAll(".form > *")).map((e) => ({
      what: e.tagName.toLowerCase() + " " + (e.textContent || e.value),
      box: box(e.getBoundingClientRect()),
      text: e instanceof HTMLInputElement ? null : textBox(e),
    }));
  });
}

const overlap = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 &&
                          Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;
const within = (inner, outer) => inner.left >= outer.left - 0.5 && inner.top >= outer.top - 0.5 &&
                                 inner.right <= outer.right + 0.5 &&
                                 inner.bottom <= outer.bottom + 0.5;

// A page opened under a SETTING ({viewport, deviceScaleFactor, minimumFont, colorScheme,
// forcedColors}) in the test's engine, behind the calls the checks below make of it, so
// that each is written once.
async function view(browser, setting) {
  return ENGINE === "firefox" ? firefoxView(setting) : chromiumView(browser, setting);
}

async function chromiumView(browser, setting) {
  const options = { locale: LANGUAGE, viewport: setting.viewport };
  if (setting.deviceScaleFactor) {
    options.deviceScaleFactor = setting.deviceScaleFactor;
  }
  if (setting.colorScheme) {
    options.colorScheme = setting.colorScheme;
  }
  let context;
  if (setting.minimumFont) {
    // The setting lives in a profile's preferences.
    const profile = fs.mkdtempSync(path.join(folder, "profile-"));
    fs.mkdirSync(path.join(profile, "Default"));
    fs.writeFileSync(path.join(profile, "Default", "Preferences"), JSON.stringify(
        { webkit: { webprefs: { minimum_font_size: setting.minimumFont } } }));
    context = await chromium.launchPersistentContext(profile, {
      executablePath: EXECUTABLE, args: ARGS, timeout: 30000, ...options });
  } else {
    context = await browser.newContext(options);
  }
  try {
    const page = await context.newPage();
    if (setting.forcedColors) {
      await page.emulateMedia({ forcedColors: "active" });
    }
    page.setDefaultTimeout(10000);
    await page.goto(fileUrl);
    await page.waitForSelector(".form:not([hidden])", { timeout: 20000 });
    return {
      evaluate: (fn, arg) => page.evaluate(fn, arg),
      click: (name) => button(page, name).click(),
      fill: (text) => page.getByRole("textbox").first().fill(text),
      waitFor: (fn) => page.waitForFunction(fn),
      screenshot: (file) => page.screenshot({ path: file }),
      close: () => context.close(),
    };
  } catch (e) {
    await context.close();
    throw e;
  }
}

// Firefox takes each setting from its profile's preferences, in a browser of its own.
async function firefoxView(setting) {
  const prefs = {};
  if (setting.minimumFont) {
    prefs["font.minimum-size.x-western"] = setting.minimumFont;
    prefs["font.minimum-size.x-cyrillic"] = setting.minimumFont;
  }
  if (setting.colorScheme) {
    prefs["layout.css.prefers-color-scheme.content-override"] =
        setting.colorScheme === "dark" ? 0 : 1;
  }
  if (setting.forcedColors) {
    prefs["browser.display.document_color_use"] = 2;
  }
  const driver = await drivers.launch("firefox", {
    language: LANGUAGE, prefs,
    viewport: { ...setting.viewport, deviceScaleFactor: setting.deviceScaleFactor || 1 },
  });
  // Polled to a deadline: WebDriver BiDi has no wait of its own for a condition.
  const waitFor = async (fn, timeout = 10000) => {
    const deadline = Date.now() + timeout;
    while (!(await driver.evaluate(fn))) {
      if (Date.now() > deadline) {
        throw new Error(`not within ${timeout} ms: ${fn}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  };
  try {
    await driver.goto(fileUrl);
    await waitFor(() => !!document.querySelector(".form:not([hidden])"), 20000);
    return {
      evaluate: (fn, arg) => driver.evaluate(fn, arg),
      // A click of the mouse at the middle of the button the browser names so.
      async click(name) {
        const selector = await driver.find("button", name);
        if (!selector) {
          throw new Error(`no one button named ${name}`);
        }
        const [x, y] = await driver.evaluate((s) => {
          const e = document.querySelector(s);
          e.scrollIntoView({ block: "center" });
          const r = e.getBoundingClientRect();
          return [(r.left + r.right) / 2, (r.top + r.bottom) / 2];
        }, selector);
        await driver.pointer([{ move: [x, y] }, { down: true }, { up: true }]);
      },
      async fill(text) {
        await driver.evaluate(() => {
          const field = document.querySelector(".form input");
          field.focus();
          field.select();
        });
        await driver.type(text);
      },
      waitFor,
      screenshot: (file) => driver.screenshot(file),
      close: () => driver.close(),
    };
  } catch (e) {
    await driver.close();
    throw e;
  }
}

// --- Zoom: at 400 % of 1024 by 768 the form is wider than the viewport, and all of it can
// be scrolled to.
async function zoomed(browser) {
  const page = await view(browser, { viewport: { width: 256, height: 192 }, deviceScaleFactor: 4 });
  try {
    const reach = await page.evaluate(() => ({ width: document.documentElement.scrollWidth,
                                               height: document.documentElement.scrollHeight }));
    const outside = (await seenBoxes(page)).filter((s) => s.box.left < 0 || s.box.top < 0 ||
        s.box.right > reach.width || s.box.bottom > reach.height).map((s) => s.what);
    check(outside.length === 0, `at 400 % every control can be scrolled to: ${outside}`);
    await page.screenshot(`${SCREENSHOTS}-zoom400.png`);
  } finally {
    await page.close();
  }
}

// --- The browser's minimum font size (the setting in a profile's preferences): the form
// grows, every text is whole and none overlaps another or a control.
async function minimumFont(browser, size) {
  const page = await view(browser, { viewport: { width: 1024, height: 768 }, minimumFont: size });
  try {
    await page.click(GAUSS);
    const height = await page.evaluate(() => {
      const range = document.createRange();
      range.selectNodeContents(document.querySelector(".form label").firstChild);
      return range.getBoundingClientRect().height;
    });
    check(height >= size, `the minimum font size ${size} is in force: a line ${height} high`);
    const form = await page.evaluate(() => {
      const r = document.querySelector(".form").getBoundingClientRect();
      return { width: r.width, height: r.height };
    });
    check(form.width > 288 && form.height > 503,
          `at a minimum font size of ${size} the form grows: ${form.width} by ${form.height}`);
    const seen = await seenBoxes(page);
    const cut = seen.filter((s) => s.text && !within(s.text, s.box)).map((s) => s.what);
    check(cut.length === 0, `at ${size} px every text is whole in its control: ${cut}`);
    const overlapping = [];
    for (let i = 0; i < seen.length; ++i) {
      for (let j = i + 1; j < seen.length; ++j) {
        const a = seen[i].text && seen[i].what.startsWith("label") ? seen[i].text : seen[i].box;
        const b = seen[j].text && seen[j].what.startsWith("label") ? seen[j].text : seen[j].box;
        if (overlap(a, b)) {
          overlapping.push(`${seen[i].what} / ${seen[j].what}`);
        }
      }
    }
    check(overlapping.length === 0, `at ${size} px nothing overlaps: ${overlapping.join("; ")}`);
    check(same(await results(page), figures("gauss")), "and Gauss shows its figures");
    await page.screenshot(`${SCREENSHOTS}-minimum${size}.png`);
  } finally {
    await page.close();
  }
}

// WCAG's contrast ratio of two computed colours.
function contrast(a, b) {
  const luminance = (c) => {
    const [r, g, bl] = c.slice(0, 3).map((v) => {
      const s = v / 255;
      return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
}

// --- Dark and forced colours: every control, the box's OK too, stands out from what it
// stands on by its face or its border, at 3:1 at least.
async function colours(browser, scheme) {
  const page = await view(browser, { viewport: { width: 1024, height: 768 },
                                     colorScheme: scheme.colorScheme || "light",
                                     forcedColors: scheme.forcedColors });
  try {
    const looks = () => page.evaluate((selector) => {
      const rgba = (text) => {
        const v = text.match(/[\d.]+/g).map(Number);
        return v.length > 3 ? v : v.concat(1);
      };
      const backdrop = (e) => {
        for (let at = e.parentElement; at; at = at.parentElement) {
          const c = rgba(getComputedStyle(at).backgroundColor);
          if (c[3] > 0) {
            return c;
          }
        }
        return [255, 255, 255, 1];
      };
      return Array.from(document.querySelectorAll(selector)).map((e) => {
        const s = getComputedStyle(e);
        return { what: e.tagName.toLowerCase() + " " + (e.textContent || e.value),
                 under: backdrop(e), face: rgba(s.backgroundColor),
                 border: parseFloat(s.borderTopWidth) >= 1 && s.borderTopStyle !== "none" ?
                     rgba(s.borderTopColor) : null };
      });
    }, ".form > button, .form > input, dialog[open] button");
    const faint = (controls) => controls.filter((c) => Math.max(
        c.face[3] > 0 ? contrast(c.face, c.under) : 0,
        c.border ? contrast(c.border, c.under) : 0) < 3).map((c) => c.what);
    const form = await looks();
    check(form.length === 6 && faint(form).length === 0,
          `${scheme.name}: every control stands out at 3:1: ${faint(form)}`);
    await page.fill("abc");
    await page.click(SEIDEL);
    await page.waitFor(() => !!document.querySelector("dialog[open]"));
    const box = (await looks()).slice(form.length);
    check(box.length === 1 && faint(box).length === 0,
          `${scheme.name}: the box's OK stands out at 3:1: ${faint(box)}`);
    await page.screenshot(`${SCREENSHOTS}-${scheme.name}.png`);
  } finally {
    await page.close();
  }
}

// --- Results below the fold come into view after the command.
async function resultsInView(browser, device) {
  const context = await browser.newContext({ locale: LANGUAGE, ...device.options });
  try {
    const page = await opened(context);
    await (device.options.hasTouch ? button(page, GAUSS).tap() : button(page, GAUSS).click());
    const seen = await page.waitForFunction(() => {
      const labels = Array.from(document.querySelectorAll(".form label"))
          .filter((l) => /^x\d = /.test(l.textContent));
      return labels.length === 4 && labels.every((l) => {
        const r = l.getBoundingClientRect();
        // Scrolled by whole pixels.
        return r.top >= -1 && r.bottom <= innerHeight + 1 && r.left >= 0 && r.left < innerWidth;
      });
    }, null, { timeout: 3000 }).then(() => true, () => false);
    check(seen, `${device.name}: after Gauss x1 to x4 are in view`);
  } finally {
    await context.close();
  }
}

// --- Copying: every label is a line of its own, and a selection dragged past a line's
// seen end holds all of it.
async function copying(browser) {
  const context = await browser.newContext({ locale: LANGUAGE, viewport: { width: 1024, height: 768 } });
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  try {
    const page = await opened(context);
    await button(page, GAUSS).click();
    const labels = await page.evaluate(() => Array.from(document.querySelectorAll(".form label"))
        .map((l) => l.textContent));
    await page.evaluate(() => {
      const range = document.createRange();
      range.selectNodeContents(document.querySelector(".form"));
      getSelection().removeAllRanges();
      getSelection().addRange(range);
    });
    await page.keyboard.press("Control+C");
    const lines = (await page.evaluate(() => navigator.clipboard.readText())).split(/\r?\n/);
    const joined = labels.filter((l) => !lines.includes(l));
    check(joined.length === 0, `each label is a line of its own in a copy: ${joined}`);
    const dragged = [];
    for (const [number, text] of labels.entries()) {
      const seen = await page.evaluate((n) => {
        const range = document.createRange();
        const label = document.querySelectorAll(".form label")[n];
        range.selectNodeContents(document.createTreeWalker(label, NodeFilter.SHOW_TEXT).nextNode());
        const r = range.getBoundingClientRect();
        getSelection().removeAllRanges();
        return { left: r.left, right: r.right, middle: (r.top + r.bottom) / 2 };
      }, number);
      await page.mouse.move(seen.left + 1, seen.middle);
      await page.mouse.down();
      await page.mouse.move(seen.right + 3, seen.middle, { steps: 4 });
      await page.mouse.up();
      const selected = await page.evaluate(() => getSelection().toString());
      if (selected !== text) {
        dragged.push(`${text}: ${JSON.stringify(selected)}`);
      }
    }
    check(dragged.length === 0, `a drag past a label's end selects it whole: ${dragged.join("; ")}`);
  } finally {
    await context.close();
  }
}

// --- A phone: the form fills the width, every target is 24 pixels at least, the fields
// ask for number keyboards, and taps press the buttons and close the boxes.
async function phone(browser) {
  const context = await browser.newContext({ locale: LANGUAGE, viewport: { width: 360, height: 640 },
                                             deviceScaleFactor: 3, isMobile: true,
                                             hasTouch: true });
  try {
    const page = await opened(context);
    const width = await page.evaluate(() => document.documentElement.clientWidth);
    const form = await page.locator(".form").boundingBox();
    check(form.width >= 0.9 * width && form.x >= 0 && form.x + form.width <= width,
          `on a 360-pixel phone the form fills the width: ${form.width} of ${width}`);
    const targets = async () => page.evaluate(() => Array.from(
        document.querySelectorAll(".form > button, .form > input, dialog[open] button"))
        .map((e) => [e.textContent || e.value, e.getBoundingClientRect()])
        .filter(([, r]) => r.width < 24 || r.height < 24)
        .map(([what, r]) => `${what} ${r.width}x${r.height}`));
    check((await targets()).length === 0, `every target is 24 by 24 at least: ${await targets()}`);
    const fields = await page.evaluate(() => Array.from(document.querySelectorAll(".form input"))
        .map((e) => e.type + " " + e.inputMode));
    check(same(fields, ["text decimal", "text decimal", "text numeric"]),
          `the fields ask for number keyboards: ${fields}`);
    await button(page, GAUSS).tap();
    check(same(await results(page), figures("gauss")), `a tap presses Gauss: ${await results(page)}`);
    await page.getByRole("textbox").first().fill("abc");
    await button(page, SEIDEL).tap();
    await page.waitForSelector("dialog[open]");
    check((await targets()).length === 0, `the box's OK is 24 by 24 at least: ${await targets()}`);
    await page.screenshot({ path: `${SCREENSHOTS}-phone.png` });
    await page.getByRole("dialog").getByRole("button", { name: "OK" }).tap();
    const closed = await page.waitForFunction(() => !document.querySelector("dialog"), null,
                                              { timeout: 3000 }).then(() => true, () => false);
    check(closed, "a tap on OK closes the box");
    check(page.problems.length === 0, `nothing on the console: ${page.problems.join(" | ")}`);
  } finally {
    await context.close();
  }
}

// The sentence that stands in for the form, in Russian, seen; null when there is none.
async function notice(frame) {
  return frame.evaluate(() => {
    const shown = Array.from(document.querySelectorAll(".notice"))
        .filter((e) => e.getBoundingClientRect().height > 0);
    return shown.length === 1 && document.documentElement.lang === "ru" ?
        shown[0].textContent : null;
  });
}

// --- Without JavaScript, without WebAssembly, in a sandbox without scripts: a sentence
// says what the page needs.
async function withoutScripts(browser, server) {
  const context = await browser.newContext({ locale: LANGUAGE, javaScriptEnabled: false });
  try {
    const page = await context.newPage();
    await page.goto(fileUrl);
    const text = await notice(page);
    check(text !== null && text.includes("JavaScript"), `without JavaScript: ${text}`);
  } finally {
    await context.close();
  }
  const sandboxed = await browser.newContext({ locale: LANGUAGE });
  try {
    const page = await sandboxed.newPage();
    await page.goto(server.url("frame.html"));
    const frame = page.frames().find((f) => f.url().endsWith(path.basename(PAGE)));
    const text = frame ? await notice(frame) : null;
    check(text !== null && text.includes("JavaScript"), `in a frame sandboxed from scripts: ${text}`);
  } finally {
    await sandboxed.close();
  }
  // Chromium has no setting that takes WebAssembly away; the page's script finds none.
  const noWasm = await browser.newContext({ locale: LANGUAGE });
  try {
    const page = await noWasm.newPage();
    await page.addInitScript(() => delete globalThis.WebAssembly);
    await page.goto(fileUrl);
    const text = await page.waitForFunction(() => document.querySelector(".notice"), null,
                                            { timeout: 5000 }).then(() => notice(page), () => null);
    check(text !== null && text.includes("WebAssembly"), `without WebAssembly: ${text}`);
  } finally {
    await noWasm.close();
  }
}

// The policy docs/web.md names for the page: its inline elements admitted by their hashes
// or all of them, its WebAssembly compiled, its font and icon read from data: addresses,
// nothing else loaded, no markup written from script.
function strictPolicy(html, hashes) {
  const hash = (text) => `'sha256-${crypto.createHash("sha256").update(text).digest("base64")}'`;
  const inline = (tag) => hashes ? Array.from(
      html.matchAll(new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`, "g")), (m) => hash(m[1])).join(" ") :
      "'unsafe-inline'";
  return `default-src 'none'; script-src ${inline("script")} 'wasm-unsafe-eval'; ` +
         `style-src ${inline("style")}; font-src data:; img-src data:; ` +
         "require-trusted-types-for 'script'";
}

// --- Served under a Content-Security-Policy: the page works, a box and the commands after
// it too, with nothing on the console, and nothing is asked of the server but the page.
async function underPolicy(browser, server, name, policy) {
  const context = await browser.newContext({ locale: LANGUAGE });
  try {
    server.asked.length = 0;
    server.policy = policy;
    const page = await opened(context, server.url(path.basename(PAGE)));
    await page.getByRole("textbox").first().fill("abc");
    await button(page, SEIDEL).click();
    await page.waitForSelector("dialog[open] svg");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => !document.querySelector("dialog"));
    await button(page, GAUSS).click();
    check(same(await results(page), figures("gauss")),
          `under ${name}, after an error box Gauss shows ${await results(page)}`);
    await page.close();
    check(page.problems.length === 0, `under ${name}, nothing on the console: ${page.problems.join(" | ")}`);
    check(same(server.asked, ["/" + path.basename(PAGE)]),
          `under ${name}, the server is asked for the page alone: ${server.asked}`);
  } finally {
    await context.close();
    server.policy = null;
  }
}

// --- A paste of several lines is undone by itself, not with the typing before it; a text
// the program puts into a field keeps its first line.
async function fields(browser) {
  const context = await browser.newContext({ locale: LANGUAGE });
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  try {
    const page = await opened(context);
    const edit1 = page.getByRole("textbox").first();
    await edit1.fill("");
    await page.evaluate(() => navigator.clipboard.writeText("25\nsecond line"));
    await edit1.focus();
    await page.keyboard.type("0.");
    await page.keyboard.press("Control+V");
    const pasted = await edit1.inputValue();
    await page.keyboard.press("Control+Z");
    const undone = await edit1.inputValue();
    check(pasted === "0.25" && undone === "0.",
          `Ctrl+Z takes back the paste alone: ${pasted}, then ${JSON.stringify(undone)}`);
    const cases = [["0.25\nsecond", "0.25"], ["7\r\n8", "7"], ["1\u20282", "1"], ["12", "12"]];
    for (const [text, kept] of cases) {
      const value = await page.evaluate((t) => {
        const field = document.querySelector(".form input");
        Module.page.setText(Number(field.id.replace("control-", "")), t);
        return field.value;
      }, text);
      check(value === kept, `a text put into a field keeps ${JSON.stringify(kept)}: ${JSON.stringify(value)}`);
    }
  } finally {
    await context.close();
  }
}

// A static server of the page and of a page that frames it in a sandbox without scripts;
// `policy` is the Content-Security-Policy it serves the page under.
async function serve() {
  const server = { asked: [], policy: null };
  server.http = http.createServer((request, response) => {
    server.asked.push(request.url);
    if (request.url === "/frame.html") {
      response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
      response.end(`<!DOCTYPE html><title>frame</title><iframe sandbox src="${path.basename(PAGE)}"` +
                   ' width="600" height="400"></iframe>');
    } else if (request.url === "/" + path.basename(PAGE)) {
      const headers = { "Content-Type": "text/html; charset=utf-8" };
      if (server.policy) {
        headers["Content-Security-Policy"] = server.policy;
      }
      response.writeHead(200, headers);
      response.end(fs.readFileSync(copy));
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.http.listen(0, "127.0.0.1", resolve));
  server.url = (name) => `http://127.0.0.1:${server.http.address().port}/${name}`;
  return server;
}

// A case that throws fails, and the others still run.
async function run(what, test) {
  try {
    await test();
  } catch (e) {
    check(false, `${what} ran through: ${e.stack}`);
  }
}

const SCHEMES = [{ name: "light" }, { name: "dark", colorScheme: "dark" },
                 { name: "forced", forcedColors: true },
                 { name: "forced-dark", forcedColors: true, colorScheme: "dark" }];

// Firefox: the settings that its preferences make, each in a browser of its own, all at
// once; the rest is said to be left to Chromium.
async function inFirefox() {
  const cases = [["400 %", () => zoomed(null)],
                 ...[16, 24].map((size) => [`minimum font size ${size}`,
                                            () => minimumFont(null, size)]),
                 ...["dark", "forced"].map((name) => [name,
                                                      () => colours(null, SCHEMES.find((s) => s.name === name))])];
  // Each check's line names its setting, so that their order does not matter.
  await Promise.all(cases.map(([what, test]) => run(what, test)));
  for (const [what, why] of [
    // Its light scheme outlines a button and a field in its own grey, 143 143 157 on its
    // ButtonFace 233 233 237: 2.6:1.
    ["the light scheme", "Firefox's own outline of a control, 2.6:1"],
    ["copying", "Firefox starts no drag of its own for its driver"],
    ["the results in view, the phone, without scripts, the policies, the fields",
     "not ported"],
  ]) {
    console.log(`not in Firefox: ${what} (${why})`);
  }
}

// Chromium: every setting, one after another, in one browser (and one of its own for each
// minimum font size).
async function inChromium() {
  const browser = await chromium.launch({ executablePath: EXECUTABLE, args: ARGS, timeout: 30000 });
  const server = await serve();
  try {
    await run("400 %", () => zoomed(browser));
    for (const size of [16, 24]) {
      await run(`minimum font size ${size}`, () => minimumFont(browser, size));
    }
    for (const scheme of SCHEMES) {
      await run(scheme.name, () => colours(browser, scheme));
    }
    for (const device of [
      { name: "200 % of 1024 by 768",
        options: { viewport: { width: 512, height: 384 }, deviceScaleFactor: 2 } },
      { name: "a phone held sideways",
        options: { viewport: { width: 640, height: 360 }, deviceScaleFactor: 3, isMobile: true,
                   hasTouch: true } },
    ]) {
      await run(device.name, () => resultsInView(browser, device));
    }
    await run("copying", () => copying(browser));
    await run("a phone", () => phone(browser));
    await run("without scripts", () => withoutScripts(browser, server));
    await run("trusted types", () => underPolicy(browser, server, "require-trusted-types-for 'script'",
                                                   "require-trusted-types-for 'script'"));
    const html = fs.readFileSync(copy, "utf8");
    for (const [name, policy] of [["the documented policy with hashes", strictPolicy(html, true)],
                                  ["the documented policy with 'unsafe-inline'", strictPolicy(html, false)]]) {
      await run(name, () => underPolicy(browser, server, name, policy));
    }
    await run("fields", () => fields(browser));
  } finally {
    await browser.close();
    server.http.close();
  }
}

(async () => {
  try {
    await (ENGINE === "firefox" ? inFirefox() : inChromium());
  } catch (e) {
    check(false, `the test ran through: ${e.stack}`);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
  console.log(failures === 0 ? "passed" : `${failures} checks failed`);
  process.exit(failures === 0 ? 0 : 1);
})();
