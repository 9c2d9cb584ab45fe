#include "ui/toolkit/qt/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace kmscale::toolkit {

namespace {

// Whether messages are to be in the C locale's English: the locale of messages (LC_ALL, else
// LC_MESSAGES, else LANG) is unset, C or POSIX. There, as in gettext, the list of languages in
// LANGUAGE does not count; Qt's own choice would follow it even under C.
bool MessagesInTheCLocale() {
  QString messages = qEnvironmentVariable("LC_ALL");
  if (messages.isEmpty()) messages = qEnvironmentVariable("LC_MESSAGES");
  if (messages.isEmpty()) messages = qEnvironmentVariable("LANG");
  return messages.isEmpty() || messages == QStringLiteral("C") ||
         messages.startsWith(QStringLiteral("C.")) || messages == QStringLiteral("POSIX");
}

}  // namespace

void InstallQtTranslation() {
  if (MessagesInTheCLocale()) return;
  // Owned by the application object, which uses it until the end.
  auto* translation = new QTranslator(QCoreApplication::instance());
  // qtbase_ru.qm for a Russian user: the first of the user's languages that Qt has a file for.
  if (translation->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translation);
  } else {
    delete translation;
  }
}

}  // namespace kmscale::toolkit
