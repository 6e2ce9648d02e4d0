// layout.test.mjs: the page on a phone held upright, a phone lying down and a desktop: readable
// texts, targets a finger can hit, nothing cut off, no empty bands, the board sharp at the top;
// buttons that never take the keyboard, and the names that a screen reader tells.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import * as h from './harness.mjs';

h.SkipWithoutPage();

const chromium = h.BrowserForTests();

const kScreens = [
    {
        name: 'a phone held upright, 412 × 915',
        viewport: {width: 412, height: 915, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
    },
    {
        name: 'a phone lying down, 915 × 412',
        viewport: {width: 915, height: 412, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
    },
    {name: 'a desktop window, 1280 × 800', viewport: {width: 1280, height: 800}},
];

// The smallest text and touch target that the page shows, in CSS pixels.
const kSmallestText = 14;
const kSmallestTarget = 44;
// The largest share of the height that no content may cross.
const kLargestEmptyBand = 0.1;

// Measures in the page what a player sees: every visible text's size, every target's size,
// what lies outside the viewport or its scroll container, the widest empty band across the
// page, and where the board and the strip lie.
function Measure() {
    const width = document.documentElement.clientWidth;
    const height = document.documentElement.clientHeight;
    const name = (e) => e.id ? `#${e.id}` :
                               `${name(e.parentElement)} > ${e.tagName.toLowerCase()}:nth-child(${
                                       [...e.parentElement.children].indexOf(e) + 1})`;
    const shown = (e) => {
        const box = e.getBoundingClientRect();
        return box.width > 0 && box.height > 0 && getComputedStyle(e).visibility !== 'hidden';
    };
    const elements = [...document.body.querySelectorAll('*')].filter(shown);
    const ownText =
        (e) => [...e.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.data.trim() !== '');
    const texts = elements.filter(ownText).map(
        (e) => ({element: name(e), size: parseFloat(getComputedStyle(e).fontSize)}));
    const targets = elements.filter((e) => e.matches('button, #levels > *')).map((e) => {
        const box = e.getBoundingClientRect();
        return {element: name(e), width: box.width, height: box.height};
    });

    // Each element lies within the nearest ancestor that clips it, the page's body being the
    // viewport; an ancestor that scrolls holds whatever it scrolls to, but only up and down.
    const outside = [];
    const inside = (box, area) => box.left >= area.left - 0.5 && box.top >= area.top - 0.5 &&
        box.right <= area.right + 0.5 && box.bottom <= area.bottom + 0.5;
    const viewport = {left: 0, top: 0, right: width, bottom: height};
    for (const e of elements) {
        // The canvas holds the whole surface; its board's part is what shows.
        if (e.id === 'board') continue;
        let clip = e.parentElement;
        while (clip !== document.body && getComputedStyle(clip).overflow === 'visible')
            clip = clip.parentElement;
        const style = getComputedStyle(clip);
        const scrolls = clip !== document.body && /auto|scroll/.test(style.overflowY);
        if (scrolls) {
            if (clip.scrollWidth > clip.clientWidth + 1) outside.push(`${name(clip)} sideways`);
            continue;
        }
        const area = clip === document.body ? viewport : clip.getBoundingClientRect();
        if (!inside(e.getBoundingClientRect(), area)) outside.push(name(e));
        if (!inside(e.getBoundingClientRect(), viewport)) outside.push(`${name(e)} off screen`);
    }

    // The bands across the whole page that no content crosses.
    const content = elements.filter(
        (e) => e.matches(
                   '#window, #help, #progress, #counter-box, #levels, button, #watch-speed, ' +
                   '#watch-hint') ||
            (e.id === 'outcome' && e.textContent !== ''));
    const spans = content.map((e) => e.getBoundingClientRect())
                      .map((box) => [Math.max(0, box.top), Math.min(height, box.bottom)])
                      .sort((a, b) => a[0] - b[0]);
    let reached = 0, widestBand = 0;
    for (const [top, bottom] of spans) {
        widestBand = Math.max(widestBand, top - reached);
        reached = Math.max(reached, bottom);
    }
    widestBand = Math.max(widestBand, height - reached);

    const box = (id) => {
        const b = document.getElementById(id).getBoundingClientRect();
        return {left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: b.width};
    };
    return {
        height,
        texts,
        targets,
        outside,
        widestBand,
        board: box('window'),
        canvas: box('board'),
        strip: box('outcome'),
        ratio: window.devicePixelRatio,
        surfaceWidth: document.getElementById('board').width,
    };
}

// Checks the measures of one screen in one state.
function CheckLayout(measured, state) {
    const small = measured.texts.filter((t) => t.size < kSmallestText);
    assert.deepEqual(small, [], `${state}: texts under ${kSmallestText} px`);
    const tight = measured.targets.filter(
        (t) => t.width < kSmallestTarget - 0.01 || t.height < kSmallestTarget - 0.01);
    assert.deepEqual(tight, [], `${state}: targets under ${kSmallestTarget} × ${kSmallestTarget}`);
    assert.deepEqual(measured.outside, [], `${state}: cut off`);
    assert.ok(
        measured.widestBand <= kLargestEmptyBand * measured.height,
        `${state}: an empty band of ${measured.widestBand} px`);
    // The board at the top, on whole device pixels, each window pixel a whole or half number of
    // device pixels (or fewer than one); the strip beside it, never over it.
    assert.equal(measured.board.top, 0, `${state}: the board's top`);
    assert.equal(measured.canvas.left, measured.board.left, `${state}: the canvas's left`);
    const onDevicePixels = (x) => Math.abs(x * measured.ratio - Math.round(x * measured.ratio));
    assert.ok(onDevicePixels(measured.board.left) < 1e-6, `${state}: the board's left`);
    const perPixel = measured.canvas.width * measured.ratio / measured.surfaceWidth;
    assert.ok(
        perPixel < 1 || Math.abs(perPixel * 2 - Math.round(perPixel * 2)) < 1e-6,
        `${state}: ${perPixel} device pixels a window pixel`);
    assert.ok(measured.strip.top >= measured.board.bottom - 0.5, `${state}: the strip's top`);
}

test(
    'each screen shows readable texts and large targets, all of it, with no empty band',
    async (t) => {
        for (const {name, viewport} of kScreens) {
            await t.test(name, () => h.WithGame(chromium.browser, {viewport}, async (page) => {
                CheckLayout(await page.evaluate(Measure), 'at the start, with the help');

                // Level 4 solved: the strip tells it, and the watch button names the level.
                await page.evaluate(
                    (text) => window.wendeloop.run(text), h.RepoText('solutions/level04.txt'));
                assert.notEqual(await h.Outcome(page), '');
                CheckLayout(await page.evaluate(Measure), 'after a solved level');

                // While a par solution plays, its speed controls show too.
                await page.click('#watch');
                assert.equal(await page.$eval('#watch-controls', (c) => c.hidden), false);
                CheckLayout(await page.evaluate(Measure), 'while watching');

                // The list's menu and the help window take a finger and an eye as well.
                await page.keyboard.press('Escape');
                await (await h.LevelLine(page, 2)).click({button: 'right'});
                const items = await page.$$eval(
                    '#menu button', (all) => all.map((b) => b.getBoundingClientRect().height));
                assert.ok(items.every((height) => height >= kSmallestTarget), `${items}`);
                await page.keyboard.press('Escape');
                await page.click('#help-button');
                const help = await page.evaluate(Measure);
                assert.deepEqual(help.texts.filter((t) => t.size < kSmallestText), []);
                assert.deepEqual(help.outside, []);
            }));
        }
    });

test(
    'the help reads as paragraphs that the page wraps, over the board and in its window',
    async (t) => {
        const phone = kScreens[0].viewport;
        for (const language of ['nl', 'en']) {
            await t.test(
                language,
                () => h.WithGame(
                    chromium.browser, {viewport: phone, languages: [language]}, async (page) => {
                        const text = h.Text('help', language);
                        await page.click('#help-button');
                        for (const id of ['help', 'help-window-text']) {
                            const shown = await page.$eval(
                                `#${id}`, (e) => ({
                                              words: e.innerText,
                                              breaks: e.querySelectorAll('br').length,
                                              paragraphs: e.children.length,
                                          }));
                            // No line ends where the desktop's memo wrapped it; the words stay.
                            assert.deepEqual(h.Words(shown.words), h.Words(text), id);
                            assert.equal(shown.breaks, 0, id);
                            assert.equal(
                                shown.paragraphs,
                                text.split(/\n[ \t]*\n/).filter((p) => p.trim() !== '').length, id);
                        }
                    }));
        }
    });

// Records, in the page, every click that reaches a button, and where the focus goes.
function WatchButtons() {
    window.__buttonClicks = [];
    document.addEventListener('click', (event) => {
        const button = event.target.closest && event.target.closest('button');
        if (button) window.__buttonClicks.push(button.id);
    }, true);
}

test('no button takes the keyboard focus, and no key presses one', async (t) => {
    await h.WithGame(chromium.browser, {}, async (page) => {
        await page.evaluate(WatchButtons);
        const focused = () => page.evaluate(() => document.activeElement?.id ?? '');
        const buttons = await page.$$eval(
            '#tools button, #watch-controls button', (all) => all.map((b) => b.id));
        assert.equal(await focused(), 'levels');

        await t.test('Tab goes from the list to the help and on, never to a button', async () => {
            const chain = [];
            for (let i = 0; i < 4; ++i) {
                await page.keyboard.press('Tab');
                chain.push(await focused());
            }
            assert.deepEqual(chain.filter((id) => buttons.includes(id)), []);
            assert.deepEqual(chain.slice(0, 1), ['help']);
            await page.$eval('#levels', (list) => list.focus());
        });

        await t.test('a button pressed with the mouse leaves the focus where it was', async () => {
            for (const id of buttons) {
                const box = await (await page.$(`#${id}`)).boundingBox();
                if (!box) continue;  // the watch's buttons show only while watching
                await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
                await page.mouse.down();
                assert.equal(await focused(), 'levels', id);
                // Released elsewhere, so that the press is no click.
                await page.mouse.move(1, 1);
                await page.mouse.up();
            }
        });

        await t.test('keys that press a focused button press none', async () => {
            // The help button clicked, its window closed by its own button: the focus is back
            // on the list, and Enter and Space go to the game alone.
            await page.click('#help-button');
            await page.click('#help-window-close');
            await page.evaluate(() => {
                window.__buttonClicks = [];
            });
            for (const key of ['Enter', 'Space', 'Tab', 'Enter', 'Space'])
                await page.keyboard.press(key);
            assert.deepEqual(await page.evaluate(() => window.__buttonClicks), []);
            assert.equal(await page.$eval('#help-window', (d) => d.open), false);
        });
    });
});

// Returns the accessible name and role of the element with the given id.
async function Accessible(page, id) {
    const node =
        await page.accessibility.snapshot({root: await page.$(`#${id}`), interestingOnly: false});
    return {role: node?.role, name: node?.name};
}

test(
    'the board, the list and the counter have names, and the page a title and an icon',
    async () => {
        await h.WithGame(chromium.browser, {}, async (page) => {
            assert.deepEqual(
                await Accessible(page, 'board'),
                {role: 'image', name: h.EnglishText('board_name')});
            assert.deepEqual((await Accessible(page, 'levels')).name, h.EnglishText('list_name'));
            assert.equal((await Accessible(page, 'counter')).name, h.EnglishText('counter_name'));
            // The counter's name is its visible label.
            assert.equal(
                await page.$eval('#counter-label', (label) => label.textContent),
                h.EnglishText('counter_name'));
            assert.deepEqual(await Accessible(page, 'progress'), {
                role: 'heading',
                name: h.Format(h.EnglishText('progress'), 0, 20, 0),
            });
            assert.equal(await page.title(), 'Wendeloop');
            assert.match(
                await page.$eval('link[rel="icon"]', (link) => link.href), /^data:image\//);

            await (await h.LevelLine(page, 3)).click();
            assert.equal(
                (await Accessible(page, 'board')).name,
                h.Format(h.EnglishText('board_name_first_life'), 3));
            // A focused list shows a ring that one sees: wider than a dotted pixel.
            await page.evaluate(() => window.wendeloop.run('tick 2'));
            await page.$eval('#levels', (list) => list.focus());
            const ring = await page.$eval('#levels', (list) => {
                const style = getComputedStyle(list);
                return {style: style.outlineStyle, width: parseFloat(style.outlineWidth)};
            });
            assert.deepEqual(ring, {style: 'solid', width: 3});
        });
    });

test('the rewind button takes back the last counted press while there is one', async () => {
    await h.WithGame(chromium.browser, {}, async (page) => {
        const canRewind = () => page.$eval('#rewind', (b) => b.ariaDisabled === 'false');
        await (await h.LevelLine(page, 4)).click();
        await page.evaluate(() => window.__clock.tick(2));
        assert.equal(await canRewind(), false, 'before any press');
        await page.keyboard.press('ArrowRight');
        await page.keyboard.press('ArrowRight');
        assert.equal(await h.Counter(page), '2');
        assert.equal(await canRewind(), true);
        await page.click('#rewind');
        assert.equal(await h.Counter(page), '1');
        await page.click('#rewind');
        assert.equal(await h.Counter(page), '0');
        assert.equal(await canRewind(), false, 'back at the level\'s start');
        // A press on it now does nothing, and the keys still reach the game.
        await page.click('#rewind');
        await page.keyboard.press('ArrowRight');
        assert.equal(await h.Counter(page), '1');
    });
});

test(
    'the buttons follow the session: help, about, watching the selected level, its speed',
    async () => {
        await h.WithGame(chromium.browser, {}, async (page) => {
            const state = () =>
                page.evaluate(() => ({
                                  watch: document.querySelector('#watch').ariaDisabled === 'true',
                                  title: document.querySelector('#watch').title,
                                  rewind: document.querySelector('#rewind').ariaDisabled === 'true',
                                  speed: document.querySelector('#watch-controls').hidden,
                              }));
            // No line selected: nothing to watch, and nothing to take back.
            assert.deepEqual(await state(), {watch: true, title: '', rewind: true, speed: true});

            await page.click('#about-button');
            const version = h.RepoText('CMakeLists.txt').match(/project\(\w+ VERSION ([\d.]+)/)[1];
            assert.equal(
                await page.$eval('#about-text', (p) => p.textContent),
                h.Format(h.EnglishText('about_text_web'), version));
            await page.click('#about button');

            // Level 7 in play: the button names it and says that watching ends it.
            await (await h.LevelLine(page, 7)).click();
            const label = h.Format(
                h.EnglishText('menu_watch_level'), 7, h.Format(h.EnglishText('presses_many'), 50));
            assert.equal(
                (await state()).title, h.Format(h.EnglishText('menu_watch_ends_level'), label));
            await page.click('#watch');
            assert.deepEqual(
                await state(), {watch: false, title: label, rewind: true, speed: false});
            // The speed buttons do not stop the watch, which any other click does.
            await page.click('#watch-faster');
            await page.click('#watch-slower');
            assert.equal((await state()).speed, false);
            await page.click('#progress');
            assert.equal((await state()).speed, true);
        });
    });

test('texts from the program read as the runtime\'s own decoder reads them', async () => {
    await h.WithGame(chromium.browser, {}, async (page) => {
        // Byte sequences, as the program would hand them over: short ones are read by hand.
        const utf8 = (text) => Array.from(new TextEncoder().encode(text));
        const cases = {
            'empty': [],
            'the strip\'s middle dots': utf8('Level 4 · first life · 12 presses · par 26'),
            'a dash of three bytes': utf8('Niveau 3 – par –'),
            'characters of four bytes, two units each': utf8('\u{1F463} 1 \u{1F463}\u{10FFFF}'),
            'a zero byte ends the text': [...utf8('ab'), 0, ...utf8('cd')],
            '128 bytes, the most read by hand': utf8('\u00e9'.repeat(63) + 'xy'),
            '128 bytes of four-byte characters': utf8('\u{1F463}'.repeat(32)),
            '129 bytes': utf8('\u00e9'.repeat(64) + 'z'),
            'a lead byte cut off at the end': [...utf8('ok'), 0xc3],
            'a three-byte character cut short': [0xe2, 0x80, ...utf8('x')],
            'a lone continuation byte': [0x80, ...utf8('x')],
            'a surrogate written as UTF-8': [0xed, 0xa0, 0x80],
            'an overlong zero': [0xc0, 0x80],
            'an overlong three-byte form': [0xe0, 0x80, 0xaf],
            'beyond U+10FFFF': [0xf4, 0x90, 0x80, 0x80],
            'a byte that no UTF-8 holds': [0xff, ...utf8('x')],
        };
        const read = await page.evaluate((cases) => {
            const out = {};
            for (const [name, bytes] of Object.entries(cases)) {
                // One spare byte behind, which is no part of the text.
                const at = _malloc(bytes.length + 1);
                HEAPU8.set([...bytes, 0x41], at);
                out[name] = [Page.text(at, bytes.length), UTF8ToString(at, bytes.length)];
                _free(at);
            }
            return out;
        }, cases);
        for (const [name, [byHand, decoded]] of Object.entries(read))
            assert.equal(byHand, decoded, name);
        assert.equal(read['characters of four bytes, two units each'][0],
                     '\u{1F463} 1 \u{1F463}\u{10FFFF}');
    });
});
