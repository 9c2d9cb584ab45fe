#include "ui/Unit2.h"

namespace kmscale {

TForm2* Form2 = nullptr;

}  // namespace kmscale
