// input.mjs: script lines turned into real clicks and key presses on the page.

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
