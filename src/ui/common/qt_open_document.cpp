#include "ui/common/qt_open_document.h"

#include <QDesktopServices>
#include <QRegularExpression>

namespace qc {

QUrl DocumentUrl(const std::string& fileOrAddress) {
  const QString text = QString::fromStdString(fileOrAddress).trimmed();
  // A scheme of two letters or more: one letter is a drive ("C:\cal\...").
  static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]+:");
  if (scheme.match(text).hasMatch()) return QUrl(text);
  return QUrl::fromLocalFile(text);
}

bool OpenDocument(const std::string& fileOrAddress) {
  return QDesktopServices::openUrl(DocumentUrl(fileOrAddress));
}

}  // namespace qc
