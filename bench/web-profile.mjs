// web-profile.mjs: where the web page's time goes up to its first paint and in a key press, from
// Chromium's own trace and sampling profiler; the figures behind bench/web-bench.mjs's ratios.
//
//   node bench/web-profile.mjs [--throttle N] [--loads N] [--page NAME]
//
// Prints, for the median load (by first paint) of build-web/NAME (wendeloop.html by default)
// from a local server with a cold cache, the main thread's time by kind of work up to the first
// paint (parsing, script compiling and running, WebAssembly compiling, style and layout), then
// the functions that took the most time by the sampling profiler, their own time only.
import {join} from 'node:path';

import * as h from '../tests/web/harness.mjs';

function Option(name, fallback) {
    const at = process.argv.indexOf(name);
    return at >= 0 ? process.argv[at + 1] : fallback;
}
const throttle = Number(Option('--throttle', 1));
const loads = Number(Option('--loads', 5));
const pageName = Option('--page', 'wendeloop.html');

// The trace's kinds of work on the renderer's main thread that the summary names; the others
// are summed as "other".
const kKinds = {
    ParseHTML: 'parse HTML',
    EvaluateScript: 'run script (top level)',
    'v8.compile': 'compile script',
    'v8.parseOnBackground': 'compile script',
    'v8.compileModule': 'compile script',
    FunctionCall: 'script callbacks',
    TimerFire: 'script callbacks',
    EventDispatch: 'script callbacks',
    RunMicrotasks: 'script callbacks',
    UpdateLayoutTree: 'style',
    Layout: 'layout',
    Paint: 'paint',
    GCEvent: 'garbage collection',
    MinorGC: 'garbage collection',
    MajorGC: 'garbage collection',
    'wasm.SyncCompile': 'WebAssembly compile',
    'wasm.CompileLazy': 'WebAssembly compile',
    'wasm.CompilationAfterDeserialization': 'WebAssembly compile',
    'v8.wasm.compiledModule': 'WebAssembly compile',
    'v8.wasm.finishedStreaming': 'WebAssembly compile',
    'v8.wasm.startStreaming': 'WebAssembly compile',
};

// Loads the page once with a trace and the profiler running; returns the first paint, the
// trace's events and the profile.
async function ProfiledLoad(browser, url) {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.setCacheEnabled(false);
        const session = await page.createCDPSession();
        if (throttle > 1) await session.send('Emulation.setCPUThrottlingRate', {rate: throttle});
        await session.send('Profiler.enable');
        await session.send('Profiler.setSamplingInterval', {interval: 100});
        await session.send('Profiler.start');
        await page.tracing.start({
            categories: [
                'devtools.timeline', 'v8', 'v8.wasm', 'disabled-by-default-v8.compile',
                'disabled-by-default-devtools.timeline', 'blink.user_timing'
            ]
        });
        await page.goto(url, {waitUntil: 'load'});
        const handle = await page.waitForFunction(
            () => window.wendeloop?.firstPaint ?? window.firstPaint, {timeout: 60000});
        const firstPaint = await handle.jsonValue();
        const timeOrigin = await page.evaluate(() => performance.timeOrigin);
        const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString('utf8'));
        const {profile} = await session.send('Profiler.stop');
        return {firstPaint, timeOrigin, trace, profile};
    } finally {
        await context.close();
    }
}

// Sums the main thread's complete events by kind, counting only time not inside another counted
// event, up to `end` (trace microseconds).
function MainThreadKinds(trace, end) {
    const events = trace.traceEvents;
    // The page's renderer is the one that parsed it.
    const parse = events.find((e) => e.name === 'ParseHTML' && e.args?.beginData?.url?.endsWith(pageName));
    const main = parse && {pid: parse.pid, tid: parse.tid};
    const mine = events
                     .filter((e) => main && e.pid === main.pid && e.tid === main.tid &&
                                 e.ph === 'X' && e.dur !== undefined && e.ts < end)
                     .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    const sums = {};
    // A stack of the open events: time goes to the innermost one that has a kind.
    const stack = [];
    const add = (kind, us) => {
        sums[kind] = (sums[kind] ?? 0) + us;
    };
    let first = Infinity;
    for (const e of mine) {
        first = Math.min(first, e.ts);
        while (stack.length && stack.at(-1).ts + stack.at(-1).dur <= e.ts) stack.pop();
        const kind = kKinds[e.name];
        if (!kind) continue;
        const stop = Math.min(e.ts + e.dur, end);
        const parent = stack.findLast((p) => kKinds[p.name]);
        if (parent) add(kKinds[parent.name], -(stop - e.ts));
        add(kind, stop - e.ts);
        stack.push(e);
    }
    return {sums, first};
}

// Sums the profile's samples up to `end` (trace microseconds) by function, own time only, in
// milliseconds.
function ProfileFunctions(profile, end) {
    const byId = new Map(profile.nodes.map((node) => [node.id, node]));
    const self = new Map();
    const deltas = profile.timeDeltas;
    let time = profile.startTime;
    profile.samples.forEach((id, i) => {
        time += deltas[i];
        if (time > end) return;
        const node = byId.get(id);
        const f = node.callFrame;
        const name = `${f.functionName || '(anonymous)'} ${f.url ? f.url.split('/').at(-1).slice(0, 20) : ''}`;
        self.set(name, (self.get(name) ?? 0) + (deltas[i + 1] ?? 0) / 1000);
    });
    return [...self.entries()].sort((a, b) => b[1] - a[1]);
}

h.SkipWithoutPage();
const server = await h.StartServer();
const chromium = await h.LaunchBrowser();
try {
    const url = server.url + pageName;
    await ProfiledLoad(chromium.browser, url);  // the browser's own start-up, not counted
    const runs = [];
    for (let i = 0; i < loads; ++i) runs.push(await ProfiledLoad(chromium.browser, url));
    runs.sort((a, b) => a.firstPaint - b.firstPaint);
    console.log(`${pageName}: first paints ${runs.map((r) => r.firstPaint.toFixed(1)).join(', ')} ms` +
                (throttle > 1 ? ` (CPU ${throttle}× slower)` : ''));
    const run = runs[Math.floor(runs.length / 2)];
    // The trace's clock is the monotonic clock in microseconds, as is the navigation start.
    const navigation = run.trace.traceEvents.find(
        (e) => e.name === 'navigationStart' && e.args?.data?.documentLoaderURL?.endsWith(pageName));
    if (!navigation) throw new Error('the trace holds no start of the page\'s navigation');
    const end = navigation.ts + run.firstPaint * 1000;
    const {sums} = MainThreadKinds(run.trace, end);
    console.log(`\nMain thread up to the first paint of the median load (${run.firstPaint.toFixed(1)} ms):`);
    for (const [kind, us] of Object.entries(sums).sort((a, b) => b[1] - a[1]))
        console.log(`  ${kind.padEnd(28)} ${(us / 1000).toFixed(1).padStart(8)} ms`);
    console.log('\nFunctions by own time up to the first paint (sampling profiler):');
    for (const [name, ms] of ProfileFunctions(run.profile, end).slice(0, 25))
        console.log(`  ${ms.toFixed(1).padStart(8)} ms  ${name}`);
} finally {
    await chromium.close();
    await server.close();
}
