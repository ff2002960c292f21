/*
 * Loads the German question catalogue and its English and Spanish overlays from the source tree
 * and checks them as data. initTestCase fills three JSON arrays, which the later slots read
 * without changing them. Some checks walk the raw JSON for structure, coverage and filing; others
 * go through shown(), which joins the German structure with the texts of one language, and look
 * for patterns that would betray the correct answer. One slot instead sends the catalogue through
 * the quiz's own loading and localizing classes. Offending ids are usually gathered in a list
 * first, so that one run names many problems rather than the first.
 */
#include "support/test_main.h"
#include "l10n/quiz_label_localizations.h"
#include "models/question.h"
#include "services/question_i18n.h"
#include "services/quiz_assets.h"
#include "services/quiz_question_bank.h"
#include "utils/json_util.h"

#include <QCoro/QCoroTask>
#include <algorithm>
#include <array>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

// The shipped question catalogue and its overlays: readable, complete and consistent, so the
// quiz and every exam pool can use each question in all three languages.
class TestCatalogue : public QObject {
    Q_OBJECT

    ordered_json m_de, m_en, m_es;

    // Gives a null JSON value when the file cannot be opened or parsed. It does not fail by
    // itself; initTestCase turns the null into a failure by asking for an array.
    static ordered_json load(const QString &name)
    {
        // With the environment variable unset, the path becomes relative to the working directory,
        // so the test then depends on where it is started.
        QFile f(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets/") + name));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return json::parse(f.readAll()).value_or(ordered_json());
    }

    // The empty fallback lets the checks treat an absent field like an empty one, so a single
    // isEmpty() test covers both.
    static QString text(const ordered_json &o, const char *key) { return json::getString(o, key, QString()); }

    // Older spellings kept in the label table so stored statistics still show a label; the
    // catalogue itself uses the current spelling only.
    static QStringList retiredSubcategories()
    {
        // coverageOfCategoriesAndExamParts exempts these names from its minimum, and
        // oneSpellingPerSubcategory reports any question that still uses one. Both need the exact
        // spelling given here.
        return {QStringLiteral("Osi-Modell"), QStringLiteral("Wettbewerbsrecht & Marktformen")};
    }

    // One question as a learner sees it in one language.
    struct Shown {
        // The category stays the German one in every language, so it can serve as a grouping key
        // and be compared with German names. correct is an index into answers, or -1 if no answer
        // is flagged; callers must test for that before indexing.
        QString id, category, question;
        QStringList answers;
        int correct = -1;
    };

    // The German catalogue decides which questions exist, how many answers they have and which one
    // is correct; the overlay contributes only wording, matched by question id and answer
    // position. If the German answer at index 2 is flagged, index 2 of the English texts is taken
    // as correct, so an overlay that reorders its answers would shift the key.
    QList<Shown> shown(const QString &language) const
    {
        QMap<QString, ordered_json> overlay;
        // For German the map stays empty and the texts come straight from the catalogue. Any
        // language other than "de" and "en" reads the Spanish overlay.
        if (language != u"de")
            for (const ordered_json &o : language == u"en" ? m_en : m_es)
                overlay.insert(text(o, "id"), o);
        QList<Shown> out;
        for (const ordered_json &q : m_de) {
            Shown s{text(q, "id"), text(q, "kategorie"), text(q, "frage"), {}, -1};
            const ordered_json answers = json::getArray(q, "antworten");
            const ordered_json localized = language == u"de" ? answers : json::getArray(overlay.value(s.id), "antworten");
            for (size_t i = 0; i < answers.size(); ++i) {
                // A missing translation becomes an empty string instead of being dropped. The list
                // thus keeps the length of the German one and the index in correct stays in range.
                s.answers.append(i < localized.size() ? text(localized[i], "text").trimmed() : QString());
                // The flag is read from the German answers, not from the overlay. If several were
                // flagged the last would win, which is why everyQuestionIsWellFormed insists on
                // exactly one.
                if (json::getBool(answers[i], "korrekt", false))
                    s.correct = int(i);
            }
            // Replaces the German question set above. An id without an overlay entry yields an
            // empty text here, not the German one.
            if (language != u"de")
                s.question = text(overlay.value(s.id), "frage");
            out.append(s);
        }
        return out;
    }

    // The column name must match the QFETCH in the test functions that use these rows.
    static void addLanguageRows()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("de") << "de";
        QTest::newRow("en") << "en";
        QTest::newRow("es") << "es";
    }

private Q_SLOTS:
    // Qt Test runs this slot before the others and skips them if it fails, so the other slots can
    // rely on three arrays.
    void initTestCase()
    {
        m_de = load(QStringLiteral("fragen.json"));
        m_en = load(QStringLiteral("fragen_en.json"));
        m_es = load(QStringLiteral("fragen_es.json"));
        QVERIFY2(m_de.is_array() && m_en.is_array() && m_es.is_array(), "catalogue files missing or not JSON arrays");
    }

    // The German catalogue's structural rules. Other slots lean on them, for instance on unique
    // ids and a single correct answer per question.
    void everyQuestionIsWellFormed()
    {
        const QStringList exams = QuizLabelLocalizations::examKeys();
        const QStringList catList = QuizLabelLocalizations::categoryKeys();
        const QStringList subList = QuizLabelLocalizations::subcategoryKeys();
        QSet<QString> ids;
        QStringList problems;
        for (const ordered_json &q : m_de) {
            const QString id = text(q, "id");
            auto problem = [&](const QString &what) { problems.append(id + u": " + what); };
            // The id prefixes every other message, so an element without one gets a fixed text and
            // no further checks.
            if (!q.is_object() || id.isEmpty()) {
                problems.append(QStringLiteral("element without id"));
                continue;
            }
            if (ids.contains(id))
                problem(QStringLiteral("duplicate id"));
            ids.insert(id);
            if (text(q, "frage").trimmed().isEmpty())
                problem(QStringLiteral("empty question"));
            if (!catList.contains(text(q, "kategorie")))
                problem(QStringLiteral("unknown category ") + text(q, "kategorie"));
            // A retired spelling that is still in the label table passes here;
            // oneSpellingPerSubcategory is the check that catches it.
            if (!subList.contains(text(q, "unterkategorie")))
                problem(QStringLiteral("unknown subcategory ") + text(q, "unterkategorie"));
            if (!exams.contains(text(q, "Pruefung")))
                problem(QStringLiteral("unknown exam part ") + text(q, "Pruefung"));
            if (text(q, "Loesung").trimmed().isEmpty())
                problem(QStringLiteral("no explanation"));
            const ordered_json answers = json::getArray(q, "antworten");
            // The upper limit of five matches the number of ranks in
            // noLengthRankGivesTheAnswerAway. Raising it here means raising it there, or the
            // shortest answers would go unscored.
            if (answers.size() < 3 || answers.size() > 5)
                problem(QStringLiteral("answer count ") + QString::number(answers.size()));
            int correct = 0;
            QSet<QString> texts;
            for (const ordered_json &a : answers) {
                const QString t = text(a, "text").trimmed();
                // Texts are compared trimmed and in lower case, so "Router" and " router" count as
                // the same answer.
                if (t.isEmpty() || texts.contains(t.toLower()))
                    problem(QStringLiteral("empty or repeated answer ") + t);
                texts.insert(t.toLower());
                // The flag is checked by hand because getBool below falls back to false and would
                // hide a missing one. contains() has to come first: reading an absent key from a
                // const JSON object with [] is undefined.
                if (!a.contains("korrekt") || !a["korrekt"].is_boolean())
                    problem(QStringLiteral("answer without korrekt flag"));
                correct += json::getBool(a, "korrekt", false) ? 1 : 0;
            }
            if (correct != 1)
                problem(QStringLiteral("correct answers: ") + QString::number(correct));
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 30).join(u'\n')));
        // ids is a set, so this minimum counts distinct ids and duplicates do not help to reach
        // it.
        QVERIFY2(ids.size() >= 600, qPrintable(QString::number(ids.size())));
    }

    void coverageOfCategoriesAndExamParts()
    {
        QMap<QString, int> byCategory, bySubcategory, byExam;
        for (const ordered_json &q : m_de) {
            ++byCategory[text(q, "kategorie")];
            ++bySubcategory[text(q, "unterkategorie")];
            ++byExam[text(q, "Pruefung")];
        }
        QStringList thin;
        // Walks the label keys rather than the counted map, so a category without a single
        // question is seen as 0 and reported.
        for (const QString &c : QuizLabelLocalizations::categoryKeys())
            if (byCategory.value(c) < 8)
                thin.append(c);
        for (const QString &s : QuizLabelLocalizations::subcategoryKeys())
            if (!retiredSubcategories().contains(s) && bySubcategory.value(s) < 8)
                thin.append(s);
        QVERIFY2(thin.isEmpty(), qPrintable(QStringLiteral("fewer than 8 questions: ") + thin.join(u", ")));
        // The names must equal the "Pruefung" values exactly; a misspelled one would count as 0
        // questions and fail.
        const QList<std::pair<QString, int>> minimums{{"Teil 1", 120}, {"Teil 2 AE", 60}, {"Teil 2 FiSi", 60},
                                                      {"Teil 2 FiDP", 60}, {"BWL", 40}};
        for (const auto &[part, minimum] : minimums)
            QVERIFY2(byExam.value(part) >= minimum, qPrintable(part + u": " + QString::number(byExam.value(part))));
    }

    // Read as the quiz reads it: every question suits the exam pools of its part and is
    // overlaid whole in English and Spanish.
    void quizReadsEveryQuestionAndItsOverlays()
    {
        // Has to come before the read in the next line, which passes only a bare file name.
        QuizAssets::setAssetDir(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets")));
        QuizQuestionBank::loadFromJsonString(QuizAssets::read(QStringLiteral("fragen.json")));
        const QList<QuestionPtr> all = QuizQuestionBank::questions();
        // Shows that the bank dropped no element while loading. The cast is there because QCOMPARE
        // wants both sides to have the same type.
        QCOMPARE(all.size(), qsizetype(m_de.size()));
        QuestionI18n::resetForTests();
        // Blocks until the coroutine has finished, so the overlays have been requested and awaited
        // before localize() is called below. The slot can thus stay an ordinary function, which
        // the plain return inside QVERIFY2 and QCOMPARE requires.
        QCoro::waitFor(QuestionI18n::ensureLoaded());
        QStringList problems;
        for (const QuestionPtr &q : all) {
            const QString part = q->pruefung.value_or(QString());
            // Only the three "Teil 2" parts have a pool check of their own; everything else,
            // including "Teil 1", "BWL" and a question without a part, is held to the Teil 1
            // check.
            const bool suits = part == u"Teil 2 AE"     ? QuizQuestionBank::isTeil2AeSafe(*q)
                               : part == u"Teil 2 FiSi" ? QuizQuestionBank::isTeil2FisiSafe(*q)
                               : part == u"Teil 2 FiDP" ? QuizQuestionBank::isTeil2FidpSafe(*q)
                                                        : QuizQuestionBank::isTeil1TrackSafe(*q);
            if (!suits)
                problems.append(q->id + QStringLiteral(": not in the pool of ") + part);
            for (const QString &lang : {QStringLiteral("en"), QStringLiteral("es")}) {
                // A result equal to the question passed in is taken to mean that no translation
                // was applied.
                if (QuestionI18n::localize(q, lang) == q)
                    problems.append(q->id + QStringLiteral(": no ") + lang + QStringLiteral(" overlay applied"));
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 30).join(u'\n')));
    }

    // No answer length gives the correct answer away: always picking the answer of any one
    // length rank (longest, second longest, ...; answers of equal length share their
    // rank's chance) scores at most 30 % overall and in every category of 10 or more
    // questions, in every language.
    void noLengthRankGivesTheAnswerAway_data() { addLanguageRows(); }
    // Plays a learner who picks by length alone. Each question with a correct answer hands out one
    // point in total, split over the ranks that share the correct answer's length, and the sums
    // are then compared with the number of questions.
    void noLengthRankGivesTheAnswerAway()
    {
        QFETCH(QString, language);
        constexpr int ranks = 5;
        // A new key starts with zero questions and zero scores, because QMap value-initializes the
        // pair it inserts.
        QMap<QString, std::pair<int, std::array<double, ranks>>> byCategory; // questions, score per rank
        // The empty key holds the overall result. The reference stays usable while categories are
        // added, since inserting into the map does not move existing entries.
        auto &all = byCategory[QString()];
        for (const Shown &q : shown(language)) {
            QList<qsizetype> lengths;
            for (const QString &a : q.answers)
                lengths.append(a.size());
            QList<qsizetype> sorted = lengths;
            std::sort(sorted.begin(), sorted.end(), std::greater<>());
            auto &category = byCategory[q.category];
            ++category.first;
            ++all.first;
            // The test for q.correct belongs in the loop condition because the body uses it as an
            // index into lengths.
            for (int rank = 0; rank < ranks && rank < sorted.size() && q.correct >= 0; ++rank) {
                const qsizetype length = sorted[rank];
                if (lengths[q.correct] != length)
                    continue;
                // With lengths 40, 30, 30, 20 and a correct answer of length 30, ranks 2 and 3
                // each earn 0.5, as picking either rank hits the right one of the two half the
                // time.
                const double share = 1.0 / double(lengths.count(length));
                category.second[rank] += share;
                all.second[rank] += share;
            }
        }
        QStringList over;
        for (auto it = byCategory.cbegin(); it != byCategory.cend(); ++it) {
            const auto &[questions, scores] = *it;
            // In a tiny category chance alone breaks the limit: with 4 questions, two hits are
            // already 50 %.
            if (questions < 10)
                continue;
            // For 50 questions the limit is a score of 15, so 14 passes and 15.5 is reported as
            // 31.0 %.
            for (int rank = 0; rank < ranks; ++rank)
                if (scores[rank] > 0.30 * questions)
                    over.append(QStringLiteral("%1 rank %2: %3 %").arg(it.key().isEmpty() ? QStringLiteral("all") : it.key())
                                    .arg(rank + 1).arg(100.0 * scores[rank] / questions, 0, 'f', 1));
        }
        QVERIFY2(over.isEmpty(), qPrintable(over.join(u", ")));
    }

    // A reason ("weil ...") given only by wrong answers marks them; skipping such answers must
    // not help.
    void reasonsDoNotMarkDistractors_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("reason");
        // "da" and "denn" count only after a comma, where they open a reason; elsewhere "da" may
        // simply mean "there". "since" and "ya que" are treated likewise.
        QTest::newRow("de") << "de" << "\\bweil\\b|,\\s*(da|denn)\\b";
        QTest::newRow("en") << "en" << "\\bbecause\\b|,\\s*since\\b";
        QTest::newRow("es") << "es" << "\\bporque\\b|,\\s*ya que\\b";
    }
    void reasonsDoNotMarkDistractors()
    {
        QFETCH(QString, language);
        QFETCH(QString, reason);
        // Unicode properties make \b see letters such as ß as part of a word. Without them ", daß"
        // would match as ", da" followed by a word boundary.
        const QRegularExpression pattern(reason, QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        QStringList marked;
        for (const Shown &q : shown(language)) {
            // If the correct answer gives a reason too, skipping answers with reasons would lose
            // it, so the question is no giveaway and is passed over.
            if (q.correct < 0 || pattern.match(q.answers[q.correct]).hasMatch())
                continue;
            for (qsizetype i = 0; i < q.answers.size(); ++i)
                if (i != q.correct && pattern.match(q.answers[i]).hasMatch()) {
                    marked.append(q.id);
                    // One marked distractor is enough; stopping here lists each question once.
                    break;
                }
        }
        QVERIFY2(marked.isEmpty(), qPrintable(marked.join(u", ")));
    }

    // Words like "always" or "only ever" must not mark the wrong answers: they are no more
    // frequent among distractors than among correct answers.
    void absoluteWordsDoNotMarkDistractors_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("words");
        QTest::newRow("de") << "de" << "immer|nie|niemals|ausschließlich|stets";
        QTest::newRow("en") << "en" << "always|never|exclusively|solely";
        // The lookahead leaves out "siempre que", which means "provided that" and is not an
        // absolute claim.
        QTest::newRow("es") << "es" << "siempre(?!\\s+que)|nunca|jamás|exclusivamente";
    }
    // Judges the catalogue as a whole, not single questions: a distractor with such a word is fine
    // as long as the overall rates balance.
    void absoluteWordsDoNotMarkDistractors()
    {
        QFETCH(QString, language);
        QFETCH(QString, words);
        const QRegularExpression absolute(QStringLiteral("\\b(%1)\\b").arg(words),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        int correct = 0, correctHits = 0, wrong = 0, wrongHits = 0;
        QStringList marked;
        for (const Shown &q : shown(language)) {
            for (qsizetype i = 0; i < q.answers.size(); ++i) {
                const bool hit = absolute.match(q.answers[i]).hasMatch();
                if (i == q.correct) {
                    ++correct;
                    correctHits += hit;
                } else {
                    ++wrong;
                    wrongHits += hit;
                    if (hit)
                        marked.append(q.id);
                }
            }
        }
        // Compares rates, not counts, as there are more wrong answers than correct ones: with 12
        // hits in 600 correct answers (2 %), 1800 distractors may have up to 36. The casts are
        // needed because integer division would turn both rates into 0. The ids in the message are
        // those of the distractors hit, and an id can appear more than once.
        QVERIFY2(double(wrongHits) / wrong <= double(correctHits) / correct,
                 qPrintable(QStringLiteral("%1 distractors, %2 correct answers: ").arg(wrongHits).arg(correctHits) + marked.join(u", ")));
    }

    // The same question twice (in any wording that differs only in case, blanks or
    // punctuation) counts twice in a quiz and in the statistics.
    void questionTextsAreDistinct_data() { addLanguageRows(); }
    void questionTextsAreDistinct()
    {
        QFETCH(QString, language);
        // Strips everything except letters and digits: "Was ist RAID 5?" and "was ist RAID-5" both
        // become "wasistraid5", while a question on RAID 6 stays distinct.
        static const QRegularExpression noise(QStringLiteral("[^\\p{L}\\p{N}]+"));
        QMap<QString, QString> seen;
        QStringList repeated;
        for (const Shown &q : shown(language)) {
            // Questions whose overlay text is missing all get the empty key, so from the second
            // one on they are reported as repeats.
            const QString key = q.question.toLower().remove(noise);
            if (seen.contains(key))
                repeated.append(seen.value(key) + u" = " + q.id);
            // Overwrites the earlier id, so a third copy is reported against the second, not the
            // first.
            seen.insert(key, q.id);
        }
        QVERIFY2(repeated.isEmpty(), qPrintable(repeated.join(u", ")));
    }

    // The category picker lists each subcategory once: no two spellings of one name.
    void oneSpellingPerSubcategory()
    {
        // Digits are dropped here as well, unlike in questionTextsAreDistinct, so two names that
        // differ only in a digit fall under one key.
        static const QRegularExpression noise(QStringLiteral("[^\\p{L}]+"));
        QMap<QString, QSet<QString>> spellings;
        QStringList problems;
        for (const ordered_json &q : m_de) {
            const QString sub = text(q, "unterkategorie");
            spellings[sub.toLower().remove(noise)].insert(sub);
            // Needed besides the comparison below, which notices a retired spelling only if the
            // current one is in use too.
            if (retiredSubcategories().contains(sub))
                problems.append(text(q, "id") + u": " + sub);
        }
        // The set keeps each exact spelling once, so more than one entry means that variants are
        // mixed. as_const keeps the loop from detaching the map.
        for (const QSet<QString> &variants : std::as_const(spellings))
            if (variants.size() > 1)
                problems.append(QStringList(variants.cbegin(), variants.cend()).join(u" / "));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // Attacks sit with the other attacks and DNSSEC with the other signatures, where the
    // category picker leads a learner looking for them.
    void topicsAreFiledWhereLearnersLook_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("category");
        QTest::newRow("ARP spoofing") << "gefälschte ARP|ARP-Spoofing" << "Kryptographie";
        QTest::newRow("SYN flood") << "SYN-Flood|SYN-Pakete mit gefälschten" << "Kryptographie";
        QTest::newRow("DNSSEC") << "DNSSEC" << "Kryptographie";
        // Without a word boundary, "symmetrische Verschlüsselung" is also found inside
        // "asymmetrische Verschlüsselung", so the first alternative covers both kinds.
        QTest::newRow("symmetric and asymmetric ciphers")
            << "symmetrische[nrs]? (Verschlüsselung|Verfahren|Schlüssel)|asymmetrisch verschlüsselt" << "Kryptographie";
    }
    // Searches the question and its explanation but not the answers, so a topic named only in a
    // distractor does not pull the question in.
    void topicsAreFiledWhereLearnersLook()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, category);
        const QRegularExpression topic(pattern, QRegularExpression::CaseInsensitiveOption);
        QStringList found, misfiled;
        for (const ordered_json &q : m_de) {
            const QString all = text(q, "frage") + u' ' + text(q, "Loesung");
            if (!topic.match(all).hasMatch())
                continue;
            found.append(text(q, "id"));
            if (text(q, "kategorie") != category)
                misfiled.append(text(q, "id") + u": " + text(q, "kategorie"));
        }
        // Guards against a pattern that no longer matches anything, which would leave misfiled
        // empty and let the row pass without checking a question.
        QVERIFY(!found.isEmpty());
        QVERIFY2(misfiled.isEmpty(), qPrintable(misfiled.join(u", ")));
    }

    // Examination topics the catalogue must cover with enough questions to drill them.
    void examTopicsAreCovered_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("data protection under the DSGVO") << "DSGVO|Datenschutz";
        QTest::newRow("IT-Grundschutz, ISMS and ISO 27001") << "ISMS|IT-Grundschutz|Schutzbedarf|27001|Informationssicherheit";
        QTest::newRow("cloud service and deployment models") << "Cloud|IaaS|PaaS|SaaS";
        QTest::newRow("virtualisation and containers") << "Container|Hypervisor|virtuelle[nr]? Maschine";
        QTest::newRow("purchasing and contract law") << "Kaufvertrag|Verzug|Mahnbescheid|Gewährleistung|Mangel";
        QTest::newRow("software licences and open source") << "Lizenz|Open-Source|GPL|Freeware";
        QTest::newRow("utility analysis") << "Nutzwert";
        QTest::newRow("ITIL and incident management") << "ITIL|Incident|Service Desk";
        QTest::newRow("WLAN security") << "WPA|WLAN";
        QTest::newRow("routing protocols") << "OSPF|RIP|BGP|Routingtabelle|Longest-Prefix";
        QTest::newRow("e-mail security") << "SPF|DKIM|DMARC|STARTTLS";
        QTest::newRow("structograms and program flowcharts") << "Struktogramm|Programmablaufplan";
        QTest::newRow("UML use-case, sequence, activity and state diagrams")
            << "Anwendungsfall|Sequenzdiagramm|Aktivitätsdiagramm|Zustandsdiagramm";
        QTest::newRow("SQL INSERT, UPDATE, DELETE and subqueries") << "INSERT INTO|UPDATE|DELETE|Unterabfrage";
        QTest::newRow("NoSQL and big data") << "NoSQL|Big Data|Key-Value|Graphdatenbank";
        QTest::newRow("AI basics") << "KI-|Lernen|Sprachmodell|Overfitting";
        QTest::newRow("workplace ergonomics") << "ergonomisch|Bildschirmarbeitsplatz|Sitzhaltung";
        QTest::newRow("Green IT") << "Green IT|PUE|ElektroG|Blaue[nr]? Engel|Energieverbrauch";
        QTest::newRow("ISO 9001") << "ISO 9001";
        QTest::newRow("business cycle, inflation and economic circuit") << "Konjunktur|Inflation|Wirtschaftskreislauf";
        QTest::newRow("Aufbau- and Ablauforganisation")
            << "Aufbauorganisation|Ablauforganisation|Einliniensystem|Matrixorganisation|Stabsstelle|Spartenorganisation";
        QTest::newRow("marketing") << "Marketing|Werbe|Preisstrategie|Marktsegmentierung|BCG";
        QTest::newRow("HR and payroll") << "Bruttogehalt|Sozialversicherung|Arbeitszeugnis|Kündigungsfrist|Personalbeschaffung";
        QTest::newRow("customer communication") << "Kunde[n]?gespräch|Vier-Seiten|Ich-Botschaft|Beschwerde|Watzlawick|Frageform";
    }
    // Counts questions, not occurrences: several matches within one question add 1. A question may
    // count for several rows.
    void examTopicsAreCovered()
    {
        QFETCH(QString, pattern);
        // Case matters here, unlike in topicsAreFiledWhereLearnersLook: short acronyms such as RIP
        // would otherwise match inside ordinary words like "Skript".
        const QRegularExpression topic(pattern);
        int count = 0;
        for (const ordered_json &q : m_de)
            count += topic.match(text(q, "frage") + u' ' + text(q, "Loesung")).hasMatch() ? 1 : 0;
        QVERIFY2(count >= 5, qPrintable(QString::number(count)));
    }

    // Keys a review found wrong once: the correct answer states the rule as it is.
    void reviewedKeysHold_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("correct");
        // DMARC fails a message only when no aligned SPF or DKIM check passes.
        QTest::newRow("net-254 de") << "de" << "net-254" << "weder SPF noch DKIM";
        QTest::newRow("net-254 en") << "en" << "net-254" << "neither SPF nor DKIM";
        QTest::newRow("net-254 es") << "es" << "net-254" << "ni SPF ni DKIM";
    }
    // Looks for a phrase inside the correct answer, so the rest of its wording may change. The
    // match is case-sensitive, and the phrase must follow any rewording of these answers.
    void reviewedKeysHold()
    {
        QFETCH(QString, language);
        QFETCH(QString, id);
        QFETCH(QString, correct);
        const QList<Shown> all = shown(language);
        const auto q = std::find_if(all.cbegin(), all.cend(), [&](const Shown &s) { return s.id == id; });
        // This check and the next must stay ahead of the last line, which dereferences the
        // iterator and indexes with correct.
        QVERIFY(q != all.cend());
        QVERIFY(q->correct >= 0);
        QVERIFY2(q->answers[q->correct].contains(correct), qPrintable(q->answers[q->correct]));
    }

    // An acronym's expansion in the overlays is written like its distractors, so capital
    // letters do not point at the official name.
    void acronymExpansionsAreCapitalisedAlike_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("es") << "es";
    }
    // Passes a question if at least one distractor is capitalised like the correct answer. If
    // "Domain Name System" is correct and all the others read like "data network service", the id
    // is reported.
    void acronymExpansionsAreCapitalisedAlike()
    {
        QFETCH(QString, language);
        // A capitalised word after the first, in the translation before any German original.
        static const QRegularExpression innerCapital(QStringLiteral("\\s\\p{Lu}\\p{Ll}"));
        // The cut at " (" removes a German original: in "local network (Lokales Netz)" the word
        // "Netz" would otherwise count as a capital. An all-caps word like "IP" does not count,
        // because the pattern wants a lower-case letter after the capital.
        auto titled = [](const QString &answer) { return innerCapital.match(answer.section(QStringLiteral(" ("), 0, 0)).hasMatch(); };
        QStringList problems;
        for (const Shown &q : shown(language)) {
            // The German name works for both overlays because shown() does not translate the
            // category.
            if (q.category != u"Abkürzung" || q.correct < 0)
                continue;
            const bool correctTitled = titled(q.answers[q.correct]);
            bool shared = false;
            for (qsizetype i = 0; i < q.answers.size(); ++i)
                shared = shared || (i != q.correct && titled(q.answers[i]) == correctTitled);
            if (!shared)
                problems.append(q.id);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u", ")));
    }

    void overlaysAreComplete_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("es") << "es";
    }
    // Checks the match by id and by answer count on which shown() relies, and that no translated
    // text is blank.
    void overlaysAreComplete()
    {
        QFETCH(QString, language);
        const ordered_json &overlay = language == u"en" ? m_en : m_es;
        QMap<QString, ordered_json> byId;
        // Repeated overlay ids collapse into one entry, the last one winning, so the checks below
        // see only that one.
        for (const ordered_json &o : overlay)
            byId.insert(text(o, "id"), o);
        QStringList problems;
        for (const ordered_json &q : m_de) {
            const QString id = text(q, "id");
            const auto it = byId.constFind(id);
            if (it == byId.constEnd()) {
                problems.append(id + QStringLiteral(": missing"));
                continue;
            }
            if (text(*it, "frage").trimmed().isEmpty() || text(*it, "Loesung").trimmed().isEmpty())
                problems.append(id + QStringLiteral(": empty text"));
            const ordered_json answers = json::getArray(*it, "antworten");
            // Translations are matched to answers by position, so a differing count would leave an
            // answer without its text or a translation unused.
            if (answers.size() != json::getArray(q, "antworten").size())
                problems.append(id + QStringLiteral(": answer count"));
            for (const ordered_json &a : answers)
                if (text(a, "text").trimmed().isEmpty())
                    problems.append(id + QStringLiteral(": empty answer"));
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 30).join(u'\n')));
        // Every catalogue id was found by now, so with distinct catalogue ids a larger map means
        // overlay entries for questions that do not exist.
        QCOMPARE(byId.size(), qsizetype(m_de.size()));
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file; without
// it the class's meta-object code would be missing at link time.
VELTARO_TEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
