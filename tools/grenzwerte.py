#!/usr/bin/env python3
"""The 50- to 60-digit values (mpmath) behind vergleich's tests of its limits,
computed independently of the C++ code:

    tools/grenzwerte.py rand       σ and the peak within 1e-11 … 1e-15 of the
                                   stability boundary (D2 < 0), the boundary by
                                   findroot on Routh–Hurwitz's determinant
    tools/grenzwerte.py doppel     the fastest decay's double root for d1 > 0:
                                   findroot on Δ = m1·m2·(s² + p·s + q)²
    tools/grenzwerte.py verstimmt  the worst peak within ±10 % of f1, golden
                                   section on the exact peak
    tools/grenzwerte.py winzig     peaks of couplings far below the main
                                   system's under ground acceleration
    tools/grenzwerte.py mehrfach   σ and the peak at and near a multiple root of
                                   Δ: the fastest-decay optima's pairs and pairs
                                   beside the exact double root, at 50 digits
    tools/grenzwerte.py kappen     σ, the peak and its ω of models whose root
                                   polish or peak refinement reached its cap
                                   with its last step below double's resolution

The peak of V is the largest of c1·|N/Δ| (force) or ω1²·|Nb/Δ| (base) at
ω = 0 and at the positive real roots of d|·|²/d(ω²), a polynomial found on
exact coefficients.
"""
import sys
from mpmath import mp, mpf, polyroots, sqrt, findroot

mp.dps = 60


def mal(a, b):
    c = [mpf(0)] * (len(a) + len(b) - 1)
    for i, x in enumerate(a):
        for j, y in enumerate(b):
            c[i + j] += x * y
    return c


def betragsquadrat(p):
    # |p(iω)|² as a polynomial in x = ω², coefficients from the constant up
    e, o = [mpf(0)] * 3, [mpf(0)] * 3
    for i, c in enumerate(p):
        (e if i % 2 == 0 else o)[i // 2] += (1 if (i // 2) % 2 == 0 else -1) * c
    ee, oo = mal(e, e), [mpf(0)] + mal(o, o)
    n = max(len(ee), len(oo))
    return [(ee[i] if i < len(ee) else 0) + (oo[i] if i < len(oo) else 0) for i in range(n)]


def wert(p, x):
    return sum(c * x**i for i, c in enumerate(p))


def ableitung(p):
    return [i * p[i] for i in range(1, len(p))]


def delta(m1, c1, d1, m2, c2, d2):
    return [c1 * c2, d1 * c2 + c1 * d2, m1 * c2 + m2 * (c1 + c2) + d1 * d2,
            m1 * d2 + m2 * (d1 + d2), m1 * m2]


def spitze(m1, c1, d1, m2, c2, d2, base=False):
    m1, c1, d1, m2, c2, d2 = map(mpf, (m1, c1, d1, m2, c2, d2))
    zaehler = [c2, d2, m2] if not base else [(m1 + m2) * c2, (m1 + m2) * d2, m1 * m2]
    g = c1 if not base else c1 / m1
    n, d = betragsquadrat(zaehler), betragsquadrat(delta(m1, c1, d1, m2, c2, d2))
    a = mal(ableitung(n) + [0], d) + [0] * 3
    b = mal(n, ableitung(d) + [0]) + [0] * 3
    st = [x - y for x, y in zip(a, b)]
    while st and st[-1] == 0:
        st.pop()
    stellen = [mpf(0)] + [r.real for r in polyroots(st[::-1], maxsteps=800, extraprec=800)
                          if abs(r.imag) < mpf(10)**-20 and r.real > 0]
    return max((g * sqrt(wert(n, x) / wert(d, x)), sqrt(x)) for x in stellen)


def sigma(m1, c1, d1, m2, c2, d2):
    k = delta(*map(mpf, (m1, c1, d1, m2, c2, d2)))
    return min(-r.real for r in polyroots(k[::-1], maxsteps=800, extraprec=800))


def rand():
    modelle = [(350, 1.2e6, 4098.78, 6.90956, 22781.552725336784),
               (0.01, 5, 0.0172623, 0.000580034, 0.23318029024072984),
               (3, 27, 0.5, 1, 5.0), (3, 27, 2, 1, 13.0), (1, 1, 0.02, 0.05, 0.045),
               (1, 1, 0.1, 0.02, 0.02), (100, 1e4, 50, 5, 480.0)]
    for m in modelle:
        M = [mpf(x) for x in m]

        def hurwitz(d2):
            a0, a1, a2, a3, a4 = delta(*M, d2)
            return a1 * (a2 * a3 - a1 * a4) - a0 * a3 * a3
        gitter = [-M[2] * k / 400 for k in range(401)]
        werte = [hurwitz(x) for x in gitter]
        klammer = next((gitter[i + 1], gitter[i]) for i in range(400)
                       if werte[i] * werte[i + 1] < 0)
        grenze = findroot(hurwitz, klammer, solver='anderson')
        for k in range(11, 16):
            d2 = float(grenze * (1 - mpf(10)**-k))
            print(*m, repr(d2), mp.nstr(sigma(*m, d2), 20), mp.nstr(spitze(*m, d2)[0], 20))


def doppel():
    for m in [(3, 27, 2, 1), (1, 1, 0.02, 0.05), (350, 1.2e6, 4098.78, 6.90956), (3, 27, 0.3, 1)]:
        m1, c1, d1, m2 = (mpf(float(x)) for x in m)

        def gleichungen(c2, d2, p, q):
            k = delta(m1, c1, d1, m2, c2, d2)
            return [k[3] / k[4] - 2 * p, k[2] / k[4] - (p * p + 2 * q), k[1] / k[4] - 2 * p * q,
                    k[0] / k[4] - q * q]
        w, mu = sqrt(c1 / m1), m2 / m1
        f, z = 1 / (1 + mu), sqrt(mu / (1 + mu))
        c2, d2, p, q = findroot(gleichungen, (m2 * (f * w)**2, 2 * z * m2 * f * w, 2 * z * f * w,
                                             (f * w)**2))
        print(*m, mp.nstr(c2, 20), mp.nstr(d2, 20), 'sigma', mp.nstr(p / 2, 20))


def verstimmt():
    for c2, d2 in [(3.5, 0.15), (4.5, 0.09)]:
        def f(r):
            return spitze(3, 27 * r * r, 0.1 * r, 1, c2, d2)[0] * 1  # over F/c1 of the model
        rs = [mpf(0.9) + mpf(0.2) * k / 400 for k in range(401)]
        werte = [f(r) for r in rs]
        k = max(range(401), key=lambda i: werte[i])
        a, b = rs[max(k - 1, 0)], rs[min(k + 1, 400)]
        g = (sqrt(5) - 1) / 2
        for _ in range(120):
            x1, x2 = b - g * (b - a), a + g * (b - a)
            if f(x1) < f(x2):
                a = x1
            else:
                b = x2
        print(c2, d2, mp.nstr(f((a + b) / 2), 20), 'at factor', mp.nstr((a + b) / 2, 10))


def winzig():
    mp.dps = 120
    for p in [1e-20, 1e-45]:
        print(p, mp.nstr(spitze(1, 1, 0.029, 0.005, p, p, base=True)[0], 15))
    # Below these the stationary polynomial's roots span more orders than
    # polyroots converges over: |G| at 800 digits, at the absorber's own
    # frequency ωa = √(C2/m2) for (1e-308, 1e-308) (at 1e-20 that value lies
    # 4e-14 below the peak above), and for (denorm_min, 0), whose resonance is
    # narrower than 1e-300 in ω/ωa, the largest over a scan 1 ± m·10^-e: a
    # lower bound of the peak, beyond the range of double.
    mp.dps = 800

    def betrag(c2, d2, t):
        m1, c1, d1, m2 = mpf(1), mpf(1), mpf('0.029'), mpf('0.005')
        s = 1j * sqrt(c2 / m2) * t
        a11 = m1 * s * s + d1 * s + c1 + c2 + d2 * s
        a12 = -(c2 + d2 * s)
        a22 = m2 * s * s + c2 + d2 * s
        return abs((-m1 * a22 + a12 * m2) / (a11 * a22 - a12 * a12))
    print(1e-308, mp.nstr(betrag(mpf('1e-308'), mpf('1e-308'), 1), 15))
    print('5e-324, 0 at least', mp.nstr(max(
        betrag(mpf(5e-324), mpf(0), 1 + v * m * mpf(10)**-e)
        for e in range(150, 340) for v in (1, -1) for m in (1, 2, 5)), 15))


def mehrfach():
    mp.dps = 50
    # (m1, c1, d1, m2, c2, d2, base): the pairs vergleich prints as
    # optimum-decay (shortest doubles), and pairs a hair off the default
    # model's exact double root (5.0625, 2.25)
    faelle = [(3, 27, 0, 1, 5.0625, 2.25, False),
              (3, 27, 0, 1, 5.0625, 2.25, True),
              (3, 27, 0, 1, 5.0625, 2.2500000001, False),
              (3, 27, 0, 1, 5.0625, 2.24999999, False),
              (3, 27, 0, 1, 5.06250000001, 2.25, False),
              (3, 27, 2, 1, 4.5131486361981485, 2.4686286494387106, False),
              (3, 27, 0.3, 1, 4.978467845320551, 2.286796813955402, True),
              (3, 27, 20, 1, 54.21442587072159, 11.844644569284718, False),
              (20000, 3158273.4083485943, 2513.274122871834, 400, 60627.69002322486,
               1427.4094238144141, False),
              (20000, 3158273.0, 10053.1, 1000, 141984.591828933, 5653.39243501175, True),
              (1, 1, 0.02, 0.05, 0.04515375041778441, 0.02164136514876747, False)]
    for f in faelle:
        m = f[:6]
        print('{%s, %s, %s, %s, %s, %s, %s, %s, %s},' % (
            *(repr(float(x)) for x in m), 'true' if f[6] else 'false',
            mp.nstr(sigma(*m), 20), mp.nstr(spitze(*m, base=f[6])[0], 20)))


def kappen():
    mp.dps = 60
    # (m1, c1, d1, m2, c2, d2, base): random stable models on which the
    # polish of a root, the peak's Newton refinement or both ran into their
    # caps with steps of a few eps of long double left
    faelle = [(0.3915880028521076, 0.023686902534628271, 0, 0.00092719419099761334,
               4.3716133290577763e-06, 1.0137711536252469e-07, True),
              (0.14731149008639463, 16.608174660561232, 0, 0.0022310952430738794,
               7.7770866842612696, 1.1125291849308834e-06, False),
              (0.28010497677576046, 19.297134767972956, 0, 0.007837979352524985,
               1.4114962446499633, 0.025431824800329402, True),
              (0.0036972604492447195, 2.3405617025713482e-05, 0, 7.7099461793861128e-05,
               2.9144715465639953e-06, 9.1905479575268144e-06, False),
              (0.039791043169099198, 0.11617566399066037, 2.5435175745848118e-05,
               0.00022159981421617441, 0.006027571139150186, 0.00064932538277236997, False),
              (469.20001018288929, 2118.9120795362596, 0, 22.350527399307587,
               2980.448232580944, 161.41848215586609, True)]
    for f in faelle:
        m = f[:6]
        h, w = spitze(*m, base=f[6])
        print('{%s, %s, %s, %s, %s, %s, %s, %s, %s, %s},' % (
            *(repr(float(x)) for x in m), 'true' if f[6] else 'false',
            mp.nstr(sigma(*m), 20), mp.nstr(h, 20), mp.nstr(w, 20)))


if __name__ == '__main__':
    {'rand': rand, 'doppel': doppel, 'verstimmt': verstimmt, 'winzig': winzig,
     'mehrfach': mehrfach, 'kappen': kappen}[sys.argv[1]]()
