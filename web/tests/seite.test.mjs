// The design page in headless Chromium (Debian's, through playwright-core),
// served from the build's page folder by a static server on 127.0.0.1. The
// oracles are the programs: auslegung --json for the table, vergleich --pair
// for the user's absorber. Exits 77 (skipped) where no Chromium is given.
//   TILGER_SEITE  the built page        TILGER_NPM  the folder with node_modules
//   TILGER_BIN    the programs          TILGER_CHROMIUM  the browser
//   TILGER_BILDER where the screenshots go   TILGER_BEISPIELE  the example models
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';

const umgebung = process.env;
const chromiumPfad = umgebung.TILGER_CHROMIUM;
if (!chromiumPfad || !fs.existsSync(chromiumPfad)) {
  console.log('skipped: no Chromium (Debian package chromium)');
  process.exit(77);
}
const { chromium } = createRequire(path.join(umgebung.TILGER_NPM, 'paket.js'))('playwright-core');
const bin = umgebung.TILGER_BIN;
const bilder = umgebung.TILGER_BILDER;
const bruecke = path.join(umgebung.TILGER_BEISPIELE, 'fussgaengerbruecke.toml');

const ARTEN = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.toml': 'text/plain',
};
let server;
let adresse;
let browser;

before(async () => {
  server = http.createServer((anfrage, antwort) => {
    const name = decodeURIComponent(new URL(anfrage.url, 'http://x').pathname);
    const datei = path.join(umgebung.TILGER_SEITE, name === '/' ? 'index.html' : path.normalize(name));
    if (!datei.startsWith(umgebung.TILGER_SEITE) || !fs.existsSync(datei)) {
      antwort.writeHead(404).end();
      return;
    }
    antwort.writeHead(200, { 'Content-Type': ARTEN[path.extname(datei)] ?? 'application/octet-stream' });
    fs.createReadStream(datei).pipe(antwort);
  });
  await new Promise((fertig) => server.listen(0, '127.0.0.1', fertig));
  adresse = `http://127.0.0.1:${server.address().port}/`;
  // Chromium's sandbox cannot start as root.
  const args = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
  browser = await chromium.launch({ executablePath: chromiumPfad, headless: true, args });
  fs.mkdirSync(bilder, { recursive: true });
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function oeffne(suche = '') {
  const seite = await browser.newPage({ viewport: { width: 1400, height: 1500 } });
  const fehler = [];
  seite.on('pageerror', (e) => fehler.push(String(e)));
  seite.on('console', (m) => { if (m.type() === 'error') fehler.push(m.text()); });
  await seite.goto(adresse + suche);
  await seite.waitForFunction(() => window.tilgerSeite?.bereit);
  return { seite, fehler };
}
const warteAufTabelle = (seite) => seite.waitForFunction(() => window.tilgerSeite.fertig,
  null, { timeout: 60000 });

function auslegungJson(args) {
  return JSON.parse(execFileSync(path.join(bin, 'auslegung'), [...args, '--json'], { encoding: 'utf8' }));
}

function nahe(ist, soll, was, toleranz = 1e-9) {
  assert.ok(Number.isFinite(ist), `${was}: ${ist} is no number`);
  assert.ok(Math.abs(ist - soll) <= toleranz * Math.abs(soll),
    `${was}: ${ist} against ${soll} (relative ${Math.abs(ist - soll) / Math.abs(soll)})`);
}

// The page's table, cell by cell as full-precision numbers (data-wert).
const liesTabelle = (seite) => seite.$$eval('#entwuerfe tbody tr', (zeilen) => zeilen.map((tr) => {
  const zeile = { name: tr.dataset.name };
  for (const td of tr.querySelectorAll('td[data-wert]')) zeile[td.dataset.spalte] = Number(td.dataset.wert);
  return zeile;
}));

// The rules are closed forms and their peaks exact: every column to 1e-9.
// An optimum is where its objective (optimum-peak: the peak; optimum-robust:
// the worst peak) is least, to 1e-9 as well. Its place (f, ζ) is a
// Nelder–Mead search's, stopped at 1e-10 relative on an objective that is
// flat to second order along the kink where two peaks are equal: the
// browser's long double (binary128) and the host's (x87, 64-bit mantissa)
// round differently there, and the place agrees to about 1e-8 (1e-7 is
// checked), the other peak with it; where the peaks are equal, either one's
// frequency is the peak's, so that column is not compared.
function vergleicheTabelle(tabelle, json, antwort) {
  assert.deepEqual(tabelle.map((z) => z.name), json.designs.map((d) => d.name));
  const abweichungen = [];
  for (const [i, d] of json.designs.entries()) {
    const z = tabelle[i];
    const optimum = d.name.startsWith('optimum-');
    const ziel = d.name === 'optimum-robust' ? 'worst' : 'peak';
    const paare = {
      mass: d.mass, frequency_hz: d.frequency_hz, frequency_ratio: d.frequency_ratio,
      damping_ratio: d.damping_ratio, stiffness: d.stiffness, damping: d.damping,
      peak: d[`peak_${antwort}`], peak_hz: d[`peak_${antwort}_hz`], worst: d[`worst_${antwort}`],
      worst_frequency_factor: d[`worst_${antwort}_frequency_factor`],
    };
    for (const [spalte, soll] of Object.entries(paare)) {
      if (optimum && (spalte === 'peak_hz' || spalte === 'worst_frequency_factor')) continue;
      const toleranz = !optimum || spalte === ziel || spalte === 'mass' ? 1e-9 : 1e-7;
      try { nahe(z[spalte], soll, `${d.name} ${spalte}`, toleranz); } catch (e) { abweichungen.push(e.message); }
    }
  }
  assert.deepEqual(abweichungen, []);
}

// A model file dropped on the page's drop zone, as a browser hands it over.
function legeAb(seite, name, text) {
  return seite.evaluate(([dateiname, inhalt]) => {
    const uebergabe = new DataTransfer();
    uebergabe.items.add(new File([inhalt], dateiname, { type: 'text/plain' }));
    document.getElementById('ablage').dispatchEvent(
      new DragEvent('drop', { dataTransfer: uebergabe, bubbles: true, cancelable: true }));
  }, [name, text]);
}

// The two cases of the screenshots: the footbridge from its model file
// (dropped on the page through the file field) and a floor under a ground
// acceleration, judged by its acceleration, from a link.
const BODEN = {
  mass: '150000', frequency: '0.8', damping_ratio: '0.02', mass_ratio: '0.05', excitation: 'base',
  amplitude: '0.3', uncertainty: '0.05', response: 'acceleration', limit: '0.9',
};
const FAELLE = [
  { name: 'footbridge', bild: 'web-fussgaengerbruecke.png', args: ['--model', bruecke],
    antwort: 'displacement', lade: (seite) => legeAb(seite, 'fussgaengerbruecke.toml', fs.readFileSync(bruecke, 'utf8')) },
  { name: 'base-excited floor', bild: 'web-bodenanregung.png', antwort: 'acceleration',
    args: Object.entries(BODEN).flatMap(([k, v]) => [`--${k.replace('_', '-')}`, v]),
    suche: `?${new URLSearchParams(BODEN)}` },
];

for (const fall of FAELLE) {
  test(`the ${fall.name}'s table equals auslegung --json to 1e-9, every design`, async () => {
    const { seite, fehler } = await oeffne(fall.suche ?? '');
    if (fall.lade) {
      await seite.evaluate(() => { window.tilgerSeite.fertig = false; });
      await fall.lade(seite);
    }
    await warteAufTabelle(seite);
    const json = auslegungJson(fall.args);
    vergleicheTabelle(await liesTabelle(seite), json, fall.antwort);
    assert.equal(await seite.$eval('#entwuerfe tr.empfohlen', (tr) => tr.dataset.name), json.recommended);
    const urteil = await seite.$eval('#urteil', (p) => p.dataset.erfuellt);
    assert.equal(urteil, String(json.meets_limit));
    await seite.screenshot({ path: path.join(bilder, fall.bild), fullPage: true });
    const m = await seite.evaluate(() => window.tilgerSeite.messung);
    console.log(`${fall.name}: interactive ${m.interaktiv.toFixed(0)} ms after navigation ` +
      `(module loaded at ${m.geladen.toFixed(0)} ms); the designs in the worker ` +
      `${m.worker.map((t) => `${t.phase === 'entwuerfe' ? 'designs with the robust optimum' : 'least mass for the limit'} ${t.millisekunden.toFixed(0)} ms`).join(', ')}`);
    assert.deepEqual(fehler, []);
    // Generous, for a loaded machine: the figures above are the measure.
    assert.ok(m.interaktiv < 10000, `interactive after ${m.interaktiv} ms`);
    await seite.close();
  });
}

function auslegungText(args) {
  return execFileSync(path.join(bin, 'auslegung'), args, { encoding: 'utf8' });
}
const alsArgumente = (werte) => Object.entries(werte).flatMap(([k, v]) => [`--${k.replace('_', '-')}`, v]);
const BRUECKE = {
  mass: '20000', frequency: '2', damping_ratio: '0.005', mass_ratio: '0.02', excitation: 'force',
  amplitude: '280', uncertainty: '0.1', response: 'displacement', limit: '0.0015',
};

// What the page writes is what auslegung's report writes: the rules' cells
// in its notation (%g: 2e-05, 7.59e+06), and its lines for the design, the
// limit and the least mass, whose wording depends on the task: "peak" where
// the frequency is certain, "worst-case peak" where it is not, and a limit
// the bare structure meets already.
const TEXTFAELLE = [
  { name: 'a light fast mode (numbers with exponents)', werte: { ...BRUECKE, mass: '0.001', frequency: '100000', limit: '1e-5' } },
  { name: 'a certain frequency', werte: { ...BRUECKE, uncertainty: '0' } },
  { name: 'a limit the bare structure meets', werte: { ...BRUECKE, limit: '1' } },
];
for (const fall of TEXTFAELLE) {
  test(`the page writes auslegung's cells and lines: ${fall.name}`, async () => {
    const { seite, fehler } = await oeffne(`?${new URLSearchParams(fall.werte)}`);
    await warteAufTabelle(seite);
    const bericht = auslegungText(alsArgumente(fall.werte)).split('\n');
    const anfang = bericht.indexOf('Designs') + 3;
    const regeln = bericht.slice(anfang, bericht.indexOf('', anfang)).map((z) => z.trim().split(/\s+/))
      .filter((z) => !z[0].startsWith('optimum-'));
    const zellen = await seite.$$eval('#entwuerfe tbody tr', (zeilen) => zeilen.map(
      (tr) => [...tr.children].slice(0, 7).map((td) => td.textContent)));
    for (const zeile of regeln) assert.deepEqual(zellen.find((z) => z[0] === zeile[0]), zeile);
    const zeilen = (await seite.evaluate(() => ['empfehlung', 'hinweise', 'urteil', 'kleinste']
      .map((id) => document.getElementById(id).textContent))).join('\n').split('\n').filter((z) => z);
    const soll = bericht.filter((z) => /^(Recommended|Note|Limit|Least mass ratio):? /.test(z));
    assert.deepEqual(zeilen, soll);
    assert.deepEqual(fehler, []);
    await seite.close();
  });
}

// An undamped structure (ζ1 = 0) has an unbounded peak at every r (its
// resonance, 1/(2ζ1)), so the bare curve of the band is a gap; the designs'
// worst peaks, finite, still set the scale and are drawn.
test('an undamped structure: the band shows the designs, the bare curve left out', async () => {
  const werte = { ...BRUECKE, damping_ratio: '0' };
  delete werte.limit;
  const { seite, fehler } = await oeffne(`?${new URLSearchParams(werte)}`);
  await warteAufTabelle(seite);
  const json = auslegungJson(alsArgumente(werte));
  assert.equal(json.bare.worst_displacement, null);
  assert.equal(json.bare.worst_displacement_status, 'unbounded');
  const { min, max, bare } = await seite.evaluate(() => {
    const b = window.tilgerSeite.bilder.band;
    return { min: b.scales.y.min, max: b.scales.y.max, bare: b.data[1].filter((w) => w !== null).length };
  });
  assert.equal(bare, 0);
  const r = json.designs.find((d) => d.name === json.recommended);
  assert.ok(Number.isFinite(min) && Number.isFinite(max) && min <= r.worst_displacement &&
    r.worst_displacement <= max, `the band's scale ${min} … ${max} against ${r.worst_displacement} m`);
  assert.deepEqual(fehler, []);
  await seite.close();
});

// A heavy absorber (μ = 1) is tuned to about half of f1 (Den Hartog's
// 1/(1 + μ)) and splits the response into peaks far from f1: the slider
// reaches every design's frequency and the frequency response spans every
// peak that auslegung --json gives.
test("a heavy absorber: the slider and the frequency response take in every design", async () => {
  const werte = { ...BRUECKE, mass_ratio: '1' };
  delete werte.limit;
  // The link's absorber at 0.95 Hz, below the slider's first range (0.7 f1), stays as it is.
  const suche = new URLSearchParams({ ...werte, absorber_frequency: '0.95', absorber_damping_ratio: '0.4' });
  const { seite, fehler } = await oeffne(`?${suche}`);
  await warteAufTabelle(seite);
  const json = auslegungJson(alsArgumente(werte));
  const { min, max, von, bis, wert } = await seite.evaluate(() => {
    const s = document.getElementById('eigene-f');
    const x = window.tilgerSeite.bilder.gang.data[0];
    return { min: Number(s.min), max: Number(s.max), von: x[0], bis: x[x.length - 1], wert: s.value };
  });
  assert.equal(wert, '0.95');
  for (const d of json.designs) {
    assert.ok(min <= d.frequency_hz && d.frequency_hz <= max, `${d.name}: ${d.frequency_hz} Hz outside ${min} … ${max}`);
    assert.ok(von <= d.peak_displacement_hz && d.peak_displacement_hz <= bis,
      `${d.name}: its peak at ${d.peak_displacement_hz} Hz outside ${von} … ${bis}`);
  }
  assert.deepEqual(fehler, []);
  await seite.close();
});

// From the keyboard alone: the drop zone takes the focus, and Enter or space
// there opens the file chooser (the file field's click, counted here: the
// browser's own dialog cannot be waited for reliably).
test('the model file is chosen from the keyboard', async () => {
  const { seite } = await oeffne();
  await seite.evaluate(() => {
    window.geoeffnet = 0;
    document.getElementById('modelldatei').click = () => { window.geoeffnet += 1; };
  });
  await seite.focus('#ablage');
  await seite.keyboard.press('Enter');
  await seite.keyboard.press(' ');
  await seite.keyboard.press('a');
  assert.equal(await seite.evaluate(() => window.geoeffnet), 2);
  await seite.close();
});

// A model of many degrees of freedom is auslegung's own report: the page
// says so, naming the file, and keeps its fields.
test('a structure of many degrees of freedom dropped on the page is named, not misread', async () => {
  const { seite } = await oeffne();
  await warteAufTabelle(seite);
  const datei = path.join(umgebung.TILGER_BEISPIELE, 'dreigeschosser.toml');
  await legeAb(seite, 'dreigeschosser.toml', fs.readFileSync(datei, 'utf8'));
  await seite.waitForFunction(() => document.getElementById('modelldatei-meldung').textContent !== '');
  assert.match(await seite.textContent('#modelldatei-meldung'),
    /^dreigeschosser\.toml: a \[structure\] of many degrees of freedom; this page designs one mode/);
  assert.equal(await seite.inputValue('#mass'), '20000');
  await seite.close();
});

// A model file given by the springs and masses (m1, c1, d1, m2): the fields
// show the mode in the designer's terms, f1 = √(c1/m1)/(2π) = 3/(2π) =
// 0.477464829275686 Hz, ζ1 = d1/(2√(c1·m1)) = 0.005, μ = m2/m1 = 0.02, and
// the table is auslegung's for the same file.
test('a model given by m1, c1, d1 and m2 shows its frequency in Hz', async () => {
  const { seite, fehler } = await oeffne();
  await warteAufTabelle(seite);
  const text = 'm1 = 3.0\nc1 = 27.0\nd1 = 0.09\nm2 = 0.06\n';
  await seite.evaluate(() => { window.tilgerSeite.fertig = false; });
  await legeAb(seite, 'federn.toml', text);
  await warteAufTabelle(seite);
  assert.equal(await seite.textContent('#modelldatei-meldung'), '');
  nahe(Number(await seite.inputValue('#mass')), 3, 'mass');
  nahe(Number(await seite.inputValue('#frequency')), 3 / (2 * Math.PI), 'frequency', 1e-12);
  nahe(Number(await seite.inputValue('#damping_ratio')), 0.005, 'damping ratio', 1e-12);
  nahe(Number(await seite.inputValue('#mass_ratio')), 0.02, 'mass ratio', 1e-12);
  const ordner = fs.mkdtempSync(path.join(os.tmpdir(), 'tilger-'));
  const datei = path.join(ordner, 'federn.toml');
  fs.writeFileSync(datei, text);
  try {
    vergleicheTabelle(await liesTabelle(seite), auslegungJson(['--model', datei]), 'displacement');
  } finally {
    fs.rmSync(ordner, { recursive: true, force: true });
  }
  assert.deepEqual(fehler, []);
  await seite.close();
});

test("moving the f slider gives the user's peak that vergleich --pair gives for the pair", async () => {
  const { seite, fehler } = await oeffne();
  await warteAufTabelle(seite);
  const vorher = await seite.$eval('#eigene-spitze', (e) => Number(e.dataset.wert));
  await seite.focus('#eigene-f');
  for (let i = 0; i < 40; i++) await seite.keyboard.press('ArrowLeft');
  const { hz, zeta, spitze, spitzeHz } = await seite.evaluate(() => ({
    hz: Number(document.getElementById('eigene-f').value),
    zeta: Number(document.getElementById('eigene-zeta').value),
    spitze: Number(document.getElementById('eigene-spitze').dataset.wert),
    spitzeHz: Number(document.getElementById('eigene-spitze').dataset.hz),
  }));
  assert.notEqual(spitze, vorher);
  // The footbridge's m1, c1 = m1·(2π·2 Hz)², m2 = 0.02·m1; the pair
  // C2 = m2·(2π·hz)², D2 = 2ζ·m2·2π·hz (ζ relative to the absorber's own frequency).
  const m1 = 20000;
  const c1 = m1 * (2 * Math.PI * 2) ** 2;
  const m2 = 0.02 * m1;
  const omegaA = 2 * Math.PI * hz;
  const paar = `${m2 * omegaA * omegaA},${2 * zeta * m2 * omegaA}`;
  const tsv = execFileSync(path.join(bin, 'vergleich'), ['--mass', '20000', '--frequency', '2',
    '--damping-ratio', '0.005', '--mass-ratio', '0.02', '--pair', paar, '--tsv'], { encoding: 'utf8' });
  const zeilen = tsv.trim().split('\n').map((z) => z.split('\t'));
  const kopf = zeilen[0];
  const zeile = zeilen.find((z) => z[0] === `pair ${paar}`);
  assert.ok(zeile, `no row for the pair ${paar}`);
  // vergleich's peak is over the static deflection F/c1 (F = 280 N here), its frequency in rad/s.
  const v = Number(zeile[kopf.indexOf('peak')]);
  nahe(spitze, v * 280 / c1, "the user's peak (m)");
  nahe(spitzeHz, Number(zeile[kopf.indexOf('peak_omega')]) / (2 * Math.PI), "where it lies (Hz)");

  // The figures: a slider move (the 2000-point response, its exact peak,
  // the plot's redraw) and the page's frame.
  const zeiten = await seite.evaluate(async () => {
    const schieber = document.getElementById('eigene-f');
    const min = Number(schieber.min);
    const max = Number(schieber.max);
    const t = [];
    for (let i = 0; i < 60; i++) {
      const anfang = performance.now();
      schieber.value = String(min + ((max - min) * i) / 59);
      schieber.dispatchEvent(new Event('input'));
      // The next task after the move's own and its redraw's (a message, not
      // a timer, which the browser may hold back by 4 ms).
      await new Promise((weiter) => {
        const kanal = new MessageChannel();
        kanal.port1.onmessage = weiter;
        kanal.port2.postMessage(0);
      });
      t.push(performance.now() - anfang);
      await new Promise((weiter) => setTimeout(weiter, 20));
    }
    return t.sort((a, b) => a - b);
  });
  const median = zeiten[30];
  const rechnen = (await seite.evaluate(() => window.tilgerSeite.messung.schieber)).sort((a, b) => a - b);
  console.log(`a slider move: median ${median.toFixed(2)} ms, largest ${zeiten.at(-1).toFixed(2)} ms ` +
    `(2000 points, the exact peak, the redraw; the computation alone median ` +
    `${rechnen[rechnen.length >> 1].toFixed(2)} ms)`);
  assert.ok(median < 200, `a slider move took ${median} ms`);
  assert.deepEqual(fehler, []);
  await seite.close();
});

test('a negative mass shows a message beside the field and no number', async () => {
  const { seite } = await oeffne();
  await warteAufTabelle(seite);
  await seite.fill('#mass', '-20000');
  const meldung = await seite.textContent('#mass-meldung');
  assert.match(meldung, /mass = -20000: expected a finite number > 0/);
  assert.equal(await seite.$$eval('#entwuerfe tbody tr', (z) => z.length), 0);
  for (const id of ['#eigene-spitze', '#eigene-schlimmste']) assert.equal(await seite.textContent(id), '—');
  for (const id of ['#empfehlung', '#urteil', '#kleinste']) assert.equal(await seite.textContent(id), '');
  // The worker's answer to the last good task does not bring numbers back.
  await seite.waitForTimeout(1500);
  assert.equal(await seite.$$eval('#entwuerfe tbody tr', (z) => z.length), 0);
  // A good value again: the message goes, the table comes.
  await seite.fill('#mass', '20000');
  await warteAufTabelle(seite);
  assert.equal(await seite.textContent('#mass-meldung'), '');
  // A model file with a bad value is named with its line, and the fields stay as they were.
  await legeAb(seite, 'schlecht.toml', 'mass = 20000.0\nmass_ratio = -0.02\n');
  await seite.waitForFunction(() => document.getElementById('modelldatei-meldung').textContent !== '');
  assert.match(await seite.textContent('#modelldatei-meldung'),
    /^schlecht\.toml:2: mass_ratio = -0\.02: expected a finite number > 0$/);
  assert.equal(await seite.inputValue('#mass_ratio'), '0.02');
  await seite.close();
});

// A link edited by hand: each bad value is named beside its field, in the
// reader's words, and no design is shown.
const SCHLECHTE_VERWEISE = [
  { suche: '?excitation=wind', feld: 'excitation', meldung: 'excitation = wind: expected force or base' },
  { suche: '?response=velocity', feld: 'response', meldung: 'response = velocity: expected displacement or acceleration' },
  { suche: '?frequency=abc', feld: 'frequency', meldung: 'frequency = abc: expected a finite number > 0' },
  { suche: '?uncertainty=1', feld: 'uncertainty', meldung: 'uncertainty = 1: expected a finite number ≥ 0 and < 1' },
  { suche: '?mass_ratio=0,02', feld: 'mass_ratio',
    meldung: 'mass_ratio = 0,02: expected a finite number > 0 (the decimal separator is a point: 0.02, not a decimal comma)' },
  { suche: '?mass=2,000', feld: 'mass',
    meldung: 'mass = 2,000: expected a finite number > 0 (the decimal separator is a point: 2.000, not a decimal comma)' },
  { suche: '?mass=1,2,3', feld: 'mass', meldung: 'mass = 1,2,3: expected a finite number > 0' },
];
test('a link with bad values names each beside its field and shows no number', async () => {
  for (const fall of SCHLECHTE_VERWEISE) {
    const { seite, fehler } = await oeffne(fall.suche);
    assert.equal(await seite.textContent(`#${fall.feld}-meldung`), fall.meldung, fall.suche);
    assert.equal(await seite.$$eval('#entwuerfe tbody tr', (z) => z.length), 0, fall.suche);
    assert.equal(await seite.textContent('#eigene-spitze'), '—', fall.suche);
    assert.deepEqual(fehler, []);
    await seite.close();
  }
});

test('the link round-trips the state, and the downloaded model file gives the same design to auslegung', async () => {
  const { seite } = await oeffne();
  await seite.selectOption('#excitation', 'base');
  await seite.selectOption('#response', 'acceleration');
  await seite.fill('#amplitude', '0.3');
  await seite.fill('#uncertainty', '0.05');
  await seite.fill('#limit', '');
  await seite.$eval('#eigene-zeta', (e) => { e.value = '0.123'; e.dispatchEvent(new Event('input')); });
  await warteAufTabelle(seite);
  const lies = (s) => s.evaluate(() => ({
    felder: [...document.querySelectorAll('#aufgabe input, #aufgabe select')].map((e) => [e.id, e.value]),
    f: document.getElementById('eigene-f').value,
    zeta: document.getElementById('eigene-zeta').value,
    spitze: document.getElementById('eigene-spitze').dataset.wert,
  }));
  const zustand = await lies(seite);
  const tabelle = await liesTabelle(seite);
  const verweis = seite.url();
  const zweite = await browser.newPage();
  await zweite.goto(verweis);
  await zweite.waitForFunction(() => window.tilgerSeite?.bereit);
  await warteAufTabelle(zweite);
  assert.deepEqual(await lies(zweite), zustand);
  assert.deepEqual(await liesTabelle(zweite), tabelle);
  assert.equal(zweite.url(), verweis);

  const [laden] = await Promise.all([seite.waitForEvent('download'), seite.click('#herunterladen')]);
  const datei = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'tilger-web-')), 'modell.toml');
  await laden.saveAs(datei);
  vergleicheTabelle(tabelle, auslegungJson(['--model', datei]), 'acceleration');
  // The user's absorber is in it as its coupling, m2 = μ·m1, c2 = m2·(2π·f)²
  // and d2 = 2ζ·m2·2π·f (ζ relative to the absorber's own frequency), so that
  // verlauf runs that absorber: the same run as with these keys as options.
  const text = fs.readFileSync(datei, 'utf8');
  const schluessel = (name) => Number(text.match(new RegExp(`^${name} = (.*)$`, 'm'))?.[1]);
  const m2 = 0.02 * 20000;
  const omegaA = 2 * Math.PI * Number(zustand.f);
  const c2 = m2 * omegaA * omegaA;
  const d2 = 2 * Number(zustand.zeta) * m2 * omegaA;
  nahe(schluessel('c2'), c2, 'c2 of the file', 1e-12);
  nahe(schluessel('d2'), d2, 'd2 of the file', 1e-12);
  const lauf = (args, name) => {
    const aus = path.join(path.dirname(datei), name);
    execFileSync(path.join(bin, 'verlauf'), [...args, '--output', aus]);
    return fs.readFileSync(aus, 'utf8');
  };
  const ausDatei = lauf(['--model', datei], 'datei.txt');
  assert.equal(ausDatei, lauf(['--mass', '20000', '--frequency', '2', '--damping-ratio', '0.005',
    '--mass-ratio', '0.02', '--c2', String(c2), '--d2', String(d2)], 'optionen.txt'));
  // Dropped on a fresh page, the file gives back the task and the absorber.
  const dritte = await oeffne();
  await warteAufTabelle(dritte.seite);
  await legeAb(dritte.seite, 'modell.toml', text);
  await dritte.seite.waitForFunction(() => document.getElementById('amplitude').value === '0.3');
  await warteAufTabelle(dritte.seite);
  const wieder = await lies(dritte.seite);
  assert.deepEqual(wieder.felder, zustand.felder);
  nahe(Number(wieder.f), Number(zustand.f), 'the absorber frequency from the file', 1e-12);
  nahe(Number(wieder.zeta), Number(zustand.zeta), 'the absorber damping ratio from the file', 1e-12);
  assert.equal(await dritte.seite.textContent('#modelldatei-meldung'), '');
  assert.deepEqual(dritte.fehler, []);
  await dritte.seite.close();
  fs.rmSync(path.dirname(datei), { recursive: true });
  await zweite.close();
  await seite.close();
});

// A model file is read as the programs read one: at most 1 MiB, refused by
// its size before it is read, and UTF-8. The oracle is auslegung --model on
// the same bytes: the page's message is its line without the program's name.
const MIB = 1 << 20;
const brueckentext = fs.readFileSync(bruecke, 'utf8');
const MODELLDATEIEN = [
  { name: 'gross.toml', bytes: Buffer.alloc(MIB + 1, '\n') },
  { name: 'utf16.toml', bytes: Buffer.from(`\ufeff${brueckentext}`, 'utf16le') },
  { name: 'latin1.toml', bytes: Buffer.concat([Buffer.from('# Br'), Buffer.from([0xfc]), Buffer.from(`cke\n${brueckentext}`)]) },
  // Exactly 1 MiB: read, its fields taken.
  { name: 'voll.toml', gelesen: true, bytes: ((kopf) => Buffer.concat([kopf, Buffer.alloc(MIB - kopf.length - 1, '-'),
    Buffer.from('\n')]))(Buffer.from(`${brueckentext.replace('amplitude = 280.0', 'amplitude = 300.0')}#`)) },
];
test('a model file over 1 MiB or not UTF-8 is refused as auslegung refuses it', async () => {
  const ordner = fs.mkdtempSync(path.join(os.tmpdir(), 'tilger-web-'));
  const { seite, fehler } = await oeffne();
  await warteAufTabelle(seite);
  for (const fall of MODELLDATEIEN) {
    fs.writeFileSync(path.join(ordner, fall.name), fall.bytes);
    let soll = '';
    try {
      execFileSync(path.join(bin, 'auslegung'), ['--model', fall.name], { cwd: ordner, stdio: 'pipe' });
    } catch (e) {
      soll = String(e.stderr).replace(/^auslegung: /, '').trimEnd();
    }
    await seite.evaluate(() => {
      document.getElementById('modelldatei-meldung').textContent = '…';
      document.getElementById('amplitude').value = '280';
    });
    await seite.evaluate(([name, b64]) => {
      const bytes = Uint8Array.from(atob(b64), (z) => z.charCodeAt(0));
      const uebergabe = new DataTransfer();
      uebergabe.items.add(new File([bytes], name));
      document.getElementById('ablage').dispatchEvent(
        new DragEvent('drop', { dataTransfer: uebergabe, bubbles: true, cancelable: true }));
    }, [fall.name, fall.bytes.toString('base64')]);
    await seite.waitForFunction(() => document.getElementById('modelldatei-meldung').textContent !== '…');
    assert.equal(soll === '', fall.gelesen === true, `${fall.name}: auslegung says '${soll}'`);
    assert.equal(await seite.textContent('#modelldatei-meldung'), soll, fall.name);
    assert.equal(await seite.inputValue('#amplitude'), soll ? '280' : '300', fall.name);
  }
  assert.deepEqual(fehler, []);
  fs.rmSync(ordner, { recursive: true });
  await seite.close();
});

// The user's absorber from a link goes through the checks of a typed value:
// a number as the reader takes one, the frequency within 0.01 … 10 f1 (here
// f1 = 2 Hz: 0.02 … 20 Hz), the damping ratio within its slider's 0.001 …
// 0.4. A refused value is named with its key; the slider keeps its own, and
// no peak is infinite.
const EIGENE_VERWEISE = [
  { suche: '?absorber_frequency=1e308', meldung: 'absorber_frequency = 1e308: expected a finite number from 0.02 to 20 Hz (0.01 to 10 f1)' },
  { suche: '?absorber_frequency=0', meldung: 'absorber_frequency = 0: expected a finite number from 0.02 to 20 Hz (0.01 to 10 f1)' },
  { suche: '?absorber_frequency=0x10', meldung: 'absorber_frequency = 0x10: expected a finite number from 0.02 to 20 Hz (0.01 to 10 f1)' },
  { suche: '?absorber_damping_ratio=5', meldung: 'absorber_damping_ratio = 5: expected a finite number from 0.001 to 0.4' },
  { suche: '?absorber_frequency=19.5&absorber_damping_ratio=0.4', meldung: '', f: '19.5' },
];
test("a link's absorber outside its range is named and not taken", async () => {
  for (const fall of EIGENE_VERWEISE) {
    const { seite, fehler } = await oeffne(fall.suche);
    assert.equal(await seite.textContent('#eigene-meldung'), fall.meldung, fall.suche);
    const { max, wert, spitze } = await seite.evaluate(() => ({
      max: Number(document.getElementById('eigene-f').max),
      wert: document.getElementById('eigene-f').value,
      spitze: document.getElementById('eigene-spitze').textContent,
    }));
    assert.ok(max <= 20, `${fall.suche}: the slider reaches ${max} Hz`);
    if (fall.f) assert.equal(wert, fall.f, fall.suche);
    assert.doesNotMatch(spitze, /inf| 0 Hz/, fall.suche);
    assert.deepEqual(fehler, []);
    await seite.close();
  }
});

// The page fits its window, at a laptop's width and a phone's, a
// footbridge's section and tables shown too: nothing wider than the viewport
// (the table scrolls within its box), and every select box at least as wide
// as its longest choice.
const STEG_VERWEIS = '?mass=30000&frequency=0.9&damping_ratio=0.007&mass_ratio=0.02&direction=lateral&' +
  'deck_length=60&deck_width=4&mode_shape=half-sine&traffic_class=TC3';
test('the page fits 1280 px and 420 px', async () => {
  for (const [breite, suche] of [[1280, ''], [420, ''], [1280, STEG_VERWEIS], [420, STEG_VERWEIS]]) {
    const seite = await browser.newPage({ viewport: { width: breite, height: 900 } });
    await seite.goto(adresse + suche);
    await seite.waitForFunction(() => window.tilgerSeite?.bereit);
    await warteAufTabelle(seite);
    const m = await seite.evaluate(() => ({
      breit: document.documentElement.scrollWidth,
      fenster: document.documentElement.clientWidth,
      bilder: Math.max(...[...document.querySelectorAll('.bild')].map((b) => b.getBoundingClientRect().right)),
      auswahl: [...document.querySelectorAll('select')].map((s) => {
        const ist = s.offsetWidth;
        s.style.width = 'max-content';
        const noetig = s.offsetWidth;
        s.style.width = '';
        return { id: s.id, ist, noetig };
      }),
    }));
    assert.ok(m.breit <= m.fenster, `${breite} px: the page is ${m.breit} px wide`);
    assert.ok(m.bilder <= m.fenster, `${breite} px: a plot reaches ${m.bilder} px`);
    for (const a of m.auswahl) assert.ok(a.ist >= a.noetig, `${breite} px: ${a.id} is ${a.ist} px for ${a.noetig} px`);
    await seite.close();
  }
});

// The newest input wins: a design's search cannot be stopped, so a worker
// still at an older task is ended. The newest table then comes within the
// worker's time for it (and 1.5 s for the page, its 150 ms wait and a worker
// loaded on a busy machine), where older tasks queued before it would add
// theirs (2.8 s of 4.2 s when they were); and no older task's table is shown
// after the last input.
const EINGABEFOLGEN = [
  { name: '"12345" typed into the mass', tippe: async (seite) => {
    await seite.fill('#mass', '');
    await seite.type('#mass', '12345', { delay: 60 });
  }, neueste: (j) => j.designs[0].mass === 12345 * 0.02 },
  { name: 'eight quick changes of the amplitude', tippe: async (seite) => {
    for (let i = 1; i <= 8; i++) await seite.fill('#amplitude', String(100 + 10 * i));
  }, neueste: (j) => j.amplitude === 180 },
];
test('the newest input wins, older work is dropped', async () => {
  for (const folge of EINGABEFOLGEN) {
    const { seite, fehler } = await oeffne();
    await warteAufTabelle(seite);
    await folge.tippe(seite);
    const ende = await seite.evaluate(() => {
      window.gezeigt = [];
      new MutationObserver(() => window.gezeigt.push(JSON.stringify(window.tilgerSeite.tabelle)))
        .observe(document.querySelector('#entwuerfe tbody'), { childList: true });
      window.tilgerSeite.messung.worker = [];
      return performance.now();
    });
    await warteAufTabelle(seite);
    const { dauer, worker, gezeigt } = await seite.evaluate((anfang) => ({
      dauer: performance.now() - anfang,
      worker: window.tilgerSeite.messung.worker.reduce((summe, t) => summe + t.millisekunden, 0),
      gezeigt: window.gezeigt.filter((j) => j !== 'null').map((j) => JSON.parse(j)),
    }), ende);
    assert.ok(folge.neueste(await seite.evaluate(() => window.tilgerSeite.tabelle)), folge.name);
    for (const j of gezeigt) assert.ok(folge.neueste(j), `${folge.name}: an older table shown`);
    assert.doesNotMatch(await seite.textContent('#status'), /computing|searching/);
    console.log(`${folge.name}: the table ${dauer.toFixed(0)} ms after the last input, ` +
      `the worker's time for it ${worker.toFixed(0)} ms`);
    assert.ok(dauer <= worker + 1500, `${folge.name}: ${dauer} ms after the last input, ${worker} ms of it the worker's`);
    assert.deepEqual(fehler, []);
    await seite.close();
  }
});

// A footbridge from a link: its section's keys, the load, the response and
// the limit from the footbridge guideline. The numbers computed outside the
// project (half-sine spans, M* = m·L/2): vertical 50 m × 3 m at 1500 kg/m
// (M* 37500 kg), f1 1.9 Hz, ζ1 0.005, TC3: n′ = 0.0440908154 /m², the bare
// peak 3.1437768 m/s² (CL4); μ = 0.02: the least weighted peak 0.287288809
// m/s² (CL1). Lateral 60 m × 4 m at 1000 kg/m, f1 0.9 Hz, ζ1 0.007, TC3: the
// bare peak 0.525137359 m/s² (CL3), N_L 15.8336270 bare. The crowd's mass
// (above 5 % of M*) makes optimum-robust the recommended design. The tables
// are auslegung --json's for the same keys. The whole
// design (the designs, and beside them the least mass for the comfort
// class) is timed.
const STEGE = [
  { name: 'vertical', werte: { mass: '37500', frequency: '1.9', damping_ratio: '0.005', mass_ratio: '0.02',
    uncertainty: '0', direction: 'vertical', deck_length: '50', deck_width: '3', mode_shape: 'half-sine',
    traffic_class: 'TC3', comfort_class: 'CL2' },
    n: 0.0440908154, ohne: 3.1437768, ohneKlasse: 'CL4', spitze: 0.287288809, klasse: 'CL1',
    urteil: /^CL2 met under TC3 by optimum-robust: /, bild: 'web-fussgaenger-senkrecht.png' },
  { name: 'lateral', werte: { mass: '30000', frequency: '0.9', damping_ratio: '0.007', mass_ratio: '0.02',
    uncertainty: '0', direction: 'lateral', deck_length: '60', deck_width: '4', mode_shape: 'half-sine',
    traffic_class: 'TC3', comfort_class: 'CL1' },
    n: 0.0412431813, ohne: 0.525137359, ohneKlasse: 'CL3', spitze: 0.0650983443, klasse: 'CL1',
    urteil: /^CL1 met under TC3 by optimum-robust: /, kritisch: 15.8336270 },
];
for (const steg of STEGE) {
  test(`a ${steg.name} footbridge: the guideline's numbers, auslegung's tables, its time`, async () => {
    const { seite, fehler } = await oeffne(`?${new URLSearchParams(steg.werte)}`);
    await warteAufTabelle(seite);
    const klassen = await seite.$$eval('#klassen tbody tr', (zeilen) => zeilen.map((tr) => {
      const zeile = {};
      for (const td of tr.children) zeile[td.dataset.spalte] = td.dataset.wert === undefined ? td.textContent : Number(td.dataset.wert);
      return zeile;
    }));
    assert.deepEqual(klassen.map((k) => k.traffic_class), ['TC1', 'TC2', 'TC3', 'TC4', 'TC5']);
    const tc3 = klassen.find((k) => k.traffic_class === 'TC3');
    // The values are given to 9 or 10 digits.
    nahe(tc3.n_equivalent, steg.n, "TC3's n′", 1e-8);
    nahe(tc3.peak_acceleration, steg.ohne, "TC3's bare peak", 1e-8);
    assert.equal(tc3.comfort_class, steg.ohneKlasse);
    const p = (await liesTabelle(seite)).find((z) => z.name === 'optimum-peak');
    nahe(p.peak, steg.spitze, 'the least weighted peak', 1e-7);
    assert.equal(await seite.$eval('#entwuerfe tr[data-name="optimum-peak"] td[data-spalte="comfort_class"]',
      (td) => td.textContent), steg.klasse);
    assert.match(await seite.textContent('#komfort'), steg.urteil);
    // The sliders set to the recommended absorber give its row's peak and
    // worst case: the page's curves and sliders take the design's task (the
    // weighted load of the traffic, the acceleration). To 1e-3: the ζ
    // slider's step of 0.0001 rounds the design's ζ (4e-5 in the peak here).
    const empfohlen = await seite.evaluate(() => window.tilgerSeite.tabelle.recommended);
    const r = (await liesTabelle(seite)).find((z) => z.name === empfohlen);
    const eigene = await seite.evaluate(async ([hz, zeta]) => {
      const vorher = window.tilgerSeite.eigeneFertig;
      for (const [id, wert] of [['eigene-f', hz], ['eigene-zeta', zeta]]) {
        const e = document.getElementById(id);
        e.value = String(wert);
        e.dispatchEvent(new Event('input'));
      }
      while (window.tilgerSeite.eigeneFertig === vorher) await new Promise((weiter) => setTimeout(weiter, 20));
      await new Promise((weiter) => setTimeout(weiter, 200));
      return { spitze: Number(document.getElementById('eigene-spitze').dataset.wert),
        schlimmste: Number(document.getElementById('eigene-schlimmste').dataset.wert) };
    }, [r.frequency_hz, r.damping_ratio]);
    nahe(eigene.spitze, r.peak, "the recommended absorber's peak from the sliders", 1e-3);
    nahe(eigene.schlimmste, r.worst, 'its worst case from the sliders', 1e-3);
    const kritisch = await seite.$eval('#bruecke-hinweise', (p) => ({ ...p.dataset }));
    if (steg.kritisch) {
      nahe(Number(kritisch.kritischOhne), steg.kritisch, 'N_L bare', 1e-8);
      assert.match(await seite.textContent('#bruecke-hinweise'),
        /Lateral lock-in: the critical number of pedestrians 15\.8336 bare, [0-9.]+ with optimum-robust; 120 on the deck/);
    }
    // From the task sent to the workers to its last answer shown (the
    // designs and, beside them, the whole design with the least mass for the
    // comfort class). The goal is 1 s; the core's long double, which
    // WebAssembly computes in software, takes several here (the README's
    // figures). Only a generous limit fails the test: the figures printed
    // are the measure.
    const { worker: m, fertig } = await seite.evaluate(() => window.tilgerSeite.messung);
    console.log(`the ${steg.name} footbridge: ${fertig.toFixed(0)} ms from the task to the last answer; ` +
      `in the workers ${m.map((t) => `${t.phase} ${t.millisekunden.toFixed(0)} ms`).join(', ')}`);
    assert.ok(fertig <= 20000, `the whole footbridge design took ${fertig} ms`);
    if (steg.bild) await seite.screenshot({ path: path.join(bilder, steg.bild), fullPage: true });
    // The tables are auslegung --json's for the same keys, N_L with the
    // recommended absorber too.
    const json = auslegungJson(alsArgumente(steg.werte));
    vergleicheTabelle(await liesTabelle(seite), json, 'acceleration');
    const klassenJson = json.footbridge.classes;
    assert.deepEqual(klassen.map((k) => k.comfort_class), klassenJson.map((k) => k.comfort_class));
    for (const [i, k] of klassenJson.entries()) {
      for (const spalte of ['pedestrians', 'n_equivalent', 'peak_acceleration']) nahe(klassen[i][spalte], k[spalte], `${k.traffic_class} ${spalte}`);
    }
    const klassenDerEntwuerfe = await seite.$$eval('#entwuerfe tbody tr', (zeilen) => zeilen.map((tr) => [
      tr.querySelector('[data-spalte="comfort_class"]').textContent,
      tr.querySelector('[data-spalte="worst_comfort_class"]').textContent]));
    assert.deepEqual(klassenDerEntwuerfe, json.designs.map((d) => [d.comfort_class, d.worst_comfort_class]));
    assert.equal(await seite.$eval('#komfort', (p) => p.dataset.erfuellt), String(json.footbridge.meets_comfort_class));
    if (steg.kritisch) {
      nahe(Number(kritisch.kritischMit), json.footbridge.critical_pedestrians.recommended, 'N_L with the absorber');
    }
    assert.deepEqual(fehler, []);
    await seite.close();
  });
}

// A footbridge's bad key from a link is named beside its field in the
// words of the programs (the reader's at once, the use case's from the
// worker), and no class nor design is shown.
const STEG = { mass: '37500', frequency: '1.9', damping_ratio: '0.005', mass_ratio: '0.02',
  direction: 'vertical', deck_length: '50', deck_width: '3', mode_shape: 'half-sine' };
const SCHLECHTE_STEGE = [
  { werte: { ...STEG, traffic_class: 'TC6' }, feld: 'traffic_class',
    meldung: 'traffic_class = TC6: expected TC1, TC2, TC3, TC4 or TC5' },
  { werte: { ...STEG, pedestrian_density: '-0.5' }, feld: 'pedestrian_density',
    meldung: 'pedestrian_density = -0.5: expected a finite number > 0' },
  { werte: { ...STEG, traffic_class: 'TC3', psi: '2.1:1,1.7:1' }, feld: 'psi', meldung: /^psi = 2\.1:1,1\.7:1: expected / },
];
test("a footbridge's bad key is named beside its field and shows no number", async () => {
  for (const fall of SCHLECHTE_STEGE) {
    const { seite, fehler } = await oeffne(`?${new URLSearchParams(fall.werte)}`);
    await seite.waitForFunction((feld) => document.getElementById(`${feld}-meldung`).textContent !== '', fall.feld);
    const meldung = await seite.textContent(`#${fall.feld}-meldung`);
    if (typeof fall.meldung === 'string') assert.equal(meldung, fall.meldung);
    else assert.match(meldung, fall.meldung);
    for (const tabelle of ['#entwuerfe', '#klassen']) {
      assert.equal(await seite.$$eval(`${tabelle} tbody tr`, (z) => z.length), 0, `${fall.feld}: ${tabelle}`);
    }
    assert.deepEqual(fehler, []);
    await seite.close();
  }
});

// A footbridge's model file dropped on the page switches its section on
// with the file's keys, and the designs are auslegung --model's for it; the
// model file the page then downloads gives auslegung the same design.
test("a footbridge's model file in and out", async () => {
  const datei = path.join(umgebung.TILGER_BEISPIELE, 'fussgaengerbruecke-lateral.toml');
  const { seite, fehler } = await oeffne();
  await warteAufTabelle(seite);
  await seite.evaluate(() => { window.tilgerSeite.fertig = false; });
  await legeAb(seite, 'fussgaengerbruecke-lateral.toml', fs.readFileSync(datei, 'utf8'));
  await warteAufTabelle(seite);
  assert.equal(await seite.textContent('#modelldatei-meldung'), '');
  const felder = await seite.evaluate(() => Object.fromEntries(['footbridge', 'direction', 'deck_length',
    'deck_width', 'deck_area', 'mode_shape', 'traffic_class', 'comfort_class', 'psi'].map((id) => {
    const e = document.getElementById(id);
    return [id, e.type === 'checkbox' ? e.checked : e.value];
  })));
  assert.deepEqual(felder, { footbridge: true, direction: 'lateral', deck_length: '60', deck_width: '4',
    deck_area: '', mode_shape: 'half-sine', traffic_class: 'TC3', comfort_class: 'CL1', psi: '' });
  const json = auslegungJson(['--model', datei]);
  const tabelle = await liesTabelle(seite);
  vergleicheTabelle(tabelle, json, 'acceleration');
  const [laden] = await Promise.all([seite.waitForEvent('download'), seite.click('#herunterladen')]);
  const ordner = fs.mkdtempSync(path.join(os.tmpdir(), 'tilger-web-'));
  const heruntergeladen = path.join(ordner, 'steg.toml');
  await laden.saveAs(heruntergeladen);
  vergleicheTabelle(tabelle, auslegungJson(['--model', heruntergeladen]), 'acceleration');
  fs.rmSync(ordner, { recursive: true });
  assert.deepEqual(fehler, []);
  await seite.close();
});
