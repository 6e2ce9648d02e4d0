// links.test.mjs: a level shared as a link: opened in a fresh page it plays the same level as
// practice, and a malformed or hostile fragment is refused with a message.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import * as h from './harness.mjs';

h.SkipWithoutPage();

const chromium = h.BrowserForTests();

// Level 7 with its par of 50, as LevelLink writes it (the core's tests read it back).
const kLevelSeven =
    'w1ABIIIIIIIIIHEIIIIIIIIIjIIIIIIIIJFBIIIIIIIIIAVAAAPIIIIIIIIIIIIIIIIIIIIIIIIIIIII' +
    'IIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIHp50';

function State(page, script) {
    return page.evaluate((text) => window.wendeloop.run(text), script);
}

test('a shared link opened in a fresh page plays the same level, as practice', async () => {
    await h.WithGame(
        chromium.browser, {url: `${h.PAGE_URL}#${kLevelSeven}`, languages: ['en-GB']},
        async (page) => {
            const opened = await h.Message(page);
            assert.equal(opened.open, false, opened.text);
            assert.deepEqual(await h.ListLines(page), ['1 : 999']);
            // The level started at once: built at the clock's second event, as the simulator's.
            const [built] = await State(page, 'tick 2\ndump');
            const simulated = await h.Simulate('select 7\ntick 2\ndump');
            assert.deepEqual(built.Board, simulated.dumps[0].Board);
            assert.equal(built.Level, 1);
            // Level 7's par solution, from the link's one line: solved, and no best is kept.
            const stored = await h.StoredScore(page);
            const solution =
                h.RepoText('solutions/level07.txt').replace('select 7\n', 'select 1\n');
            const [end] = await State(page, `${solution}\ndump`);
            assert.equal(end.GameActive, false);
            assert.equal(end.StarsLeft, 0);
            assert.deepEqual(end.BestScores, [999]);
            assert.equal(await h.Outcome(page), h.Format(h.EnglishText('solved_practice'), 50));
            assert.equal(await h.StoredScore(page), stored);
        });
});

test('a malformed or hostile fragment is refused with a message and the levels stay', async (t) => {
    const refusal = h.Format(h.EnglishText('link_refused'), '');
    const cases = [
        ['markup', 'w1<img src=x onerror=alert(1)>'],
        ['cut short', kLevelSeven.slice(0, 90)],
        [
            'huge',
            'w1' +
                'A'.repeat(100000)
        ],
        [
            'no star',
            'w1' +
                'A'.repeat(158)
        ],
    ];
    for (const [name, fragment] of cases) {
        await t.test(
            name,
            () => h.WithGame(
                chromium.browser, {url: `${h.PAGE_URL}#${fragment}`, languages: ['en-GB']},
                async (page) => {
                    const message = await h.Message(page);
                    assert.equal(message.open, true);
                    assert.ok(message.text.startsWith(refusal), message.text);
                    assert.ok(message.text.length < 600, message.text.length);
                    assert.equal(await page.$('#message-text *'), null, 'markup in the message');
                    assert.equal((await h.ListLines(page)).length, 20);
                }));
    }
});
