#pragma once

// A system of first-order ordinary differential equations y' = f(y) with a
// fixed number of equations. The right-hand side is answered one component at
// a time; the models here are autonomous, so no time is passed.
class Modell {
  public:
    explicit Modell(int n) : anzahlGleichungen(n) {}

    int holeAnzahlGleichungen() const { return anzahlGleichungen; }

    // Component i of f(y).
    //   y: state vector of holeAnzahlGleichungen() doubles; is not modified.
    //   i: component index; an index outside 0..n-1 yields 0.0 and reads nothing.
    virtual double rechteSeite(const double* y, int i) const = 0;

  protected:
    // Models are never destroyed through a Modell pointer.
    ~Modell() = default;
    Modell(const Modell&) = default;
    Modell& operator=(const Modell&) = default;

  private:
    int anzahlGleichungen;
};
