// watch.test.mjs: watching on the page while the player does other things: a watch chosen while
// a level is built, a watch of many presses and the key that stops it, gestures of two fingers,
// and the limit of a script run.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import * as h from './harness.mjs';

h.SkipWithoutPage();

const chromium = h.BrowserForTests();

const kPhone = {width: 412, height: 915, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

// Returns the index of the selected list line, or -1.
function SelectedLine(page) {
    return page.$$eval(
        '#levels > *', (lines) => lines.findIndex((line) => line.ariaSelected === 'true'));
}

// Fires the manual clock until no interval runs any more.
async function TickToTheEnd(page) {
    for (let i = 0; i < 100 && (await page.evaluate(() => window.__clock.tick(50))); ++i) {
    }
}

test('the par solution chosen while a level is being built plays its own level', async () => {
    await h.WithGame(chromium.browser, {}, async (page) => {
        await (await h.LevelLine(page, 1)).click();
        // Level 1 is started, and its board not built yet: the list takes no clicks.
        assert.equal(await page.$eval('#levels', (list) => list.ariaDisabled), 'true');
        await (await h.LevelLine(page, 4)).click({button: 'right'});
        await page.click('#menu-watch');
        const presses = h.Format(h.EnglishText('presses_many'), 26);
        assert.equal(await h.Outcome(page), h.Format(h.EnglishText('watch_title_par'), 4, presses));
        assert.equal(await SelectedLine(page), 3);
        // At its pace a press comes every fifth event of the clock, and not before.
        await page.evaluate(() => window.__clock.tick(4));
        assert.equal(await h.Counter(page), '0');
        await page.evaluate(() => window.__clock.tick(1));
        assert.equal(await h.Counter(page), '1');
        await TickToTheEnd(page);
        assert.equal(await h.Counter(page), '26');
        assert.equal(await h.Outcome(page), h.Format(h.EnglishText('watch_end_par'), presses));
        assert.equal(await SelectedLine(page), 3);
    });
});

// Twenty lines of a million presses each, with no tick between them.
const kManyPresses = 'select 1\ntick 2\n' + 'down 1000000\n'.repeat(20);

// At full speed, in the game's own time, the presses between two ticks come at once.
test('a watched script of many presses runs in slices, and a key stops it at once', async (t) => {
    await t.test('a key between two slices', async () => {
        await h.WithGame(chromium.browser, {}, async (page) => {
            const seen = await page.evaluate(async (script) => {
                window.wendeloop.watch(script, {fullSpeed: true});
                // The clock builds the board; the first slice of presses comes with it.
                window.__clock.tick(2);
                const counter = () => document.querySelector('#counter').textContent.trim();
                const first = counter();
                window.dispatchEvent(new KeyboardEvent('keydown', {key: 'ArrowLeft', keyCode: 37}));
                const stopped = counter();
                // The slices that were asked for find no watch any more.
                await new Promise((done) => setTimeout(done, 300));
                return {first, stopped, later: counter()};
            }, kManyPresses);
            assert.deepEqual(seen, {first: '1000', stopped: '1000', later: '1000'});
            assert.equal(await h.Outcome(page), h.EnglishText('watch_stopped'));
        });
    });
    await t.test('a real key while the page paints between the slices', async () => {
        await h.WithGame(chromium.browser, {}, async (page) => {
            const playing = await page.evaluate(async (script) => {
                window.wendeloop.watch(script, {fullSpeed: true});
                window.__clock.tick(2);
                // Animation frames come while the watch plays.
                const counts = [];
                for (let frame = 0; frame < 5; ++frame) {
                    await new Promise((done) => requestAnimationFrame(done));
                    counts.push(Number(document.querySelector('#counter').textContent));
                }
                return counts;
            }, kManyPresses);
            assert.ok(playing.at(-1) > playing[0], `no presses between frames: ${playing}`);
            const presses = h.Format(h.EnglishText('presses_many'), 20000000);
            assert.equal(await h.Outcome(page), h.Format(h.EnglishText('watch_title_replay'), 1, presses));
            await page.keyboard.press('ArrowLeft');
            assert.equal(await h.Outcome(page), h.EnglishText('watch_stopped'));
            const stopped = Number(await h.Counter(page));
            assert.ok(stopped < 20000000, `${stopped} presses`);
            await new Promise((done) => setTimeout(done, 300));
            assert.equal(Number(await h.Counter(page)), stopped);
        });
    });
});

test('a watch of a malformed script is refused with the line', async () => {
    await h.WithGame(chromium.browser, {}, async (page) => {
        const error = await page.evaluate(() => {
            try {
                window.wendeloop.watch('select 1\ntick two\n');
                return null;
            } catch (e) {
                return e.message;
            }
        });
        assert.match(error ?? '', /^line 2: .*: tick two$/);
        assert.equal(await h.Outcome(page), '');
    });
});

// Sends one touch event of the touch points {x, y, id} that are down after it; a point missing
// from the last event is lifted.
async function Touch(cdp, type, points) {
    await cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
}

test('a gesture of two fingers presses no key, clicks no line and opens no menu', async (t) => {
    await h.WithGame(chromium.browser, {viewport: kPhone}, async (page) => {
        const cdp = await page.createCDPSession();
        const box = await (await page.$('#board')).boundingBox();
        const x = box.x + box.width / 2;
        const y = box.y + box.height / 2;
        // Each gesture has a level of its own: a first press against the wall ends the first
        // life on the start cell, and the next would wait for the board.
        const freshLevel = async () => {
            await (await h.LevelLine(page, 4)).tap();
            await page.evaluate(() => window.__clock.tick(2));
            assert.equal(await h.Counter(page), '0');
        };
        const board = [
            {
                name: 'a pinch',
                steps: [
                    ['touchStart', [{x: x - 20, y, id: 1}, {x: x + 20, y, id: 2}]],
                    ['touchMove', [{x: x - 80, y, id: 1}, {x: x + 80, y, id: 2}]],
                    ['touchEnd', []],
                ],
            },
            {
                name: 'a tap of two fingers whose first lifts first',
                steps: [
                    ['touchStart', [{x: x - 60, y, id: 1}]],
                    ['touchStart', [{x: x - 60, y, id: 1}, {x: x + 60, y, id: 2}]],
                    ['touchMove', [{x: x + 60, y, id: 2}]],
                    ['touchEnd', []],
                ],
            },
            {
                name: 'a swipe that a second finger joins',
                steps: [
                    ['touchStart', [{x, y, id: 1}]],
                    ['touchMove', [{x, y: y + 45, id: 1}]],
                    ['touchStart', [{x, y: y + 45, id: 1}, {x: x + 60, y, id: 2}]],
                    ['touchEnd', []],
                ],
            },
        ];
        for (const {name, steps} of board) {
            await t.test(name, async () => {
                await freshLevel();
                for (const [type, points] of steps) await Touch(cdp, type, points);
                assert.equal(await h.Counter(page), '0');
            });
        }
        await t.test('one finger\'s swipe still presses', async () => {
            await freshLevel();
            await Touch(cdp, 'touchStart', [{x, y, id: 1}]);
            await Touch(cdp, 'touchMove', [{x, y: y + 45, id: 1}]);
            await Touch(cdp, 'touchEnd', []);
            assert.equal(await h.Counter(page), '1');
        });

        const line = await (await h.LevelLine(page, 2)).boundingBox();
        const lx = line.x + line.width / 2;
        const ly = line.y + line.height / 2;
        // Closer together than a tap may move.
        const two = [{x: lx - 3, y: ly, id: 1}, {x: lx + 3, y: ly, id: 2}];
        await t.test('a tap of two fingers on a line', async () => {
            await Touch(cdp, 'touchStart', two);
            await Touch(cdp, 'touchEnd', []);
            assert.equal(await SelectedLine(page), 3);
            assert.equal(await h.Counter(page), '1');
        });
        await t.test('a long press of two fingers on a line', async () => {
            await Touch(cdp, 'touchStart', two);
            await new Promise((done) => setTimeout(done, 700));
            await Touch(cdp, 'touchEnd', []);
            assert.equal(await page.$eval('#menu', (menu) => menu.hidden), true);
            assert.equal(await SelectedLine(page), 3);
        });
        await t.test('one finger\'s long press still opens the menu', async () => {
            await Touch(cdp, 'touchStart', [two[0]]);
            await new Promise((done) => setTimeout(done, 700));
            await Touch(cdp, 'touchEnd', []);
            assert.equal(await page.$eval('#menu', (menu) => menu.hidden), false);
        });
    });
});

test('a script run stops at its limit of presses and clock events, its memory small', async () => {
    await h.WithGame(chromium.browser, {}, async (page) => {
        const run = (script) => page.evaluate((text) => {
            try {
                return {dumps: window.wendeloop.run(text)};
            } catch (e) {
                return {error: e.message};
            }
        }, script);
        const memory = () => page.evaluate(() => HEAPU8.length);
        const before = await memory();
        // Three hundred million presses: the run would hold the page for minutes and leave a
        // gigabyte of memory taken.
        assert.deepEqual(await run('select 1\ntick 2\n' + 'down 1000000\n'.repeat(300)), {
            error: 'line 3: more than 100000 presses and clock events in one run: down 1000000'
        });
        // A first life waits for the clock for ever: its ticks count against the limit too.
        assert.deepEqual(await run('tick 50000\ntick 100000000\n'), {
            error: 'line 2: more than 100000 presses and clock events in one run: tick 100000000'
        });
        const after = await memory();
        assert.ok(after - before <= 16 << 20, `${before} bytes before, ${after} after`);
        // Each run has the limit to itself, and the game goes on where the last one stopped.
        const {dumps} = await run('right\ndump\n');
        assert.equal(dumps.at(-1).MoveCount, 100000 - 2 + 1);
        assert.equal(dumps.at(-1).TickCount, 2 + 100000);
    });
});
