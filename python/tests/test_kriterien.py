"""The criteria of any coupling: vergleich's numbers for the same model (its
--tsv is the oracle, 12 digits), and independent NumPy computations of the
frequency response (the 2x2 dynamic stiffness solved per frequency), h2 (the
Lyapunov equation by Kronecker products) and the modes (the state matrix's
eigenvalues)."""

import math

import numpy as np
import pytest

import tilger
from conftest import gleich, programm, tsv

# (model keys, vergleich's options, pairs): an undamped main mass under a
# force, a damped one under ground acceleration with pairs of every kind.
FAELLE = [
    ({}, [], []),
    ({"m1": 2, "c1": 50, "d1": 0.4, "m2": 0.3, "excitation": "base"},
     ["--m1", "2", "--c1", "50", "--d1", "0.4", "--m2", "0.3", "--excitation", "base"],
     [(2.5, 0.5), (-5, 4), (0, 0), (5, 50)]),
]


@pytest.mark.parametrize("schluessel,optionen,paare", FAELLE)
def test_the_comparison_is_vergleichs_table(schluessel, optionen, paare):
    argumente = list(optionen)
    for c2, d2 in paare:
        argumente += ["--pair", f"{c2},{d2}"]
    status, aus, fehler = programm("vergleich", "--tsv", *argumente)
    assert status == 0, fehler
    erwartet = tsv(aus)
    modell = tilger.Model(**schluessel)
    vergleich = tilger.compare(modell, pairs=paare)
    assert [z.name for z in vergleich.rows] == [z["name"] for z in erwartet]
    for zeile, soll in zip(vergleich.rows, erwartet):
        werte = zeile.to_dict()
        for spalte, wert in soll.items():
            if spalte in ("name", "excitation"):
                continue
            # The coupling and its frequency ratio by the module's names.
            spalte = {"C2": "c2", "D2": "d2", "freq_ratio": "frequency_ratio"}.get(spalte, spalte)
            if spalte == "remark":
                # The TSV's remarks are the table's: the row's own and those
                # its numbers call for.
                assert werte[spalte] in wert, (zeile.name, werte[spalte], wert)
                continue
            assert gleich(werte[spalte], wert, 1e-11), (zeile.name, spalte, werte[spalte], wert)
    # The single criteria give the same as the table's row, for any coupling.
    for zeile in vergleich.rows:
        k = tilger.criteria(modell, zeile.c2, zeile.d2)
        assert gleich(k.peak, zeile.peak, 0) and gleich(k.h2, zeile.h2, 0)
        assert gleich(tilger.peak(modell, zeile.c2, zeile.d2).value, zeile.peak, 0)
        assert gleich(tilger.peak(modell, zeile.c2, zeile.d2).omega, zeile.peak_omega, 0)
        assert gleich(tilger.h2(modell, zeile.c2, zeile.d2), zeile.h2, 0)
        assert gleich(tilger.decay_rate(modell, zeile.c2, zeile.d2), zeile.decay_rate, 0)
        assert gleich(tilger.worst_peak(modell, zeile.c2, zeile.d2), zeile.peak_f1_pm10, 1e-11)
    # The rules and the optima are the table's rows.
    for regel in tilger.rules(modell):
        assert (regel.c2, regel.d2) == (vergleich.row(regel.name).c2, vergleich.row(regel.name).d2)
    optima = tilger.optima(modell)
    for o in (optima.peak, optima.h2, optima.decay):
        assert (o.c2, o.d2) == (vergleich.row(o.name).c2, vergleich.row(o.name).d2)
    assert vergleich.path.shape[1] == 2 and tuple(vergleich.path[0]) == (modell.c2, modell.d2)


def matrizen(m):
    """Mass, damping and stiffness matrices of the two masses (x1, x2)."""
    M = np.diag([m.m1, m.m2])
    C = np.array([[m.d1 + m.d2, -m.d2], [-m.d2, m.d2]])
    K = np.array([[m.c1 + m.c2, -m.c2], [-m.c2, m.c2]])
    return M, C, K


def antwort_numpy(m, omega, anregung):
    """c1*X1/F (force on m1) or omega1^2*X1/a (ground acceleration, x relative to the ground),
    from (K - w^2 M + i w C) x = f for each frequency."""
    M, C, K = matrizen(m)
    f = np.array([1.0, 0.0]) if anregung == "force" else -np.array([m.m1, m.m2])
    Z = K[None] - omega[:, None, None] ** 2 * M[None] + 1j * omega[:, None, None] * C[None]
    x = np.linalg.solve(Z, np.broadcast_to(f, (len(omega), 2))[..., None])[:, 0, 0]
    return x * (m.c1 if anregung == "force" else m.c1 / m.m1)


MODELLE = [
    dict(),
    dict(m1=20000, frequency=2, damping_ratio=0.005, mass_ratio=0.02, c2=60712.5, d2=845.9),
    dict(m1=2, c1=50, d1=0.4, m2=0.3, c2=4, d2=0.7, excitation="base"),
]


@pytest.mark.parametrize("schluessel", MODELLE)
def test_the_frequency_response_against_numpy(schluessel):
    m = tilger.Model(**schluessel)
    omega = np.linspace(0, 4 * m.omega1, 2001)
    soll = antwort_numpy(m, omega, m.excitation)
    ist = tilger.frequency_response(m, omega)
    assert ist.dtype == np.complex128 and ist.shape == omega.shape
    np.testing.assert_allclose(ist, soll, rtol=1e-12, atol=1e-14 * np.abs(soll).max())
    # Any shape, and another excitation for the same model.
    gitter = omega.reshape(23, 87)
    np.testing.assert_array_equal(tilger.frequency_response(m, gitter), ist.reshape(23, 87))
    andere = "base" if m.excitation == "force" else "force"
    np.testing.assert_allclose(tilger.frequency_response(m, omega, excitation=andere),
                               antwort_numpy(m, omega, andere), rtol=1e-12,
                               atol=1e-14 * np.abs(soll).max())
    # The peak lies at the largest modulus of a fine sweep around it.
    spitze = tilger.peak(m)
    fein = np.linspace(spitze.omega * 0.999, spitze.omega * 1.001, 20001)
    assert np.abs(tilger.frequency_response(m, fein)).max() == pytest.approx(spitze.value,
                                                                              rel=1e-12)
    assert np.abs(tilger.frequency_response(m, fein)).max() <= spitze.value * (1 + 1e-14)
    assert spitze.frequency_hz == pytest.approx(spitze.omega / (2 * math.pi), rel=1e-15)


def zustandsmatrix(m):
    M, C, K = matrizen(m)
    Mi = np.linalg.inv(M)
    return np.block([[np.zeros((2, 2)), np.eye(2)], [-Mi @ K, -Mi @ C]])


@pytest.mark.parametrize("schluessel", MODELLE)
def test_h2_and_the_modes_against_numpy(schluessel):
    m = tilger.Model(**schluessel)
    A = zustandsmatrix(m)
    kraft = m.excitation == "force"
    # y' = A y + b w, y = (x1, x2, v1, v2): the force on m1 (b = e_v1/m1), or the ground
    # acceleration (-1 on both velocities).
    b = np.array([0, 0, 1 / m.m1, 0]) if kraft else np.array([0, 0, -1.0, -1.0])
    # A P + P A^T + b b^T = 0 by (I (x) A + A (x) I) vec P = -vec(b b^T).
    P = np.linalg.solve(np.kron(np.eye(4), A) + np.kron(A, np.eye(4)),
                        -np.outer(b, b).reshape(-1)).reshape(4, 4)
    # h2 = (1/omega1) ∫0^inf V^2 dω = (verstaerkung²·π·P00)/omega1 (Parseval, one-sided).
    verstaerkung = m.c1 if kraft else m.omega1 ** 2
    assert tilger.h2(m) == pytest.approx(verstaerkung ** 2 * math.pi * P[0, 0] / m.omega1,
                                         rel=1e-11)
    # Modes: the eigenvalues of A in complex pairs, by frequency.
    lam = np.linalg.eigvals(A)
    lam = lam[lam.imag > 0]
    lam = lam[np.argsort(np.abs(lam))]
    moden = tilger.modes(m)
    np.testing.assert_allclose(moden.omega, np.abs(lam), rtol=1e-12)
    np.testing.assert_allclose(moden.damping_ratio, -lam.real / np.abs(lam), rtol=1e-10)
    assert moden.decay_rate == pytest.approx(min(-lam.real), rel=1e-10)
    assert tilger.decay_rate(m) == moden.decay_rate


def test_the_coupling_of_f_and_zeta():
    m = tilger.Model()
    # c2 = m2·(f·ω1)², d2 = 2ζ·m2·f·ω1 with ω1 = 3.
    assert tilger.coupling(m, 0.75, 0.5) == pytest.approx((1 * (0.75 * 3) ** 2, 2 * 0.5 * 0.75 * 3),
                                                          rel=1e-15)


def test_bad_arguments_raise():
    m = tilger.Model()
    with pytest.raises(ValueError, match="^c2 = nan: expected a finite number$"):
        tilger.peak(m, float("nan"), 1)
    with pytest.raises(ValueError, match="^d2 = inf: expected a finite number$"):
        tilger.h2(m, 1, float("inf"))
    with pytest.raises(ValueError, match="^excitation = wind: expected force or base$"):
        tilger.frequency_response(m, np.ones(3), excitation="wind")
    with pytest.raises(ValueError, match=r"^uncertainty = 1\.0: expected"):
        tilger.worst_peak(m, uncertainty=1)
    with pytest.raises(ValueError, match=r"^pair \(inf, 2\.0\): expected two finite numbers \(c2, d2\)$"):
        tilger.compare(m, pairs=[(float("inf"), 2)])
    with pytest.raises(TypeError):
        tilger.frequency_response(m, np.array(["a"]))
    with pytest.raises(TypeError):
        tilger.peak("not a model")


@pytest.mark.parametrize("schluessel,optionen", [
    ({}, []),
    ({"m1": 2, "d1": 0.3, "x1": 0.3, "v1": 0.1, "h": 0.01, "steps": 700, "c2": 5, "d2": 2},
     ["--m1", "2", "--d1", "0.3", "--x1", "0.3", "--v1", "0.1", "--h", "0.01", "--steps", "700",
      "--c2", "5", "--d2", "2"]),
])
def test_the_free_vibration_is_verlaufs_run(tmp_path, schluessel, optionen):
    datei = tmp_path / "lauf.txt"
    status, _, fehler = programm("verlauf", "--precision", "full", "--output", str(datei),
                                 *optionen)
    assert status == 0, fehler
    soll = np.loadtxt(datei)
    m = tilger.Model(**schluessel)
    lauf = tilger.free_vibration(m)
    np.testing.assert_array_equal(lauf.t, soll[:, 0])
    np.testing.assert_array_equal(lauf.x1, soll[:, 1])
    assert lauf.x2[0] == 0 and lauf.v2[0] == 0 and lauf.v1[0] == m.v1
    # Another coupling: the model's own with it replaced.
    anders = tilger.free_vibration(m, c2=7, d2=1)
    np.testing.assert_array_equal(anders.x1, tilger.free_vibration(m.replace(c2=7, d2=1)).x1)


def test_a_step_the_model_cannot_bear_gets_verlaufs_message():
    status, _, fehler = programm("verlauf", "--h", "1", "--output", "/dev/null")
    assert status == 2
    with pytest.raises(ValueError) as meldung:
        tilger.free_vibration(tilger.Model(h=1))
    assert str(meldung.value) == fehler.strip().removeprefix("verlauf: ")
