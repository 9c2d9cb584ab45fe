# The elementary functions of the C library (logarithms, exponentials, powers, trigonometric and
# hyperbolic functions and their inverses, in any precision) that no computing floor may call:
# their last bits differ between C libraries and processors, and the number system has its own for
# the ones the program needs. One list, read by the check of the sources (check_extended_only) and
# by the check of the built libraries (check_own_elementary_functions).
set(kmscale_elementary_functions
  log log2 log10 log1p logb exp exp2 expm1 exp10 pow sin cos tan sincos asin acos atan atan2 sinh cosh
  tanh asinh acosh atanh cbrt hypot lgamma tgamma erf erfc)
