#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>

// The comparison key of a diagram label: trimmed, lower case, without white space, without one
// trailing "()", with umlauts and ß spelled out. "get Name ( )" and "getname" are equal.
QString diagramLabelKey(const QString &text);

// Whether a word key writes a name key in an inflected form: the key itself, or the key with one
// of the endings e, n, s, en, er, es, em, ns ("kunden" for "kunde", "gueltigem" for "gueltig").
// What a task text writes this way states the name, and a learner who types it means the name.
bool diagramKeyInflects(const QString &wordKey, const QString &nameKey);

// Whether a task text spells out a name: its words, keyed as above and without marks such as
// hyphens, run together into the name's key from the start of a word, the last word perhaps in
// an inflected form ("Namen" for "name"). "lässt die Zulassung prüfen" names "zulassungPrüfen";
// "dort" does not name "ort".
bool diagramTextNames(const QString &text, const QString &name);

// The names of a solution, against which a learner's names are read: a typed name stands for the
// solution's name whose key it has, or the key of one of that name's other names, or an inflected
// form of either ("Kunden" for "Kunde"), unless the solution has a name of the typed key itself.
class DiagramNameReader {
public:
    void add(const QString &name, const QStringList &otherNames = {});
    // The solution's name the typed one stands for, else the typed name unchanged.
    QString read(const QString &typed) const;

private:
    QSet<QString> m_own;
    QHash<QString, QString> m_other;
    QList<std::pair<QString, QString>> m_forms; // key, solution name
};
