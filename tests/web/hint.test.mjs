// hint.test.mjs: the page's Hint button: an arrow on a layer over the board, never on its canvas.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import * as h from './harness.mjs';

h.SkipWithoutPage();

const chromium = h.BrowserForTests();

test('the hint button shows an arrow over the board and leaves the board\'s pixels', async () => {
    await h.WithGame(chromium.browser, {}, async (page) => {
        const canHint = () => page.$eval('#hint-button', (b) => b.ariaDisabled === 'false');
        const arrowShown = () => page.$eval('#hint', (hint) => !hint.hidden);
        assert.equal(await canHint(), false, 'before any level');
        await (await h.LevelLine(page, 4)).click();
        await page.evaluate(() => window.__clock.tick(2));
        assert.equal(await canHint(), true);
        assert.equal(await arrowShown(), false);
        const before = await h.BoardPixels(page);

        await page.click('#hint-button');
        await page.waitForFunction(() => !document.querySelector('#hint').hidden, {timeout: 20000});
        assert.match(await h.Outcome(page), /^Hint: press [←↑→↓]/);
        // The arrow lies over the board, at the figure's cell on the start, and the canvas keeps
        // every pixel it had.
        const board = await (await page.$('#board')).boundingBox();
        const hint = await (await page.$('#hint')).boundingBox();
        const windowBox = await (await page.$('#window')).boundingBox();
        assert.ok(hint.width > 4 && hint.height > 4, 'the arrow has no size');
        const cell = windowBox.width / 23;
        assert.ok(hint.x >= board.x && hint.x + hint.width <= board.x + cell * 4, 'arrow not at the figure');
        assert.ok(hint.y >= board.y && hint.y + hint.height <= board.y + cell * 4, 'arrow not at the figure');
        const after = await h.BoardPixels(page);
        assert.ok(after.rgba.equals(before.rgba), 'the hint drew on the board canvas');

        // The next press takes the arrow away.
        const key = await page.evaluate(() => {
            const angle = document.querySelector('#hint').style.transform;
            return {'rotate(-180deg)': 'ArrowLeft', 'rotate(-90deg)': 'ArrowUp',
                    'rotate(0deg)': 'ArrowRight', 'rotate(90deg)': 'ArrowDown'}[angle];
        });
        assert.ok(key, 'no direction');
        await page.keyboard.press(key);
        assert.equal(await arrowShown(), false);
        assert.equal(await h.Counter(page), '1');
    });
});
