"""The tuned vibration absorber of one mode, from Python.

The same core as the programs vergleich and auslegung: a model from keyword
arguments, a dict or a TOML model file (``Model``), the criteria of any
coupling (``peak``, ``h2``, ``decay_rate``, ``modes``, ``criteria``,
``worst_peak``), the complex ``frequency_response`` on an array of
frequencies, the published ``rules``, the computed ``optima``, auslegung's
``optimum`` (robust to an uncertain structure frequency), vergleich's whole
table (``compare``), auslegung's ``design`` report, the ``design_charts`` and
verlauf's run (``free_vibration``).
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
    Row,
    Structure,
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
    "Row",
    "Structure",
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
    "worst_peak",
]
