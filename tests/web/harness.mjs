// harness.mjs: what the browser tests share, in one import: paths, the browser and the server,
// the game's page, its texts, script lines as real input, the simulator and a PNG reader.
export * from './paths.mjs';
export * from './browser.mjs';
export * from './game_page.mjs';
export * from './texts.mjs';
export * from './input.mjs';
export * from './simulator.mjs';
export * from './png.mjs';
