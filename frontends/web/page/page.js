// The page around the program: the canvas, the keyboard, the function-key buttons, the
// file buttons and the calls the program makes into the page (Module.web).
"use strict";

const VslPage = (() => {
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d");
  const noticeLine = document.getElementById("notice");
  const screenText = document.getElementById("screen-text");
  const keys = [];  // packed keys the program has not taken yet
  const uploads = [];  // {name, bytes} the program has not added yet
  const state = { firstPictureAt: null, pictures: 0, program: "", downloads: [], waitingForKey: false, running: false };

  function press(packed) {
    keys.push(packed);
  }

  // The program's own key table (frontends/web/dom_keys.cpp) says at once what a key
  // is to the PC: -1 leaves it to the browser (Ctrl+C, a lone Shift ...).
  // It is called directly (ccall would wait for the program's sleep to end), its two
  // texts on the module's stack for the length of the call.
  function translate(code, key, alt = false, control = false, meta = false) {
    if (!state.running) return -1;
    const stack = Module.stackSave();
    const place = (text) => {
      const size = text.length * 4 + 1;
      const at = Module.stackAlloc(size);
      Module.stringToUTF8(text, at, size);
      return at;
    };
    try {
      return Module._vsl_page_key(place(code), place(key), (alt ? 1 : 0) | (control ? 2 : 0) | (meta ? 4 : 0));
    } finally {
      Module.stackRestore(stack);
    }
  }

  document.addEventListener("keydown", (event) => {
    if (answerQuestion) {
      if (event.key === "Escape") answerQuestion(2);
      return;
    }
    const target = event.target;
    if (target && (target.tagName === "INPUT" || target.tagName === "SELECT")) return;
    const packed = translate(event.code, event.key, event.altKey, event.ctrlKey, event.metaKey);
    if (packed < 0) return;
    event.preventDefault();
    press(packed);
  });

  // The mouse on the screen: the program's own code says which screen pixel each event
  // is at (MouseAction: 1 move, 2 press, 3 release, 4 wheel up, 5 wheel down).
  function pointer(action, event) {
    if (!state.running) return;
    const box = canvas.getBoundingClientRect();
    const packed = Module._vsl_page_mouse(action, event.clientX - box.left, event.clientY - box.top, box.width, box.height);
    if (packed >= 0) press(packed);
  }
  canvas.addEventListener("pointermove", (event) => pointer(1, event));
  canvas.addEventListener("pointerdown", (event) => {
    if (event.button !== 0) return;
    canvas.setPointerCapture(event.pointerId);
    pointer(2, event);
  });
  canvas.addEventListener("pointerup", (event) => {
    if (event.button === 0) pointer(3, event);
  });
  canvas.addEventListener("wheel", (event) => {
    if (!state.running || event.deltaY === 0) return;
    event.preventDefault();
    pointer(event.deltaY < 0 ? 4 : 5, event);
  }, { passive: false });

  for (const button of document.querySelectorAll("#keys button")) {
    button.addEventListener("click", () => {
      const packed = translate(button.dataset.key, button.dataset.key);
      if (packed >= 0) press(packed);
      canvas.focus();
    });
  }

  function download(name, blob) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    state.downloads.push({ name, size: blob.size, blob });
  }

  // The data folder's files, offered for download.
  const fileList = document.getElementById("files");
  function listFiles() {
    const chosen = fileList.value;
    fileList.replaceChildren();
    for (const path of VslStorage.files()) {
      const option = document.createElement("option");
      option.value = path;
      option.textContent = path.substring(VslStorage.ROOT.length + 1);
      fileList.appendChild(option);
    }
    if (chosen) fileList.value = chosen;
  }
  fileList.addEventListener("focus", listFiles);
  fileList.addEventListener("pointerdown", listFiles);
  document.getElementById("download").addEventListener("click", () => {
    if (!fileList.value) listFiles();
    const path = fileList.value;
    if (!path) return;
    download(path.substring(path.lastIndexOf("/") + 1), new Blob([Module.FS.readFile(path)]));
    canvas.focus();
  });

  // Files chosen to add wait here, unread, until the program has checked each one's name
  // and size; the list under the buttons then says how each of this choice went.
  const addInput = document.getElementById("add-files");
  const addedList = document.getElementById("added-files");
  addInput.addEventListener("change", () => {
    addedList.replaceChildren();
    uploads.push(...addInput.files);
    addInput.value = "";
    canvas.focus();
  });

  // The question for a file whose price file is there already: the program waits for
  // the answer (Esc is Cancel).
  const question = document.getElementById("add-question");
  let answerQuestion = null;
  function askAddChoice(text) {
    document.getElementById("add-question-text").textContent = text;
    question.hidden = false;
    question.querySelector("button").focus();
    return new Promise((resolve) => {
      answerQuestion = (choice) => {
        question.hidden = true;
        answerQuestion = null;
        canvas.focus();
        resolve(choice);
      };
    });
  }
  for (const button of question.querySelectorAll("button")) {
    button.addEventListener("click", () => answerQuestion && answerQuestion(Number(button.dataset.choice)));
  }
  document.getElementById("print-page").addEventListener("click", () => window.print());

  // ---- Calls from the program (frontends/web/*.cpp)
  const web = {
    storage: VslStorage,
    present(rgba, width, height, text) {
      context.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
      screenText.textContent = text;
      state.pictures += 1;
      if (state.firstPictureAt === null) state.firstPictureAt = performance.now();
    },
    waitingForKey(waiting) {
      state.waitingForKey = waiting;
    },
    takeKey() {
      return keys.length ? keys.shift() : -1;
    },
    program(name) {
      state.program = name;
      document.title = name + " in the browser";
      document.getElementById("program").textContent = name;
      listFiles();
    },
    notice(text) {
      noticeLine.textContent = text;
      listFiles();
    },
    nextUpload(nameBuffer, nameSize) {
      if (!uploads.length) return -1;
      stringToUTF8(uploads[0].name, nameBuffer, nameSize);
      return uploads[0].size;
    },
    dropUpload() {
      uploads.shift();
    },
    async takeUpload(path) {
      const file = uploads.shift();
      try {
        Module.FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
        return 1;
      } catch (error) {
        return 0;
      }
    },
    askAddChoice,
    added(text) {
      const item = document.createElement("li");
      item.textContent = text;
      addedList.appendChild(item);
      listFiles();
    },
    downloadText(name, text) {
      download(name, new Blob([text], { type: "text/plain" }));
    },
    downloadPicture(name, rgb, width, height) {
      const picture = document.createElement("canvas");
      picture.width = width;
      picture.height = height;
      const image = new ImageData(width, height);
      for (let i = 0; i < rgb.length; ++i) {
        image.data[4 * i] = rgb[i] >>> 16;
        image.data[4 * i + 1] = (rgb[i] >>> 8) & 255;
        image.data[4 * i + 2] = rgb[i] & 255;
        image.data[4 * i + 3] = 255;
      }
      picture.getContext("2d").putImageData(image, 0, 0);
      picture.toBlob((blob) => download(name, blob), "image/png");
    },
  };

  canvas.focus();
  return { web, state, pendingKeys: () => keys.length };
})();

const program = new URLSearchParams(location.search).get("program");
var Module = {
  arguments: program ? [program] : [],
  web: VslPage.web,
  preRun: [
    () => {
      Module.addRunDependency("storage");
      VslStorage.load(Module.FS).then(
        () => {
          Module.FS.chdir(VslStorage.ROOT);
          Module.removeRunDependency("storage");
        },
        (error) => {
          VslPage.web.notice("The browser's storage cannot be opened: " + error + ". Files will not be kept.");
          Module.FS.chdir(VslStorage.ROOT);
          Module.removeRunDependency("storage");
        });
    },
  ],
  onRuntimeInitialized: () => {
    VslPage.state.running = true;
  },
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
};
