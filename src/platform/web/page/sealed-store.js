// The encrypted store's page side (platform/web/WebEncryptedStore): opens every sealed item
// before the game starts, and seals and writes the game's changes in the order made.
// Items are sealed with AES-GCM (256-bit key, 96-bit random nonce) under one key per install,
// made on the first visit as not extractable and kept in IndexedDB beside the items; the
// associated data is the format version (4 bytes, big-endian) and the key's UTF-8 bytes, so
// an item moved to another key or version does not open.
"use strict";
window.facepaintSealedStore = (function () {
  const DATABASE = "facepaint-sealed-store";
  const VERSION = 1;

  function request(r) {
    return new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  }

  function associated(key) {
    const name = new TextEncoder().encode(key);
    const data = new Uint8Array(4 + name.length);
    new DataView(data.buffer).setUint32(0, VERSION);
    data.set(name, 4);
    return data;
  }

  async function openDatabase() {
    const opening = indexedDB.open(DATABASE, 1);
    opening.onupgradeneeded = () => {
      opening.result.createObjectStore("items");
      opening.result.createObjectStore("key");
    };
    return request(opening);
  }

  async function installKey(db) {
    const stored = await request(db.transaction("key").objectStore("key").get("key"));
    if (stored) return stored;
    const made = await crypto.subtle.generateKey({ name: "AES-GCM", length: 256 }, false, ["encrypt", "decrypt"]);
    await request(db.transaction("key", "readwrite").objectStore("key").add(made, "key"));
    return made;
  }

  // Resolves with Module.fpSealed's value: {ready, opened: [{key, bytes or null}], put, remove, clear,
  // settled()}; {ready: false} without WebCrypto or IndexedDB.
  async function open() {
    if (!window.crypto || !crypto.subtle || !window.indexedDB) return { ready: false };
    let db;
    let key;
    try {
      db = await openDatabase();
      key = await installKey(db);
    } catch (e) {
      console.error("facepaint: the sealed store cannot be opened: " + e);
      return { ready: false };
    }
    const opened = [];
    const store = db.transaction("items").objectStore("items");
    const names = await request(store.getAllKeys());
    const rows = await request(store.getAll());
    for (let i = 0; i < names.length; i++) {
      const row = rows[i];
      let bytes = null;
      try {
        if (row.version !== VERSION) throw new Error("another version");
        bytes = new Uint8Array(await crypto.subtle.decrypt(
          { name: "AES-GCM", iv: row.nonce, additionalData: associated(names[i]) }, key, row.sealed));
      } catch (e) {
        console.warn("facepaint: the stored item " + JSON.stringify(names[i]) + " does not open");
      }
      opened.push({ key: names[i], bytes });
    }
    // One change after another, so the last one made is the one kept.
    let queue = Promise.resolve();
    const then = (step) => {
      queue = queue.then(step).catch((e) => console.error("facepaint: a stored item could not be kept: " + e));
      return queue;
    };
    const write = (change) => new Promise((resolve, reject) => {
      const t = db.transaction("items", "readwrite");
      change(t.objectStore("items"));
      t.oncomplete = resolve;
      t.onerror = () => reject(t.error);
    });
    return {
      ready: true,
      opened,
      put(name, bytes) {
        then(async () => {
          const nonce = crypto.getRandomValues(new Uint8Array(12));
          const sealed = await crypto.subtle.encrypt({ name: "AES-GCM", iv: nonce, additionalData: associated(name) }, key, bytes);
          await write((items) => items.put({ version: VERSION, nonce, sealed: new Uint8Array(sealed) }, name));
        });
      },
      remove(name) { then(() => write((items) => items.delete(name))); },
      clear() { then(() => write((items) => items.clear())); },
      settled() { return queue; },
    };
  }

  return { open };
})();
