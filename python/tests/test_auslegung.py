"""auslegung's report and optima from the module: the program's --json for
the same model is the oracle (its numbers in full, so equal to the bit)."""

import os

import numpy as np
import pytest

import tilger
from conftest import BEISPIELE, gleich, programm, tsv, vergleiche_json

BRUECKE = os.path.join(BEISPIELE, "fussgaengerbruecke.toml")

# (how the model is given to the module, auslegung's options): the footbridge
# with its limit; ground acceleration judged by acceleration, no uncertainty,
# a limit the bare structure meets; a limit no mu <= 1 meets.
FAELLE = [
    (lambda: tilger.Model.from_file(BRUECKE), ["--model", BRUECKE]),
    (lambda: tilger.Model(mass=500, frequency=4, damping_ratio=0.02, mass_ratio=0.05,
                          excitation="base", amplitude=0.5, response="acceleration", limit=100),
     ["--mass", "500", "--frequency", "4", "--damping-ratio", "0.02", "--mass-ratio", "0.05",
      "--excitation", "base", "--amplitude", "0.5", "--response", "acceleration", "--limit",
      "100"]),
    (lambda: tilger.Model.from_file(BRUECKE, limit=1e-5), ["--model", BRUECKE, "--limit", "1e-5"]),
    # The textbook model is undamped: the bare peaks are unbounded, null in
    # the JSON with peak_displacement_status and the others beside them.
    (lambda: tilger.Model(), []),
]


@pytest.mark.parametrize("modell,optionen", FAELLE)
def test_the_design_report_is_auslegungs(modell, optionen, json_von):
    soll = json_von(*optionen)
    m = modell()
    bericht = tilger.design(m)
    vergleiche_json(bericht.to_dict(), soll, "report")
    assert bericht.design(soll["recommended"]).name == soll["recommended"]
    # auslegung's optima alone: the same designs as the report's.
    for name, robust in (("optimum-peak", False), ("optimum-robust", True)):
        if m.uncertainty == 0 and robust:
            continue
        o = tilger.optimum(m, robust=robust)
        d = bericht.design(name)
        assert (o.name, o.frequency_ratio, o.damping_ratio) == \
            (name, d.frequency_ratio, d.damping_ratio)
        assert gleich(o.c2, d.c2, 1e-15) and gleich(o.d2, d.d2, 1e-15)


# A task outside the range the design is computed for is refused as auslegung
# refuses it, by the same check: the quantity is named by the module's keys
# where the program names its options. The values are the user's (m1 given
# as 1e-120 kg; mu = 1e-13 below the least designed, 1e-12), the ranges the
# program's --help and README state.
@pytest.mark.parametrize("werte, optionen, schluessel", [
    (dict(m1=1e-120), ["--m1", "1e-120"], ("m1 = 1e-120 kg", "m1, mass", "1e-100 \u2026 1e+100")),
    (dict(mass=1, frequency=1, damping_ratio=0.02, mass_ratio=1e-13),
     ["--mass", "1", "--frequency", "1", "--damping-ratio", "0.02", "--mass-ratio", "1e-13"],
     ("\u03bc = m2/m1 = 1e-13", "m2, mass_ratio", "1e-12 \u2026 1000")),
])
def test_a_task_out_of_range_is_refused_naming_the_keys(werte, optionen, schluessel):
    groesse, namen, bereich = schluessel
    status, _, fehler = programm("auslegung", *optionen)
    optionsnamen = ", ".join("--" + n.replace("_", "-") for n in namen.split(", "))
    assert (status, fehler) == (2, f"auslegung: {groesse} ({optionsnamen}) lies outside {bereich}\n")
    m = tilger.Model(**werte)
    for aufruf in (tilger.design, tilger.optimum, lambda m: tilger.design_response(m, [1.0])):
        with pytest.raises(ValueError) as fehlschlag:
            aufruf(m)
        assert str(fehlschlag.value) == f"{groesse} ({namen}) lies outside {bereich}"


def test_the_design_responses_are_auslegungs_pictures(tmp_path):
    status, _, fehler = programm("auslegung", "--model", BRUECKE, "--pictures", str(tmp_path))
    assert status == 0, fehler
    text = (tmp_path / "auslegung-frequenzgang.tsv").read_text()
    kopf = text.splitlines()[0].lstrip("# ").split("\t")
    soll = np.loadtxt(tmp_path / "auslegung-frequenzgang.tsv")
    m = tilger.Model.from_file(BRUECKE)
    bericht = tilger.design(m)
    hz = soll[:, 0]
    for spalte, name in enumerate(kopf[1:], start=1):
        entwurf, groesse = name.rsplit("_", 1)
        # The columns are named by role: the recommended design, the least-peak one.
        entwurf = {"recommended": bericht.recommended, "least-peak": "optimum-peak"}.get(entwurf, entwurf)
        if entwurf == "bare":
            ist = tilger.design_response(m, hz, groesse)
        else:
            d = bericht.design(entwurf)
            ist = tilger.design_response(m, hz, groesse, frequency_ratio=d.frequency_ratio,
                                         damping_ratio=d.damping_ratio)
        # The file's frequencies are rounded to 12 digits; the responses with them.
        np.testing.assert_allclose(ist, soll[:, spalte], rtol=1e-9, err_msg=name)
    # The peaks of the responses are the report's, each quantity's (a sweep a
    # little below the exact peak).
    d = bericht.design(bericht.recommended)
    fein = np.linspace(1.5, 2.5, 200001)
    for groesse, spitze in (("stroke", d.peak_stroke), ("spring_force", d.peak_spring_force),
                            ("damper_force", d.peak_damper_force)):
        werte = tilger.design_response(m, fein, groesse, frequency_ratio=d.frequency_ratio,
                                       damping_ratio=d.damping_ratio)
        assert werte.max() == pytest.approx(spitze, rel=1e-7) and werte.max() <= spitze * (1 + 1e-12)
    # r: the structure's frequency off, its worst case the report's.
    schlimmste = d.worst_displacement_frequency_factor
    werte = tilger.design_response(m, fein * schlimmste, frequency_ratio=d.frequency_ratio,
                                   damping_ratio=d.damping_ratio, r=schlimmste)
    assert werte.max() == pytest.approx(d.worst_displacement, rel=1e-7)
    with pytest.raises(ValueError, match="^quantity = speed: expected displacement, acceleration"):
        tilger.design_response(m, hz, "speed")
    with pytest.raises(ValueError, match="^frequency_ratio and damping_ratio: give both"):
        tilger.design_response(m, hz, frequency_ratio=0.9)


def test_the_design_charts_are_vergleichs(tmp_path):
    status, _, fehler = programm("vergleich", "--charts", str(tmp_path), "--threads", "4")
    assert status == 0, fehler
    for anregung in ("force", "base"):
        soll = tsv((tmp_path / f"entwurf-{anregung}.tsv").read_text())
        karten = tilger.design_charts(anregung, threads=4)
        assert karten.values[karten.names[0]]["frequency_ratio"].shape == \
            (len(karten.damping_ratio), len(karten.mass_ratio))
        # The TSV's columns NAME_f, NAME_zeta and NAME_decay by the module's names.
        spalten = {"frequency_ratio": "f", "damping_ratio": "zeta", "decay_rate": "decay"}
        i = 0
        for iz, zeta1 in enumerate(karten.damping_ratio):
            for im, mu in enumerate(karten.mass_ratio):
                zeile = soll[i]
                i += 1
                assert gleich(mu, zeile["mu"], 1e-11) and gleich(zeta1, zeile["zeta1"], 1e-11)
                for name in karten.names:
                    for spalte, feld in karten.values[name].items():
                        assert gleich(feld[iz, im], zeile[f"{name}_{spalten.get(spalte, spalte)}"],
                                      1e-11), (anregung, name, spalte, mu, zeta1)
        assert i == len(soll)
    # The same for any number of threads.
    eins = tilger.design_charts("force", threads=1, n_mu=4)
    viele = tilger.design_charts("force", threads=3, n_mu=4)
    for name in eins.names:
        for spalte in eins.values[name]:
            np.testing.assert_array_equal(eins.values[name][spalte], viele.values[name][spalte])


def test_bad_chart_arguments_raise():
    with pytest.raises(ValueError, match="^excitation = wind: expected force or base$"):
        tilger.design_charts("wind")
    with pytest.raises(ValueError, match="^n_mu = 1: expected a whole number from 2 to 10000$"):
        tilger.design_charts(n_mu=1)
    with pytest.raises(ValueError, match=r"^threads = -1: expected a whole number >= 0"):
        tilger.design_charts(threads=-1)


def test_the_readmes_example_runs_and_says_what_it_prints(monkeypatch):
    """The README's notebook example, its plot calls drawn into nothing: its
    numbers are the report's, as the README states them."""
    import re
    import sys
    import types

    with open(os.path.join(BEISPIELE, "..", "README.md"), encoding="utf-8") as f:
        readme = f.read()
    abschnitt = readme[readme.index("## From Python"):]
    code = re.search(r"```python\n(.*?)```", abschnitt, re.S).group(1)
    pyplot = types.ModuleType("matplotlib.pyplot")
    for name in ("semilogy", "xlabel", "ylabel", "legend"):
        setattr(pyplot, name, lambda *a, **k: None)
    matplotlib = types.ModuleType("matplotlib")
    matplotlib.pyplot = pyplot
    monkeypatch.setitem(sys.modules, "matplotlib", matplotlib)
    monkeypatch.setitem(sys.modules, "matplotlib.pyplot", pyplot)
    namen = {}
    exec(compile(code, "README.md", "exec"), namen)
    # Each "value  # (shown...)" line of the example: the comment's numbers
    # are the value's leading digits.
    for zeile in code.splitlines():
        treffer = re.match(r"^(\S.*?)\s+# \(?([-0-9.e]+)\.\.\.", zeile)
        if not treffer:
            continue
        wert = eval(treffer.group(1), namen)
        erster = wert[0] if isinstance(wert, tuple) else wert
        assert f"{erster:.6g}".startswith(treffer.group(2).rstrip(".")[:7]), zeile
    assert f"{namen['bare'].max() * 1e3:.3g}" == "8.87"
    assert f"{namen['tuned'].max() * 1e3:.3g}" == "1.27"


def zaehle_waehrend(aufruf):
    """How often Python code in this thread runs while aufruf runs in another,
    counted from the moment it is called."""
    import threading

    angefangen, fertig = threading.Event(), threading.Event()
    zaehler = 0

    def arbeit():
        angefangen.set()
        aufruf()
        fertig.set()

    faden = threading.Thread(target=arbeit)
    faden.start()
    angefangen.wait()
    while not fertig.is_set():
        zaehler += 1
    faden.join()
    return zaehler


def test_long_computations_leave_the_gil_to_other_threads():
    """While design() runs in one thread (about 0.15 s), Python code runs in
    another; a C loop that holds the GIL for about as long (the builtin sum)
    lets it run only until the interpreter hands the GIL over (5 ms)."""
    modell = tilger.Model.from_file(BRUECKE)
    # A loaded machine can stall either thread for a while: the least count
    # of three beside the GIL's holder, the most of three beside design().
    mit_gil = min(zaehle_waehrend(lambda: sum(range(15_000_000))) for _ in range(3))
    ohne_gil = max(zaehle_waehrend(lambda: tilger.design(modell)) for _ in range(3))
    assert ohne_gil > 10 * max(mit_gil, 1000), (ohne_gil, mit_gil)
