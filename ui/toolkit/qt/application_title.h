// The application title: the name the program goes by in its error boxes, made from the name of
// its own executable file.
#pragma once

#include <QString>

namespace kmscale::toolkit {

// The file name without its folder, cut at its first full stop, with every letter after the first
// character lower-cased: "C:/Tools/ABC.DEF.EXE" gives "Abc".
QString ApplicationTitle(const QString& executablePath);

}  // namespace kmscale::toolkit
