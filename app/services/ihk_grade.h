#pragma once

#include "l10n/localized_text.h"

#include <QList>
#include <QString>

// The chamber's grade scale from 1 ("sehr gut") to 6 ("ungenügend").
class IhkGrade {
public:
    // By the chamber's 100-point key: above 92 gives 1, above 81 up to 92 gives 2, above 67 up to
    // 81 gives 3, 50 up to 67 gives 4, 30 to under 50 gives 5, below 30 gives 6. NaN counts as 0.
    static IhkGrade fromPercent(double percent);
    static const QList<IhkGrade> &all();

    int grade() const { return m_grade; }
    const LocalizedText &labels() const { return m_label; }
    // "en" gives the English label, "es" the Spanish one, anything else the German one.
    QString label(const QString &languageCode) const { return m_label.in(languageCode); }

    friend bool operator==(const IhkGrade &a, const IhkGrade &b) { return a.m_grade == b.m_grade; }

private:
    IhkGrade(int grade, LocalizedText label);
    int m_grade;
    LocalizedText m_label;
};
