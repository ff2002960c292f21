/*
 * Tests how an ER document is read from JSON, written back, laid out and copied. Most cases go
 * through ErDiagramDocument::fromJson, by way of small helpers that wrap a text into a document,
 * and then look at defaults, at tolerated older forms or at the refusal of bad values. The
 * geometry cases compare exact coordinates, which are offsets from the top left corner of an
 * entity's box.
 */
#include "support/test_main.h"
#include "modules/diagramme/models/er_models.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

ErDiagramDocument read(const char *text)
{
    return ErDiagramDocument::fromJson(ordered_json::parse(text));
}

// Wraps the text as the one entity of a document, so the entity is read by the same path as a
// stored one. value(0) gives a default entity for an empty list where an index would be out of
// range.
ErEntity readEntity(const char *text)
{
    return read((std::string(R"({"entities":[)") + text + "]}").c_str()).entities.value(0);
}

// The offset stays at zero, so a test gets useful positions only after it has called
// layoutAttributes().
ErAttribute attribute(const char *name, bool key = false)
{
    return {QString::fromUtf8(name), key, {}};
}

} // namespace

class TestErModels : public QObject {
    Q_OBJECT

private slots:
    void emptyObjectReadsAsDefaultDocument()
    {
        const ErDiagramDocument doc = read("{}");
        QCOMPARE(doc.title, QStringLiteral("ER-Diagramm (Chen)"));
        QVERIFY(doc.entities.isEmpty() && doc.relations.isEmpty());
        QCOMPARE(QString::fromStdString(doc.toJson().dump()),
                 QStringLiteral(R"x({"title":"ER-Diagramm (Chen)","notation":"chen","entities":[],"relations":[]})x"));
        // A missing title gets the default, but an empty one was chosen by someone and stays
        // empty.
        QCOMPARE(read(R"({"title":""})").title, QString());
    }

    void entityDefaults()
    {
        const ErEntity e = readEntity(R"({"id":"e1"})");
        QCOMPARE(e.name, QStringLiteral("Entität"));
        QCOMPARE(e.position, QPointF());
        QCOMPARE(e.attributes.size(), 1);
        QCOMPARE(e.attributes[0].name, QStringLiteral("id"));
        QVERIFY(e.attributes[0].isPrimaryKey);
        // Centred above the box, which is 130 wide: 65 minus half the smallest width of 64 gives
        // 33. The attribute is 36 high and leaves a gap of 36, hence -72.
        QCOMPARE(e.attributes[0].offset, QPointF(33, -72));
        // Without a list the constructor's default key sits at its own place.
        QCOMPARE(ErEntity(QStringLiteral("e"), QStringLiteral("E"), {}).attributes[0].offset, QPointF(-20, -56));
    }

    // A learner who deleted every attribute must get an empty entity back, or the live check and
    // a later re-score of the stored answer disagree.
    void emptyAttributeListSurvivesRoundTrip()
    {
        // A list that is present but empty is different from a missing one, which would bring the
        // default key "id".
        const ErEntity e = readEntity(R"({"id":"e1","attributes":[]})");
        QVERIFY(e.attributes.isEmpty());
        ErDiagramDocument doc;
        doc.entities.append(ErEntity(QStringLiteral("e1"), QStringLiteral("Kunde"), {}, QList<ErAttribute>{}));
        // Writing has to include the empty list. If it were left out to save space, reading would
        // add the default key and the entity would no longer be empty.
        const ErDiagramDocument back = ErDiagramDocument::fromJson(doc.toJson());
        QVERIFY(back.entities[0].attributes.isEmpty());
    }

    void legacyAndZeroOffsetsAreLaidOut()
    {
        // The older form lists bare names. Entries that are not text, like the 7, are passed over,
        // "id" becomes a key and "name" does not.
        const ErEntity legacy = readEntity(R"({"id":"e1","attributes":["id","name",7]})");
        QCOMPARE(legacy.attributes.size(), 2);
        QVERIFY(legacy.attributes[0].isPrimaryKey);
        QVERIFY(!legacy.attributes[1].isPrimaryKey);
        QCOMPARE(legacy.attributes[0].offset, QPointF(33, -72));
        // A single plain attribute hangs centred under the box: the box is 48 high and the gap 36,
        // which gives 84.
        QCOMPARE(legacy.attributes[1].offset, QPointF(33, 84));

        // A missing offset counts as zero just like a written one. When all are zero the entity is
        // laid out anew, here with two attributes side by side below the box.
        const ErEntity zero = readEntity(R"({"id":"e1","attributes":[{"name":"a"},{"name":"b","offset":{"dx":0,"dy":0}}]})");
        QCOMPARE(zero.attributes[0].offset, QPointF(-52, 98));
        // One offset other than zero is enough to show that the positions were set, so the whole
        // entity is left alone and "a" keeps its zero.
        const ErEntity kept = readEntity(R"({"id":"e1","attributes":[{"name":"a"},{"name":"b","offset":{"dx":5,"dy":0}}]})");
        QCOMPARE(kept.attributes[0].offset, QPointF());
        QCOMPARE(kept.attributes[1].offset, QPointF(5, 0));
        QCOMPARE(kept.attributes[0].name, QStringLiteral("a"));
        QCOMPARE(readEntity(R"({"id":"e1","attributes":[{}]})").attributes[0].name, QStringLiteral("attr"));
    }

    void relationReading()
    {
        // Cardinalities are read without regard to case, sides are not: "ONE" works, while "N" and
        // "north" leave the side unset without failing the read. Labels are trimmed, and one that
        // is blank or empty becomes the generic "Relation".
        const ErDiagramDocument doc = read(R"({"relations":[
            {"id":"r1","fromEntityId":"a","toEntityId":"b","fromCard":"ONE","toCard":"n","label":"  hat  ","fromSide":"N"},
            {"id":"r2","fromEntityId":"a","toEntityId":"b","label":"   ","toSide":"north"},
            {"id":"r3","fromEntityId":"a","toEntityId":"b","fromCard":"many","toCard":"one","label":"","fromSide":"w"}]})");
        const ErRelation &r1 = doc.relations[0];
        QCOMPARE(r1.fromCard, ErCardinality::one);
        QCOMPARE(r1.toCard, ErCardinality::many);
        QCOMPARE(r1.label, QStringLiteral("hat"));
        QVERIFY(!r1.fromSide);
        // An unset side is left out of the JSON and not written as null.
        QVERIFY(!r1.toJson().contains("fromSide"));
        QCOMPARE(doc.relations[1].label, QStringLiteral("Relation"));
        QVERIFY(!doc.relations[1].toSide);
        QCOMPARE(doc.relations[2].fromCard, ErCardinality::many);
        QCOMPARE(doc.relations[2].toCard, ErCardinality::one);
        QCOMPARE(doc.relations[2].label, QStringLiteral("Relation"));
        QCOMPARE(doc.relations[2].fromSide, DiagramNesw::w);
    }

    void badValuesFailTheWholeRead_data()
    {
        QTest::addColumn<QString>("json");
        // Missing optional values have defaults, but a value of the wrong type is an error, as are
        // a missing entity id and a missing relationship end. The 1 for a key mark shows that
        // numbers are not taken as true or false.
        QTest::newRow("number title") << R"({"title":3})";
        QTest::newRow("object entities") << R"({"entities":{}})";
        QTest::newRow("entity without id") << R"({"entities":[{"name":"A"}]})";
        QTest::newRow("relation without to") << R"({"relations":[{"id":"r","fromEntityId":"a"}]})";
        QTest::newRow("number primary key") << R"({"entities":[{"id":"e","attributes":[{"isPrimaryKey":1}]}]})";
        QTest::newRow("text dx") << R"({"entities":[{"id":"e","position":{"dx":"1"}}]})";
        QTest::newRow("not an object") << R"([])";
    }
    void badValuesFailTheWholeRead()
    {
        QFETCH(QString, json);
        // The texts are all valid JSON, so parsing succeeds and the exception has to come from
        // reading the document, in the module's own type.
        QVERIFY_THROWS_EXCEPTION(DiagramFormatError, ErDiagramDocument::fromJson(ordered_json::parse(json.toStdString())));
    }

    // Documents of other users are read too: oversized lists and texts are refused, not read.
    void oversizedDocumentsAreRefused()
    {
        ordered_json many = {{"entities", ordered_json::array()}};
        for (int i = 0; i < 1001; ++i)
            many["entities"].push_back({{"id", "e"}});
        QVERIFY_THROWS_EXCEPTION(DiagramFormatError, ErDiagramDocument::fromJson(many));
        // The extra pair of braces makes a list with one object in it; without it, entities would
        // be an object and fail for that reason and not for the long name.
        const ordered_json longName = {{"entities", {{{"id", "e"}, {"name", std::string(2001, 'x')}}}}};
        QVERIFY_THROWS_EXCEPTION(DiagramFormatError, ErDiagramDocument::fromJson(longName));
        // The older form with bare names reads its texts on a separate path, so the limit has to
        // hold there too.
        const ordered_json longLegacy = {{"entities", {{{"id", "e"}, {"attributes", {std::string(2001, 'x')}}}}}};
        QVERIFY_THROWS_EXCEPTION(DiagramFormatError, ErDiagramDocument::fromJson(longLegacy));
    }

    void roundTripKeepsEverything()
    {
        ErDiagramDocument doc;
        doc.title = QStringLiteral("Shop");
        // The second attribute sits at zero on purpose. Because the key has another offset,
        // reading must not start a new layout, or the position would differ after the round trip.
        doc.entities.append(ErEntity(QStringLiteral("e1"), QStringLiteral("Kunde"), QPointF(80, 160),
                                     QList<ErAttribute>{{QStringLiteral("kundenNr"), true, QPointF(3, -60)},
                                                        {QStringLiteral("name"), false, QPointF(0, 0)}}));
        ErRelation r;
        r.id = QStringLiteral("r1");
        r.fromEntityId = QStringLiteral("e1");
        // No entity e2 exists in this document. Reading and writing keep such an end as it is.
        r.toEntityId = QStringLiteral("e2");
        r.label = QStringLiteral("bestellt");
        r.fromCard = ErCardinality::many;
        r.diamondPosition = QPointF(10, 20);
        r.toSide = DiagramNesw::s;
        doc.relations.append(r);
        const ordered_json j = doc.toJson();
        // Comparing the dumped texts also covers the order of the keys, which the ordered JSON
        // type preserves.
        QCOMPARE(ErDiagramDocument::fromJson(j).toJson().dump(), j.dump());
        QCOMPARE(QString::fromStdString(j["relations"][0].dump()),
                 QStringLiteral(R"({"id":"r1","fromEntityId":"e1","toEntityId":"e2","fromCard":"many","toCard":"many",)"
                                R"("label":"bestellt","diamondPosition":{"dx":10.0,"dy":20.0},"toSide":"s"})"));
    }

    void diamondGeometry()
    {
        ErDiagramDocument doc;
        doc.entities = {ErEntity(QStringLiteral("a"), QStringLiteral("A"), QPointF(80, 160)),
                        ErEntity(QStringLiteral("b"), QStringLiteral("B"), QPointF(560, 160))};
        ErRelation r;
        r.fromEntityId = QStringLiteral("a");
        r.toEntityId = QStringLiteral("b");
        // Halfway between the middles of the two boxes: (80 + 560) / 2 + 65 = 385 and 160 + 24 =
        // 184.
        QCOMPARE(doc.diamondCenter(r), QPointF(385, 184));
        // A stored position is the top left corner of the diamond. Half its size, 50 by 29, leads
        // to the middle at (150, 69).
        r.diamondPosition = QPointF(100, 40);
        QCOMPARE(doc.diamondCenter(r), QPointF(150, 69));
        QCOMPARE(doc.diamondTopLeft(r), QPointF(100, 40));
        // The stored position has to go first, since it would be used without looking at the ends.
        // With one end missing, the computed middle falls back to zero.
        r.diamondPosition.reset();
        r.toEntityId = QStringLiteral("x");
        QCOMPARE(doc.diamondCenter(r), QPointF());
    }

    void attributeSizeAndKeys()
    {
        // The widths fit 28 plus 7 per character, held between 64 and 140: "id" would be 42 and is
        // raised to 64, "abcdef" is 70, and 19 characters would be 161 and are cut to 140.
        QCOMPARE(attribute("id").size(), QSizeF(64, 36));
        QCOMPARE(attribute("abcdef").size().width(), 70.0);
        QCOMPARE(attribute("fuehrerscheinklasse").size().width(), 140.0);
        // Accepted are "id" alone and the ending "_id" in any case, besides the ending "Id"
        // written just so; spaces around the name do not count. "KundenID" and "paid" below
        // therefore fail.
        for (const char *name : {"Id", "kunde_id", "KUNDE_ID", "xId", " raum_ID "})
            QVERIFY2(attribute(name).isKeyLike(), name);
        for (const char *name : {"uid", "x_i", "ID2", "", "paid", "KundenID"})
            QVERIFY2(!attribute(name).isKeyLike(), name);
        // The explicit mark decides before the name is looked at, so even an empty name counts as
        // a key.
        QVERIFY(attribute("", true).isKeyLike());
    }

    void fanLayout()
    {
        ErEntity kunde(QStringLiteral("e1"), QStringLiteral("Kunde"), {},
                       QList<ErAttribute>{attribute("kundenNr", true), attribute("name"), attribute("email")});
        kunde.layoutAttributes();
        // "kundenNr" has 8 characters and is 84 wide, so it starts at 65 - 42 = 23. The two plain
        // ones stand 85 to either side of the middle: 65 - 85 - 32 = -52 and 65 + 85 - 32 = 118.
        QCOMPARE(kunde.attributes[0].offset, QPointF(23, -72));
        QCOMPARE(kunde.attributes[1].offset, QPointF(-52, 98));
        QCOMPARE(kunde.attributes[2].offset, QPointF(118, 98));

        ErEntity five(QStringLiteral("e2"), QStringLiteral("X"), {},
                      QList<ErAttribute>{attribute("a"), attribute("bb"), attribute("ccc"), attribute("dddd"),
                                         attribute("eeeee")});
        five.layoutAttributes();
        // Without a key nothing goes above the box. The first three form a row with middles 130
        // apart, the centre one 14 higher than its neighbours, and the other two make a second row
        // 50 below the outer ones.
        QCOMPARE(five.attributes[0].offset, QPointF(-97, 98));
        QCOMPARE(five.attributes[1].offset, QPointF(33, 84));
        QCOMPARE(five.attributes[2].offset, QPointF(163, 98));
        QCOMPARE(five.attributes[3].offset, QPointF(65 - 85 - 32, 148));
        QCOMPARE(five.attributes[4].offset, QPointF(65 + 85 - 32, 148));
        // The box itself gives the top edge 0. The rest comes from the attributes: left -97, right
        // 163 + 64 = 227 and bottom 148 + 36 = 184.
        QCOMPARE(five.localOccupiedRect(), QRectF(QPointF(-97, 0), QPointF(227, 184)));
    }

    void cardinalityText()
    {
        QCOMPARE(ErCardinalityX::zu(ErCardinality::one, ErCardinality::one), QStringLiteral("1 zu 1"));
        QCOMPARE(ErCardinalityX::zu(ErCardinality::one, ErCardinality::many), QStringLiteral("1 zu n"));
        QCOMPARE(ErCardinalityX::zu(ErCardinality::many, ErCardinality::one), QStringLiteral("n zu 1"));
        // Two manys read "n zu m", the same rule as in the printed listing.
        QCOMPARE(ErCardinalityX::zu(ErCardinality::many, ErCardinality::many), QStringLiteral("n zu m"));
    }

    // A copy of the document (an undo step, the stored answer) shares its lists until one side writes.
    void writingLookupLeavesACopyAlone()
    {
        ErDiagramDocument doc = read(R"({"entities":[{"id":"e1","name":"Kunde","position":{"dx":10,"dy":20}}]})");
        const ErDiagramDocument copy = doc;
        // The writable lookup must detach the shared list before it hands out the pointer. A
        // pointer into the shared data would let the two writes below change the copy as well.
        ErEntity *e = doc.entityById(QStringLiteral("e1"));
        e->name = QStringLiteral("Bestellung");
        e->position = QPointF(300, 400);
        QCOMPARE(doc.entities[0].name, QStringLiteral("Bestellung"));
        QCOMPARE(copy.entities[0].name, QStringLiteral("Kunde"));
        QCOMPARE(copy.entities[0].position, QPointF(10, 20));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestErModels)
#include "tst_er_models.moc"
