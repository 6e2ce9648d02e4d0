// play.test.mjs: the page played as a player plays it: clicks, keys and swipes on the game's clock.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import * as h from './harness.mjs';

h.SkipWithoutPage();

const chromium = h.BrowserForTests();

// Returns the number of key presses a script makes.
function Presses(script) {
    return h.ScriptEvents(script).reduce(
        (sum, event) => sum + (event.kind === 'key' ? event.count : 0), 0);
}

test(
    'level 1\'s par solution played with real clicks and keys solves it and keeps the new best',
    async () => {
        const script = h.RepoText('solutions/level01.txt');
        await h.WithGame(chromium.browser, {}, async (page) => {
            assert.deepEqual(
                await page.evaluate(() => window.__clock.periods()), [],
                'a clock runs before any level started');
            const clockPeriods = [];
            await h.PlayScript(page, script, {
                select: async (level) => {
                    await (await h.LevelLine(page, level)).click();
                    clockPeriods.push(await page.evaluate(() => window.__clock.periods()));
                },
                press: (key) => page.keyboard.press(key),
            });
            // The level start runs the game's 40 ms clock, and the solved level stops it.
            assert.deepEqual(clockPeriods, [[40]]);
            assert.deepEqual(await page.evaluate(() => window.__clock.periods()), []);

            assert.equal(await h.Counter(page), '124');
            // The strip tells the new best and points to the next level.
            const solved = h.Format(h.EnglishText('solved_new_best'), 124);
            assert.equal(await h.Outcome(page), h.Format(h.EnglishText('next_level'), solved, 2));
            const stored = await h.StoredScore(page);
            assert.ok(stored, 'no score text stored');
            const lines = stored.split('\r\n');
            assert.equal(lines[0], '1 : 124');
            assert.deepEqual(lines.slice(1, 20), h.SHIPPED_SCORE.split('\r\n').slice(1, 20));
            assert.equal((await h.ListLines(page))[0], '1 : 124');
            const tip = await page.$eval('#levels > :nth-child(1)', (line) => line.title);
            assert.equal(tip, h.Format(h.EnglishText('level_tip_matches_par'), 1, 124, 124));
        });
    });

test('level 4 is solved on a phone by taps on its line and swipes on the board', async () => {
    const script = h.RepoText('solutions/level04.txt');
    const phone = {width: 412, height: 915, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
    await h.WithGame(chromium.browser, {viewport: phone}, async (page) => {
        const board = await (await page.$('#board')).boundingBox();
        const x = board.x + board.width / 2;
        const y = board.y + board.height / 2;
        // Swipes a little longer than the 30 px threshold, a little off their axis.
        const swipes = {
            ArrowLeft: [-45, 10],
            ArrowRight: [45, -10],
            ArrowUp: [8, -45],
            ArrowDown: [-8, 45],
        };
        await h.PlayScript(page, script, {
            select: async (level) => (await h.LevelLine(page, level)).tap(),
            press: async (key) => {
                const [dx, dy] = swipes[key];
                await page.touchscreen.touchStart(x, y);
                await page.touchscreen.touchMove(x + dx / 2, y + dy / 2);
                await page.touchscreen.touchMove(x + dx, y + dy);
                await page.touchscreen.touchEnd();
            },
        });
        assert.equal(Presses(script), 26);
        assert.equal(await h.Counter(page), '26');
        const solved = h.Format(h.EnglishText('solved_new_best'), 26);
        assert.equal(await h.Outcome(page), h.Format(h.EnglishText('next_level'), solved, 5));
        assert.equal((await h.StoredScore(page)).split('\r\n')[3], '4 : 26');

        // A touch that moves less than the threshold is no swipe: it counts no press.
        await (await h.LevelLine(page, 4)).tap();
        await page.evaluate(() => window.__clock.tick(2));
        await page.touchscreen.touchStart(x, y);
        await page.touchscreen.touchMove(x + 20, y + 5);
        await page.touchscreen.touchEnd();
        assert.equal(await h.Counter(page), '0');
    });
});

test('keys reach the game as in the window, and arrow keys never scroll the page', async () => {
    const small = {width: 360, height: 240};
    await h.WithGame(chromium.browser, {viewport: small}, async (page) => {
        // Whatever the page's layout, make it scrollable both ways, and scroll it a little.
        const middle = () => page.evaluate(() => {
            window.scrollTo(50, 50);
            return [window.scrollX, window.scrollY];
        });
        // The page hides its overflow; lifted here, only the key handling keeps it from
        // scrolling.
        await page.evaluate(() => {
            for (const element of [document.documentElement, document.body]) {
                element.style.overflow = 'visible';
                element.style.height = 'auto';
            }
            const spacer = document.createElement('div');
            spacer.style.cssText = 'width: 4000px; height: 4000px';
            document.body.append(spacer);
        });
        assert.deepEqual(await middle(), [50, 50], 'the page cannot scroll');
        const scroll = () => page.evaluate(() => [window.scrollX, window.scrollY]);

        // With the list focused and no level, the first arrow key selects level 1 and starts it.
        await page.$eval('#levels', (list) => list.focus({preventScroll: true}));
        await page.keyboard.press('ArrowDown');
        assert.deepEqual(await scroll(), [50, 50], 'ArrowDown on the list scrolled the page');
        assert.deepEqual(await page.evaluate(() => window.__clock.periods()), [40]);
        await page.evaluate(() => window.__clock.tick(2));

        // The walk never comes back to the start cell, which would end the first life.
        const cases = [
            // [key, counter after it]: every arrow counts.
            ['ArrowDown', '1'],
            ['ArrowRight', '2'],
            ['ArrowDown', '3'],
            ['ArrowLeft', '4'],
            // A modifier alone does nothing; any other key repeats the last direction, and
            // counts also against a wall.
            ['Shift', '4'],
            ['Control', '4'],
            ['Alt', '4'],
            ['KeyA', '5'],
            // So are the system keys on either side and AltGr, which browsers number otherwise.
            ['MetaLeft', '5'],
            ['MetaRight', '5'],
            ['AltGraph', '5'],
            // Tab never counts; with the level in play, the list taking no focus and the help
            // gone, it finds nothing to move the focus to (the buttons take none), and the
            // arrows go on to the game.
            ['Tab', '5'],
            ['ArrowDown', '6'],
            ['ArrowUp', '7'],
            ['ArrowRight', '8'],
            ['ArrowLeft', '9'],
        ];
        for (const [key, counter] of cases) {
            const focusBefore = await page.evaluateHandle(() => document.activeElement);
            await page.keyboard.press(key);
            assert.equal(await h.Counter(page), counter, `after ${key}`);
            const moved =
                await page.evaluate((before) => document.activeElement !== before, focusBefore);
            await focusBefore.dispose();
            assert.equal(moved, false, `${key} and the focus`);
            // Tab may bring the newly focused control into view; no other key may scroll.
            if (key === 'Tab')
                await middle();
            else
                assert.deepEqual(await scroll(), [50, 50], `${key} scrolled the page`);
        }
    });
});

test('the list keys move the focused list\'s selection and the page acts on none', async (t) => {
    // [key, the level it starts]: every line shows at once, so the page keys go to the ends.
    const cases = [['Home', 1], ['PageUp', 1], ['End', 20], ['PageDown', 20]];
    for (const [key, level] of cases) {
        await t.test(key, () => h.WithGame(chromium.browser, {}, async (page) => {
            // Heard after the page's own handler, which listens first.
            await page.evaluate(() => {
                window.__kept = [];
                document.addEventListener(
                    'keydown', (event) => window.__kept.push(event.defaultPrevented));
            });
            await page.$eval('#levels', (list) => list.focus({preventScroll: true}));
            await page.keyboard.press(key);
            const selected = await page.$$eval(
                '#levels > *',
                (lines) => lines.findIndex((line) => line.ariaSelected === 'true'));
            assert.equal(selected + 1, level);
            // The level started, which disables the list: the same key now goes to the game
            // alone, and the page may act on it.
            await page.keyboard.press(key);
            assert.deepEqual(await page.evaluate(() => window.__kept), [true, false]);
        }));
    }
});

test(
    'the page runs no timer callbacks while idle, after loading and after a finished level',
    async () => {
        await h.WithGame(chromium.browser, {clock: 'counted'}, async (page) => {
            const idle = async () => {
                await page.evaluate(() => {
                    window.__callbacks.count = 0;
                    window.__callbacks.names = [];
                });
                await new Promise((done) => setTimeout(done, 1000));
                return page.evaluate(() => window.__callbacks.names);
            };
            assert.deepEqual(await idle(), [], 'callbacks after loading');

            // The par solution plays through the script hook; the keys after it find no level.
            const dumps = await page.evaluate(
                (text) => window.wendeloop.run(text), h.RepoText('solutions/level01.txt'));
            assert.equal(dumps.at(-1).GameActive, false);
            assert.equal(dumps.at(-1).TimerEnabled, false);
            await page.keyboard.press('ArrowLeft');
            await page.keyboard.press('KeyA');
            assert.deepEqual(await idle(), [], 'callbacks after the level was solved');
        });
    });

test(
    'the list\'s menu plays the par solution without keeping its score, and opens help and about',
    async () => {
        // Level 1's best of 130 is worse than its par of 124: a score that counted would be kept.
        const score = h.SHIPPED_SCORE.replace('1 : 999', '1 : 130');
        await h.WithGame(chromium.browser, {score}, async (page) => {
            const openMenu = async () => {
                await (await h.LevelLine(page, 1)).click({button: 'right'});
                assert.equal(await page.$eval('#menu', (menu) => menu.hidden), false);
            };
            await openMenu();
            // The watch item names the line's level and its par.
            const watchLevel1 = h.Format(
                h.EnglishText('menu_watch_level'), 1, h.Format(h.EnglishText('presses_many'), 124));
            assert.deepEqual(
                await page.$$eval('#menu button', (items) => items.map((i) => i.textContent)),
                [h.EnglishText('menu_help'), watchLevel1, h.EnglishText('menu_about'),
                 h.EnglishText('button_hint')]);
            // No level is in play yet, so there is nothing to hint at.
            assert.equal(await page.$eval('#menu-hint', (item) => item.disabled), true);

            await page.click('#menu-watch');
            assert.equal(await page.$eval('#menu', (menu) => menu.hidden), true);
            const presses = h.Format(h.EnglishText('presses_many'), 124);
            assert.equal(await h.Outcome(page), h.Format(h.EnglishText('watch_title_par'), 1, presses));
            // The watch runs at its pace on the page's clock until the solution is played out.
            for (let i = 0; i < 100 && (await page.evaluate(() => window.__clock.tick(50))); ++i) {
            }
            assert.equal(await h.Counter(page), '124');
            assert.equal(await h.Outcome(page), h.Format(h.EnglishText('watch_end_par'), presses));
            assert.equal(await h.StoredScore(page), score);
            assert.equal((await h.ListLines(page))[0], '1 : 130');

            const version = h.RepoText('CMakeLists.txt').match(/project\(\w+ VERSION ([\d.]+)/)[1];
            // The help is reflowed into paragraphs: its words stay, its line ends may not. The
            // About box tells where the browser keeps the scores.
            const dialogs = [
                ['#menu-help', '#help-window', 'help_window_title', h.Words(h.EnglishText('help'))],
                [
                    '#menu-about', '#about', 'about_title',
                    h.Words(h.Format(h.EnglishText('about_text_web'), version))
                ],
            ];
            for (const [item, dialog, title, words] of dialogs) {
                await openMenu();
                await page.click(item);
                const shown =
                    await page.$eval(dialog, (d) => ({
                                                 open: d.open,
                                                 title: d.querySelector('h1').textContent,
                                                 text: d.querySelector('h1 + *').innerText
                                             }));
                assert.deepEqual(
                    {...shown, text: h.Words(shown.text)},
                    {open: true, title: h.EnglishText(title), text: words}, dialog);
                await page.click(`${dialog} button`);
                assert.equal(await page.$eval(dialog, (d) => d.open), false, dialog);
            }
        });
    });

test('the help text speaks the first Dutch or English language the browser names', async (t) => {
    const cases = [
        // [navigator.languages, the texts' language]
        [['nl-NL'], 'nl'],
        [['en-GB'], 'en'],
        [['de-DE', 'nl-BE', 'en-US'], 'nl'],
        [['fr-FR', 'en-US', 'nl'], 'en'],
        // Neither anywhere: the locale alone decides, and only Dutch ones give Dutch.
        [['fr-FR'], 'en'],
    ];
    for (const [languages, language] of cases) {
        await t.test(
            languages.join(' '), () => h.WithGame(chromium.browser, {languages}, async (page) => {
                const shown = await page.evaluate(
                    () => ({
                        lang: document.documentElement.lang,
                        help: document.querySelector('#help').innerText,
                        watch: document.querySelector('#menu-watch').textContent,
                    }));
                assert.deepEqual({...shown, help: h.Words(shown.help)}, {
                    lang: language,
                    help: h.Words(h.Text('help', language)),
                    watch: h.Text('menu_watch_par', language)
                });
            }));
    }
});
