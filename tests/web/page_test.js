// One program's page in a browser, as a user meets it: opened from file:// out of a folder
// that holds nothing else, then served over HTTP, under the browser language LANGUAGE,
// whose decimal separator is SEPARATOR.
//
//   node page_test.js ENGINE PAGE BUILD LANGUAGE SEPARATOR FIGURES SCREENSHOTS
//
// ENGINE is chromium, firefox or webkit (drivers.js starts and closes each); BUILD is A or
// B; FIGURES is tests/data/window_figures.txt; SCREENSHOTS the prefix of the screenshots
// it takes; TETROLIN_FORM_DATA names the form as the build writes it out. LANGUAGE "C" is
// a language that the browser's Intl refuses: the page starts under the browser's own, and
// a start that fails says so in the page.
"use strict";

const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const drivers = require("./drivers");

const [ENGINE, PAGE, BUILD, LANGUAGE, SEPARATOR, FIGURES, SCREENSHOTS] = process.argv.slice(2);
const TITLE = "Tetrolin" + BUILD.toLowerCase();
const HALF = "0" + SEPARATOR + "5";
const WRONG_HALF = SEPARATOR === "." ? "0,5" : "0.5";
const VIEWPORT = { width: 1024, height: 768 };
const START = ["lblX1", "lblX2", "lblX3", "lblX4"];
const FORM = JSON.parse(fs.readFileSync(process.env.TETROLIN_FORM_DATA, "utf8"))[BUILD].form;

let failures = 0;
function check(condition, what) {
  console.log((condition ? "ok   " : "FAIL ") + what);
  if (!condition) {
    failures += 1;
  }
}

// lblX1 to lblX4 after COMMAND with the default inputs, written with SEPARATOR.
function figures(command, separator = SEPARATOR) {
  for (const line of fs.readFileSync(FIGURES, "utf8").split("\n")) {
    const row = line.split("\t");
    if (!line.startsWith("#") && row[0] === BUILD && row[1] === separator && row[2] === command) {
      return row.slice(3);
    }
  }
  return null;
}

// The same values, whatever order a driver gave an object's keys in.
const canonical = (v) => v === null || typeof v !== "object" ? v :
    Array.isArray(v) ? v.map(canonical) :
    Object.fromEntries(Object.keys(v).sort().map((k) => [k, canonical(v[k])]));
const same = (a, b) => JSON.stringify(canonical(a)) === JSON.stringify(canonical(b));

// What the checks do with a page, on any driver.
function using(driver) {
  const on = (selector, fn, arg) => driver.evaluate(
      ([s, f, a]) => (0, eval)(f)(document.querySelector(s), a), [selector, fn.toString(), arg]);
  const user = {
    // Until FN(ARG) holds in the page, at most MS milliseconds.
    async until(fn, arg, ms = 5000) {
      const deadline = Date.now() + ms;
      for (;;) {
        if (await driver.evaluate(fn, arg)) {
          return true;
        }
        if (Date.now() > deadline) {
          return false;
        }
        await new Promise((resolve) => setTimeout(resolve, 25));
      }
    },
    shown: () => user.until(() => {
      const form = document.querySelector(".form");
      return form !== null && !form.hidden;
    }, undefined, 20000),
    on,
    value: (selector) => on(selector, (e) => e.value),
    id: (selector) => on(selector, (e) => e.id),
    rect: (selector) => on(selector, (e) => {
      const r = e.getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    }),
    focus: (selector) => on(selector, (e) => e.focus()),
    // As a program sets a field's text: focused, its text replaced.
    fill: (selector, text) => on(selector, (e, t) => {
      e.focus();
      e.value = t;
      e.dispatchEvent(new Event("input", { bubbles: true }));
    }, text),
    async click(selector) {
      const r = await user.rect(selector);
      const x = r.x + r.width / 2;
      const y = r.y + r.height / 2;
      await driver.pointer([{ move: [x, y] }, { down: true }, { up: true }]);
    },
    // A text area put before the form with the id ID, holding TEXT, focused and selected.
    source: (id, text) => driver.evaluate(([i, t]) => {
      const source = document.createElement("textarea");
      source.id = i;
      source.value = t;
      document.body.prepend(source);
      source.focus();
      source.select();
    }, [id, text]),
    // TEXT on the clipboard, exactly, as a copy by the keyboard puts it there.
    async clipboard(text) {
      await user.source("copied", "x");
      await driver.evaluate((t) => {
        const source = document.querySelector("#copied");
        source.addEventListener("copy", (event) => {
          event.clipboardData.setData("text/plain", t);
          event.preventDefault();
          source.dataset.copied = "yes";
        }, { once: true });
      }, text);
      await driver.press("Control+C");
      const copied = await user.until(() => document.querySelector("#copied").dataset.copied);
      await driver.evaluate(() => document.querySelector("#copied").remove());
      return copied;
    },
  };
  return user;
}

// A text of two lines dragged into EDIT from a text area put beside the form: the first
// line goes in where it is dropped.
async function dropped(driver, user, edit) {
  await user.fill(edit, "5");
  await user.source("dragged", "0.\nsecond line");
  const from = await user.rect("#dragged");
  const to = await user.rect(edit);
  await driver.pointer([{ move: [from.x + 8, from.y + 8] }, { down: true },
                        { move: [to.x + 4, to.y + to.height / 2] },
                        { move: [to.x + 5, to.y + to.height / 2] }, { up: true }]);
  // The drop is handled after the button's release: waited for by the field's change (the
  // source holds text from the start).
  await user.until((field) => document.querySelector(field).value !== "5", edit);
  check(await user.value(edit) === "0.5",
        `a dropped text of two lines leaves its first line: ${await user.value(edit)}`);
  await driver.evaluate(() => document.querySelector("#dragged").remove());
}

// --- While a box is open the form refuses what reaches it past the box: a script's
// clicks start no command and open no second box, and its buttons and fields say they are
// disabled. Tab and Shift+Tab stay on the box's OK. A held Enter presses once: its repeats
// close no box and press no button again (where the driver can hold a key). A field
// entered by Shift+Tab going round has its text selected. A box's lines are half the
// viewport wide, or wider where that is narrow (where the driver can narrow it).
async function checkTheBoxes(driver, user, c) {
  const controls = () => driver.evaluate(() => Array.from(
      document.querySelectorAll(".form button, .form input"), (e) => e.disabled));
  const boxes = () => driver.evaluate(() => document.querySelectorAll("dialog").length);
  const onOk = () => driver.evaluate(() => document.activeElement.matches("dialog[open] button"));
  const inBox = () => driver.evaluate(() => document.activeElement.closest("dialog[open]") !== null);

  await user.fill(c.edit1, "abc");
  await user.click(c.seidel);
  check(await c.opened(), "Button2 with no number in Edit1 opens the error box");
  const before = await c.results();
  const disabled = await controls();
  check(disabled.length === 6 && disabled.every((d) => d),
        `with the box open the buttons and fields are disabled: ${disabled}`);
  await driver.evaluate(() => {
    for (const button of document.querySelectorAll(".form button")) {
      button.click();
      button.dispatchEvent(new MouseEvent("click", { bubbles: true }));
    }
  });
  check(await boxes() === 1 && same(await c.results(), before),
        `a script's clicks on the buttons with the box open do nothing: ${await boxes()} boxes, ` +
            `${await c.results()}`);
  const stays = [];
  for (const key of ["Tab", "Tab", "Shift+Tab", "Shift+Tab"]) {
    await driver.press(key);
    stays.push(await onOk());
  }
  check(stays.every((s) => s), `Tab and Shift+Tab stay on the box's OK: ${stays}`);
  await driver.press("Enter");
  check(await c.closed(), "after them Enter still closes the box");
  check(await c.focused() === await user.id(c.seidel) && (await controls()).every((d) => !d),
        "the focus is back on Button2 and the form is enabled again");

  // Held down, a key sends its repeats to whatever has the focus then.
  if (driver.hold) {
    await user.focus(c.seidel);
    await driver.hold("Enter", 5);
    check(await c.opened() && await boxes() === 1 && await inBox(),
          "a held Enter presses Button2 once, and its repeats leave the box open");
    await driver.hold("Enter", 5);
    check(await c.closed() && await boxes() === 0 && await c.focused() === await user.id(c.seidel),
          `a new Enter held closes it, and its repeats press Button2 no more: ${await boxes()}`);
  } else {
    console.log(`     ${driver.engine}'s driver holds no key: the held Enter is left untried`);
  }

  await user.on(c.edit3, (e) => {
    e.focus();
    e.setSelectionRange(1, 1);
  });
  await user.focus(c.gauss);
  await driver.press("Shift+Tab");
  check(await c.focused() === await user.id(c.edit3) &&
            await user.on(c.edit3, (e) => e.selectionStart === 0 &&
                                           e.selectionEnd === e.value.length),
        "Shift+Tab going round from Button1 enters Edit3 with its text selected");

  // The lines of a text far too long for the box, as wide as the layout makes them.
  await user.fill(c.edit1, "1 ".repeat(20000));
  const widths = driver.resize ? [VIEWPORT.width, 480] : [VIEWPORT.width];
  const measured = [];
  for (const width of widths) {
    if (driver.resize) {
      await driver.resize({ width: width, height: VIEWPORT.height });
    }
    await user.click(c.seidel);
    check(await c.opened(), `at ${width} pixels wide the long text's box opens`);
    measured.push(await driver.evaluate(() => {
      const text = document.querySelector("dialog[open] .box-text").getBoundingClientRect();
      const box = document.querySelector("dialog[open]").getBoundingClientRect();
      return { text: text.width, left: box.left, right: box.right };
    }));
    await driver.press("Enter");
    check(await c.closed(), "Enter closes it");
  }
  if (driver.resize) {
    await driver.resize(VIEWPORT);
  }
  const [wide, narrow] = measured;
  check(wide.text <= VIEWPORT.width / 2 && wide.text > 0.9 * VIEWPORT.width / 2,
        `on a wide viewport a box's lines are half its width: ${wide.text}`);
  if (narrow) {
    check(narrow.text > 480 / 2 && narrow.left >= 0 && narrow.right <= 480,
          `on a narrow one they are wider than half, the box inside it: ${JSON.stringify(narrow)}`);
  }
  await user.fill(c.edit1, HALF);
}

async function main(driver, user) {
  const find = async (role, name) => {
    const found = await driver.find(role, name);
    check(found !== null, `the browser names one ${role} "${name}"`);
    return found;
  };
  const form = await find("region", "Form1");
  const gauss = await find("button", "Решение методом Гаусса");
  const seidel = await find("button", "Решение методом Зейделя");
  const iteration = await find("button", "Решение методом простой итерации");
  // The fields as a screen reader names them: by their prompts.
  const edit1 = await find("textbox", "Точность вычислений по Зейделю(от 0 до 1)");
  const edit2 = await find("textbox", "Точность вычислений методом итераций(от 0 до 1)");
  const edit3 = await find("textbox", "Количество итераций");
  const results = () => driver.evaluate(() => Array.from(document.querySelectorAll(".form label"))
      .map((l) => l.textContent).filter((t) => /^(lblX\d|x\d = )/.test(t)));
  const focused = () => driver.evaluate(() => document.activeElement.id);

  // What an open dialog shows: its role, caption, text, icon; null when none is open.
  const dialog = () => driver.evaluate(() => {
    const box = document.querySelector("dialog[open]");
    if (!box) {
      return null;
    }
    const caption = document.getElementById(box.getAttribute("aria-labelledby"));
    const spoken = box.querySelector(".spoken");
    return {
      role: box.getAttribute("role") || "dialog",
      caption: caption.textContent,
      shown: box.querySelector(".box-text").textContent,
      spoken: spoken.textContent,
      lang: spoken.lang,
      icon: box.querySelector("svg") !== null,
      modal: box.matches(":modal"),
    };
  });
  const isOpen = () => driver.evaluate(() => document.querySelector("dialog[open]") !== null);
  const closed = () => user.until(() => !document.querySelector("dialog"));
  const opened = () => user.until(() => document.querySelector("dialog[open]") !== null);
  const error = (text) => ({ role: "dialog", caption: TITLE, shown: text, spoken: text, lang: "en",
                             icon: true, modal: true });
  const message = (text) => ({ role: "dialog", caption: TITLE, shown: text, spoken: text, lang: "",
                               icon: false, modal: true });

  // Presses BUTTON with the mouse and closes what it opens with KEY; the dialog it showed.
  async function press(button, key = "Enter") {
    await user.click(button);
    if (!(await isOpen())) {
      return null;
    }
    const shown = await dialog();
    await driver.press(key);
    check(await closed(), `${key} closes the dialog`);
    return shown;
  }

  // --- The page at start.
  check(await user.shown(), "the form is shown");
  const title = await driver.evaluate(() => document.title);
  check(title === TITLE, `the page's title is the application title: ${title}`);
  check(await driver.evaluate(() => document.querySelector("footer").lang === "en"),
        "the English foot is marked English in the Russian page");
  check(await focused() === await user.id(gauss), "Button1 has the focus first");
  check(same(await results(), START), `result labels at start: ${await results()}`);
  check(same([await user.value(edit1), await user.value(edit2), await user.value(edit3)],
             ["0.5", "0.5", "1000"]), "the fields hold 0.5, 0.5 and 1000");
  const box = await user.rect(form);
  check(box.width === FORM.width && box.height === FORM.height,
        `the form stands at its designed size, ${FORM.width} by ${FORM.height}: ` +
        `${box.width} by ${box.height}`);
  const font = await driver.evaluate(() => document.fonts.check('11px "DejaVu Sans Condensed"') &&
      getComputedStyle(document.querySelector(".form label")).fontFamily);
  check(font === '"DejaVu Sans Condensed"', `the labels show the page's own font: ${font}`);
  await driver.screenshot(`${SCREENSHOTS}-start.png`);

  // --- The keyboard: Tab goes round the form, a field entered by it has its text selected.
  const order = [];
  const selected = [];
  for (let i = 0; i < 6; ++i) {
    await driver.press("Tab");
    order.push(await focused());
    selected.push(await driver.evaluate(() => {
      const e = document.activeElement;
      return !(e instanceof HTMLInputElement) || (e.selectionStart === 0 &&
                                                   e.selectionEnd === e.value.length);
    }));
  }
  const ids = [];
  for (const control of [seidel, edit1, iteration, edit2, edit3, gauss]) {
    ids.push(await user.id(control));
  }
  check(same(order, ids), `Tab goes Button2, Edit1, Button3, Edit2, Edit3, Button1: ${order}`);
  check(selected.every((s) => s), "each field entered by Tab has its text selected");
  await driver.press("Shift+Tab");
  check(await focused() === ids[4], "Shift+Tab goes from Button1 back to Edit3");
  check(await driver.evaluate(() => document.activeElement.selectionEnd === 4 &&
                                    document.activeElement.selectionStart === 0),
        "Edit3, entered by Shift+Tab, has its text selected");
  await driver.press("Tab");

  // Space and keypad Enter press the focused Button1; Enter in a field presses nothing.
  await driver.press("Space");
  check(same(await results(), figures("gauss")), `Space presses Button1: ${await results()}`);
  await user.fill(edit1, "abc");
  await user.focus(seidel);
  await driver.press("NumpadEnter");
  check(await opened(), "keypad Enter presses the focused Button2");
  await driver.press("Escape");
  check(await closed(), "Esc closes the box");
  await user.fill(edit1, "0.5");
  await user.click(edit3);
  await driver.press("End");
  for (const key of ["Enter", "NumpadEnter"]) {
    await driver.press(key);
  }
  await driver.type("7");
  check(await user.value(edit3) === "10007" && await dialog() === null,
        "Enter in a field presses nothing, and the field takes the next key");
  await user.fill(edit3, "1000");

  // --- Every command's figures, and the wrong separator.
  await driver.reload();
  check(await user.shown(), "the form is shown again after a reload");
  check(same(await press(gauss), null) && same(await results(), figures("gauss")),
        `Gauss shows ${figures("gauss")}: ${await results()}`);
  if (SEPARATOR !== ".") {
    check(same(await press(seidel, "Escape"),
               error("'0.5' is not a valid floating point value.")),
          "under a comma language the default 0.5 is no number");
    check(await focused() === await user.id(seidel), "the focus is back on Button2 after Esc");
    await user.fill(edit1, HALF);
    await user.fill(edit2, HALF);
  }
  if (BUILD === "A") {
    check(same(await press(seidel), null) && same(await results(), figures("seidel")),
          `Seidel shows ${figures("seidel")}: ${await results()}`);
    check(same(await press(iteration), null) && same(await results(), figures("iteration")),
          `simple iteration shows ${figures("iteration")}: ${await results()}`);
  } else {
    const refused = await press(seidel);
    check(same(refused, message("Метод Зейделя не сходится для данной системы")),
          `Seidel refuses system B in a message dialog: ${JSON.stringify(refused)}`);
    const overflow = await press(iteration);
    check(same(overflow, error("Floating point overflow.")),
          `simple iteration overflows on system B: ${JSON.stringify(overflow)}`);
  }
  const solved = await results();

  // --- Bad inputs: each in the box, the labels kept, the focus back on the button.
  const count = BUILD === "A" ? "2" : "5";
  const cases = [
    [edit1, "", seidel, error("'' is not a valid floating point value.")],
    [edit1, WRONG_HALF, seidel, error(`'${WRONG_HALF}' is not a valid floating point value.`)],
    [edit1, "1e5000", seidel, error("'1e5000' is not a valid floating point value.")],
    [edit1, "1e400", seidel, error("Floating point overflow.")],
    [edit3, "1000 ", iteration, error("'1000 ' is not a valid integer value.")],
    [edit3, "- 5", iteration, error("'- 5' is not a valid integer value.")],
    [edit2, "0.5x", iteration, error("'0.5x' is not a valid floating point value.")],
    [edit3, count, iteration, message("При данном количестве итераций заданная точность не достигнута")],
  ];
  for (const [edit, text, pressed, expected] of cases) {
    const before = await user.value(edit);
    await user.fill(edit, text);
    const shown = await press(pressed, "Escape");
    check(same(shown, expected), `'${text}': ${JSON.stringify(shown)}`);
    check(await focused() === await user.id(pressed), "the focus goes back to the button");
    check(same(await results(), solved) && await user.value(edit) === text,
          "the labels and the field keep their texts");
    await user.fill(edit, before);
  }

  // Enter on the focused button opens the box; Enter, then OK, close it.
  await user.fill(edit1, "abc");
  await user.focus(seidel);
  await driver.press("Enter");
  check(await opened(), "Enter presses the focused Button2");
  // Where Enter acts is seen: the box's focus is drawn on its OK.
  const rings = await driver.evaluate(() => {
    const box = document.querySelector("dialog");
    return [box, box.querySelector("button")].map((e) => getComputedStyle(e).outlineStyle);
  });
  check(rings[0] === "none" && rings[1] !== "none", `the box's focus is drawn on its OK: ${rings}`);
  await driver.screenshot(`${SCREENSHOTS}-error.png`);
  await driver.press("Enter");
  check(await closed(), "Enter closes the error box");
  await user.click(seidel);
  check(await opened(), "a click presses Button2");
  const ok = await driver.find("button", "OK");
  check(ok !== null, "the box's button is named OK");
  await user.click(ok);
  check(await closed() && await focused() === await user.id(seidel),
        "OK closes the error box and the focus goes back");

  await checkTheBoxes(driver, user, { gauss, seidel, edit1, edit3, results, focused, opened,
                                      closed });

  // --- A pasted text of several lines: the first line only, where the selection was.
  check(await user.clipboard("25\r\nsecond line\u2028third"),
        "a copy puts a text on the clipboard");
  await user.fill(edit1, "0.");
  await user.on(edit1, (e) => e.setSelectionRange(2, 2));
  await driver.press("Control+V");
  check(await user.value(edit1) === "0.25",
        `a pasted text leaves its first line: ${await user.value(edit1)}`);
  await driver.press("Control+Z");
  check(await user.value(edit1) === "0.",
        `Ctrl+Z takes the paste back: ${await user.value(edit1)}`);
  // Dropped from another program's text (here a text area put beside the form): the first
  // line goes in where it is dropped.
  if (driver.drags) {
    await dropped(driver, user, edit1);
  }
  await user.fill(edit1, HALF);

  // --- A 100,000-character input: the box stays in the viewport, its two ends seen.
  const long = "1 ".repeat(50000);
  await user.fill(edit1, long);
  check((await user.value(edit1)).length === 100000, "Edit1 holds 100,000 characters");
  await user.click(seidel);
  check(await opened(), "the error box opens");
  const inside = await driver.evaluate(() => {
    const within = (e) => {
      const r = e.getBoundingClientRect();
      return r.x >= 0 && r.y >= 0 && r.right <= innerWidth && r.bottom <= innerHeight;
    };
    const frame = document.querySelector("dialog[open]");
    return [within(frame), within(frame.querySelector("button"))];
  });
  check(inside[0], "the box stays in the viewport");
  check(inside[1], "its OK is in the viewport");
  const longShown = await dialog();
  check(longShown.shown.startsWith("'1 1 ") && longShown.shown.includes("\u2026") &&
            longShown.shown.endsWith("' is not a valid floating point value."),
        `the middle is left out, both ends kept: ${longShown.shown.slice(-50)}`);
  check(!longShown.spoken.includes("\n") && longShown.spoken.includes("\u2026"),
        "a screen reader reads it without the added line breaks");
  await driver.screenshot(`${SCREENSHOTS}-long.png`);
  await driver.press("Enter");
  check(await closed(), "Enter closes it");
  await user.fill(edit1, HALF);

  // --- The decimal separator follows the browser's language when it changes.
  const other = SEPARATOR === "." ? "de-DE" : "en-US";
  const otherSeparator = SEPARATOR === "." ? "," : ".";
  await driver.evaluate((language) => {
    Object.defineProperty(navigator, "languages", { get: () => [language], configurable: true });
    dispatchEvent(new Event("languagechange"));
  }, other);
  await user.click(gauss);
  check(same(await results(), figures("gauss", otherSeparator)),
        `after a change to ${other}, Gauss writes ${otherSeparator}: ${await results()}`);
}

// A static server of FILES (name to path) on a free port; what it was asked for, in order.
async function serve(files) {
  const asked = [];
  const server = http.createServer((request, response) => {
    asked.push(request.url);
    const file = files[request.url.slice(1)];
    if (file === undefined) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
    response.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { base: `http://127.0.0.1:${server.address().port}/`, asked,
           close: () => new Promise((resolve) => server.close(resolve)) };
}

// What the page asked for beyond itself and data:, as it knows it.
const fetched = (driver) => driver.evaluate(() => performance.getEntriesByType("resource")
    .map((e) => e.name).filter((n) => !n.startsWith("data:")));

// The page served as any static server serves a file: once opened, it asks for nothing more.
async function served(driver, user, copy) {
  const name = path.basename(copy);
  const server = await serve({ [name]: copy });
  try {
    const url = server.base + name;
    const before = (driver.requests() || []).length;
    await driver.goto(url);
    check(await user.shown(), "served over HTTP, the form is shown");
    await user.click(await driver.find("button", "Решение методом Гаусса"));
    const results = await driver.evaluate(() => Array.from(document.querySelectorAll(".form label"))
        .map((l) => l.textContent).filter((t) => /^x\d = /.test(t)));
    check(same(results, figures("gauss")), `served over HTTP, Gauss shows ${results}`);
    check(same(server.asked, ["/" + name]),
          `served over HTTP, it asks only for itself: ${server.asked.join(" ")}`);
    const requests = driver.requests();
    if (requests !== null) {
      check(same(requests.slice(before), [url]),
            `and the browser tells of no other request: ${requests.slice(before).join(" ")}`);
    }
  } finally {
    await server.close();
  }
}

// The page with a script of the test's before its own: a press before the page has read
// the decimal separator after its first paint (here no frame ever comes) reads it first,
// and a browser without its own base64 decoder has emscripten's.
async function variants(driver, user, copy, folder) {
  const cases = [
    ["before the first frame", "window.requestAnimationFrame = function () { return 0; };"],
    ["without Uint8Array.fromBase64", "delete Uint8Array.fromBase64;"],
  ];
  for (const [name, script] of cases) {
    const variant = path.join(folder, "variant.html");
    fs.writeFileSync(variant, fs.readFileSync(copy, "utf8")
        .replace("<head>", `<head><script>${script}</script>`));
    await driver.goto("file://" + variant);
    check(await user.shown(), `${name}, the form is shown`);
    await user.click(await driver.find("button", "Решение методом Гаусса"));
    const results = await driver.evaluate(() => Array.from(document.querySelectorAll(".form label"))
        .map((l) => l.textContent).filter((t) => /^x\d = /.test(t)));
    check(same(results, figures("gauss")), `${name}, Gauss writes ${SEPARATOR}: ${results}`);
  }
}

// Under a language its Intl refuses, the page starts under the browser's own; a start that
// fails says so in the page, in place of the form.
async function refusedLanguage(driver, user, copy, folder) {
  await driver.goto("file://" + copy);
  const languages = await driver.evaluate(() => navigator.languages);
  check(languages[0] === "C", `the browser's first language is "C": ${languages}`);
  if (await user.shown()) {
    await user.click(await driver.find("button", "Решение методом Гаусса"));
    const results = await driver.evaluate(() => Array.from(document.querySelectorAll(".form label"))
        .map((l) => l.textContent).filter((t) => /^x\d = /.test(t)));
    // The browsers' own language here is English, with its point.
    check(same(results, figures("gauss", ".")), `and Gauss shows its figures: ${results}`);
  } else {
    check(false, "under a language Intl refuses, the form is shown");
  }
  await driver.screenshot(`${SCREENSHOTS}-start.png`);

  // The page with a script before its own that breaks what the start measures with.
  const broken = path.join(folder, "broken.html");
  fs.writeFileSync(broken, fs.readFileSync(copy, "utf8").replace("<head>", "<head><script>" +
      "CanvasRenderingContext2D.prototype.measureText = function () {" +
      " throw new Error('measureText broken by the test'); };</script>"));
  await driver.goto("file://" + broken);
  const said = await user.until(() => document.querySelector(".notice[role=alert]") !== null &&
                                      document.querySelector(".form:not([hidden])") === null,
                                undefined, 20000);
  const text = await driver.evaluate(() => {
    const alert = document.querySelector(".notice[role=alert]");
    return alert ? alert.textContent : "";
  });
  check(said && /^Страница не смогла запуститься/.test(text),
        `a start that fails says so in the page: ${text}`);
  check(text.includes("measureText broken by the test"), "and what failed");
  await driver.screenshot(`${SCREENSHOTS}-failed.png`);
  return ["measureText broken by the test"];
}

(async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tetrolin-page-"));
  const copy = path.join(folder, path.basename(PAGE));
  fs.copyFileSync(PAGE, copy);
  const url = "file://" + copy;
  let driver = null;
  try {
    driver = await drivers.launch(ENGINE, { language: LANGUAGE, viewport: VIEWPORT });
    const user = using(driver);
    let expected = [];
    if (LANGUAGE === "C") {
      expected = await refusedLanguage(driver, user, copy, folder);
    } else {
      await driver.goto(url);
      await main(driver, user);
      check(same(await fetched(driver), []),
            `the page fetched nothing: ${(await fetched(driver)).join(" ")}`);
      const requests = driver.requests();
      if (requests !== null) {
        const others = requests.filter((r) => r !== url);
        check(others.length === 0, `no request leaves the file: ${others.join(" ")}`);
      }
      await served(driver, user, copy);
      await variants(driver, user, copy, folder);
    }
    // Only what a failure the test made writes.
    const problems = driver.problems().filter((p) => !expected.some((e) => p.includes(e)));
    check(problems.length === 0, `nothing on the console: ${problems.join(" | ")}`);
  } catch (e) {
    check(false, `the test ran through: ${e.stack}`);
  } finally {
    if (driver) {
      await driver.close();
    }
    fs.rmSync(folder, { recursive: true, force: true });
  }
  console.log(failures === 0 ? "passed" : `${failures} checks failed`);
  process.exit(failures === 0 ? 0 : 1);
})();
