// The Snackora page's start-up, run by the generated snackora.js before main():
//   1. one tab at a time: the page takes the browser's lock on the game's saves (Web Locks; a
//      BroadcastChannel question where the page has none). A second tab says that the game is
//      open elsewhere, and its game never starts: it reads and writes nothing;
//   2. the data folder /snackora is IndexedDB (Emscripten's IDBFS), read in before main();
//   3. every save the game finishes (a file renamed into place, or a file removed, under
//      /snackora) is written through to IndexedDB at once; saves that come while one is on
//      the way are written together right after it.
// Command-line options come from the address: ?arg=--dev&arg=--seed&arg=1.
var SNACKORA_DATA = '/snackora';

Module['arguments'] = (function() {
  var args = ['--data-dir', SNACKORA_DATA];
  try {
    new URLSearchParams(location.search).getAll('arg').forEach(function(a) { args.push(a); });
  } catch (e) {}
  return args.concat(Module['arguments'] || []);
})();

Module['snackoraSaves'] = {written: 0, pending: false, busy: false, errors: 0};

function snackoraTakeTheTab(then) {
  var name = 'snackora-saves';
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request(name, {ifAvailable: true}, function(lock) {
      if (!lock) {
        then(false);
        return undefined;
      }
      then(true);
      return new Promise(function() {});  // held as long as the page lives
    });
    return;
  }
  // Without Web Locks (an address that is not a secure context): ask the other tabs.
  if (typeof BroadcastChannel === 'undefined') {
    then(true);
    return;
  }
  var channel = new BroadcastChannel(name), answered = false;
  channel.onmessage = function(e) {
    if (e.data === 'anyone?' && Module['snackoraOwnsTheSaves']) channel.postMessage('here');
    if (e.data === 'here') answered = true;
  };
  channel.postMessage('anyone?');
  setTimeout(function() {
    if (!answered) Module['snackoraOwnsTheSaves'] = true;
    then(!answered);
  }, 300);
}

function snackoraSyncSaves() {
  var s = Module['snackoraSaves'];
  if (s.busy) {
    s.pending = true;
    return;
  }
  s.busy = true;
  s.pending = false;
  FS.syncfs(false, function(err) {
    s.busy = false;
    if (err) {
      if (s.errors++ === 0) console.error('Web: the saves could not be written to IndexedDB: ' + err);
    } else {
      s.written++;
    }
    if (s.pending) snackoraSyncSaves();
  });
}

function snackoraWatchSaves() {
  var inData = function(path) { return typeof path === 'string' && path.indexOf(SNACKORA_DATA + '/') === 0; };
  ['rename', 'unlink', 'rmdir'].forEach(function(op) {
    var original = FS[op];
    FS[op] = function(a, b) {
      var result = original.apply(FS, arguments);
      if (inData(a) || inData(b)) snackoraSyncSaves();
      return result;
    };
  });
}

Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function() {
  addRunDependency('snackora-saves');
  snackoraTakeTheTab(function(mine) {
    if (!mine) {
      var text = 'Snackora is already open in another tab or window of this browser. One game at a time can use ' +
                 'its saves: close the other one, then reload this page.';
      console.log('Web: the game is open elsewhere; this page writes nothing.');
      if (Module['snackoraShowMessage']) Module['snackoraShowMessage']('Snackora is open elsewhere', text);
      return;  // the dependency stays: this page's game never starts
    }
    FS.mkdir(SNACKORA_DATA);
    FS.mount(IDBFS, {}, SNACKORA_DATA);
    FS.syncfs(true, function(err) {
      if (err) console.error('Web: the saves could not be read from IndexedDB: ' + err);
      snackoraWatchSaves();
      removeRunDependency('snackora-saves');
    });
  });
});
