// kmscale: the desktop program.
#include "arithmetic/extended.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/toolkit/application.h"

int main(int argc, char** argv) {
  kmscale::EstablishNumericEnvironment();
  kmscale::toolkit::Application application(argc, argv);
  application.CreateForm(kmscale::Form1);
  application.CreateForm(kmscale::Form2);
  return application.Run();
}
