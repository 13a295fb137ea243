// The controller page in a real (headless) browser against the real network
// service of a stand-in game (server/ControllerPageServer.cpp): joining, views,
// presses, translations and reconnecting. Run by ctest (label "browser").
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { TIMEOUT, GameProcess, chromium, chromiumPath, joinGame, openPhoneAt, webRoot } from './harness.mjs';

const serverPath = process.env.SPLITSLOPE_PAGE_SERVER;
assert.ok(serverPath, 'run through ctest (SPLITSLOPE_PAGE_SERVER)');

let game;
let browser;
let url;
const pageErrors = [];

before(async () => {
  game = new GameProcess(serverPath, [webRoot]);
  const listening = await game.waitFor((e) => e.event === 'listening');
  url = `http://127.0.0.1:${listening.port}/`;
  browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args: ['--no-sandbox'] });
});

after(async () => {
  if (browser) await browser.close();
  if (game) await game.stop();
});

const openPhone = (locale) => openPhoneAt(browser, url, pageErrors, locale);
const join = (page, typed, nickname) => joinGame(game, page, typed, nickname);

// Pictures of the page for a person to look at, when SPLITSLOPE_PAGE_SHOTS names a folder.
const shot = async (page, name) => {
  if (process.env.SPLITSLOPE_PAGE_SHOTS) await page.screenshot({ path: `${process.env.SPLITSLOPE_PAGE_SHOTS}/${name}.png` });
};
const visibleView = (page) => page.locator('[data-view]:visible').getAttribute('data-view');
const isVisible = (page, view) => page.locator(`[data-view="${view}"]`).waitFor({ state: 'visible', timeout: TIMEOUT });

test('a first visit joins with a name, gets an account and shows the views the game sends', async () => {
  const { context, page } = await openPhone();
  await page.locator('#join').waitFor({ state: 'visible' });
  assert.equal(await page.locator('#status').innerText(), 'Not in the game yet', 'nothing connects before Join');
  const joined = await join(page, '  Ann  ');
  assert.match(joined.uuid, /^[0-9a-f]{8}-[0-9a-f]{4}-5[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  assert.equal(joined.master, joined.device, 'the first phone leads the menus');

  const token = await page.evaluate(() => localStorage.getItem('splitslope.token'));
  assert.match(token, /^[0-9a-f]{64}$/, 'the page keeps a 256-bit token');
  assert.ok(!(await page.locator('body').innerText()).includes(token), 'the token is never shown');
  await isVisible(page, 'view-1');
  assert.equal(await page.locator('#status').innerText(), 'Connected');

  game.view(joined.device, 'view-14 master');
  await isVisible(page, 'view-14');
  assert.equal(await visibleView(page), 'view-14');
  assert.ok(await page.locator('body.master').count(), 'styled as master');

  const from = game.events.length;
  await page.locator('[data-control="button_start_game"]').tap();
  const down = await game.waitFor((e) => e.event === 'message', from);
  const up = await game.waitFor((e) => e.event === 'message' && e !== down, from);
  assert.deepEqual(down, { event: 'message', device: joined.device, data: { element: 'button_start_game', data: { pressed: true } } });
  assert.deepEqual(up.data, { element: 'button_start_game', data: { pressed: false } });
  await context.close();
});

test('every view offers the controls the game reacts to there', async () => {
  const { context, page } = await openPhone();
  const joined = await join(page, 'Views');
  const views = {
    'view-2': ['button_mode_single_race', 'button_mode_cup', 'button_mode_tutorial', 'button_mode_timeattack'],
    'view-3': ['button_mapChangeLeft', 'button_mapChangeRight', 'button_confirmMap', 'button_back'],
    'view-30': ['button_cupChangeLeft', 'button_cupChangeRight', 'button_confirmCup', 'button_back_cup'],
    'view-4': ['button_chrChangeLeft', 'button_chrChangeRight', 'button_colChangeLeft', 'button_colChangeRight',
      'button_brdChangeLeft', 'button_brdChangeRight', 'button_ready', 'button_lobbyBack'],
    'view-11': ['button_unready', 'button_lobbyBack'],
    'view-14': ['button_start_game'],
    'view-5': ['button_left', 'button_right', 'button_jump', 'button_trick', 'button_reset', 'button_pause'],
    'view-9': ['button_skip'],
    'view-10': ['button_restart', 'button_exitmode'],
    'view-21': ['button_unpause', 'button_exitgame'],
    'view-22': ['button_unpause2'],
    'view-0': [], 'view-1': [], 'view-13': [], 'view-20': [],
  };
  for (const [view, controls] of Object.entries(views)) {
    game.view(joined.device, `${view} green master`);
    await isVisible(page, view);
    const shown = await page.locator(`[data-view="${view}"] [data-control]:visible`)
      .evaluateAll((nodes) => nodes.map((n) => n.dataset.control));
    assert.deepEqual(shown.sort(), [...controls].sort(), view);
    for (const control of controls) {
      const box = await page.locator(`[data-view="${view}"] [data-control="${control}"]`).boundingBox();
      assert.ok(box.width >= 44 && box.height >= 44, `${view} ${control} is big enough to hit`);
    }
  }
  // A view id the page does not know waits like "view-1".
  game.view(joined.device, 'view-7 green');
  await isVisible(page, 'view-1');
  // Not the master: the lobby's leave button is the master's.
  game.view(joined.device, 'view-4 orange');
  await page.locator('body[data-color="orange"]:not(.master)').waitFor();
  assert.equal(await page.locator('[data-view="view-4"] [data-control="button_lobbyBack"]').isVisible(), false);
  await context.close();
});

test('riding: held controls send press and release, several at once', async () => {
  const { context, page } = await openPhone();
  const joined = await join(page, 'Rider');
  game.view(joined.device, 'view-5 blue');
  await isVisible(page, 'view-5');
  assert.equal(await page.locator('body').getAttribute('data-color'), 'blue');

  const from = game.events.length;
  const left = await page.locator('[data-control="button_left"]').boundingBox();
  const jump = await page.locator('[data-control="button_jump"]').boundingBox();
  const point = (box, id) => ({ pointerId: id, pointerType: 'touch', isPrimary: id === 1, bubbles: true,
    clientX: box.x + box.width / 2, clientY: box.y + box.height / 2 });
  await page.locator('[data-control="button_left"]').dispatchEvent('pointerdown', point(left, 1));
  await page.locator('[data-control="button_jump"]').dispatchEvent('pointerdown', point(jump, 2));
  await page.locator('[data-control="button_jump"]').dispatchEvent('pointerup', point(jump, 2));
  await page.locator('[data-control="button_left"]').dispatchEvent('pointerup', point(left, 1));
  const sent = [];
  for (let i = 0; i < 4; ++i) {
    const next = await game.waitFor((e) => e.event === 'message' && !sent.includes(e), from);
    sent.push(next);
  }
  assert.deepEqual(sent.map((e) => [e.data.element, e.data.data.pressed]), [
    ['button_left', true], ['button_jump', true], ['button_jump', false], ['button_left', false]]);
  await context.close();
});

test('riding keeps the screen on, a press ticks, and the page goes full screen on request', async () => {
  const { context, page } = await openPhoneAt(browser, 'about:blank', pageErrors);
  // The phone's vibration, wake lock and full screen, recorded.
  await context.addInitScript(() => {
    window.phoneCalls = [];
    Object.defineProperty(navigator, 'vibrate', { value: (ms) => window.phoneCalls.push(`vibrate ${ms}`) > 0 });
    Object.defineProperty(navigator, 'wakeLock', { value: { request: async (type) => {
      window.phoneCalls.push(`lock ${type}`);
      const sentinel = new EventTarget();
      sentinel.release = async () => {
        window.phoneCalls.push('release');
        sentinel.dispatchEvent(new Event('release'));
      };
      return sentinel;
    } } });
    Element.prototype.requestFullscreen = async () => window.phoneCalls.push('fullscreen');
  });
  await page.goto(url);
  const joined = await join(page, 'Eve');
  const calls = () => page.evaluate(() => window.phoneCalls);
  const called = (text) => page.waitForFunction((t) => window.phoneCalls.includes(t), text, { timeout: TIMEOUT });

  game.view(joined.device, 'view-1');
  await isVisible(page, 'view-1');
  assert.deepEqual(await calls(), [], 'no lock while waiting without a seat');
  game.view(joined.device, 'view-5 green');
  await isVisible(page, 'view-5');
  await called('lock screen');
  await page.locator('[data-control="button_jump"]').tap();
  await called('vibrate 12');
  game.view(joined.device, 'view-1');
  await called('release');
  await page.locator('[data-page="fullscreen"]').tap();
  await called('fullscreen');
  assert.equal((await calls()).filter((c) => c === 'lock screen').length, 1, 'one lock for the ride');
  await context.close();
});

test('a page that refuses storage plays as a guest and asks for the name every time', async () => {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
  await context.addInitScript(() => {
    Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('denied', 'SecurityError'); } });
  });
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
  await page.goto(url);
  const joined = await join(page, 'Guest');
  assert.equal(joined.uuid, '', 'no account');
  await page.reload();
  await page.locator('#join').waitFor({ state: 'visible' });
  await context.close();
});

test('labels follow the phone language, with English for the rest', async () => {
  const german = await openPhone('de-DE');
  await german.page.locator('[data-control="join"]:has-text("Mitspielen")').waitFor();
  await german.context.close();
  const finnish = await openPhone('fi-FI');
  await finnish.page.locator('[data-control="join"]:has-text("Join")').waitFor();
  await finnish.context.close();
});

test('a reload and a server restart keep the player: same account, new device', async () => {
  const { context, page } = await openPhone();
  const first = await join(page, 'Bo');

  let from = game.events.length;
  await page.reload();
  const again = await game.waitFor((e) => e.event === 'connect' && e.uuid === first.uuid, from);
  assert.equal(again.uuid, first.uuid);
  assert.equal(again.nickname, 'Bo', 'the name is remembered, no form on later visits');
  assert.notEqual(again.device, first.device);
  await game.waitFor((e) => e.event === 'disconnect' && e.device === first.device, from);
  assert.equal(await page.locator('#join').isVisible(), false);

  // The game goes away and comes back on the same port: the page reconnects by itself.
  from = game.events.length;
  game.send({ cmd: 'restart' });
  await game.waitFor((e) => e.event === 'listening', from);
  const back = await game.waitFor((e) => e.event === 'connect' && e.nickname === 'Bo', from);
  assert.equal(back.uuid, first.uuid);
  await page.locator('body[data-connection="connected"]').waitFor({ timeout: TIMEOUT });

  // A second phone is another player.
  const other = await openPhone();
  const second = await join(other.page, 'Cy');
  assert.notEqual(second.uuid, first.uuid);
  await other.context.close();
  await context.close();
});

test('the same account opened on a second page: the first one steps down', async () => {
  const { context, page } = await openPhone();
  const first = await join(page, 'Di');
  const twin = await context.newPage(); // same storage, so the same token
  const from = game.events.length;
  await twin.goto(url);
  const second = await game.waitFor((e) => e.event === 'connect', from);
  assert.equal(second.uuid, first.uuid);
  await page.locator('#replaced').waitFor({ state: 'visible' });
  assert.equal(await page.locator('#status').innerText(), 'Playing elsewhere');
  assert.equal(await page.locator('body.master').count(), 0, 'the old page shows no Host badge');
  assert.equal(await page.locator('.role').isVisible(), false);
  await shot(page, 'replaced');
  await page.waitForTimeout(600); // longer than the first reconnect delay
  assert.equal(game.events.slice(from).filter((e) => e.event === 'connect').length, 1, 'no tug of war');
  await context.close();
});

test('a full game says so, and lets the phone in once a place comes free', async () => {
  let from = game.events.length;
  game.send({ cmd: 'slots', phones: 1 });
  await game.waitFor((e) => e.event === 'listening', from);
  const first = await openPhone();
  await join(first.page, 'Eli');
  const second = await openPhone();
  await second.page.locator('#join').waitFor({ state: 'visible' });
  await second.page.locator('input[name="nickname"]').fill('Flo');
  from = game.events.length;
  await second.page.locator('[data-control="join"]').tap();
  await second.page.locator('#refused').waitFor({ state: 'visible', timeout: TIMEOUT });
  assert.equal(await second.page.locator('#status').innerText(), 'The game is full');
  assert.match(await second.page.locator('#refusal').innerText(), /places are taken/);
  await shot(second.page, 'full');
  await first.context.close();
  const flo = await game.waitFor((e) => e.event === 'connect' && e.nickname === 'Flo', from);
  assert.ok(flo.device > 0);
  await second.page.locator('body[data-connection="connected"]').waitFor({ timeout: TIMEOUT });
  assert.equal(await second.page.locator('#refused').isVisible(), false);
  await second.context.close();
  from = game.events.length;
  game.send({ cmd: 'slots', phones: 16 });
  await game.waitFor((e) => e.event === 'listening', from);
});

test('the mode menu offers only the modes the game has, all alike; one that cannot start says why', async () => {
  const { context, page } = await openPhone();
  const joined = await join(page, 'Modes');
  const offer = (modes) => game.send({
    cmd: 'message', device: joined.device,
    members: { modes: JSON.stringify(modes), show_view_id: `view-2 green master ${modes.length}` },
  });
  const shownModes = () => page.locator('[data-view="view-2"] [data-control]:visible')
    .evaluateAll((nodes) => nodes.map((n) => n.dataset.control));
  offer([{ control: 'button_mode_single_race', mode: 'single_race_mode' },
    { control: 'button_mode_tutorial', mode: 'tutorial_mode' }]);
  await isVisible(page, 'view-2');
  await page.locator('[data-control="button_mode_cup"]').waitFor({ state: 'hidden', timeout: TIMEOUT });
  assert.deepEqual(await shownModes(), ['button_mode_single_race', 'button_mode_tutorial'], 'no time attack, no cup');
  const look = (control) => page.locator(`[data-control="${control}"]`).evaluate((node) => {
    const style = getComputedStyle(node);
    return [style.backgroundColor, style.color, style.opacity];
  });
  assert.deepEqual(await look('button_mode_tutorial'), await look('button_mode_single_race'), 'one look for every mode');
  await shot(page, 'mode-menu');

  offer([{ control: 'button_mode_single_race', mode: 'single_race_mode' },
    { control: 'button_mode_tutorial', mode: 'tutorial_mode', unavailable: "The tutorial's track is missing" },
    { control: 'button_mode_cup', mode: 'cup_mode' }]);
  await page.locator('[data-control="button_mode_cup"]').waitFor({ state: 'visible', timeout: TIMEOUT });
  const tutorial = page.locator('[data-control="button_mode_tutorial"]');
  assert.equal(await tutorial.isDisabled(), true);
  assert.equal(await page.locator('.mode:has([data-control="button_mode_tutorial"]) .why').innerText(),
    "The tutorial's track is missing");
  assert.equal(await page.locator('.mode:has([data-control="button_mode_single_race"]) .why').isVisible(), false);
  await shot(page, 'mode-menu-unavailable');
  let from = game.events.length;
  await tutorial.dispatchEvent('pointerdown', { pointerId: 7, button: 0, pointerType: 'touch' });
  await tutorial.dispatchEvent('pointerup', { pointerId: 7, pointerType: 'touch' });
  await page.locator('[data-control="button_mode_single_race"]').tap();
  const sent = await game.waitFor((e) => e.event === 'message', from);
  assert.equal(sent.data.element, 'button_mode_single_race', 'the greyed mode sends nothing');
  // A list that is not one leaves the menu as it was.
  game.send({ cmd: 'message', device: joined.device, members: { modes: 'not json', show_view_id: 'view-2 green' } });
  await page.locator('body.master').waitFor({ state: 'detached', timeout: TIMEOUT });
  assert.deepEqual(await shownModes(), ['button_mode_single_race', 'button_mode_cup', 'button_mode_tutorial']);
  await context.close();
});

test('the riding page names the lesson the game gives, as plain text', async () => {
  const { context, page } = await openPhone();
  const joined = await join(page, 'Lesson');
  const lesson = (text) => game.send({
    cmd: 'message', device: joined.device, members: { objective: text, show_view_id: 'view-5 blue' },
  });
  lesson('Hold JUMP, let go to jump the gap');
  await isVisible(page, 'view-5');
  await page.locator('#lesson').waitFor({ state: 'visible', timeout: TIMEOUT });
  assert.equal(await page.locator('#lesson-text').innerText(), 'Hold JUMP, let go to jump the gap');
  const box = await page.locator('[data-control="button_jump"]').boundingBox();
  assert.ok(box.height >= 44, 'the controls keep their size under the lesson');
  await shot(page, 'riding-lesson');
  lesson('<img src=x onerror="document.title=1">');
  await page.locator('#lesson-text', { hasText: '<img' }).waitFor({ timeout: TIMEOUT });
  assert.equal(await page.locator('#lesson img').count(), 0, 'shown as text, never as markup');
  lesson('');
  await page.locator('#lesson').waitFor({ state: 'hidden', timeout: TIMEOUT });
  await context.close();
});

test('no page logged an error', () => {
  assert.deepEqual(pageErrors, []);
});
