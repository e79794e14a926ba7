"""The tuned vibration absorber of one mode, from Python.

The same core as the programs vergleich and auslegung: a model from keyword
arguments, a dict or a TOML model file (``Model``), the criteria of any
coupling (``peak``, ``h2``, ``decay_rate``, ``modes``, ``criteria``,
``worst_peak``), the complex ``frequency_response`` on an array of
frequencies, the published ``rules``, the computed ``optima``, auslegung's
``optimum`` (robust to an uncertain structure frequency), vergleich's whole
table (``compare``), auslegung's ``design`` report, the ``design_charts`` and
verlauf's run (``free_vibration``); the structure of many degrees of
freedom with absorbers (``StructureModel``, ``structure`` from NumPy
arrays): its modes, peak, h2, strokes, state-space form and design report.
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
    Model,
    Modes,
    Optima,
    Peak,
    Result,
    Row,
    Structure,
    StructureModel,
    TimeHistory,
    Tuning,
    compare,
    coupling,
    criteria,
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
              damping_model=None, absorbers=(), excitation="base", force_dof=None,
              response_dof=None, response="displacement", amplitude=None):
    """A structure of many degrees of freedom with absorbers from NumPy arrays (SI units).

    mass: kg, a vector (one per degree of freedom) or a diagonal matrix;
    stiffness: N/m, symmetric, or storey_stiffness (N/m, bottom up, a shear
    building); damping: N*s/m, symmetric, or damping_ratio with
    damping_model "rayleigh" (alpha*M + beta*K with that ratio in modes 1
    and 2) or "modal" (that ratio in every mode); absorbers: dicts with the
    keys of a model file's [[absorber]] (dof from 1, mass kg or mass_ratio,
    frequency Hz and damping_ratio or tune = RULE, mode from 1, spread);
    excitation "base" (m/s^2) or "force" (N) with force_dof; response_dof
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
    "Model",
    "Modes",
    "Optima",
    "Peak",
    "Result",
    "Row",
    "Structure",
    "StructureModel",
    "TimeHistory",
    "Tuning",
    "compare",
    "coupling",
    "criteria",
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
    "rules",
    "structure",
    "worst_peak",
]
