#pragma once

#include <QList>
#include <QString>

// The chamber's grade scale from 1 ("sehr gut") to 6 ("ungenügend").
class IhkGrade {
public:
    // By the chamber's 100-point key: 92 and above give 1, 81 to under 92 give 2, 67 to under 81
    // give 3, 50 to under 67 give 4, 30 to under 50 give 5, below 30 gives 6. NaN counts as 0.
    static IhkGrade fromPercent(double percent);
    static const QList<IhkGrade> &all();

    int grade() const { return m_grade; }
    QString german() const { return m_de; }
    QString english() const { return m_en; }
    QString spanish() const { return m_es; }
    // "en" gives the English label, "es" the Spanish one, anything else the German one.
    QString label(const QString &languageCode) const;

    friend bool operator==(const IhkGrade &a, const IhkGrade &b) { return a.m_grade == b.m_grade; }

private:
    IhkGrade(int grade, QString de, QString en, QString es);
    int m_grade;
    QString m_de, m_en, m_es;
};
