"""A footbridge from the module: its keys as a model file gives them, psi
as a list of pairs; its design (the guideline's load, the comfort classes,
the crowd's mass and the lateral lock-in) against values computed outside
the project, the closed forms of the bare mode, and auslegung --json for the
same model."""

import math

import numpy as np
import pytest

import tilger
from conftest import programm, vergleiche_json

# A vertical mode of a half-sine span, 50 m x 3 m at 1500 kg/m: M* = m*L/2
# = 37500 kg, f1 = 1.9 Hz, zeta1 = 0.005, mu = 0.02, under TC3.
SENKRECHT = dict(mass=1500 * 50 / 2, frequency=1.9, damping_ratio=0.005, mass_ratio=0.02,
                 direction="vertical", deck_length=50, deck_width=3, mode_shape="half-sine",
                 traffic_class="TC3")
SEITLICH = dict(mass=1000 * 60 / 2, frequency=0.9, damping_ratio=0.007, mass_ratio=0.02,
                direction="lateral", deck_length=60, deck_width=4, mode_shape="half-sine",
                traffic_class="TC3")
PSI = [(1.25, 0.0), (1.7, 1.0), (2.1, 1.0), (2.3, 0.0)]
# The same footbridge as a model file, psi of its own, a comfort class to
# meet and an uncertain frequency.
DATEI = """\
mass = 37500.0
frequency = 1.9
damping_ratio = 0.005
mass_ratio = 0.02
uncertainty = 0.05
direction = "vertical"
deck_length = 50.0
deck_width = 3.0
mode_shape = "half-sine"
traffic_class = "TC3"
comfort_class = "CL2"
psi = [[1.25, 0.0], [1.7, 1.0], [2.1, 1.0], [2.3, 0.0]]
"""


def test_a_footbridges_keys_are_the_files(tmp_path):
    datei = tmp_path / "steg.toml"
    datei.write_text(DATEI)
    aus_datei = tilger.Model.from_file(str(datei)).to_dict()
    for psi in (PSI, [list(p) for p in PSI], np.array(PSI), tuple(PSI)):
        m = tilger.Model(**SENKRECHT, uncertainty=0.05, comfort_class="CL2", psi=psi)
        assert m.to_dict() == aus_datei
    assert aus_datei["psi"] == PSI and aus_datei["traffic_class"] == "TC3"
    # A copy with a key changed keeps the others; None takes one out.
    kopie = tilger.Model.from_dict(aus_datei).replace(traffic_class="TC4", psi=None)
    assert kopie.to_dict() == {**{k: v for k, v in aus_datei.items() if k != "psi"},
                               "traffic_class": "TC4"}


# psi that is no list of (f, psi) pairs is named as the key with the value
# given; one whose pairs the reader refuses, in the reader's words, as the
# option's text FREQUENCY:PSI,... is refused.
@pytest.mark.parametrize("psi, meldung", [
    (1.7, "psi = 1.7: expected breakpoints [(f, psi), ...] (Hz, no unit)"),
    ([(1.7, 1, 0)], "psi = [(1.7, 1, 0)]: expected breakpoints [(f, psi), ...] (Hz, no unit), "
                    "not (1.7, 1, 0)"),
    (["1.7:1"], "psi = ['1.7:1']: expected breakpoints [(f, psi), ...] (Hz, no unit), not '1.7:1'"),
    ([(1.7, "1")], "psi = '1': expected a number"),
])
def test_psi_that_is_no_list_of_pairs_is_named(psi, meldung):
    with pytest.raises(ValueError) as fehler:
        tilger.Model(**SENKRECHT, psi=psi)
    assert str(fehler.value) == meldung


def test_psi_the_reader_refuses_is_refused_as_its_text_is():
    with pytest.raises(ValueError) as als_text:
        tilger.Model(**SENKRECHT, psi="2.1:1,1.7:1")
    with pytest.raises(ValueError) as als_liste:
        tilger.Model(**SENKRECHT, psi=[(2.1, 1), (1.7, 1)])
    assert str(als_liste.value) == str(als_text.value)
    assert str(als_liste.value).startswith("psi = 2.1:1,1.7:1: expected breakpoints")


# The values computed outside the project (mpmath, from the guideline's
# formulas and the two-mass system's exact weighted peak): n' (1/m^2), the
# modal force at psi = 1 (N), the bare peak (m/s^2) and its class, the least
# weighted peak with mu = 0.02 (m/s^2), its class and place (f, zeta), and
# the lateral mode's critical numbers of pedestrians, bare and with that
# absorber.
AUSSEN = [
    (SENKRECHT, dict(n_equivalent=0.0440908154, modal_force=1178.90156, bare=3.1437768,
                     bare_class="CL4", peak=0.287288809, peak_class="CL1",
                     f=0.990551892, zeta=0.0873612457)),
    (SEITLICH, dict(n_equivalent=0.0412431813, modal_force=None, bare=0.525137359,
                    bare_class="CL3", peak=0.0650983443, peak_class="CL1",
                    f=0.99074581, zeta=0.0877150678, critical=(15.8336270, 143.109946))),
]


@pytest.mark.parametrize("werte,soll", AUSSEN, ids=["vertical", "lateral"])
def test_the_guidelines_bridges_give_the_values_computed_outside(werte, soll):
    bericht = tilger.design(tilger.Model(**werte))
    b = bericht.footbridge
    # The values are given to 9 or 10 digits.
    assert b.n_equivalent == pytest.approx(soll["n_equivalent"], rel=1e-8)
    if soll["modal_force"] is not None:
        assert b.modal_force == pytest.approx(soll["modal_force"], rel=1e-8)
    tc3 = b.traffic_class_row("TC3")
    assert tc3.peak_acceleration == pytest.approx(soll["bare"], rel=1e-8)
    assert tc3.comfort_class == soll["bare_class"] == bericht.bare.comfort_class
    assert bericht.bare.peak_acceleration == pytest.approx(soll["bare"], rel=1e-8)
    # The least weighted peak lies in a flat valley: its height to 1e-7,
    # its place to 1e-4.
    p = bericht.design("optimum-peak")
    assert p.peak_acceleration == pytest.approx(soll["peak"], rel=1e-7)
    assert (p.frequency_ratio, p.damping_ratio) == pytest.approx((soll["f"], soll["zeta"]),
                                                                 rel=1e-4)
    assert p.comfort_class == soll["peak_class"]
    if "critical" in soll:
        # N_L with the least-peak absorber follows its place, to 1e-4 as that
        # is; the recommended one's is the same number for its own absorber.
        ohne, mit = soll["critical"]
        m = tilger.Model(**werte)
        assert b.critical_pedestrians["bare"] == pytest.approx(ohne, rel=1e-8)
        assert tilger.critical_pedestrians(m) == b.critical_pedestrians["bare"]
        assert tilger.critical_pedestrians(m, p.frequency_ratio, p.damping_ratio) == \
            pytest.approx(mit, rel=1e-4)
        r = bericht.design(bericht.recommended)
        assert tilger.critical_pedestrians(m, r.frequency_ratio, r.damping_ratio) == pytest.approx(\
            b.critical_pedestrians["recommended"], rel=1e-12)
    else:
        assert b.critical_pedestrians is None


# The bare mode in closed form, every traffic class: n = d*S (TC1 a group
# of 15), n' = 10.8*sqrt(zeta1*n)/S below 1 P/m^2 and 1.85*sqrt(n)/S from
# there, F = P*n'*S*2/pi (P = 280 N vertical, 35 N lateral), and with f1
# on psi's plateau the peak F/(2*zeta1*sqrt(1 - zeta1^2)*M*) (the
# guideline's resonance); the classes by the limits 0.5, 1, 2.5 m/s^2
# vertical and 0.1, 0.3, 0.8 m/s^2 lateral. The crowd's modal mass 70 kg a
# pedestrian times mean phi^2 = 1/2; the lateral lock-in of the bare mode at
# 8*pi*zeta1*f1*M*/k, k = 300 N*s/m.
@pytest.mark.parametrize("werte,last,grenzen", [
    (SENKRECHT, 280.0, (0.5, 1.0, 2.5)),
    (SEITLICH, 35.0, (0.1, 0.3, 0.8)),
], ids=["vertical", "lateral"])
def test_the_bare_mode_under_every_traffic_class_is_the_closed_form(werte, last, grenzen):
    bericht = tilger.design(tilger.Model(**werte))
    b = bericht.footbridge
    flaeche = werte["deck_length"] * werte["deck_width"]
    zeta1, masse = werte["damping_ratio"], werte["mass"]
    dichten = {"TC1": 15 / flaeche, "TC2": 0.2, "TC3": 0.5, "TC4": 1.0, "TC5": 1.5}
    assert [z.traffic_class for z in b.classes] == list(dichten)
    for zeile in b.classes:
        n = dichten[zeile.traffic_class] * flaeche
        n_aeq = (10.8 * math.sqrt(zeta1 * n) if n / flaeche < 1 else 1.85 * math.sqrt(n)) / flaeche
        spitze = last * n_aeq * flaeche * (2 / math.pi) / (2 * zeta1 * math.sqrt(1 - zeta1**2) * masse)
        klasse = "CL" + str(1 + sum(spitze > g for g in grenzen))
        assert (zeile.pedestrians, zeile.n_equivalent, zeile.peak_acceleration) == \
            pytest.approx((n, n_aeq, spitze), rel=1e-9), zeile.traffic_class
        assert zeile.comfort_class == klasse, zeile.traffic_class
    assert b.crowd_mass == pytest.approx(70 * 0.5 * flaeche * 0.5, rel=1e-12)
    if werte["direction"] == "lateral":
        assert b.critical_pedestrians["bare"] == pytest.approx(
            8 * math.pi * zeta1 * werte["frequency"] * masse / 300, rel=1e-9)
        assert b.static_sag is None
    else:
        # The recommended absorber's spring under its own weight, m2*g/c2 =
        # g/(2*pi*fa)^2, g = 9.80665 m/s^2.
        r = bericht.design(bericht.recommended)
        assert b.static_sag == pytest.approx(9.80665 / (2 * math.pi * r.frequency_hz)**2, rel=1e-12)


# A footbridge's model file, read by the module and by auslegung: the report
# is auslegung --json's, key by key; the same model from keywords (psi as a
# list of pairs) gives the same. The vertical bridge with psi of its own, a
# comfort class and an uncertain frequency; a lateral one by its area, its
# shape's means and a density, without a comfort class.
SEITLICH_DATEI = """\
mass = 30000.0
frequency = 0.9
damping_ratio = 0.007
mass_ratio = 0.02
direction = "lateral"
deck_area = 240.0
mean_abs_shape = 0.6
mean_square_shape = 0.45
pedestrian_density = 0.8
"""


@pytest.mark.parametrize("text, werte", [
    (DATEI, dict(SENKRECHT, uncertainty=0.05, comfort_class="CL2", psi=PSI)),
    (SEITLICH_DATEI, dict(mass=30000, frequency=0.9, damping_ratio=0.007, mass_ratio=0.02,
                          direction="lateral", deck_area=240, mean_abs_shape=0.6,
                          mean_square_shape=0.45, pedestrian_density=0.8)),
], ids=["vertical", "lateral"])
def test_python_and_auslegung_agree_on_a_footbridge_file(text, werte, tmp_path, json_von):
    datei = tmp_path / "steg.toml"
    datei.write_text(text)
    soll = json_von("--model", str(datei))
    assert "footbridge" in soll
    vergleiche_json(tilger.design(tilger.Model.from_file(str(datei))).to_dict(), soll, "report")
    vergleiche_json(tilger.design(tilger.Model(**werte)).to_dict(), soll, "report from keywords")


# Bad inputs raise ValueError naming the key, in auslegung's words: the same
# model as a file gives the program's message for it (without the program's
# name), and given as keywords the message names the key first.
SCHLECHT = [
    ("pedestrian_density", dict(pedestrian_density=-0.5, traffic_class=None)),
    ("traffic_class", dict(traffic_class="TC6")),
    ("comfort_class", dict(comfort_class="CL5")),
    ("direction", dict(direction="diagonal")),
    ("mean_abs_shape", dict(mean_abs_shape=1.5, mean_square_shape=0.5, mode_shape=None)),
    ("mean_square_shape", dict(mean_abs_shape=0.6, mean_square_shape=0, mode_shape=None)),
    ("psi", dict(psi=[(2.1, 1), (1.7, 1)])),
    ("psi", dict(psi=[(1.7, -1), (2.1, 1)])),
    ("deck_width", dict(deck_width=-3)),
    ("deck_area", dict(deck_area=150)),
    ("amplitude", dict(amplitude=280)),
]


def als_toml(wert):
    if isinstance(wert, str):
        return f'"{wert}"'
    if isinstance(wert, list):
        return "[" + ", ".join(f"[{f!r}, {p!r}]" for f, p in wert) + "]"
    return repr(wert)


@pytest.mark.parametrize("schluessel, aenderung", SCHLECHT, ids=[s for s, _ in SCHLECHT])
def test_bad_footbridge_inputs_raise_naming_the_key(schluessel, aenderung, tmp_path):
    werte = {k: v for k, v in {**SENKRECHT, **aenderung}.items() if v is not None}
    datei = tmp_path / "steg.toml"
    datei.write_text("".join(f"{k} = {als_toml(v)}\n" for k, v in werte.items()))
    status, _, fehler = programm("auslegung", "--model", str(datei))
    assert status == 2 and schluessel in fehler, fehler
    with pytest.raises(ValueError) as aus_datei:
        tilger.design(tilger.Model.from_file(str(datei)))
    assert "auslegung: " + str(aus_datei.value) + "\n" == fehler
    with pytest.raises(ValueError) as aus_werten:
        tilger.design(tilger.Model(**werte))
    assert str(aus_werten.value).startswith(schluessel + " "), str(aus_werten.value)


# The one-mode calls take the model's own amplitude, not a traffic's load
# weighted by psi: they refuse a footbridge rather than answer for another load.
def test_the_one_mode_calls_refuse_a_footbridge():
    steg = tilger.Model(**SENKRECHT)
    for aufruf in (tilger.optimum, lambda m: tilger.design_response(m, [1.9])):
        with pytest.raises(ValueError, match="^a footbridge's model .*: design\\(model\\) designs it$"):
            aufruf(steg)


def test_the_readmes_footbridge_example_says_what_it_gives():
    """The README's footbridge example: each "value  # shown" line shows the
    value's repr (a tuple) or its leading digits (a number, "0.0440908...")."""
    import os
    import re

    from conftest import BEISPIELE

    with open(os.path.join(BEISPIELE, "..", "README.md"), encoding="utf-8") as f:
        readme = f.read()
    abschnitt = readme[readme.index("## From Python"):]
    code = next(c for c in re.findall(r"```python\n(.*?)```", abschnitt, re.S) if "traffic_class" in c)
    namen = {"tilger": tilger}
    exec(compile(code, "README.md", "exec"), namen)
    gezeigt = 0
    for zeile in code.splitlines():
        if "  # " not in zeile:
            continue
        ausdruck, kommentar = (t.strip() for t in zeile.split("  # ", 1))
        wert = eval(ausdruck, namen)
        if kommentar.startswith("("):
            assert repr(wert) == kommentar[:kommentar.index(")") + 1], zeile
        else:
            ziffern = kommentar.split("...")[0]
            assert f"{wert:.12g}".startswith(ziffern), zeile
        gezeigt += 1
    assert gezeigt == 4
