// Phones against the headless game itself (server/HeadlessGameServer.cpp): the
// real game manager decides every view through the network service.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { TIMEOUT, GameProcess, chromium, chromiumPath, joinGame, openPhoneAt, webRoot } from './harness.mjs';

const serverPath = process.env.SPLITSLOPE_GAME_SERVER;
const dataDir = process.env.SPLITSLOPE_DATA_DIR;
assert.ok(serverPath && dataDir, 'run through ctest (SPLITSLOPE_GAME_SERVER, SPLITSLOPE_DATA_DIR)');

let game;
let browser;
let url;
const pageErrors = [];

before(async () => {
  game = new GameProcess(serverPath, [webRoot, dataDir]);
  const listening = await game.waitFor((e) => e.event === 'listening');
  url = `http://127.0.0.1:${listening.port}/`;
  browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args: ['--no-sandbox'] });
});

after(async () => {
  if (browser) await browser.close();
  if (game) await game.stop();
});

const shows = (page, view) => page.locator(`[data-view="${view}"]`).waitFor({ state: 'visible', timeout: TIMEOUT });

test('two phones join the title; the first leads, and its press moves both on', async () => {
  await game.waitFor((e) => e.event === 'state' && e.state === 'START');
  const first = await openPhoneAt(browser, url, pageErrors);
  const ann = await joinGame(game, first.page, 'Ann');
  const second = await openPhoneAt(browser, url, pageErrors);
  const bo = await joinGame(game, second.page, 'Bo');
  assert.equal(bo.master, ann.device, 'the earliest connected phone is the master');

  await shows(first.page, 'view-14');
  await first.page.locator('body.master').waitFor();
  await shows(second.page, 'view-1');
  assert.equal(await second.page.locator('body.master').count(), 0);

  const from = game.events.length;
  await first.page.locator('[data-control="button_start_game"]').tap();
  const press = await game.waitFor((e) => e.event === 'message' && e.data.data.pressed === false, from);
  assert.equal(press.device, ann.device);
  // New players: the first press sends them from the title to the tutorial's lobby.
  await game.waitFor((e) => e.event === 'state' && e.state === 'SETUP_CHARACTERS', from);
  await first.page.locator('[data-view="view-14"]').waitFor({ state: 'hidden', timeout: TIMEOUT });
  await shows(first.page, 'view-4');
  await shows(second.page, 'view-4');

  // Leaving the lobby goes to the mode menu, which offers the modes of the game's list and no other.
  const listed = JSON.parse(readFileSync(`${dataDir}/Configs/GameModes.json`, 'utf8'))
    .gameModeConfigs.map((entry) => entry.gameModeName);
  const menu = { single_race_mode: 'button_mode_single_race', cup_mode: 'button_mode_cup',
    tutorial_mode: 'button_mode_tutorial', timeattack_mode: 'button_mode_timeattack' };
  const expected = Object.entries(menu).filter(([mode]) => listed.includes(mode)).map(([, control]) => control);
  await first.page.locator('[data-control="button_lobbyBack"]:visible').tap();
  await shows(first.page, 'view-2');
  await first.page.locator('[data-control="button_mode_timeattack"]').waitFor({ state: 'hidden', timeout: TIMEOUT });
  const offered = await first.page.locator('[data-view="view-2"] [data-control]:visible')
    .evaluateAll((nodes) => nodes.map((n) => n.dataset.control));
  assert.deepEqual(offered.sort(), expected.sort());
  assert.ok(offered.includes('button_mode_tutorial') && offered.includes('button_mode_single_race'));
  if (process.env.SPLITSLOPE_PAGE_SHOTS) {
    await first.page.screenshot({ path: `${process.env.SPLITSLOPE_PAGE_SHOTS}/game-mode-menu.png` });
  }
  await first.context.close();
  await second.context.close();
});

test('no page logged an error', () => {
  assert.deepEqual(pageErrors, []);
});
