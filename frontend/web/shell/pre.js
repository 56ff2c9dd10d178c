// The page's side of the program, run before main (emcc --pre-js): where the game finds its files, one game at a
// time in a browser profile, and the data folder kept in the browser's IndexedDB.
//
// The game keeps its data folder (the store, the cloud database, the account file, the logs) as it does on a disk,
// in /data of the program's in-memory file system. Whenever the game makes a file durable (fsync: the store's and the
// account file's writes, each SQLite commit), the page takes the whole folder as it stands at that moment and writes
// what changed in one IndexedDB transaction, strictly durable: the stored folder is always one the game had, as a
// disk would hold it after a power cut. At the next start the folder is read back before main runs.

var VALDRENN_DATA_FOLDER = '/data';

var ValdrennStorage = {
  DATABASE: 'valdrenn',
  CHUNK: 65536,    // files are stored in pieces, so a commit that touches a piece rewrites only that one
  database: null,  // none when the browser keeps nothing (private windows may refuse IndexedDB)
  saved: {},       // path -> {mode, pieces: [Uint8Array]} as last written to the database
  scheduled: false,

  open: function() {
    return new Promise(function(resolve) {
      if (typeof indexedDB === 'undefined') return resolve(null);
      var request = indexedDB.open(ValdrennStorage.DATABASE, 1);
      request.onupgradeneeded = function() {
        request.result.createObjectStore('files');   // path -> {mode, pieces}
        request.result.createObjectStore('pieces');  // 'path#index' -> Uint8Array
      };
      request.onsuccess = function() {
        resolve(request.result);
      };
      request.onerror = function() {
        resolve(null);
      };
    });
  },

  all: function(store) {
    return new Promise(function(resolve, reject) {
      var transaction = ValdrennStorage.database.transaction(store, 'readonly');
      var keys = transaction.objectStore(store).getAllKeys();
      var values = transaction.objectStore(store).getAll();
      transaction.oncomplete = function() {
        var found = {};
        keys.result.forEach(function(key, i) {
          found[key] = values.result[i];
        });
        resolve(found);
      };
      transaction.onerror = function() {
        reject(transaction.error);
      };
    });
  },

  // Reads the stored folder back into /data.
  load: function() {
    FS.mkdirTree(VALDRENN_DATA_FOLDER);
    return ValdrennStorage.open().then(function(database) {
      ValdrennStorage.database = database;
      if (!database) {
        ValdrennStorage.failed('this browser keeps no data for the page (IndexedDB is missing or refused)');
        return;
      }
      return Promise.all([ValdrennStorage.all('files'), ValdrennStorage.all('pieces')]).then(function(both) {
        var files = both[0], pieces = both[1];
        Object.keys(files).forEach(function(path) {
          var record = files[path], parts = [], size = 0;
          for (var i = 0; i < record.pieces; i++) {
            var piece = pieces[path + '#' + i] || new Uint8Array(0);
            parts.push(piece);
            size += piece.length;
          }
          var contents = new Uint8Array(size), at = 0;
          parts.forEach(function(piece) {
            contents.set(piece, at);
            at += piece.length;
          });
          FS.mkdirTree(PATH.dirname(path));
          FS.writeFile(path, contents);
          FS.chmod(path, record.mode);
          ValdrennStorage.saved[path] = {mode: record.mode, pieces: parts};
        });
      });
    });
  },

  // Every regular file below `folder`, by path.
  files: function(folder, found) {
    FS.readdir(folder).forEach(function(name) {
      if (name === '.' || name === '..') return;
      var path = folder + '/' + name, mode = FS.stat(path).mode;
      if (FS.isDir(mode))
        ValdrennStorage.files(path, found);
      else if (FS.isFile(mode))
        found[path] = mode;
    });
    return found;
  },

  same: function(a, b) {
    if (!a || a.length !== b.length) return false;
    for (var i = 0; i < a.length; i++)
      if (a[i] !== b[i]) return false;
    return true;
  },

  // Writes what changed in the folder since the last snapshot, all of it in one transaction.
  snapshot: function() {
    ValdrennStorage.scheduled = false;
    var database = ValdrennStorage.database;
    if (!database) return;
    var now = ValdrennStorage.files(VALDRENN_DATA_FOLDER, {}), saved = ValdrennStorage.saved;
    var fileWrites = {}, pieceWrites = {}, pieceDeletes = [], fileDeletes = [];
    Object.keys(now).forEach(function(path) {
      var contents = FS.readFile(path), before = saved[path], pieces = [];
      var count = Math.max(1, Math.ceil(contents.length / ValdrennStorage.CHUNK));
      for (var i = 0; i < count; i++) {
        var piece = contents.slice(i * ValdrennStorage.CHUNK, (i + 1) * ValdrennStorage.CHUNK);
        pieces.push(piece);
        if (!before || !ValdrennStorage.same(before.pieces[i], piece)) pieceWrites[path + '#' + i] = piece;
      }
      if (before)
        for (var j = count; j < before.pieces.length; j++) pieceDeletes.push(path + '#' + j);
      if (!before || before.mode !== now[path] || before.pieces.length !== count) {
        fileWrites[path] = {mode: now[path], pieces: count};
      }
      saved[path] = {mode: now[path], pieces: pieces};
    });
    Object.keys(saved).forEach(function(path) {
      if (now[path] !== undefined) return;
      for (var j = 0; j < saved[path].pieces.length; j++) pieceDeletes.push(path + '#' + j);
      fileDeletes.push(path);
      delete saved[path];
    });
    if (!Object.keys(fileWrites).length && !Object.keys(pieceWrites).length && !pieceDeletes.length) return;
    var transaction = database.transaction(['files', 'pieces'], 'readwrite', {durability: 'strict'});
    var files = transaction.objectStore('files'), pieces = transaction.objectStore('pieces');
    Object.keys(fileWrites).forEach(function(path) {
      files.put(fileWrites[path], path);
    });
    Object.keys(pieceWrites).forEach(function(key) {
      pieces.put(pieceWrites[key], key);
    });
    pieceDeletes.forEach(function(key) {
      pieces.delete(key);
    });
    fileDeletes.forEach(function(path) {
      files.delete(path);
    });
    transaction.onabort = function() {
      ValdrennStorage.failed(String(transaction.error));
    };
  },

  // Nothing the game does from now on is kept: the player is told (the game itself cannot know).
  failed: function(why) {
    err('valdrenn: the data folder was not stored: ' + why);
    if (Module.onStorageFailed) Module.onStorageFailed(why);
  },

  // A snapshot once the task that made a file durable is over (a file write and the folder's sync come in turn).
  schedule: function() {
    if (ValdrennStorage.scheduled) return;
    ValdrennStorage.scheduled = true;
    setTimeout(ValdrennStorage.snapshot, 0);
  },
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  ENV.VALDRENN_CONTENT_DIR = '/content';
  ENV.VALDRENN_FONT_DIR = '/fonts';
  ENV.VALDRENN_DATA_DIR = VALDRENN_DATA_FOLDER;
  // The game's fsync (of a file, or of its folder after a rename) is where a change becomes durable.
  var sync = function(stream) {
    if (stream.path === VALDRENN_DATA_FOLDER || (stream.path || '').indexOf(VALDRENN_DATA_FOLDER + '/') === 0) {
      ValdrennStorage.schedule();
    }
    return 0;
  };
  MEMFS.stream_ops.fsync = sync;
  MEMFS.ops_table.dir.stream.fsync = sync;
  addEventListener('pagehide', ValdrennStorage.snapshot);

  // Browsers start a page's sound suspended until the player touches it. SDL resumes its audio on the first touchstart,
  // which does not count as that touch (the finger's lifting does), so on a phone it stayed silent.
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function(event) {
    document.addEventListener(event, function() {
      var audio = Module.SDL2 && Module.SDL2.audioContext;
      if (audio && audio.state === 'suspended') audio.resume();
    }, true);
  });

  addRunDependency('valdrenn-data');
  // One game at a time in a browser profile, as one process at a time holds a data folder: a second tab is told the
  // game is open elsewhere and does not start. The lock is held as long as the page lives.
  var start = function() {
    ValdrennStorage.load().then(
        function() {
          removeRunDependency('valdrenn-data');
        },
        function(error) {
          err('valdrenn: the stored data folder cannot be read: ' + error);
          if (Module.onBlocked) Module.onBlocked('The stored game data cannot be read: ' + error);
        });
  };
  if (!navigator.locks) return start();
  navigator.locks.request('valdrenn-data-folder', {ifAvailable: true}, function(lock) {
    if (!lock) {
      if (Module.onBlocked) Module.onBlocked('Valdrenn is already open in another tab or window of this browser.');
      return;
    }
    start();
    return new Promise(function() {});
  });
});
