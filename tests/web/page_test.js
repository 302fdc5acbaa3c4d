// One program's page in headless Chromium, as a user meets it: opened from file:// out of
// a folder that holds nothing else, under the browser language LANGUAGE, whose decimal
// separator is SEPARATOR.
//
//   node page_test.js PAGE BUILD LANGUAGE SEPARATOR FIGURES SCREENSHOTS
//
// BUILD is A or B; FIGURES is tests/data/window_figures.txt; SCREENSHOTS the prefix of the
// screenshots it takes; TETROLIN_FORM_DATA names the form as the build writes it out. The
// browser is Debian's chromium (TETROLIN_CHROMIUM to change it), started here and closed here.
"use strict";

const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const { chromium } = require("playwright-core");

const [PAGE, BUILD, LANGUAGE, SEPARATOR, FIGURES, SCREENSHOTS] = process.argv.slice(2);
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

async function main(page) {
  const form = page.getByRole("region", { name: "Form1" });
  const button = (name) => form.getByRole("button", { name: name, exact: true });
  const gauss = button("Решение методом Гаусса");
  const seidel = button("Решение методом Зейделя");
  const iteration = button("Решение методом простой итерации");
  // The fields as a screen reader names them: by their prompts.
  const edit1 = form.getByRole("textbox", { name: "Точность вычислений по Зейделю(от 0 до 1)" });
  const edit2 = form.getByRole("textbox",
                               { name: "Точность вычислений методом итераций(от 0 до 1)" });
  const edit3 = form.getByRole("textbox", { name: "Количество итераций" });
  const results = () => page.evaluate(() => Array.from(document.querySelectorAll(".form label"))
      .map((l) => l.textContent).filter((t) => /^(lblX\d|x\d = )/.test(t)));
  const focused = () => page.evaluate(() => document.activeElement.id);
  const idOf = (locator) => locator.evaluate((e) => e.id);

  // What an open dialog shows: its role, caption, text, icon; null when none is open.
  const dialog = () => page.evaluate(() => {
    const box = document.querySelector("dialog[open]");
    if (!box) {
      return null;
    }
    const caption = document.getElementById(box.getAttribute("aria-labelledby"));
    const spoken = document.getElementById(box.getAttribute("aria-describedby"));
    return {
      role: box.getAttribute("role") || "dialog",
      caption: caption.textContent,
      shown: box.querySelector(".box-text").textContent,
      spoken: spoken.textContent,
      icon: box.querySelector("svg") !== null,
      modal: box.matches(":modal"),
    };
  });
  const closed = async () => (await page.waitForFunction(
      () => !document.querySelector("dialog"), null, { timeout: 5000 }).catch(() => null)) !== null;
  const opened = async () => (await page.waitForFunction(
      () => document.querySelector("dialog[open]"), null, { timeout: 5000 }).catch(() => null)) !== null;
  const error = (text) => ({ role: "alertdialog", caption: TITLE, shown: text, spoken: text,
                             icon: true, modal: true });
  const message = (text) => ({ role: "dialog", caption: TITLE, shown: text, spoken: text,
                               icon: false, modal: true });
  const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

  // Presses BUTTON with the mouse and closes what it opens with KEY; the dialog it showed.
  async function press(locator, key = "Enter") {
    await locator.click();
    if (!(await page.evaluate(() => document.querySelector("dialog[open]") !== null))) {
      return null;
    }
    const shown = await dialog();
    await page.keyboard.press(key);
    check(await closed(), `${key} closes the dialog`);
    return shown;
  }

  // --- The page at start.
  await page.waitForSelector(".form:not([hidden])", { timeout: 20000 });
  check(await page.title() === TITLE,
        `the page's title is the application title: ${await page.title()}`);
  check(await form.count() === 1, "the form is a region named Form1");
  check(await focused() === await idOf(gauss), "Button1 has the focus first");
  check(same(await results(), START), `result labels at start: ${await results()}`);
  check(same([await edit1.inputValue(), await edit2.inputValue(), await edit3.inputValue()],
             ["0.5", "0.5", "1000"]), "the fields hold 0.5, 0.5 and 1000");
  const box = await form.boundingBox();
  check(box.width === FORM.width && box.height === FORM.height,
        `the form stands at its designed size, ${FORM.width} by ${FORM.height}: ` +
        `${box.width} by ${box.height}`);
  const font = await page.evaluate(() => document.fonts.check('11px "DejaVu Sans Condensed"') &&
      getComputedStyle(document.querySelector(".form label")).fontFamily);
  check(font === '"DejaVu Sans Condensed"', `the labels show the page's own font: ${font}`);
  await page.screenshot({ path: `${SCREENSHOTS}-start.png` });

  // --- The keyboard: Tab goes round the form, a field entered by it has its text selected.
  const order = [];
  const selected = [];
  for (let i = 0; i < 6; ++i) {
    await page.keyboard.press("Tab");
    order.push(await focused());
    selected.push(await page.evaluate(() => {
      const e = document.activeElement;
      return !(e instanceof HTMLInputElement) || (e.selectionStart === 0 &&
                                                   e.selectionEnd === e.value.length);
    }));
  }
  const designed = [seidel, edit1, iteration, edit2, edit3, gauss];
  const ids = [];
  for (const control of designed) {
    ids.push(await idOf(control));
  }
  check(same(order, ids), `Tab goes Button2, Edit1, Button3, Edit2, Edit3, Button1: ${order}`);
  check(selected.every((s) => s), "each field entered by Tab has its text selected");
  await page.keyboard.press("Shift+Tab");
  check(await focused() === ids[4], "Shift+Tab goes from Button1 back to Edit3");
  check(await page.evaluate(() => document.activeElement.selectionEnd === 4 &&
                                  document.activeElement.selectionStart === 0),
        "Edit3, entered by Shift+Tab, has its text selected");
  await page.keyboard.press("Tab");

  // Space and keypad Enter press the focused Button1; Enter in a field presses nothing.
  await page.keyboard.press("Space");
  check(same(await results(), figures("gauss")), `Space presses Button1: ${await results()}`);
  await edit1.fill("abc");
  await seidel.focus();
  await page.keyboard.press("NumpadEnter");
  check(await opened(), "keypad Enter presses the focused Button2");
  await page.keyboard.press("Escape");
  check(await closed(), "Esc closes the box");
  await edit1.fill("0.5");
  await edit3.click();
  await page.keyboard.press("End");
  for (const key of ["Enter", "NumpadEnter"]) {
    await page.keyboard.press(key);
  }
  await page.keyboard.type("7");
  check(await edit3.inputValue() === "10007" && await dialog() === null,
        "Enter in a field presses nothing, and the field takes the next key");
  await edit3.fill("1000");

  // --- Every command's figures, and the wrong separator.
  await page.reload();
  await page.waitForSelector(".form:not([hidden])", { timeout: 20000 });
  check(same(await press(gauss), null) && same(await results(), figures("gauss")),
        `Gauss shows ${figures("gauss")}: ${await results()}`);
  if (SEPARATOR !== ".") {
    check(same(await press(seidel, "Escape"),
               error("'0.5' is not a valid floating point value.")),
          "under a comma language the default 0.5 is no number");
    check(await focused() === await idOf(seidel), "the focus is back on Button2 after Esc");
    await edit1.fill(HALF);
    await edit2.fill(HALF);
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
    const before = await edit.inputValue();
    await edit.fill(text);
    const shown = await press(pressed, "Escape");
    check(same(shown, expected), `'${text}': ${JSON.stringify(shown)}`);
    check(await focused() === await idOf(pressed), "the focus goes back to the button");
    check(same(await results(), solved) && await edit.inputValue() === text,
          "the labels and the field keep their texts");
    await edit.fill(before);
  }

  // Enter on the focused button opens the box; Enter, then OK, close it.
  await edit1.fill("abc");
  await seidel.focus();
  await page.keyboard.press("Enter");
  check(await opened(), "Enter presses the focused Button2");
  await page.screenshot({ path: `${SCREENSHOTS}-error.png` });
  await page.keyboard.press("Enter");
  check(await closed(), "Enter closes the error box");
  await seidel.click();
  await page.getByRole("alertdialog").getByRole("button", { name: "OK" }).click();
  check(await closed() && await focused() === await idOf(seidel),
        "OK closes the error box and the focus goes back");

  // --- A pasted text of several lines: the first line only, where the selection was.
  await edit1.fill("0.");
  await edit1.evaluate((e) => e.setSelectionRange(2, 2));
  await page.evaluate(() => navigator.clipboard.writeText("25\r\nsecond line\u2028third"));
  await edit1.focus();
  await page.keyboard.press("Control+V");
  check(await edit1.inputValue() === "0.25", `a pasted text leaves its first line: ${await edit1.inputValue()}`);
  await page.keyboard.press("Control+Z");
  check(await edit1.inputValue() === "0.", `Ctrl+Z takes the paste back: ${await edit1.inputValue()}`);
  // Dropped from another program's text (here a text area put beside the form): the first
  // line goes in where it is dropped.
  await edit1.fill("5");
  await page.evaluate(() => {
    const source = document.createElement("textarea");
    source.id = "dragged";
    source.value = "0.\nsecond line";
    document.body.prepend(source);
    source.focus();
    source.select();
  });
  const from = await page.locator("#dragged").boundingBox();
  const to = await edit1.boundingBox();
  await page.mouse.move(from.x + 8, from.y + 8);
  await page.mouse.down();
  await page.mouse.move(to.x + 4, to.y + to.height / 2, { steps: 5 });
  await page.mouse.move(to.x + 5, to.y + to.height / 2, { steps: 2 });
  await page.mouse.up();
  await page.waitForFunction(() => document.querySelector("#dragged").value !== "", null,
                             { timeout: 2000 }).catch(() => null);
  check(await edit1.inputValue() === "0.5",
        `a dropped text of two lines leaves its first line: ${await edit1.inputValue()}`);
  await page.evaluate(() => document.querySelector("#dragged").remove());
  await edit1.fill(HALF);

  // --- A 100,000-character input: the box stays in the viewport, its two ends seen.
  const long = "1 ".repeat(50000);
  await edit1.fill(long);
  check((await edit1.inputValue()).length === 100000, "Edit1 holds 100,000 characters");
  await seidel.click();
  check(await opened(), "the error box opens");
  const alert = page.getByRole("alertdialog");
  const frame = await alert.boundingBox();
  const ok = await alert.getByRole("button", { name: "OK" }).boundingBox();
  const inside = (r) => r && r.x >= 0 && r.y >= 0 && r.x + r.width <= VIEWPORT.width &&
                        r.y + r.height <= VIEWPORT.height;
  check(inside(frame), `the box stays in the viewport: ${JSON.stringify(frame)}`);
  check(inside(ok), `its OK is in the viewport: ${JSON.stringify(ok)}`);
  const longShown = await dialog();
  check(longShown.shown.startsWith("'1 1 ") && longShown.shown.includes("\u2026") &&
            longShown.shown.endsWith("' is not a valid floating point value."),
        `the middle is left out, both ends kept: ${longShown.shown.slice(-50)}`);
  check(!longShown.spoken.includes("\n") && longShown.spoken.includes("\u2026"),
        "a screen reader reads it without the added line breaks");
  await page.screenshot({ path: `${SCREENSHOTS}-long.png` });
  await page.keyboard.press("Enter");
  check(await closed(), "Enter closes it");
  await edit1.fill(HALF);

  // --- The decimal separator follows the browser's language when it changes.
  const other = SEPARATOR === "." ? "de-DE" : "en-US";
  const otherSeparator = SEPARATOR === "." ? "," : ".";
  await page.evaluate((language) => {
    Object.defineProperty(navigator, "languages", { get: () => [language], configurable: true });
    dispatchEvent(new Event("languagechange"));
  }, other);
  await gauss.click();
  check(same(await results(), figures("gauss", otherSeparator)),
        `after a change to ${other}, Gauss writes ${otherSeparator}: ${await results()}`);
}

// The page served as any static server serves a file: once opened, it asks for nothing more.
async function served(browser, copy) {
  const server = http.createServer((request, response) => {
    response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
    response.end(fs.readFileSync(copy));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const url = `http://127.0.0.1:${server.address().port}/${path.basename(copy)}`;
  const context = await browser.newContext({ locale: LANGUAGE });
  try {
    const page = await context.newPage();
    const requests = [];
    page.on("request", (r) => requests.push(r.url()));
    await page.goto(url);
    await page.waitForSelector(".form:not([hidden])", { timeout: 20000 });
    await page.getByRole("button", { name: "Решение методом Гаусса" }).click();
    const results = await page.evaluate(() => Array.from(document.querySelectorAll(".form label"))
        .map((l) => l.textContent).filter((t) => /^x\d = /.test(t)));
    check(JSON.stringify(results) === JSON.stringify(figures("gauss")),
          `served over HTTP, Gauss shows ${results}`);
    check(requests.filter((r) => !r.startsWith("data:")).join(" ") === url,
          `served over HTTP, it asks only for itself: ${requests.join(" ")}`);
  } finally {
    await context.close();
    server.close();
  }
}

(async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tetrolin-page-"));
  const copy = path.join(folder, path.basename(PAGE));
  fs.copyFileSync(PAGE, copy);
  const url = "file://" + copy;
  const browser = await chromium.launch({
    executablePath: process.env.TETROLIN_CHROMIUM || "/usr/bin/chromium",
    // As root Chromium runs only without its sandbox.
    args: process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [],
    timeout: 30000,
  });
  try {
    const context = await browser.newContext({ locale: LANGUAGE, viewport: VIEWPORT });
    await context.grantPermissions(["clipboard-read", "clipboard-write"]);
    const page = await context.newPage();
    page.setDefaultTimeout(10000);
    const console_ = [];
    const requests = [];
    page.on("console", (m) => console_.push(`${m.type()}: ${m.text()}`));
    page.on("pageerror", (e) => console_.push(`error: ${e.message}`));
    page.on("request", (r) => {
      if (r.url() !== url && !r.url().startsWith("data:")) {
        requests.push(r.url());
      }
    });
    await page.goto(url);
    await main(page);
    check(console_.length === 0, `nothing on the console: ${console_.join(" | ")}`);
    check(requests.length === 0, `no request leaves the file: ${requests.join(" ")}`);
    await served(browser, copy);
  } catch (e) {
    check(false, `the test ran through: ${e.stack}`);
  } finally {
    await browser.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
  console.log(failures === 0 ? "passed" : `${failures} checks failed`);
  process.exit(failures === 0 ? 0 : 1);
})();
