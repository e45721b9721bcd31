// The programs' files in the browser's storage (IndexedDB), mirrored into the page's
// file system under /vsl before the program starts. A whole-file save reaches the
// storage before it replaces the old file (storeReplacement); deletions and anything
// else follow at the program's next wait (sync). The first visit is given the sample
// price files and a settings file naming GOOG.
"use strict";

const VslStorage = (() => {
  const ROOT = "/vsl";
  const SEEDED = "/.seeded";  // a key no file has: the samples were given once
  const SAMPLES = "/sample";
  const SETTINGS = '15,1,0,"DATA\\","GOOG","","",".VSL",1\r\n';
  let db = null;
  let fs = null;
  // path -> "mtime size" of each file as the storage holds it
  let known = new Map();

  function openDatabase() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open("vsl-files", 1);
      request.onupgradeneeded = () => request.result.createObjectStore("files");
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  // One transaction on the file store; resolves when it is complete.
  function transaction(mode, work) {
    return new Promise((resolve, reject) => {
      const tx = db.transaction("files", mode);
      const store = tx.objectStore("files");
      const result = work(store);
      tx.oncomplete = () => resolve(result && result.result);
      tx.onerror = () => reject(tx.error);
      tx.onabort = () => reject(tx.error || new DOMException("The save was stopped", "AbortError"));
    });
  }

  function stamp(path) {
    const stat = fs.stat(path);
    return stat.mtime.getTime() + " " + stat.size;
  }

  function writeFile(path, bytes) {
    fs.mkdirTree(path.substring(0, path.lastIndexOf("/")) || "/");
    fs.writeFile(path, bytes);
  }

  // Every file under the root, without the temporary files of a save in progress.
  function files(folder = ROOT, found = new Map()) {
    for (const name of fs.readdir(folder)) {
      if (name === "." || name === ".." || name.startsWith(".")) continue;
      const path = folder + "/" + name;
      const stat = fs.stat(path);
      if (fs.isDir(stat.mode)) files(path, found);
      else found.set(path, stamp(path));
    }
    return found;
  }

  function failure(error) {
    if (error && error.name === "QuotaExceededError") return "the browser's storage is full";
    return "the browser's storage refused it" + (error && error.message ? " (" + error.message + ")" : "");
  }

  async function seedSamples() {
    const given = [];
    writeFile(ROOT + "/vistrel.cfg", SETTINGS);
    given.push(ROOT + "/vistrel.cfg");
    for (const name of fs.readdir(SAMPLES)) {
      if (name === "." || name === "..") continue;
      writeFile(ROOT + "/DATA/" + name, fs.readFile(SAMPLES + "/" + name));
      given.push(ROOT + "/DATA/" + name);
    }
    if (!db) return;
    await transaction("readwrite", (store) => {
      for (const path of given) store.put(fs.readFile(path), path);
      store.put(new Uint8Array(0), SEEDED);
    });
  }

  // Before the program starts: the stored files into the page's file system.
  async function load(fileSystem) {
    fs = fileSystem;
    fs.mkdirTree(ROOT);
    try {
      db = await openDatabase();
    } catch (error) {
      // No storage (a private window that refuses it): the samples, kept in memory only.
      await seedSamples();
      known = files();
      throw error;
    }
    const keys = await transaction("readonly", (store) => store.getAllKeys());
    const values = await transaction("readonly", (store) => store.getAll());
    if (!keys.includes(SEEDED)) {
      await seedSamples();
    } else {
      keys.forEach((path, k) => { if (path !== SEEDED) writeFile(path, values[k]); });
    }
    known = files();
  }

  // Called with the complete temporary file of a save and the file it replaces: ""
  // when the storage has the new contents, otherwise why not (the old file stays).
  async function storeReplacement(temporary, file) {
    if (!db || !file.startsWith(ROOT + "/")) return "";
    try {
      const bytes = fs.readFile(temporary);
      await transaction("readwrite", (store) => store.put(bytes, file));
      known.set(file, stamp(temporary));
      return "";
    } catch (error) {
      return failure(error);
    }
  }

  async function sync() {
    const now = files();
    const changed = [...now].filter(([path, mark]) => known.get(path) !== mark).map(([path]) => path);
    const gone = [...known.keys()].filter((path) => !now.has(path));
    if (!db || (changed.length === 0 && gone.length === 0)) return;
    try {
      await transaction("readwrite", (store) => {
        for (const path of changed) store.put(fs.readFile(path), path);
        for (const path of gone) store.delete(path);
      });
      known = now;
    } catch (error) {
      console.error("storage: " + failure(error));
    }
  }

  return { ROOT, load, storeReplacement, sync, files: () => [...files().keys()] };
})();
