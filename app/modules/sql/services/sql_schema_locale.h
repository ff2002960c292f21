#pragma once

#include <QString>

// German schema words of reference statements rewritten to the English schema, which every
// language but German uses.
namespace SqlSchemaLocale {
bool usesEnglishSchema(const QString &languageCode);
QString schoolSql(const QString &sql, const QString &languageCode);
QString vizirirSql(const QString &sql, const QString &languageCode);
} // namespace SqlSchemaLocale
