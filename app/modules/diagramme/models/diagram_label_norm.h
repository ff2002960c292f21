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
bool diagramKeyInflects(const QString &wordKey, const QString &nameKey);

// The words of a task text, keyed as labels are and without marks such as hyphens, in order.
class DiagramTextWords {
public:
    explicit DiagramTextWords(const QString &text = {});
    // Whether the text spells out a name: words run together into the name's key from the
    // start of a word, the last word perhaps in an inflected form ("Namen" for "name").
    bool names(const QString &name) const;
    // Whether the text writes a word (or words run together) exactly as typed, its key alike.
    bool writes(const QString &typed) const;

    // Whether the text writes a typed form of a name (its key) with the form's ending inside one
    // word: "lädt er" writes "Lädter" only as two words, no form of "Lädt".
    bool writesForm(const QString &typed, const QString &nameKey) const;

private:
    enum class Run { exact, inflected };
    // Whether a run of words from the start of one gives the key, or an inflection of it; with
    // `lastWordBefore`, only a run whose last word starts before that many characters.
    bool runs(const QString &key, Run kind, qsizetype lastWordBefore = -1) const;

    QStringList m_words;
    QString m_joined;          // the words run together
    QList<qsizetype> m_starts; // where each word starts in m_joined
    QList<int> m_wordAt;       // the word of each character of m_joined
};

// Whether a task text spells out a name (DiagramTextWords::names): "lässt die Zulassung
// prüfen" names "zulassungPrüfen"; "dort" does not name "ort".
bool diagramTextNames(const QString &text, const QString &name);

// The names of a solution, against which a learner's names are read. Names that give the same
// key are the same name, and a name also stands for the solution's name one of whose other names
// has its key. A typed name in another form of a solution's name ("Kunden" for "Kunde") stands
// for it only where the task text writes that form, the form fits one name alone and the
// solution has no name of that key itself: "Spieler" is not "Spiel" unless the text says so.
class DiagramNameReader {
public:
    explicit DiagramNameReader(DiagramTextWords text = DiagramTextWords());
    void add(const QString &name, const QStringList &otherNames = {});
    // The solution's name the typed one stands for, else the typed name unchanged. `drawn` holds
    // the keys of the names drawn beside it in the same place: a form does not stand for a name
    // drawn as itself there, so "Kunden" beside "Kunde" stays a second element.
    QString read(const QString &typed, const QSet<QString> &drawn = {}) const;

private:
    DiagramTextWords m_text;
    QSet<QString> m_own;
    QHash<QString, QString> m_other;
    QList<std::pair<QString, QString>> m_forms; // key, solution name
};
