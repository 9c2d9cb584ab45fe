// The entry of a GUI test program of the Qt backend: the program's own application object around
// one QTest object; the widgets behind the toolkit's classes come with it.
#pragma once

#include <QTest>

#include "arithmetic/extended.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/qt/native.h"

#define KMSCALE_GUI_TEST_MAIN(TestObject)                  \
  int main(int argc, char** argv) {                        \
    kmscale::EstablishNumericEnvironment();                \
    kmscale::toolkit::Application application(argc, argv); \
    TestObject test;                                       \
    return QTest::qExec(&test, argc, argv);                \
  }
