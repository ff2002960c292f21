#include "support/test_main.h"
#include "l10n/quiz_label_localizations.h"
#include "models/question.h"
#include "services/question_i18n.h"
#include "services/quiz_assets.h"
#include "services/quiz_question_bank.h"
#include "utils/json_util.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTest>

using nlohmann::ordered_json;

// The shipped question catalogue and its overlays: readable, complete and consistent, so the
// quiz and every exam pool can use each question in all three languages.
class TestCatalogue : public QObject {
    Q_OBJECT

    ordered_json m_de, m_en, m_es;

    static ordered_json load(const QString &name)
    {
        QFile f(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets/") + name));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return json::parse(f.readAll()).value_or(ordered_json());
    }

    static QString text(const ordered_json &o, const char *key) { return json::getString(o, key, QString()); }

private Q_SLOTS:
    void initTestCase()
    {
        m_de = load(QStringLiteral("fragen.json"));
        m_en = load(QStringLiteral("fragen_en.json"));
        m_es = load(QStringLiteral("fragen_es.json"));
        QVERIFY2(m_de.is_array() && m_en.is_array() && m_es.is_array(), "catalogue files missing or not JSON arrays");
    }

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
            if (!subList.contains(text(q, "unterkategorie")))
                problem(QStringLiteral("unknown subcategory ") + text(q, "unterkategorie"));
            if (!exams.contains(text(q, "Pruefung")))
                problem(QStringLiteral("unknown exam part ") + text(q, "Pruefung"));
            if (text(q, "Loesung").trimmed().isEmpty())
                problem(QStringLiteral("no explanation"));
            const ordered_json answers = json::getArray(q, "antworten");
            if (answers.size() < 3 || answers.size() > 5)
                problem(QStringLiteral("answer count ") + QString::number(answers.size()));
            int correct = 0;
            QSet<QString> texts;
            for (const ordered_json &a : answers) {
                const QString t = text(a, "text").trimmed();
                if (t.isEmpty() || texts.contains(t.toLower()))
                    problem(QStringLiteral("empty or repeated answer ") + t);
                texts.insert(t.toLower());
                if (!a.contains("korrekt") || !a["korrekt"].is_boolean())
                    problem(QStringLiteral("answer without korrekt flag"));
                correct += json::getBool(a, "korrekt", false) ? 1 : 0;
            }
            if (correct != 1)
                problem(QStringLiteral("correct answers: ") + QString::number(correct));
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 30).join(u'\n')));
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
        for (const QString &c : QuizLabelLocalizations::categoryKeys())
            if (byCategory.value(c) < 8)
                thin.append(c);
        for (const QString &s : QuizLabelLocalizations::subcategoryKeys())
            if (bySubcategory.value(s) < 8)
                thin.append(s);
        QVERIFY2(thin.isEmpty(), qPrintable(QStringLiteral("fewer than 8 questions: ") + thin.join(u", ")));
        const QList<std::pair<QString, int>> minimums{{"Teil 1", 120}, {"Teil 2 AE", 60}, {"Teil 2 FiSi", 60},
                                                      {"Teil 2 FiDP", 60}, {"BWL", 40}};
        for (const auto &[part, minimum] : minimums)
            QVERIFY2(byExam.value(part) >= minimum, qPrintable(part + u": " + QString::number(byExam.value(part))));
    }

    // Read as the quiz reads it: every question suits the exam pools of its part and is
    // overlaid whole in English and Spanish.
    void quizReadsEveryQuestionAndItsOverlays()
    {
        QuizAssets::setAssetDir(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets")));
        QuizQuestionBank::loadFromJsonString(QuizAssets::read(QStringLiteral("fragen.json")));
        const QList<QuestionPtr> all = QuizQuestionBank::questions();
        QCOMPARE(all.size(), qsizetype(m_de.size()));
        QuestionI18n::resetForTests();
        QCoro::waitFor(QuestionI18n::ensureLoaded());
        QStringList problems;
        for (const QuestionPtr &q : all) {
            const QString part = q->pruefung.value_or(QString());
            const bool suits = part == u"Teil 2 AE"     ? QuizQuestionBank::isTeil2AeSafe(*q)
                               : part == u"Teil 2 FiSi" ? QuizQuestionBank::isTeil2FisiSafe(*q)
                               : part == u"Teil 2 FiDP" ? QuizQuestionBank::isTeil2FidpSafe(*q)
                                                        : QuizQuestionBank::isTeil1TrackSafe(*q);
            if (!suits)
                problems.append(q->id + QStringLiteral(": not in the pool of ") + part);
            for (const QString lang : {QStringLiteral("en"), QStringLiteral("es")}) {
                if (QuestionI18n::localize(q, lang) == q)
                    problems.append(q->id + QStringLiteral(": no ") + lang + QStringLiteral(" overlay applied"));
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 30).join(u'\n')));
    }

    void overlaysAreComplete_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("es") << "es";
    }
    void overlaysAreComplete()
    {
        QFETCH(QString, language);
        const ordered_json &overlay = language == u"en" ? m_en : m_es;
        QMap<QString, ordered_json> byId;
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
            if (answers.size() != json::getArray(q, "antworten").size())
                problems.append(id + QStringLiteral(": answer count"));
            for (const ordered_json &a : answers)
                if (text(a, "text").trimmed().isEmpty())
                    problems.append(id + QStringLiteral(": empty answer"));
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 30).join(u'\n')));
        QCOMPARE(byId.size(), qsizetype(m_de.size()));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
