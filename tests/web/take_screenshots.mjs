// take_screenshots.mjs: the README's pictures of the web page, desktop- and phone-sized, in
// headless Chromium: node tests/web/take_screenshots.mjs [FOLDER] (default docs/shots).
import {mkdirSync} from 'node:fs';
import {join, resolve} from 'node:path';

import * as h from './harness.mjs';

// Level 1 in its second life: the green figure on its way, the orange one off to the far star.
const kScript =
    'select 1\ntick 2\ndown 14\nright 2\nup 12\ndown 12\nleft 2\nup 14\ntick 2\nright\n' +
    'tick 1\nright 12\ntick 6\n';

const kShots = [
    {name: 'web-desktop.png', viewport: {width: 1280, height: 800}},
    {
        name: 'web-phone.png',
        viewport: {width: 412, height: 915, deviceScaleFactor: 2, isMobile: true, hasTouch: true}
    },
];

// The editor's picture: a door that the first life holds open for the second, checked.
const kEditorCells = [
    ['X', [[13, 2], [13, 3], [13, 4], [13, 5], [13, 6], [13, 1]]],
    ['D', [[13, 7]]],
    ['*', [[18, 4], [4, 12]]],
    ['b', [[3, 9]]],
    ['B', [[6, 11]]],
    ['A', [[7, 11]]],
];

// Opens the editor, paints the cells by clicks on the board, checks the level and waits for the
// check's verdict.
async function PaintAndCheck(page) {
    await page.click('#editor-button');
    for (const [brush, cells] of kEditorCells) {
        await page.click(`#cell-${'.X*DbBA'.indexOf(brush)}`);
        for (const [x, y] of cells) {
            const point = await h.CellPoint(page, x, y);
            await page.mouse.click(point.x, point.y);
        }
    }
    await page.click('#editor-check');
    await page.waitForFunction(
        () => /\d/.test(document.querySelector('#outcome').textContent), {timeout: 120000});
}

h.SkipWithoutPage();
const folder = resolve(process.argv[2] ?? join(h.ROOT, 'docs', 'shots'));
mkdirSync(folder, {recursive: true});
const chromium = await h.LaunchBrowser();
try {
    for (const {name, viewport} of kShots) {
        await h.WithGame(chromium.browser, {viewport}, async (page) => {
            await page.evaluate((text) => window.wendeloop.run(text), kScript);
            await page.screenshot({path: join(folder, name)});
            console.log(join(folder, name));
        });
    }
    await h.WithGame(
        chromium.browser, {viewport: {width: 1280, height: 800}, languages: ['en-GB']},
        async (page) => {
            await PaintAndCheck(page);
            await page.screenshot({path: join(folder, 'web-editor.png')});
            console.log(join(folder, 'web-editor.png'));
        });
} finally {
    await chromium.close();
}
