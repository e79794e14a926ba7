# Type stub of the module tilger, so that editors and type checkers know its
# names. Units as in the docstrings: SI, frequencies in Hz where a name says
# so, circular frequencies (omega) in rad/s.
from typing import Any, Dict, List, Literal, Mapping, Optional, Sequence, Tuple, Union

import numpy as np
import numpy.typing as npt

Wert = Union[float, int, str]

class Model:
    def __init__(self, **values: Wert) -> None: ...
    @staticmethod
    def from_dict(values: Mapping[str, Wert]) -> Model: ...
    @staticmethod
    def from_file(path: str, **overrides: Wert) -> Model: ...
    @staticmethod
    def from_toml(text: str, name: str = "<toml>", **overrides: Wert) -> Model: ...
    def replace(self, **values: Wert) -> Model: ...
    def to_dict(self) -> Dict[str, Any]: ...
    @property
    def m1(self) -> float: ...
    @property
    def c1(self) -> float: ...
    @property
    def d1(self) -> float: ...
    @property
    def m2(self) -> float: ...
    @property
    def c2(self) -> Optional[float]: ...
    @property
    def d2(self) -> Optional[float]: ...
    @property
    def mass(self) -> float: ...
    @property
    def omega1(self) -> float: ...
    @property
    def frequency(self) -> float: ...
    @property
    def damping_ratio(self) -> float: ...
    @property
    def mass_ratio(self) -> float: ...
    @property
    def excitation(self) -> str: ...
    @property
    def amplitude(self) -> float: ...
    @property
    def uncertainty(self) -> float: ...
    @property
    def response(self) -> str: ...
    @property
    def limit(self) -> Optional[float]: ...
    @property
    def x1(self) -> float: ...
    @property
    def v1(self) -> float: ...
    @property
    def h(self) -> float: ...
    @property
    def steps(self) -> int: ...
    @property
    def iterations(self) -> int: ...
    @property
    def search_step(self) -> float: ...

class Peak:
    value: float
    omega: float
    frequency_hz: float
    def to_dict(self) -> Dict[str, Any]: ...

class Modes:
    omega: npt.NDArray[np.float64]
    damping_ratio: npt.NDArray[np.float64]
    decay_rate: float
    def to_dict(self) -> Dict[str, Any]: ...

class Criteria:
    peak: float
    h2: float
    decay_rate: float
    def to_dict(self) -> Dict[str, Any]: ...

class Tuning:
    name: str
    label: str
    frequency_ratio: float
    damping_ratio: float
    c2: float
    d2: float
    remark: str
    def to_dict(self) -> Dict[str, Any]: ...

class Optima:
    peak: Tuning
    h2: Tuning
    decay: Tuning
    def to_dict(self) -> Dict[str, Any]: ...

class Row:
    name: str
    label: str
    c2: float
    d2: float
    frequency_ratio: float
    damping_ratio: float
    mode1_omega: float
    mode1_zeta: float
    mode2_omega: float
    mode2_zeta: float
    decay_rate: float
    peak: float
    peak_omega: float
    h2: float
    figure: float
    peak_vs_best: float
    h2_vs_best: float
    decay_vs_best: float
    peak_f1_pm10: float
    remark: str
    def to_dict(self) -> Dict[str, Any]: ...

class Comparison:
    rows: List[Row]
    path: npt.NDArray[np.float64]
    def row(self, name: str) -> Row: ...
    def to_dict(self) -> Dict[str, Any]: ...

class Design:
    name: str
    label: str
    m2: float
    mass_ratio: float
    frequency_hz: float
    frequency_ratio: float
    damping_ratio: float
    c2: float
    d2: float
    peak_displacement: float
    peak_displacement_hz: float
    peak_acceleration: float
    peak_acceleration_hz: float
    peak_stroke: float
    peak_spring_force: float
    peak_damper_force: float
    worst_displacement: float
    worst_displacement_frequency_factor: float
    worst_acceleration: float
    worst_acceleration_frequency_factor: float
    worst_stroke: float
    worst_spring_force: float
    worst_damper_force: float
    comfort_class: Optional[str]
    worst_comfort_class: Optional[str]
    def to_dict(self) -> Dict[str, Any]: ...

class TrafficClass:
    traffic_class: str
    pedestrians: float
    n_equivalent: float
    peak_acceleration: float
    comfort_class: str
    def to_dict(self) -> Dict[str, Any]: ...

class Footbridge:
    direction: str
    deck_area: float
    mean_abs_shape: float
    mean_square_shape: float
    traffic_class: Optional[str]
    pedestrian_density: float
    pedestrians: float
    n_equivalent: float
    load_per_pedestrian: float
    modal_force: float
    load_model: str
    psi: List[Tuple[float, float]]
    psi_table: str
    crowd_mass: float
    crowd_mass_significant: bool
    classes: List[TrafficClass]
    comfort_class: Optional[str]
    comfort_limit: Optional[float]
    meets_comfort_class: Optional[bool]
    recommended_comfort_class: str
    critical_pedestrians: Optional[Dict[str, Any]]
    static_sag: Optional[float]
    def traffic_class_row(self, name: str) -> TrafficClass: ...
    def to_dict(self) -> Dict[str, Any]: ...

class Structure:
    mass: float
    c1: float
    d1: float
    frequency: float
    damping_ratio: float
    def to_dict(self) -> Dict[str, Any]: ...

class DesignReport:
    structure: Structure
    excitation: str
    amplitude: float
    uncertainty: float
    response: str
    bare: Design
    designs: List[Design]
    recommended: str
    on_search_bound: List[str]
    beats_bare: bool
    rules_left_out: List[str]
    limit: Optional[float]
    meets_limit: Optional[bool]
    least_mass_ratio: Optional[float]
    least_mass_design: Optional[Design]
    least_mass_below_range: Optional[bool]
    footbridge: Optional[Footbridge]
    def design(self, name: str) -> Design: ...
    def to_dict(self) -> Dict[str, Any]: ...

class TimeHistory:
    t: npt.NDArray[np.float64]
    x1: npt.NDArray[np.float64]
    v1: npt.NDArray[np.float64]
    x2: npt.NDArray[np.float64]
    v2: npt.NDArray[np.float64]
    def to_dict(self) -> Dict[str, Any]: ...

class Charts:
    excitation: str
    mass_ratio: npt.NDArray[np.float64]
    damping_ratio: npt.NDArray[np.float64]
    names: List[str]
    values: Dict[str, Dict[str, npt.NDArray[np.float64]]]
    def to_dict(self) -> Dict[str, Any]: ...

def critical_pedestrians(model: Model, frequency_ratio: Optional[float] = None,
                         damping_ratio: Optional[float] = None) -> float: ...
def peak(model: Model, c2: Optional[float] = None, d2: Optional[float] = None,
         excitation: Optional[str] = None) -> Peak: ...
def h2(model: Model, c2: Optional[float] = None, d2: Optional[float] = None,
       excitation: Optional[str] = None) -> float: ...
def decay_rate(model: Model, c2: Optional[float] = None, d2: Optional[float] = None) -> float: ...
def criteria(model: Model, c2: Optional[float] = None, d2: Optional[float] = None,
             excitation: Optional[str] = None) -> Criteria: ...
def modes(model: Model, c2: Optional[float] = None, d2: Optional[float] = None) -> Modes: ...
def worst_peak(model: Model, c2: Optional[float] = None, d2: Optional[float] = None,
               excitation: Optional[str] = None, uncertainty: float = 0.1) -> float: ...
def frequency_response(model: Model, omega: npt.ArrayLike, c2: Optional[float] = None,
                       d2: Optional[float] = None,
                       excitation: Optional[str] = None) -> npt.NDArray[np.complex128]: ...
def coupling(model: Model, frequency_ratio: float,
             damping_ratio: float) -> Tuple[float, float]: ...
def rules(model: Model, excitation: Optional[str] = None) -> List[Tuning]: ...
def optima(model: Model, excitation: Optional[str] = None) -> Optima: ...
def optimum(model: Model, robust: bool = True) -> Tuning: ...
def compare(model: Model, pairs: Sequence[Tuple[float, float]] = ...) -> Comparison: ...
def design(model: Model) -> DesignReport: ...
def design_charts(excitation: str = "force", threads: int = 0, n_mu: int = 60) -> Charts: ...
def design_response(model: Model, frequency_hz: npt.ArrayLike, quantity: str = "displacement",
                    frequency_ratio: Optional[float] = None,
                    damping_ratio: Optional[float] = None,
                    r: float = 1.0) -> npt.NDArray[np.float64]: ...
def free_vibration(model: Model, c2: Optional[float] = None,
                   d2: Optional[float] = None) -> TimeHistory: ...
class Result:
    def __init__(self, values: Dict[str, Any]) -> None: ...
    def __getattr__(self, name: str) -> Any: ...
    def __getitem__(self, key: str) -> Any: ...
    def __contains__(self, key: str) -> bool: ...
    def keys(self) -> Any: ...
    def get(self, key: str, default: Any = None) -> Any: ...
    def to_dict(self) -> Dict[str, Any]: ...

class StructureNorm(Result):
    value: float
    error: float
    status: str
    omega: float          # a peak's only, rad/s
    frequency_hz: float   # a peak's only, Hz

class StructureCriteria(Result):
    peak: StructureNorm
    h2: StructureNorm
    stroke_peaks: List[StructureNorm]

class StructureMode(Result):
    frequency_hz: float
    damping_ratio: float
    modal_mass: float     # the bare modes' only, kg (inf at a node of the response's dof)
    participation: float  # the bare modes' only
    modal_mass_status: str  # only where modal_mass is inf: "a node at the response's dof"

class StructureAbsorber(Result):
    dof: int
    mass: float
    frequency_hz: float
    damping_ratio: float
    spring: float
    damper: float
    peak_stroke: Optional[float]

class StructureDesign(Result):
    name: str
    modes: List[StructureMode]
    # The peak of the report's response (one of the three) and its frequency, Hz.
    peak_displacement: Optional[float]
    peak_displacement_hz: Optional[float]
    peak_acceleration: Optional[float]
    peak_acceleration_hz: Optional[float]
    peak_drift: Optional[float]
    peak_drift_hz: Optional[float]
    h2: Optional[float]
    absorbers: List[StructureAbsorber]

class StructureReport(Result):
    excitation: str
    response: str
    response_dof: int
    amplitude: float
    structure: Result
    bare: StructureDesign
    designs: List[StructureDesign]
    left_out: List[Result]
    # Where the structure has absorbers: the searches' bounds, each [low, high]
    # (frequency_hz in Hz, damping_ratio, band_width), the designs with an
    # absorber on one, and whether optimum-peak-joint lowers the bare peak.
    search_bounds: Result
    on_search_bound: List[str]
    beats_bare: bool

class Record(Tuple[npt.NDArray[np.float64], npt.NDArray[np.float64]]):
    unit: str
    @property
    def times(self) -> npt.NDArray[np.float64]: ...
    @property
    def values(self) -> npt.NDArray[np.float64]: ...

def read_record(path: str) -> Record: ...

class StructureModel:
    @staticmethod
    def from_toml(text: str, name: str = "<toml>") -> StructureModel: ...
    @staticmethod
    def from_file(path: str) -> StructureModel: ...
    @property
    def mass(self) -> npt.NDArray[np.float64]: ...
    @property
    def stiffness(self) -> npt.NDArray[np.float64]: ...
    @property
    def damping(self) -> npt.NDArray[np.float64]: ...
    @property
    def absorbers(self) -> List[Result]: ...
    def bare_modes(self, reference_dof: Optional[int] = None) -> List[Result]: ...
    def modes(self) -> List[Result]: ...
    def criteria(self) -> StructureCriteria: ...
    def state_space(self, output: str = "displacement", index: Optional[int] = None
                    ) -> Tuple[npt.NDArray[np.float64], npt.NDArray[np.float64],
                               npt.NDArray[np.float64], float]: ...
    def design(self) -> StructureReport: ...

def structure(mass: npt.ArrayLike, stiffness: Optional[npt.ArrayLike] = None, *,
              storey_stiffness: Optional[npt.ArrayLike] = None,
              damping: Optional[npt.ArrayLike] = None, damping_ratio: Optional[float] = None,
              damping_model: Optional[str] = None,
              absorbers: Sequence[Mapping[str, Wert]] = (), excitation: Optional[str] = None,
              force_dof: Optional[int] = None, response_dof: Optional[int] = None,
              response: str = "displacement",
              amplitude: Optional[float] = None) -> StructureModel: ...
def time_history(model: Union[Model, StructureModel], times: Optional[npt.ArrayLike] = None,
                 values: Optional[npt.ArrayLike] = None, *,
                 harmonic: Optional[Tuple[float, float]] = None,
                 h: Union[float, Literal["auto"]] = 0.005,
                 steps: Optional[int] = None, duration: Optional[float] = None,
                 x0: Optional[npt.ArrayLike] = None) -> Result: ...
def _seconds_in_cpp(what: str, model: Model, repeat: int = 10000, points: int = 10000) -> float: ...
