// The page's side of the window layer: the form's elements and the dialogs, made as the
// program asks, and their events carried back to it. What the browser does by itself
// (focus, keys on buttons, selection, zoom, screen readers) it is left to do.
Module.page = (function () {
  "use strict";

  // The one font of the page, which its style embeds, and its vertical metrics in font
  // units as the page's build read them from it.
  const embedded = "DejaVu Sans Condensed";
  // What the page measures its font's widths on.
  const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const embeddedMetrics = Module.fontMetrics;
  const elements = [];
  // Where each element stands in the form, by number.
  const places = [];
  let form = null;
  // What a screen reader is told once a command has changed labels: two regions in
  // turn, as a text written again over itself is no change to announce.
  const announcers = [];
  let order = [];
  let family = embedded;
  let pixels = 11;
  let dialogs = 0;
  let measuring = null;
  let formWidth = 0;
  let narrowed = 1;
  // The smallest width or height of a control as designed.
  let smallest = Infinity;

  function font(name, size) {
    return size + 'px "' + name + '"';
  }

  function measure(name, size) {
    measuring = measuring || document.createElement("canvas").getContext("2d");
    measuring.font = font(name, size);
    return measuring;
  }

  // A text for the program, in memory that it frees.
  function allocated(text) {
    const size = lengthBytesUTF8(text) + 1;
    const memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
  }

  function allocated16(text) {
    const memory = _malloc(2 * text.length + 2);
    for (let i = 0; i < text.length; ++i) {
      HEAPU16[(memory >> 1) + i] = text.charCodeAt(i);
    }
    return memory;
  }

  function utf16(memory, length) {
    let text = "";
    // In pieces: a call takes only so many arguments.
    for (let i = 0; i < length; i += 8192) {
      const start = (memory >> 1) + i;
      text += String.fromCharCode.apply(
          null, HEAPU16.subarray(start, start + Math.min(8192, length - i)));
    }
    return text;
  }

  // What a field keeps of a text: the program's rule for every field.
  function firstLine(text) {
    const memory = allocated16(text);
    const kept = _tetrolin_first_line(memory, text.length);
    _free(memory);
    return text.slice(0, kept);
  }

  // A length of the form as designed, times the form's growth.
  function grown(length) {
    return "calc(" + length + "px * var(--grow))";
  }

  // The labels a command changed, read out once it is done, in the form's order: one
  // text, as regions round each label are read in whatever order the browser sends.
  function announce(labels) {
    const texts = Array.from(form.children)
        .filter((element) => labels.includes(element))
        .map((element) => element.textContent);
    announcers.reverse();
    announcers[0].textContent = texts.join(". ");
  }

  // What was announced goes as a command starts, lest the regions, back in the tree when
  // a box closes, are read again.
  function quiet() {
    for (const announcer of announcers) {
      announcer.textContent = "";
    }
  }

  function place(element, left, top, width, height) {
    element.style.left = grown(left);
    element.style.top = grown(top);
    if (width !== null) {
      element.style.width = grown(width);
      element.style.height = grown(height);
      smallest = Math.min(smallest, width, height);
    }
  }

  // The browser's minimum font size and a touch screen grow the whole form, its places
  // with its text, which would otherwise outgrow them; the form may then stand wider than
  // the page and be scrolled to. A touch screen's form fills its width, with every control
  // at least as large as a finger's target (24 pixels).
  const fingerTarget = 24;
  let probe = null;

  function grow() {
    // The probe is in the form's font at its designed size, which the canvas measures
    // without a minimum.
    const laidOut = measure(family, pixels).measureText(alphabet).width;
    const shown = probe.getBoundingClientRect().width;
    // A minimum font size in force, not a glyph's rounding.
    let growth = laidOut > 0 && shown > laidOut * 1.01 ? shown / laidOut : 1;
    if (matchMedia("(pointer: coarse)").matches) {
      const main = form.parentElement;
      const style = getComputedStyle(main);
      const width = main.clientWidth - parseFloat(style.paddingLeft) -
                    parseFloat(style.paddingRight);
      // Up to twice its size: a tablet's form would only grow coarse.
      growth = Math.max(growth, Math.min(2, width / formWidth), fingerTarget / smallest);
    }
    form.style.setProperty("--grow", growth);
  }

  function watchSettings() {
    probe = document.createElement("span");
    probe.className = "probe";
    probe.setAttribute("aria-hidden", "true");
    probe.style.font = font(family, pixels);
    probe.textContent = alphabet;
    form.parentElement.append(probe);
    // The probe's size changes with the minimum font size, the window's with a turned phone.
    new ResizeObserver(grow).observe(probe);
    addEventListener("resize", grow);
  }

  // Changed labels are results: they are brought into view, the first of them last, and
  // read out, after the command that changed them.
  let changed = [];
  function bringIntoView(element) {
    if (changed.push(element) === 1) {
      queueMicrotask(() => {
        const labels = changed;
        const first = changed[0];
        const last = changed[changed.length - 1];
        changed = [];
        last.scrollIntoView({ block: "nearest", inline: "nearest" });
        first.scrollIntoView({ block: "nearest", inline: "nearest" });
        if (!form.hidden) {
          announce(labels);
        }
      });
    }
  }

  // A field entered by keyboard has its text selected, as the browser does for Tab.
  function enter(element) {
    element.focus();
    if (element instanceof HTMLInputElement) {
      element.select();
    }
  }

  // Tab and Shift+Tab go round the form and never out to the rest of the page.
  function goRound(event) {
    if (event.key !== "Tab" || event.altKey || event.ctrlKey || event.metaKey) {
      return;
    }
    const at = order.indexOf(document.activeElement);
    const last = order.length - 1;
    if (at >= 0 && (event.shiftKey ? at === 0 : at === last)) {
      event.preventDefault();
      enter(order[event.shiftKey ? last : 0]);
    }
  }

  // A key's auto-repeat presses nothing: the browser presses a focused button on every
  // keydown of Enter, so a key held after the press that closed a box would press the
  // button the focus went back to, and open the box again.
  function pressOnce(event) {
    if (event.repeat && event.key === "Enter") {
      event.preventDefault();
    }
  }

  // Only the first line of what is pasted or dropped, where it goes in. The browser
  // itself would join the lines with spaces.
  function keepFirstLine(event) {
    if ((event.inputType !== "insertFromPaste" && event.inputType !== "insertFromDrop") ||
        event.data === null) {
      return;
    }
    const line = firstLine(event.data);
    if (line !== event.data) {
      event.preventDefault();
      // Selected anew where it is, so that the insertion is a step of its own to undo,
      // not a part of the typing before it.
      const field = event.target;
      field.setSelectionRange(field.selectionStart, field.selectionEnd, field.selectionDirection);
      document.execCommand("insertText", false, line);
    }
  }

  // Made element by element: a page whose policy admits no markup from script shows it too.
  function svg(name, attributes, children = []) {
    const element = document.createElementNS("http://www.w3.org/2000/svg", name);
    for (const [key, value] of Object.entries(attributes)) {
      element.setAttribute(key, value);
    }
    element.append(...children);
    return element;
  }

  function errorIcon() {
    return svg("svg", { viewBox: "0 0 32 32", width: "32", height: "32", "aria-hidden": "true",
                        focusable: "false" }, [
      svg("circle", { cx: "16", cy: "16", r: "15", fill: "#d32f2f" }),
      svg("path", { d: "M10 10 22 22M22 10 10 22", stroke: "#fff", "stroke-width": "3.5",
                    "stroke-linecap": "round" }),
    ]);
  }

  // The margin the viewport keeps round a dialog.
  const dialogMargin = 8;
  let textWidth = 0;

  // What the dialog's text is laid out in: lines half the viewport wide, in a viewport
  // whose height the box's caption, margins and button share with the text; these are
  // measured on a box of one line, made as every box is but never seen. On a narrow
  // viewport half would leave a few words a line: the lines are then as wide as 24 of
  // them are high (some 50 characters), so far as the viewport leaves 16 lines' height
  // beside them for the box's margins and icon.
  function dialogArea(error) {
    const context = measure(family, pixels);
    const probe = makeDialog("Tetrolin", "X", "X", error);
    // Opened by its attribute, which moves no focus, unlike show().
    probe.style.visibility = "hidden";
    probe.setAttribute("open", "");
    document.body.append(probe);
    const line = probe.querySelector(".box-text").getBoundingClientRect().height;
    const besides = probe.getBoundingClientRect().height - line;
    probe.remove();
    textWidth = Math.floor(Math.max(innerWidth / 2, Math.min(innerWidth - 16 * line, 24 * line)));
    return {
      width: textWidth,
      available: Math.floor(innerHeight - 2 * dialogMargin),
      besides: Math.ceil(besides),
      line: Math.ceil(line),
      averageWidth: Math.max(1, Math.round(context.measureText(alphabet).width / alphabet.length)),
    };
  }

  // How many units from the start of `text` fit `width`: the longest prefix that does.
  function fitting(text, width) {
    const context = measure(family, pixels);
    let fits = 0;
    let fails = text.length + 1;
    while (fails - fits > 1) {
      const middle = (fits + fails) >> 1;
      if (context.measureText(text.slice(0, middle)).width <= width) {
        fits = middle;
      } else {
        fails = middle;
      }
    }
    return fits;
  }

  function makeDialog(title, shown, spoken, error) {
    const number = ++dialogs;
    const dialog = document.createElement("dialog");
    dialog.className = "box";
    const caption = document.createElement("h2");
    caption.id = "box-caption-" + number;
    caption.textContent = title;
    dialog.setAttribute("aria-labelledby", caption.id);

    const body = document.createElement("div");
    body.className = "box-body";
    if (error) {
      const icon = document.createElement("span");
      icon.className = "box-icon";
      icon.append(errorIcon());
      body.append(icon);
    }
    const text = document.createElement("p");
    text.className = "box-text";
    text.textContent = shown;
    text.setAttribute("aria-hidden", "true");
    const description = document.createElement("p");
    description.className = "spoken";
    description.textContent = spoken;
    // The text is the dialog's content, which a screen reader reads with its caption as
    // the dialog takes the focus; not its description too, which would be read twice,
    // and as a plain string, without its language.
    // The error texts are the system's, in English whatever the page's language.
    if (error) {
      text.lang = "en";
      description.lang = "en";
    }
    body.append(text, description);

    const buttons = document.createElement("div");
    buttons.className = "box-buttons";
    const ok = document.createElement("button");
    ok.type = "button";
    ok.textContent = "OK";
    ok.addEventListener("click", () => dialog.close());
    buttons.append(ok);
    dialog.append(caption, body, buttons);
    return dialog;
  }

  // The program has disabled the form's buttons and fields by now, and gives the focus
  // back once it is told the box is closed.
  function showDialog(title, shown, spoken, error, box) {
    const dialog = makeDialog(title, shown, spoken, error);
    const text = dialog.querySelector(".box-text");
    const ok = dialog.querySelector("button");
    // A text the layout left whole is wrapped here, at the width it was laid out for.
    text.style.maxWidth = textWidth + "px";
    dialog.style.maxHeight = "calc(100% - " + 2 * dialogMargin + "px)";

    // Enter closes the box wherever its focus is, and Space where the box itself has it,
    // as OK would; Esc does so by itself. A key held down from before it opened closes
    // nothing. Tab and Shift+Tab stay on OK, the box's one control, as on the desktop:
    // the browser would take them out of the box.
    dialog.addEventListener("keydown", (event) => {
      if (event.key === "Enter" || (event.key === " " && event.target === dialog)) {
        event.preventDefault();
        if (!event.repeat) {
          dialog.close();
        }
      } else if (event.key === "Tab" || event.code === "Tab") {
        // WebKitGTK names Shift+Tab's key "Unidentified".
        event.preventDefault();
        ok.focus();
      }
    });
    dialog.addEventListener("close", () => {
      dialog.remove();
      _tetrolin_box_closed(box);
    });
    document.body.append(dialog);
    dialog.showModal();
    // The box itself takes the focus, which screen readers announce by its caption and
    // text. A modal dialog takes the form out of their tree: where the focus went straight
    // to OK, they lost their place and read nothing, or OK alone; an alert dialog they
    // read two or three times. Tab goes on to OK.
    dialog.tabIndex = -1;
    dialog.focus();
  }

  // The browser's languages that its Intl takes: a tag it refuses (MiniBrowser gives "C"
  // under a POSIX locale) is left out, and with none left Intl takes the browser's own.
  function languages() {
    return navigator.languages.filter((tag) => {
      try {
        return Intl.getCanonicalLocales(tag).length === 1;
      } catch (e) {
        return false;
      }
    });
  }

  // The decimal separator is read once the form has been painted, since the first call
  // into Intl takes some milliseconds of a first visit, and at the latest by the first
  // press. Until then the program holds the point, which nothing shows.
  let separatorRead = false;
  function readSeparator() {
    if (runtimeInitialized) {
      separatorRead = true;
      _tetrolin_settings_changed();
    }
  }

  // A change of the browser's languages may change the decimal separator.
  addEventListener("languagechange", readSeparator);

  // The WebAssembly, which the script holds as base64, is decoded by the browser's own
  // decoder where it has one: emscripten's loop over the text takes milliseconds of the
  // start. Compiled as emscripten compiles it, at once.
  if (typeof Uint8Array.fromBase64 === "function") {
    Module.instantiateWasm = (imports, receive) => {
      const bytes = Uint8Array.fromBase64(wasmBinaryFile.slice(dataURIPrefix.length));
      const module = new WebAssembly.Module(bytes);
      const instance = new WebAssembly.Instance(module, imports);
      receive(instance, module);
      return instance.exports;
    };
  }

  return {
    family: embedded,
    allocated: allocated,
    allocated16: allocated16,
    utf16: utf16,

    // The embedded font's height is its own, each part rounded to pixels as Windows does,
    // not what an engine makes of it: Firefox rounds the ascent up.
    textHeight: function (name, size) {
      if (name === embedded && embeddedMetrics) {
        const pixels = (units) => Math.round(units * size / embeddedMetrics.unitsPerEm);
        return pixels(embeddedMetrics.ascent) + pixels(embeddedMetrics.descent);
      }
      const metrics = measure(name, size).measureText("Ag");
      return Math.round(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent);
    },

    textWidth: function (name, size, text, percent) {
      return Math.ceil(measure(name, size).measureText(text).width * percent / 100);
    },

    // A narrowed font is the font's text scaled across, labels' and buttons' alike.
    createForm: function (caption, width, height, name, size, percent) {
      family = name;
      pixels = size;
      form = document.createElement("div");
      form.className = "form";
      form.setAttribute("role", "region");
      form.setAttribute("aria-label", caption);
      form.style.width = grown(width);
      form.style.height = grown(height);
      form.style.font = font(name, size);
      form.style.fontSize = grown(size);
      formWidth = width;
      if (percent > 0) {
        narrowed = percent / 100;
        form.style.setProperty("--narrowed", narrowed);
      }
      form.hidden = true;
      form.addEventListener("keydown", goRound);
      // Beside the form, not in it, which holds only what is seen and copied.
      for (let i = 0; i < 2; ++i) {
        const announcer = document.createElement("p");
        announcer.className = "spoken";
        announcer.setAttribute("role", "status");
        announcers.push(announcer);
      }
      form.addEventListener("keydown", pressOnce);
      document.querySelector("main").append(form, ...announcers);
      watchSettings();
    },

    add: function (kind, left, top, width, height, text) {
      let element;
      const number = elements.length;
      if (kind === 0) {
        // A label sizes itself to its text, a line of its own in what is copied. Its box
        // reaches the form's right edge, so that a selection dragged past the text's end
        // ends there.
        element = document.createElement("label");
        element.append(document.createElement("span"));
        element.firstChild.textContent = text;
        place(element, left, top, null, null);
        element.style.minWidth = grown((formWidth - left) / narrowed);
      } else if (kind === 1) {
        element = document.createElement("button");
        element.type = "button";
        element.append(document.createElement("span"));
        element.firstChild.textContent = text;
        element.addEventListener("click", () => {
          if (!separatorRead) {
            readSeparator();
          }
          quiet();
          _tetrolin_pressed(number);
        });
        place(element, left, top, width, height);
      } else {
        element = document.createElement("input");
        element.type = "text";
        element.spellcheck = false;
        element.autocomplete = "off";
        element.value = firstLine(text);
        element.addEventListener("beforeinput", keepFirstLine);
        place(element, left, top, width, height);
      }
      element.id = "control-" + number;
      elements.push(element);
      places.push([top, left]);
      form.append(element);
      return number;
    },

    text: function (number) {
      const element = elements[number];
      return element instanceof HTMLInputElement ? element.value : element.textContent;
    },

    setText: function (number, text) {
      const element = elements[number];
      if (element instanceof HTMLInputElement) {
        element.value = firstLine(text);
      } else {
        element.firstChild.textContent = text;
        if (element instanceof HTMLLabelElement) {
          bringIntoView(element);
        }
      }
    },

    setInputMode: function (number, mode) {
      const modes = ["text", "decimal", "numeric"];
      elements[number].inputMode = modes[mode];
    },

    setEnabled: function (number, enabled) {
      elements[number].disabled = !enabled;
    },

    hasFocus: function (number) {
      return document.activeElement === elements[number];
    },

    focus: function (number) {
      elements[number].focus();
    },

    setPrompt: function (label, control) {
      elements[label].htmlFor = elements[control].id;
    },

    // A screen reader reads the form as it stands, top to bottom and then left to right,
    // and so does Tab where the tab order is the same.
    setTabOrder: function (numbers) {
      order = numbers.map((number) => elements[number]);
      const byPlace = elements.map((element, number) => number);
      byPlace.sort((a, b) => places[a][0] - places[b][0] || places[a][1] - places[b][1]);
      form.prepend(...byPlace.map((number) => elements[number]));
    },

    showForm: function () {
      form.hidden = false;
      Module.shown = true;
      if (order.length > 0) {
        order[0].focus();
      }
      // After the frame that paints the form.
      requestAnimationFrame(() => setTimeout(() => separatorRead || readSeparator()));
    },

    decimalSeparator: function () {
      if (!separatorRead) {
        return "";
      }
      const parts = new Intl.NumberFormat(languages()).formatToParts(0.5);
      const part = parts.find((p) => p.type === "decimal");
      return part ? part.value : "";
    },

    lowerCase: function (text) {
      return text.toLocaleLowerCase(languages());
    },

    dialogArea: dialogArea,
    fitting: fitting,
    showDialog: showDialog,
  };
})();
