// game_page.mjs: the game's page opened with a manual clock, seeded scores and chosen
// languages, and what it shows read back.
import {PAGE_URL, STORAGE_KEY} from './paths.mjs';

// Replaces the page's setInterval and clearInterval before its scripts run, so that the test
// fires the game's clock itself: window.__clock.tick(n) fires each running interval n times.
function InstallManualClock() {
    const intervals = new Map();
    let next = 1;
    window.setInterval = (callback, period, ...args) => {
        intervals.set(next, {callback, period, args});
        return next++;
    };
    window.clearInterval = (id) => intervals.delete(id);
    window.__clock = {
        tick(count) {
            let fired = 0;
            for (let i = 0; i < count && intervals.size > 0; ++i) {
                // A callback may stop its own or another interval: each fires only while it runs.
                for (const [id, entry] of [...intervals]) {
                    if (!intervals.has(id)) continue;
                    entry.callback(...entry.args);
                    ++fired;
                }
            }
            return fired;
        },
        periods: () => [...intervals.values()].map((entry) => entry.period),
    };
}

// Counts the callbacks of every timer and animation frame the page asks for, without changing
// when they run: window.__callbacks.
function InstallCallbackCounter() {
    window.__callbacks = {count: 0, names: []};
    for (const name
             of ['setTimeout', 'setInterval', 'requestAnimationFrame', 'requestIdleCallback']) {
        const original = window[name];
        if (typeof original !== 'function') continue;
        window[name] = function(callback, ...rest) {
            const counted = typeof callback !== 'function' ? callback : function(...args) {
                window.__callbacks.count += 1;
                window.__callbacks.names.push(name);
                return callback.apply(this, args);
            };
            return original.call(window, counted, ...rest);
        };
    }
}

// Puts `text` under the score key before the page's scripts run, only on the first load of the
// context; null leaves the key absent, as on a first visit. A huge text comes as {repeat, times}:
// the script that seeds it is sent with every new document.
function SeedStorage(key, text) {
    if (text === null || sessionStorage.getItem('__seeded')) return;
    sessionStorage.setItem('__seeded', '1');
    localStorage.setItem(key, typeof text === 'string' ? text : text.repeat.repeat(text.times));
}

// Makes navigator.languages and navigator.language tell `languages` before the page's scripts run.
function OverrideLanguages(languages) {
    Object.defineProperty(Navigator.prototype, 'languages', {get: () => [...languages]});
    Object.defineProperty(Navigator.prototype, 'language', {get: () => languages[0]});
}

// Makes Date tell the time `ms` (milliseconds since 1970 in UTC) wherever it is asked for now.
function FixDate(ms) {
    const RealDate = Date;
    window.Date = class extends RealDate {
        constructor(...args) {
            super(...(args.length > 0 ? args : [ms]));
        }
        static now() {
            return ms;
        }
    };
}

// Opens the page in a fresh context of its own (its own storage) and waits for wendeloop.ready.
// options: clock ('manual' | 'counted' | 'real'), score (stored text or null), viewport, url,
// languages (what navigator.languages says, in place of the browser's own), date (the time the
// page's Date tells, in milliseconds since 1970), timezone (the browser's time zone).
export async function OpenGame(browser, options = {}) {
    const {clock = 'manual', score = null, url = PAGE_URL} = options;
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
    await page.setViewport(options.viewport ?? {width: 1400, height: 900});
    if (clock === 'manual') await page.evaluateOnNewDocument(InstallManualClock);
    if (clock === 'counted') await page.evaluateOnNewDocument(InstallCallbackCounter);
    await page.evaluateOnNewDocument(SeedStorage, STORAGE_KEY, score);
    if (options.languages) await page.evaluateOnNewDocument(OverrideLanguages, options.languages);
    if (options.date !== undefined) await page.evaluateOnNewDocument(FixDate, options.date);
    if (options.timezone) await page.emulateTimezone(options.timezone);
    await page.goto(url, {waitUntil: 'load'});
    await page.waitForFunction(
        () => typeof window.wendeloop?.ready?.then === 'function', {timeout: 30000});
    await page.evaluate(() => window.wendeloop.ready);
    return {context, page, close: () => context.close().catch(() => {})};
}

// Runs `body` on a freshly opened game and closes it afterwards, also when `body` throws.
export async function WithGame(browser, options, body) {
    const game = await OpenGame(browser, options);
    try {
        return await body(game.page, game.context);
    } finally {
        await game.close();
    }
}

// ---- What the page shows.

// Returns the texts of the level list's lines, as shown.
export function ListLines(page) {
    return page.$$eval('#levels > *', (lines) => lines.map((line) => line.textContent));
}

// Returns the move counter's text.
export function Counter(page) {
    return page.$eval('#counter', (counter) => counter.textContent.trim());
}

// Returns the outcome strip's text.
export function Outcome(page) {
    return page.$eval('#outcome', (strip) => strip.textContent.trim());
}

// Returns the error dialog: whether it is open, its title and its text.
export function Message(page) {
    return page.evaluate(() => ({
                             open: document.querySelector('#message').open,
                             title: document.querySelector('#message-title').textContent,
                             text: document.querySelector('#message-text').textContent,
                         }));
}

// Returns the stored score text, or null when there is none.
export function StoredScore(page) {
    return page.evaluate((key) => localStorage.getItem(key), STORAGE_KEY);
}

// Returns the RGBA pixels of #board as the canvas holds them.
export async function BoardPixels(page) {
    const {width, height, data} = await page.evaluate(() => {
        const board = document.querySelector('#board');
        const image = board.getContext('2d').getImageData(0, 0, board.width, board.height);
        // Base64 keeps the transfer of 2.7 MB small and quick.
        let binary = '';
        for (let i = 0; i < image.data.length; i += 0x8000)
            binary += String.fromCharCode(...image.data.subarray(i, i + 0x8000));
        return {width: image.width, height: image.height, data: btoa(binary)};
    });
    return {width, height, rgba: Buffer.from(data, 'base64')};
}

// The middle of board cell (x, y) on the screen, by the page's own lengths.
export async function CellPoint(page, x, y) {
    const {left, top, scale, cell} = await page.$eval('#board', (board) => {
        const box = board.getBoundingClientRect();
        return {
            left: box.left,
            top: box.top,
            scale: box.width / board.width,
            cell: Page.lengths.cell
        };
    });
    return {x: left + (x + 0.5) * cell * scale, y: top + (y + 0.5) * cell * scale};
}
