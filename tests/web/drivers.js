// The browsers that the pages' test drives, each behind one interface, so that its checks
// are written once:
//
//   chromium  Debian's chromium, headless, through playwright-core
//   firefox   Debian's firefox-esr, headless, over WebDriver BiDi through puppeteer-core
//   webkit    WebKitGTK's MiniBrowser through Debian's WebKitWebDriver, on an Xvfb of its own
//
// None of them is downloaded: each is the system's, started here and ended here by its pid.
//
// A driver has
//   engine                   its name, as above
//   goto(url), reload()      and then the page's load
//   evaluate(fn, arg)        fn(arg)'s result in the page (JSON), awaited where it is a promise
//   press(key)               "Tab", "Shift+Tab", "Enter", "NumpadEnter", "Space", "Escape",
//                            "End", "Control+C", "Control+V", "Control+Z" or one character
//   type(text)               its characters, one key each
//   pointer(steps)           the mouse: {move: [x, y]}, {down: true}, {up: true}, in CSS
//                            pixels of the viewport
//   drags                    whether pointer() can drag a text, as the engine's own drag
//                            and drop takes it; Firefox and WebKitGTK do not drag for their
//                            drivers
//   find(role, name)         a CSS selector of the one element the browser names so in its
//                            accessibility tree, or null
//   screenshot(file)         the viewport as a PNG
//   hold(key, repeats)       where the driver can: the key down, `repeats` more times as
//                            the page's repeats of it, and up
//   resize(viewport)         where the driver can: the viewport made that large
//   problems()               what the page wrote on the console, and its uncaught errors
//   requests()               the addresses the page asked for beyond data:, or null where
//                            the engine does not tell
//   close()
//
// Firefox takes `prefs` too: preferences of its profile beyond the language's.
"use strict";

const childProcess = require("child_process");
const fs = require("fs");
const net = require("net");
const os = require("os");
const path = require("path");

// In the page: a selector that finds `element` again.
function pathOf(element) {
  const parts = [];
  for (let e = element; e && e !== document.documentElement; e = e.parentElement) {
    if (e.id) {
      parts.unshift("#" + CSS.escape(e.id));
      break;
    }
    parts.unshift(e.localName + ":nth-child(" +
                  (Array.prototype.indexOf.call(e.parentElement.children, e) + 1) + ")");
  }
  return parts.join(" > ");
}

function chord(key) {
  const parts = key.split("+");
  return key === "+" ? { modifiers: [], key } :
                       { modifiers: parts.slice(0, -1), key: parts[parts.length - 1] };
}

// STEPS of a pointer ({move: [x, y]}, {down: true} or {up: true}) on a mouse of
// Playwright's or Puppeteer's, whose calls are the same.
async function moveMouse(mouse, steps) {
  for (const step of steps) {
    if (step.move) {
      await mouse.move(step.move[0], step.move[1], { steps: 3 });
    } else if (step.down) {
      await mouse.down();
    } else {
      await mouse.up();
    }
  }
}

// What a page of Playwright's or Puppeteer's writes on its console, throws and asks for
// beyond data:, heard from its events, whose names are the same.
function listen(page) {
  const problems = [];
  const requests = [];
  page.on("console", (m) => problems.push(`${m.type()}: ${m.text()}`));
  page.on("pageerror", (e) => problems.push(`error: ${e.message}`));
  page.on("request", (r) => requests.push(r.url()));
  return {
    problems: () => problems,
    requests: () => requests.filter((r) => !r.startsWith("data:")),
  };
}

async function chromium({ language, viewport }) {
  const { chromium: launcher } = require("playwright-core");
  const browser = await launcher.launch({
    executablePath: process.env.TETROLIN_CHROMIUM || "/usr/bin/chromium",
    // As root Chromium runs only without its sandbox.
    args: process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [],
    timeout: 30000,
  });
  // Chromium's own languages are never one that its Intl refuses: "C" stands in the page.
  const context = await browser.newContext({ locale: language === "C" ? undefined : language,
                                             viewport });
  if (language === "C") {
    await context.addInitScript(() => Object.defineProperty(
        Navigator.prototype, "languages", { get: () => ["C"], configurable: true }));
  }
  const page = await context.newPage();
  page.setDefaultTimeout(10000);
  const events = listen(page);
  return {
    engine: "chromium",
    drags: true,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    press: (key) => page.keyboard.press(key),
    type: (text) => page.keyboard.type(text),
    // Playwright sends each further keydown of a key held down as a repeat.
    async hold(key, repeats) {
      for (let i = 0; i <= repeats; ++i) {
        await page.keyboard.down(key);
      }
      await page.keyboard.up(key);
    },
    resize: (size) => page.setViewportSize(size),
    pointer: (steps) => moveMouse(page.mouse, steps),
    async find(role, name) {
      const found = page.getByRole(role, { name, exact: true });
      return (await found.count()) === 1 ? found.evaluate(pathOf) : null;
    },
    screenshot: (file) => page.screenshot({ path: file }),
    ...events,
    close: () => browser.close(),
  };
}

async function firefox({ language, viewport, prefs }) {
  const puppeteer = require("puppeteer-core");
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: process.env.TETROLIN_FIREFOX || "/usr/bin/firefox-esr",
    headless: true,
    protocolTimeout: 30000,
    extraPrefsFirefox: { "intl.accept_languages": language, "intl.locale.requested": language,
                         ...prefs },
  });
  // The first tab has no focus: a new one, brought to the front, has it.
  const page = await browser.newPage();
  await page.bringToFront();
  await page.setViewport(viewport);
  page.setDefaultTimeout(10000);
  const events = listen(page);
  // WebDriver's keys: its "Enter" is the keypad's, "Return" the main one.
  const keys = { Enter: "\uE006", NumpadEnter: "\uE007", Space: " " };
  return {
    engine: "firefox",
    drags: false,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    resize: (size) => page.setViewport(size),
    async press(key) {
      const { modifiers, key: last } = chord(key);
      for (const m of modifiers) {
        await page.keyboard.down(m);
      }
      await page.keyboard.press(keys[last] || last);
      for (const m of modifiers.reverse()) {
        await page.keyboard.up(m);
      }
    },
    type: (text) => page.keyboard.type(text),
    pointer: (steps) => moveMouse(page.mouse, steps),
    async find(role, name) {
      const found = await page.$$(`::-p-aria([name=${JSON.stringify(name)}][role="${role}"])`);
      return found.length === 1 ? found[0].evaluate(pathOf) : null;
    },
    screenshot: (file) => page.screenshot({ path: file }),
    ...events,
    close: () => browser.close(),
  };
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// An Xvfb on a display it picks itself; the display's number and the process.
function xvfb() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.env.TETROLIN_XVFB || "Xvfb",
                         ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                         { stdio: ["ignore", "ignore", "pipe", "pipe"] });
    let number = "";
    const timer = setTimeout(() => reject(new Error("Xvfb named no display in 20 s")), 20000);
    server.on("error", reject);
    server.stdio[3].on("data", (d) => {
      number += d;
      if (number.includes("\n")) {
        clearTimeout(timer);
        resolve({ display: ":" + number.trim(), process: server });
      }
    });
  });
}

// The processes started here, ended by their pids however the test ends.
const started = new Set();
function spawn(...a) {
  const child = childProcess.spawn(...a);
  started.add(child);
  child.once("exit", () => started.delete(child));
  return child;
}
process.once("exit", () => started.forEach((child) => child.kill("SIGTERM")));
for (const signal of ["SIGINT", "SIGTERM"]) {
  process.once(signal, () => process.exit(1));
}

// One process ended by its pid, and waited for.
function end(child) {
  if (!child || child.exitCode !== null || child.signalCode !== null) {
    return Promise.resolve();
  }
  return new Promise((resolve) => {
    child.once("exit", resolve);
    child.kill("SIGTERM");
  });
}

const W3C_ELEMENT = "element-6066-11e4-a52e-4f735466cecf";
const WEBDRIVER_KEYS = {
  Tab: "\uE004", Enter: "\uE006", NumpadEnter: "\uE007", Shift: "\uE008", Control: "\uE009",
  Alt: "\uE00A", Escape: "\uE00C", Space: " ", End: "\uE010", Home: "\uE011",
};
const MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

// W3C WebDriver over HTTP: the few commands the test needs.
async function webkit({ language, viewport }) {
  const locale = language.replace("-", "_") + ".UTF-8";
  const known = childProcess.execFileSync("locale", ["-a"], { encoding: "utf8" }).split("\n");
  if (!known.includes(locale.replace("UTF-8", "utf8"))) {
    throw new Error(`MiniBrowser takes its languages from the locale, and ${locale} is missing ` +
                    `(localedef -i ${locale.split(".")[0]} -f UTF-8 ${locale})`);
  }
  const screen = await xvfb();
  const port = await freePort();
  const driver = spawn(process.env.TETROLIN_WEBKITWEBDRIVER || "/usr/bin/WebKitWebDriver",
                                    ["--port=" + port], {
    env: { ...process.env, DISPLAY: screen.display, LANG: locale, LC_ALL: locale,
           LANGUAGE: language.replace("-", "_") },
    stdio: ["ignore", "ignore", "pipe"],
  });
  let log = "";
  driver.stderr.on("data", (d) => log += d);
  const base = `http://127.0.0.1:${port}`;
  async function call(method, where, body) {
    const response = await fetch(base + where, {
      method, headers: { "Content-Type": "application/json; charset=utf-8" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (answer.value && answer.value.error) {
      throw new Error(`WebDriver ${method} ${where}: ${answer.value.error} ` +
                      answer.value.message);
    }
    return answer.value;
  }
  let session = null;
  try {
    // The driver listens once it has started.
    const deadline = Date.now() + 20000;
    for (;;) {
      try {
        await call("GET", "/status");
        break;
      } catch (e) {
        if (Date.now() > deadline || driver.exitCode !== null) {
          throw new Error(`WebKitWebDriver did not start: ${e.message} ${log}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    }
    session = (await call("POST", "/session", {
      capabilities: { alwaysMatch: { "webkitgtk:browserOptions": {
        binary: process.env.TETROLIN_MINIBROWSER || MINIBROWSER, args: ["--automation"] } } },
    })).sessionId;
  } catch (e) {
    await end(driver);
    await end(screen.process);
    throw e;
  }
  const at = `/session/${session}`;
  // The window's outer size: the viewport is what is left of it beneath MiniBrowser's bar.
  await call("POST", at + "/window/rect", { width: viewport.width, height: viewport.height });

  // Console messages reach no WebDriver command; a hook put in once the page has loaded
  // hears what comes after it.
  const problems = [];
  async function hook() {
    await call("POST", at + "/execute/sync", { args: [], script: `
      if (!window.__heard) {
        window.__heard = [];
        for (const type of ["log", "info", "warn", "error", "debug"]) {
          const original = console[type];
          console[type] = (...a) => {
            window.__heard.push(type + ": " + a.join(" "));
            original(...a);
          };
        }
        addEventListener("error", (e) => window.__heard.push("error: " + e.message));
        addEventListener("unhandledrejection", (e) => window.__heard.push("error: " + e.reason));
      }` });
  }
  async function heard() {
    try {
      problems.push(...await call("POST", at + "/execute/sync",
                                  { args: [], script: "return (window.__heard || []).splice(0)" }));
    } catch (e) {
      problems.push(`the console could not be read: ${e.message}`);
    }
  }
  async function run(script, args) {
    return call("POST", at + "/execute/sync", { script, args });
  }
  async function actions(list) {
    await call("POST", at + "/actions", { actions: list });
    await call("DELETE", at + "/actions");
  }
  const keyOf = (k) => WEBDRIVER_KEYS[k] || k;
  return {
    engine: "webkit",
    drags: false,
    async goto(url) {
      await heard();
      await call("POST", at + "/url", { url });
      await hook();
    },
    async reload() {
      await heard();
      await call("POST", at + "/refresh", {});
      await hook();
    },
    evaluate: (fn, arg) =>
      run(`return (${fn.toString()}).apply(null, arguments)`, arg === undefined ? [] : [arg]),
    async press(key) {
      // WebKitGTK undoes on Ctrl+Z through its window's key bindings, which the driver's
      // keys never pass: the same editing command, given by the page.
      if (key === "Control+Z") {
        await run("document.execCommand('undo')", []);
        return;
      }
      const { modifiers, key: last } = chord(key);
      const down = (k) => ({ type: "keyDown", value: keyOf(k) });
      const up = (k) => ({ type: "keyUp", value: keyOf(k) });
      await actions([{ type: "key", id: "keyboard", actions: [
        ...modifiers.map(down), down(last), up(last), ...modifiers.reverse().map(up)] }]);
    },
    async type(text) {
      await actions([{ type: "key", id: "keyboard", actions: [...text].flatMap((c) => [
        { type: "keyDown", value: c }, { type: "keyUp", value: c }]) }]);
    },
    async pointer(steps) {
      await actions([{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" },
                       actions: steps.map((s) => s.move ? {
                         type: "pointerMove", origin: "viewport", duration: 50,
                         x: Math.round(s.move[0]), y: Math.round(s.move[1]) } :
                         { type: s.down ? "pointerDown" : "pointerUp", button: 0 }) }]);
    },
    async find(role, name) {
      const found = [];
      for (const element of await call("POST", at + "/elements",
                                       { using: "css selector", value: "body *" })) {
        const id = element[W3C_ELEMENT];
        // An element outside the accessibility tree has no role to tell.
        const computed = (what) => call("GET", `${at}/element/${id}/${what}`).catch(() => null);
        if (await computed("computedrole") === role && await computed("computedlabel") === name) {
          found.push(element);
        }
      }
      return found.length === 1 ? run(`return (${pathOf})(arguments[0])`, found) : null;
    },
    // WebKitGTK takes the last frame it painted: one more is painted first.
    async screenshot(file) {
      await run("return new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))",
                []);
      fs.writeFileSync(file, Buffer.from(await call("GET", at + "/screenshot"), "base64"));
    },
    problems: () => problems,
    requests: () => null,
    async close() {
      try {
        await heard();
        await call("DELETE", at);
      } finally {
        await end(driver);
        await end(screen.process);
      }
    },
  };
}

const ENGINES = { chromium, firefox, webkit };

module.exports = {
  engines: Object.keys(ENGINES),
  launch: (engine, options) => ENGINES[engine](options),
};
