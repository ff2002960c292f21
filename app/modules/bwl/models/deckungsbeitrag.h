#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class SeededRandom;

// The single- or multi-level contribution-margin calculation with break-even quantity and
// ratio. Money in cents; quantities and the ratio as plain integers.

enum class DeckungsbeitragDifficulty { easy, medium, hard };

enum class DbRow {
    verkaufspreis,
    variableStueckkosten,
    stueckdeckungsbeitrag,
    menge,
    umsatzerloese,
    variableKostenGesamt,
    deckungsbeitragI,
    fixeKostenGesamt,
    erzeugnisfixeKosten,
    deckungsbeitragIi,
    unternehmensfixeKosten,
    betriebsergebnis,
    breakEvenMenge,
    dbQuotePercent,
};

namespace DbRowX {
QString name(DbRow row);
// The row's German title, as its exercise table shows it.
QString germanTitle(DbRow row);
std::optional<DbRow> fromName(const QString &name);
QString summaryLabel(DbRow row);
QString operatorLabel(DbRow row);
bool isIntegerRow(DbRow row);
// The unit an answer may carry: "€", "%" or "Stk.".
QString unit(DbRow row);
} // namespace DbRowX

struct DeckungsbeitragSolution {
    qint64 verkaufspreis = 0;
    qint64 variableStueckkosten = 0;
    qint64 stueckdeckungsbeitrag = 0;
    qint64 menge = 0;
    qint64 umsatzerloese = 0;
    qint64 variableKostenGesamt = 0;
    qint64 deckungsbeitragI = 0;
    qint64 erzeugnisfixeKosten = 0;
    qint64 deckungsbeitragIi = 0;
    qint64 unternehmensfixeKosten = 0;
    qint64 betriebsergebnis = 0;
    qint64 breakEvenMenge = 0;
    qint64 dbQuotePercent = 0;

    // fixeKostenGesamt is the sum of both fixed costs.
    qint64 valueOf(DbRow row) const;
};

struct DeckungsbeitragQuestion {
    DeckungsbeitragSolution solution;
    QList<DbRow> asked;
    QList<DbRow> rows;
};

struct DbCellResult {
    DbRow row;
    bool ok = false;
};

struct DbCheckResult {
    bool ok = false;
    int correct = 0;
    int total = 0;
    QList<DbCellResult> cells;
    QString summary;
};

namespace DeckungsbeitragGenerator {

DeckungsbeitragQuestion generate(SeededRandom &random, DeckungsbeitragDifficulty difficulty,
                                 std::optional<qint64> seed = std::nullopt);
DeckungsbeitragSolution solve(qint64 productFixed, qint64 unitVariable, qint64 quantity, qint64 price,
                              qint64 companyFixed);
DbCheckResult check(const DeckungsbeitragQuestion &question, const QMap<DbRow, QString> &answers);
std::optional<qint64> parseValue(DbRow row, const QString &text);
QString formatValue(DbRow row, qint64 value);
QString expectedSummary(const DeckungsbeitragQuestion &question);

} // namespace DeckungsbeitragGenerator
