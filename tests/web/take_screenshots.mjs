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
} finally {
    await chromium.close();
}
