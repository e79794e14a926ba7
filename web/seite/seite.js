// The design page: the fields and the model file in, through the core's
// WebAssembly module (tilger-kern.js, the same code as auslegung), the
// curves, the user's absorber and, from the worker (rechner.js), the table.
import ladeKern from './tilger-kern.js';
import uPlot from './uPlot.esm.js';

// The task's keys, as auslegung --model reads them.
const FELDER = ['mass', 'frequency', 'damping_ratio', 'mass_ratio', 'excitation', 'amplitude',
  'uncertainty', 'response', 'limit'];
// A footbridge's keys (the footbridge section): its mode's direction, the
// deck, the mode's shape, the traffic and the comfort class. With them the
// load, the response (the acceleration) and the limit follow from the
// guideline, so the fields of the force and the limit are not sent.
const BRUECKE = ['direction', 'deck_length', 'deck_width', 'deck_area', 'mode_shape',
  'mean_abs_shape', 'mean_square_shape', 'traffic_class', 'pedestrian_density', 'comfort_class', 'psi'];
const NICHT_BEI_BRUECKE = ['excitation', 'amplitude', 'response', 'limit'];
// A choice of "given below" (an empty option) sends the fields it opens instead.
const AUSWAHL = { mode_shape: ['mean_abs_shape', 'mean_square_shape'], traffic_class: ['pedestrian_density'] };
// The user's absorber in the link: its frequency (Hz) and damping ratio.
const EIGENE = { f: 'absorber_frequency', zeta: 'absorber_damping_ratio' };
const PUNKTE = 2000;       // points of the frequency response
const BANDPUNKTE = 201;    // frequency factors of the band's curve

const $ = (id) => document.getElementById(id);
const messung = { geladen: 0, interaktiv: 0, schieber: [], worker: [] };
window.tilgerSeite = { bereit: false, messung, tabelle: null, bilder: null };

// A number as auslegung's report writes it: the stream's %g with 6
// significant digits (C printf's %g: an exponent of at least two digits
// where it is below −4 or at least 6, trailing zeros dropped).
function zahl(wert) {
  if (wert === null || wert === undefined || Number.isNaN(wert)) return '—';
  if (!Number.isFinite(wert)) return wert > 0 ? 'inf' : '-inf';
  if (wert === 0) return Object.is(wert, -0) ? '-0' : '0';
  const [mantisse, hoch] = wert.toExponential(5).split('e');
  const exponent = Number(hoch);
  const ohneNullen = (text) => (text.includes('.') ? text.replace(/0+$/, '').replace(/\.$/, '') : text);
  if (exponent < -4 || exponent >= 6) {
    const betrag = String(Math.abs(exponent)).padStart(2, '0');
    return `${ohneNullen(mantisse)}e${exponent < 0 ? '-' : '+'}${betrag}`;
  }
  return ohneNullen(wert.toFixed(5 - exponent));
}
function mitEinheit(wert, einheit) {
  const text = zahl(wert);
  return text === '—' ? text : `${text} ${einheit}`;
}

function antwortEinheit(response) { return response === 'acceleration' ? 'm/s²' : 'm'; }
// The response the designs are judged by: a footbridge's by its acceleration.
const antwort = () => (istBruecke() ? 'acceleration' : $('response').value);

const istBruecke = () => $('footbridge').checked;
// Whether the task has a limit: its own, or a footbridge's comfort class.
const hatGrenze = (werte) => werte.limit !== undefined || werte.comfort_class !== undefined;
const grenzname = () => (istBruecke() ? 'comfort class' : 'limit');

// The fields' texts, as the keys' values (an empty limit: none). A
// footbridge's fields where its section is on: those left empty (the deck's
// area, ψ, a choice of none) are not given.
function holeWerte() {
  const werte = {};
  const bruecke = istBruecke();
  for (const name of FELDER) {
    const text = $(name).value.trim();
    if (name === 'limit' && text === '') continue;
    if (bruecke && NICHT_BEI_BRUECKE.includes(name)) continue;
    werte[name] = text;
  }
  if (!bruecke) return werte;
  for (const name of BRUECKE) {
    const text = $(name).value.trim();
    if (text !== '' && !$(name).disabled) werte[name] = text;
  }
  return werte;
}

let kern = null;
let rechner = null;
let puffer = null;     // the module's memory for the curves
let gang = null;
let band = null;
let frequenzen = null; // Hz
let faktoren = null;   // r
let kurven = null;     // [bare, recommended, least-peak, yours] over frequenzen
let bandkurven = null;
let bildeinheit = null; // the response's unit the plots were made for
let entwurfsnummer = 0;
let f1 = 1;

// The designs' workers, one for each phase of a task (the designs without
// the limit; the whole design with the least mass for the limit), side by
// side, so that the limit's verdict takes its own time and not the designs'
// as well; each with one loaded and waiting. A search cannot be
// interrupted, so a new task while a worker still owes an older one's answer
// ends that worker and goes to its waiting one, and another is loaded in its
// place: the newest input wins, older work is dropped rather than queued.
function neuerWorker() {
  const w = new Worker(new URL('./rechner.js', import.meta.url), { type: 'module' });
  w.onmessage = beiEntwurf;
  return w;
}
const PHASEN = ['entwuerfe', 'grenze'];
const worker = {};
const reserve = {};
const offen = {}; // whether the phase's worker still owes an answer
for (const phase of PHASEN) {
  worker[phase] = neuerWorker();
  reserve[phase] = neuerWorker();
  offen[phase] = false;
}
let geplant = null; // the timer of a task not yet sent
let grenzeGezeigt = 0; // the task whose limit's answer is shown
function verwirfEntwuerfe() {
  clearTimeout(geplant);
  geplant = null;
  for (const phase of PHASEN) {
    if (!offen[phase]) continue;
    worker[phase].terminate();
    worker[phase] = reserve[phase];
    reserve[phase] = neuerWorker();
    offen[phase] = false;
  }
}
// The task goes to the worker once the input has rested for WARTEZEIT ms,
// so that typing a number key by key neither starts nor ends a worker at
// every key; the curves of the bare structure follow each key at once.
const WARTEZEIT = 150;
function sendeEntwuerfe(nachrichten) {
  verwirfEntwuerfe();
  geplant = setTimeout(() => {
    geplant = null;
    messung.gesendet = performance.now();
    for (const n of nachrichten) {
      offen[n.phase] = true;
      worker[n.phase].postMessage(n);
    }
  }, WARTEZEIT);
}

function zeigeMeldungen(meldung) {
  const alle = [...FELDER, ...BRUECKE];
  for (const name of alle) {
    $(`${name}-meldung`).textContent = '';
    $(name).classList.remove('falsch');
  }
  $('aufgabe-meldung').textContent = '';
  if (!meldung) return;
  // The reader names the key first ("mass = -1: expected …"); a quantity
  // given by one of two keys is shown at the designer's field.
  const treffer = alle.find((name) => meldung.startsWith(`${name} `) || meldung.startsWith(`${name}:`));
  const ziel = treffer ?? alle.find((name) => meldung.includes(name));
  if (ziel) {
    $(`${ziel}-meldung`).textContent = meldung;
    $(ziel).classList.add('falsch');
  } else {
    $('aufgabe-meldung').textContent = meldung;
  }
}

function leereErgebnisse() {
  $('entwuerfe').querySelector('tbody').replaceChildren();
  $('klassen').querySelector('tbody').replaceChildren();
  for (const id of ['brueckenlast', 'komfort', 'bruecke-hinweise']) $(id).textContent = '';
  for (const id of ['empfehlung', 'hinweise', 'urteil', 'kleinste', 'status']) $(id).textContent = '';
  for (const id of ['eigene-spitze', 'eigene-schlimmste', 'eigene-kopplung']) $(id).textContent = '—';
  window.tilgerSeite.tabelle = null;
  if (gang) gang.setData([[], [], [], [], []]);
  if (band) band.setData([[], [], [], [], []]);
}

function schreibeVerweis() {
  const suche = new URLSearchParams(holeWerte());
  suche.set(EIGENE.f, $('eigene-f').value);
  suche.set(EIGENE.zeta, $('eigene-zeta').value);
  history.replaceState(null, '', `${location.pathname}?${suche}`);
}

// The footbridge's fields from a link or a model file: each key's text, ""
// where it is not given (a choice then "none" or "given below"). A choice the
// list does not hold (a link edited by hand) is kept as an entry of its own,
// so that the message names it.
function setzeBrueckenfelder(werte) {
  for (const name of BRUECKE) {
    const feld = $(name);
    const wert = werte[name] || (name === 'direction' ? 'vertical' : '');
    if (feld.tagName === 'SELECT' && ![...feld.options].some((o) => o.value === wert)) {
      feld.add(new Option(`${wert} (given)`, wert));
    }
    feld.value = wert;
  }
}

function liesVerweis() {
  const suche = new URLSearchParams(location.search);
  for (const name of FELDER) {
    if (!suche.has(name)) continue;
    const feld = $(name);
    const wert = suche.get(name);
    // A choice the list does not hold (a link edited by hand) is kept as an
    // entry of its own, so that the message names it and no number is shown.
    if (feld.tagName === 'SELECT' && ![...feld.options].some((o) => o.value === wert)) {
      feld.add(new Option(`${wert} (from the link)`, wert));
    }
    feld.value = wert;
  }
  if (suche.has('limit') === false && suche.has('mass')) $('limit').value = '';
  // A footbridge's link: its keys as given, the others of its section empty
  // (a choice "given below" where its fields are given instead).
  if (BRUECKE.some((name) => suche.has(name))) {
    $('footbridge').checked = true;
    setzeBrueckenfelder(Object.fromEntries(BRUECKE.map((name) => [name, suche.get(name) ?? ''])));
  }
  return { f: suche.get(EIGENE.f), zeta: suche.get(EIGENE.zeta) };
}

// The footbridge's section shown where it is on, the fields it makes
// follow from the guideline taken out, and each "given below" field open
// where its choice is.
function setzeBruecke() {
  const bruecke = istBruecke();
  $('bruecke').hidden = !bruecke;
  $('bruecketeil').hidden = !bruecke;
  $('entwuerfe').classList.toggle('ohne-klasse', !bruecke);
  for (const name of NICHT_BEI_BRUECKE) $(name).disabled = bruecke;
  for (const [auswahl, felder] of Object.entries(AUSWAHL)) {
    for (const name of felder) $(name).disabled = $(auswahl).value !== '';
  }
}

function setzeEinheiten() {
  setzeBruecke();
  const base = $('excitation').value === 'base';
  $('amplitude-einheit').textContent = base ? 'm/s²' : 'N';
  const einheit = antwortEinheit(antwort());
  $('limit-einheit').textContent = einheit;
  for (const zelle of document.querySelectorAll('.antwort-einheit')) zelle.textContent = einheit;
}

// A curve for uPlot: a value that is not finite (the unbounded peak of an
// undamped structure) is a gap, so that it leaves the scales to the others.
function alsKurve(werte) {
  return Array.from(werte, (w) => (Number.isFinite(w) ? w : null));
}
// The curve of an absorber (hz ≤ 0: bare) over the forcing frequencies.
function berechneKurve(hz, zeta) {
  rechner.curve(hz, zeta, puffer.frequenzen, puffer.werte, PUNKTE);
  return alsKurve(new Float64Array(kern.HEAPF64.buffer, puffer.werte, PUNKTE));
}
function berechneBandkurve(hz, zeta) {
  rechner.band(hz, zeta, puffer.faktoren, puffer.werte, BANDPUNKTE);
  return alsKurve(new Float64Array(kern.HEAPF64.buffer, puffer.werte, BANDPUNKTE));
}

// The plots' width: their column's, up to 900 px.
const bildbreite = () => Math.max(160, Math.min(900, $('ergebnisse').clientWidth));

function erzeugeBilder() {
  const breite = bildbreite();
  const serien = (einheit) => [
    {},
    { label: 'bare', stroke: '#888', value: (u, v) => mitEinheit(v, einheit) },
    { label: 'recommended', stroke: '#1f5fbf', width: 2, value: (u, v) => mitEinheit(v, einheit) },
    { label: 'least peak', stroke: '#2a9d4a', value: (u, v) => mitEinheit(v, einheit) },
    { label: 'yours', stroke: '#d2462b', width: 2, value: (u, v) => mitEinheit(v, einheit) },
  ];
  const einheit = antwortEinheit(antwort());
  bildeinheit = einheit;
  gang?.destroy();
  band?.destroy();
  gang = new uPlot({
    width: breite, height: 300,
    scales: { x: { time: false }, y: { distr: 3 } },
    axes: [{ label: 'forcing frequency (Hz)' },
      { label: `response amplitude (${einheit})`, size: 80, values: (u, v) => v.map((w) => (w === null ? '' : zahl(w))) }],
    series: [{ label: 'Hz', value: (u, v) => mitEinheit(v, 'Hz') }, ...serien(einheit).slice(1)],
  }, [[], [], [], [], []], $('bild-gang'));
  band = new uPlot({
    width: breite, height: 260,
    scales: { x: { time: false } },
    axes: [{ label: "structure's frequency factor r (f1 ×)" },
      { label: `peak (${einheit})`, size: 80, values: (u, v) => v.map((w) => (w === null ? '' : zahl(w))) }],
    series: [{ label: 'r', value: (u, v) => (v === null ? '—' : `${zahl(v)} × f1`) },
      ...serien(einheit).slice(1)],
  }, [[], [], [], [], []], $('bild-band'));
  window.tilgerSeite.bilder = { gang, band };
}

// A new task from the fields: its check, the curves of the bare structure
// and of the user's absorber at once, the design from the worker.
function rechneNeu() {
  setzeEinheiten();
  schreibeVerweis();
  const werte = holeWerte();
  const aufgabe = kern.readTask('', '', werte);
  const meldung = aufgabe.message || aufgabe.range;
  zeigeMeldungen(meldung);
  rechner?.delete();
  rechner = null;
  verwirfEntwuerfe();
  if (meldung) {
    leereErgebnisse();
    return;
  }
  rechner = new kern.Calculator('', '', werte);
  f1 = rechner.structureFrequency();
  const u = aufgabe.uncertainty;
  // The forcing frequencies from 0.5 to 1.5 f1 (until the designs are known),
  // and the band of r (±0.2 without uncertainty).
  setzeFrequenzen(0.5, 1.5);
  const breite = u > 0 ? u : 0.2;
  const rPunkte = kern.HEAPF64.subarray(puffer.faktoren / 8, puffer.faktoren / 8 + BANDPUNKTE);
  for (let k = 0; k < BANDPUNKTE; k++) faktoren[k] = 1 - breite + (2 * breite * k) / (BANDPUNKTE - 1);
  rPunkte.set(faktoren);
  const leer = new Array(PUNKTE).fill(null);
  kurven = [berechneKurve(0, 0), leer, leer, leer];
  const leerBand = new Array(BANDPUNKTE).fill(null);
  bandkurven = [berechneBandkurve(0, 0), leerBand, leerBand, leerBand];
  // The sliders span 0.7 … 1.1 f1 in Hz.
  const schieber = $('eigene-f');
  const alt = Number(schieber.value);
  schieber.min = String(0.7 * f1);
  schieber.max = String(1.1 * f1);
  // No step grid: a frequency from the link or a design is taken as it is
  // (the keys move it by a hundredth of the range, Page Up/Down by a tenth).
  schieber.step = 'any';
  if (!(alt >= 0.7 * f1 && alt <= 1.1 * f1)) schieber.value = String(f1 * 0.98);
  // The plots are made again only where their unit changes: a new task
  // otherwise sets their data, which fits the scales.
  if (!gang || bildeinheit !== antwortEinheit(antwort())) erzeugeBilder();
  aktualisiereEigene();
  zeichne();
  aktualisiereEigeneBand();
  $('entwuerfe').querySelector('tbody').replaceChildren();
  $('klassen').querySelector('tbody').replaceChildren();
  for (const id of ['empfehlung', 'hinweise', 'urteil', 'kleinste', 'brueckenlast', 'komfort', 'bruecke-hinweise']) {
    $(id).textContent = '';
  }
  window.tilgerSeite.tabelle = null;
  window.tilgerSeite.fertig = false;
  $('status').textContent = 'computing the designs, the robust optimum among them …';
  entwurfsnummer += 1;
  // First the designs (no limit: no search for the least mass), then, where
  // a limit is given, the verdict and the least mass ratio that meets it.
  // A footbridge's comfort class is its limit.
  const ohneGrenze = { ...werte };
  delete ohneGrenze.limit;
  delete ohneGrenze.comfort_class;
  const nachrichten = [{ art: 'auslegung', nummer: entwurfsnummer, werte: ohneGrenze, phase: 'entwuerfe' }];
  if (hatGrenze(werte)) {
    nachrichten.push({ art: 'auslegung', nummer: entwurfsnummer, werte, phase: 'grenze' });
  }
  sendeEntwuerfe(nachrichten);
}

// The forcing frequencies, evenly from von·f1 to bis·f1, for the curves.
function setzeFrequenzen(von, bis) {
  for (let k = 0; k < PUNKTE; k++) frequenzen[k] = f1 * (von + ((bis - von) * k) / (PUNKTE - 1));
  kern.HEAPF64.set(frequenzen, puffer.frequenzen / 8);
}

// The f slider's range widened (in f1 ×) to take in von … bis.
function weiteSchieber(von, bis) {
  const schieber = $('eigene-f');
  schieber.min = String(Math.min(Number(schieber.min), von * f1));
  schieber.max = String(Math.max(Number(schieber.max), bis * f1));
}

// The widest range of the f slider, in f1 ×.
const EIGENE_VON = 0.01;
const EIGENE_BIS = 10;
// The user's absorber from the link (key name, text) through the checks of a
// typed value: a number as the model's reader takes one, within von … bis
// (the sliders' widest ranges). Its value, or null after a message, naming
// the key, into meldungen.
function pruefeEigene(name, text, von, bis, einheit, meldungen) {
  const wert = typeof text === 'number' ? text : kern.readNumber(text);
  if (wert >= von && wert <= bis) return wert;
  meldungen.push(`${name} = ${text}: expected a finite number from ${zahl(von)} to ${zahl(bis)}${einheit}` +
    (einheit ? ` (${zahl(EIGENE_VON)} to ${zahl(EIGENE_BIS)} f1)` : ''));
  return null;
}

// The user's absorber given with the task (from the link or a model file,
// after rechneNeu): its frequency f (Hz) and damping ratio zeta, each a text,
// a number or null (not given); namen names them in the messages. A value
// refused keeps its slider as it is.
function setzeEigene(f, zeta, namen) {
  const falsch = [];
  const zetaSchieber = $('eigene-zeta');
  const z = zeta === null ? null : pruefeEigene(namen.zeta, zeta, Number(zetaSchieber.min),
    Number(zetaSchieber.max), '', falsch);
  const hz = f === null || !rechner ? null : pruefeEigene(namen.f, f, EIGENE_VON * f1, EIGENE_BIS * f1, ' Hz', falsch);
  $('eigene-meldung').textContent = falsch.join('\n');
  if (z !== null) zetaSchieber.value = String(zeta);
  if (hz !== null) {
    weiteSchieber(hz / f1, hz / f1);
    $('eigene-f').value = String(f);
  }
  if ((z !== null || hz !== null) && rechner) {
    aktualisiereEigene();
    zeichne();
    aktualisiereEigeneBand();
    schreibeVerweis();
  }
}

// Where the designs lie far from f1 (a heavy absorber, a wide band): the
// frequency response spans every design's peak, the slider every design's
// frequency, within 0.01 … 10 f1.
function fasseEntwuerfe(j, quantity) {
  const innen = (werte) => werte.filter((w) => Number.isFinite(w) && w > 0);
  const f = innen(j.designs.map((d) => d.frequency_ratio));
  if (f.length) {
    weiteSchieber(Math.max(EIGENE_VON, 0.9 * Math.min(...f)), Math.min(EIGENE_BIS, 1.1 * Math.max(...f)));
  }
  const spitzen = innen([j.bare, ...j.designs].map((d) => d[`peak_${quantity}_hz`] / f1));
  const von = Math.max(0.01, Math.min(0.5, 0.8 * Math.min(...spitzen)));
  const bis = Math.min(10, Math.max(1.5, 1.2 * Math.max(...spitzen)));
  if (von === frequenzen[0] / f1 && bis === frequenzen[PUNKTE - 1] / f1) return;
  setzeFrequenzen(von, bis);
  kurven[0] = berechneKurve(0, 0);
  aktualisiereEigene();
}

function zeichne() {
  gang.setData([frequenzen, ...kurven]);
  band.setData([faktoren, ...bandkurven]);
}

// The user's absorber: its curve and exact peak, within the slider's move.
function aktualisiereEigene() {
  const anfang = performance.now();
  const hz = Number($('eigene-f').value);
  const zeta = Number($('eigene-zeta').value);
  $('eigene-f-wert').textContent = `${zahl(hz)} Hz (f = ${zahl(hz / f1)})`;
  $('eigene-zeta-wert').textContent = zahl(zeta);
  kurven[3] = berechneKurve(hz, zeta);
  const spitze = rechner.peak(hz, zeta);
  const einheit = antwortEinheit(antwort());
  const e = $('eigene-spitze');
  e.textContent = `${mitEinheit(spitze.peak, einheit)} at ${mitEinheit(spitze.peak_hz, 'Hz')}`;
  e.dataset.wert = String(spitze.peak);
  e.dataset.hz = String(spitze.peak_hz);
  // The scales stay as the task set them: a move redraws the curves alone.
  gang.setData([frequenzen, ...kurven], false);
  return performance.now() - anfang;
}

// The slower part, in the second worker: the worst case over the band, the
// band's curve and the coupling; one request at a time, the latest sliders'.
let eigeneNummer = 0;
let eigeneUnterwegs = false;
let eigeneWartet = false;
const bandWorker = new Worker(new URL('./rechner.js', import.meta.url), { type: 'module' });
function aktualisiereEigeneBand() {
  if (eigeneUnterwegs) {
    eigeneWartet = true;
    return;
  }
  eigeneUnterwegs = true;
  eigeneWartet = false;
  eigeneNummer += 1;
  bandWorker.postMessage({
    art: 'eigene', nummer: eigeneNummer, werte: holeWerte(), faktoren,
    hz: Number($('eigene-f').value), zeta: Number($('eigene-zeta').value),
  });
}
bandWorker.onmessage = (nachricht) => {
  eigeneUnterwegs = false;
  if (eigeneWartet) {
    aktualisiereEigeneBand();
    return;
  }
  if (!rechner) return;
  const { zeile, band: kurve } = nachricht.data;
  const einheit = antwortEinheit(antwort());
  const s = $('eigene-schlimmste');
  s.textContent = `${mitEinheit(zeile.worst, einheit)} at r = ${zahl(zeile.worst_factor)}`;
  s.dataset.wert = String(zeile.worst);
  $('eigene-kopplung').textContent =
    `${mitEinheit(zeile.stiffness, 'N/m')}, ${mitEinheit(zeile.damping, 'N·s/m')}`;
  bandkurven[3] = alsKurve(kurve);
  band.setData([faktoren, ...bandkurven]);
  window.tilgerSeite.eigeneFertig = eigeneNummer;
};

function schieberBewegt() {
  if (!rechner) return;
  $('eigene-meldung').textContent = '';
  schreibeVerweis();
  const ms = aktualisiereEigene();
  messung.schieber.push(ms);
  aktualisiereEigeneBand();
}

// A comfort class's cell (a footbridge's column; hidden otherwise).
function klassenzelle(klasse) {
  const td = document.createElement('td');
  td.className = 'klasse';
  td.textContent = klasse ?? '';
  return td;
}

// A footbridge's part of the report: the load of its traffic, the bare
// structure under every traffic class, the verdict on the comfort class, the
// crowd's mass, the lateral lock-in and the absorber's static sag.
function zeigeBruecke(j) {
  const b = j.footbridge;
  const r = j.designs.find((d) => d.name === j.recommended);
  const zeilen = b.classes.map((k) => {
    const tr = document.createElement('tr');
    tr.dataset.name = k.traffic_class;
    const zellen = [[k.traffic_class], [zahl(k.pedestrians), k.pedestrians], [zahl(k.n_equivalent), k.n_equivalent],
      [zahl(k.peak_acceleration), k.peak_acceleration], [k.comfort_class]];
    for (const [i, [text, wert]] of zellen.entries()) {
      const td = document.createElement('td');
      td.textContent = text;
      td.dataset.spalte = ['traffic_class', 'pedestrians', 'n_equivalent', 'peak_acceleration', 'comfort_class'][i];
      if (wert !== undefined) td.dataset.wert = String(wert);
      tr.append(td);
    }
    if (k.traffic_class === b.traffic_class) tr.classList.add('empfohlen');
    return tr;
  });
  $('klassen').querySelector('tbody').replaceChildren(...zeilen);
  const verkehr = b.traffic_class ?? `${zahl(b.pedestrian_density)} P/m²`;
  $('brueckenlast').textContent = `Under ${verkehr}: ${zahl(b.pedestrians)} pedestrians on ` +
    `${mitEinheit(b.deck_area, 'm²')}, n′ = ${mitEinheit(b.n_equivalent, '/m²')}, the modal force ` +
    `${mitEinheit(b.modal_force, 'N')} at ψ = 1 (ψ: ${b.psi_table === 'psi' ? "the model's own" : b.psi_table})`;
  const schlimmste = j.uncertainty > 0 || b.crowd_mass > 0 ? 'worst-case ' : '';
  const komfort = $('komfort');
  const spitzen = `${schlimmste}peak acceleration ${mitEinheit(r.worst_acceleration, 'm/s²')} ` +
    `(${b.recommended_comfort_class}); bare ${mitEinheit(j.bare.worst_acceleration, 'm/s²')} (${j.bare.worst_comfort_class})`;
  if (b.comfort_class) {
    komfort.textContent = `${b.comfort_class} ${b.meets_comfort_class ? 'met' : 'not met'} under ${verkehr} ` +
      `by ${r.name}: ${spitzen}`;
    komfort.dataset.erfuellt = String(b.meets_comfort_class);
  } else {
    komfort.textContent = `The recommended absorber ${r.name} under ${verkehr}: ${spitzen}`;
    delete komfort.dataset.erfuellt;
  }
  const hinweise = [];
  if (b.crowd_mass_significant) {
    hinweise.push(`Note: the crowd's modal mass ${mitEinheit(b.crowd_mass, 'kg')} exceeds 5 % of M*: ` +
      'the worst case and the robust design span the modal mass up to M* plus the crowd');
  }
  const feld = $('bruecke-hinweise');
  delete feld.dataset.kritischOhne;
  delete feld.dataset.kritischMit;
  if (b.critical_pedestrians) {
    const n = b.critical_pedestrians;
    feld.dataset.kritischOhne = String(n.bare ?? Infinity);
    feld.dataset.kritischMit = String(n.recommended ?? Infinity);
    hinweise.push(`Lateral lock-in: the critical number of pedestrians ${zahl(n.bare)} bare, ` +
      `${zahl(n.recommended)} with ${r.name}; ${zahl(b.pedestrians)} on the deck`);
  }
  if (b.static_sag !== null && b.static_sag !== undefined) {
    hinweise.push(`The static sag of ${r.name}'s spring m2·g/c2: ${mitEinheit(b.static_sag, 'm')}`);
  }
  feld.textContent = hinweise.join('\n');
}

function zeigeTabelle(j) {
  window.tilgerSeite.tabelle = j;
  const einheit = antwortEinheit(j.response);
  const quantity = j.response === 'acceleration' ? 'acceleration' : 'displacement';
  const tbody = $('entwuerfe').querySelector('tbody');
  const zeilen = [];
  const zelle = (wert, einheitText) => {
    const td = document.createElement('td');
    td.textContent = zahl(wert);
    if (einheitText) td.title = einheitText;
    if (wert !== null && wert !== undefined) td.dataset.wert = String(wert);
    return td;
  };
  for (const d of j.designs) {
    const tr = document.createElement('tr');
    tr.dataset.name = d.name;
    if (d.name === j.recommended) tr.classList.add('empfohlen');
    const name = document.createElement('td');
    name.textContent = d.name;
    tr.append(name,
      zelle(d.mass, 'kg'), zelle(d.frequency_hz, 'Hz'), zelle(d.frequency_ratio, 'f1 ×'),
      zelle(d.damping_ratio), zelle(d.stiffness, 'N/m'), zelle(d.damping, 'N·s/m'),
      zelle(d[`peak_${quantity}`], einheit), zelle(d[`peak_${quantity}_hz`], 'Hz'),
      zelle(d[`worst_${quantity}`], einheit), zelle(d[`worst_${quantity}_frequency_factor`], 'f1 ×'),
      klassenzelle(d.comfort_class), klassenzelle(d.worst_comfort_class));
    for (const [k, td] of [...tr.children].entries()) {
      td.dataset.spalte = ['name', 'mass', 'frequency_hz', 'frequency_ratio', 'damping_ratio', 'stiffness',
        'damping', 'peak', 'peak_hz', 'worst', 'worst_frequency_factor', 'comfort_class', 'worst_comfort_class'][k];
    }
    zeilen.push(tr);
  }
  tbody.replaceChildren(...zeilen);
  const r = j.designs.find((d) => d.name === j.recommended);
  // The lines of auslegung's report (Bericht.cpp), in its words and numbers.
  // A worst case over the band, or over a footbridge's crowd on the deck.
  const schlimmste = j.uncertainty > 0 || j.footbridge?.crowd_mass > 0 ? 'worst-case peak ' : 'peak ';
  const spitze = (d) => {
    const wert = d[`worst_${quantity}`];
    return wert === null && d[`worst_${quantity}_status`] === 'unbounded' ? Infinity : wert;
  };
  const beschreibe = (d) => `${mitEinheit(d.mass, 'kg')} at ${mitEinheit(d.frequency_hz, 'Hz')} ` +
    `(f = ${zahl(d.frequency_ratio)}), damping ratio ${zahl(d.damping_ratio)}; ` +
    `spring ${mitEinheit(d.stiffness, 'N/m')}, damper ${mitEinheit(d.damping, 'N·s/m')}`;
  $('empfehlung').textContent = `Recommended: ${r.name} (${r.label}): absorber ${beschreibe(r)}; ` +
    `${schlimmste}${quantity} ${mitEinheit(spitze(r), einheit)}`;
  // The searches' bounds on f and ζ (auslegung's suchgrenze, suchgrenzeF, suchgrenzeZeta).
  const hinweise = j.on_search_bound.map((name) => `Note: ${name} lies on its search's bound ` +
    `(f and damping ratio ≥ ${zahl(1e-6)}, f ≤ ${zahl(10)}, damping ratio ≤ ${zahl(1)}): ` +
    'the least peak is a limit beyond it, not a design to build');
  if (!j.beats_bare) {
    hinweise.push(`Note: no absorber here beats the bare structure: its ${schlimmste}${quantity} is ` +
      `${mitEinheit(spitze(j.bare), einheit)}, the recommended design's ${mitEinheit(spitze(r), einheit)}`);
  }
  $('hinweise').textContent = hinweise.join('\n');
  if (j.limit !== undefined && j.limit !== null) {
    $('urteil').textContent = `Limit: ${schlimmste}${quantity} ≤ ${mitEinheit(j.limit, einheit)}: ` +
      `${j.meets_limit ? 'met' : 'not met'} by ${r.name} (${mitEinheit(spitze(r), einheit)})`;
    $('urteil').dataset.erfuellt = String(j.meets_limit);
    const k = j.least_mass_design;
    if (j.least_mass_ratio === null) {
      $('kleinste').textContent = `Least mass ratio that meets the limit with ${r.name}: none up to 1`;
    } else if (j.least_mass_ratio === 0) {
      $('kleinste').textContent = 'Least mass ratio that meets the limit: 0 (the structure meets it ' +
        `without absorber: ${mitEinheit(spitze(j.bare), einheit)})`;
    } else if (j.least_mass_below_range) {
      $('kleinste').textContent = `Least mass ratio that meets the limit with ${r.name}: ` +
        `below ${zahl(j.least_mass_ratio)}, the least designed for; at ${zahl(j.least_mass_ratio)} ` +
        `absorber ${beschreibe(k)}; ${schlimmste}${quantity} ${mitEinheit(spitze(k), einheit)}`;
    } else {
      $('kleinste').textContent = `Least mass ratio that meets the limit with ${r.name}: ` +
        `${zahl(j.least_mass_ratio)}, absorber ${beschreibe(k)}; ${schlimmste}${quantity} ` +
        `${mitEinheit(spitze(k), einheit)}, ${schlimmste}stroke ${mitEinheit(k.worst_stroke, 'm')}`;
    }
  } else {
    $('urteil').textContent = hatGrenze(holeWerte()) ? 'Limit: checking …' : 'Limit: none given';
    $('kleinste').textContent = '';
  }
  if (j.footbridge) zeigeBruecke(j);
  // The recommended and the least-peak absorbers in the plots.
  fasseEntwuerfe(j, quantity);
  const p = j.designs.find((d) => d.name === 'optimum-peak');
  kurven[1] = berechneKurve(r.frequency_hz, r.damping_ratio);
  kurven[2] = berechneKurve(p.frequency_hz, p.damping_ratio);
  bandkurven[1] = berechneBandkurve(r.frequency_hz, r.damping_ratio);
  bandkurven[2] = berechneBandkurve(p.frequency_hz, p.damping_ratio);
  zeichne();
}

function beiEntwurf(nachricht) {
  const { nummer, meldung, json, millisekunden, phase } = nachricht.data;
  if (nachricht.target !== worker[phase]) return;
  offen[phase] = false;
  if (nummer !== entwurfsnummer || !rechner) return;
  messung.worker.push({ phase, millisekunden });
  if (meldung) {
    zeigeMeldungen(meldung);
    leereErgebnisse();
    return;
  }
  const j = JSON.parse(json);
  const suche = `; searching the least mass ratio that meets the ${grenzname()} …`;
  if (phase === 'entwuerfe') {
    // The whole design's answer, where it came first, holds all of these.
    if (grenzeGezeigt === nummer) return;
    $('status').textContent = `The designs, the robust optimum among them, computed in ` +
      `${mitEinheit(millisekunden / 1000, 's')}` + (hatGrenze(holeWerte()) ? suche : '.');
    zeigeTabelle(j);
    if (!hatGrenze(holeWerte())) beendeEntwurf();
  } else {
    grenzeGezeigt = nummer;
    const status = $('status').textContent;
    $('status').textContent = status.includes(suche)
      ? `${status.replace(suche, '.')} The least mass ratio in ${mitEinheit(millisekunden / 1000, 's')}.`
      : `The designs and the least mass ratio that meets the ${grenzname()} in ` +
        `${mitEinheit(millisekunden / 1000, 's')}.`;
    zeigeTabelle(j);
    beendeEntwurf();
  }
}

// The task's last answer shown: how long it took from being sent.
function beendeEntwurf() {
  messung.fertig = performance.now() - messung.gesendet;
  window.tilgerSeite.fertig = true;
}

function toml(text) { return JSON.stringify(text); }
function ladeModellHerunter() {
  const w = holeWerte();
  // Only a task the programs read: otherwise the message stays beside its field.
  const aufgabe = kern.readTask('', '', w);
  if (aufgabe.message || aufgabe.range) {
    zeigeMeldungen(aufgabe.message || aufgabe.range);
    return;
  }
  const zeilen = [
    '# An absorber design task for auslegung:  auslegung --model tilger-auslegung.toml',
    '# SI units: kg, Hz, N or m/s², m.',
  ];
  for (const name of ['mass', 'frequency', 'damping_ratio', 'mass_ratio', 'amplitude', 'uncertainty', 'limit']) {
    if (w[name] !== undefined) zeilen.push(`${name} = ${Number(w[name])}`);
  }
  if (w.excitation !== undefined) zeilen.push(`excitation = ${toml(w.excitation)}`, `response = ${toml(w.response)}`);
  // A footbridge's keys: numbers as numbers, ψ's breakpoints "f:ψ,…" as the
  // file's list of pairs.
  for (const name of BRUECKE) {
    if (w[name] === undefined) continue;
    if (name === 'psi') {
      const paare = w.psi.split(',').map((p) => `[${p.split(':').map(Number).join(', ')}]`);
      zeilen.push(`psi = [${paare.join(', ')}]`);
    } else {
      const zahlwert = kern.readNumber(w[name]);
      zeilen.push(`${name} = ${Number.isNaN(zahlwert) ? toml(w[name]) : zahlwert}`);
    }
  }
  // The user's absorber as its coupling, the keys verlauf --model runs (m2
  // is the mass ratio's; auslegung designs its own absorbers beside it).
  const hz = $('eigene-f').value;
  const zeta = $('eigene-zeta').value;
  const eigene = new kern.Calculator('', '', w);
  const zeile = eigene.row(Number(hz), Number(zeta));
  eigene.delete();
  zeilen.push(`# Your own absorber: ${hz} Hz, damping ratio ${zeta}; its run: verlauf --model tilger-auslegung.toml`,
    `c2 = ${zeile.stiffness}`, `d2 = ${zeile.damping}`);
  const blob = new Blob([`${zeilen.join('\n')}\n`], { type: 'application/toml' });
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = 'tilger-auslegung.toml';
  a.click();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

// The largest model file, as the programs read one (eingabe's
// groessteModelldatei): refused before it is read, by its size alone.
const GROESSTE_MODELLDATEI = 1 << 20;
let dateinummer = 0; // the newest file dropped or chosen: an older one read later is dropped
async function liesModelldatei(datei) {
  const nummer = ++dateinummer;
  if (datei.size > GROESSTE_MODELLDATEI) {
    $('modelldatei-meldung').textContent = `cannot read ${datei.name}: larger than 1 MiB`;
    return;
  }
  // Its bytes as they are, not decoded: the core's reader refuses what is
  // not UTF-8 (UTF-16, say) as the programs do, naming the line.
  const bytes = new Uint8Array(await datei.arrayBuffer());
  if (nummer !== dateinummer) return;
  const a = kern.readTask(bytes, datei.name, {});
  $('modelldatei-meldung').textContent = a.message;
  if (a.message) return;
  for (const name of FELDER) {
    const wert = a[name];
    $(name).value = name === 'limit' && (wert === null || Number.isNaN(wert)) ? '' : String(wert);
  }
  // A footbridge's file: its section on, with the keys the file gives.
  $('footbridge').checked = a.footbridge !== undefined;
  if (a.footbridge) setzeBrueckenfelder(a.footbridge);
  rechneNeu();
  // An absorber of its own (c2 and d2, as the downloaded file has) sets the sliders.
  if (Number.isFinite(a.absorber_frequency) || Number.isFinite(a.absorber_damping_ratio)) {
    const aus = `${datei.name}: c2 and d2 give`;
    setzeEigene(a.absorber_frequency, a.absorber_damping_ratio,
      { f: `${aus} an absorber frequency`, zeta: `${aus} an absorber damping ratio` });
  }
}

async function starte() {
  kern = await ladeKern();
  messung.geladen = performance.now();
  puffer = {
    frequenzen: kern._malloc(8 * PUNKTE),
    faktoren: kern._malloc(8 * BANDPUNKTE),
    werte: kern._malloc(8 * PUNKTE),
  };
  frequenzen = new Float64Array(PUNKTE);
  faktoren = new Float64Array(BANDPUNKTE);
  const eigene = liesVerweis();
  rechneNeu();
  setzeEigene(eigene.f, eigene.zeta, EIGENE);
  for (const name of [...FELDER, ...BRUECKE]) {
    $(name).addEventListener($(name).tagName === 'SELECT' ? 'change' : 'input', rechneNeu);
  }
  $('footbridge').addEventListener('change', rechneNeu);
  $('eigene-f').addEventListener('input', schieberBewegt);
  $('eigene-zeta').addEventListener('input', schieberBewegt);
  // Where the slider is let go, the scales fit the curves again.
  for (const id of ['eigene-f', 'eigene-zeta']) $(id).addEventListener('change', () => { if (rechner) zeichne(); });
  $('herunterladen').addEventListener('click', ladeModellHerunter);
  $('verweis').addEventListener('click', () => navigator.clipboard?.writeText(location.href));
  $('modelldatei').addEventListener('change', (e) => { if (e.target.files[0]) liesModelldatei(e.target.files[0]); });
  const ablage = $('ablage');
  // From the keyboard: Enter or space on the drop zone opens the file chooser.
  ablage.addEventListener('keydown', (e) => {
    if (e.target !== ablage || (e.key !== 'Enter' && e.key !== ' ')) return;
    e.preventDefault();
    $('modelldatei').click();
  });
  ablage.addEventListener('dragover', (e) => { e.preventDefault(); ablage.classList.add('ueber'); });
  ablage.addEventListener('dragleave', () => ablage.classList.remove('ueber'));
  ablage.addEventListener('drop', (e) => {
    e.preventDefault();
    ablage.classList.remove('ueber');
    if (e.dataTransfer.files[0]) liesModelldatei(e.dataTransfer.files[0]);
  });
  // A window resized (a phone turned): the plots follow their column.
  let groesseGeplant = false;
  window.addEventListener('resize', () => {
    if (groesseGeplant) return;
    groesseGeplant = true;
    requestAnimationFrame(() => {
      groesseGeplant = false;
      const breite = bildbreite();
      gang?.setSize({ width: breite, height: 300 });
      band?.setSize({ width: breite, height: 260 });
    });
  });
  messung.interaktiv = performance.now();
  window.tilgerSeite.bereit = true;
}

starte();
