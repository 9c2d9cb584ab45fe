#include "ui/toolkit/memo.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/toolkit/qt/access_keys.h"
#include "ui/toolkit/qt/native.h"

namespace kmscale::toolkit {

namespace {

// Appended lines wait in `pending_` until the event loop runs again, or until anything looks at the
// area: the document lays itself out after every insertion, so one insertion of a whole report
// costs what a single line costs, where tens of thousands of single lines would take seconds.
class ReportArea : public QPlainTextEdit {
 public:
  ReportArea() {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
  }

  void AppendLine(const QString& line) {
    if (EndsWithLineBreak()) {
      pending_ += line;
      pending_ += QChar::ParagraphSeparator;
    } else {
      pending_ += QChar::ParagraphSeparator;
      pending_ += line;
    }
    if (!flushQueued_) {
      flushQueued_ = true;
      QMetaObject::invokeMethod(
          this, [this] { Flush(); }, Qt::QueuedConnection);
    }
  }

  QString Text() {
    Flush();
    QString text = document()->toRawText();
    // Enter makes a paragraph separator, Shift+Enter a line separator: both are a line break.
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
  }

  void Clear() {
    pending_.clear();
    clear();
  }

 protected:
  bool event(QEvent* event) override {
    // Whatever the user does or sees starts from the whole text.
    Flush();
    return QPlainTextEdit::event(event);
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (TypesWithAlt(*event)) {
      event->ignore();
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }

 private:
  bool EndsWithLineBreak() const {
    if (!pending_.isEmpty()) return pending_.back() == QChar::ParagraphSeparator;
    // The last block is empty exactly when the text is empty or ends with a line break. A line
    // separator at the end counts too.
    const QTextBlock last = document()->lastBlock();
    const QString lastText = last.text();
    return lastText.isEmpty() || lastText.back() == QChar::LineSeparator;
  }

  void Flush() {
    flushQueued_ = false;
    if (pending_.isEmpty()) return;
    // Taken out first: the insertion may send this area events, which flush again.
    const QString text = std::move(pending_);
    pending_.clear();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    setTextCursor(cursor);
    ensureCursorVisible();
  }

  QString pending_;
  bool flushQueued_ = false;
};

ReportArea* Area(const Control& memo) {
  return static_cast<ReportArea*>(Widget(memo));
}

}  // namespace

Memo::Memo(Form& owner, const MemoDesign& design)
    : Control(owner, std::make_unique<NativeControl>(new ReportArea),
              {design.Left, design.Top, design.Width, design.Height}, design.TabOrder) {}

void Memo::AppendLine(std::string_view line) {
  Area(*this)->AppendLine(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
}

std::string Memo::Text() const {
  return Area(*this)->Text().toStdString();
}

void Memo::Clear() {
  Area(*this)->Clear();
}

}  // namespace kmscale::toolkit
