// browser.mjs: a headless Chromium of the tests' own, and a static server on 127.0.0.1.
import {existsSync, readFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {extname, join, normalize, sep} from 'node:path';
import {after, before} from 'node:test';
import puppeteer from 'puppeteer-core';
import {CHROMIUM, TempDir, WEB_BUILD} from './paths.mjs';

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

// Starts what `start` makes before a test file's tests and closes it after them; the object
// returned gets what `keep` takes from it while the tests run.
function ForTheTests(start, keep) {
    const shared = {};
    let held;
    before(async () => {
        held = await start();
        Object.assign(shared, keep(held));
    });
    after(async () => {
        await held?.close();
    });
    return shared;
}

// One browser for a test file's tests, held as `browser`.
export function BrowserForTests() {
    return ForTheTests(LaunchBrowser, (chromium) => ({browser: chromium.browser}));
}

// One server of the page's folder for a test file's tests, its address held as `url`.
export function ServerForTests() {
    return ForTheTests(() => StartServer(), (server) => ({url: server.url}));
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

// Waits for the one download of a page into `folder` and returns its file name.
export async function Download(browser, context, folder, start) {
    const session = await browser.target().createCDPSession();
    try {
        await session.send('Browser.setDownloadBehavior', {
            behavior: 'allow',
            downloadPath: folder,
            browserContextId: context.id,
            eventsEnabled: true,
        });
        const done = new Promise((resolve, reject) => {
            let name = null;
            session.on('Browser.downloadWillBegin', (event) => {
                name = event.suggestedFilename;
            });
            session.on('Browser.downloadProgress', (event) => {
                if (event.state === 'completed') resolve(name);
                if (event.state === 'canceled') reject(new Error('download canceled'));
            });
        });
        await start();
        return await done;
    } finally {
        await session.detach();
    }
}
