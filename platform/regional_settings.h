// The user's regional settings, as far as kmscale reads them: the decimal mark.
#pragma once

#include "text/decimal_mark.h"

namespace kmscale {

// The decimal mark of the user's numeric regional settings, under the single-character rule of
// DecimalMark::FromSymbol (a symbol of several characters, or none, gives the full stop). On Linux
// the decimal point of LC_NUMERIC as the environment selects it.
DecimalMark DecimalMarkFromRegionalSettings();

}  // namespace kmscale
