#!/usr/bin/python3
"""The SciPy reference for the benchmark's structure (BM_StrukturHUnendlich,
BM_StrukturH2): the same ten storeys with 2 % modal damping, 20 states, the
roof's displacement under ground acceleration. The peak by a dense sweep
(4000 logarithmic points, G(iω) by a direct complex solve at each) refined
by scipy.optimize.minimize_scalar around the best point; h2 from
scipy.linalg.solve_continuous_lyapunov. Prints the median times in µs and
the values (Debian packages python3-numpy, python3-scipy). Given the
benchmark's program, it runs its entries of the structure as well and prints
the ratios SciPy / here and goal / here beside the goals:

    /usr/bin/python3 bench/scipy_referenz.py build/bench/bin/bench
"""
import json
import subprocess
import sys
import tempfile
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


def hier(programm):
    """The benchmark's medians (µs) of the structure's entries, 3 repetitions."""
    with tempfile.NamedTemporaryFile(suffix=".json") as datei:
        subprocess.run(
            [programm, "--benchmark_filter=BM_Struktur|BM_Slicot|BM_GemeinsamesOptimum",
             "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true",
             "--benchmark_out_format=json", f"--benchmark_out={datei.name}"],
            check=True, capture_output=True)
        ergebnis = json.load(datei)
    zeiten = {}
    for b in ergebnis["benchmarks"]:
        if b.get("aggregate_name") == "median":
            faktor = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
            zeiten[b["run_name"]] = b["real_time"] * faktor
    return zeiten


A, B, Cy, w = modell()
t_spitze, v = miss(lambda: spitze(A, B, Cy, w), 5)
print(f"peak by sweep + refinement: {t_spitze:.0f} µs, {v:.10g} m")
t_h2, v = miss(lambda: h2(A, B, Cy), 200)
print(f"h2 by solve_continuous_lyapunov: {t_h2:.1f} µs, {v:.10g} m/√s")
if len(sys.argv) > 1:
    z = hier(sys.argv[1])
    zeilen = [("H\u221e of 20 states", "BM_StrukturHUnendlich", 200, t_spitze),
              ("h2 of 20 states", "BM_StrukturH2", 50, t_h2),
              ("H\u221e of 20 states by SLICOT", "BM_SlicotHUnendlich", None, t_spitze),
              ("h2 of 20 states by SLICOT", "BM_SlicotH2", None, t_h2),
              ("joint optimum, 3 absorbers, 10 storeys", "BM_GemeinsamesOptimum", 2e6, None)]
    print(f"{'what':40} {'here':>12} {'goal':>10} {'goal/here':>10} {'SciPy':>12} {'SciPy/here':>11}")
    for name, eintrag, ziel, scipy in zeilen:
        if eintrag not in z:
            continue
        t = z[eintrag]
        zeit = lambda x: f"{x / 1e6:9.3f} s" if x >= 1e5 else f"{x:9.1f}µs"
        print(f"{name:40} {zeit(t):>12} "
              + (f"{zeit(ziel):>10} {ziel / t:10.2f} " if ziel else f"{'':10} {'':10} ")
              + (f"{scipy:10.0f}µs {scipy / t:11.1f}" if scipy else ""))
