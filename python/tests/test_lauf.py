"""Time histories under a load from Python: verlauf's output for the same
one-mode model and load, the harmonic steady state of the three-storey frame
against a dense complex solve of (K - w^2 M + i w C) in NumPy, and the
structure of one dof with one absorber against verlauf's one-mode system."""

import math
import os

import numpy as np
import pytest

import tilger
from conftest import BEISPIELE, programm
from test_struktur import antwort, gesamt

DREI = os.path.join(BEISPIELE, "dreigeschosser.toml")
SPALTEN = [("displacement", 0), ("velocity", 0), ("acceleration", 0), ("displacement", 1),
           ("velocity", 1), ("acceleration", 1), ("stroke", 0)]


def verlauf(*argumente):
    status, aus, fehler = programm("verlauf", "--output", "-", *argumente)
    assert status == 0, fehler
    return np.array([[float(x) for x in z.split("\t")] for z in aus.strip().split("\n")[1:]])


@pytest.mark.parametrize("modell, optionen", [
    (dict(), ["--harmonic", "2,0.5", "--h", "0.01", "--duration", "20"]),
    (dict(m1=5, c1=40, d1=0.3, excitation="base"),
     ["--m1", "5", "--c1", "40", "--d1", "0.3", "--excitation", "base", "--harmonic", "1.5,0.7",
      "--h", "0.02", "--duration", "10"]),
])
def test_the_harmonic_run_is_verlaufs(modell, optionen):
    tabelle = verlauf(*optionen)
    harmonisch = tuple(float(x) for x in optionen[optionen.index("--harmonic") + 1].split(","))
    h = float(optionen[optionen.index("--h") + 1])
    lauf = tilger.time_history(tilger.Model(**modell), harmonic=harmonisch, h=h,
                               duration=float(optionen[-1]))
    assert np.array_equal(lauf.t, tabelle[:, 0])
    for k, (name, spalte) in enumerate(SPALTEN):
        assert np.array_equal(getattr(lauf, name)[:, spalte], tabelle[:, k + 1]), name
        assert lauf.peak[name][spalte] == np.abs(tabelle[:, k + 1]).max()
        assert lauf.rms[name][spalte] == pytest.approx(
            math.sqrt(np.mean(tabelle[:, k + 1] ** 2)), rel=1e-12)


def test_a_recorded_force_is_verlaufs(tmp_path):
    zeiten = np.array([0.0, 0.3, 0.7, 1.0, 2.5])
    werte = np.array([0.0, 4.0, -2.0, 1.0, 0.0])
    datei = tmp_path / "last.txt"
    datei.write_text("".join(f"{t!r} {w!r}\n" for t, w in zip(zeiten, werte)))
    tabelle = verlauf("--force", str(datei), "--h", "0.01")
    lauf = tilger.time_history(tilger.Model(), zeiten, werte, h=0.01)
    assert np.array_equal(lauf.t, tabelle[:, 0])
    assert np.array_equal(lauf.displacement[:, 0], tabelle[:, 1])
    assert np.array_equal(lauf.stroke[:, 0], tabelle[:, 7])


def amplitude(t, y, omega):
    """The amplitude of a sinusoid at omega fitted by least squares to the samples."""
    basis = np.column_stack([np.sin(omega * t), np.cos(omega * t)])
    (a, b), *_ = np.linalg.lstsq(basis, y, rcond=None)
    return math.hypot(a, b)


def zeiger(t, y, omega):
    """The phasor Y of y = Im(Y e^(i omega t)) = Re Y sin + Im Y cos, by least squares."""
    basis = np.column_stack([np.sin(omega * t), np.cos(omega * t)])
    (a, b), *_ = np.linalg.lstsq(basis, y, rcond=None)
    return complex(a, b)


@pytest.mark.parametrize("f", [2.15, 3.0])
def test_the_frames_steady_state_is_the_frequency_response(f):
    s = tilger.StructureModel.from_file(DREI)
    omega = 2 * math.pi * f
    lauf = tilger.time_history(s, harmonic=(1.0, f), h=0.0005, duration=120.0)
    # The last 20 s, after the transient has decayed below 1e-9 (e^(-0.3 * 100)).
    hinten = lauf.t >= 100.0
    # The phasors of the dense solve under the ground's sin(omega t): the
    # displacement relative to the ground Q from (K - w^2 M + i w C) Q = -M 1,
    # the absolute acceleration -w^2 Q + 1 (the ground's own added).
    M, C, K = gesamt(s)
    Q = np.linalg.solve(K - omega**2 * M + 1j * omega * C, -M @ np.ones(len(M)))
    for dof in (1, 3):
        assert amplitude(lauf.t[hinten], lauf.displacement[hinten, dof - 1], omega) == \
            pytest.approx(antwort(s, [omega], dof)[0], rel=1e-6)
        for name, soll in (("displacement", Q[dof - 1]), ("acceleration", 1 - omega**2 * Q[dof - 1])):
            ist = zeiger(lauf.t[hinten], getattr(lauf, name)[hinten, dof - 1], omega)
            assert abs(ist - soll) < 1e-6 * abs(soll), (name, dof, ist, soll)
    # The stroke: the absorber's (dof 4 of the whole system) minus the roof's.
    hub = lauf.displacement[:, 3] - lauf.displacement[:, 2]
    assert np.allclose(lauf.stroke[:, 0], hub, rtol=0, atol=1e-15)


@pytest.mark.filterwarnings("ignore:The run ends at 8 s")
def test_one_dof_with_an_absorber_is_the_one_mode_model():
    m1, c1, d1, m2, c2, d2 = 3.0, 27.0, 0.5, 1.0, 13.0, 4.0
    s = tilger.structure([m1], [[c1]], damping=[[d1]], excitation="force", force_dof=1,
                         absorbers=[dict(dof=1, mass=m2, frequency=math.sqrt(c2 / m2) / (2 * math.pi),
                                         damping_ratio=d2 / (2 * math.sqrt(c2 * m2)))])
    m = tilger.Model(m1=m1, c1=c1, d1=d1, m2=m2, c2=c2, d2=d2)
    a = tilger.time_history(s, [0.0, 0.5, 1.0], [0.0, 3.0, 0.0], h=0.005, duration=8.0)
    b = tilger.time_history(m, [0.0, 0.5, 1.0], [0.0, 3.0, 0.0], h=0.005, duration=8.0)
    for name in ("displacement", "velocity", "acceleration", "stroke"):
        assert np.allclose(getattr(a, name), getattr(b, name), rtol=0, atol=1e-12), name


@pytest.mark.parametrize("argumente, meldung", [
    (dict(times=[0.0, 1.0, 1.0], values=[0.0, 1.0, 0.0]), "strictly increasing"),
    (dict(times=[0.0, 1.0], values=[0.0, math.nan]), r"values\[1\]"),
    (dict(times=[0.0, 1.0], values=[0.0]), "same length"),
    (dict(times=[0.0, 1.0], values=[0.0, 1.0], harmonic=(1.0, 1.0)), "give one of them"),
    (dict(harmonic=(1.0, 0.0), steps=10), "harmonic frequency = 0.0"),
    (dict(harmonic=(1.0, 1.0)), "steps or duration"),
    (dict(harmonic=(1.0, 1.0), steps=0), "steps = 0"),
    (dict(harmonic=(1.0, 1.0), steps=10, h=-0.1), "h = -0.1"),
    (dict(harmonic=(1.0, 1.0), steps=10, x0=[0.0, 1.0]), "x0: expected 4 values"),
    # Values no step count can come from: a clear ValueError naming the key,
    # not Python's or pybind11's words.
    (dict(harmonic=(1.0, 0.1), duration=math.nan), r"^duration = nan: expected"),
    (dict(harmonic=(1.0, 0.1), h=1e-300, duration=1.0), r"^h = 1e-300: "),
    (dict(harmonic=(1.0, 0.1), steps=2 ** 63), r"^steps = 9223372036854775808: expected a whole"),
    (dict(harmonic=(1.0, 0.1), steps=10 ** 20), r"^steps = 100000000000000000000: expected"),
    # h, steps and duration are the model file's keys, checked as a Model's.
    (dict(harmonic=(1.0, 0.1), steps=2.5), r"^steps = 2\.5: expected a whole number from 1 to "),
    (dict(harmonic=(1.0, 0.1), h="fast", steps=10), r"^h = 'fast': expected a number, not a string$"),
    (dict(harmonic=(1.0, 0.1), h=True, steps=10), r"^h = True: expected a number, not a truth value$"),
])
def test_bad_loads_raise(argumente, meldung):
    with pytest.raises(ValueError, match=meldung):
        tilger.time_history(tilger.Model(), **argumente)


def test_a_growing_model_overflows():
    # d2 = -4 makes a mode grow (the model's own, not the step's): the run
    # ends where the state stops being finite.
    with pytest.raises(ValueError, match="overflows"):
        tilger.time_history(tilger.Model(d2=-4.0), harmonic=(1.0, 1.0), h=0.01, steps=50000)


FUSSGAENGERBRUECKE = os.path.join(BEISPIELE, "fussgaengerbruecke.toml")
BRUECKE = dict(mass=20000.0, frequency=2.0, damping_ratio=0.005, mass_ratio=0.02, c2=54784.3,
               d2=1279.14)


def verlauf_meldung(*argumente):
    status, _, fehler = programm("verlauf", "--output", "-", *argumente)
    assert status == 2, fehler
    return fehler.strip().removeprefix("verlauf: ")


# What verlauf refuses the module refuses with the same reason: steps the
# model's modes cannot bear (RK4 grows beyond h*|lambda| = 2.6 on the
# default model's mode, 2.9 on the frame's fastest), a harmonic load of
# fewer than 20 steps a period (199 Hz aliases to 1 Hz at h = 0.005; 1.85 Hz
# at h = 0.2 is 2.7 steps a period), and a record sampled finer than h.
@pytest.mark.parametrize("modell, argumente, optionen", [
    ("eins", dict(harmonic=(1.0, 0.1), h=1.0, duration=60.0),
     ["--harmonic", "1,0.1", "--h", "1", "--duration", "60"]),
    ("eins", dict(harmonic=(1.0, 0.1), h=0.61, duration=60.0),
     ["--harmonic", "1,0.1", "--h", "0.61", "--duration", "60"]),
    ("drei", dict(harmonic=(1.0, 2.0), h=0.2, duration=20.0),
     ["--model", DREI, "--harmonic", "1,2", "--step", "0.2", "--duration", "20"]),
    ("bruecke", dict(harmonic=(280.0, 199.0), h=0.005, duration=20.0),
     ["--harmonic", "280,199", "--duration", "20"]),
    ("bruecke", dict(harmonic=(280.0, 1.85), h=0.2, duration=20.0),
     ["--harmonic", "280,1.85", "--step", "0.2", "--duration", "20"]),
    ("eins", dict(times=[0.0, 0.001, 0.002, 1.0], values=[0.0, 1.0, 0.0, 0.0], h=0.005),
     ["--force", "AUFZEICHNUNG", "--h", "0.005"]),
])
def test_the_module_refuses_what_verlauf_refuses(tmp_path, modell, argumente, optionen):
    m = {"eins": lambda: tilger.Model(), "bruecke": lambda: tilger.Model(**BRUECKE),
         "drei": lambda: tilger.StructureModel.from_file(DREI)}[modell]()
    if modell == "bruecke":
        optionen = ["--model", FUSSGAENGERBRUECKE, "--c2", "54784.3", "--d2", "1279.14", *optionen]
    datei = tmp_path / "f.txt"
    if "times" in argumente:
        datei.write_text("".join(f"{t!r} {w!r}\n"
                                 for t, w in zip(argumente["times"], argumente["values"])))
        optionen = [str(datei) if o == "AUFZEICHNUNG" else o for o in optionen]
    grund = verlauf_meldung(*optionen).replace(f" {datei},", ",")
    with pytest.raises(ValueError) as fehler:
        tilger.time_history(m, **argumente)
    assert str(fehler.value) == grund


# A record that loads nothing in the run (one sample: a load of no duration;
# or one over before t = 0, where the run starts at rest) is refused, as
# verlauf refuses the same file, never run as a response of 0 m.
@pytest.mark.parametrize("zeiten, werte, grund", [
    ([0.5], [100.0], "the record has only one sample: a record needs at least two"),
    ([-2.0, -1.0], [0.0, 100.0], "the record ends at t = -1 s, not after the run's start at "
                                 "t = 0: it gives the run no load"),
    ([-1.0, 0.0], [100.0, 100.0], "the record ends at t = 0 s, not after the run's start at "
                                  "t = 0: it gives the run no load"),
])
def test_a_record_that_loads_nothing_is_refused(tmp_path, zeiten, werte, grund):
    datei = tmp_path / "f.txt"
    datei.write_text("".join(f"{t!r} {w!r}\n" for t, w in zip(zeiten, werte)))
    assert grund.split(": ")[-1] in verlauf_meldung("--force", str(datei))
    with pytest.raises(ValueError) as fehler:
        tilger.time_history(tilger.Model(**BRUECKE), zeiten, werte)
    assert str(fehler.value) == grund


# Within a given duration: a record that begins after the run's end, or
# whose values there are all 0, is refused by verlauf's own check, with
# verlauf's words for the same file.
@pytest.mark.parametrize("zeiten, werte, dauer, grund", [
    ([20.0, 30.0], [1.0, 2.0], 10.0, "10 s: the record begins at t = 20 s"),
    ([0.0, 3.0, 5.0], [0.0, 0.0, 1.0], 3.0, "3 s: the record's values there are all 0"),
    # Its one nonzero value at the run's end, an instant: no load either.
    ([10.0, 20.0], [1.0, 0.0], 10.0, "10 s: the record begins at t = 10 s"),
])
def test_a_record_without_load_in_the_run_is_refused(tmp_path, zeiten, werte, dauer, grund):
    grund = "no load in the run from t = 0 to " + grund
    with pytest.raises(ValueError) as fehler:
        tilger.time_history(tilger.Model(), zeiten, werte, duration=dauer)
    assert str(fehler.value) == "times, values: " + grund
    datei = tmp_path / "f.txt"
    datei.write_text("".join(f"{t!r} {w!r}\n" for t, w in zip(zeiten, werte)))
    assert verlauf_meldung("--force", str(datei), "--duration", repr(dauer)) == \
        f"{datei}: {grund}"


# h = "auto" is verlauf's --step auto: the same samples, bit for bit, for a
# harmonic load (h = 0.05/(2*pi*2 Hz) rounded down to 0.002 s) and for a
# record run on until decayed (the record's 0.01 s over the least whole
# number of steps within 0.05/|lambda|max).
@pytest.mark.parametrize("last", ["harmonic", "record"])
def test_the_automatic_step_is_verlaufs(tmp_path, last):
    m = tilger.Model(**BRUECKE)
    zeiten = np.round(np.arange(0.0, 1.01, 0.01), 12)
    werte = 280.0 * np.sin(2 * np.pi * 2.0 * zeiten)
    optionen = ["--model", FUSSGAENGERBRUECKE, "--c2", "54784.3", "--d2", "1279.14",
                "--step", "auto"]
    if last == "harmonic":
        tabelle = verlauf(*optionen, "--harmonic", "280,2", "--duration", "5")
        lauf = tilger.time_history(m, harmonic=(280.0, 2.0), h="auto", duration=5.0)
    else:
        datei = tmp_path / "f.txt"
        datei.write_text("".join(f"{t!r} {w!r}\n" for t, w in zip(zeiten, werte)))
        tabelle = verlauf(*optionen, "--force", str(datei))
        lauf = tilger.time_history(m, zeiten, werte, h="auto")
    assert np.array_equal(lauf.t, tabelle[:, 0])
    assert np.array_equal(lauf.stroke[:, 0], tabelle[:, 7])
    assert lauf.duration == tabelle[-1, 0]


# Under a record without a length the run goes on ln 100 / sigma after the
# record's end, sigma the slowest decay -Re(lambda) of the model's A (NumPy's
# eigenvalues of the matrix written out by hand); a given duration that ends
# sooner is said, in the note and as a warning.
def test_a_record_runs_on_until_decayed():
    m1, c1, d1, m2, c2, d2 = 3.0, 27.0, 0.3, 1.0, 5.0625, 2.25
    a = np.array([[0, 1, 0, 0], [-(c1 + c2) / m1, -(d1 + d2) / m1, c2 / m1, d2 / m1],
                  [0, 0, 0, 1], [c2 / m2, d2 / m2, -c2 / m2, -d2 / m2]])
    sigma = min(-np.linalg.eigvals(a).real)
    m = tilger.Model(m1=m1, c1=c1, d1=d1, m2=m2, c2=c2, d2=d2)
    lauf = tilger.time_history(m, [0.0, 0.5, 1.0], [0.0, 3.0, 0.0], h=0.005)
    assert lauf.decay_time == pytest.approx(math.log(100) / sigma, rel=1e-9)
    assert lauf.duration == pytest.approx(1.0 + lauf.decay_time, abs=0.005)
    assert lauf.note == ""
    with pytest.warns(RuntimeWarning, match="before the response has decayed"):
        kurz = tilger.time_history(m, [0.0, 0.5, 1.0], [0.0, 3.0, 0.0], h=0.005, duration=2.0)
    assert "before the response has decayed" in kurz.note


# read_record is verlauf's reader: the run of the record it gives is
# verlauf's run of the file, sample for sample (the same doubles), for two
# columns (blanks or a comma, a comment) as a force and for an AT2 record as
# a ground acceleration, whose values are g = 9.80665 m/s^2 times the file's
# at k*DT (by hand: 0.1 g = 0.980665 m/s^2).
@pytest.mark.parametrize("name, text, option, zeiten, werte, einheit", [
    ("kraft.txt", "# t F\n0 0\n0.25, 3.5\n0.5 -1\n1.0 0\n", "--force",
     [0.0, 0.25, 0.5, 1.0], [0.0, 3.5, -1.0, 0.0], ""),
    ("beben.at2", "PEER\nrecord\nACCELERATION IN G\nNPTS=    5, DT=   .0100 SEC\n"
     "0.0 0.1 -0.2\n0.05 0.0\n", "--ground-acceleration",
     [0.0, 0.01, 0.02, 0.03, 0.04], [0.0, 0.980665, -1.96133, 0.4903325, 0.0], "m/s^2"),
])
def test_read_record_is_verlauf_s_reader(tmp_path, name, text, option, zeiten, werte, einheit):
    datei = tmp_path / name
    datei.write_text(text)
    aufzeichnung = tilger.read_record(datei)
    assert isinstance(aufzeichnung, tilger.Record) and aufzeichnung.unit == einheit
    assert np.allclose(aufzeichnung.times, zeiten, rtol=0, atol=1e-15)
    assert np.allclose(aufzeichnung.values, werte, rtol=1e-15, atol=0)
    m = tilger.Model(excitation="force" if option == "--force" else "base")
    tabelle = verlauf("--excitation", m.excitation, option, str(datei), "--h", "0.01")
    lauf = tilger.time_history(m, *aufzeichnung, h=0.01)
    assert np.array_equal(lauf.t, tabelle[:, 0])
    assert np.array_equal(lauf.displacement[:, 0], tabelle[:, 1])
    assert np.array_equal(lauf.stroke[:, 0], tabelle[:, 7])


@pytest.mark.parametrize("name, text", [
    ("leer.txt", "# nothing\n"),
    ("kaputt.txt", "0 0\n0.5 x\n"),
    ("kurz.AT2", "a\nb\nc\nNPTS= 4, DT= 0.01\n0.1 0.2\n"),
    ("fehlt.txt", None),
])
def test_read_record_refuses_as_verlauf_does(tmp_path, name, text):
    datei = tmp_path / name
    if text is not None:
        datei.write_text(text)
    with pytest.raises(ValueError) as fehler:
        tilger.read_record(str(datei))
    assert str(fehler.value) == verlauf_meldung("--force", str(datei))


# The run's length under a load, one rule for verlauf and the module: steps
# or duration as given (both refused), the command line's over the model
# file's, and a record without either on to its free decay, which the file's
# steps (a free run's, 2001 in tilger.toml) never cut short. The decay: ln 100
# over the slowest mode's sigma = min -Re(lambda) of the default model's
# A (numpy's eigenvalues), after the record's end at 1 s, rounded up to h.
@pytest.mark.parametrize("argumente, optionen, ende", [
    (dict(steps=300), ["--steps", "300"], 1.5),
    (dict(duration=2.0), ["--duration", "2"], 2.0),
    (dict(), [], "abklingen"),
    (dict(), ["--model", os.path.join(BEISPIELE, "tilger.toml")], "abklingen"),
    (dict(duration=2.0), ["--model", os.path.join(BEISPIELE, "tilger.toml"), "--duration", "2"],
     2.0),
    (dict(steps=300), ["--model", "MITDAUER", "--steps", "300"], 1.5),
    (dict(steps=300, duration=2.0), ["--steps", "300", "--duration", "2"], None),
])
def test_the_runs_length_follows_one_rule(tmp_path, argumente, optionen, ende):
    aufzeichnung = tmp_path / "f.txt"
    aufzeichnung.write_text("0 0\n0.5 100\n1 0\n")
    mit_dauer = tmp_path / "dauer.toml"
    mit_dauer.write_text("m1 = 3\nc1 = 27\nm2 = 1\nc2 = 13\nd2 = 4\nduration = 3\n")
    optionen = [str(mit_dauer) if o == "MITDAUER" else o for o in optionen]
    optionen = ["--force", str(aufzeichnung), *optionen]
    if ende is None:
        assert verlauf_meldung(*optionen) == ("--steps and --duration both give the run's length; "
                                              "give one of them")
        with pytest.raises(ValueError) as fehler:
            tilger.time_history(tilger.Model(), [0.0, 0.5, 1.0], [0.0, 100.0, 0.0], **argumente)
        assert str(fehler.value) == "steps and duration both give the run's length; give one of them"
        return
    if ende == "abklingen":
        a = np.array([[0, 1, 0, 0], [-40 / 3, -4 / 3, 13 / 3, 4 / 3], [0, 0, 0, 1],
                      [13, 4, -13, -4]])
        sigma = min(-np.linalg.eigvals(a).real)
        ende = math.ceil((1 + math.log(100) / sigma) / 0.005) * 0.005
    lauf = tilger.time_history(tilger.Model(), [0.0, 0.5, 1.0], [0.0, 100.0, 0.0], **argumente)
    assert lauf.duration == pytest.approx(ende, rel=1e-12)
    assert verlauf(*optionen)[-1, 0] == pytest.approx(ende, rel=1e-6)
