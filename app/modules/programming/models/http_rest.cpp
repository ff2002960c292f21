/*
 * Draws a REST question from a seeded random source and marks the typed method, path and status of
 * each of its steps. The expected fields of a question serve as the key list for marking, so
 * answers must arrive under those same keys. Each kind of field has its own normaliser, applied to
 * the typed and the expected text alike.
 */
#include "models/http_rest.h"

#include "utils/seeded_random.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

QString withoutWhiteSpace(QString text)
{
    static const QRegularExpression space(uR"(\s+)"_s);
    return text.remove(space);
}

} // namespace

QList<QPair<QString, QString>> HttpRestQuestion::expectedFields() const
{
    QList<QPair<QString, QString>> fields;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        // Keys count from 0, whereas the summary numbers its lines from 1, so "m0" belongs to line
        // "1)".
        const QString n = QString::number(i);
        fields << qMakePair(u"m"_s + n, steps.at(i).method) << qMakePair(u"p"_s + n, steps.at(i).path)
               << qMakePair(u"s"_s + n, steps.at(i).status);
    }
    return fields;
}

QString HttpRestQuestion::expectedSummary() const
{
    QStringList lines;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const HttpRestStep &s = steps.at(i);
        lines << QString::number(i + 1) + u") "_s + s.method + u" "_s + s.path + u" → "_s + s.status;
    }
    return lines.join(QLatin1Char('\n'));
}

HttpRestQuestion HttpRestExerciseGenerator::generate(SeededRandom &random)
{
    static const QPair<const char16_t *, const char16_t *> resources[] = {
        {u"Kunden", u"/api/kunden"}, {u"Bestellungen", u"/api/bestellungen"}, {u"Produkte", u"/api/produkte"},
        {u"Tickets", u"/api/tickets"}, {u"Artikel", u"/api/artikel"}};
    // The bound has to equal the number of entries in the table. Changing the entries or their
    // order changes the question that a given seed produces.
    const auto &[name, base] = resources[random.nextInt(5)];
    HttpRestQuestion q;
    q.resource = QString::fromUtf16(name);
    q.basePath = QString::fromUtf16(base);
    // The offset keeps the smallest id at 10: a draw of 32 gives 42.
    q.id = int(random.nextInt(90)) + 10;
    const QString id = QString::number(q.id);
    const QString item = q.basePath + u"/"_s + id;
    QList<HttpRestStep> steps{
        {u"Alle "_s + q.resource + u" laden"_s, u"GET"_s, q.basePath, u"200"_s},
        {q.resource + u" mit ID "_s + id + u" anzeigen"_s, u"GET"_s, item, u"200"_s},
        {u"Neuen Eintrag unter "_s + q.resource + u" anlegen"_s, u"POST"_s, q.basePath, u"201"_s},
        {u"Eintrag "_s + id + u" vollständig ersetzen"_s, u"PUT"_s, item, u"200"_s},
        {u"Nur ein Feld von Eintrag "_s + id + u" ändern"_s, u"PATCH"_s, item, u"200"_s},
        {u"Eintrag "_s + id + u" löschen"_s, u"DELETE"_s, item, u"204"_s},
    };
    // All six operations are shuffled before the cut, so each of them can appear. A following draw
    // of 0 keeps the first three, a draw of 1 the first four.
    random.shuffle(steps);
    q.steps = steps.mid(0, qsizetype(random.nextInt(2)) + 3);
    return q;
}

QString HttpRestExerciseGenerator::normMethod(const QString &text)
{
    return withoutWhiteSpace(text.trimmed().toUpper());
}

QString HttpRestExerciseGenerator::normPath(const QString &text)
{
    QString path = withoutWhiteSpace(text.trimmed().toLower());
    // The length check keeps a lone "/" intact. One closing slash is dropped, so "/API/Kunden/"
    // equals "/api/kunden".
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Keeps nothing but the digits 0 to 9, which accepts a status with its reason phrase: "201
// Created" becomes "201". Text without digits becomes empty.
QString HttpRestExerciseGenerator::normStatus(const QString &text)
{
    QString digits;
    for (const QChar c : text.trimmed()) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}

HttpRestCheckResult HttpRestExerciseGenerator::check(const HttpRestQuestion &question, const QMap<QString, QString> &answers)
{
    HttpRestCheckResult result;
    result.summary = question.expectedSummary();
    for (const auto &[key, expected] : question.expectedFields()) {
        // A field without an answer is read as empty text and still counts towards the total.
        const QString typed = answers.value(key);
        bool ok = false;
        // The first letter of the key selects the normaliser; everything except 'm' and 'p' is
        // compared as a status.
        switch (key.at(0).unicode()) {
        case 'm': ok = normMethod(typed) == normMethod(expected); break;
        case 'p': ok = normPath(typed) == normPath(expected); break;
        default: ok = normStatus(typed) == normStatus(expected); break;
        }
        result.fieldOk << qMakePair(key, ok);
        result.correct += ok ? 1 : 0;
        ++result.total;
    }
    // A question without steps has both counts at 0 and therefore gives true.
    result.allOk = result.correct == result.total;
    return result;
}
