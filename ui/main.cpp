// kmscale: the desktop program.
#include <cstdio>
#include <string>
#include <vector>

#include "arithmetic/extended.h"
#include "platform/process_setup.h"
#include "platform/standard_streams.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/information_request.h"
#include "ui/toolkit/application.h"

int main(int argc, char** argv) {
  if (const auto text = kmscale::InformationRequested({argv + 1, argv + argc})) {
    kmscale::SetUpProcess();
    return kmscale::WriteText(stdout, *text) && std::fflush(stdout) == 0 ? 0 : 1;
  }
  kmscale::EstablishNumericEnvironment();
  kmscale::toolkit::Application application(argc, argv);
  application.CreateForm(kmscale::Form1);
  application.CreateForm(kmscale::Form2);
  return application.Run();
}
