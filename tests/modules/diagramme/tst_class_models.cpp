/*
 * Checks the class diagram model from its JSON form to the lines drawn between the boxes. The
 * first tests read small JSON texts and look at defaults, tolerated input and input that fails the
 * read as a whole. The later ones build boxes in code and check their sizes, the ports on their
 * sides and the routed paths. Ports are spread in the document first and the paths read from it
 * afterwards, since the shift is stored in the relation. Everything is built inside the tests, and
 * no state is shared between them.
 */
#include "support/test_main.h"
#include "modules/diagramme/models/class_models.h"
#include "modules/diagramme/utils/diagram_link_routing.h"

#include <QTest>
#include <algorithm>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

// Needed so that the relation kinds and sides can be columns of a data table, which stores its
// cells in QVariant.
Q_DECLARE_METATYPE(ClassRelationKind)
Q_DECLARE_METATYPE(ClassPortSide)

namespace {

// Text that is not valid JSON throws in the parser, before the model sees it. The tests pass valid
// JSON, so what they observe is the model's own reading.
ClassDiagramDocument read(const char *text)
{
    return ClassDiagramDocument::fromJson(ordered_json::parse(text));
}

ClassMember member(const char *name, ClassMemberKind kind = ClassMemberKind::attribute)
{
    ClassMember m;
    m.name = QString::fromLatin1(name);
    m.kind = kind;
    return m;
}

QStringList names(const QList<ClassMember> &members)
{
    QStringList out;
    for (const ClassMember &m : members)
        out << m.name;
    return out;
}

// Makes a class of a known size for the geometry tests. The names are short and no size is set, so
// the box is 200 wide, and 80 high without members. The members only serve to make it taller,
// which is why they all have the same name.
UmlClass box(const char *id, QPointF at, int attributes = 0, int methods = 0)
{
    // The list is handed to the constructor even when it is empty. Leaving it out would give the
    // class the default id attribute and with it a different content.
    QList<ClassMember> members;
    for (int i = 0; i < attributes; ++i)
        members << member("a");
    for (int i = 0; i < methods; ++i)
        members << member("m", ClassMemberKind::method);
    return UmlClass(QString::fromLatin1(id), QStringLiteral("K"), at, false, false, members);
}

} // namespace

class TestClassModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An empty object is a valid document. Writing it back gives the default title and two empty
    // lists, with no keys for values that were never set.
    void emptyObjectReadsAsDefaultDocument()
    {
        const ClassDiagramDocument doc = read("{}");
        QCOMPARE(doc.title, QStringLiteral("Klassendiagramm"));
        QCOMPARE(doc.toJson().dump(), std::string(R"({"title":"Klassendiagramm","classes":[],"relations":[]})"));
    }

    // The text has to come back character for character, which fixes the order of the keys as well
    // as the values. Reals are written with a decimal point in the literal, because a double of 24
    // is dumped as 24.0. The relation leads to c2, which does not exist, and is still kept.
    void fullDocumentRoundTripsInKeyOrder()
    {
        const char *text =
            R"({"title":"Shop","classes":[{"id":"c1","name":"Kunde","isInterface":false,"isAbstract":true,)"
            R"("position":{"dx":24.0,"dy":-8.5},"boxWidth":200.0,"boxHeight":150.0,"members":[)"
            R"({"name":"name","type":"String","kind":"attribute","visibility":"private_","isAbstract":false,"parameters":[]},)"
            R"({"name":"kaufen","type":"void","kind":"method","visibility":"package_","isAbstract":true,)"
            R"("parameters":[{"name":"a","type":"Artikel"}]}]}],)"
            R"("relations":[{"id":"r1","fromId":"c1","toId":"c2","kind":"composition","fromMult":"1","toMult":"0..*",)"
            R"("label":"hat","fromSide":"e","toSide":"w","fromMultT":0.2,"fromMultSide":1,"toMultT":0.7,"toMultSide":-1}]})";
        QCOMPARE(read(text).toJson().dump(), std::string(text));
    }

    // Separates what the reader puts right in silence from what makes it refuse, which is the
    // subject of wrongTypesFailTheWholeRead.
    void readerDefaultsAndTolerance()
    {
        // Integers are taken as reals; an absent size writes no key.
        ClassDiagramDocument doc = read(R"({"classes":[{"id":"c1","boxWidth":200},{"id":"c2"}]})");
        QCOMPARE(doc.classes[0].boxWidth, std::optional<double>(200.0));
        QCOMPARE(doc.classes[0].toJson()["boxWidth"].dump(), std::string("200.0"));
        // A size that was never set has to stay absent. Written as a number it would turn an
        // automatic size into a fixed one at the next read.
        QVERIFY(!doc.classes[1].toJson().contains("boxWidth"));
        QVERIFY(!doc.classes[1].toJson().contains("boxHeight"));
        QVERIFY(doc.classes[1].members.isEmpty());

        // Attributes before methods, whatever the stored order.
        doc = read(R"({"classes":[{"id":"c1","members":[{"name":"m","kind":"method"},{"name":"a"},7]}]})");
        // Two rules show here: the attribute moves in front of the method, and the entry 7 is
        // dropped because it is not an object. The kind of a is missing and defaults to attribute.
        QCOMPARE(names(doc.classes[0].members), (QStringList{QStringLiteral("a"), QStringLiteral("m")}));

        // Non-object entries are dropped; a class without name or position gets the defaults.
        doc = read(R"({"classes":[1,"x",{"id":"c1"}],"relations":[null]})");
        QCOMPARE(doc.classes.size(), 1);
        QCOMPARE(doc.classes[0].name, QStringLiteral("Klasse"));
        QCOMPARE(doc.classes[0].position, QPointF(0, 0));
        QVERIFY(doc.relations.isEmpty());

        // Member kind and visibility are compared by name, never converted.
        doc = read(R"({"classes":[{"id":"c1","members":[{"name":"a","visibility":"private"},)"
                   R"({"name":"b","visibility":"private_","kind":5},{"name":"c","visibility":3}]}]})");
        // The stored names end in an underscore, so private without it is unknown and falls back
        // to public. A number, as for members b and c, is tolerated in the same way; for the kind
        // of a relation it would fail the read.
        QCOMPARE(doc.classes[0].members[0].visibility, ClassVisibility::public_);
        QCOMPARE(doc.classes[0].members[1].visibility, ClassVisibility::private_);
        QCOMPARE(doc.classes[0].members[1].kind, ClassMemberKind::attribute);
        QCOMPARE(doc.classes[0].members[2].visibility, ClassVisibility::public_);
    }

    // An unknown text for a kind or side is replaced by a default, so the rest of the relation
    // survives. The three relations cover one old name, several unknown ones and a relation with
    // nothing but its ends.
    void relationKindsSidesAndLabelPlaces()
    {
        const ClassDiagramDocument doc = read(R"({"relations":[
            {"id":"r1","fromId":"a","toId":"b","kind":"realization","fromSide":"north","fromMultSide":0},
            {"id":"r2","fromId":"a","toId":"b","kind":"generalization","toSide":"s","toMultSide":-0.5},
            {"id":"r3","fromId":"a","toId":"zz"}]})");
        // realization is read as inheritance and written back under that name, so one round trip
        // changes the stored word.
        QCOMPARE(doc.relations[0].kind, ClassRelationKind::inheritance);
        QVERIFY(doc.relations[0].toJson()["kind"] == "inheritance");
        // north is not one of the side letters. The side becomes unset, which leaves the choice to
        // the routing, and the key is not written again.
        QCOMPARE(doc.relations[0].fromSide, std::nullopt);
        QVERIFY(!doc.relations[0].toJson().contains("fromSide"));
        // Only the sign of the number is kept, and zero counts as positive: 0 becomes 1 and -0.5
        // becomes -1. This differs from a missing key, for which the default is -1.
        QCOMPARE(doc.relations[0].fromMultSide, 1);
        QCOMPARE(doc.relations[1].kind, ClassRelationKind::association);
        QCOMPARE(doc.relations[1].toSide, std::optional<ClassPortSide>(ClassPortSide::s));
        QCOMPARE(doc.relations[1].toMultSide, -1);
        // A relation to a missing class stays in the document.
        QCOMPARE(doc.relations[2].toId, QStringLiteral("zz"));
        // The two label places default to 0.18 and 0.82, equally far from the two ends of the
        // line. Sides and port shifts are missing from the output because they were not set.
        QCOMPARE(doc.relations[2].toJson().dump(),
                 std::string(R"({"id":"r3","fromId":"a","toId":"zz","kind":"association","fromMult":"","toMult":"",)"
                             R"("label":"","fromMultT":0.18,"fromMultSide":-1,"toMultT":0.82,"toMultSide":-1})"));
    }

    // Each row holds one value of the wrong type, or lacks a required one. Unlike a stray entry in
    // a list, which is dropped, such a value inside an object makes the whole document unreadable.
    // An id is required for a class, and both ends for a relation.
    void wrongTypesFailTheWholeRead_data()
    {
        QTest::addColumn<QString>("document");
        QTest::newRow("number as title") << R"({"title":3})";
        QTest::newRow("object as classes") << R"({"classes":{}})";
        QTest::newRow("class without id") << R"({"classes":[{"name":"A"}]})";
        QTest::newRow("number as id") << R"({"classes":[{"id":1}]})";
        QTest::newRow("text as isAbstract") << R"({"classes":[{"id":"c1","isAbstract":"yes"}]})";
        QTest::newRow("text as boxWidth") << R"({"classes":[{"id":"c1","boxWidth":"200"}]})";
        QTest::newRow("text in position") << R"({"classes":[{"id":"c1","position":{"dx":"3"}}]})";
        QTest::newRow("number as member name") << R"({"classes":[{"id":"c1","members":[{"name":4}]}]})";
        QTest::newRow("text as parameters") << R"({"classes":[{"id":"c1","members":[{"parameters":"x"}]}]})";
        QTest::newRow("number as relation kind") << R"({"relations":[{"id":"r","fromId":"a","toId":"b","kind":2}]})";
        QTest::newRow("number as fromSide") << R"({"relations":[{"id":"r","fromId":"a","toId":"b","fromSide":1}]})";
        QTest::newRow("missing toId") << R"({"relations":[{"id":"r","fromId":"a"}]})";
        QTest::newRow("text as toMultT") << R"({"relations":[{"id":"r","fromId":"a","toId":"b","toMultT":"x"}]})";
        QTest::newRow("not an object") << R"([1,2])";
    }
    // Both ways of reading have to agree: fromJson throws, and tryFromJson gives nothing and
    // leaves a message. The text is parsed beforehand so that a parser error is not mistaken for
    // the format error expected here.
    void wrongTypesFailTheWholeRead()
    {
        QFETCH(QString, document);
        const ordered_json j = ordered_json::parse(document.toStdString());
        QVERIFY_THROWS_EXCEPTION(DiagramFormatError, ClassDiagramDocument::fromJson(j));
        QString error;
        QCOMPARE(ClassDiagramDocument::tryFromJson(j, &error), std::nullopt);
        QVERIFY(!error.isEmpty());
    }

    void constructionAndMemberOrder()
    {
        // Built without a member list a class gets one private attribute id of type int. An
        // explicitly empty list, as tested a few lines below, means no members and does not bring
        // the default back.
        const UmlClass built(QStringLiteral("c1"), QStringLiteral("A"), QPointF(1, 2));
        QCOMPARE(built.members.size(), 1);
        QCOMPARE(built.members[0].name, QStringLiteral("id"));
        QCOMPARE(built.members[0].type, QStringLiteral("int"));
        QCOMPARE(built.members[0].visibility, ClassVisibility::private_);
        QVERIFY(UmlClass(QStringLiteral("c"), QStringLiteral("A"), {}, false, false, QList<ClassMember>{}).members.isEmpty());

        QList<ClassMember> list = {member("m1", ClassMemberKind::method), member("a1"), member("m2", ClassMemberKind::method),
                                   member("a2")};
        // Sorting by kind leaves the order within a kind alone: m1, a1, m2, a2 becomes a1, a2, m1,
        // m2. A sort that is not stable could swap members of the same kind each time a file is
        // opened.
        ClassMembersOrder::attributesThenMethods(list);
        QCOMPARE(names(list), QStringList({"a1", "a2", "m1", "m2"}));
        // A new attribute goes behind the last attribute and in front of the first method, a new
        // method to the very end. In a list with methods only, the attribute therefore lands at
        // the front.
        ClassMembersOrder::insertByKind(list, member("a3"));
        ClassMembersOrder::insertByKind(list, member("m3", ClassMemberKind::method));
        QCOMPARE(names(list), QStringList({"a1", "a2", "a3", "m1", "m2", "m3"}));
        QList<ClassMember> methodsOnly = {member("m", ClassMemberKind::method)};
        ClassMembersOrder::insertByKind(methodsOnly, member("a"));
        QCOMPARE(names(methodsOnly), QStringList({"a", "m"}));
    }

    // The label is built from trimmed parts. A parameter without a type shows its name, one
    // without a name shows its type, and one with neither is left out together with its comma.
    void memberTexts()
    {
        ClassMember m = member(" kaufen ", ClassMemberKind::method);
        m.type = QStringLiteral("  ");
        m.parameters = {{QStringLiteral(" a "), QStringLiteral(" int ")}, {QString(), QString()},
                        {QStringLiteral("b"), QString()}, {QString(), QStringLiteral("Artikel")}};
        QCOMPARE(m.signatureLabel(), QStringLiteral("kaufen(a: int, b, Artikel)"));
        // A blank type gives an empty text and not a lone colon. With a type the colon and the
        // space are part of the result.
        QCOMPARE(m.typeDisplay(), QString());
        ClassMember a = member(" name ");
        a.type = QStringLiteral(" String ");
        QCOMPARE(a.signatureLabel(), QStringLiteral("name"));
        QCOMPARE(a.typeDisplay(), QStringLiteral(": String"));
    }

    // The table sets what is asked for against what comes out. autoHeight is the height the
    // members need, and size is the box after the limits have been applied to both measures.
    void boxSizes_data()
    {
        QTest::addColumn<int>("attributes");
        QTest::addColumn<int>("methods");
        QTest::addColumn<bool>("abstract");
        QTest::addColumn<double>("boxWidth");   // 0: automatic
        QTest::addColumn<double>("boxHeight");  // 0: automatic
        QTest::addColumn<double>("autoHeight");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("empty box") << 0 << 0 << false << 0.0 << 0.0 << 80.0 << QSizeF(200, 80);
        QTest::newRow("divider and stereotype") << 2 << 3 << true << 0.0 << 0.0 << 182.0 << QSizeF(200, 182);
        // The members alone already reach the cap of 720, and the requested 900 is cut to it as
        // well.
        QTest::newRow("height cap") << 40 << 0 << false << 0.0 << 900.0 << 720.0 << QSizeF(200, 720);
        // A width of 100 is raised to 140. A height of 50 is raised to 114, the height that three
        // attributes need, so a box cannot be made too low for its members.
        QTest::newRow("narrow and low") << 3 << 0 << false << 100.0 << 50.0 << 114.0 << QSizeF(140, 114);
        // A width of 900 is cut to 560, while a height of 300 stays, as it lies between the 114
        // needed and the cap.
        QTest::newRow("wide and tall") << 3 << 0 << false << 900.0 << 300.0 << 114.0 << QSizeF(560, 300);
    }
    void boxSizes()
    {
        QFETCH(int, attributes);
        QFETCH(int, methods);
        QFETCH(bool, abstract);
        QFETCH(double, boxWidth);
        QFETCH(double, boxHeight);
        QFETCH(double, autoHeight);
        QFETCH(QSizeF, size);
        UmlClass c = box("c", QPointF(10, 20), attributes, methods);
        c.isAbstract = abstract;
        // Zero in the table means that the optional stays unset. Storing the zero itself would
        // test a requested size of 0, which is a different case.
        if (boxWidth > 0)
            c.boxWidth = boxWidth;
        if (boxHeight > 0)
            c.boxHeight = boxHeight;
        // The automatic height does not depend on the stored one: the last row still gives 114
        // although the box is 300 high.
        QCOMPARE(c.autoHeight(), autoHeight);
        QCOMPARE(c.size(), size);
        QCOMPARE(c.rect(), QRectF(QPointF(10, 20), size));
    }

    // A port lies in the middle of its side, so a box of 200 by 80 at the origin has its east port
    // at (200, 40).
    void portsAndRelationEnds()
    {
        const UmlClass a = box("a", QPointF(0, 0));     // 200 x 80
        const UmlClass b = box("b", QPointF(400, 0));
        QCOMPARE(classPort(a, ClassPortSide::n), QPointF(100, 0));
        QCOMPARE(classPort(a, ClassPortSide::e), QPointF(200, 40));
        QCOMPARE(classPort(a, ClassPortSide::s), QPointF(100, 80));
        QCOMPARE(classPort(a, ClassPortSide::w), QPointF(0, 40));
        // Without a stored side the end is put on the side that faces the other class. The centres
        // are at (100, 40) and (500, 40), so a uses its east side and b its west side. A stored
        // side wins over this, as the line with the south side shows.
        QCOMPARE(relationEnd(a, b, std::nullopt), QPointF(200, 40));
        QCOMPARE(relationEnd(b, a, std::nullopt), QPointF(400, 40));
        QCOMPARE(relationEnd(a, b, ClassPortSide::s), QPointF(100, 80));
        QCOMPARE(facingPort(a, b.center()), ClassPortSide::e);
        QCOMPARE(classEnumText(ClassVisibility::public_), QStringLiteral("ClassVisibility.public_"));
    }

    // The boxes have the same size, so the offset between their centres equals the position of the
    // second box. The larger part of that offset decides the axis: (300, 100) gives east and west,
    // (50, 400) gives south and north.
    void portsAfterArrangement_data()
    {
        QTest::addColumn<ClassRelationKind>("kind");
        QTest::addColumn<QPointF>("toAt");
        QTest::addColumn<ClassPortSide>("fromSide");
        QTest::addColumn<ClassPortSide>("toSide");
        using K = ClassRelationKind;
        using S = ClassPortSide;
        // With both centres in one place there is no direction to go by. Inheritance then leaves
        // at the top and arrives at the bottom, as if the supertype stood above.
        QTest::newRow("inheritance, same centre") << K::inheritance << QPointF(0, 0) << S::n << S::s;
        QTest::newRow("inheritance, supertype above") << K::inheritance << QPointF(50, -200) << S::n << S::s;
        QTest::newRow("realization, supertype below") << K::realization << QPointF(0, 300) << S::s << S::n;
        QTest::newRow("inheritance, mostly sideways") << K::inheritance << QPointF(300, 100) << S::e << S::w;
        QTest::newRow("composition, part left") << K::composition << QPointF(-300, 100) << S::w << S::e;
        QTest::newRow("aggregation, part far below") << K::aggregation << QPointF(50, 400) << S::s << S::n;
        QTest::newRow("association faces") << K::association << QPointF(300, 10) << S::e << S::w;
    }
    void portsAfterArrangement()
    {
        QFETCH(ClassRelationKind, kind);
        QFETCH(QPointF, toAt);
        QFETCH(ClassPortSide, fromSide);
        QFETCH(ClassPortSide, toSide);
        ClassRelation r;
        r.kind = kind;
        // The relation has no sides yet, and the call fills in both of them from the kind and the
        // two boxes.
        retargetClassRelationPorts(r, box("a", QPointF(0, 0)), box("b", toAt));
        QCOMPARE(r.fromSide, std::optional<ClassPortSide>(fromSide));
        QCOMPARE(r.toSide, std::optional<ClassPortSide>(toSide));
    }

    // Three relations meeting the top of one class leave it apart, each in the middle of its
    // third of the side and in the order of where they go, so that none crosses another there; the
    // shift is stored with the side and read back clamped; a file without it opens as before.
    void linesMeetingOneSideSpreadAlongIt()
    {
        ClassDiagramDocument doc;
        doc.classes = {box("a", QPointF(300, 300)), box("left", QPointF(0, 0)), box("mid", QPointF(300, 0)),
                       box("right", QPointF(600, 0))};
        // The relations are added as right, left, mid, which is not their order from left to
        // right. Ports given out in list order would make the lines cross and fail the comparison
        // below.
        for (const char *other : {"right", "left", "mid"}) {
            ClassRelation r;
            r.id = QString::fromLatin1(other);
            r.fromId = QStringLiteral("a");
            r.toId = r.id;
            r.fromSide = ClassPortSide::n;
            r.toSide = ClassPortSide::s;
            doc.relations << r;
        }
        // Copied from the relation to right but moved to the west side, where it is alone. The
        // shift of 0.3 is a leftover that the spreading has to set back to zero.
        ClassRelation lone = doc.relations[0];
        lone.id = QStringLiteral("lone");
        lone.fromSide = ClassPortSide::w;
        lone.toSide = ClassPortSide::w;
        lone.fromPortShift = 0.3;
        doc.relations << lone;
        spreadClassRelationPorts(doc);
        QList<double> starts;
        for (const ClassRelation &r : std::as_const(doc.relations))
            starts << classRelationPath(doc, r).first().x();
        const double third = 200.0 / 3;
        // The top side runs from 300 to 500, so each third is about 66.7 wide and the middles lie
        // at about 333.3, 400 and 466.7. They belong to left, mid and right in that order, and the
        // list has them as right, left, mid.
        QCOMPARE(starts.mid(0, 3), (QList<double>{300 + 2.5 * third, 300 + 0.5 * third, 300 + 1.5 * third}));
        // Alone on its side: the middle again.
        QCOMPARE(classRelationPath(doc, doc.relations[3]).first(), QPointF(300, 340));
        // Many on one side: closer together, all apart and off the corners.
        for (int k = 0; k < 20; ++k) {
            // The relation is copied before the list grows, so appending cannot disturb the one
            // being copied. Afterwards 21 relations leave from the west side, counting the lone
            // one.
            ClassRelation r = doc.relations[3];
            r.id = QStringLiteral("many%1").arg(k);
            doc.relations << r;
        }
        spreadClassRelationPorts(doc);
        QList<double> ys;
        for (qsizetype k = 3; k < doc.relations.size(); ++k)
            ys << classRelationPath(doc, doc.relations[k]).first().y();
        std::sort(ys.begin(), ys.end());
        // After sorting, two equal ports would be neighbours, so finding no equal pair proves that
        // all 21 are apart.
        QVERIFY(std::adjacent_find(ys.begin(), ys.end()) == ys.end());
        // The shift is a fraction of the side's length measured from its middle. The side is 80
        // high with its middle at 340, and the outermost ports use the full permitted shift in
        // both directions.
        QCOMPARE(ys.first(), 340 - kMaxPortShift * 80);
        QCOMPARE(ys.last(), 340 + kMaxPortShift * 80);
        // Takes the twenty copies away and spreads again, so the values read below come from the
        // first four relations.
        doc.relations.resize(4);
        spreadClassRelationPorts(doc);

        const ordered_json j = doc.relations[0].toJson();
        // The relation to right starts in the middle of the last third, at 2.5 / 3 of the side.
        // Measured from the middle this is 2.5 / 3 - 0.5 = 1 / 3. Its other end is alone on its
        // side, so that shift is zero and has no key.
        QCOMPARE(j.value("fromPortShift", 0.0), 1.0 / 3);
        QVERIFY(!j.contains("toPortShift"));
        QCOMPARE(ClassRelation::fromJson(j).fromPortShift, 1.0 / 3);
        QCOMPARE(read(R"({"relations":[{"id":"r","fromId":"a","toId":"b","fromPortShift":3}]})").relations[0].fromPortShift,
                 kMaxPortShift);
    }

    // Routing many relations with the classes read once gives each the path routed alone: round
    // a class in the way, a relation to a missing class empty, a second class of one id unused.
    void routerRoutesAsEachRelationAlone()
    {
        ClassDiagramDocument doc;
        // The first b stands in the row between a and c and is in the way of a line between them.
        // The second box with the id b lies further down and must not replace the first when
        // classes are looked up.
        doc.classes = {box("a", QPointF(0, 0), 2), box("b", QPointF(300, 0), 3, 1), box("c", QPointF(600, 0)),
                       box("b", QPointF(300, 400))};
        // Appends to doc, so the calls have to come before the router is built from it.
        const auto relation = [&](const char *id, const char *from, const char *to, ClassPortSide fromSide,
                                  ClassPortSide toSide) {
            ClassRelation r;
            r.id = QString::fromLatin1(id);
            r.fromId = QString::fromLatin1(from);
            r.toId = QString::fromLatin1(to);
            r.fromSide = fromSide;
            r.toSide = toSide;
            doc.relations << r;
        };
        relation("past", "a", "c", ClassPortSide::e, ClassPortSide::w);
        relation("down", "b", "c", ClassPortSide::s, ClassPortSide::s);
        relation("lost", "a", "x", ClassPortSide::e, ClassPortSide::w);
        relation("self", "c", "c", ClassPortSide::n, ClassPortSide::e);
        const ClassRelationRouter router(doc);
        // A straight line would have two points. More than two show that the path does go round b,
        // so the comparison below covers a detour and not just the simple case.
        QVERIFY(classRelationPath(doc, doc.relations[0]).size() > 2);
        QVERIFY(router.path(doc.relations[2]).isEmpty());
        for (const ClassRelation &r : std::as_const(doc.relations)) {
            DiagramRouteTrace alone, many;
            // The traces are compared along with the paths, because a later move of a class is
            // judged by the trace. Equal points with different channels would still be a
            // difference.
            QCOMPARE(router.path(r, &many), classRelationPath(doc, r, &alone));
            QCOMPARE(many.channels, alone.channels);
        }
    }

    // A line whose run beyond a row passes another class of the row runs out in the band beyond,
    // clear of the multiplicities that stand by the bottoms of the classes it passes: a run
    // between two classes of the row two fifths of the band out, a run into one class's side a
    // quarter, a run past nothing just beyond its classes. A class that moves there reaches it.
    void aRunPastTheRowKeepsALaneOfItsOwn_data()
    {
        // The share selects the check: a positive one is the exact part of the band between the
        // rows, zero asks for a run close to the classes, and a negative one is for the case with
        // no row below, where there is no band to take a part of.
        QTest::addColumn<bool>("between");
        QTest::addColumn<bool>("rowBelow");
        QTest::addColumn<ClassPortSide>("fromSide");
        QTest::addColumn<double>("share"); // of the band below the row; 0: just beyond
        QTest::newRow("across, a row below") << true << true << ClassPortSide::s << 0.4;
        QTest::newRow("into a side, a row below") << true << true << ClassPortSide::e << 0.25;
        QTest::newRow("across, nothing below") << true << false << ClassPortSide::s << -1.0;
        QTest::newRow("past nothing") << false << true << ClassPortSide::s << 0.0;
    }
    void aRunPastTheRowKeepsALaneOfItsOwn()
    {
        QFETCH(bool, between);
        QFETCH(bool, rowBelow);
        QFETCH(ClassPortSide, fromSide);
        QFETCH(double, share);
        ClassDiagramDocument doc;
        doc.classes = {box("a", QPointF(40, 100)), box("c", QPointF(840, 100))};
        // The row ends at 100 + 80 = 180 and the next one starts 144 further down, at 324. A share
        // of 0.4 then puts the run at 237.6 and a share of 0.25 at 216.
        const double bottom = doc.classes.first().rect().bottom(), below = bottom + 144;
        // b has to be added before d, because the check at the end takes it from index 2.
        if (between)
            doc.classes << box("b", QPointF(440, 100));
        if (rowBelow)
            doc.classes << box("d", QPointF(440, below));
        ClassRelation r;
        r.id = QStringLiteral("r");
        r.fromId = QStringLiteral("a");
        r.toId = QStringLiteral("c");
        r.fromSide = fromSide;
        r.toSide = ClassPortSide::s;
        doc.relations << r;
        DiagramRouteTrace trace;
        const QList<QPointF> path = classRelationPath(doc, r, &trace);
        // The points are counted from the end below, so a shorter path has to stop the test here
        // before an index goes out of range.
        QVERIFY2(path.size() >= 4, qPrintable(QDebug::toString(path)));
        // The line arrives at the bottom of c, so its last piece goes straight up and the point
        // before the last lies on the run. The point before that has to be at the same height,
        // which shows that the run is level.
        const double run = path[path.size() - 2].y();
        QCOMPARE(path[path.size() - 3].y(), run);
        if (share > 0)
            QCOMPARE(run, bottom + share * 144);
        else if (share < 0)
            QVERIFY2(run > bottom + 48 && run < bottom + 72, qPrintable(QString::number(run)));
        else
            QVERIFY2(run < bottom + 30, qPrintable(QString::number(run)));
        if (between) {
            // Moving b down by 600 puts its top at 700, beyond the run. The trace has to report
            // this, since the path was laid out with b in its old place and needs routing again.
            const QRectF b = doc.classes[2].rect();
            QVERIFY(diagramTraceReaches(trace, b, b.translated(0, 600)));
        }
    }
};

VELTARO_TEST_GUILESS_MAIN(TestClassModels)
#include "tst_class_models.moc"
