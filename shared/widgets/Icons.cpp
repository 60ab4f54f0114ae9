#include "Icons.h"

#include <QFile>

namespace widgets {

QIcon iconFromFolder(const QString& folder) {
  QIcon icon;
  for (const char* size : {"16", "32", "48"}) {
    for (const char* scale : {"", "@2x"}) {
      const QString path = folder + QLatin1String(size) + QLatin1String(scale);
      if (QFile::exists(path)) icon.addFile(path);
    }
  }
  return icon;
}

QIcon familyIcon() { return iconFromFolder(QStringLiteral(":/ICON/family/")); }

}  // namespace widgets
