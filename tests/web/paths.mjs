// paths.mjs: where the browser tests find the repository, the built page, the simulator and
// Chromium, and the small helpers every test file starts with.
import {existsSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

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

// The page's address from file://, which is how a player opens a downloaded page.
export const PAGE_URL = pathToFileURL(PAGE).href;
