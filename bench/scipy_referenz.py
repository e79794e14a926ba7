#!/usr/bin/python3
"""The SciPy reference for the benchmark's structure (BM_StrukturHUnendlich,
BM_StrukturH2): the same ten storeys with 2 % modal damping, 20 states, the
roof's displacement under ground acceleration. The peak by a dense sweep
(4000 logarithmic points, G(iω) by a direct complex solve at each) refined
by scipy.optimize.minimize_scalar around the best point; h2 from
scipy.linalg.solve_continuous_lyapunov. Prints the median times in µs and
the values (Debian packages python3-numpy, python3-scipy)."""
import time

import numpy as np
from scipy.linalg import eigh, solve_continuous_lyapunov
from scipy.optimize import minimize_scalar


def modell():
    n = 10
    m = np.array([8e4 + 4e3 * (i % 3) for i in range(n)])
    k = np.array([1.6e8 - 1.0e7 * i for i in range(n)])
    K = np.zeros((n, n))
    for i in range(n):
        K[i, i] += k[i]
        if i + 1 < n:
            K[i, i] += k[i + 1]
            K[i, i + 1] = K[i + 1, i] = -k[i + 1]
    M = np.diag(m)
    w2, phi = eigh(K, M)  # φᵀ·M·φ = 1
    C = M @ phi @ np.diag(2 * 0.02 * np.sqrt(w2)) @ phi.T @ M
    A = np.block([[np.zeros((n, n)), np.eye(n)],
                  [-np.linalg.solve(M, K), -np.linalg.solve(M, C)]])
    B = np.concatenate([np.zeros(n), -np.ones(n)])
    Cy = np.zeros(2 * n)
    Cy[n - 1] = 1
    return A, B, Cy, np.sqrt(w2)


def spitze(A, B, Cy, w):
    betrag = lambda om: abs(Cy @ np.linalg.solve(1j * om * np.eye(len(B)) - A, B))
    gitter = np.geomspace(0.2 * w[0], 5 * w[-1], 4000)
    werte = [betrag(om) for om in gitter]
    i = int(np.argmax(werte))
    r = minimize_scalar(lambda om: -betrag(om), bracket=(gitter[i - 1], gitter[i], gitter[i + 1]),
                        tol=1e-12)
    return -r.fun


def h2(A, B, Cy):
    P = solve_continuous_lyapunov(A, -np.outer(B, B))
    return np.sqrt(Cy @ P @ Cy)


def miss(f, wiederholungen):
    zeiten = []
    for _ in range(wiederholungen):
        t = time.perf_counter()
        wert = f()
        zeiten.append(time.perf_counter() - t)
    return np.median(zeiten) * 1e6, wert


A, B, Cy, w = modell()
t, v = miss(lambda: spitze(A, B, Cy, w), 5)
print(f"peak by sweep + refinement: {t:.0f} µs, {v:.10g} m")
t, v = miss(lambda: h2(A, B, Cy), 200)
print(f"h2 by solve_continuous_lyapunov: {t:.1f} µs, {v:.10g} m")
