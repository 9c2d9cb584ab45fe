// The save dialog: asks for the name of a file to write. The program's own settings are the
// designed ones; the look and the checks of a typed name are the platform's.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <string>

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

// Where the dialog opens when the program places it: centred across the screen, its top edge at a
// third of the height left free above and below it, in whole pixels rounded toward zero.
QPoint SaveDialogPlace(const QRect& screen, const QSize& dialog);

}  // namespace kmscale::toolkit
