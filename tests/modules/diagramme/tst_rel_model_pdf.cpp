#include "support/test_main.h"

#include "modules/diagramme/services/rel_model_pdf.h"

#include <QFile>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The relational editor's PDF listing, read back from the written page.
class TestRelModelPdf : public QObject {
    Q_OBJECT

    static QString pageText(const RelModelDocument &doc, const QString &language)
    {
        const QByteArray bytes =
            DiagramPdfExporter::buildLandscapeDiagram(buildRelModelListingPdf(doc, language), doc.title);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("listing.pdf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(bytes);
        file.close();
        QPdfDocument pdf;
        if (pdf.load(path) != QPdfDocument::Error::None || pdf.pageCount() != 1)
            return {};
        return pdf.getAllText(0).text();
    }

    // Text extraction may break lines or drop spaces differently: compare without white space.
    static QString squeezed(QString text)
    {
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        return text;
    }

private Q_SLOTS:
    void listsTablesWithMarksAndTheForeignKeys()
    {
        RelModelDocument doc;
        doc.title = QStringLiteral("Shop");
        doc.tables.append(RelTable(QStringLiteral("t_1"), QStringLiteral("Kunde"), QPointF(),
                                   QList<RelColumn>{{QStringLiteral("id"), QStringLiteral("INTEGER"), true, false},
                                                    {QStringLiteral("name"), QStringLiteral("VARCHAR(50)"), false, false}}));
        doc.tables.append(RelTable(QStringLiteral("t_2"), QStringLiteral("Bestellung"), QPointF(300, 0),
                                   QList<RelColumn>{{QStringLiteral("nr"), QStringLiteral("INTEGER"), true, true},
                                                    {QStringLiteral("kunde_id"), QStringLiteral("INTEGER"), false, true}}));
        RelForeignKey fk;
        fk.id = QStringLiteral("fk_1");
        fk.fromTableId = QStringLiteral("t_2");
        fk.toTableId = QStringLiteral("t_1");
        fk.fromColumn = QStringLiteral("kunde_id");
        fk.toColumn = QStringLiteral("id");
        doc.foreignKeys.append(fk);
        RelForeignKey dangling = fk;
        dangling.toTableId = QStringLiteral("gone");
        dangling.toColumn.clear();
        doc.foreignKeys.append(dangling);

        const QString text = squeezed(pageText(doc, QStringLiteral("de")));
        for (const char *part : {"Shop", "Tabelle", "Kunde", "PKid", "nameVARCHAR(50)", "PK/FKnr", "FKkunde_id",
                                 "Fremdschlüssel", "Bestellung.kunde_id→Kunde.id", "Bestellung.kunde_id→?.?"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), qPrintable(QString::fromUtf8(part) + u'\n' + text));
        QVERIFY(!text.contains(QStringLiteral("(keine)")));

        const QString english = squeezed(pageText(doc, QStringLiteral("en")));
        QVERIFY2(english.contains(QStringLiteral("Table")) && english.contains(QStringLiteral("Foreignkeys")),
                 qPrintable(english));
    }

    void withoutForeignKeysSaysNone()
    {
        RelModelDocument doc;
        doc.tables.append(RelTable(QStringLiteral("t_1"), QStringLiteral("Raum"), QPointF()));
        const QString text = squeezed(pageText(doc, QStringLiteral("es")));
        QVERIFY2(text.contains(QStringLiteral("Tabla")) && text.contains(QStringLiteral("Clavesforáneas"))
                     && text.contains(QStringLiteral("(keine)")),
                 qPrintable(text));
    }
};

VELTARO_TEST_MAIN(TestRelModelPdf)
#include "tst_rel_model_pdf.moc"
