// daily.test.mjs: the level of the day: by the date in UTC, whatever the browser's time zone, one
// of the solver-made levels, played as practice.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import * as h from './harness.mjs';

h.SkipWithoutPage();

const chromium = h.BrowserForTests();

// The rows of level `number` of the solver-made pack, and its par.
function PackLevel(number) {
    const lines = h.RepoText('levels/packs/generated.txt').split('\n');
    let seen = 0;
    for (let i = 0; i < lines.length; ++i) {
        if (!lines[i].startsWith('level: ') || ++seen !== number) continue;
        const par = Number(lines[i + 1].slice('par: '.length));
        return {par, rows: lines.slice(i + 2, i + 17)};
    }
    throw new Error(`no level ${number} in the pack`);
}

function State(page, script) {
    return page.evaluate((text) => window.wendeloop.run(text), script);
}

// 18 December 2026 is day 20805 since 1970, which picks the sixth level of twenty; the 19th the
// seventh. The time zones put the local date a day off from the UTC date, either way.
const kCases = [
    {name: 'late on the 18th, a day ahead in Kiritimati', iso: '2026-12-18T23:30:00Z',
     timezone: 'Pacific/Kiritimati', level: 6},
    {name: 'early on the 19th, a day behind in Honolulu', iso: '2026-12-19T00:30:00Z',
     timezone: 'Pacific/Honolulu', level: 7},
];

for (const c of kCases) {
    test(`the level of the day: ${c.name}`, async () => {
        await h.WithGame(
            chromium.browser,
            {date: Date.parse(c.iso), timezone: c.timezone, languages: ['en-GB']},
            async (page) => {
                assert.equal(
                    await page.$eval('#daily-level', (b) => b.textContent),
                    h.EnglishText('daily_level_button'));
                await page.click('#daily-level');
                assert.equal((await h.Message(page)).open, false);
                assert.deepEqual(await h.ListLines(page), ['1 : 999']);
                const {par, rows} = PackLevel(c.level);
                const [built] = await State(page, 'tick 2\ndump');
                const field = built.Board.slice(1, 16).map((row) => row.slice(1, 22));
                const expected = rows.map((row, y) => (y === 0 ? 'o' + row.slice(1) : row));
                assert.deepEqual(field, expected);
                // Its shipped solution solves it at its par, and no best is kept.
                const stored = await h.StoredScore(page);
                const number = String(c.level).padStart(2, '0');
                const solution = h.RepoText(`solutions/generated/level${number}.txt`)
                                     .replace(`select ${c.level}\n`, 'select 1\n');
                const [end] = await State(page, `${solution}\ndump`);
                assert.equal(end.GameActive, false);
                assert.equal(end.StarsLeft, 0);
                assert.equal(end.MoveCount, par);
                assert.deepEqual(end.BestScores, [999]);
                assert.equal(await h.Outcome(page), h.Format(h.EnglishText('solved_practice'), par));
                assert.equal(await h.StoredScore(page), stored);
            });
    });
}
