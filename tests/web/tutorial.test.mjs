// A new player's first game, on a phone against the game itself (splitslope
// --headless --listen 127.0.0.1:0, a fresh state folder): the title sends the
// phone to the tutorial's lobby, not the mode menu; the phone readies, continues
// after loading, skips the intro and rides the nursery slope blind with its
// buttons while the riding page names each lesson the game gives; the results'
// continue leads on to the single race's track choice. The run's report shows
// the road it took, the lessons the rider reached and the tutorial as done.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  TIMEOUT, LoggedGame, chromium, chromiumPath, control, holdControl, openPhoneAt, shows, sleep, view,
} from './harness.mjs';

const gamePath = process.env.SPLITSLOPE_GAME;
const dataDir = process.env.SPLITSLOPE_DATA_DIR;
assert.ok(gamePath && dataDir, 'run through ctest (SPLITSLOPE_GAME, SPLITSLOPE_DATA_DIR)');

// A blind rider gets down the nursery slope in 60 to 90 s.
const RIDE_TIMEOUT = 150000;
const lessonTexts = Object.fromEntries(JSON.parse(
  readFileSync(`${dataDir}/Localization/fallbackTranslations.json`, 'utf8')).values.map((v) => [v.id, v.text]));

let stateDir;
let reportPath;
let game;
let browser;
const pageErrors = [];

before(async () => {
  stateDir = mkdtempSync(join(tmpdir(), 'splitslope-tutorial-'));
  reportPath = join(stateDir, 'report.json');
  game = new LoggedGame(gamePath, ['--headless', '--listen', '127.0.0.1:0', '--data-dir', dataDir,
    '--state-dir', stateDir, '--report', reportPath, '--seed', '5']);
  browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args: ['--no-sandbox'] });
});

after(async () => {
  if (browser) await browser.close();
  if (game) await game.stop();
  if (stateDir) rmSync(stateDir, { recursive: true, force: true });
});


// Mostly lets the board run, now and then a turn, a jump or a trick, and reads
// the lesson line after every move; resolves with the lessons seen, in order.
const PATTERN = [['button_right', 150], ['button_jump', 400], ['button_left', 150], ['button_trick', 300]];
async function rideReadingLessons(page) {
  const seen = [];
  const deadline = Date.now() + RIDE_TIMEOUT;
  for (let turn = 0; Date.now() < deadline && (await view(page, 'view-5').isVisible()); ++turn) {
    const lesson = page.locator('#lesson');
    if (await lesson.isVisible()) {
      const text = await page.locator('#lesson-text').innerText();
      if (text !== '' && seen[seen.length - 1] !== text) {
        seen.push(text);
        if (process.env.SPLITSLOPE_PAGE_SHOTS) {
          await page.screenshot({ path: `${process.env.SPLITSLOPE_PAGE_SHOTS}/tutorial-lesson-${seen.length}.png` });
        }
      }
    }
    const [name, ms] = PATTERN[turn % PATTERN.length];
    await holdControl(control(page, 'view-5', name), ms).catch(() => {});
    await sleep(600);
  }
  return seen;
}

async function firstGame() {
  const url = (await game.waitForLine(/Phones join at (http:\/\/127\.0\.0\.1:\d+\/)/))[1];
  const { context, page } = await openPhoneAt(browser, url, pageErrors);
  await page.locator('input[name="nickname"]').fill('Newcomer');
  await page.locator('[data-control="join"]').tap();
  await game.waitForLine(/\[AirCon\] Connect: Newcomer$/);

  // A player who has never played: the title leads to the tutorial's lobby.
  await shows(page, 'view-14');
  await control(page, 'view-14', 'button_start_game').tap();
  await shows(page, 'view-4');
  assert.equal(await view(page, 'view-2').isVisible(), false);
  await control(page, 'view-4', 'button_ready').tap();
  await shows(page, 'view-10', 30000);
  await control(page, 'view-10', 'button_restart').tap();
  await page.locator('[data-view="view-9"]:visible, [data-view="view-5"]:visible').waitFor({ timeout: TIMEOUT });
  if (await view(page, 'view-9').isVisible()) await holdControl(control(page, 'view-9', 'button_skip'), 1500);
  await shows(page, 'view-5', 20000);

  // The ride: the phone names the lessons one after the other, as the HUD does.
  const seen = await rideReadingLessons(page);
  await shows(page, 'view-13', TIMEOUT);
  const expected = ['tutorial_lesson_steer', 'tutorial_lesson_jump', 'tutorial_lesson_trickbox',
    'tutorial_lesson_trick', 'tutorial_lesson_land', 'tutorial_lesson_spin', 'tutorial_lesson_rail',
    'tutorial_lesson_boost'].map((key) => lessonTexts[key]);
  assert.ok(expected.every((text) => typeof text === 'string' && text !== ''), 'every lesson has a text');
  assert.deepEqual(seen, expected, 'the page named every lesson, in the track\'s order');

  // The results' continue leads on to the single race: its track choice.
  await shows(page, 'view-10', 60000);
  await control(page, 'view-10', 'button_restart').tap();
  await shows(page, 'view-3', 30000);
  assert.equal(await page.locator('#lesson').isVisible(), false);

  const ended = await game.stop();
  assert.equal(ended.code, 0, 'the game exits cleanly');
  const report = JSON.parse(readFileSync(reportPath, 'utf8'));
  assert.deepEqual(report.states,
    ['BOOT', 'RESET', 'START', 'SETUP_CHARACTERS', 'LOAD', 'INTRO', 'INIT', 'GAME', 'END', 'RESET', 'SETUP_MAP']);
  assert.equal(report.races.length, 1);
  assert.equal(report.races[0].mode, 'tutorial_mode');
  const result = report.races[0].results.find((r) => r.nickname === 'Newcomer');
  assert.ok(result, 'the rider finished the tutorial');
  assert.deepEqual(result.lessons.map((l) => l.path), expected.map((_, i) => `Lesson ${i + 1}`));
  assert.equal(report.players.find((p) => p.nickname === 'Newcomer').tutorial_complete, true);
  await context.close();
}

test('a new player on a phone is sent to the tutorial, is told each lesson, and goes on to a single race', async () => {
  try {
    await firstGame();
  } catch (error) {
    error.message += `\ngame log:\n${game.lines.slice(-40).join('\n')}`;
    throw error;
  }
});

test('no page logged an error', () => {
  assert.deepEqual(pageErrors, []);
});
