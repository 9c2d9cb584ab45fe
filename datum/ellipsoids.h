// The ellipsoids that a sheet can be computed on exactly, and the texts that name them.
//
// Each is given by its two defining constants, a and 1/f, exactly as its defining document writes
// them (GRS 80 defines J2 instead of f; its 1/f is the one derived in that document).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "arithmetic/extended.h"

namespace kmscale {

// An ellipsoid by its defining constants, each the extended value nearest to the decimal that
// defines it.
struct EllipsoidDefinition {
  std::string name;                // as the outputs show it; empty for one given by its constants
  Extended a = 0;                  // semi-major axis, metres
  Extended f = 0;                  // flattening
  Extended inverseFlattening = 0;  // 1/f as defined (or, for a given f, computed); 0 for a sphere
};

// One of the ellipsoids known by name.
struct NamedEllipsoid {
  const char* key;             // the name on the command line
  const char* name;            // the name the outputs show
  Extended a;                  // semi-major axis, metres
  Extended inverseFlattening;  // 1/f
  const char* source;          // where the two constants are defined
};

inline constexpr NamedEllipsoid kNamedEllipsoids[] = {
    {"krasovsky-exact", "Krasovsky 1940", 6378245, 298.3_ext,
     "F. N. Krasovsky and A. A. Izotov, 1940, adopted for the USSR in 1946 (SK-42, SK-95); "
     "EPSG ellipsoid 7024"},
    {"wgs84", "WGS 84", 6378137, 298.257223563_ext,
     "NIMA TR8350.2, Department of Defense World Geodetic System 1984, 3rd edition (2000), "
     "table 3.1"},
    {"gsk2011", "GSK-2011", 6378136.5_ext, 298.2564151_ext,
     "decree No. 1463 of the Government of the Russian Federation, 28 December 2012"},
    {"pz90.11", "PZ-90.11", 6378136, 298.25784_ext,
     "Parametry Zemli 1990 (PZ-90.11) reference document, Military Topographic Directorate of the "
     "General Staff, 2014; decree No. 1463 of 28 December 2012"},
    {"grs80", "GRS 80", 6378137, 298.257222101_ext,
     "H. Moritz, Geodetic Reference System 1980, Bulletin Géodésique 54 (1980), 1/f as derived "
     "there from J2"},
};

// The name of the default: the classical series on the Krasovsky ellipsoid, not an exact one.
inline constexpr const char* kClassicalSeriesKey = "krasovsky";

// What --ellipsoid and --compare name.
struct EllipsoidChoice {
  std::optional<EllipsoidDefinition> exact;  // none: the classical series on Krasovsky
};

// The flattest ellipsoid that may be given: f = 0.01 (1/f = 100), the bound up to which the exact
// ellipsoid's series in the third flattening are exact to extended precision
// (datum/meridian_series.h). Every ellipsoid of the Earth (1/f about 290 to 310) and the sphere lie
// well inside it.
inline constexpr Extended kMinInverseFlattening = 100;
inline constexpr Extended kMaxFlattening = 1 / kMinInverseFlattening;

// The choice that a text names: "krasovsky", a key of kNamedEllipsoids, or "a=A,f=F" or
// "a=A,rf=RF" in either order, the numbers written as C writes them (full stop, optional
// exponent), with A > 0 metres, 0 ≤ F ≤ kMaxFlattening and RF ≥ kMinInverseFlattening. A number is
// read to the extended value nearest to it.
// Examples: "wgs84"; "a=6378137,rf=298.257223563"; "rf=299.1528128,a=6377397.155";
// "a=6371000,f=0" (a sphere).
// Nothing for any other text, with the reason in `problem`: an unknown name, a key other than a, f
// and rf, a key given twice or missing, a number that is not one or not finite in double (beyond
// its range either way, 1e309 or 1e-400, with a message of its own), A ≤ 0,
// F outside 0 ≤ F ≤ kMaxFlattening, RF below kMinInverseFlattening.
std::optional<EllipsoidChoice> ReadEllipsoidChoice(std::string_view text, std::string& problem);

// "krasovsky, krasovsky-exact, wgs84, …": every name that ReadEllipsoidChoice takes, in order.
std::string EllipsoidKeys();

}  // namespace kmscale
