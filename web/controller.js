// The phone controller of Splitslope. The game tells the page which view to
// show ({"show_view_id": "view-5 blue master"}), with the modes its menu offers
// ("modes") and the tutorial's lesson ("objective"); the page sends every press
// and release of a control as {"element": name, "data": {"pressed": bool}}.
'use strict';

(() => {
  const TOKEN_KEY = 'splitslope.token';
  const NICKNAME_KEY = 'splitslope.nickname';
  const COLOURS = ['magenta', 'green', 'blue', 'orange'];
  const NICKNAME_MAX = 16;
  const KEEP_ALIVE_MS = 4000;
  const SILENCE_LIMIT_MS = 12000;
  const RECONNECT_MIN_MS = 250;
  const RECONNECT_MAX_MS = 5000;
  const HAPTIC_MS = 12;

  // --- Storage (a page that refuses it plays as a guest) ---------------------

  const storage = (() => {
    try {
      const probe = '__splitslope_probe__';
      window.localStorage.setItem(probe, probe);
      window.localStorage.removeItem(probe);
      return window.localStorage;
    } catch (error) {
      return null;
    }
  })();
  const load = (key) => (storage ? storage.getItem(key) || '' : '');
  const save = (key, value) => {
    if (!storage) return;
    try {
      storage.setItem(key, value);
    } catch (error) {
      // Full or revoked storage: the page plays on without remembering.
    }
  };

  // --- Labels in the phone's language --------------------------------------

  let labels = {};

  function pickLanguage(table) {
    const wanted = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || 'en'];
    for (const tag of wanted) {
      const lower = String(tag).toLowerCase();
      if (table[lower]) return lower;
      const base = lower.split('-')[0];
      if (table[base]) return base;
    }
    return 'en';
  }

  function label(key, fallback) {
    return Object.prototype.hasOwnProperty.call(labels, key) ? labels[key] : fallback;
  }

  function applyLabels(root) {
    for (const node of root.querySelectorAll('[data-label]')) {
      if (!node.dataset.english) node.dataset.english = node.textContent;
      node.textContent = label(node.dataset.label, node.dataset.english);
    }
    for (const node of root.querySelectorAll('[data-aria-label]')) {
      if (!node.dataset.englishAria) node.dataset.englishAria = node.getAttribute('aria-label') || '';
      node.setAttribute('aria-label', label(node.dataset.ariaLabel, node.dataset.englishAria));
    }
  }

  async function loadLabels() {
    try {
      const response = await fetch('labels.json', { cache: 'no-cache' });
      const table = await response.json();
      const language = pickLanguage(table);
      labels = Object.assign({}, table.en || {}, table[language] || {});
      document.documentElement.lang = language;
    } catch (error) {
      labels = {};
    }
    applyLabels(document);
    showConnection(connection);
  }

  // --- Views -----------------------------------------------------------------

  const body = document.body;
  const viewSections = Array.from(document.querySelectorAll('[data-view]'));
  const joinSection = document.getElementById('join');
  const replacedSection = document.getElementById('replaced');
  const refusedSection = document.getElementById('refused');
  const refusalNode = document.getElementById('refusal');
  let currentView = '';
  let shownOverlay = null; // the join form, the replaced or the refused notice, when shown

  function showSection(section) {
    for (const node of viewSections) node.hidden = node !== section;
    joinSection.hidden = section !== joinSection;
    replacedSection.hidden = section !== replacedSection;
    refusedSection.hidden = section !== refusedSection;
  }

  // Out of the game: no seat colour, no Host badge, no view of its own.
  function leaveGameLook() {
    body.dataset.color = '';
    body.classList.remove('master');
    currentView = '';
    forgetHeldControls();
    updateWakeLock();
  }

  // "view-5 blue master" → view id, colour word, master flag.
  function parseView(text) {
    const words = String(text).trim().split(/\s+/);
    return {
      id: words[0] || '',
      colour: words.find((word) => COLOURS.includes(word)) || '',
      master: words.includes('master'),
    };
  }

  function showView(text) {
    const view = parseView(text);
    body.dataset.color = view.colour;
    body.classList.toggle('master', view.master);
    if (view.id !== currentView) {
      forgetHeldControls();
      currentView = view.id;
    }
    let section = viewSections.find((node) => node.dataset.view === view.id);
    if (!section) {
      console.warn('Splitslope: unknown view', view.id);
      section = viewSections.find((node) => node.dataset.view === 'view-1');
    }
    if (!shownOverlay) showSection(section);
    updateWakeLock();
  }

  // --- The mode menu and the lesson line ----------------------------------------

  const modeChoices = Array.from(document.querySelectorAll('.modes .mode'));
  const lessonNode = document.getElementById('lesson');
  const lessonText = document.getElementById('lesson-text');

  // The game's list of its modes: [{"control", "mode", "unavailable"?}] as JSON text. A
  // mode the game does not have is not offered; one that cannot start now is greyed, with
  // the game's reason under it. A list that does not parse leaves the menu as it was.
  function showModes(text) {
    let offered = null;
    try {
      offered = JSON.parse(text);
    } catch (error) {
      return;
    }
    if (!Array.isArray(offered)) return;
    const byControl = new Map();
    for (const entry of offered) {
      if (entry && typeof entry.control === 'string') byControl.set(entry.control, entry);
    }
    for (const choice of modeChoices) {
      const button = choice.querySelector('[data-control]');
      const why = choice.querySelector('.why');
      const entry = byControl.get(button.dataset.control);
      choice.hidden = !entry;
      const reason = entry && typeof entry.unavailable === 'string' ? entry.unavailable : '';
      button.disabled = reason !== '';
      why.textContent = reason;
    }
  }

  // The tutorial's lesson on the riding page; an empty text takes it away.
  function showLesson(text) {
    lessonText.textContent = text;
    lessonNode.hidden = text === '';
  }

  // --- Controls --------------------------------------------------------------

  let socket = null;
  // Pointers holding each pressed control; a control is down while any holds it.
  const held = new Map();

  function send(message) {
    if (socket && socket.readyState === WebSocket.OPEN) socket.send(JSON.stringify(message));
  }

  function setPressed(button, pressed) {
    button.classList.toggle('down', pressed);
    if (pressed && navigator.vibrate) navigator.vibrate(HAPTIC_MS);
    send({ element: button.dataset.control, data: { pressed } });
  }

  function press(button, pointer) {
    if (button.disabled) return;
    let pointers = held.get(button);
    if (!pointers) {
      pointers = new Set();
      held.set(button, pointers);
    }
    const wasDown = pointers.size > 0;
    pointers.add(pointer);
    if (!wasDown) setPressed(button, true);
  }

  function release(button, pointer) {
    const pointers = held.get(button);
    if (!pointers || !pointers.delete(pointer)) return;
    if (pointers.size === 0) {
      held.delete(button);
      setPressed(button, false);
    }
  }

  // A new view starts with nothing held (the game clears held input on every
  // view change); a finger still down from the old view sends no release, so it
  // cannot act in the new state.
  function forgetHeldControls() {
    for (const button of held.keys()) button.classList.remove('down');
    held.clear();
  }

  function bindControl(button) {
    button.addEventListener('pointerdown', (event) => {
      if (event.pointerType === 'mouse' && event.button !== 0) return;
      event.preventDefault();
      try {
        button.setPointerCapture(event.pointerId);
      } catch (error) {
        // Synthetic pointers cannot be captured; the release still arrives.
      }
      press(button, event.pointerId);
    });
    const up = (event) => release(button, event.pointerId);
    button.addEventListener('pointerup', up);
    button.addEventListener('pointercancel', up);
    button.addEventListener('lostpointercapture', up);
    button.addEventListener('contextmenu', (event) => event.preventDefault());
    button.addEventListener('click', (event) => event.preventDefault());
    // Keyboards and switch access: Enter or Space hold the control.
    button.addEventListener('keydown', (event) => {
      if ((event.key === 'Enter' || event.key === ' ') && !event.repeat) {
        event.preventDefault();
        press(button, 'key');
      }
    });
    button.addEventListener('keyup', (event) => {
      if (event.key === 'Enter' || event.key === ' ') release(button, 'key');
    });
  }

  for (const button of document.querySelectorAll('[data-view] [data-control]')) bindControl(button);
  document.addEventListener('contextmenu', (event) => event.preventDefault());
  document.addEventListener('dblclick', (event) => event.preventDefault());
  document.addEventListener('gesturestart', (event) => event.preventDefault());

  // --- Connection --------------------------------------------------------------

  const statusNode = document.getElementById('status');
  const playerNode = document.getElementById('player');
  let connection = 'idle';
  let attempts = 0;
  let reconnectTimer = 0;
  let keepAliveTimer = 0;
  let lastHeard = 0;
  let nickname = '';

  const statusLabels = {
    idle: ['status_idle', 'Not in the game yet'],
    connecting: ['status_connecting', 'Connecting…'],
    full: ['status_full', 'The game is full'],
    refused: ['status_refused', 'Not let in'],
    connected: ['status_connected', 'Connected'],
    offline: ['status_offline', 'Reconnecting…'],
    replaced: ['status_replaced', 'Playing elsewhere'],
  };

  function showConnection(state) {
    connection = state;
    body.dataset.connection = state;
    const [key, english] = statusLabels[state];
    statusNode.dataset.label = key;
    statusNode.dataset.english = english;
    statusNode.textContent = label(key, english);
  }

  function connect() {
    clearTimeout(reconnectTimer);
    reconnectTimer = 0;
    if (socket) return;
    if (connection !== 'full') showConnection(attempts === 0 ? 'connecting' : 'offline');
    const scheme = location.protocol === 'https:' ? 'wss://' : 'ws://';
    const ws = new WebSocket(scheme + location.host + '/ws');
    socket = ws;
    ws.addEventListener('open', () => {
      lastHeard = Date.now();
      const hello = { nickname, storage: storage !== null };
      const token = load(TOKEN_KEY);
      if (token) hello.token = token;
      ws.send(JSON.stringify({ hello }));
      keepAliveTimer = setInterval(keepAlive, KEEP_ALIVE_MS);
    });
    ws.addEventListener('message', (event) => {
      lastHeard = Date.now();
      let message = null;
      try {
        message = JSON.parse(event.data);
      } catch (error) {
        return;
      }
      if (message && typeof message === 'object') receive(message);
    });
    let opened = false;
    ws.addEventListener('open', () => {
      opened = true;
    });
    ws.addEventListener('close', (event) => {
      if (socket !== ws) return;
      socket = null;
      clearInterval(keepAliveTimer);
      forgetHeldControls();
      if (connection === 'replaced') return;
      if (event.code === CLOSE_TRY_AGAIN_LATER) {
        showFull();
      } else if (REFUSING_CLOSE_CODES.includes(event.code) || event.reason === 'invalid hello') {
        showRefused(event.code, event.reason);
      } else if (!opened) {
        askWhyRefused();
      } else {
        showConnection('offline');
        scheduleReconnect();
      }
    });
  }

  // The game closes with these when this page sent what it cannot take: trying
  // again would only repeat it, so the phone says why and waits for the player.
  const CLOSE_TRY_AGAIN_LATER = 1013;
  const REFUSING_CLOSE_CODES = [1007, 1009];
  const refusalLabels = {
    1007: ['refused_invalid', 'This page sent something the game does not understand. Reload the page.'],
    1009: ['refused_too_big', 'This page sent more than the game accepts. Reload the page.'],
    'invalid hello': ['refused_invalid', 'This page sent something the game does not understand. Reload the page.'],
    403: ['refused_origin', 'Open the controller at the address the game shows on the screen.'],
  };

  function showRefused(code, reason) {
    const [key, english] = refusalLabels[reason] || refusalLabels[code] || ['', String(reason || code)];
    refusalNode.dataset.label = key;
    refusalNode.dataset.english = english;
    refusalNode.textContent = key ? label(key, english) : english;
    leaveGameLook();
    showConnection('refused');
    shownOverlay = refusedSection;
    showSection(refusedSection);
  }

  // Every player's place is taken: say so and keep trying, a place may come free.
  function showFull() {
    showRefused(0, 'the game is full');
    refusalNode.dataset.label = 'refused_full';
    refusalNode.dataset.english = 'All the places are taken. The phone gets in as soon as one comes free.';
    refusalNode.textContent = label(refusalNode.dataset.label, refusalNode.dataset.english);
    showConnection('full');
    scheduleReconnect();
  }

  // A socket refused before it opened tells the page nothing; the game answers
  // the same address with the reason.
  async function askWhyRefused() {
    try {
      const response = await fetch('/ws', { cache: 'no-store' });
      if (response.status === 503) {
        showFull();
        return;
      }
      if (response.status === 403) {
        showRefused(403, '');
        return;
      }
    } catch (error) {
      // The game is not there at all: reconnect as usual.
    }
    showConnection('offline');
    scheduleReconnect();
  }

  function scheduleReconnect() {
    if (reconnectTimer) return;
    const base = Math.min(RECONNECT_MAX_MS, RECONNECT_MIN_MS * 2 ** attempts);
    attempts += 1;
    reconnectTimer = setTimeout(connect, base * (0.75 + Math.random() * 0.5));
  }

  // Pings keep the connection honest: a phone that slept or changed networks
  // notices the silence and connects again.
  function keepAlive() {
    if (!socket) return;
    if (Date.now() - lastHeard > SILENCE_LIMIT_MS) {
      socket.close();
      return;
    }
    send({ ping: Date.now() % 1e9 });
  }

  function receive(message) {
    if (message.welcome && typeof message.welcome === 'object') {
      attempts = 0;
      const welcome = message.welcome;
      if (typeof welcome.token === 'string') save(TOKEN_KEY, welcome.token);
      if (typeof welcome.nickname === 'string') playerNode.textContent = welcome.nickname;
      body.dataset.deviceId = String(welcome.device_id);
      if (shownOverlay === refusedSection) {
        shownOverlay = null;
        showSection(viewSections.find((node) => node.dataset.view === 'view-1'));
      }
      showConnection('connected');
      if (!currentView) showView('view-1');
    }
    if (message.replaced === true) {
      leaveGameLook();
      showConnection('replaced');
      shownOverlay = replacedSection;
      showSection(replacedSection);
      return;
    }
    // What goes with a view comes first, so the view never shows stale choices.
    if (typeof message.modes === 'string') showModes(message.modes);
    if (typeof message.objective === 'string') showLesson(message.objective);
    if (typeof message.show_view_id === 'string') showView(message.show_view_id);
  }

  function reconnectNow() {
    if (!socket && connection !== 'replaced') {
      attempts = 0;
      connect();
    }
  }
  window.addEventListener('online', reconnectNow);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') {
      reconnectNow();
      updateWakeLock();
    }
  });

  document.querySelector('[data-page="try-again"]').addEventListener('click', () => {
    shownOverlay = null;
    attempts = 0;
    showSection(viewSections.find((node) => node.dataset.view === 'view-1'));
    connect();
  });

  document.querySelector('[data-page="play-here"]').addEventListener('click', () => {
    shownOverlay = null;
    attempts = 0;
    showConnection('connecting');
    showSection(viewSections.find((node) => node.dataset.view === (currentView || 'view-1')));
    connect();
  });

  // --- Joining -------------------------------------------------------------------

  const form = document.getElementById('join-form');
  const nameInput = form.elements.nickname;

  function cleanNickname(text) {
    return Array.from(String(text).replace(/\s+/g, ' ').trim()).slice(0, NICKNAME_MAX).join('');
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const name = cleanNickname(nameInput.value);
    if (!name) {
      nameInput.focus();
      return;
    }
    nickname = name;
    save(NICKNAME_KEY, name);
    nameInput.blur();
    shownOverlay = null;
    showSection(viewSections.find((node) => node.dataset.view === 'view-1'));
    connect();
  });

  // --- Full screen and wake lock ---------------------------------------------------

  const fullscreenButton = document.querySelector('[data-page="fullscreen"]');
  const root = document.documentElement;
  if (!root.requestFullscreen) {
    fullscreenButton.hidden = true;
  }
  fullscreenButton.addEventListener('click', async () => {
    try {
      if (document.fullscreenElement) {
        await document.exitFullscreen();
        return;
      }
      await root.requestFullscreen({ navigationUI: 'hide' });
      if (screen.orientation && screen.orientation.lock) await screen.orientation.lock('landscape');
    } catch (error) {
      // Refused (or no orientation lock): the page works as it is.
    }
  });

  // The screen stays on while the player rides (the view carries a seat colour).
  // Browsers offer the lock only on secure pages; elsewhere this does nothing.
  let wakeLock = null;
  async function updateWakeLock() {
    const wanted = body.dataset.color !== '' && document.visibilityState === 'visible';
    if (!('wakeLock' in navigator)) return;
    try {
      if (wanted && !wakeLock) {
        wakeLock = await navigator.wakeLock.request('screen');
        wakeLock.addEventListener('release', () => {
          wakeLock = null;
        });
      } else if (!wanted && wakeLock) {
        const lock = wakeLock;
        wakeLock = null;
        await lock.release();
      }
    } catch (error) {
      wakeLock = null;
    }
  }

  // --- Start -----------------------------------------------------------------------

  loadLabels();
  nickname = cleanNickname(load(NICKNAME_KEY));
  if (nickname) {
    showSection(viewSections.find((node) => node.dataset.view === 'view-1'));
    connect();
  } else {
    shownOverlay = joinSection;
    showSection(joinSection);
  }
})();
