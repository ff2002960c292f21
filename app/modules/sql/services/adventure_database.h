#pragma once

#include <QString>
#include <QStringList>

// The SQL texts of the adventure world: schema, seed and the patch that brings an older world
// up to the full seed. German words for "de", English for every other language code.
namespace NordlandDatabase {
QString schemaSqlFor(const QString &languageCode);
QString seedSqlFor(const QString &languageCode);
QString patchSqlFor(const QString &languageCode);
// The world's tables in creation order.
QStringList tableNamesFor(const QString &languageCode);
// A text of several statements split at ";", trimmed, without empty pieces (no literal holds a ";").
QStringList splitStatements(const QString &sql);
} // namespace NordlandDatabase
