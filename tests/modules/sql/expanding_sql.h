#pragma once

#include <QString>
#include <QStringList>

// 31 common table expressions, each inlined twice into the next (about 2 KB of text): the
// engine would build 2^30 copies while it prepares the statement.
inline QString doublingStatement()
{
    QStringList terms{QStringLiteral("WITH t0(x) AS NOT MATERIALIZED (SELECT 1)")};
    for (int i = 1; i <= 30; ++i)
        terms << QStringLiteral("t%1(x) AS NOT MATERIALIZED (SELECT x FROM t%2 UNION ALL SELECT x FROM t%2)").arg(i).arg(i - 1);
    return terms.join(QStringLiteral(",\n")) + QStringLiteral("\nSELECT count(*) FROM t30");
}
