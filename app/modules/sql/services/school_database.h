#pragma once

#include <QString>
#include <QStringList>

// The school database of the SQL course in its German ("de") or English (every other code)
// wording.
namespace SchoolDatabase {
QString schemaSqlFor(const QString &languageCode);
QString seedSqlFor(const QString &languageCode);
QStringList tableNamesFor(const QString &languageCode);
} // namespace SchoolDatabase
