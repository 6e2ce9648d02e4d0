// run_hook.test.mjs: the page's script hook against the native simulator: dumps, errors, pixels.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import * as h from './harness.mjs';

h.SkipWithoutPage();

const chromium = h.BrowserForTests();

// Score text with the given best scores by level; the rest keep the shipped 999.
function ScoreText(bests) {
    const lines = [];
    for (let level = 1; level <= 20; ++level) lines.push(`${level} : ${bests[level] ?? 999}`);
    return lines.map((line) => line + '\r\n').join('');
}

// Level 2 lost: the orange figure stands in the doorway when the green figure steps off the
// button it held for the whole first life.
const kDoorOnOrange = `select 2
tick 2
down 14
tick 100
up 14
tick 2
down 7
right 8
tick 5
dump
right
dump
tick 200
dump
`;

// Runs `script` on a fresh page whose store holds `score` (nothing when null).
function RunOnPage(script, score) {
    return h.WithGame(
        chromium.browser, {score},
        (page) => page.evaluate((text) => window.wendeloop.run(text), script));
}

const kDumpCases = [
    {
        name: 'level 1\'s par solution from the shipped scores',
        script: h.RepoText('solutions/level01.txt')
    },
    {
        name: 'level 4\'s par solution against a better best',
        script: h.RepoText('solutions/level04.txt'),
        score: ScoreText({4: 20})
    },
    {name: 'level 2 failed by the door', script: kDoorOnOrange},
    // Keys before the board is built, a click on the disabled list, odd keys and a new level.
    {
        name: 'keys the game ignores, then another level',
        script: 'dump\nleft\nselect 3\ndown\ntick 1\nright\ndump\nselect 5\ntick 1\n' +
            'key 16\nkey 65\nright 3\nkey 17\nkey 65\ndump\ntick 500\ndump\n'
    },
    {name: 'level 20\'s par solution', script: h.RepoText('solutions/level20.txt')},
];

test(
    'the script hook\'s dumps equal the simulator\'s for the same script and score text',
    async (t) => {
        for (const {name, script, score = null} of kDumpCases) {
            await t.test(name, async () => {
                const simulated = await h.Simulate(script, score);
                assert.equal(simulated.status, 0, simulated.stderr);
                assert.ok(simulated.dumps.length > 0);
                assert.deepEqual(await RunOnPage(script, score), simulated.dumps);
            });
        }
    });

test('a malformed line makes the hook throw the simulator\'s message', async () => {
    const scripts = [
        'select 1\ntick 2\njump 3\n',
        'select 1\nleft 0\n',
        'tick -1\n',
        'select 21\n',
        `# a long line is quoted only in part\nkey ${'9'.repeat(400)}\n`,
    ];
    await h.WithGame(chromium.browser, {}, async (page) => {
        for (const script of scripts) {
            const simulated = await h.Simulate(script);
            assert.equal(simulated.status, 2, script);
            const expected = simulated.stderr.trim().replace(/^wendeloop-sim: /, '');
            const thrown = await page.evaluate((text) => {
                try {
                    window.wendeloop.run(text);
                } catch (error) {
                    return {error: error instanceof Error, message: error.message};
                }
                return null;
            }, script);
            assert.ok(thrown, `no error for ${JSON.stringify(script)}`);
            assert.equal(thrown.error, true, 'not an Error');
            assert.equal(thrown.message.replace(/^wendeloop-sim: /, ''), expected);
        }
    });
});

const kShotCases = [
    {name: 'level 1 in its first life', script: 'select 1\ntick 2\ndown 5\nright 2\n'},
    {name: 'level 1 solved: the success fan', script: h.RepoText('solutions/level01.txt')},
    {
        name: 'level 2 failed by the door',
        script: kDoorOnOrange,
        outcome: h.EnglishText('failed_door_on_orange')
    },
    {
        name: 'level 1 in its second life, the green figure on its way',
        script:
            'select 1\ntick 2\ndown 14\nright 2\nup 12\ndown 12\nleft 2\nup 14\ntick 2\nright\ntick 1\nright 5\n'
    },
    {name: 'the window before any level', script: ''},
];

test('the board\'s pixels equal the simulator\'s shot after the same script', async (t) => {
    for (const {name, script, score = null, outcome = ''} of kShotCases) {
        await t.test(name, async () => {
            const expected = await h.SimulatorShot(script, score);
            const actual = await h.WithGame(chromium.browser, {score}, async (page) => {
                await page.evaluate((text) => window.wendeloop.run(text), script);
                // The words of a level's end lie over the board, outside its pixels.
                if (outcome) assert.equal(await h.Outcome(page), outcome);
                return h.BoardPixels(page);
            });
            const {differing, first} = h.ComparePixels(actual, expected);
            assert.equal(differing, 0, `first differing pixel ${first}`);
        });
    }
});
