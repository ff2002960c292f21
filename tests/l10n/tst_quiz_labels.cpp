/*
 * Runs German quiz labels through the exam, category and subcategory lookups and compares the
 * German, English and Spanish results. Qt Test feeds each row of labels_data() to labels(), which
 * picks the lookup by the row's table name and calls it once with a localisation object and once
 * with a language code. A value that the chosen table does not know comes back unchanged, and
 * several rows pin exactly that. The rows share no state, so their order does not matter.
 */
#include "support/test_main.h"
#include "l10n/app_localizations.h"
#include "l10n/quiz_label_localizations.h"

#include <QTest>

using namespace QuizLabelLocalizations;

class TestQuizLabels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void labels_data()
    {
        QTest::addColumn<QString>("table"); // exam, category or subcategory
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("labels"); // de, en, es

        QTest::newRow("exam part") << "exam" << "Teil 2 FiSi" << QStringList{"Teil 2 FiSi", "Part 2 FiSi", "Parte 2 FiSi"};
        // Matching is on the whole text, blanks and letter case included: "Teil 2 FiSi" above is
        // found, while "Teil 1 " with its trailing blank comes back untouched in all three
        // languages.
        QTest::newRow("trailing blank unchanged") << "exam" << "Teil 1 " << QStringList{"Teil 1 ", "Teil 1 ", "Teil 1 "};
        QTest::newRow("lower case unchanged") << "exam" << "teil 1" << QStringList{"teil 1", "teil 1", "teil 1"};
        QTest::newRow("Alle is not Für Alle") << "exam" << "Alle" << QStringList{"Alle", "All", "Todos"};
        QTest::newRow("BWL as exam part")
            << "exam" << "BWL" << QStringList{"BWL", "Business admin", "Administración de empresas"};
        QTest::newRow("BWL as category")
            << "category" << "BWL" << QStringList{"BWL", "Business admin", "Administración de empresas"};
        QTest::newRow("category with umlaut")
            << "category" << "Datenqualität" << QStringList{"Datenqualität", "Data quality", "Calidad de datos"};
        // The tables stay separate: "Normalisierung" is left in German here but becomes
        // "Normalization" in the subcategory row below, so merging the lookups would fail this
        // row.
        QTest::newRow("subcategory value is no category")
            << "category" << "Normalisierung" << QStringList{"Normalisierung", "Normalisierung", "Normalisierung"};
        QTest::newRow("subcategory")
            << "subcategory" << "Normalisierung" << QStringList{"Normalisierung", "Normalization", "Normalización"};
        QTest::newRow("category value as subcategory")
            << "subcategory" << "Grundlagen" << QStringList{"Grundlagen", "Basics", "Fundamentos"};
        QTest::newRow("OSI-Modell") << "subcategory" << "OSI-Modell" << QStringList{"OSI-Modell", "OSI model", "Modelo OSI"};
        QTest::newRow("Osi-Modell") << "subcategory" << "Osi-Modell" << QStringList{"Osi-Modell", "OSI model", "Modelo OSI"};
        QTest::newRow("German word kept")
            << "subcategory" << "Barrierefreiheit" << QStringList{"Barrierefreiheit", "Barrierefreiheit", "Barrierefreiheit"};
        QTest::newRow("exam value as subcategory") << "subcategory" << "Teil 1" << QStringList{"Teil 1", "Teil 1", "Teil 1"};
        QTest::newRow("empty value") << "subcategory" << "" << QStringList{"", "", ""};
    }

    // Both entry points, the localisation object and the language code, give the same label.
    void labels()
    {
        QFETCH(QString, table);
        QFETCH(QString, value);
        QFETCH(QStringList, labels);
        const QStringList codes{"de", "en", "es"};
        for (int i = 0; i < codes.size(); ++i) {
            const AppLocalizations &l10n = lookupAppLocalizations(codes[i]);
            QString byObject;
            QString byCode;
            if (table == "exam") {
                byObject = quizExamLabel(l10n, value);
                byCode = quizExamLabel(codes[i], value);
            } else if (table == "category") {
                byObject = quizCategoryLabel(l10n, value);
                byCode = quizCategoryLabel(codes[i], value);
            } else {
                // Every table name other than "exam" and "category" lands here, so a misspelt name
                // in a row is tested as a subcategory and not reported.
                byObject = quizSubcategoryLabel(l10n, value);
                byCode = quizSubcategoryLabel(codes[i], value);
            }
            // labels[i] pairs with codes[i], so a row must list its labels in the order de, en,
            // es; a shorter list would be read past its end.
            QCOMPARE(byObject, labels[i]);
            QCOMPARE(byCode, labels[i]);
        }
    }

    void unknownLanguageCodeShowsGerman()
    {
        QCOMPARE(quizCategoryLabel(QStringLiteral("fr"), QStringLiteral("Grundlagen")), QStringLiteral("Grundlagen"));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestQuizLabels)
#include "tst_quiz_labels.moc"
