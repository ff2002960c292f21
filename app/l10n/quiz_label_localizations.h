#pragma once

#include <QString>
#include <QStringList>

class AppLocalizations;

// Display labels of the catalogue's German exam-part, category and subcategory values. The
// match is exact (case and blanks count); a value without a label is returned unchanged.
// The overloads with a language code serve QML, which holds only the code.
namespace QuizLabelLocalizations {
QString quizExamLabel(const AppLocalizations &l10n, const QString &value);
QString quizCategoryLabel(const AppLocalizations &l10n, const QString &value);
QString quizSubcategoryLabel(const AppLocalizations &l10n, const QString &value);

QString quizExamLabel(const QString &language, const QString &value);
QString quizCategoryLabel(const QString &language, const QString &value);
QString quizSubcategoryLabel(const QString &language, const QString &value);

// The values that carry a label, in table order.
QStringList examKeys();
QStringList categoryKeys();
QStringList subcategoryKeys();
} // namespace QuizLabelLocalizations
