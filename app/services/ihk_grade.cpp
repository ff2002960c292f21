/*
 * Holds the six grades in one table, built on first use, and picks one of them for a percentage.
 */
#include "services/ihk_grade.h"

#include <cmath>

IhkGrade::IhkGrade(int grade, LocalizedText label) : m_grade(grade), m_label(std::move(label))
{
}

const QList<IhkGrade> &IhkGrade::all()
{
    static const QList<IhkGrade> grades = {
        IhkGrade(1, {QStringLiteral("sehr gut"), QStringLiteral("very good"), QStringLiteral("muy bueno")}),
        IhkGrade(2, {QStringLiteral("gut"), QStringLiteral("good"), QStringLiteral("bueno")}),
        IhkGrade(3, {QStringLiteral("befriedigend"), QStringLiteral("satisfactory"), QStringLiteral("satisfactorio")}),
        IhkGrade(4, {QStringLiteral("ausreichend"), QStringLiteral("sufficient"), QStringLiteral("suficiente")}),
        IhkGrade(5, {QStringLiteral("mangelhaft"), QStringLiteral("poor"), QStringLiteral("deficiente")}),
        IhkGrade(6, {QString::fromUtf16(u"ungenügend"), QStringLiteral("insufficient"), QStringLiteral("insuficiente")}),
    };
    return grades;
}

IhkGrade IhkGrade::fromPercent(double percent)
{
    // The lower bounds of 4 and 5 and the upper bounds of 2, 3 and 4 are inclusive.
    const double p = std::isnan(percent) ? 0.0 : percent;
    int grade;
    // NaN is replaced beforehand because it fails every comparison and would end at 2. The
    // branches depend on their order: 30 gives 5, 50 and 67 give 4, 67.5 gives 3, 92 still gives
    // 2. Values below 0 end at 6, those above 100 at 1.
    if (p < 30)
        grade = 6;
    else if (p < 50)
        grade = 5;
    else if (p <= 67)
        grade = 4;
    else if (p <= 81)
        grade = 3;
    else if (p > 92)
        grade = 1;
    else
        grade = 2;
    // The table has to stay in grade order, since grade n is taken from index n - 1.
    return all().at(grade - 1);
}
