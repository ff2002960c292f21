#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class SeededRandom;

// The depreciation table: straight-line, declining-balance or units-of-production, some rows
// given and the others asked. Money in cents, counts and rates as plain integers.

enum class AfaMethod { linear, degressiv, leistung };
enum class AbschreibungDifficulty { easy, medium, hard };

enum class AfaRow {
    methode,
    anschaffungskosten,
    nutzungsdauer,
    restwert,
    afaSatzPercent,
    jahresbetrag,
    betrachtungsjahr,
    afaImJahr,
    kumulierteAfa,
    buchwert,
    gesamtleistung,
    leistungImJahr,
};

namespace AfaRowX {
QString name(AfaRow row);
// The row's German title, as its exercise table shows it.
QString germanTitle(AfaRow row);
std::optional<AfaRow> fromName(const QString &name);
QString summaryLabel(AfaRow row);
bool isMoneyRow(AfaRow row);
bool isIntegerRow(AfaRow row);
// The unit an answer may carry: "€", "%", "J." for the useful life, none for the other counts.
QString unit(AfaRow row);
} // namespace AfaRowX

struct AbschreibungSolution {
    AfaMethod method = AfaMethod::linear;
    qint64 anschaffungskosten = 0;
    qint64 nutzungsdauer = 0;
    qint64 restwert = 0;
    qint64 afaSatzPercent = 0;
    qint64 jahresbetrag = 0;
    qint64 betrachtungsjahr = 0;
    qint64 afaImJahr = 0;
    qint64 kumulierteAfa = 0;
    qint64 buchwert = 0;
    qint64 gesamtleistung = 0;
    qint64 leistungImJahr = 0;

    qint64 valueOf(AfaRow row) const;
};

struct AbschreibungQuestion {
    AbschreibungSolution solution;
    QList<AfaRow> asked;
    QList<AfaRow> rows;
};

struct AfaCellResult {
    AfaRow row;
    bool ok = false;
};

struct AfaCheckResult {
    bool ok = false;
    int correct = 0;
    int total = 0;
    QList<AfaCellResult> cells;
    QString summary;
};

namespace AbschreibungGenerator {

AbschreibungQuestion generate(SeededRandom &random, AbschreibungDifficulty difficulty,
                              std::optional<qint64> seed = std::nullopt);
AfaCheckResult check(const AbschreibungQuestion &question, const QMap<AfaRow, QString> &answers);
std::optional<qint64> parseValue(AfaRow row, const QString &text);
QString formatValue(AfaRow row, const AbschreibungSolution &solution);
QString expectedSummary(const AbschreibungQuestion &question);

AbschreibungSolution linear(qint64 cost, qint64 year, qint64 life, qint64 residual);
AbschreibungSolution degressiv(qint64 cost, qint64 year, qint64 life);
AbschreibungSolution leistung(qint64 cost, qint64 totalOutput, qint64 outputThisYear, qint64 residual);

} // namespace AbschreibungGenerator
