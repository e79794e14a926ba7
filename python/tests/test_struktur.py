"""The structure of many degrees of freedom from Python: the three-storey
frame's published numbers (computed outside the project), auslegung --json
for the same file, and a dense complex solve of (K - w^2 M + i w C) in NumPy
as the oracle of the peak and of the state-space form."""

import json
import os

import numpy as np
import pytest

import tilger
from conftest import BEISPIELE, programm

DREI = os.path.join(BEISPIELE, "dreigeschosser.toml")
RAHMEN = dict(mass=[1e5, 1e5, 1e5], storey_stiffness=[1.2e8, 1.0e8, 0.8e8], damping_ratio=0.02,
              damping_model="rayleigh", excitation="base", response_dof=3)
DEN_HARTOG = [dict(dof=3, mass_ratio=0.02, tune="den-hartog", mode=1)]


def relativ(a, b):
    return abs(a - b) / abs(b)


def gesamt(s):
    """M, C, K of the structure and its absorbers, built here from the springs and dampers."""
    n, t = len(s.mass), s.absorbers
    N = n + len(t)
    M, C, K = np.zeros((N, N)), np.zeros((N, N)), np.zeros((N, N))
    M[:n, :n] = np.diag(s.mass)
    C[:n, :n] = s.damping
    K[:n, :n] = s.stiffness
    for j, a in enumerate(t):
        i, k = a.dof - 1, n + j
        M[k, k] = a.mass
        for X, w in ((K, a.spring), (C, a.damper)):
            X[i, i] += w
            X[k, k] += w
            X[i, k] -= w
            X[k, i] -= w
    return M, C, K


def antwort(s, omega, dof):
    """|q_dof| relative to the ground per 1 m/s^2 of ground acceleration: (K - w^2 M + i w C) q = -M 1."""
    M, C, K = gesamt(s)
    f = -M @ np.ones(len(M))
    return np.array([abs(np.linalg.solve(K - w * w * M + 1j * w * C, f)[dof - 1]) for w in omega])


@pytest.mark.parametrize("absorber, peak, h2", [
    ([], 0.1487307, 0.08027877),
    (DEN_HARTOG, 0.04806075, 0.05136950),
])
def test_the_three_storey_frame_meets_the_published_numbers(absorber, peak, h2):
    s = tilger.structure(**RAHMEN, absorbers=absorber)
    for f, erwartet in zip([m.frequency_hz for m in s.bare_modes()], [2.311235, 6.061064, 8.916676]):
        assert relativ(f, erwartet) < 1e-6
    k = s.criteria()
    assert relativ(k.peak.value, peak) < 1e-6 and k.peak.status == "converged"
    assert relativ(k.h2.value, h2) < 1e-6 and k.h2.status == "converged"
    assert len(k.stroke_peaks) == len(absorber)
    # The peak is the dense solve's maximum, at the frequency reported.
    w0 = k.peak.omega
    dicht = antwort(s, np.linspace(0.9 * w0, 1.1 * w0, 2001), 3)
    assert dicht.max() <= k.peak.value * (1 + 1e-9)
    assert relativ(antwort(s, [w0], 3)[0], k.peak.value) < 1e-9


def test_den_hartogs_absorber_and_the_system_modes():
    s = tilger.StructureModel.from_file(DREI)
    (t,) = s.absorbers
    assert relativ(t.mass, 3358.660) < 1e-6 and relativ(t.spring, 680790.9) < 1e-6
    assert relativ(t.damper, 8200.691) < 1e-6
    erwartet = [(2.148948, 0.0517438), (2.434626, 0.0543793), (6.066712, None), (8.917199, None)]
    for m, (f, zeta) in zip(s.modes(), erwartet):
        assert relativ(m.frequency_hz, f) < 1e-6
        if zeta is not None:
            assert relativ(m.damping_ratio, zeta) < 1e-5
    modus = s.bare_modes()[0]
    assert np.allclose(modus.shape, [0.3702113, 0.7363923, 1], rtol=1e-6)
    assert relativ(modus.modal_mass, 167933.00) < 1e-7


def test_the_arrays_give_the_files_model():
    a = tilger.structure(**RAHMEN, absorbers=DEN_HARTOG)
    b = tilger.StructureModel.from_file(DREI)
    assert a.criteria().to_dict() == b.criteria().to_dict()
    # A diagonal mass matrix, a full stiffness and a damping matrix give the same.
    c = tilger.structure(np.diag(b.mass), b.stiffness, damping=b.damping, excitation="base",
                         response_dof=3, absorbers=DEN_HARTOG)
    assert c.criteria().peak.value == pytest.approx(b.criteria().peak.value, rel=1e-12)


def test_the_arrays_default_to_the_files_excitation():
    # A model file without excitation drives the frame by a force (on dof 1,
    # the file's default); the arrays without it must give the same frame,
    # not one under the ground (0.0481 m where the force gives 2.2e-7 m).
    ohne = {k: v for k, v in RAHMEN.items() if k != "excitation"}
    text = ("response_dof = 3\n[structure]\nmass = [1e5, 1e5, 1e5]\n"
            "storey_stiffness = [1.2e8, 1.0e8, 0.8e8]\ndamping_ratio = 0.02\n"
            "damping_model = \"rayleigh\"\n"
            "[[absorber]]\ndof = 3\nmass_ratio = 0.02\ntune = \"den-hartog\"\nmode = 1\n")
    aus_text = tilger.StructureModel.from_toml(text).criteria().to_dict()
    assert tilger.structure(**ohne, absorbers=DEN_HARTOG).criteria().to_dict() == aus_text
    boden = tilger.structure(**RAHMEN, absorbers=DEN_HARTOG).criteria().peak.value
    assert boden > 1e4 * aus_text["peak"]["value"]


def test_the_state_space_is_the_dense_solve():
    s = tilger.StructureModel.from_file(DREI)
    A, B, C, D = s.state_space("displacement", 2)
    for w in (3.0, 14.5, 40.0):
        g = C @ np.linalg.solve(1j * w * np.eye(len(A)) - A, B) + D
        assert abs(g) == pytest.approx(antwort(s, [w], 2)[0], rel=1e-10)


def test_the_design_is_auslegungs_json():
    status, aus, fehler = programm("auslegung", "--json", "--model", DREI)
    assert status == 0, fehler
    j = json.loads(aus)
    bericht = tilger.StructureModel.from_file(DREI).design()
    assert bericht == j and bericht.to_dict() == j
    # Typed as the one-mode report is, each value reachable as an attribute
    # and as the JSON's key.
    assert isinstance(bericht, tilger.StructureReport)
    assert isinstance(bericht.bare, tilger.StructureDesign)
    assert bericht.response_dof == bericht["response_dof"] == j["response_dof"]
    for entwurf, soll in zip([bericht.bare, *bericht.designs], [j["bare"], *j["designs"]]):
        assert isinstance(entwurf, tilger.StructureDesign)
        assert entwurf.name == soll["name"]
        assert entwurf.peak_displacement == entwurf["peak_displacement"] == soll["peak_displacement"]
        for modus, m in zip(entwurf.modes, soll["modes"]):
            assert isinstance(modus, tilger.StructureMode)
            assert modus.frequency_hz == m["frequency_hz"]
        for tilger_, t in zip(entwurf.get("absorbers", []), soll.get("absorbers", [])):
            assert isinstance(tilger_, tilger.StructureAbsorber)
            assert tilger_.peak_stroke == t["peak_stroke"] and tilger_.dof == t["dof"]
    with pytest.raises(KeyError):
        bericht["no_such_key"]
    k = tilger.StructureModel.from_file(DREI).criteria()
    assert isinstance(k, tilger.StructureCriteria) and isinstance(k.peak, tilger.StructureNorm)
    assert all(isinstance(h, tilger.StructureNorm) for h in k.stroke_peaks)


@pytest.mark.parametrize("struktur, wert, wort", [
    # The state space overflows (K/M = 1e600); Python said "beyond double".
    ("mass = [1e-300]\nstorey_stiffness = [1e300]\ndamping_ratio = 0.02\n", "nan",
     "beyond the range of double"),
    # No damping: every pole on the imaginary axis, a rounding to either side.
    ("mass = [1e5, 1e5, 1e5]\nstorey_stiffness = [1.2e8, 1.0e8, 0.8e8]\n", "inf", "undamped"),
])
def test_the_status_words_are_auslegungs(tmp_path, struktur, wert, wort):
    """The norms' status of a structure without a finite norm in the words of auslegung's
    report and JSON and the README."""
    datei = tmp_path / "m.toml"
    datei.write_text("[structure]\n" + struktur)
    status, aus, fehler = programm("auslegung", "--json", "--model", str(datei))
    assert status == 0, fehler
    bericht = json.loads(aus)["bare"]
    k = tilger.StructureModel.from_file(str(datei)).criteria()
    assert k.peak.status == bericht["peak_displacement_status"] == wort
    assert k.h2.status == bericht["h2_status"] == wort
    status, text, fehler = programm("auslegung", "--model", str(datei))
    assert status == 0, fehler
    assert f"{wert} ({wort})" in text
    with open(os.path.join(os.path.dirname(BEISPIELE), "README.md"), encoding="utf-8") as f:
        assert f"`{wort}`" in f.read()


@pytest.mark.parametrize("argumente, meldung", [
    (dict(mass=[[1e5, 1.0], [0.0, 1e5]], stiffness=[[2e8, -1e8], [-1e8, 1e8]]), "diagonal"),
    (dict(mass=[1e5, 1e5], stiffness=[[2e8, -1e8], [-0.5e8, 1e8]]), "not symmetric"),
    (dict(mass=[1e5, 1e5], storey_stiffness=[1e8, 1e8], absorbers=[dict(dof=3, mass=10.0,
                                                                       tune="den-hartog")]), "dof"),
    (dict(mass=[1e5, 1e5], storey_stiffness=[1e8, 1e8], damping_model="viscous",
          damping_ratio=0.02), "damping_model"),
])
def test_bad_structures_raise(argumente, meldung):
    with pytest.raises(ValueError, match=meldung):
        tilger.structure(**argumente)


@pytest.mark.parametrize("text, meldung", [
    # A one-mode model's text: it has no [structure], and the message says so.
    ("m1=3\nc1=27\nm2=1\n", "<toml>: no [structure] table"),
    ("", "<toml>: no [structure] table"),
    ("uncertainty = 0.1\n[structure]\nmass = [1e5]\nstorey_stiffness = [1e8]\n",
     "<toml>:1: uncertainty: not supported for a [structure] yet"),
])
def test_a_text_that_is_no_structure_says_why(text, meldung):
    with pytest.raises(ValueError) as fehler:
        tilger.StructureModel.from_toml(text)
    assert str(fehler.value).startswith(meldung)


def test_a_missing_file_raises():
    with pytest.raises(ValueError, match="nicht-da.toml"):
        tilger.StructureModel.from_file("nicht-da.toml")
