#!/usr/bin/env python3
"""Reference values of the absorber's criteria in 60-digit arithmetic (mpmath),
computed independently of the C++ code: the roots of the characteristic
polynomial by mpmath.polyroots, the peak of V from the roots of d(V²)/dω
found on exact polynomial coefficients, h2 by numerical quadrature.

    tools/referenzwerte.py [--base] [m1 c1 d1 m2] C2,D2 ...

--base: the response to a ground acceleration, V = ω1²·|X1/a|, instead of a
force on the main mass, V = c1·|X1/F|.

Prints one line per pair: C2 D2 mode1_omega mode1_zeta mode2_omega mode2_zeta
decay_rate peak peak_omega h2 (20 significant digits, '-' for a mode that does
not oscillate, 'inf' where the response is unbounded).
"""
import sys
import mpmath as mp

mp.mp.dps = 60


def kriterien(m1, c1, d1, m2, c2, d2, boden=False):
    m1, c1, d1, m2, c2, d2 = (mp.mpf(v) for v in (m1, c1, d1, m2, c2, d2))
    N = [c2, d2, m2]  # constant term first
    G = c1
    if boden:
        N = [(m1 + m2) * c2, (m1 + m2) * d2, m1 * m2]
        G = c1 / m1
    D = [c1 * c2, d1 * c2 + c1 * d2, m1 * c2 + m2 * (c1 + c2) + d1 * d2,
         m1 * d2 + m2 * (d1 + d2), m1 * m2]
    while N and N[0] == 0 and D[0] == 0:  # cancel s
        N, D = N[1:], D[1:]
    wurzeln = mp.polyroots(list(reversed(D)), maxsteps=500, extraprec=2000) if len(D) > 1 else []
    moden, reelle = [], 0
    for w in wurzeln:
        if abs(mp.im(w)) <= mp.mpf(10) ** -45 * abs(w):
            reelle += 1
        elif mp.im(w) > 0:
            moden.append((abs(w), -mp.re(w) / abs(w)))
    moden.sort()
    moden += [None] * ((reelle + 1) // 2)
    moden += [None] * (2 - len(moden))
    sigma = min(-mp.re(w) for w in wurzeln)

    def V(om):
        s = mp.mpc(0, om)
        n = sum(k * s ** i for i, k in enumerate(N))
        d = sum(k * s ** i for i, k in enumerate(D))
        return G * abs(n) / abs(d)

    if sigma <= 0:
        return moden[:2], sigma, mp.inf, None, mp.inf
    # |p(iω)|² as a polynomial in x = ω², exactly.
    def betrag2(p):
        e = [0] * 3
        o = [0] * 3
        for i, k in enumerate(p):
            (e if i % 2 == 0 else o)[i // 2] += (-1) ** (i // 2) * k
        r = [mp.mpf(0)] * 6
        for i in range(3):
            for j in range(3):
                r[i + j] += e[i] * e[j]
                r[i + j + 1] += o[i] * o[j]
        return r
    n2, d2p = betrag2(N), betrag2(D)
    ab = lambda p: [i * p[i] for i in range(1, len(p))] + [0]
    def mul(a, b):
        r = [mp.mpf(0)] * (len(a) + len(b))
        for i, x in enumerate(a):
            for j, y in enumerate(b):
                r[i + j] += x * y
        return r
    st = [x - y for x, y in zip(mul(ab(n2), d2p), mul(n2, ab(d2p)))]
    while st and st[-1] == 0:
        st.pop()
    kandidaten = [mp.mpf(0)]
    if len(st) > 1:
        for w in mp.polyroots(list(reversed(st)), maxsteps=500, extraprec=3000):
            if abs(mp.im(w)) <= mp.mpf(10) ** -40 * abs(w) and mp.re(w) > 0:
                kandidaten.append(mp.re(w))
    hoehe, stelle = max((V(mp.sqrt(x)), mp.sqrt(x)) for x in kandidaten)
    # h2 = (1/ω1)·∫₀^∞ V² dω, split at the mode frequencies.
    om1 = mp.sqrt(c1 / m1)
    punkte = sorted(set([mp.mpf(0)] + [m[0] for m in moden if m] + [stelle])) + [mp.inf]
    h2 = mp.quad(lambda om: V(om) ** 2, punkte, maxdegree=12) / om1
    return moden[:2], sigma, hoehe, stelle, h2


def zahl(x):
    if x is None:
        return '-'
    if x == mp.inf:
        return 'inf'
    return mp.nstr(x, 20, min_fixed=-mp.inf, max_fixed=mp.inf) if False else mp.nstr(x, 20)


def main():
    args = sys.argv[1:]
    boden = bool(args) and args[0] == '--base'
    if boden:
        args = args[1:]
    modell = ['3', '27', '0', '1']
    if len(args) >= 4 and ',' not in args[0]:
        modell, args = args[:4], args[4:]
    for paar in args:
        c2, d2 = paar.split(',')
        moden, sigma, hoehe, stelle, h2 = kriterien(*modell, c2, d2, boden)
        werte = []
        for m in moden:
            werte += ['-', '-'] if m is None else [zahl(m[0]), zahl(m[1])]
        werte += [zahl(sigma), zahl(hoehe), zahl(stelle), zahl(h2)]
        print(c2, d2, *werte)


main()
