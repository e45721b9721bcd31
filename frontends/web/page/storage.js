// The programs' files in the browser's storage (IndexedDB), mirrored into the page's
// file system under /vsl before the program starts. A whole-file save reaches the
// storage before it replaces the old file (storeReplacement); deletions and anything
// else follow at the program's next wait (sync). The first visit is given the sample
// price files and a settings file naming GOOG.
//
// Several tabs share the storage. Each stored file has a version, raised by every write;
// when the program takes a key, the files other tabs changed meanwhile are read again
// (refresh), so a file the program opens is the stored one; and a save is refused when
// the stored file is no longer the one the program read (another tab saved it since).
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
  // path -> the stored version this page's copy is
  let versions = new Map();
  // path -> the version the program last opened for reading
  const opened = new Map();

  function openDatabase() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open("vsl-files", 2);
      request.onupgradeneeded = (event) => {
        const database = request.result;
        if (event.oldVersion < 1) database.createObjectStore("files");
        // Storage from before versions: every file it holds is at its first.
        const numbers = database.createObjectStore("versions");
        const stored = request.transaction.objectStore("files").getAllKeys();
        stored.onsuccess = () => stored.result.forEach((path) => { if (path !== SEEDED) numbers.put(1, path); });
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  // One transaction on the files and their versions; resolves when it is complete.
  function transaction(mode, work) {
    return new Promise((resolve, reject) => {
      const tx = db.transaction(["files", "versions"], mode);
      const result = work(tx.objectStore("files"), tx.objectStore("versions"), tx);
      tx.oncomplete = () => resolve(result && result.result);
      tx.onerror = () => reject(tx.error);
      tx.onabort = () => reject(tx.error || new DOMException("The save was stopped", "AbortError"));
    });
  }

  // Every stored file's version.
  async function storedVersions() {
    let keys = null;
    let numbers = null;
    await transaction("readonly", (store, versionStore) => {
      keys = versionStore.getAllKeys();
      numbers = versionStore.getAll();
    });
    return new Map(keys.result.map((path, k) => [path, numbers.result[k]]));
  }

  // What the program opens for reading, with the version it reads.
  function watchOpens() {
    const open = fs.open;
    fs.open = function (path, flags, mode) {
      const stream = open.call(fs, path, flags, mode);
      const access = (typeof flags === "string" ? fs.modeStringToFlags(flags) : flags) & 3;
      const kept = stream.path.startsWith(ROOT + "/") && !fileName(stream.path).startsWith(".");
      if (access !== 1 && kept) opened.set(stream.path, versions.get(stream.path) || 0);
      return stream;
    };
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
    await transaction("readwrite", (store, versionStore) => {
      for (const path of given) {
        store.put(fs.readFile(path), path);
        versionStore.put(1, path);
      }
      store.put(new Uint8Array(0), SEEDED);
    });
    for (const path of given) versions.set(path, 1);
  }

  // Before the program starts: the stored files into the page's file system.
  async function load(fileSystem) {
    fs = fileSystem;
    fs.mkdirTree(ROOT);
    watchOpens();
    try {
      db = await openDatabase();
    } catch (error) {
      // No storage (a private window that refuses it): the samples, kept in memory only.
      await seedSamples();
      known = files();
      throw error;
    }
    let keys = null;
    let values = null;
    await transaction("readonly", (store) => {
      keys = store.getAllKeys();
      values = store.getAll();
    });
    if (!keys.result.includes(SEEDED)) {
      await seedSamples();
    } else {
      keys.result.forEach((path, k) => { if (path !== SEEDED) writeFile(path, values.result[k]); });
      versions = await storedVersions();
    }
    known = files();
  }

  function fileName(path) {
    return path.substring(path.lastIndexOf("/") + 1);
  }

  // Called with the complete temporary file of a save and the file it replaces: ""
  // when the storage has the new contents, otherwise why not (the old file stays). The
  // stored file must still be the one the program read (or, unread, the one this page
  // holds): a save over what another tab saved since would lose that tab's work.
  async function storeReplacement(temporary, file) {
    if (!db) return "";
    if (!file.startsWith(ROOT + "/")) return "the browser keeps files only under " + ROOT;
    const read = opened.has(file) ? opened.get(file) : versions.get(file) || 0;
    let changed = false;
    try {
      const bytes = fs.readFile(temporary);
      await transaction("readwrite", (store, versionStore, tx) => {
        const now = versionStore.get(file);
        now.onsuccess = () => {
          if ((now.result || 0) !== read) {
            changed = true;
            tx.abort();
            return;
          }
          store.put(bytes, file);
          versionStore.put(read + 1, file);
        };
      });
      versions.set(file, read + 1);
      opened.set(file, read + 1);
      known.set(file, stamp(temporary));
      return "";
    } catch (error) {
      if (changed) return fileName(file) + " was changed in another tab: not saved.";
      return failure(error);
    }
  }

  // Just before the program acts on a key: the files other tabs wrote or deleted since
  // this page last looked, into the page's file system, so that what the program opens
  // is what is stored.
  async function refresh() {
    if (!db) return;
    let stored = null;
    try {
      stored = await storedVersions();
    } catch (error) {
      return;
    }
    const newer = [...stored].filter(([path, version]) => versions.get(path) !== version).map(([path]) => path);
    const gone = [...versions.keys()].filter((path) => !stored.has(path));
    if (newer.length === 0 && gone.length === 0) return;
    let contents = null;
    await transaction("readonly", (store) => {
      contents = newer.map((path) => store.get(path));
    });
    newer.forEach((path, k) => {
      if (contents[k].result === undefined) return;
      writeFile(path, contents[k].result);
      versions.set(path, stored.get(path));
      known.set(path, stamp(path));
    });
    for (const path of gone) {
      try {
        fs.unlink(path);
      } catch (error) {
        // gone from this page too
      }
      versions.delete(path);
      known.delete(path);
    }
  }

  async function sync() {
    const now = files();
    const changed = [...now].filter(([path, mark]) => known.get(path) !== mark).map(([path]) => path);
    const gone = [...known.keys()].filter((path) => !now.has(path));
    if (!db || (changed.length === 0 && gone.length === 0)) return;
    try {
      await transaction("readwrite", (store, versionStore) => {
        for (const path of changed) {
          store.put(fs.readFile(path), path);
          const stored = versionStore.get(path);
          stored.onsuccess = () => {
            const version = Math.max(stored.result || 0, versions.get(path) || 0) + 1;
            versionStore.put(version, path);
            versions.set(path, version);
            if (opened.has(path)) opened.set(path, version);
          };
        }
        for (const path of gone) {
          store.delete(path);
          versionStore.delete(path);
          versions.delete(path);
        }
      });
      known = now;
    } catch (error) {
      console.error("storage: " + failure(error));
    }
  }

  return { ROOT, load, storeReplacement, sync, refresh, files: () => [...files().keys()] };
})();
