#!/usr/bin/python3
"""How fast the module is: each call from Python beside the same call timed
in C++ (the module's overhead), and beside the same computation in NumPy, as
ratios. Run with the build's module on the path:

    PYTHONPATH=build/release/python /usr/bin/python3 bench/zeitmessung.py
"""

import math
import timeit

import numpy as np

import tilger


def je_aufruf(funktion, mindestens=0.2):
    """The least time per call over five runs of as many calls as fill mindestens seconds."""
    zeitgeber = timeit.Timer(funktion)
    anzahl, _ = zeitgeber.autorange()
    anzahl = max(anzahl, int(anzahl * mindestens / 0.2))
    return min(zeitgeber.repeat(5, anzahl)) / anzahl


def matrizen(m):
    M = np.diag([m.m1, m.m2])
    C = np.array([[m.d1 + m.d2, -m.d2], [-m.d2, m.d2]])
    K = np.array([[m.c1 + m.c2, -m.c2], [-m.c2, m.c2]])
    return M, C, K


def antwort_numpy(m, omega):
    """c1·X1/F in closed form, vectorised: X1 = (c2 + iωd2 − ω²m2)/det Z."""
    s = 1j * omega
    zaehler = m.m2 * s**2 + m.d2 * s + m.c2
    nenner = (m.m1 * s**2 + (m.d1 + m.d2) * s + m.c1 + m.c2) * zaehler - (m.d2 * s + m.c2) ** 2
    return m.c1 * zaehler / nenner


def h2_numpy(m):
    """The Lyapunov equation by Kronecker products."""
    M, C, K = matrizen(m)
    Mi = np.linalg.inv(M)
    A = np.block([[np.zeros((2, 2)), np.eye(2)], [-Mi @ K, -Mi @ C]])
    b = np.array([0, 0, 1 / m.m1, 0])
    P = np.linalg.solve(np.kron(np.eye(4), A) + np.kron(A, np.eye(4)), -np.outer(b, b).ravel())
    return m.c1**2 * math.pi * P[0] / m.omega1


def main():
    bruecke = tilger.Model(mass=20000, frequency=2, damping_ratio=0.005, mass_ratio=0.02,
                           c2=60712.5, d2=845.9)
    omega = np.linspace(0, 4 * bruecke.omega1, 10000)
    gitter = np.linspace(0, 4 * bruecke.omega1, 4000)

    zeilen = []
    python = je_aufruf(lambda: tilger.peak(bruecke))
    cpp = tilger._seconds_in_cpp("peak", bruecke, 20000)
    numpy = je_aufruf(lambda: np.abs(antwort_numpy(bruecke, gitter)).max())
    zeilen.append(("peak (exact; NumPy: 4000-point sweep)", python, cpp, numpy))
    python = je_aufruf(lambda: tilger.h2(bruecke))
    cpp = tilger._seconds_in_cpp("h2", bruecke, 20000)
    numpy = je_aufruf(lambda: h2_numpy(bruecke))
    zeilen.append(("h2 (closed form; NumPy: Lyapunov 16x16)", python, cpp, numpy))
    python = je_aufruf(lambda: tilger.frequency_response(bruecke, omega))
    cpp = tilger._seconds_in_cpp("frequency_response", bruecke, 500, 10000)
    numpy = je_aufruf(lambda: antwort_numpy(bruecke, omega))
    zeilen.append(("frequency response, 10000 points", python, cpp, numpy))

    print(f"{'call':42} {'Python':>10} {'C++':>10} {'overhead':>10} {'NumPy':>10} {'NumPy/Python':>13}")
    for name, p, c, n in zeilen:
        print(f"{name:42} {p * 1e6:8.2f}µs {c * 1e6:8.2f}µs {(p - c) * 1e6:8.2f}µs "
              f"{n * 1e6:8.2f}µs {n / p:13.2f}")


if __name__ == "__main__":
    main()
