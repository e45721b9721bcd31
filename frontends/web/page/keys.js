// The browser's key events as the PC's keys: a character, or 0 and a scan code,
// packed as character + 256 * scan for the program's key buffer.
"use strict";

const VslKeys = (() => {
  const character = (code) => code;
  const extended = (scan) => scan * 256;
  const NAMED = {
    Enter: character(13), Escape: character(27), Backspace: character(8), Tab: character(9),
    ArrowUp: extended(0x48), ArrowDown: extended(0x50), ArrowLeft: extended(0x4b), ArrowRight: extended(0x4d),
    Home: extended(0x47), End: extended(0x4f), PageUp: extended(0x49), PageDown: extended(0x51),
    Insert: extended(0x52), Delete: extended(0x53),
  };
  for (let f = 1; f <= 10; ++f) NAMED["F" + f] = extended(0x3a + f);
  // Alt + letter: the scan code of the letter's key on the PC keyboard.
  const ALT_ROWS = [["QWERTYUIOP", 0x10], ["ASDFGHJKL", 0x1e], ["ZXCVBNM", 0x2c]];
  const ALT = {};
  for (const [letters, first] of ALT_ROWS) [...letters].forEach((l, k) => { ALT[l] = extended(first + k); });
  // Code page 437 from 128 up, so accented letters and signs type their PC codes.
  const UPPER_HALF =
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀" +
    "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0";

  // The packed key of a keydown event, or null when it means nothing to a PC (the
  // browser keeps those: Ctrl+C, a lone Shift ...).
  function translate(event) {
    const letter = /^Key([A-Z])$/.exec(event.code);
    if (event.altKey && !event.ctrlKey && letter) return ALT[letter[1]];
    if (event.key in NAMED && !event.metaKey) return NAMED[event.key];
    if (event.ctrlKey || event.metaKey || event.altKey) return null;
    if (event.key.length !== 1) return null;
    const code = event.key.charCodeAt(0);
    if (code >= 32 && code < 127) return character(code);
    const high = UPPER_HALF.indexOf(event.key);
    return high >= 0 ? character(128 + high) : null;
  }

  return { translate, NAMED };
})();
