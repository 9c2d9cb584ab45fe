// Qt's own texts (the save dialog's labels, the standard buttons, the edit menus) in the language
// of the user's settings; the program's own texts are not translated.
#pragma once

namespace kmscale::toolkit {

// Loads Qt's translation for the user's language, if one is installed, and puts it in force for
// every window made after it. Under the C (or POSIX) locale Qt's texts stay English.
void InstallQtTranslation();

}  // namespace kmscale::toolkit
