// web-bench.mjs: the web page's size, start-up, key handler and core under Node, each against its
// floor or its native counterpart, printed as one table of ratios.
//
//   node bench/web-bench.mjs [--quick] [--paint-only]
//
// --paint-only times the loads alone (both first-paint rows), for trying a change to the start.
//
// Needs build-web/ (tools/build-web.sh), build-bench/ with wendeloop-bench and build/ with
// wendeloop-sim; bench/run builds all three before it calls this script.
import {execFileSync, spawnSync} from 'node:child_process';
import {readFileSync, statSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';

import * as h from '../tests/web/harness.mjs';

const quick = process.argv.includes('--quick');
const paintOnly = process.argv.includes('--paint-only');
const kStarts = quick ? 3 : 11;
const kPressBatches = quick ? 5 : 21;
const kPressesPerBatch = 500;
const kScriptRepeats = quick ? 30 : 200;
const kCoreRuns = quick ? 1 : 5;
// How many times slower a phone's processor runs the page, as Chromium's throttling makes it.
const kPhoneThrottle = 4;
// The most bytes the one-file page may take.
const kPageBytes = 300_000;
const BENCH_BUILD = process.env.BENCH_BUILD ?? join(h.ROOT, 'build-bench');

function Median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// ---- Load to first paint.

// Opens `url` in a fresh context, which starts with an empty cache of its own, and returns
// performance.now() at its first putImageData. With `throttle` above 1 the page's processor runs
// that many times slower, as a phone's would.
async function FirstPaint(browser, url, throttle = 1) {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.setCacheEnabled(false);
        if (throttle > 1) {
            const session = await page.createCDPSession();
            await session.send('Emulation.setCPUThrottlingRate', {rate: throttle});
        }
        await page.goto(url, {waitUntil: 'load'});
        const handle = await page.waitForFunction(
            () => window.wendeloop?.firstPaint ?? window.firstPaint, {timeout: 30000});
        return await handle.jsonValue();
    } finally {
        await context.close();
    }
}

// Returns the median first paint of the page and of the minimal page, both from the same local
// server and opened in turns, each with a cold cache, at the processor's `throttle`.
async function FirstPaints(browser, server, throttle = 1) {
    const game = [], minimal = [];
    const gameUrl = server.url + 'wendeloop.html';
    const minimalUrl = server.url + 'minimal.html';
    // The browser's first page pays for starting its renderer machinery; neither is counted.
    await FirstPaint(browser, gameUrl, throttle);
    await FirstPaint(browser, minimalUrl, throttle);
    for (let i = 0; i < kStarts; ++i) {
        game.push(await FirstPaint(browser, gameUrl, throttle));
        minimal.push(await FirstPaint(browser, minimalUrl, throttle));
    }
    return {game: Median(game), minimal: Median(minimal)};
}

// ---- A key press in the page.

// Times plain steps on level 4's top row, right and left in turn, as the native benchmark does.
// The page's own keydown handler gets keydown events made beforehand, so the figure is that
// handler with the game's work and its putImageData, not the browser making and routing the
// event; a dispatched event, made each time, is timed beside it. The presses come in batches
// timed as a whole, since the page's clock is too coarse for one press. Returns the medians in
// microseconds a press: the handler's, the dispatched event's, and that of the same presses'
// putImageData calls alone, replayed on the canvas without the game.
async function PagePress(browser) {
    return h.WithGame(browser, {clock: 'manual'}, async (page) => {
        await (await h.LevelLine(page, 4)).click();
        await page.evaluate(() => window.__clock.tick(2));
        await page.keyboard.press('ArrowRight');
        await page.keyboard.press('ArrowRight');
        const figures = await page.evaluate((batches, presses) => {
            const keydown = (key, code) => new KeyboardEvent(
                'keydown',
                {key, code: key, keyCode: code, which: code, bubbles: true, cancelable: true});
            const right = keydown('ArrowRight', 39), left = keydown('ArrowLeft', 37);
            const target = () => document.activeElement ?? document.body;
            // The rectangles that one step right and one back put on the board.
            const puts = [];
            const putPixels = Page.putPixels;
            Page.putPixels = (...args) => {
                puts.push(args);
                putPixels(...args);
            };
            onKeyDown(right);
            onKeyDown(left);
            Page.putPixels = putPixels;
            const perPress = (run) => {
                const start = performance.now();
                for (let i = 0; i < presses; i += 2) run();
                return (performance.now() - start) * 1000 / presses;
            };
            const handler = [], dispatched = [], canvas = [];
            for (let b = 0; b < batches; ++b) {
                handler.push(perPress(() => {
                    onKeyDown(right);
                    onKeyDown(left);
                }));
                dispatched.push(perPress(() => {
                    target().dispatchEvent(keydown('ArrowRight', 39));
                    target().dispatchEvent(keydown('ArrowLeft', 37));
                }));
                canvas.push(perPress(() => {
                    for (const args of puts) putPixels(...args);
                }));
            }
            return {handler, dispatched, canvas, rects: puts.map((args) => args.slice(3))};
        }, kPressBatches, kPressesPerBatch);
        const counter = Number(await h.Counter(page));
        if (counter < 2 * kPressBatches * kPressesPerBatch)
            throw new Error(`the page counted ${counter} presses: its handler did not run`);
        return {
            press: Median(figures.handler),
            dispatched: Median(figures.dispatched),
            put: Median(figures.canvas),
            rects: figures.rects
        };
    });
}

// Returns the native key press of the same step in microseconds, from the Google Benchmark.
function NativePress(folder) {
    const bench = join(BENCH_BUILD, 'bench', 'wendeloop-bench');
    // The benchmark prints its own table; the figures are read from its JSON file.
    const out = join(folder, 'native-press.json');
    execFileSync(
        bench,
        [
            '--benchmark_filter=^key/step/game$', `--benchmark_out=${out}`,
            '--benchmark_out_format=json', `--benchmark_min_time=${quick ? 0.1 : 0.5}`,
            '--benchmark_repetitions=3'
        ],
        {
            env: {...process.env, WENDELOOP_ASSETS: h.ASSETS, QT_QPA_PLATFORM: 'offscreen'},
            stdio: 'ignore',
        });
    const runs = JSON.parse(readFileSync(out, 'utf8'))
                     .benchmarks.filter((run) => run.run_type === 'iteration');
    return Median(runs.map((run) => run.cpu_time));
}

// ---- The core under Node against the simulator, without drawing.

// Writes every par solution `repeats` times over as one script; returns its path and presses.
function LongScript(folder) {
    let once = '';
    for (let level = 1; level <= 20; ++level) {
        const name = `solutions/level${String(level).padStart(2, '0')}.txt`;
        once +=
            h.RepoText(name).split('\n').filter((line) => line.trim() !== 'dump').join('\n') + '\n';
    }
    const presses = h.ScriptEvents(once).reduce((n, e) => n + (e.kind === 'key' ? e.count : 0), 0);
    const path = join(folder, 'long.txt');
    writeFileSync(path, once.repeat(kScriptRepeats) + 'dump\n');
    return {path, presses: presses * kScriptRepeats};
}

// Runs a command once; returns its processor time (user and system, every thread of it) in
// milliseconds and its output. Processor time, not wall time: the machine is shared, and another
// program's work would count in the wall time of either side.
function TimeCommand(command, args) {
    // bash's `times` gives the processor time of the shell's children.
    const result = spawnSync(
        'bash', ['-c', '"$@" >&3; status=$?; times >&2; exit $status', 'bash', command, ...args],
        {encoding: 'utf8', maxBuffer: 1 << 26, stdio: ['ignore', 'pipe', 'pipe', 'pipe']});
    if (result.status !== 0) throw new Error(`${command} ${args.join(' ')}: ${result.stderr}`);
    const children = result.stderr.trim().split('\n').at(-1);
    const [user, system] = [...children.matchAll(/(\d+)m([\d.]+)s/g)].map(
        (m) => Number(m[1]) * 60000 + Number(m[2]) * 1000);
    return {ms: user + system, stdout: result.output[3]};
}

// Returns the simulator's option that leaves out drawing, as its usage names it.
function NoDrawingOption() {
    const usage = spawnSync(h.SIM, [], {encoding: 'utf8'}).stderr;
    const option = usage.match(/--no-draw\w*/);
    if (!option) throw new Error('the simulator names no option without drawing');
    return option[0];
}

// Returns the medians of the core's processor time under Node and of the simulator's for the
// long script, each less its own start-up: the same process's time for a script of one dump
// line. The four runs take turns, so a busy spell of the machine falls on both sides alike.
function CoreFigures(folder) {
    const {path, presses} = LongScript(folder);
    const empty = join(folder, 'empty.txt');
    writeFileSync(empty, 'dump\n');
    const core = join(h.WEB_BUILD, 'wendeloop-core.js');
    // The core under Node takes the simulator's options and always leaves out the drawing.
    const files = ['--assets', h.ASSETS, '--score', join(h.ASSETS, 'score')];
    const node = (script) =>
        TimeCommand(process.execPath, ['--no-experimental-fetch', core, ...files, script]);
    const noDrawing = NoDrawingOption();
    const sim = (script) => TimeCommand(h.SIM, [noDrawing, ...files, script]);
    const runs = {node: [], sim: [], nodeStart: [], simStart: []};
    for (let i = 0; i < kCoreRuns; ++i) {
        const nodeRun = node(path), simRun = sim(path);
        if (nodeRun.stdout !== simRun.stdout)
            throw new Error('the core under Node and the simulator disagree');
        const nodeStart = node(empty).ms, simStart = sim(empty).ms;
        runs.node.push(nodeRun.ms - nodeStart);
        runs.sim.push(simRun.ms - simStart);
        runs.nodeStart.push(nodeStart);
        runs.simStart.push(simStart);
    }
    return {
        presses,
        node: Median(runs.node),
        sim: Median(runs.sim),
        nodeStart: Median(runs.nodeStart),
        simStart: Median(runs.simStart)
    };
}

// ---- Rewind: a first life of 10,000 presses over 10,000 clock events, taken back by one press
// through the page's own script hook, in milliseconds (median of a few).

async function PageRewind(browser) {
    return h.WithGame(browser, {clock: 'manual'}, async (page) => {
        return page.evaluate(() => {
            let life = 'select 1\ntick 2\nright 2\n';
            for (let press = 2; press < 10000; ++press) life += (press % 2 ? 'right' : 'left') + '\ntick\n';
            window.wendeloop.run(life);
            const times = [];
            for (let i = 0; i < 5; ++i) {
                const start = performance.now();
                window.wendeloop.run('rewind');
                times.push(performance.now() - start);
                window.wendeloop.run('right');
            }
            times.sort((a, b) => a - b);
            return times[2];
        });
    });
}

// ---- The table.

function Row(figure, game, floor, goal, unit) {
    const ratio = floor > 0 ? (game / floor).toFixed(2) : '-';
    const cell = (value) =>
        (typeof value === 'number' ? value.toFixed(unit === 'bytes' ? 0 : 2) : value);
    console.log(
        `| ${figure} | ${cell(game)} ${unit} | ${cell(floor)} ${unit} | ${ratio} | ${goal} |`);
}

// The rows and notes of the key press, the core and the rewind.
function PrintRunRows(press, nativePress, core, rewind) {
    // The page cannot beat the browser's putImageData of the step's rectangles; all around it is
    // the page's own.
    Row('key press: the page\'s handler, plain step with putImageData (floor: native handler ' +
            `${nativePress.toFixed(2)} µs + the same putImageData alone ${press.put.toFixed(2)} µs)`,
        press.press, nativePress + press.put, '≤ 1.5', 'µs');
    Row(`core under Node, ${core.presses} presses without drawing (floor: wendeloop-sim)`,
        core.node, core.sim, '≤ 1.5', 'ms');
    Row('rewind by one press of a first life of 10,000 presses over 10,000 ticks (limit: 50 ms)',
        rewind, 50, '≤ 1', 'ms');
    console.log('');
    console.log(
        `Of a key press, the putImageData of its rectangles (${
            press.rects.map((r) => r.join(',')).join(' and ')} over a step right and back) is ` +
        `replayed alone for the floor; a keydown event made and dispatched to the page takes ${
            press.dispatched.toFixed(2)} µs a press, handler and all.`);
    console.log(
        'The core figures are processor time and leave out process start-up on both sides: the ' +
        `run of a script of one dump line is taken off, Node's ${core.nodeStart.toFixed(1)} ms ` +
        `and wendeloop-sim's ${core.simStart.toFixed(1)} ms.`);
}

h.SkipWithoutPage();
const folder = h.TempDir('web-bench');
const server = await h.StartServer();
const chromium = await h.LaunchBrowser();
try {
    const size = statSync(h.PAGE).size;
    const paints = await FirstPaints(chromium.browser, server);
    const slowPaints = await FirstPaints(chromium.browser, server, kPhoneThrottle);
    const press = paintOnly ? null : await PagePress(chromium.browser);
    const nativePress = paintOnly ? 0 : NativePress(folder.path);
    const core = paintOnly ? null : CoreFigures(folder.path);
    const rewind = paintOnly ? 0 : await PageRewind(chromium.browser);

    console.log(`Web page against its floors (${quick ? 'quick run' : 'medians'}; ${
        new Date().toISOString()})`);
    console.log('');
    console.log('| figure | web | floor | ratio | goal |');
    console.log('|---|---|---|---|---|');
    Row('page size (limit: 300,000 bytes)', size, kPageBytes, '≤ 1', 'bytes');
    Row('load to first paint (floor: minimal.html)', paints.game, paints.minimal, '≤ 1.5', 'ms');
    Row(`load to first paint, processor ${kPhoneThrottle}× slower (floor: minimal.html, as slow)`,
        slowPaints.game, slowPaints.minimal, '≤ 1.5', 'ms');
    if (!paintOnly) PrintRunRows(press, nativePress, core, rewind);
} finally {
    await chromium.close();
    await server.close();
    folder.remove();
}
