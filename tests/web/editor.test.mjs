// editor.test.mjs: the editor in the page: cells painted by click and drag with the ring and the
// start fixed and the faults told as they come, a level tried as practice, checked in the page,
// shared as a link that a fresh page plays, kept and saved as a level file that the simulator
// plays, and hostile level files refused.
import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import {readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';
import {promisify} from 'node:util';

import * as h from './harness.mjs';

h.SkipWithoutPage();

const chromium = h.BrowserForTests();
const server = h.ServerForTests();

const kOptions = {
    languages: ['en-GB']
};

function State(page) {
    return page.evaluate(() => window.wendeloop.run('dump')[0]);
}

// Chooses the brush by its map character, then clicks each cell.
async function Paint(page, brush, cells) {
    await page.click(`#cell-${'.X*DbBA'.indexOf(brush)}`);
    for (const [x, y] of cells) {
        const point = await h.CellPoint(page, x, y);
        await page.mouse.click(point.x, point.y);
    }
}

// Drags over the board from one cell to another with the mouse held down.
async function Drag(page, brush, from, to) {
    await page.click(`#cell-${'.X*DbBA'.indexOf(brush)}`);
    const start = await h.CellPoint(page, ...from);
    const end = await h.CellPoint(page, ...to);
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    await page.mouse.move(end.x, end.y, {steps: 2});
    await page.mouse.up();
}

// Plays `script` in the simulator on the levels of a pack file, with a score file of its own;
// returns its dumps.
async function SimulatePack(pack, script) {
    const dir = h.TempDir('sim');
    try {
        const scriptPath = join(dir.path, 'script.txt');
        writeFileSync(scriptPath, script);
        const {stdout} = await promisify(execFile)(h.SIM, [
            '--assets', h.ASSETS, '--levels', pack, '--score', join(dir.path, 'pack.score'),
            scriptPath
        ]);
        return stdout.split('\n').filter((line) => line !== '').map((line) => JSON.parse(line));
    } finally {
        dir.remove();
    }
}

// Returns the row y of a dump's board, the ring included.
function Row(state, y) {
    return state.Board[y];
}

// Checks the level being made and waits for the verdict in the strip.
async function Check(page) {
    await page.click('#editor-check');
    await page.waitForFunction(
        (searching) => document.querySelector('#outcome').textContent !== searching,
        {timeout: 60000}, h.EnglishText('check_searching'));
    return h.Outcome(page);
}

test(
    'cells are painted by click and drag around the fixed ring and start, faults told live',
    async () => {
        await h.WithGame(chromium.browser, kOptions, async (page) => {
            await page.click('#editor-button');
            assert.equal(await page.$eval('#editor', (e) => e.hidden), false);
            assert.equal(await h.Outcome(page), 'the level has no star');
            await Paint(page, '*', [[4, 1]]);
            assert.equal(await h.Outcome(page), h.EnglishText('editor_ready'));
            await Paint(page, 'b', [[2, 3]]);
            assert.equal(
                await h.Outcome(page),
                h.Format(
                    h.EnglishText('editor_fault_at'), 2, 3, 'a button, but the level has no door'));
            // A drag paints every cell on its way; the ring and the start cell stay.
            await Drag(page, 'X', [0, 5], [6, 5]);
            await Paint(page, 'X', [[1, 1], [0, 0]]);
            await Paint(page, '.', [[2, 3]]);
            const state = await State(page);
            assert.equal(Row(state, 5).slice(0, 8), 'XXXXXXX.');
            assert.equal(Row(state, 1).slice(0, 6), 'X...*.');
            assert.equal(Row(state, 0), 'X'.repeat(23));
            assert.equal(await h.Outcome(page), h.EnglishText('editor_ready'));

            // Tried, it plays at once as practice: no best is kept.
            const stored = await h.StoredScore(page);
            await page.click('#editor-try');
            assert.deepEqual(await h.ListLines(page), ['1 : 999']);
            const [end] = await page.evaluate(
                () => window.wendeloop.run('tick 2\nright 3\nleft 3\ntick 30\ndump'));
            assert.equal(end.StarsLeft, 0);
            assert.equal(end.GameActive, false);
            assert.deepEqual(end.BestScores, [999]);
            assert.equal(await h.StoredScore(page), stored);
        });
    });

test('a checked level gets its par, and its shared link plays it in a fresh page', async () => {
    let link;
    await h.WithGame(chromium.browser, kOptions, async (page) => {
        await page.click('#editor-button');
        await Paint(page, '*', [[6, 1]]);
        assert.equal(await Check(page), h.Format(h.EnglishText('check_solved'), 10));
        assert.equal(
            await page.$eval('#editor-watch', (b) => b.getAttribute('aria-disabled')), 'false');
        await page.click('#editor-share');
        const message = await h.Message(page);
        assert.equal(message.open, true);
        link = await page.evaluate(() => window.wendeloop.sharedLink);
        assert.ok(message.text.endsWith(link), message.text);
        assert.match(link, /#w1[A-Za-z0-9_-]+p10$/);
        assert.ok(link.split('#')[1].length <= 200);
        await page.click('#message-ok');

        // Its way plays on the board at the watch's pace, to the level's end.
        await page.click('#editor-watch');
        assert.equal(await page.$eval('#watch-controls', (c) => c.hidden), false);
        for (let i = 0; i < 2000 && !(await page.$eval('#watch-controls', (c) => c.hidden)); ++i)
            await page.evaluate(() => new Promise((resolve) => {
                                    window.__clock.tick(1);
                                    setTimeout(resolve, 0);
                                }));
        assert.equal(await page.$eval('#watch-controls', (c) => c.hidden), true);
        assert.equal(await h.Counter(page), '10');
        await page.click('#editor-button');

        // A wall across the star's row leaves no way: proven so.
        await Paint(page, 'X', [[5, 1], [5, 2]]);
        await Drag(page, 'X', [5, 2], [5, 15]);
        assert.equal(await Check(page), h.EnglishText('check_unsolvable'));
    });
    await h.WithGame(
        chromium.browser, {...kOptions, url: h.PAGE_URL + '#' + link.split('#')[1]},
        async (page) => {
            assert.equal((await h.Message(page)).open, false);
            assert.deepEqual(await h.ListLines(page), ['1 : 999']);
            const [built] = await page.evaluate(() => window.wendeloop.run('tick 2\ndump'));
            assert.equal(Row(built, 1).slice(0, 8), 'Xo....*.');
            assert.match(await h.Outcome(page), /par 10$/);
        });
});

test('kept levels save as a level file that the simulator plays, and open again', async () => {
    const folder = h.TempDir('levels');
    const url = server.url + 'wendeloop.html';
    try {
        const name =
            await h.WithGame(chromium.browser, {...kOptions, url}, async (page, context) => {
                await page.click('#editor-button');
                await Paint(page, '*', [[3, 1]]);
                assert.equal(await Check(page), h.Format(h.EnglishText('check_solved'), 4));
                await page.click('#editor-keep');
                assert.equal(
                    (await h.Message(page)).text, h.Format(h.EnglishText('kept_level'), 1));
                await page.click('#message-ok');
                await Paint(page, 'D', [[10, 10]]);
                await page.click('#editor-keep');
                await page.click('#message-ok');
                return h.Download(
                    chromium.browser, context, folder.path, () => page.click('#save-pack'));
            });
        const pack = join(folder.path, name);
        const text = readFileSync(pack, 'utf8');
        assert.match(text, /^level: Own level 1\npar: 4\nX?\.\.\*/m);
        assert.match(text, /level: Own level 2\n\.\.\*/);
        const [played] = await SimulatePack(pack, 'select 2\ntick 2\ndump\n');
        assert.equal(Row(played, 10).slice(9, 12), '.D.');
        assert.equal(Row(played, 1).slice(0, 4), 'Xo.*');

        // The file opened in a fresh page: its levels are the player's, played with their bests.
        await h.WithGame(chromium.browser, {...kOptions, url}, async (page) => {
            await page.click('#editor-button');
            await (await page.$('#open-file')).uploadFile(pack);
            await page.waitForFunction(() => document.querySelectorAll('#levels > *').length === 2);
            assert.equal((await h.Message(page)).open, false);
            const [end] = await page.evaluate(
                () => window.wendeloop.run('select 1\ntick 2\nright 2\nleft 2\ntick 30\ndump'));
            assert.equal(end.StarsLeft, 0);
            assert.deepEqual(await h.ListLines(page), ['1 : 4', '2 : 999']);
            assert.equal(
                await page.evaluate(() => localStorage.getItem('wendeloop.levels.score')),
                '1 : 4\r\n2 : 999\r\n');
            assert.equal(await h.StoredScore(page), null);
            await page.click('#twenty-levels');
            assert.equal((await h.ListLines(page)).length, 20);
            assert.equal(await page.$eval('#editor', (e) => e.hidden), true);
            await page.click('#editor-button');

            // A title is plain text, whatever it holds.
            const markup = join(folder.path, 'markup.txt');
            writeFileSync(markup, text.replace('Own level 1', '<img src=x onerror=alert(1)>'));
            await (await page.$('#open-file')).uploadFile(markup);
            await page.waitForFunction(() => document.querySelectorAll('#levels > *').length === 4);
            assert.match(
                await page.$eval('#levels > :nth-child(3)', (line) => line.title),
                /<img src=x onerror=alert\(1\)>/);
            assert.equal(await page.$('#levels img'), null);
        });
    } finally {
        folder.remove();
    }
});

test('a hostile level file is refused with a message and changes nothing', async (t) => {
    const folder = h.TempDir('hostile');
    const refusal = h.Format(h.EnglishText('levels_refused'), '');
    const level = 'level: One\n' +
        '..*..................\n' +
        '.....................\n'.repeat(14);
    const cases = [
        ['markup', level.replace('..*..................', '<script>alert(1)</script>')],
        ['binary', Buffer.from([0x4c, 0, 0xff, 0xfe, 0x89, 0x50, 0x4e, 0x47])],
        ['ten thousand levels', level.repeat(10000)],
        [
            'huge',
            'level: x\n' +
                '#'.repeat(2 << 20)
        ],
        ['a bad map', level.replace('..*', '..q')],
    ];
    try {
        await h.WithGame(chromium.browser, kOptions, async (page) => {
            await page.click('#editor-button');
            for (const [name, bytes] of cases) {
                await t.test(name, async () => {
                    const file = join(folder.path, 'pack.txt');
                    writeFileSync(file, bytes);
                    await (await page.$('#open-file')).uploadFile(file);
                    await page.waitForFunction(() => document.querySelector('#message').open);
                    const message = await h.Message(page);
                    assert.ok(message.text.startsWith(refusal), message.text);
                    assert.ok(message.text.length < 600, message.text.length);
                    assert.equal(await page.$('#message-text *'), null, 'markup in the message');
                    await page.click('#message-ok');
                    assert.deepEqual(await h.ListLines(page), ['1 : 999']);
                    assert.equal(
                        await page.evaluate(() => localStorage.getItem('wendeloop.levels')), null);
                });
            }
        });
    } finally {
        folder.remove();
    }
});

test('a finger paints by tap and drag on a phone, and its drag is no swipe', async () => {
    const viewport =
        {width: 412, height: 915, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
    await h.WithGame(chromium.browser, {...kOptions, viewport}, async (page) => {
        await page.tap('#editor-button');
        await page.tap('#cell-2');
        const star = await h.CellPoint(page, 2, 2);
        await page.touchscreen.tap(star.x, star.y);
        await page.tap('#cell-1');
        const from = await h.CellPoint(page, 3, 6);
        const to = await h.CellPoint(page, 8, 6);
        const touch = await page.touchscreen.touchStart(from.x, from.y);
        await touch.move((from.x + to.x) / 2, from.y);
        await touch.move(to.x, to.y);
        await touch.end();
        const state = await State(page);
        assert.equal(Row(state, 2).slice(0, 4), 'X.*.');
        assert.equal(Row(state, 6).slice(0, 10), 'X..XXXXXX.');
        assert.equal(state.GameActive, false);
        assert.equal(await h.Counter(page), '0');
        assert.equal(await h.Outcome(page), h.EnglishText('editor_ready'));
    });
});

test('the editor\'s controls take a finger and an eye on every screen', async (t) => {
    const screens = [
        {width: 412, height: 915, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
        {width: 915, height: 412, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
        {width: 1280, height: 800},
    ];
    for (const viewport of screens) {
        await t.test(
            `${viewport.width} × ${viewport.height}`,
            () => h.WithGame(chromium.browser, {...kOptions, viewport}, async (page) => {
                await page.click('#editor-button');
                const faults = await page.$$eval('#editor button', (buttons) => {
                    const width = document.documentElement.clientWidth;
                    return buttons.flatMap((button) => {
                        const box = button.getBoundingClientRect();
                        const size = parseFloat(getComputedStyle(button).fontSize);
                        const faults = [];
                        if (box.width < 44 || box.height < 44) faults.push('small');
                        if (size < 14) faults.push('tiny text');
                        if (box.left < 0 || box.right > width) faults.push('cut off');
                        return faults.map((fault) => `${button.id}: ${fault}`);
                    });
                });
                assert.deepEqual(faults, []);
                // The palette shows pictures, and says which kind each one is.
                assert.deepEqual(
                    await page.$$eval('#palette button', (all) => all.map((b) => b.title)),
                    h.EnglishText('cell_kinds').split('\n'));
            }));
    }
});
