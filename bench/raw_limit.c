/* The limit kmscale-cli's report is measured against (scripts/bench.sh): the rows of the large
   sheet (1:20000, 0° to 80°, the default longitudes and main parallel) with the same series, in the
   same order of operations, on plain long double with the C library's sinl, cosl and logl, each
   row printed with fprintf into the file named by the only argument. No checks, no fault
   handling, no decimal mark, no conversion of the text: as fast as the arithmetic and printf. */
#include <math.h>
#include <stdio.h>

static const long double kSecondsPerRadian = 0xC96E333396365396p-46L;
static const long double kRadiansPerDegree = 0x8EFA351294E9C8AEp-69L;
static const long double kPi = 3.14159265358979323846264338327950288L;

static long double PrimeVerticalRadius(long double q) {
  return 6399698.902L - q * (21562.267L - q * (108.973L - 0.612L * q));
}

/* x on the axial meridian itself, where the longitude difference is zero. */
static long double FrameX(long double B) {
  const long double Br = B * kRadiansPerDegree;
  const long double sinBr = sinl(Br);
  const long double cosBr = cosl(Br);
  const long double q = cosBr * cosBr;
  const long double N = PrimeVerticalRadius(q);
  const long double a0 = 32140.404L - q * (135.3302L - q * (0.7092L - 0.004L * q));
  const long double l = 0;
  const long double Bs = B * 3600;
  const long double T = a0 - ((l * l) * 0.5L) * N;
  return (6367558.4969L * Bs) / kSecondsPerRadian - (T * sinBr) * cosBr;
}

static long double Latitude(long double x, long double y) {
  const long double yp = y - 500000;
  const long double betaS = (x / 6367558.4969L) * kSecondsPerRadian;
  const long double beta = (betaS / 3600) * kRadiansPerDegree;
  const long double sinBeta = sinl(beta);
  const long double cosBeta = cosl(beta);
  const long double p = cosBeta * cosBeta;
  const long double BxS =
      ((((50221746 + p * (293622 + p * (2350 + 22 * p))) * 1e-10L) * sinBeta) * cosBeta) *
          kSecondsPerRadian +
      betaS;
  const long double Bx = (BxS / 3600) * kRadiansPerDegree;
  const long double sinBx = sinl(Bx);
  const long double cosBx = cosl(Bx);
  const long double r = cosBx * cosBx;
  const long double Nx = PrimeVerticalRadius(r);
  const long double b2 = (sinBx * (0.5L + 0.003369L * r)) * cosBx;
  const long double b4 = 0.25L + r * (0.16161L + 0.00562L * r);
  const long double z = yp / (cosBx * Nx);
  const long double Bs =
      BxS - (((z * z) * (1 - (z * z) * (b4 - 0.12L * (z * z)))) * b2) * kSecondsPerRadian;
  return Bs / 3600;
}

static long double MeridionalParts(long double B) {
  const long double phi = B * kRadiansPerDegree;
  const long double Q = 45 * kRadiansPerDegree;
  const long double h = phi / 2 + Q;
  const long double t = sinl(h) / cosl(h);
  const long double lg = logl(t) * 0.434294482183L;
  const long double E =
      ((29117.96728L * sinl(phi) - 16.29615L * sinl(3 * phi)) + 0.016416L * sinl(5 * phi)) -
      0.00002L * sinl(7 * phi);
  return (lg - E * 1e-7L) * 7915.70447L;
}

static long double ParallelRadius(long double latitude) {
  const long double a = 6378.245L;
  const long double b = 6356.863019L;
  const long double phi0 = latitude * kRadiansPerDegree;
  const long double t = sinl(phi0) / cosl(phi0);
  const long double q = ((b * b) * t) / (a * a);
  return sqrtl(((b * b) * (a * a)) / ((b * b) + (a * a) * (q * q)));
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s OUTPUT-FILE\n", argv[0]);
    return 2;
  }
  FILE* out = fopen(argv[1], "w");
  if (!out) return 1;
  const long double south = 0, north = 80, west = 148 + 55.0L / 60, east = 152 + 20.0L / 60,
                    parallel = 52;
  const long double step = 0.1L;
  const long double southX = FrameX(south), northX = FrameX(north);
  const long double southParts = MeridionalParts(south), northParts = MeridionalParts(north);
  const long double unit = (((ParallelRadius(parallel) * 2) * kPi) / 21600) * 1000000 / 20000;
  const long double height = ((northParts - southParts) * unit) / 10;
  fprintf(out, "%.3Lf %.3Lf %.15Lg\n\n", (((east - west) * 60) * unit) / 10, height, unit / 10);
  fprintf(out, "0 0 | %.3Lf | 0.000 | %.3Lf |\n", southParts, height);
  for (long double km = truncl(truncl(southX) / 1000) + step; northX > km * 1000; km += step) {
    const long double parts = MeridionalParts(Latitude(km * 1000, 500000));
    const long double fromSouth = ((parts - southParts) * unit) / 10;
    fprintf(out, "%.15Lg   | %.3Lf |        %.3Lf       |      %.3Lf       |\n", km, parts,
            fromSouth, height - fromSouth);
  }
  fprintf(out, "80 0 | %.3Lf | %.3Lf | 0.000 |\n", northParts, height);
  return fclose(out) == 0 ? 0 : 1;
}
