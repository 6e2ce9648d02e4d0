// scores.test.mjs: the best scores in the browser's store: corrupt texts, export and import.
import assert from 'node:assert/strict';
import {mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';

import * as h from './harness.mjs';

h.SkipWithoutPage();

// The store belongs to the page's origin: the page is served as from any static host.
const chromium = h.BrowserForTests();
const server = h.ServerForTests();

// Returns `count` score lines "N : 100+N", each ended by CR LF.
function ScoreLines(count) {
    return Array.from({length: count}, (_, i) => `${i + 1} : ${101 + i}\r\n`).join('');
}

// Returns the dump of the game's state as the script hook gives it.
async function State(page) {
    return (await page.evaluate(() => window.wendeloop.run('dump')))[0];
}

// Tells whether level `level` starts from its list line and takes a key press.
async function LevelStarts(page, level) {
    await (await h.LevelLine(page, level)).click();
    await page.evaluate(() => window.__clock.tick(2));
    await page.keyboard.press('ArrowRight');
    return (await h.Counter(page)) === '1';
}

const kNotInteger = (text) => `'${text}' is not a valid integer value.`;
const kCorruptCases = [
    // [name, stored text, message, lines in the list, a level that still starts, or 0]
    ['nineteen lines', ScoreLines(19), 'List index out of bounds (19)', 19, 19],
    [
        'a line that is not a number', ScoreLines(20).replace('7 : 107', '7 : 12 '),
        kNotInteger('12 '), 20, 7
    ],
    ['an empty text', '', 'List index out of bounds (0)', 0, 0],
    [
        'a line without a colon', ScoreLines(20).replace('1 : 101', 'best'), kNotInteger('best'),
        20, 1
    ],
    // The message and the list show markup as text.
    [
        'markup in a line', ScoreLines(20).replace('3 : 103', '3 : <b>x</b>'),
        kNotInteger('<b>x</b>'), 20, 3
    ],
];

test('a corrupt stored score text is reported in the dialog and the game goes on', async (t) => {
    for (const [name, score, message, lines, level] of kCorruptCases) {
        await t.test(
            name,
            () => h.WithGame(
                chromium.browser, {url: server.url + 'wendeloop.html', score}, async (page) => {
                    assert.deepEqual(
                        await h.Message(page), {open: true, title: 'Wendeloop', text: message});
                    assert.equal(await page.$('#message-text *'), null, 'markup in the message');
                    await page.click('#message-ok');
                    assert.equal((await h.Message(page)).open, false);
                    const shown = await h.ListLines(page);
                    assert.equal(shown.length, lines);
                    if (lines > 0) assert.deepEqual(shown, score.split('\r\n').slice(0, lines));
                    if (level > 0)
                        assert.ok(await LevelStarts(page, level), `level ${level} does not start`);
                }));
    }
});

test(
    'a short text keeps the bests of its lines, reading past one character after the colon',
    async () => {
        const score = '1 : 57\r\n2 :57\r\n';
        await h.WithGame(
            chromium.browser, {url: server.url + 'wendeloop.html', score}, async (page) => {
                assert.equal((await h.Message(page)).text, 'List index out of bounds (2)');
                await page.click('#message-ok');
                assert.deepEqual((await State(page)).BestScores.slice(0, 3), [57, 7, 0]);
            });
    });

test('a stored text over 1 MiB is refused unread and leaves the list empty', async () => {
    const score = {repeat: '\n', times: 2 << 20};
    await h.WithGame(
        chromium.browser, {url: server.url + 'wendeloop.html', score}, async (page) => {
            const shown = await h.Message(page);
            assert.equal(shown.open, true);
            assert.match(
                shown.text, /^Cannot open file ".*score"\. File is larger than 1048576 bytes\.$/);
            await page.click('#message-ok');
            assert.deepEqual(await h.ListLines(page), []);
            assert.deepEqual((await State(page)).BestScores, new Array(20).fill(0));
        });
});

test('a first visit starts from the shipped scores with the par tooltips', async () => {
    await h.WithGame(chromium.browser, {url: server.url + 'wendeloop.html'}, async (page) => {
        assert.equal((await h.Message(page)).open, false);
        assert.deepEqual(await h.ListLines(page), h.SHIPPED_SCORE.split('\r\n').slice(0, 20));
        const tip = await page.$eval('#levels > :nth-child(20)', (line) => line.title);
        // The shipped 999 is no score yet: the tip says the level is not solved.
        assert.equal(tip, h.Format(h.EnglishText('level_tip_unsolved'), 20, 726));
    });
});

// Chooses the score file at `path` with the import button; the page checks it and then asks, or
// tells what is wrong with it.
async function ChooseScoreFile(page, path) {
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#import-scores')]);
    await chooser.accept([path]);
    await page.waitForFunction(() => document.querySelector('#import-question').open ||
                                   document.querySelector('#message').open);
}

// Returns the import question's text while it is asked, or null.
function ImportQuestion(page) {
    return page.$eval('#import-question', (d) => (d.open ? d.querySelector('p').textContent : null));
}

// Answers the import question with its button `answer`, 'replace' or 'cancel', and waits
// for the dialog's close to reach the game.
async function AnswerImport(page, answer) {
    await page.evaluate(() => {
        window.__answered = new Promise((done) => {
            document.querySelector('#import-question')
                .addEventListener('close', () => setTimeout(done), {once: true});
        });
    });
    await page.click(`#import-${answer}`);
    await page.evaluate(() => window.__answered);
    assert.equal(await ImportQuestion(page), null);
}

// Returns the import question for the file `name` and its counts of better and worse bests.
function Question(name, better, worse) {
    return h.Format(h.EnglishText('import_ask'), name) + '\n' +
        h.Format(h.EnglishText('import_counts'), better, worse);
}

test(
    'exported scores import into a fresh store, and a bad file leaves the store alone',
    async () => {
        const folder = h.TempDir('download');
        const url = server.url + 'wendeloop.html';
        try {
            // Solve level 1 so that the store holds something of its own, then export it.
            const exported = await h.WithGame(chromium.browser, {url}, async (page, context) => {
                await h.PlayScript(page, h.RepoText('solutions/level01.txt'), {
                    select: async (level) => (await h.LevelLine(page, level)).click(),
                    press: (key) => page.keyboard.press(key),
                });
                const stored = await h.StoredScore(page);
                assert.equal(stored.split('\r\n')[0], '1 : 124');
                const name = await h.Download(
                    chromium.browser, context, folder.path, () => page.click('#export-scores'));
                assert.equal(name, 'score');
                assert.equal(readFileSync(join(folder.path, 'score'), 'latin1'), stored);
                return stored;
            });

            await h.WithGame(chromium.browser, {url}, async (page) => {
                assert.equal((await h.ListLines(page))[0], '1 : 999');
                await ChooseScoreFile(page, join(folder.path, 'score'));
                assert.equal(await ImportQuestion(page), Question('score', 1, 0));
                await AnswerImport(page, 'replace');
                await page.waitForFunction(
                    () => document.querySelector('#levels > *')?.textContent === '1 : 124');
                assert.equal(await h.StoredScore(page), exported);
                assert.deepEqual((await State(page)).BestScores.slice(0, 2), [124, 999]);

                // A bad file is told in plain words, with its line and what belongs there, and
                // neither the store nor the list changes.
                const bad = join(folder.path, 'bad-score');
                writeFileSync(bad, ScoreLines(20).replace('2 : 102', '2 : two'));
                await (await page.$('#import-file')).uploadFile(bad);
                await page.waitForFunction(() => document.querySelector('#message').open);
                assert.equal(
                    (await h.Message(page)).text,
                    h.Format(h.EnglishText('import_bad_line'), 2, '2 : 120', '2 : two'));
                assert.equal(await ImportQuestion(page), null);
                await page.click('#message-ok');
                assert.equal(await h.StoredScore(page), exported);
                assert.equal((await h.ListLines(page))[1], '2 : 999');
            });
        } finally {
            folder.remove();
        }
    });

test('an import that makes a best worse asks first, and the answer decides', async () => {
    const folder = h.TempDir('import');
    const url = server.url + 'wendeloop.html';
    // Kept: level 1 solved at par, level 2 not solved. The file loses level 1's best and
    // brings one for level 2.
    const kept = h.SHIPPED_SCORE.replace('1 : 999', '1 : 124');
    const chosen = h.SHIPPED_SCORE.replace('2 : 999', '2 : 110');
    const file = join(folder.path, 'older scores.txt');
    writeFileSync(file, chosen, 'latin1');
    try {
        await h.WithGame(chromium.browser, {url, score: kept}, async (page) => {
            await ChooseScoreFile(page, file);
            assert.equal(await ImportQuestion(page), Question('older scores.txt', 1, 1));
            // Asked, nothing has changed yet; kept out, nothing does.
            assert.equal(await h.StoredScore(page), kept);
            await AnswerImport(page, 'cancel');
            assert.equal(await h.StoredScore(page), kept);
            assert.deepEqual(await h.ListLines(page), kept.split('\r\n').slice(0, 20));
            assert.deepEqual((await State(page)).BestScores.slice(0, 2), [124, 999]);
            // Escape keeps it out too, as the dialog's cancel.
            await ChooseScoreFile(page, file);
            await page.keyboard.press('Escape');
            assert.equal(await ImportQuestion(page), null);
            assert.equal(await h.StoredScore(page), kept);

            await ChooseScoreFile(page, file);
            await AnswerImport(page, 'replace');
            await page.waitForFunction(
                () => document.querySelector('#levels > :nth-child(2)')?.textContent === '2 : 110');
            assert.equal(await h.StoredScore(page), chosen);
            assert.deepEqual((await State(page)).BestScores.slice(0, 2), [999, 110]);
        });
    } finally {
        folder.remove();
    }
});

// ---- Two pages of one site, and bytes that are not UTF-8.

// Waits until a page that is loading has started.
async function Ready(page) {
    await page.waitForFunction(
        () => typeof window.wendeloop?.ready?.then === 'function', {timeout: 30000});
    await page.evaluate(() => window.wendeloop.ready);
}

// Opens the page once more in the context of an open one: a second tab of the same site.
async function OpenTab(context, url) {
    const page = await context.newPage();
    page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
    await page.goto(url, {waitUntil: 'load'});
    await Ready(page);
    return page;
}

// Solves a level by its par solution through the script hook.
function Solve(page, level) {
    const text = h.RepoText(`solutions/level${String(level).padStart(2, '0')}.txt`);
    return page.evaluate((script) => window.wendeloop.run(script), text);
}

// Waits until the list line of `level` reads `text`.
function ShowsLine(page, level, text) {
    return page.waitForFunction(
        (n, want) => document.querySelector(`#levels > :nth-child(${n})`)?.textContent === want,
        {timeout: 10000}, level, text);
}

// Returns the stored score text's lines.
async function StoredLines(page) {
    return (await h.StoredScore(page)).split('\r\n');
}

test('two tabs keep each other\'s bests, and each follows the other\'s saves', async () => {
    const url = server.url + 'wendeloop.html';
    await h.WithGame(chromium.browser, {url, clock: 'real'}, async (a, context) => {
        // Open before the first save, with the shipped scores in its list.
        const b = await OpenTab(context, url);
        await Solve(a, 1);
        await ShowsLine(b, 1, '1 : 124');
        assert.equal((await State(b)).BestScores[0], 124);
        await Solve(b, 4);
        // Another tab's store reaches this one's renderer a moment later: once its list shows
        // the save, its store holds it too.
        await ShowsLine(a, 4, '4 : 26');
        const stored = await StoredLines(a);
        assert.deepEqual([stored[0], stored[3]], ['1 : 124', '4 : 26']);
        assert.deepEqual(await h.ListLines(a), await h.ListLines(b));
        assert.deepEqual(await h.ListLines(a), stored.slice(0, 20));
    });
});

test('a best that the browser failed to keep is kept by the next save, beside another tab\'s',
     async () => {
         const url = server.url + 'wendeloop.html';
         await h.WithGame(chromium.browser, {url, clock: 'real'}, async (a, context) => {
             const b = await OpenTab(context, url);
             // The browser refuses the first save of `a`, as a full store does.
             await a.evaluate(() => {
                 const setItem = Storage.prototype.setItem;
                 Storage.prototype.setItem = function() {
                     Storage.prototype.setItem = setItem;
                     throw new DOMException('full', 'QuotaExceededError');
                 };
             });
             await Solve(a, 1);
             assert.equal(await h.StoredScore(a), null);
             await Solve(b, 2);
             await ShowsLine(a, 2, '2 : 110');
             // The other tab's save takes nothing from the list that it holds better.
             assert.equal((await h.ListLines(a))[0], '1 : 124');
             await Solve(a, 4);
             const stored = await StoredLines(a);
             assert.deepEqual(
                 [stored[0], stored[1], stored[3]], ['1 : 124', '2 : 110', '4 : 26']);
             assert.deepEqual(await h.ListLines(a), stored.slice(0, 20));
             await ShowsLine(b, 1, '1 : 124');
             assert.deepEqual((await State(b)).BestScores.slice(0, 4), [124, 110, 999, 26]);
         });
     });

// Counts the page's copies of imported files.
function ImportCopies(page) {
    return page.evaluate(() => {
        const folder = allocateUTF8('/import');
        try {
            return Module._WebFilesUnder(folder);
        } finally {
            Module._free(folder);
        }
    });
}

test('lines past the twentieth keep their bytes through the store, a reload and export',
     async () => {
    const folder = h.TempDir('bytes');
    const url = server.url + 'wendeloop.html';
    try {
        const beyond = 'caf\xe9\r\nna\xefve \x80 \xef\xbb\xbf\r\n';
        const file = join(folder.path, 'score');
        writeFileSync(file, h.SHIPPED_SCORE + beyond, 'latin1');
        mkdirSync(join(folder.path, 'out'));
        await h.WithGame(chromium.browser, {url}, async (page, context) => {
            await ChooseScoreFile(page, file);
            await AnswerImport(page, 'replace');
            await page.waitForFunction(
                () => document.querySelectorAll('#levels > *').length === 22);
            // The copy that the import read is gone from the page's memory.
            assert.equal(await ImportCopies(page), 0);
            await page.reload({waitUntil: 'load'});
            await Ready(page);
            assert.equal((await h.Message(page)).open, false);
            assert.equal((await h.ListLines(page)).length, 22);
            await Solve(page, 1);
            await h.Download(chromium.browser, context, join(folder.path, 'out'),
                           () => page.click('#export-scores'));
            const expected = h.SHIPPED_SCORE.replace('1 : 999', '1 : 124') + beyond;
            assert.deepEqual(
                readFileSync(join(folder.path, 'out', 'score')), Buffer.from(expected, 'latin1'));

            // A file that is refused leaves no copy either, nor one that the player keeps out.
            const bad = join(folder.path, 'bad');
            writeFileSync(bad, ScoreLines(19));
            await (await page.$('#import-file')).uploadFile(bad);
            await page.waitForFunction(() => document.querySelector('#message').open);
            assert.equal(await ImportCopies(page), 0);
            await page.click('#message-ok');
            await ChooseScoreFile(page, file);
            // While the player is asked, the copy waits for the answer.
            assert.equal(await ImportCopies(page), 1);
            await AnswerImport(page, 'cancel');
            assert.equal(await ImportCopies(page), 0);
        });
    } finally {
        folder.remove();
    }
});

test('a stored text with replacement characters, as pages kept it before, reads as UTF-8',
     async () => {
         const beyond = 'caf\uFFFD\r\n';
         await h.WithGame(
             chromium.browser,
             {url: server.url + 'wendeloop.html', score: h.SHIPPED_SCORE + beyond},
             async (page) => {
                 assert.equal((await h.Message(page)).open, false);
                 assert.equal((await h.ListLines(page))[20], 'caf\uFFFD');
                 await Solve(page, 1);
                 assert.equal(
                     await h.StoredScore(page),
                     h.SHIPPED_SCORE.replace('1 : 999', '1 : 124') + beyond);
             });
     });
