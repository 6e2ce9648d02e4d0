// harness.mjs: what the browser tests share: a headless Chromium, a static server, a manual
// clock, the simulator beside the page, script lines as real input events and a PNG reader.
import {execFile} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {dirname, extname, join, normalize, resolve, sep} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {promisify} from 'node:util';
import {after, before} from 'node:test';
import {inflateSync} from 'node:zlib';
import puppeteer from 'puppeteer-core';

export const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const WEB_BUILD = resolve(process.env.WENDELOOP_WEB_BUILD ?? join(ROOT, 'build-web'));
export const PAGE = join(WEB_BUILD, 'wendeloop.html');
export const SIM = resolve(process.env.WENDELOOP_SIM ?? join(ROOT, 'build', 'wendeloop-sim'));
export const ASSETS = join(ROOT, 'assets');
export const CHROMIUM = process.env.WENDELOOP_CHROMIUM ?? '/usr/bin/chromium';
export const STORAGE_KEY = 'wendeloop.score';
export const SHIPPED_SCORE = readFileSync(join(ASSETS, 'score'), 'latin1');
// ctest's SKIP_RETURN_CODE for a test whose page has not been built.
const SKIPPED = 77;

// Ends the process as skipped when the page has not been built; call before any test.
export function SkipWithoutPage() {
    if (existsSync(PAGE)) return;
    console.log(`SKIPPED: ${PAGE} has not been built (tools/build-web.sh builds it)`);
    process.exit(SKIPPED);
}

// Reads a text file of the repository.
export function RepoText(path) {
    return readFileSync(join(ROOT, path), 'utf8');
}

// Makes a temporary folder that the returned function removes again.
export function TempDir(prefix) {
    const path = mkdtempSync(join(tmpdir(), `wendeloop-${prefix}-`));
    return {path, remove: () => rmSync(path, {recursive: true, force: true})};
}

// ---- The browser.

// Starts a headless Chromium of its own, with a fresh profile and no traffic of its own.
export async function LaunchBrowser() {
    const profile = TempDir('chromium');
    let browser;
    try {
        browser = await puppeteer.launch({
            executablePath: CHROMIUM,
            headless: true,
            userDataDir: profile.path,
            // The tests compare against the English texts.
            args: [
                '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--lang=en-US'
            ],
            env: {...process.env, LANG: 'en_US.UTF-8', LANGUAGE: 'en'},
        });
    } catch (error) {
        profile.remove();
        throw error;
    }
    const close = async () => {
        await browser.close().catch(() => {});
        profile.remove();
    };
    return {browser, close};
}

// Starts one browser before a test file's tests and closes it after them; the object returned
// holds it as `browser` while the tests run.
export function BrowserForTests() {
    const shared = {browser: null};
    let chromium;
    before(async () => {
        chromium = await LaunchBrowser();
        shared.browser = chromium.browser;
    });
    after(async () => {
        await chromium?.close();
    });
    return shared;
}

const kContentTypes = {
    '.html': 'text/html',
    '.js': 'text/javascript',
    '.wasm': 'application/wasm'
};

// Serves the folder `root` on 127.0.0.1 at a free port; close() stops it.
export async function StartServer(root = WEB_BUILD) {
    const server = createServer((request, response) => {
        const path =
            normalize(join(root, decodeURIComponent(new URL(request.url, 'http://x').pathname)));
        if (!path.startsWith(root + sep) || !existsSync(path)) {
            response.writeHead(404).end();
            return;
        }
        const type = kContentTypes[extname(path)] ?? 'application/octet-stream';
        response.writeHead(200, {'Content-Type': type}).end(readFileSync(path));
    });
    await new Promise((done) => server.listen(0, '127.0.0.1', done));
    const url = `http://127.0.0.1:${server.address().port}/`;
    const close = () => new Promise((done) => {
        server.closeAllConnections();
        server.close(done);
    });
    return {url, close};
}

// The page's address from file://, which is how a player opens a downloaded page.
export const PAGE_URL = pathToFileURL(PAGE).href;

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

// Opens the page in a fresh context of its own (its own storage) and waits for wendeloop.ready.
// options: clock ('manual' | 'counted' | 'real'), score (stored text or null), viewport, url,
// languages (what navigator.languages says, in place of the browser's own).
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

// ---- Texts of the game.

// Returns the text with the id `id` in `language` ('en' or 'nl') from its translation file.
export function Text(id, language) {
    const ts = RepoText(`translations/wendeloop_${language}.ts`);
    const match =
        ts.match(new RegExp(`<message id="${id}">[\\s\\S]*?<translation>([^<]*)</translation>`));
    if (!match) throw new Error(`no text ${id} in ${language}`);
    return match[1].replaceAll('&apos;', '\'').replaceAll('&quot;', '"').replaceAll('&amp;', '&');
}

// Returns the English text with the id `id` from the translation file.
export function EnglishText(id) {
    return Text(id, 'en');
}

// Fills in a text's %1, %2... with `values`.
export function Format(text, ...values) {
    return values.reduce((out, value, i) => out.replaceAll(`%${i + 1}`, String(value)), text);
}

// ---- Scripts as real input.

const kArrowKeys = {
    left: 'ArrowLeft',
    up: 'ArrowUp',
    right: 'ArrowRight',
    down: 'ArrowDown'
};
// Virtual-key codes of a script's `key` lines, as the keyboard names them.
const kKeyNames = {
    37: 'ArrowLeft',
    38: 'ArrowUp',
    39: 'ArrowRight',
    40: 'ArrowDown',
    16: 'Shift',
    17: 'Control',
    18: 'Alt',
    32: 'Space',
    13: 'Enter',
    65: 'KeyA'
};

// Returns the events of a script: {kind: 'select'|'key'|'tick', value, count}; dumps and
// comments are left out.
export function ScriptEvents(text) {
    const events = [];
    for (const raw of text.split('\n')) {
        const line = raw.trim();
        if (line === '' || line.startsWith('#') || line === 'dump') continue;
        const [word, arg] = line.split(/\s+/);
        const number = arg === undefined ? 1 : Number(arg);
        if (word === 'select')
            events.push({kind: 'select', value: number});
        else if (word === 'tick' || word === 'wait')
            events.push({kind: 'tick', value: number});
        else if (kArrowKeys[word])
            events.push({kind: 'key', value: kArrowKeys[word], count: number});
        else if (word === 'key' && kKeyNames[number])
            events.push({kind: 'key', value: kKeyNames[number], count: 1});
        else
            throw new Error(`script line not played by the browser tests: ${line}`);
    }
    return events;
}

// Plays a script with real input on a page with the manual clock: `select` clicks (or taps) the
// list line, a key goes to `press(name)`, `tick` fires the clock.
export async function PlayScript(page, text, {select, press}) {
    for (const event of ScriptEvents(text)) {
        if (event.kind === 'select') await select(event.value);
        if (event.kind === 'tick') await page.evaluate((n) => window.__clock.tick(n), event.value);
        if (event.kind === 'key') {
            for (let i = 0; i < event.count; ++i) await press(event.value);
        }
    }
}

// Returns the list line of level n, for clicks and taps.
export function LevelLine(page, level) {
    return page.$(`#levels > :nth-child(${level})`);
}

// ---- The simulator.

const run = promisify(execFile);

// Runs the simulator on `script` from the score text `score` (shipped when null); returns its
// exit status, its dump lines parsed, and its error output.
export async function Simulate(script, score = null, extraScriptLines = '') {
    const dir = TempDir('sim');
    try {
        const scorePath = join(dir.path, 'score');
        const scriptPath = join(dir.path, 'script.txt');
        writeFileSync(scorePath, score ?? SHIPPED_SCORE, 'latin1');
        writeFileSync(scriptPath, script + extraScriptLines);
        let result;
        try {
            result = {
                status: 0,
                ...(await run(SIM, ['--assets', ASSETS, '--score', scorePath, scriptPath]))
            };
        } catch (error) {
            if (typeof error.code !== 'number') throw error;
            result = {status: error.code, stdout: error.stdout, stderr: error.stderr};
        }
        const dumps =
            result.stdout.split('\n').filter((line) => line !== '').map((line) => JSON.parse(line));
        return {status: result.status, dumps, stderr: result.stderr};
    } finally {
        dir.remove();
    }
}

// Runs the simulator on `script` and returns the picture its `shot` writes at the end.
export async function SimulatorShot(script, score = null) {
    const dir = TempDir('shot');
    try {
        const shot = join(dir.path, 'shot.png');
        const result = await Simulate(script, score, `\nshot ${shot}\n`);
        if (result.status !== 0) throw new Error(`simulator failed: ${result.stderr}`);
        return DecodePng(readFileSync(shot));
    } finally {
        dir.remove();
    }
}

// ---- PNG.

// Undoes one row's filter in place, given the unfiltered row above (zeros for the first).
function Unfilter(type, row, above, bpp) {
    for (let i = 0; i < row.length; ++i) {
        const a = i >= bpp ? row[i - bpp] : 0;
        const b = above[i];
        const c = i >= bpp ? above[i - bpp] : 0;
        let predictor = 0;
        if (type === 1) predictor = a;
        if (type === 2) predictor = b;
        if (type === 3) predictor = (a + b) >> 1;
        if (type === 4) {
            const p = a + b - c;
            const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
            predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        }
        row[i] = (row[i] + predictor) & 0xff;
    }
}

// Decodes an 8-bit RGB or RGBA PNG without interlacing into RGBA pixels.
export function DecodePng(bytes) {
    let width = 0, height = 0, channels = 0;
    const idat = [];
    for (let at = 8; at < bytes.length;) {
        const length = bytes.readUInt32BE(at);
        const type = bytes.toString('latin1', at + 4, at + 8);
        const data = bytes.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = data.readUInt32BE(0);
            height = data.readUInt32BE(4);
            const [depth, colour, , , interlace] = data.subarray(8);
            if (depth !== 8 || interlace !== 0 || (colour !== 2 && colour !== 6))
                throw new Error(`PNG format not read here: depth ${depth}, colour type ${colour}`);
            channels = colour === 2 ? 3 : 4;
        }
        if (type === 'IDAT') idat.push(data);
        at += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(idat));
    const stride = width * channels;
    const rgba = Buffer.alloc(width * height * 4);
    let above = Buffer.alloc(stride);
    for (let y = 0; y < height; ++y) {
        const start = y * (stride + 1);
        const row = Buffer.from(raw.subarray(start + 1, start + 1 + stride));
        Unfilter(raw[start], row, above, channels);
        for (let x = 0; x < width; ++x) {
            for (let k = 0; k < 3; ++k) rgba[(y * width + x) * 4 + k] = row[x * channels + k];
            rgba[(y * width + x) * 4 + 3] = channels === 4 ? row[x * channels + 3] : 255;
        }
        above = row;
    }
    return {width, height, rgba};
}

// Returns how many pixels of two RGBA images differ, and the first one that does.
export function ComparePixels(actual, expected) {
    if (actual.width !== expected.width || actual.height !== expected.height)
        return {
            differing: -1,
            first:
                `size ${actual.width}x${actual.height} against ${expected.width}x${expected.height}`
        };
    let differing = 0, first = null;
    for (let i = 0; i < actual.rgba.length; i += 4) {
        if (actual.rgba.compare(expected.rgba, i, i + 4, i, i + 4) === 0) continue;
        if (first === null) {
            const pixel = i / 4;
            first = `(${pixel % actual.width}, ${Math.floor(pixel / actual.width)}): ` +
                `${[...actual.rgba.subarray(i, i + 4)]} against ${
                            [...expected.rgba.subarray(i, i + 4)]}`;
        }
        ++differing;
    }
    return {differing, first};
}
