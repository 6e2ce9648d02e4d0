// png.mjs: a small PNG reader and a pixel comparison, for the board set against the
// simulator's shots.
import {inflateSync} from 'node:zlib';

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
