/*
 * Turns the comparison keys inside a check's texts back into readable relation phrases. The
 * constructor walks both JSON documents and fills one map from name key to written name, which the
 * const methods afterwards only read. result() sends the given and the expected text of each part
 * through words(), where a regular expression finds candidates; relationWords() splits an accepted
 * one into its ends and looks them up in that map. Text around accepted keys is copied through as
 * it stands.
 */
#include "modules/diagramme/models/diagram_check_words.h"

#include "modules/diagramme/models/diagram_label_norm.h"

#include <QRegularExpression>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// Every name a document holds, by its comparison key: the checkers key ends and boxes by it.
void collectNames(const ordered_json &value, QHash<QString, QString> &names)
{
    if (value.is_object()) {
        for (const auto &[key, entry] : value.items()) {
            // A "name" that holds an object or array is searched like the other entries, so names
            // nested below it are found too; scalars end the recursion.
            if (key == "name" && entry.is_string()) {
                const QString name = QString::fromStdString(entry.get<std::string>()).trimmed();
                const QString nameKey = diagramLabelKey(name);
                if (!nameKey.isEmpty() && !names.contains(nameKey))
                    names.insert(nameKey, name);
            } else {
                collectNames(entry, names);
            }
        }
    } else if (value.is_array()) {
        for (const ordered_json &item : value)
            collectNames(item, names);
    }
}

// The kind words of the keys, as the diagrams write them.
const QHash<QString, QString> &kindWords()
{
    // The lookup is case-sensitive and decides which candidates words() rewrites: a kind absent
    // here leaves its key in the text. relationWords() compares with two of the German values, so
    // a changed wording has to be changed there as well.
    static const QHash<QString, QString> words{
        {QStringLiteral("association"), QStringLiteral("Assoziation")},
        {QStringLiteral("include"), QStringLiteral("«include»")},
        {QStringLiteral("extend"), QStringLiteral("«extend»")},
        {QStringLiteral("generalization"), QStringLiteral("Generalisierung")},
        {QStringLiteral("aggregation"), QStringLiteral("Aggregation")},
        {QStringLiteral("composition"), QStringLiteral("Komposition")},
        {QStringLiteral("inheritance"), QStringLiteral("Vererbung")},
        {QStringLiteral("realization"), QStringLiteral("Vererbung")},
        {QStringLiteral("dependency"), QStringLiteral("Abhängigkeit")},
        {QStringLiteral("Assoziation"), QStringLiteral("Assoziation")},
        {QStringLiteral("Aggregation"), QStringLiteral("Aggregation")},
        {QStringLiteral("Komposition"), QStringLiteral("Komposition")},
        {QStringLiteral("Vererbung"), QStringLiteral("Vererbung")},
        {QStringLiteral("Abhängigkeit"), QStringLiteral("Abhängigkeit")},
    };
    return words;
}

} // namespace

DiagramCheckWords::DiagramCheckWords(const ordered_json &expectedDoc, const ordered_json &givenDoc)
{
    // The solution has to come first, because collectNames keeps the first spelling it meets for a
    // key.
    collectNames(expectedDoc, m_names);
    collectNames(givenDoc, m_names);
}

QString DiagramCheckWords::nameOf(const QString &key) const
{
    return m_names.value(key, key);
}

QString DiagramCheckWords::relationWords(const QString &kind, const QString &ends, const QString &multiplicities) const
{
    // Directed ends are joined by "->"; undirected ones by "-", which a name may hold too: the
    // split is the one whose both sides are names of the documents.
    QString from, to;
    bool directed = false;
    if (const qsizetype arrow = ends.indexOf(QStringLiteral("->")); arrow > 0) {
        from = ends.left(arrow);
        to = ends.mid(arrow + 2);
        directed = true;
    } else {
        // Each hyphen is tried from the left. With "e-mail" and "kunde" in the map, "e-mail-kunde"
        // fails at position 1 ("e" is unknown) and splits at 6. If no split has two known sides,
        // the first hyphen stays.
        qsizetype split = ends.indexOf(u'-');
        for (qsizetype at = split; at > 0; at = ends.indexOf(u'-', at + 1)) {
            if (m_names.contains(ends.left(at)) && m_names.contains(ends.mid(at + 1))) {
                split = at;
                break;
            }
        }
        from = ends.left(split);
        to = ends.mid(split + 1);
    }
    const QString word = kindWords().value(kind);
    QString out = word + QStringLiteral(": ") + nameOf(from) + (directed ? QStringLiteral(" → ") : QStringLiteral(" – ")) +
                  nameOf(to);
    // Null means the key had no multiplicity part, so nothing is said about it; a bare "/" is not
    // null and reaches the test for two empty sides.
    if (multiplicities.isNull())
        return out;
    const QString a = multiplicities.section(u'/', 0, 0).trimmed();
    const QString b = multiplicities.section(u'/', 1).trimmed();
    if (a.isEmpty() && b.isEmpty()) {
        // Generalisations carry none by nature.
        if (word == u"Vererbung" || word == u"Abhängigkeit")
            return out;
        return out + QStringLiteral(" (ohne Multiplizitäten)");
    }
    const QString none = QStringLiteral("—");
    // One empty side is drawn as a dash: "1/" gives "(1 / —)". The two-argument arg() fills both
    // places in one pass, so a percent sign in the first value is not taken for a placeholder.
    return out + QStringLiteral(" (%1 / %2)").arg(a.isEmpty() ? none : a, b.isEmpty() ? none : b);
}

QString DiagramCheckWords::words(const QString &text) const
{
    // A key holds no blank (names are keyed without white space): kind, ":", the ends and,
    // for a class relation, ":" and the two multiplicities.
    static const QRegularExpression key(QStringLiteral("(?<![\\p{L}\\p{N}_])(\\p{L}+):([^\\s,;·:]+?(?:->|-)[^\\s,;·:]+)"
                                                       "(?::([^\\s,;·/]*/[^\\s,;·]*))?(?=$|[\\s,;·])"),
                                        QRegularExpression::UseUnicodePropertiesOption);
    QString out;
    qsizetype at = 0;
    for (auto it = key.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Skipping leaves `at` where it was, so the unknown word and its ends are copied with the
        // next stretch of plain text or by the final return.
        if (!kindWords().contains(m.captured(1)))
            continue;
        out += text.mid(at, m.capturedStart() - at);
        out += relationWords(m.captured(1), m.captured(2),
                             m.capturedStart(3) >= 0 ? m.captured(3) : QString());
        at = m.capturedEnd();
    }
    return out + text.mid(at);
}

DiagramExerciseCheckResult DiagramCheckWords::result(DiagramExerciseCheckResult result) const
{
    for (DiagramPartScore &part : result.parts) {
        part.given = words(part.given);
        part.expected = words(part.expected);
    }
    return result;
}
