"""The model from keys, a dict and a TOML file: the programs' rules and
messages (the program itself is the oracle), the designer's keys by their
closed forms."""

import math
import os
import re

import numpy as np
import pytest

import tilger
from conftest import BEISPIELE, programm


def test_the_designers_keys_resolve_by_their_closed_forms():
    m = tilger.Model(mass=20000, frequency=2, damping_ratio=0.005, mass_ratio=0.02)
    # c1 = m1·(2π·f1)², d1 = 2ζ1·√(c1·m1), m2 = μ·m1.
    c1 = 20000 * (2 * math.pi * 2) ** 2
    assert m.m1 == 20000
    assert m.c1 == pytest.approx(c1, rel=1e-15)
    assert m.d1 == pytest.approx(2 * 0.005 * math.sqrt(c1 * 20000), rel=1e-15)
    assert m.m2 == pytest.approx(400, rel=1e-15)
    assert m.frequency == pytest.approx(2, rel=1e-15)
    assert m.damping_ratio == pytest.approx(0.005, rel=1e-15)
    assert m.mass_ratio == pytest.approx(0.02, rel=1e-15)
    # The programs' defaults where nothing is given.
    d = tilger.Model()
    assert (d.m1, d.c1, d.d1, d.m2, d.c2, d.d2) == (3, 27, 0, 1, 13, 4)
    assert d.omega1 == 3 and d.limit is None


EIGENES = "given: a model of your own names the main mass, the main spring and the absorber mass)"
KOPPLUNG = "missing c2 and d2 (a model of your own names the coupling of the absorber run)"
BRUECKE = dict(mass=35000, frequency=1.85, damping_ratio=0.006)


# A designer's key makes the model the user's own: the textbook m2 (1 kg) and
# coupling (13 N/m, 4 N*s/m) fill no gap of it, through copies and dicts too.
@pytest.mark.parametrize("aufruf, meldung", [
    (lambda: tilger.Model(**BRUECKE), "missing m2 or mass_ratio (mass " + EIGENES),
    (lambda: tilger.Model(mass_ratio=0.02), "missing m1 or mass, c1 or frequency (mass_ratio " + EIGENES),
    (lambda: tilger.Model(**BRUECKE, mass_ratio=0.02).replace(mass=None), "missing m1 or mass ("),
    (lambda: tilger.time_history(tilger.Model(**BRUECKE, mass_ratio=0.02), harmonic=(280, 1.85),
                                 duration=1), KOPPLUNG),
    (lambda: tilger.time_history(tilger.Model.from_dict(tilger.Model(**BRUECKE, mass_ratio=0.02)
                                                        .to_dict()), harmonic=(280, 1.85), duration=1),
     KOPPLUNG),
    (lambda: tilger.peak(tilger.Model(**BRUECKE, mass_ratio=0.02)), KOPPLUNG),
    (lambda: tilger.free_vibration(tilger.Model(**BRUECKE, mass_ratio=0.02), c2=1e5),
     "missing d2 ("),
    (lambda: tilger.peak(tilger.Model(**BRUECKE, mass_ratio=0.02, c2=1e5).replace(m1=4e4)),
     "missing d2 ("),
    (lambda: tilger.compare(tilger.Model(**BRUECKE, mass_ratio=0.02, d2=1500)),
     "missing c2 (d2 given: the search starts from the coupling c2 and d2"),
])
def test_a_model_of_ones_own_names_its_essentials(aufruf, meldung):
    with pytest.raises(ValueError) as fehler:
        aufruf()
    assert str(fehler.value).startswith(meldung)


def test_a_model_of_ones_own_runs_the_coupling_given():
    m = tilger.Model(**BRUECKE, mass_ratio=0.02)
    assert m.m2 == pytest.approx(700, rel=1e-15)  # μ·m1 = 0.02·35000 kg
    assert "c2" not in m.to_dict() and "d2" not in m.to_dict()
    # The same coupling to the model or to the call gives the same numbers.
    mit = m.replace(c2=80000, d2=1500)
    assert tilger.peak(mit).value == tilger.peak(m, c2=80000, d2=1500).value
    run = tilger.time_history(mit, harmonic=(280, 1.85), duration=1)
    assert run.peak["displacement"][0] > 0
    # The textbook model keeps its coupling where nothing of the user's is given.
    assert tilger.Model(m1=4).c2 == 13 and tilger.Model(m1=4).to_dict()["d2"] == 4


# A model of one's own shows no textbook coupling as its own: what it does not
# give is None, through copies too, and compare's search starts from Den
# Hartog's tuning, named so, where it gives none.
@pytest.mark.parametrize("modell, c2, d2", [
    (lambda: tilger.Model(**BRUECKE, mass_ratio=0.02), None, None),
    (lambda: tilger.Model(**BRUECKE, mass_ratio=0.02).replace(mass=40000), None, None),
    (lambda: tilger.Model(**BRUECKE, mass_ratio=0.02, c2=8e4), 8e4, None),
    (lambda: tilger.Model(**BRUECKE, mass_ratio=0.02, c2=8e4, d2=1500), 8e4, 1500),
    (lambda: tilger.Model(m1=4), 13, 4),
])
def test_a_model_of_ones_own_shows_only_the_coupling_it_gives(modell, c2, d2):
    m = modell()
    assert (m.c2, m.d2) == (c2, d2)


def test_compare_starts_a_model_without_coupling_from_den_hartog():
    start = tilger.compare(tilger.Model(**BRUECKE, mass_ratio=0.02)).row("start")
    # m2 = 700 kg, ω1 = 2π·1.85 rad/s, μ = 0.02: c2 = m2·(ω1/(1+μ))², d2 =
    # 2·√(3μ/(8(1+μ)))·m2·ω1/(1+μ), by mpmath to 30 digits.
    assert start.label == "start (Den Hartog)"
    assert start.c2 == pytest.approx(90907.7460357932753, rel=1e-12)
    assert start.d2 == pytest.approx(1368.07531424362845, rel=1e-12)
    assert "search starts from Den Hartog's tuning" in start.remark
    given = tilger.compare(tilger.Model(**BRUECKE, mass_ratio=0.02, c2=8e4, d2=1500))
    assert (given.row("start").label, given.row("start").c2) == ("start (80000, 1500)", 8e4)


def test_a_file_a_text_a_dict_and_keys_give_the_same_model():
    datei = os.path.join(BEISPIELE, "fussgaengerbruecke.toml")
    with open(datei, encoding="utf-8") as f:
        text = f.read()
    aus_datei = tilger.Model.from_file(datei)
    assert tilger.Model.from_toml(text).to_dict() == aus_datei.to_dict()
    assert tilger.Model.from_dict(aus_datei.to_dict()).to_dict() == aus_datei.to_dict()
    assert tilger.Model(**aus_datei.to_dict()).to_dict() == aus_datei.to_dict()
    # Keys override the file, each quantity by either key, as options do.
    anders = tilger.Model.from_file(datei, m2=500, frequency=2.5)
    assert anders.m2 == 500 and anders.frequency == pytest.approx(2.5, rel=1e-15)
    assert anders.m1 == aus_datei.m1
    # replace changes a quantity by either key and keeps the rest.
    r = aus_datei.replace(mass_ratio=0.05, uncertainty=0.2)
    assert r.m2 == pytest.approx(1000, rel=1e-15) and r.uncertainty == 0.2
    assert r.c1 == aus_datei.c1 and r.limit == aus_datei.limit
    assert r.replace(limit=None).limit is None
    # The model is the user's own: no textbook main mass stands in for one removed.
    with pytest.raises(ValueError, match=r"^missing m1 or mass \("):
        r.replace(m1=None)


# Model files the programs refuse: the module's message is auslegung's, word
# for word, after "auslegung: ".
SCHLECHTE_DATEIEN = [
    "m1 = -3\nc1 = 27\nm2 = 1\n",
    "m1 = 3\nc1 = 27\nm2 = 1\nM1 = 4\n",
    "m1 = 3\nc1 = 27\n",
    "mass = 3\nm1 = 3\nc1 = 27\nm2 = 1\n",
    "m1 = 3\nc1 = 27\nm2 = 1\nexcitation = \"wind\"\n",
    "m1 = 3\nc1 = 27\nm2 = 1\nuncertainty = 1\n",
    "m1 = 3\nfrequency = 1e300\nm2 = 1\n",
    "m1 = 3\nc1 = 27\nm2 = 1\nsearch_step = 1\nsearch-step = 2\n",
    "m1 = 3\nc1 = [27]\nm2 = 1\n",
    "m1 = 3\nc1 = 27\nm2 = \n",
    "m1 = 3\nc1 = 27\nm2 = 1\nlimit = nan\n",
    # A control character from the file is shown escaped (U+009B is CSI).
    "m1 = 3\nc1 = 27\nm2 = 1\n\"a\u009bb\" = 1\n",
    "m1 = 3\nc1 = 27\nm2 = 1\nexcitation = \"\u009b2J\"\n",
]


@pytest.mark.parametrize("text", SCHLECHTE_DATEIEN)
def test_a_bad_model_file_gets_the_programs_message(tmp_path, text):
    datei = tmp_path / "modell.toml"
    datei.write_text(text, encoding="utf-8")
    status, _, fehler = programm("auslegung", "--model", str(datei))
    assert status == 2
    erwartet = fehler.strip().removeprefix("auslegung: ")
    with pytest.raises(ValueError) as aus_datei:
        tilger.Model.from_file(str(datei))
    assert str(aus_datei.value) == erwartet
    with pytest.raises(ValueError) as aus_text:
        tilger.Model.from_toml(text, name=str(datei))
    assert str(aus_text.value) == erwartet
    assert "\u009b" not in erwartet
    if "\u009b" in text:
        assert "\\u009b" in erwartet


def test_a_missing_file_and_a_folder_are_named():
    for pfad in ("/nonexistent/modell.toml", "/"):
        status, _, fehler = programm("auslegung", "--model", pfad)
        assert status == 2
        with pytest.raises(ValueError, match="^" + fehler.strip().removeprefix("auslegung: ") + "$"):
            tilger.Model.from_file(pfad)


# Bad keyword values: the message is auslegung's for the same options, with
# "--NAME VALUE" written "NAME = VALUE" as keys are.
SCHLECHTE_WERTE = [
    {"m1": -3},
    {"c1": 0},
    {"d1": float("inf")},
    {"m2": float("nan")},
    {"excitation": "wind"},
    {"response": "velocity"},
    {"uncertainty": 1.0},
    {"mass": 3, "m1": 3},
    {"frequency": 1e300},
    {"mass_ratio": 1e308, "mass": 1e10},
    {"limit": -1e-3},
]


def als_schluessel(meldung):
    """--mass-ratio 1e308: ... -> mass_ratio = 1e308: ...; --m1 and --mass -> m1 and mass."""
    meldung = re.sub(r"--([a-z0-9-]+) (\S+):", lambda t: t.group(1).replace("-", "_") + " = " +
                     t.group(2) + ":", meldung)
    return re.sub(r"--([a-z0-9-]+)", lambda t: t.group(1).replace("-", "_"), meldung)


@pytest.mark.parametrize("werte", SCHLECHTE_WERTE, ids=str)
def test_a_bad_keyword_gets_the_options_message(werte):
    argumente = []
    for schluessel, wert in werte.items():
        argumente += ["--" + schluessel.replace("_", "-"),
                      wert if isinstance(wert, str) else repr(float(wert)) if isinstance(wert, float)
                      else str(wert)]
    status, _, fehler = programm("auslegung", *argumente)
    assert status == 2
    with pytest.raises(ValueError) as fehler_modell:
        tilger.Model(**werte)
    assert str(fehler_modell.value) == als_schluessel(fehler.strip().removeprefix("auslegung: "))


# A number given as a string: refused as a model file refuses m1 = "3",
# whichever number key and way of building the model; text keys keep texts.
@pytest.mark.parametrize("schluessel, wert", [
    ("m1", "3"), ("c2", "13"), ("mass_ratio", "0.02"), ("steps", "10"), ("search-step", "1"),
    ("limit", "0.1"), ("m1", "drei"),
])
def test_a_number_as_a_string_is_refused_as_in_a_file(tmp_path, schluessel, wert):
    meldung = "^" + re.escape(f"{schluessel} = {wert!r}: expected a number, not a string") + "$"
    for bilde in (lambda: tilger.Model(**{schluessel: wert}),
                  lambda: tilger.Model().replace(**{schluessel: wert}),
                  lambda: tilger.Model.from_dict({schluessel: wert})):
        with pytest.raises(ValueError, match=meldung):
            bilde()
    datei = tmp_path / "m.toml"
    zeilen = [z for z in ("m1 = 3", "c1 = 27", "m2 = 1") if not z.startswith(schluessel + " ")]
    datei.write_text("\n".join(zeilen + [f'{schluessel} = "{wert}"']) + "\n")
    status, _, fehler = programm("auslegung", "--model", str(datei))
    assert status == 2 and f": {schluessel}: expected " in fehler
    assert tilger.Model(excitation="base", step="auto").excitation == "base"


def test_keys_the_options_lack_and_values_of_no_kind():
    with pytest.raises(ValueError, match="^unknown key 'M1'$"):
        tilger.Model(M1=3)
    with pytest.raises(ValueError, match=r"^steps = 2\.5: expected a whole number from 1 to 100000000$"):
        tilger.Model(steps=2.5)
    with pytest.raises(ValueError, match="^m1 = True: expected a number, not a truth value$"):
        tilger.Model(m1=True)
    with pytest.raises(ValueError, match=r"^m1 = \[3\]: expected a number$"):
        tilger.Model(m1=[3])
    # NumPy's numbers are numbers, its whole numbers whole.
    assert tilger.Model(steps=np.int64(10), m1=np.float64(4)).to_dict()["steps"] == 10
    with pytest.raises(ValueError, match=r"^search-step given twice \(also as search_step\)$"):
        tilger.Model.from_dict({"search_step": 1, "search-step": 2})


# Each quantity has one name in the module, the model file's key (else the
# report's): a former name is refused with one naming the new.
@pytest.mark.parametrize("ergebnis, alt, neu", [
    (lambda m: tilger.compare(m).row("start"), "C2", "c2"),
    (lambda m: tilger.compare(m).row("start"), "freq_ratio", "frequency_ratio"),
    (lambda m: tilger.rules(m)[0], "f", "frequency_ratio"),
    (lambda m: tilger.rules(m)[0], "zeta", "damping_ratio"),
    (lambda m: tilger.modes(m), "zeta", "damping_ratio"),
    (lambda m: tilger.design(m).designs[0], "stiffness", "c2"),
    (lambda m: tilger.design(m).designs[0], "mass", "m2"),
    (lambda m: tilger.design(m).structure, "stiffness", "c1"),
    (lambda m: tilger.design(m).structure, "frequency_hz", "frequency"),
    (lambda m: tilger.design_charts(n_mu=2), "mu", "mass_ratio"),
])
def test_a_former_name_names_the_new(ergebnis, alt, neu):
    e = ergebnis(tilger.Model(mass=1000, frequency=2, damping_ratio=0.02, mass_ratio=0.05,
                              c2=7000, d2=150))
    with pytest.raises(AttributeError, match=rf"^\w+\.{alt} is named {neu} now$"):
        getattr(e, alt)
    assert getattr(e, neu) is not None
    with pytest.raises(AttributeError, match="no attribute 'neither'"):
        e.neither


@pytest.mark.parametrize("aufruf, alt, neu", [
    (lambda m, **k: tilger.coupling(m, 1.0, **k), "zeta", "damping_ratio"),
    (lambda m, **k: tilger.coupling(m, damping_ratio=0.1, **k), "f", "frequency_ratio"),
    (lambda m, **k: tilger.design_response(m, [1.0], **k), "f", "frequency_ratio"),
    (lambda m, **k: tilger.design_response(m, [1.0], **k), "zeta", "damping_ratio"),
    (lambda m, **k: tilger.worst_peak(m, **k), "band", "uncertainty"),
])
def test_a_former_keyword_names_the_new(aufruf, alt, neu):
    with pytest.raises(TypeError, match=rf"the keyword {alt} is named {neu} now$"):
        aufruf(tilger.Model(), **{alt: 0.1})
