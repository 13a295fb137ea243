// Four phones play a single race on the game itself (splitslope --headless
// --realtime --listen 127.0.0.1:0): they join the title, the host goes through
// the mode menu and the track choice, everyone readies, the host continues after
// loading, the intro is skipped and all four ride with their buttons (one phone
// reloads on the way and rides on) until the first rider is over the line. The
// run's report then shows the road it took.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  TIMEOUT, LoggedGame, chromium, chromiumPath, control, holdControl, openPhoneAt, shows, sleep, view,
} from './harness.mjs';

const gamePath = process.env.SPLITSLOPE_GAME;
const seedPath = process.env.SPLITSLOPE_SEED_TUTORIAL;
const dataDir = process.env.SPLITSLOPE_DATA_DIR;
assert.ok(gamePath && seedPath && dataDir, 'run through ctest (SPLITSLOPE_GAME, SPLITSLOPE_SEED_TUTORIAL)');

// The beginners' track takes a blind rider (no look at the track) about 85 s.
const RACE_TIMEOUT = 150000;
const NAMES = ['Ann', 'Bo', 'Cy', 'Di'];

let stateDir;
let reportPath;
let game;
let browser;
let url;
const hostToken = randomBytes(32).toString('hex');
const pageErrors = [];
const histories = [];

before(async () => {
  stateDir = mkdtempSync(join(tmpdir(), 'splitslope-race-'));
  reportPath = join(stateDir, 'report.json');
  // The host has played the tutorial before, so the title leads to the mode menu.
  const seeded = spawnSync(seedPath, [stateDir, hostToken, NAMES[0]], { encoding: 'utf8' });
  assert.equal(seeded.status, 0, seeded.stderr);
  game = new LoggedGame(gamePath, ['--headless', '--listen', '127.0.0.1:0', '--data-dir', dataDir,
    '--state-dir', stateDir, '--report', reportPath, '--seed', '7']);
  url = (await game.waitForLine(/Phones join at (http:\/\/127\.0\.0\.1:\d+\/)/))[1];
  browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args: ['--no-sandbox'] });
});

after(async () => {
  if (browser) await browser.close();
  if (game) await game.stop();
  if (stateDir) rmSync(stateDir, { recursive: true, force: true });
});


const hold = (page, id, name, ms, finger = 1) => holdControl(control(page, id, name), ms, finger);

// Rides (blind, as a phone cannot see the track) until the race is over for
// this rider or `done` says stop: quick taps either way, now and then a jump
// or a trick. Each seat starts at another place of the pattern.
const PATTERN = [['button_right', 200], ['button_left', 200], ['button_right', 200], ['button_left', 200],
  ['button_jump', 120], ['button_right', 200], ['button_left', 200], ['button_trick', 150]];
async function ride(page, seat, done) {
  for (let turn = 2 * seat; !done() && (await view(page, 'view-5').isVisible()); ++turn) {
    const [name, ms] = PATTERN[turn % PATTERN.length];
    await hold(page, 'view-5', name, ms).catch(() => {});
    await sleep(200);
  }
}

async function raceOfFourPhones() {
  const phones = [];
  for (const [index, name] of NAMES.entries()) {
    const phone = await openPhoneAt(browser, 'about:blank', pageErrors);
    if (index === 0) {
      await phone.context.addInitScript((token) => {
        if (!localStorage.getItem('splitslope.token')) localStorage.setItem('splitslope.token', token);
      }, hostToken);
    }
    // The views the game sent this phone, for the failure message.
    const views = [];
    histories.push(views);
    const start = Date.now();
    phone.page.on('websocket', (socket) => socket.on('framereceived', ({ payload }) => {
      const shown = String(payload).match(/"show_view_id":"([^"]*)"/);
      if (shown) views.push(`${((Date.now() - start) / 1000).toFixed(1)}s ${shown[1]}`);
    }));
    await phone.page.goto(url);
    await phone.page.locator('input[name="nickname"]').fill(name);
    await phone.page.locator('[data-control="join"]').tap();
    await game.waitForLine(new RegExp(`\\[AirCon\\] Connect: ${name}$`));
    phones.push(phone);
  }
  const pages = phones.map((phone) => phone.page);
  const [host, ...others] = pages;

  // The title: the earliest phone leads.
  await shows(host, 'view-14');
  await host.locator('body.master').waitFor();
  for (const page of others) await shows(page, 'view-1');
  await control(host, 'view-14', 'button_start_game').tap();

  // The mode menu and the track: the host confirms the first track offered.
  await shows(host, 'view-2');
  await control(host, 'view-2', 'button_mode_single_race').tap();
  await shows(host, 'view-3');
  await control(host, 'view-3', 'button_confirmMap').tap();

  // The lobby: each phone gets a seat colour and readies.
  const colours = new Set();
  for (const page of pages) {
    await shows(page, 'view-4');
    colours.add(await page.locator('body').getAttribute('data-color'));
  }
  assert.equal(colours.size, 4, 'four seats, four colours');
  for (const page of pages) await control(page, 'view-4', 'button_ready').tap();

  // Loading ends with the host's continue; then everyone holds skip on the intro.
  await shows(host, 'view-10', 30000);
  await control(host, 'view-10', 'button_restart').tap();
  // A track without an intro goes straight on to the start.
  await Promise.all(pages.map(async (page, finger) => {
    await page.locator('[data-view="view-9"]:visible, [data-view="view-5"]:visible').waitFor({ timeout: TIMEOUT });
    if (await view(page, 'view-9').isVisible()) await hold(page, 'view-9', 'button_skip', 1500, finger + 1);
  }));

  // The race: every phone rides until the first rider is over the line, which
  // the game tells that phone with the finished riders' view.
  for (const page of pages) await shows(page, 'view-5', 20000);

  // A phone that reloads mid-race (or wakes from sleep) is the same rider again.
  const last = pages[3];
  const colour = await last.locator('body').getAttribute('data-color');
  await last.reload();
  await game.waitForLine(/\[AirCon\] (Reconnected|Late joined)/);
  await last.locator(`body[data-color="${colour}"]`).waitFor({ timeout: TIMEOUT });
  await shows(last, 'view-5');

  let finished = null;
  const riding = pages.map((page, seat) => ride(page, seat, () => finished !== null));
  finished = await Promise.any(pages.map((page, seat) => shows(page, 'view-13', RACE_TIMEOUT).then(() => seat)));
  await Promise.all(riding);
  assert.match(await pages[finished].locator('body').getAttribute('data-color'), /^(magenta|green|blue|orange)$/);

  // The run's report (written when the run is stopped) saw the race start.
  const beforeStop = pageErrors.length;
  const ended = await game.stop();
  assert.equal(ended.code, 0, 'the game exits cleanly');
  const report = JSON.parse(readFileSync(reportPath, 'utf8'));
  assert.deepEqual(report.states,
    ['BOOT', 'RESET', 'START', 'SETUP_MODE', 'SETUP_MAP', 'SETUP_CHARACTERS', 'LOAD', 'INTRO', 'INIT', 'GAME']);
  assert.deepEqual(report.players.map((p) => p.nickname).sort(), [...NAMES].sort());
  for (const phone of phones) await phone.context.close();
  // Once the game has stopped, a page that asks its server for anything is refused (a page retrying
  // its connection, under load before its phone closes): expected; anything else is not.
  const afterStop = pageErrors.splice(beforeStop);
  pageErrors.push(...afterStop.filter((text) => !text.includes('ERR_CONNECTION_REFUSED')));
}

test('four phones go through the menus to a single race and ride it until a rider finishes', async () => {
  try {
    await raceOfFourPhones();
  } catch (error) {
    const seen = histories.map((views, i) => `${NAMES[i]}: ${views.join(', ')}`).join('\n');
    error.message += `\nviews sent:\n${seen}\ngame log:\n${game.lines.slice(-40).join('\n')}`;
    throw error;
  }
});

test('no page logged an error', () => {
  assert.deepEqual(pageErrors, []);
});
