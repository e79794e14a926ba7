// The page's workers: the whole design (the rules, optimum-peak, the robust
// optimum over the band, the least mass for a limit), as auslegung --json
// gives it, and the user's absorber over the band, off the page's thread.
import ladeKern from './tilger-kern.js';

const kern = ladeKern();
let rechner = null;
let aufgabe = '';
let puffer = null;

function berechneEigene(k, { werte, hz, zeta, faktoren }) {
  const schluessel = JSON.stringify(werte);
  if (schluessel !== aufgabe) {
    rechner?.delete();
    rechner = new k.Calculator('', '', werte);
    aufgabe = schluessel;
  }
  const n = faktoren.length;
  if (!puffer || puffer.n < n) {
    if (puffer) { k._free(puffer.r); k._free(puffer.y); }
    puffer = { n, r: k._malloc(8 * n), y: k._malloc(8 * n) };
  }
  k.HEAPF64.set(faktoren, puffer.r / 8);
  rechner.band(hz, zeta, puffer.r, puffer.y, n);
  const band = new Float64Array(k.HEAPF64.buffer, puffer.y, n).slice();
  return { zeile: rechner.row(hz, zeta), band };
}

self.onmessage = async (nachricht) => {
  const k = await kern;
  const anfang = performance.now();
  const { art, nummer, werte } = nachricht.data;
  if (art === 'eigene') {
    const ergebnis = berechneEigene(k, nachricht.data);
    self.postMessage({ art, nummer, ...ergebnis, millisekunden: performance.now() - anfang });
    return;
  }
  const ergebnis = k.designJson('', '', werte);
  self.postMessage({
    art, nummer, phase: nachricht.data.phase, meldung: ergebnis.message, json: ergebnis.json,
    millisekunden: performance.now() - anfang,
  });
};
