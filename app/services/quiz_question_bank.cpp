/*
 * Keeps one process-wide list of questions and draws from it by category, exam part and keywords.
 * The list arrives through setQuestions(), called directly or by ensureLoaded() by way of
 * loadFromJsonString(), and replacing it discards the per-question test results cached beside it.
 * A draw filters the list by position, sorts the matches by identifier and lets the caller's
 * SeededRandom choose one. The list and the cache are shared static state without a lock, so calls
 * must not overlap on different threads.
 */
#include "services/quiz_question_bank.h"

#include "models/question_json.h"
#include "services/quiz_assets.h"
#include "utils/seeded_random.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <vector>
#include <nlohmann/json.hpp>

namespace {

// The exam part, category and subcategory as the tests compare them.
QString examPart(const Question &q)
{
    // A missing exam part becomes the empty string, which isTeil1TrackSafe() accepts but
    // isTeil1ish() does not.
    return q.pruefung.value_or(QString()).trimmed().toLower();
}

QString category(const Question &q)
{
    return q.kategorie.trimmed().toLower();
}

QString subcategory(const Question &q)
{
    return q.unterkategorie.value_or(QString()).trimmed().toLower();
}

// A question can be drawn only with a non-blank text, at least two answers and exactly one correct
// answer; two correct answers rule it out just as none does.
bool usable(const Question &q)
{
    if (q.frage.trimmed().isEmpty() || q.antworten.size() < 2)
        return false;
    return std::count_if(q.antworten.cbegin(), q.antworten.cend(), [](const Answer &a) { return a.korrekt; }) == 1;
}

// Compares the whole part, so "teil 1 wiso" fails here although isTeil1TrackSafe() accepts it by
// substring.
bool isTeil1ish(const QString &part)
{
    return part == QLatin1String("teil 1") || part == QStringLiteral("für alle") || part == QLatin1String("fur alle")
        || part == QLatin1String("alle");
}

bool isTeil2(const QString &part)
{
    return part.contains(QLatin1String("teil 2")) || part.contains(QLatin1String("ap2"));
}

bool isTeil2Ae(const QString &part)
{
    return part.contains(QLatin1String("teil 2 ae")) || part.contains(QLatin1String("anwendungsentwicklung"));
}

// A bare "fisi" counts unless "ae" occurs somewhere in the part; the two longer phrases count
// regardless of "ae".
bool isTeil2Fisi(const QString &part)
{
    return part.contains(QLatin1String("teil 2 fisi")) || part.contains(QLatin1String("systemintegration"))
        || (part.contains(QLatin1String("fisi")) && !part.contains(QLatin1String("ae")));
}

bool isTeil2Fidp(const QString &part)
{
    return part.contains(QLatin1String("teil 2 fidp")) || part.contains(QLatin1String("daten- und prozess"))
        || part.contains(QLatin1String("daten und prozess")) || part.contains(QLatin1String("fidp"));
}

const QRegularExpression &sqlDbKeyword()
{
    // The word boundaries keep "Selected" from matching SELECT. The lookahead refuses SQL when
    // "Injection" follows, with or without a space or hyphen between them. Unicode properties make
    // umlauts count as letters at the boundaries.
    static const QRegularExpression re(
        QStringLiteral("\\b(SELECT|JOIN|COMMIT|ROLLBACK|INSERT\\s+INTO|GROUP\\s+BY|CRUD)\\b|\\bSQL\\b(?!\\s*[- ]?\\s*Injection)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// Names are folded but not trimmed, exactly like Traits::lowerKategorie; both sides must keep the
// same folding or the category filters stop matching.
QSet<QString> lowerSet(const QStringList &names)
{
    QSet<QString> set;
    set.reserve(names.size());
    for (const QString &name : names)
        set.insert(name.toLower());
    return set;
}

// The tests depend only on texts, answers, categories and the exam part, which never change
// after loading. The draws work them out once per pool: the cheap ones for every question on
// first use, the SQL and soft-topic tests (text searches) only for a question that needs them.
struct Traits {
    QString lowerKategorie;      // lower-cased, not trimmed, as the category filters compare it
    bool usable = false;
    bool ap1BeforeSql = false;   // isAp1Safe up to its SQL test
    bool teil1ish = false;
    std::int8_t sql = -1;        // isSqlContent, -1 until needed
    std::int8_t soft = -1;       // matchesSoftAp1, -1 until needed
};

struct Bank {
    QList<QuestionPtr> all;
    std::vector<Traits> traits;
};

Bank &bank()
{
    static Bank b;
    return b;
}

std::vector<Traits> &traits()
{
    Bank &b = bank();
    // A size mismatch is the only sign that the cache is stale. A new list of equal length would
    // go unnoticed, which is why setQuestions() also clears the traits.
    if (b.traits.size() != static_cast<std::size_t>(b.all.size())) {
        b.traits.clear();
        b.traits.reserve(static_cast<std::size_t>(b.all.size()));
        for (const QuestionPtr &q : std::as_const(b.all)) {
            Traits t;
            t.lowerKategorie = q->kategorie.toLower();
            t.usable = usable(*q);
            const QString part = examPart(*q);
            // Repeats the conditions of isAp1Safe() that come before its SQL test, so the two must
            // be changed together.
            t.ap1BeforeSql = t.usable && !isTeil2(part) && category(*q) != QLatin1String("datenbank");
            t.teil1ish = isTeil1ish(part);
            b.traits.push_back(std::move(t));
        }
    }
    return b.traits;
}

// Gives the same answer as isAp1Safe() for the question at position i, but runs the SQL text
// search at most once per question until the list is replaced.
bool ap1Safe(std::size_t i)
{
    Traits &t = traits()[i];
    if (!t.ap1BeforeSql)
        return false;
    if (t.sql < 0)
        t.sql = QuizQuestionBank::isSqlContent(*bank().all.at(static_cast<qsizetype>(i))) ? 1 : 0;
    return t.sql == 0;
}

// Tests the keywords alone, without regard to exam part or usability, so the caller has to combine
// it with ap1Safe().
bool softAp1(std::size_t i)
{
    Traits &t = traits()[i];
    if (t.soft < 0)
        t.soft = QuizQuestionBank::matchesSoftAp1(*bank().all.at(static_cast<qsizetype>(i))) ? 1 : 0;
    return t.soft == 1;
}

// Identifiers compare as strings, so "10" comes before "9". The fixed order makes a seeded draw
// independent of catalogue order, except among equal identifiers, which keep their catalogue
// order.
void sortById(QList<QuestionPtr> &list)
{
    std::stable_sort(list.begin(), list.end(), [](const QuestionPtr &a, const QuestionPtr &b) { return a->id < b->id; });
}

QuestionPtr drawFrom(SeededRandom &random, const QList<QuestionPtr> &candidates)
{
    // Returns before asking for a number, so a draw without candidates leaves the random sequence
    // where it was.
    if (candidates.isEmpty())
        return nullptr;
    return candidates.at(static_cast<qsizetype>(random.nextInt(candidates.size())));
}

} // namespace

void QuizQuestionBank::setQuestions(const QList<QuestionPtr> &questions)
{
    Bank &b = bank();
    b.all = questions;
    // Every later loop dereferences the entries unchecked, so null pointers must be gone before
    // the list is used.
    b.all.removeAll(nullptr);
    b.traits.clear();
}

QList<QuestionPtr> QuizQuestionBank::questions()
{
    return bank().all;
}

void QuizQuestionBank::resetForTests()
{
    setQuestions({});
}

QCoro::Task<void> QuizQuestionBank::ensureLoaded()
{
    // Reads only while the list is empty, so a list given to setQuestions() beforehand is kept.
    // The work runs without suspending, and a failed read or parse reaches whoever awaits the
    // task.
    if (bank().all.isEmpty())
        loadFromJsonString(QuizAssets::read(QStringLiteral("fragen.json")));
    co_return;
}

void QuizQuestionBank::loadFromJsonString(const QByteArray &catalogue)
{
    QString error;
    const std::optional<JsonTape> tape = JsonTape::parse(catalogue, &error);
    if (!tape)
        throw QuizAssetError("invalid JSON: " + error.toStdString());
    const JsonTapeValue document = tape->root();
    if (!document.isArray())
        throw QuizAssetError("the catalogue is not a JSON array");
    // The new list is built completely before setQuestions() is called, so an exception on the way
    // leaves the previous questions in place.
    QList<QuestionPtr> questions;
    questions.reserve(static_cast<qsizetype>(document.size()));
    document.forEachElement([&](const JsonTapeValue &entry) {
        questions.append(std::make_shared<const Question>(Question::fromJson(entry)));
    });
    setQuestions(questions);
}

// --- tests on one question ----------------------------------------------------------------

bool QuizQuestionBank::isSqlContent(const Question &q)
{
    // The injection check comes first and overrides everything below: a question that names SQL
    // injection is not SQL content, even in the category "datenbank" or the subcategory "sql".
    const QString text = q.frage.toLower();
    if (text.contains(QLatin1String("sql-injection")) || text.contains(QLatin1String("sql injection")))
        return false;
    const QString sub = subcategory(q);
    if (sub == QLatin1String("sql") || sub == QLatin1String("transaktionen"))
        return true;
    // Outside "datenbank" a keyword must occur in the question or subcategory. The original text
    // is passed because the pattern ignores case itself.
    if (category(q) != QLatin1String("datenbank"))
        return sqlDbKeyword().match(q.frage + QLatin1Char(' ') + q.unterkategorie.value_or(QString())).hasMatch();
    // Inside "datenbank" everything counts as SQL except data modelling: the subcategory
    // "ER-Modell" contains "er-" and gives false, while an empty one gives true.
    return !(sub.contains(QLatin1String("entity")) || sub.contains(QLatin1String("er-")) || sub == QLatin1String("erm")
             || sub.contains(QLatin1String("relationship")));
}

// The whole category "datenbank" is refused, including modelling questions that isSqlContent()
// does not count. The text search stands last because it costs the most.
bool QuizQuestionBank::isAp1Safe(const Question &q)
{
    return usable(q) && !isTeil2(examPart(q)) && category(q) != QLatin1String("datenbank") && !isSqlContent(q);
}

bool QuizQuestionBank::isTeil1TrackSafe(const Question &q)
{
    if (!isAp1Safe(q))
        return false;
    // Wider than isTeil1ish(): any part containing "teil 1", the part "bwl" and a missing part
    // pass as well. A part naming both "teil 1" and "teil 2" was already refused by isAp1Safe().
    const QString part = examPart(q);
    return part.contains(QLatin1String("teil 1")) || part == QStringLiteral("für alle") || part == QLatin1String("fur alle")
        || part == QLatin1String("alle") || part == QLatin1String("bwl") || part.isEmpty();
}

bool QuizQuestionBank::isSharedTeil2Content(const Question &q)
{
    if (!usable(q))
        return false;
    const QString cat = category(q);
    // The category test adds the "datenbank" questions that isSqlContent() turns down, such as
    // those on data modelling.
    return isSqlContent(q) || cat == QLatin1String("datenbank") || cat == QLatin1String("projektmanagement");
}

bool QuizQuestionBank::isTeil2AeSafe(const Question &q)
{
    // The alternatives are independent, so shared content passes whatever its exam part: a "teil 2
    // fisi" question in "projektmanagement" is accepted here too.
    return usable(q) && (isTeil2Ae(examPart(q)) || isSharedTeil2Content(q) || category(q) == QLatin1String("programmierung"));
}

bool QuizQuestionBank::isTeil2FisiSafe(const Question &q)
{
    return usable(q) && (isTeil2Fisi(examPart(q)) || isSharedTeil2Content(q));
}

bool QuizQuestionBank::isTeil2FidpSafe(const Question &q)
{
    if (!usable(q))
        return false;
    const QString cat = category(q);
    return isTeil2Fidp(examPart(q)) || isSharedTeil2Content(q) || cat == QLatin1String("prozessanalyse")
        || cat == QStringLiteral("datenqualität") || cat == QLatin1String("datenqualitaet");
}

bool QuizQuestionBank::matchesSoftAp1(const Question &q)
{
    // One search for all keywords; the text is lower-cased first, as are the keywords.
    static const QRegularExpression anyKeyword = [] {
        QStringList escaped;
        for (const QString &k : softAp1Keywords())
            escaped.append(QRegularExpression::escape(k));
        // There are no word boundaries, so a keyword also matches inside a compound: "lizenz"
        // finds "lizenzmodell". The pattern is case-sensitive and runs on lower-cased text, so new
        // keywords must be written in lower case.
        return QRegularExpression(escaped.join(QLatin1Char('|')), QRegularExpression::UseUnicodePropertiesOption);
    }();
    const QString text = (q.frage + QLatin1Char(' ') + q.kategorie + QLatin1Char(' ') + q.unterkategorie.value_or(QString())).toLower();
    return anyKeyword.match(text).hasMatch();
}

const QStringList &QuizQuestionBank::softAp1Keywords()
{
    static const QStringList keywords = {
        QStringLiteral("pdca"), QStringLiteral("qms"), QStringLiteral("qualität"), QStringLiteral("qualitaet"),
        QStringLiteral("norm"), QStringLiteral("testprotokoll"), QStringLiteral("dsgvo"), QStringLiteral("bdsg"),
        QStringLiteral("datenschutz"), QStringLiteral("vertrag"), QStringLiteral("sla"), QStringLiteral("leasing"),
        QStringLiteral("lizenz"), QStringLiteral("kaufvertrag"), QStringLiteral("werkvertrag"),
        QStringLiteral("dienstvertrag"), QStringLiteral("lastenheft"), QStringLiteral("pflichtenheft"),
        QStringLiteral("smart"), QStringLiteral("scrum"), QStringLiteral("wasserfall"), QStringLiteral("stakeholder"),
        QStringLiteral("risiko"), QStringLiteral("vier-ohren"), QStringLiteral("vier ohren"),
        QStringLiteral("sender-empfänger"), QStringLiteral("sender-empfaenger"), QStringLiteral("marktform"),
        QStringLiteral("oligopol"), QStringLiteral("monopol"), QStringLiteral("marketing"), QStringLiteral("vertrieb"),
        QStringLiteral("ticket"), QStringLiteral("support-level"), QStringLiteral("1st level"),
        QStringLiteral("2nd level"), QStringLiteral("barriere"), QStringLiteral("cia-triade"),
        QStringLiteral("vertraulichkeit"), QStringLiteral("integrität"), QStringLiteral("integritaet"),
        QStringLiteral("verfügbarkeit"), QStringLiteral("verfuegbarkeit"), QStringLiteral("2fa"),
        QStringLiteral("zwei-faktor"), QStringLiteral("zertifikat"), QStringLiteral("hash"),
    };
    return keywords;
}

const QStringList &QuizQuestionBank::softAp1FallbackCategories()
{
    // Mixed case is fine here because pool() lower-cases the names before comparing.
    static const QStringList categories = {
        QStringLiteral("BWL"), QStringLiteral("Projektmanagement"), QStringLiteral("Grundlagen"),
        QStringLiteral("Abkürzung"), QStringLiteral("Betriebssysteme & Dienste"), QStringLiteral("Kryptographie"),
    };
    return categories;
}

// --- drawing ------------------------------------------------------------------------------

QList<QuestionPtr> QuizQuestionBank::pool(const QStringList &categories, const QSet<QString> &excludeIds)
{
    const QSet<QString> wanted = lowerSet(categories);
    const std::vector<Traits> &t = traits();
    const QList<QuestionPtr> &all = bank().all;
    QList<QuestionPtr> result;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const QuestionPtr &q = all.at(static_cast<qsizetype>(i));
        // The cached flags and set lookups come first, so ap1Safe(), which may have to search the
        // text, runs only for questions that pass everything else. A question without an exam part
        // is not teil1ish and never enters this pool.
        if (t[i].teil1ish && t[i].ap1BeforeSql && wanted.contains(t[i].lowerKategorie) && !excludeIds.contains(q->id) && ap1Safe(i))
            result.append(q);
    }
    sortById(result);
    return result;
}

QuestionPtr QuizQuestionBank::pick(SeededRandom &random, const QStringList &categories, const QSet<QString> &excludeIds)
{
    return drawFrom(random, pool(categories, excludeIds));
}

QList<QuestionPtr> QuizQuestionBank::pickMany(SeededRandom &random, const QStringList &categories, int count,
                                              const QSet<QString> &excludeIds)
{
    // Building the pool again with each drawn identifier excluded gives the previous pool
    // without the questions of that identifier, in the same order; so it is built once.
    QList<QuestionPtr> candidates = pool(categories, excludeIds);
    QList<QuestionPtr> result;
    // Ends early when the candidates run out, so the result may be shorter than count; zero or a
    // negative count gives an empty list.
    for (int i = 0; i < count && !candidates.isEmpty(); ++i) {
        const QuestionPtr drawn = drawFrom(random, candidates);
        result.append(drawn);
        const QString id = drawn->id;
        // Removes every question sharing the drawn identifier. With candidates a, a, b and a count
        // of 3, drawing a leaves only b, so two questions are returned.
        candidates.removeIf([&](const QuestionPtr &q) { return q->id == id; });
    }
    return result;
}

QuestionPtr QuizQuestionBank::pickMatching(SeededRandom &random, const QStringList &categories,
                                           const QSet<QString> &excludeIds, const Predicate &predicate)
{
    const QSet<QString> wanted = lowerSet(categories);
    const std::vector<Traits> &t = traits();
    const QList<QuestionPtr> &all = bank().all;
    QList<QuestionPtr> candidates;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const QuestionPtr &q = all.at(static_cast<qsizetype>(i));
        // Only usability, category and exclusion are checked here, so any exam-part rule has to
        // come from the predicate. An empty predicate matches nothing and the result is null.
        if (t[i].usable && wanted.contains(t[i].lowerKategorie) && !excludeIds.contains(q->id) && predicate && predicate(*q))
            candidates.append(q);
    }
    sortById(candidates);
    return drawFrom(random, candidates);
}

QuestionPtr QuizQuestionBank::pickSoftAp1(SeededRandom &random, const QSet<QString> &excludeIds)
{
    // Calling traits() first makes sure there is an entry for every position the loop visits.
    const std::size_t n = traits().size();
    const QList<QuestionPtr> &all = bank().all;
    QList<QuestionPtr> candidates;
    for (std::size_t i = 0; i < n; ++i) {
        const QuestionPtr &q = all.at(static_cast<qsizetype>(i));
        if (!excludeIds.contains(q->id) && ap1Safe(i) && softAp1(i))
            candidates.append(q);
    }
    // The fallback drops the keywords but is stricter on the exam part, since pool() demands a
    // teil1ish one. If that finds nothing either, the result is null.
    if (candidates.isEmpty())
        return pick(random, softAp1FallbackCategories(), excludeIds);
    sortById(candidates);
    return drawFrom(random, candidates);
}
