// The page around the game. It turns the query string into the game's command
// line, keeps the progress store in IndexedDB, shows the loading bar, and, at
// the end of an automated run, puts the result in <pre id="hayride-result">
// and sets the title to "hayride: done".
//   ?quest=Level1  ?scene=Sandbox  ?replay=replays/Level0-win.json  ?frames=N
//   ?store=NAME (the progress store's name, "main" by default)  ?fresh (empty it first,
//   once: the address drops it, so a reload keeps what the run saved)
//   ?dump (write the engine's state at the end too, into window.hayrideDump)
'use strict';
(function () {
  const query = new URLSearchParams(location.search);
  const args = [];
  for (const name of ['scene', 'quest', 'frames', 'frame-time', 'ad-fill', 'monkey']) {
    if (query.has(name)) args.push('--' + name, query.get(name));
  }
  if (query.has('debug-draw')) args.push('--debug-draw');
  const store = '/stores/' + (query.get('store') || 'main').replace(/[^A-Za-z0-9_-]/g, '_');
  args.push('--data-dir', store);
  const replay = query.get('replay');
  if (replay !== null) args.push('--replay', '/run/replay.json');
  const automated = replay !== null || query.has('frames') || query.has('monkey');
  // An automated run ends itself and repeats exactly, as a headless one does on the desktop.
  if (automated) args.push('--result', '/run/result.json', '--ends-itself');
  if (query.has('headless')) args.push('--headless');
  if (query.has('dump')) args.push('--dump', '/run/dump.json');

  const bar = document.getElementById('loading-bar');
  const text = document.getElementById('loading-text');
  const log = [];
  window.hayrideLog = log;

  function fail(message) {
    text.textContent = message;
    document.title = 'hayride: failed';
    console.error('hayride: ' + message);
  }

  // The store's files come out of IndexedDB before the game starts; ?fresh
  // empties them (and IndexedDB with them).
  function openStore() {
    FS.mkdirTree(store);
    FS.mount(IDBFS, {}, store);
    Module.addRunDependency('store');
    FS.syncfs(true, function (error) {
      if (error) console.error('hayride: the progress store could not be read: ' + error);
      if (query.has('fresh')) {
        for (const name of FS.readdir(store)) {
          if (name !== '.' && name !== '..') FS.unlink(store + '/' + name);
        }
        // Once: a reload of the page keeps what this run saved.
        const kept = new URLSearchParams(location.search);
        kept.delete('fresh');
        history.replaceState(null, '', location.pathname + (kept.toString() ? '?' + kept : ''));
        FS.syncfs(false, function () { Module.removeRunDependency('store'); });
      } else {
        Module.removeRunDependency('store');
      }
    });
  }

  function fetchReplay() {
    FS.mkdirTree('/run');
    if (replay === null) return;
    Module.addRunDependency('replay');
    fetch(replay).then(function (response) {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      return response.text();
    }).then(function (body) {
      FS.writeFile('/run/replay.json', body);
      Module.removeRunDependency('replay');
    }).catch(function (error) { fail('the replay ' + replay + ' could not be fetched: ' + error.message); });
  }

  function readRunFile(name) {
    try { return FS.readFile(name, {encoding: 'utf8'}); } catch (e) { return null; }
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    preRun: [openStore, fetchReplay],
    print: function (line) { log.push(line); console.log(line); },
    printErr: function (line) { log.push(line); console.warn(line); },
    // "Downloading data... (12/345)" while the asset package arrives.
    setStatus: function (status) {
      const m = status.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
      if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])) + '%';
      if (status) text.textContent = status.replace(/\s*\(.*\)$/, '…');
    },
    onRuntimeInitialized: function () {
      bar.style.width = '100%';
      window.hayrideStartMs = performance.now();
    },
    // The loading screen stays until the game has drawn; the time since navigation is kept.
    onFirstFrame: function () {
      document.getElementById('loading').style.display = 'none';
      window.hayrideFirstFrameMs = performance.now();
    },
    // The run has ended (an automated run, or the game could not start).
    onRunEnd: function (status) {
      const result = readRunFile('/run/result.json');
      window.hayrideDump = readRunFile('/run/dump.json');
      window.hayrideStatus = status;
      window.hayrideEndMs = performance.now();
      const pre = document.getElementById('hayride-result');
      pre.textContent = result === null ? '' : result;
      pre.hidden = !automated;
      document.title = status === 0 ? 'hayride: done' : 'hayride: failed';
    },
  };
  window.addEventListener('error', function (e) { fail(String(e.message)); });

  if ('serviceWorker' in navigator && !automated && location.protocol !== 'file:') {
    navigator.serviceWorker.register('service-worker.js').catch(function () {});
  }
})();
