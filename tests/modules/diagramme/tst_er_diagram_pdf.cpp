/*
 * Checks the printed listing of an ER document at two levels. The relationship line is compared as
 * a plain string, while whole documents go through buildErDiagramListingPdf and DiagramPdfExporter
 * to a file in a temporary folder and come back as text through QPdfDocument. The tests then
 * search that text for names, key marks and headings in a given language. A failure on the way
 * gives an empty text, so it shows up as the first expected name that is missing.
 */
#include "support/test_main.h"

#include "modules/diagramme/services/er_diagram_pdf.h"

#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Takes the ends as bare ids and does not ask whether such entities exist, which the test of a
// dangling end relies on. Id and label are the same for each call; a test that must tell its
// relationships apart sets the label afterwards.
ErRelation relation(const QString &from, const QString &to, ErCardinality fromCard, ErCardinality toCard)
{
    ErRelation r;
    r.id = QStringLiteral("r_9");
    r.fromEntityId = from;
    r.toEntityId = to;
    r.fromCard = fromCard;
    r.toCard = toCard;
    r.label = QStringLiteral("bestellt");
    return r;
}

} // namespace

class TestErDiagramPdf : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // The pages' text as Qt PDF reads it back, white space folded; `pages` their count.
    QString pageText(const ErDiagramDocument &doc, const QString &language, int *pages = nullptr)
    {
        const QByteArray bytes
            = DiagramPdfExporter::buildLandscapeDiagram(buildErDiagramListingPdf(doc, language), doc.title);
        // The language is part of the name, so the calls of one test write separate files. Two
        // tests ask for "de" in the same folder; opening with WriteOnly empties the older file
        // first.
        const QString path = m_dir.filePath(QStringLiteral("er-%1.pdf").arg(language));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(bytes);
        // Closing flushes the buffered bytes. Without it the load below, which opens the file by
        // its path, could see a shortened PDF.
        file.close();
        QPdfDocument pdf;
        if (pdf.load(path) != QPdfDocument::Error::None)
            return {};
        // A caller that passes no counter states that one page is enough: a second page then gives
        // an empty text and its checks fail. Passing a counter lifts that limit and leaves the
        // judgement to the caller.
        if (pages)
            *pages = pdf.pageCount();
        else if (pdf.pageCount() != 1)
            return {};
        QString text;
        // The space keeps the last word of a page apart from the first word of the next one.
        // simplified() then turns line breaks into single spaces, so an entry wrapped inside a
        // line can still be found as one string.
        for (int page = 0; page < pdf.pageCount(); ++page)
            text += pdf.getAllText(page).text() + u' ';
        return text.simplified();
    }

private Q_SLOTS:
    void relationshipLinesShowTheCardinalities_data()
    {
        using C = ErCardinality;
        QTest::addColumn<int>("fromCard");
        QTest::addColumn<int>("toCard");
        QTest::addColumn<QString>("line");
        // A single "many" is written n at whichever end it stands. When both ends are many, the
        // second becomes m, so the mark of one end depends on the other as well.
        QTest::newRow("1:n") << int(C::one) << int(C::many) << "Kunde (1) —◇ bestellt ◇— (n) Bestellung";
        QTest::newRow("n:1") << int(C::many) << int(C::one) << "Kunde (n) —◇ bestellt ◇— (1) Bestellung";
        QTest::newRow("n:m") << int(C::many) << int(C::many) << "Kunde (n) —◇ bestellt ◇— (m) Bestellung";
        QTest::newRow("1:1") << int(C::one) << int(C::one) << "Kunde (1) —◇ bestellt ◇— (1) Bestellung";
    }
    void relationshipLinesShowTheCardinalities()
    {
        QFETCH(int, fromCard);
        QFETCH(int, toCard);
        QFETCH(QString, line);
        ErDiagramDocument doc;
        doc.entities.append(ErEntity(QStringLiteral("e_1"), QStringLiteral("Kunde"), QPointF()));
        doc.entities.append(ErEntity(QStringLiteral("e_2"), QStringLiteral("Bestellung"), QPointF()));
        const ErRelation r = relation(QStringLiteral("e_1"), QStringLiteral("e_2"), ErCardinality(fromCard),
                                      ErCardinality(toCard));
        QCOMPARE(erRelationListingLine(r, doc), line);
        // No entity has the id e_7, so the name is replaced by a question mark, while the bracket
        // with the cardinality in front of it stays.
        const ErRelation dangling = relation(QStringLiteral("e_1"), QStringLiteral("e_7"), ErCardinality(fromCard),
                                             ErCardinality(toCard));
        QVERIFY(erRelationListingLine(dangling, doc).endsWith(QStringLiteral(") ?")));
    }

    // The page lists entity cards with their attributes (keys marked) and the relationships,
    // under the headings of the interface language.
    void thePageListsEntitiesAndRelationships()
    {
        ErDiagramDocument doc;
        doc.title = QStringLiteral("Shop");
        doc.entities.append(ErEntity(QStringLiteral("e_1"), QStringLiteral("Kunde"), QPointF(),
                                     QList<ErAttribute>{{QStringLiteral("kundenNr"), true, QPointF()},
                                                        {QStringLiteral("Wohnort"), false, QPointF()}}));
        // Built without an attribute list, this entity gets the default key "id". That is where
        // the expected "id (PK)" comes from.
        doc.entities.append(ErEntity(QStringLiteral("e_2"), QStringLiteral("Bestellung"), QPointF()));
        doc.relations.append(relation(QStringLiteral("e_1"), QStringLiteral("e_2"), ErCardinality::one,
                                      ErCardinality::many));
        const QString german = pageText(doc, QStringLiteral("de"));
        for (const QString &part : {QStringLiteral("Shop"), QStringLiteral("Chen-Notation"), QStringLiteral("Kunde"),
                                    QStringLiteral("kundenNr (PK)"), QStringLiteral("Wohnort"),
                                    QStringLiteral("Bestellung"), QStringLiteral("id (PK)"),
                                    QStringLiteral("Relationen"), QStringLiteral("bestellt")})
            QVERIFY2(german.contains(part), qPrintable(part + QStringLiteral(" in: ") + german));
        // The positive checks above have already proved that the text is not empty; on an empty
        // text these two negative ones would pass without meaning anything.
        QVERIFY(!german.contains(QStringLiteral("Wohnort (PK)")));
        QVERIFY(!german.contains(QStringLiteral("(keine)")));

        const QString english = pageText(doc, QStringLiteral("en"));
        QVERIFY2(english.contains(QStringLiteral("Chen notation")) && english.contains(QStringLiteral("Relationships")),
                 qPrintable(english));

        // With no relationships left, the section keeps its heading and shows a placeholder. The
        // placeholder reads "(keine)" under the Spanish heading too.
        doc.relations.clear();
        const QString none = pageText(doc, QStringLiteral("es"));
        QVERIFY2(none.contains(QStringLiteral("Relaciones")) && none.contains(QStringLiteral("(keine)")),
                 qPrintable(none));
    }

    // A board of 150 entities and 200 relationships goes on over further pages: every entity,
    // attribute and relationship is printed, none cut at the first page's bottom.
    void aLargeBoardListsEverythingOverSeveralPages()
    {
        ErDiagramDocument doc;
        doc.title = QStringLiteral("Gross");
        for (int i = 1; i <= 150; ++i)
            doc.entities.append(ErEntity(QStringLiteral("e_%1").arg(i), QStringLiteral("Entitaet%1").arg(i), QPointF(),
                                         QList<ErAttribute>{{QStringLiteral("schluessel%1").arg(i), true, QPointF()},
                                                            {QStringLiteral("merkmal%1").arg(i), false, QPointF()}}));
        for (int i = 1; i <= 200; ++i) {
            // The remainder plus one stays within 1 to 150, so both ends exist. For i = 1 the ends
            // are e_2 and e_8; for multiples of 25, such as 25 with e_26 twice, the relationship
            // leads back to its own entity, so that case is printed as well.
            ErRelation r = relation(QStringLiteral("e_%1").arg(i % 150 + 1), QStringLiteral("e_%1").arg((i * 7) % 150 + 1),
                                    ErCardinality::one, ErCardinality::many);
            r.label = QStringLiteral("verb%1").arg(i);
            doc.relations.append(r);
        }
        int pages = 0;
        const QString text = pageText(doc, QStringLiteral("de"), &pages);
        QVERIFY2(pages > 1, qPrintable(QString::number(pages)));
        // Each name once followed by a space or a bracket: "Entitaet1" is not found inside "Entitaet150".
        for (int i = 1; i <= 150; ++i)
            for (const QString &part : {QStringLiteral("Entitaet%1 ").arg(i), QStringLiteral("schluessel%1 (PK)").arg(i),
                                        QStringLiteral("merkmal%1 ").arg(i)})
                QVERIFY2(text.contains(part), qPrintable(part));
        // The expected line comes from the same function that the string test above pins down, so
        // this loop checks that the line reaches the paper whole and not how it is worded.
        for (const ErRelation &r : std::as_const(doc.relations))
            QVERIFY2(text.contains(erRelationListingLine(r, doc)), qPrintable(erRelationListingLine(r, doc)));
    }
};

VELTARO_TEST_MAIN(TestErDiagramPdf)
#include "tst_er_diagram_pdf.moc"
