// simulator.mjs: the native simulator run beside the page, for its dumps and its shots.
import {execFile} from 'node:child_process';
import {readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {promisify} from 'node:util';
import {ASSETS, SHIPPED_SCORE, SIM, TempDir} from './paths.mjs';
import {DecodePng} from './png.mjs';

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
