// The save dialog: asks for the name of a file to write. The program's own settings are the
// designed ones; the look and the checks of a typed name are the platform's.
#pragma once

#include <string>
#include <vector>

#include "ui/toolkit/component.h"

namespace kmscale::toolkit {

class Form;

struct SaveDialogDesign {
  std::string FileName;
  // Pairs of an entry's text and its file pattern, all separated by "|": "Text|*.txt|All|*.*".
  std::string Filter;
  int FilterIndex = 1;  // counted from 1
  // Added to a name typed without an extension; empty: the name is used as typed.
  std::string DefaultExt;
  // Empty: the platform's standard title of a save dialog.
  std::string Title;
};

class SaveDialog : public Component {
 public:
  SaveDialog(Form& owner, SaveDialogDesign design);

  // Shows the dialog, modal, with FileName in its name field and the FilterIndex entry selected.
  // On OK, FileName becomes the full path chosen and FilterIndex the entry selected, and the
  // result is true; otherwise (Cancel, or a dialog that could not be shown) both stay as they were.
  // An existing file is chosen without a question.
  bool Execute();

  const std::string& FileName() const { return design_.FileName; }
  int FilterIndex() const { return design_.FilterIndex; }

 private:
  Form& owner_;
  SaveDialogDesign design_;
};

// A place and size on the screen, in pixels.
struct ScreenRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};
struct ScreenPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// Where the dialog opens when the program places it: centred across the screen, its top edge at a
// third of the height left free above and below it, in whole pixels rounded toward zero.
ScreenPoint SaveDialogPlace(const ScreenRect& screen, int dialogWidth, int dialogHeight);

// One entry of the file-type list: the text shown and the pattern of the files it lists.
struct FilterEntry {
  std::string Text;
  std::string Pattern;
};
// The entries of a filter text "Text|*.txt|All|*.*", in order; a text without its pattern at the
// end is left out.
std::vector<FilterEntry> FilterEntries(const std::string& filter);

}  // namespace kmscale::toolkit
