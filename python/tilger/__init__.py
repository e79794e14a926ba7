"""The tuned vibration absorber of one mode, from Python.

The same core as the programs vergleich and auslegung: a model from keyword
arguments, a dict or a TOML model file (``Model``), the criteria of any
coupling (``peak``, ``h2``, ``decay_rate``, ``modes``, ``criteria``,
``worst_peak``), the complex ``frequency_response`` on an array of
frequencies, the published ``rules``, the computed ``optima``, auslegung's
``optimum`` (robust to an uncertain structure frequency), vergleich's whole
table (``compare``), auslegung's ``design`` report (a footbridge's too, as
the footbridge guideline asks: ``Footbridge``), the ``design_charts`` and
verlauf's run (``free_vibration``); the structure of many degrees of
freedom with absorbers (``StructureModel``, ``structure`` from NumPy
arrays): its modes, peak, h2, strokes, state-space form and design report;
either model's run under a load (``time_history``) and a record file
read as verlauf reads it (``read_record``).
SI units, frequencies in Hz where a name says so (``frequency_hz``),
circular frequencies in rad/s (``omega``). A bad value raises ValueError with
the programs' one-line message.
"""

from ._tilger import (
    Charts,
    Comparison,
    Criteria,
    Design,
    DesignReport,
    Footbridge,
    Model,
    Modes,
    Optima,
    Peak,
    Result,
    Row,
    Structure,
    StructureAbsorber,
    StructureCriteria,
    StructureDesign,
    StructureMode,
    StructureModel,
    StructureNorm,
    StructureReport,
    TimeHistory,
    TrafficClass,
    Tuning,
    compare,
    coupling,
    criteria,
    critical_pedestrians,
    decay_rate,
    design,
    design_charts,
    design_response,
    free_vibration,
    frequency_response,
    h2,
    modes,
    optima,
    optimum,
    peak,
    rules,
    worst_peak,
)
from ._tilger import _seconds_in_cpp  # noqa: F401 (for bench/zeitmessung.py)
from ._tilger import _one_mode_system, _read_record, _run_state_space


def _alte_namen(funktion, **neue):
    """funktion, refusing its keyword arguments' former names with a message
    naming the new ones (TypeError, as for any unknown keyword)."""
    import functools

    @functools.wraps(funktion)
    def aufruf(*args, **kwargs):
        for alt, neu in neue.items():
            if alt in kwargs:
                raise TypeError(f"{funktion.__name__}(): the keyword {alt} is named {neu} now")
        return funktion(*args, **kwargs)

    return aufruf


coupling = _alte_namen(coupling, f="frequency_ratio", zeta="damping_ratio")
design_response = _alte_namen(design_response, f="frequency_ratio", zeta="damping_ratio")
worst_peak = _alte_namen(worst_peak, band="uncertainty")


class Record(tuple):
    """A load record read by read_record: the pair (times, values), so that
    ``time_history(model, *record)`` runs it. times: s, strictly increasing;
    values: in unit, "m/s^2" for an .AT2 record (its g converted, 9.80665
    m/s^2), "" for two columns (the file's own: N as a force, m/s^2 as a
    ground acceleration)."""

    def __new__(cls, times, values, unit):
        record = super().__new__(cls, (times, values))
        record.unit = unit
        return record

    @property
    def times(self):
        """The sample times, s."""
        return self[0]

    @property
    def values(self):
        """The samples, in unit."""
        return self[1]

    def __repr__(self):
        return f"Record(times={self.times!r}, values={self.values!r}, unit={self.unit!r})"


def read_record(path):
    """A load record as verlauf --force/--ground-acceleration reads it: a file of
    two columns, time (s) and value, separated by blanks, tabs or a comma
    ('#' begins a comment), or a PEER NGA file whose name ends in .AT2 (its
    values in g, returned in m/s^2). Returns a Record, the pair (times,
    values) as NumPy arrays with its unit: ``time_history(model, *record)``.
    A file that cannot be read raises ValueError with verlauf's message
    (the file and its line)."""
    return Record(*_read_record(str(path)))


def _toml_zahl(name, wert):
    """A number in TOML's form: Python's shortest round-trip repr."""
    import math
    import numbers

    if isinstance(wert, bool) or not isinstance(wert, numbers.Real):
        raise ValueError(f"{name} = {wert!r}: expected a number")
    x = float(wert)
    if math.isnan(x):
        return "nan"
    if math.isinf(x):
        return "inf" if x > 0 else "-inf"
    return repr(x)


def _toml_wert(name, wert):
    import numpy as np

    if isinstance(wert, str):
        return '"' + wert.replace("\\", "\\\\").replace('"', '\\"') + '"'
    a = np.asarray(wert)
    if a.ndim == 0:
        if isinstance(wert, (int, np.integer)) and not isinstance(wert, bool):
            return str(int(wert))
        return _toml_zahl(name, wert)
    if a.ndim == 1:
        return "[" + ", ".join(_toml_zahl(name, x) for x in a.tolist()) + "]"
    if a.ndim == 2:
        return "[" + ", ".join(_toml_wert(name, z) for z in a) + "]"
    raise ValueError(f"{name}: expected a vector or a matrix, not {a.ndim} dimensions")


def structure(mass, stiffness=None, *, storey_stiffness=None, damping=None, damping_ratio=None,
              damping_model=None, absorbers=(), excitation=None, force_dof=None,
              response_dof=None, response="displacement", amplitude=None):
    """A structure of many degrees of freedom with absorbers from NumPy arrays (SI units).

    mass: kg, a vector (one per degree of freedom) or a diagonal matrix;
    stiffness: N/m, symmetric, or storey_stiffness (N/m, bottom up, a shear
    building); damping: N*s/m, symmetric, or damping_ratio with
    damping_model "rayleigh" (alpha*M + beta*K with that ratio in modes 1
    and 2) or "modal" (that ratio in every mode); absorbers: dicts with the
    keys of a model file's [[absorber]] (dof from 1, mass kg or mass_ratio,
    frequency Hz and damping_ratio or tune = RULE, mode from 1, spread);
    excitation "force" (N, on force_dof; a model file's default) or "base"
    (m/s^2, a ground acceleration); response_dof
    and response "displacement" | "acceleration" | "drift"; amplitude N or
    m/s^2. The same checks and messages as the model file's (ValueError).
    """
    import numpy as np

    m = np.asarray(mass, dtype=float)
    if m.ndim == 2:
        if m.shape[0] != m.shape[1] or np.count_nonzero(m - np.diag(np.diag(m))):
            raise ValueError("mass: expected a vector or a diagonal matrix")
        m = np.diag(m)
    zeilen = []
    for schluessel, wert in (("excitation", excitation), ("force_dof", force_dof),
                             ("response_dof", response_dof), ("response", response),
                             ("amplitude", amplitude)):
        if wert is not None:
            zeilen.append(f"{schluessel} = {_toml_wert(schluessel, wert)}")
    zeilen += ["[structure]", f"mass = {_toml_wert('mass', m)}"]
    for schluessel, wert in (("stiffness", stiffness), ("storey_stiffness", storey_stiffness),
                             ("damping", damping), ("damping_ratio", damping_ratio),
                             ("damping_model", damping_model)):
        if wert is not None:
            zeilen.append(f"{schluessel} = {_toml_wert(schluessel, wert)}")
    for i, t in enumerate(absorbers):
        if not isinstance(t, dict):
            raise ValueError(f"absorbers[{i}]: expected a dict of an [[absorber]]'s keys")
        zeilen.append("[[absorber]]")
        for schluessel, wert in t.items():
            zeilen.append(f"{schluessel} = {_toml_wert(str(schluessel), wert)}")
    return StructureModel.from_toml("\n".join(zeilen) + "\n", "<arrays>")

__all__ = [
    "Charts",
    "Comparison",
    "Criteria",
    "Design",
    "DesignReport",
    "Footbridge",
    "Model",
    "Modes",
    "Optima",
    "Peak",
    "Record",
    "Result",
    "Row",
    "Structure",
    "StructureAbsorber",
    "StructureCriteria",
    "StructureDesign",
    "StructureMode",
    "StructureModel",
    "StructureNorm",
    "StructureReport",
    "TimeHistory",
    "TrafficClass",
    "Tuning",
    "compare",
    "coupling",
    "criteria",
    "critical_pedestrians",
    "decay_rate",
    "design",
    "design_charts",
    "design_response",
    "free_vibration",
    "frequency_response",
    "h2",
    "modes",
    "optima",
    "optimum",
    "peak",
    "read_record",
    "rules",
    "structure",
    "time_history",
    "worst_peak",
]


def time_history(model, times=None, values=None, *, harmonic=None, h=0.005, steps=None,
                 duration=None, x0=None):
    """The run of a model under a load, by verlauf's fourth-order Runge-Kutta method.

    model: a Model (the one-mode structure with its absorber) or a
    StructureModel. The load drives the model's input, a force (N, on the
    main mass or on force_dof) or a ground acceleration (m/s^2, coordinates
    relative to the ground): a record, times (s, strictly increasing) and
    values, linear in between and zero outside, or harmonic = (amplitude,
    frequency in Hz), amplitude*sin(2*pi*f*t). h: the step (s), or "auto"
    to choose it as verlauf --step auto does; a step the model's modes
    cannot bear, one longer than the record's closest samples or one with
    fewer than 20 steps a period of the harmonic load is refused as verlauf
    refuses it. steps, or duration (s), not both; under a record without either, the
    record's last time and the free decay after it, until every mode has
    fallen to 1 % of its amplitude there (ln 100 over the slowest mode's
    decay rate; at most 10**6 steps of it, said in note). x0: the start
    state (q then q' of every dof, the absorbers' last; at rest where not
    given). Returns a Result with t (s), displacement
    (m), velocity (m/s), acceleration (absolute, m/s^2) as arrays of samples x
    dofs (the structure's dofs then the absorbers'; x1, x2 for the one-mode
    model), stroke (m, the absorber's displacement minus its dof's, verlauf's
    x2 - x1) as samples x absorbers, peak and rms: dicts of those names to
    arrays of each column's peak |y| and RMS over the samples, duration (s,
    the run's length), decay_time (s, the free decay after a record's end; inf
    where a mode does not decay, 0 for a harmonic load) and note: "" or what
    the run leaves out (a run that ends before the response has decayed, also
    warned as a RuntimeWarning). Releases
    the GIL during the run; a bad argument raises ValueError.
    """
    import numpy as np

    if isinstance(model, Model):
        model._check_coupling()
        a, b, c, d = _one_mode_system(model.m1, model.c1, model.d1, model.m2, model.c2,
                                      model.d2, model.excitation)
        zeilen = {"displacement": [0, 3], "velocity": [1, 4], "acceleration": [2, 5],
                  "stroke": [6]}
        einmodus = [model.m1, model.c1, model.d1, model.m2, model.c2, model.d2]
    elif isinstance(model, StructureModel):
        a, b, c, d = model._outputs()
        n = len(b) // 2
        zeilen = {"displacement": list(range(n)), "velocity": list(range(n, 2 * n)),
                  "acceleration": list(range(2 * n, 3 * n)),
                  "stroke": list(range(3 * n, len(d)))}
        einmodus = None
    else:
        raise ValueError("model: expected a Model or a StructureModel")
    # h, steps and duration are checked as the model file's keys are, with
    # their messages, and the run by verlauf's plan.
    t, y, spitze, effektiv, hinweis, abklingzeit = _run_state_space(
        a, b, c, d, None if x0 is None else np.asarray(x0, dtype=float),
        None if times is None else np.asarray(times, dtype=float),
        None if values is None else np.asarray(values, dtype=float),
        None if harmonic is None else tuple(float(w) for w in harmonic), h, steps, duration,
        einmodus)
    if hinweis:
        import warnings
        warnings.warn(hinweis, RuntimeWarning, stacklevel=2)
    werte = {"t": t}
    for name, spalten in zeilen.items():
        werte[name] = y[:, spalten]
    werte["peak"] = {name: spitze[spalten] for name, spalten in zeilen.items()}
    werte["rms"] = {name: effektiv[spalten] for name, spalten in zeilen.items()}
    werte["duration"] = float(t[-1])
    werte["decay_time"] = float(abklingzeit)
    werte["note"] = hinweis
    return Result(werte)
