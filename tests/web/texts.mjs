// texts.mjs: the game's texts from its translation files, for the tests' expectations.
import {RepoText} from './paths.mjs';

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

// Returns a text's words, in order, whatever the spaces and line ends between them: a text as
// the page reflows it shows the same words.
export function Words(text) {
    return text.split(/\s+/).filter((word) => word !== '');
}
