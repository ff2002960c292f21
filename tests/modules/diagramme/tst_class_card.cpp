/*
 * Checks how a class is turned into the content of its card: stereotype, icon, italic name, the
 * two lists of rows and the divider between them. A table of cases builds a UmlClass from flags
 * and members, passes it to classCardContent and compares every field of the result, while a
 * further test looks at the separate cells of a row. Rows are flattened to short strings first, so
 * a whole list can be compared at once.
 */
#include "support/test_main.h"
#include "modules/diagramme/models/class_card.h"

#include <QTest>

namespace {

// Leaves visibility, type and parameters at their defaults, which is why the expected rows begin
// with "+" and end without a type.
ClassMember member(const QString &name, ClassMemberKind kind, bool isAbstract = false)
{
    ClassMember m;
    m.name = name;
    m.kind = kind;
    m.isAbstract = isAbstract;
    return m;
}

// "+a: int" style texts of the rows, "/" marking an italic row.
QStringList texts(const QList<ClassCardRow> &rows)
{
    QStringList out;
    // The brackets around the choice are needed, because ?: binds more weakly than + and <<. An
    // italic method m becomes "/+m()", an upright one "+m()".
    for (const ClassCardRow &r : rows)
        out << (r.italic ? QStringLiteral("/") : QString()) + r.symbol + r.signature + r.type;
    return out;
}

} // namespace

// content_data fills the table and Qt Test then calls content once for each row; the two belong
// together by the _data suffix.
class TestClassCard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Which rows are italic and when the divider shows, by the kind of class and its members.
    void content_data()
    {
        // The names must match those in QFETCH and QTEST, and each row has to supply its values in
        // this order and with these exact types.
        QTest::addColumn<bool>("isInterface");
        QTest::addColumn<bool>("isAbstract");
        QTest::addColumn<QList<ClassMember>>("members");
        QTest::addColumn<QString>("stereotype");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("nameItalic");
        QTest::addColumn<QStringList>("attributes");
        QTest::addColumn<QStringList>("methods");
        QTest::addColumn<bool>("divider");

        using K = ClassMemberKind;
        using I = ClassCardContent::Icon;
        // An attribute flagged abstract by a hand-edited file is still never italic.
        const QList<ClassMember> both = {member("a", K::attribute, true), member("m", K::method, true),
                                         member("n", K::method)};
        // The member list has an attribute flagged abstract, yet the expected row is "+a" without
        // the slash: only the method m turns italic.
        QTest::newRow("abstract class")
            << false << true << both << QStringLiteral("«abstract»") << int(I::abstractClass) << true
            << QStringList{"+a"} << QStringList{"/+m()", "+n()"} << true;
        // The class is flagged as interface and abstract at once, and interface wins: stereotype
        // and icon are its own, and neither the name nor the abstract method is italic.
        QTest::newRow("interface keeps its abstract methods upright")
            << true << true << both << QStringLiteral("«interface»") << int(I::interface) << false
            << QStringList{"+a"} << QStringList{"+m()", "+n()"} << true;
        // Italics of a method follow its own flag and not that of the class. Without attributes
        // there is also no divider.
        QTest::newRow("plain class, abstract method still italic")
            << false << false << QList<ClassMember>{member("m", K::method, true)} << QString()
            << int(I::plainClass) << false << QStringList{} << QStringList{"/+m()"} << false;
        QTest::newRow("attributes only: no divider")
            << false << false << QList<ClassMember>{member("a", K::attribute), member("b", K::attribute)}
            << QString() << int(I::plainClass) << false << QStringList{"+a", "+b"} << QStringList{} << false;
        // Both lists stay empty and the stereotype is an empty string.
        QTest::newRow("no members at all")
            << false << false << QList<ClassMember>{} << QString() << int(I::plainClass) << false << QStringList{}
            << QStringList{} << false;
    }
    void content()
    {
        QFETCH(bool, isInterface);
        QFETCH(bool, isAbstract);
        QFETCH(QList<ClassMember>, members);
        const UmlClass cls(QStringLiteral("c_1"), QStringLiteral("K"), QPointF(), isInterface, isAbstract, members);
        const ClassCardContent card = classCardContent(cls);
        QTEST(card.stereotype, "stereotype");
        // Cast to int on both sides, since the column is declared as int.
        QTEST(int(card.icon), "icon");
        QTEST(card.nameItalic, "nameItalic");
        QTEST(texts(card.attributes), "attributes");
        QTEST(texts(card.methods), "methods");
        QTEST(card.divider, "divider");
    }

    // The three cells of a row: symbol, signature with its parameters, and the trimmed type text.
    void rowCells()
    {
        // The blanks around the name and the type below have to be gone in the finished cells.
        ClassMember m = member(QStringLiteral(" zahlen "), ClassMemberKind::method);
        m.visibility = ClassVisibility::protected_;
        m.type = QStringLiteral(" bool ");
        // The second parameter has no name and is shown by its type alone, without a colon, giving
        // "zahlen(k: Kunde, int)".
        m.parameters = {{QStringLiteral("k"), QStringLiteral("Kunde")}, {QString(), QStringLiteral("int")}};
        ClassMember blank = member(QStringLiteral("id"), ClassMemberKind::attribute);
        blank.visibility = ClassVisibility::package_;
        // A type of nothing but blanks counts as none, so the cell is empty instead of a lone
        // colon.
        blank.type = QStringLiteral("  ");
        const UmlClass cls(QStringLiteral("c_1"), QStringLiteral("K"), QPointF(), false, false,
                           QList<ClassMember>{m, blank});
        const ClassCardContent card = classCardContent(cls);
        // Checked before the element is read, so a row sorted into the wrong list fails here and
        // not by an index out of range.
        QCOMPARE(card.methods.size(), 1);
        QCOMPARE(card.methods[0].symbol, QStringLiteral("#"));
        QCOMPARE(card.methods[0].signature, QStringLiteral("zahlen(k: Kunde, int)"));
        QCOMPARE(card.methods[0].type, QStringLiteral(": bool"));
        QCOMPARE(card.attributes.size(), 1);
        QCOMPARE(card.attributes[0].symbol, QStringLiteral("~"));
        QCOMPARE(card.attributes[0].type, QString());
    }
};

VELTARO_TEST_GUILESS_MAIN(TestClassCard)
#include "tst_class_card.moc"
