/*
 * Checks ClassCodeGenerator by building small class diagrams in memory and comparing the source
 * text it returns for Java, C#, PHP, Python and Ruby. The helpers in the unnamed namespace put
 * together members, classes and relations, and gen() hands the finished document to generate(). A
 * relation names its ends by class id, so the ids passed to cls() and rel() must agree for a field
 * or supertype to appear. Expected values are literal text including indentation and blank lines,
 * so a pure layout change in the generator breaks tests too. The tests share no state.
 */
#include "support/test_main.h"
#include "modules/diagramme/services/class_code_generator.h"

#include <QTest>

// The data tables below carry the language as a typed QTest column, which needs the enum to be
// known to Qt's metatype system.
Q_DECLARE_METATYPE(ClassCodeLanguage)

namespace {

using Lang = ClassCodeLanguage;
using K = ClassRelationKind;

// Leaves the member's kind at its default, which the tests rely on being the attribute kind;
// method() overrides it.
ClassMember attribute(const QString &name, const QString &type, ClassVisibility v = ClassVisibility::public_)
{
    ClassMember m;
    m.name = name;
    m.type = type;
    m.visibility = v;
    return m;
}

// Builds on attribute(), so for a method the type argument is the return type. An empty one means
// that no return type was given, which the languages render differently.
ClassMember method(const QString &name, const QString &type, QList<MethodParameter> params = {},
                   ClassVisibility v = ClassVisibility::public_, bool isAbstract = false)
{
    ClassMember m = attribute(name, type, v);
    m.kind = ClassMemberKind::method;
    m.parameters = std::move(params);
    m.isAbstract = isAbstract;
    return m;
}

// The members come last but one so that most callers can stop after the name. The position is a
// null point because the tests here look at text, not at layout.
UmlClass cls(const QString &id, const QString &name, QList<ClassMember> members = {}, bool isInterface = false)
{
    return UmlClass(id, name, QPointF(), isInterface, false, members);
}

// The id is derived from both ends, so two relations between the same classes share it, as "b-p"
// does twice in the association test. Both still have to yield their own field, so the
// expectations do not depend on unique ids.
ClassRelation rel(const QString &from, const QString &to, K kind, const QString &toMult = {},
                  const QString &label = {})
{
    ClassRelation r;
    r.id = from + QLatin1Char('-') + to;
    r.fromId = from;
    r.toId = to;
    r.kind = kind;
    r.toMult = toMult;
    r.label = label;
    return r;
}

// The smallest document that shows a title, a private attribute, a method and a typed parameter at
// once. Its output is spelled out in full per language, so adding anything here means editing all
// five expected texts.
ClassDiagramDocument shop()
{
    ClassDiagramDocument d;
    d.title = QStringLiteral("Shop");
    d.classes = {cls(QStringLiteral("c1"), QStringLiteral("Kunde"),
                     {attribute(QStringLiteral("name"), QStringLiteral("String"), ClassVisibility::private_),
                      method(QStringLiteral("bestellen"), QStringLiteral("void"),
                             {{QStringLiteral("artikel"), QStringLiteral("Artikel")}})})};
    return d;
}

QString gen(const ClassDiagramDocument &d, Lang lang)
{
    return ClassCodeGenerator::generate(d, lang);
}

} // namespace

// QtTest runs the private slots as tests. A slot with the suffix _data fills the table for the
// slot of the same name, which then runs once per row.
class TestClassCodeGenerator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void workedExample_data()
    {
        QTest::addColumn<ClassCodeLanguage>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("java") << Lang::java
                              << QStringLiteral("// Generated from: Shop\n\npublic class Kunde {\n    private String name;\n\n"
                                                "    public void bestellen(Artikel artikel) {\n    }\n}\n");
        // The two using lines stand before the title comment here, and member names get a capital
        // first letter: name becomes Name, bestellen becomes Bestellen. The parameter keeps its
        // lower case.
        QTest::newRow("csharp") << Lang::csharp
                                << QStringLiteral("using System;\nusing System.Collections.Generic;\n\n"
                                                  "// Generated from: Shop\n\npublic class Kunde\n{\n"
                                                  "    private string Name { get; set; }\n\n"
                                                  "    public void Bestellen(Artikel artikel)\n    {\n    }\n}\n");
        QTest::newRow("php") << Lang::php
                             << QStringLiteral("<?php\n\n// Generated from: Shop\n\nclass Kunde\n{\n    private string $name;\n\n"
                                               "    public function bestellen(Artikel $artikel): void\n    {\n    }\n}\n");
        // A leading underscore stands for private, and the start value follows from the type:
        // String gives ''. The method body is an ellipsis because a Python function cannot be left
        // without a body.
        QTest::newRow("python") << Lang::python
                                << QStringLiteral("# Generated from: Shop\n\nclass Kunde:\n    def __init__(self):\n"
                                                  "        self._name = ''\n\n"
                                                  "    def bestellen(self, artikel: Artikel) -> None:\n        ...\n");
        // Ruby declares no types, so both String and Artikel vanish from the text and just the
        // names remain.
        QTest::newRow("ruby") << Lang::ruby
                              << QStringLiteral("# Generated from: Shop\n\nclass Kunde\n  attr_accessor :name\n\n"
                                                "  def bestellen(artikel)\n  end\n\nend\n");
    }
    void workedExample()
    {
        QFETCH(ClassCodeLanguage, language);
        QFETCH(QString, expected);
        // Compares the whole text, not a part of it, so a stray blank line or a missing final line
        // break fails as well.
        QCOMPARE(gen(shop(), language), expected);
    }

    // Covers the two ways to have nothing to say: no classes gives an empty text, even for PHP
    // with its opening tag, and a class without members gives a bare shell.
    void emptyDocumentAndNoTitle()
    {
        ClassDiagramDocument empty;
        QCOMPARE(gen(empty, Lang::php), QString());
        ClassDiagramDocument d;
        // A title of blanks counts as no title, so the output has to begin with the class itself
        // and not with an empty "Generated from" line.
        d.title = QStringLiteral("  ");
        d.classes = {cls(QStringLiteral("a"), QStringLiteral("A"))};
        QCOMPARE(gen(d, Lang::java), QStringLiteral("public class A {\n}\n"));
        // The pass is needed because a Python class statement must have a body; the other two
        // languages here close the class directly.
        QCOMPARE(gen(d, Lang::python), QStringLiteral("class A:\n    pass\n"));
        QCOMPARE(gen(d, Lang::ruby), QStringLiteral("class A\nend\n"));
    }

    // Fixes when an association end becomes a list: the upper bound has to be above one, or be a
    // star or the letter n in either case. So "1..5" is many through its 5, while "0..1" and
    // "1..1" are not, and blanks around the numbers do not matter.
    void multiplicities_data()
    {
        QTest::addColumn<QString>("multiplicity");
        QTest::addColumn<bool>("many");
        for (const char *m : {"*", "0..*", "1..n", "N", "2", "1..5", " 0 .. 3 "})
            QTest::newRow(m) << QString::fromLatin1(m) << true;
        // Words do not count, not even "many", and neither does an empty multiplicity; both fall
        // back to a single reference. The empty string gets a row name of its own so that a
        // failure can be told apart in the test log.
        for (const char *m : {"", "1", "0..1", "many", "1..1", "x"})
            QTest::newRow(*m ? m : "empty") << QString::fromLatin1(m) << false;
    }
    void multiplicities()
    {
        QFETCH(QString, multiplicity);
        QFETCH(bool, many);
        QCOMPARE(ClassCodeGenerator::isMany(multiplicity), many);
    }

    // Follows relations into fields: the multiplicity at the far end picks list or single
    // reference, the label picks the name, and a list in turn calls for the Java imports.
    void associationFieldsAndJavaImports()
    {
        ClassDiagramDocument d;
        // An empty title keeps the header comment out. The startsWith checks below need that,
        // because they expect the imports at the very start.
        d.title = QString();
        // The attribute kunde is there to collide with the field that the association to Kunde
        // would create. It also has no type, which gives Object in Java and no type at all in PHP.
        d.classes = {cls(QStringLiteral("b"), QStringLiteral("Bestellung"), {attribute(QStringLiteral("kunde"), {})}),
                     cls(QStringLiteral("p"), QStringLiteral("Position")), cls(QStringLiteral("k"), QStringLiteral("Kunde"))};
        // Four cases in one list: a star without a label gives positions, from the class name
        // Position; the label posten replaces that name; no multiplicity gives a single reference;
        // the dependency must give no field although it has a star.
        d.relations = {rel(QStringLiteral("b"), QStringLiteral("p"), K::composition, QStringLiteral("*")),
                       rel(QStringLiteral("b"), QStringLiteral("p"), K::association, QStringLiteral("1"),
                           QStringLiteral("posten")),
                       rel(QStringLiteral("b"), QStringLiteral("k"), K::association),
                       rel(QStringLiteral("b"), QStringLiteral("k"), K::dependency, QStringLiteral("*"))};
        const QString java = gen(d, Lang::java);
        QVERIFY(java.startsWith(QStringLiteral("import java.util.ArrayList;\nimport java.util.List;\n\n")));
        // Own attributes come first, then the association fields in the order of the relations.
        // The name kunde is taken, so the association becomes kunde2. The closing brace in the
        // expected text matters: it shows that nothing follows for the dependency.
        QVERIFY2(java.contains(QStringLiteral("public class Bestellung {\n    public Object kunde;\n"
                                              "    public List<Position> positions = new ArrayList<>();\n"
                                              "    public Position posten;\n    public Kunde kunde2;\n}\n")),
                 qPrintable(java));
        QVERIFY(gen(d, Lang::php).contains(QStringLiteral("    public $kunde;\n    public array $positions = [];\n"
                                                          "    public ?Position $posten = null;\n")));
        // Python fields have no declared type here, so the target class is kept as a trailing
        // comment, for the list and the single reference alike.
        QVERIFY(gen(d, Lang::python).contains(QStringLiteral("        self.kunde = None\n"
                                                             "        self.positions = []  # Position\n"
                                                             "        self.posten = None  # Position\n")));
        QVERIFY(gen(d, Lang::csharp).contains(
            QStringLiteral("    public List<Position> Positions { get; set; } = new List<Position>();\n")));

        // Only association, aggregation and composition count, also towards a missing class.
        d.relations = {rel(QStringLiteral("b"), QStringLiteral("k"), K::dependency, QStringLiteral("*"))};
        QVERIFY(!gen(d, Lang::java).contains(QStringLiteral("import")));
        d.relations = {rel(QStringLiteral("b"), QStringLiteral("gone"), K::association, QStringLiteral("0..*"))};
        QVERIFY(gen(d, Lang::java).startsWith(QStringLiteral("import java.util.ArrayList;\n")));
        // The missing class leads to no field, so its raw id must not leak into the code.
        QVERIFY(!gen(d, Lang::java).contains(QStringLiteral("gone")));
    }

    void names()
    {
        ClassDiagramDocument d;
        d.title = QString();
        // Letters outside ASCII act as word breaks, and each following part starts with a capital:
        // "Größe" splits into Gr and e and gives GrE. A name with no usable character needs a
        // substitute: "!!" becomes value and "§" becomes Unnamed.
        d.classes = {cls(QStringLiteral("g"), QStringLiteral("Größe"),
                         {attribute(QStringLiteral("XMLParser"), QStringLiteral("int")),
                          attribute(QStringLiteral("!!"), QStringLiteral("int"))}),
                     cls(QStringLiteral("u"), QStringLiteral("§"))};
        const QString java = gen(d, Lang::java);
        QVERIFY(java.contains(QStringLiteral("public class GrE {\n    public int xmlparser;\n    public int value;\n")));
        QVERIFY(java.contains(QStringLiteral("public class Unnamed {")));
        QVERIFY(gen(d, Lang::csharp)
                    .contains(QStringLiteral("    public int Xmlparser { get; set; }\n    public int  { get; set; }\n")));
        QVERIFY(gen(d, Lang::python).contains(QStringLiteral("        self.xmlparser = 0\n        self.value = 0\n")));
    }

    // Each row gives a diagram type, a language and the full field line expected for an attribute
    // x. The indentation belongs to the expectation: four spaces in a class body, eight in Python,
    // where fields live inside __init__.
    void typeMapping_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<ClassCodeLanguage>("language");
        QTest::addColumn<QString>("field");
        QTest::newRow("java spaced generic") << "Map<String, Integer>" << Lang::java << "    public MapStringInteger x;";
        QTest::newRow("java generic kept") << "Map<String,Integer>" << Lang::java << "    public Map<String,Integer> x;";
        QTest::newRow("java array") << "String[]" << Lang::java << "    public List<String> x;";
        QTest::newRow("csharp array") << "String[]" << Lang::csharp << "    public List<string> X { get; set; }";
        QTest::newRow("python array") << "String[]" << Lang::python << "        self.x = []";
        QTest::newRow("php array") << "String[]" << Lang::php << "    public array $x;";
        QTest::newRow("java list") << "list < Double >" << Lang::java << "    public List<double> x;";
        QTest::newRow("java long") << "Long" << Lang::java << "    public long x;";
        QTest::newRow("csharp long") << "long" << Lang::csharp << "    public int X { get; set; }";
        QTest::newRow("csharp float") << "float" << Lang::csharp << "    public float X { get; set; }";
        QTest::newRow("csharp decimal") << "decimal" << Lang::csharp << "    public double X { get; set; }";
        QTest::newRow("java any") << "any" << Lang::java << "    public Object x;";
        QTest::newRow("php object") << "object" << Lang::php << "    public mixed $x;";
        QTest::newRow("php untyped") << "" << Lang::php << "    public $x;";
        QTest::newRow("csharp untyped") << "" << Lang::csharp << "    public object X { get; set; }";
        // Python shows a type just through its start value: False for a boolean, '' for text and
        // None for a type the mapping does not know.
        QTest::newRow("python bool") << "Boolean" << Lang::python << "        self.x = False";
        QTest::newRow("python text") << "text" << Lang::python << "        self.x = ''";
        QTest::newRow("python other") << "Kunde" << Lang::python << "        self.x = None";
    }
    void typeMapping()
    {
        QFETCH(QString, type);
        QFETCH(ClassCodeLanguage, language);
        QFETCH(QString, field);
        ClassDiagramDocument d;
        d.classes = {cls(QStringLiteral("a"), QStringLiteral("A"), {attribute(QStringLiteral("x"), type)})};
        const QString code = gen(d, language);
        // The added line break pins the end of the line. A list typed as String[] therefore has no
        // initialiser in Java, unlike a list from an association, which gets "= new
        // ArrayList<>()".
        QVERIFY2(code.contains(field + QLatin1Char('\n')), qPrintable(code));
    }

    // One small hierarchy for all languages: Hund extends the class Tier and takes on the
    // interface Haustier. Supertypes have to be written first because Python and Ruby look up a
    // base class while they run the class statement.
    void supertypesAndAbstractMembers()
    {
        ClassDiagramDocument d;
        d.title = QString();
        // The test marks the method alone as abstract, yet the class header is expected to say
        // abstract too.
        UmlClass tier = cls(QStringLiteral("t"), QStringLiteral("Tier"),
                            {method(QStringLiteral("laut"), QStringLiteral("String"), {}, ClassVisibility::protected_, true)});
        // Hund comes first on purpose, so the output has to reorder it. Of the two parameters of
        // bellen, the first has a type but no name and becomes "int arg"; the second is empty in
        // both and is dropped.
        d.classes = {cls(QStringLiteral("h"), QStringLiteral("Hund"),
                         {method(QStringLiteral("bellen"), {}, {{QString(), QStringLiteral("int")}, {}},
                                 ClassVisibility::private_),
                          method(QStringLiteral("beissen"), {}, {}, ClassVisibility::private_)}),
                     tier,
                     cls(QStringLiteral("i"), QStringLiteral("Haustier"),
                         {attribute(QStringLiteral("name"), QStringLiteral("String")),
                          method(QStringLiteral("streicheln"), QStringLiteral("void"))},
                         true)};
        // Haustier is reached by inheritance and by realization. The target being an interface
        // decides the keyword, not the kind of relation, and the pair has to appear once: "extends
        // Tier implements Haustier".
        d.relations = {rel(QStringLiteral("h"), QStringLiteral("t"), K::inheritance),
                       rel(QStringLiteral("h"), QStringLiteral("i"), K::inheritance),
                       rel(QStringLiteral("h"), QStringLiteral("i"), K::realization)};

        const QString java = gen(d, Lang::java);
        // Supertypes first, in document order otherwise.
        QVERIFY(java.indexOf(QStringLiteral("class Tier")) < java.indexOf(QStringLiteral("class Hund")));
        QVERIFY(java.contains(QStringLiteral("public abstract class Tier {\n\n    protected abstract String laut();\n}\n")));
        QVERIFY(java.contains(QStringLiteral("public class Hund extends Tier implements Haustier {\n\n"
                                             "    private void bellen(int arg) {\n    }\n")));
        // The attribute name is absent here, because a Java interface cannot hold an instance
        // field. C# keeps it below as a property, without an access modifier.
        QVERIFY(java.contains(QStringLiteral("public interface Haustier {\n    void streicheln();\n}\n")));

        QVERIFY(gen(d, Lang::csharp).contains(QStringLiteral("public class Hund : Tier, Haustier\n{\n")));
        QVERIFY(gen(d, Lang::csharp).contains(QStringLiteral(
            "public interface Haustier\n{\n    string Name { get; set; }\n    void Streicheln();\n}\n")));
        QVERIFY(gen(d, Lang::php).contains(QStringLiteral(
            "abstract class Tier\n{\n\n    abstract protected function laut(): string;\n}\n")));
        QVERIFY(gen(d, Lang::php).contains(QStringLiteral("    public function streicheln(): void;\n}")));

        const QString python = gen(d, Lang::python);
        QVERIFY(python.startsWith(QStringLiteral("from abc import ABC, abstractmethod\n\n")));
        // Protected is marked with the same single underscore as private. Both an interface and a
        // class with an abstract method derive from ABC, without which @abstractmethod has no
        // effect.
        QVERIFY(python.contains(QStringLiteral("class Tier(ABC):\n    @abstractmethod\n    def _laut(self) -> str:\n")));
        QVERIFY(python.contains(QStringLiteral("class Hund(Tier, Haustier):\n    def _bellen(self, arg: int):\n")));
        QVERIFY(python.contains(QStringLiteral("class Haustier(ABC):\n    @abstractmethod\n    def streicheln(self) -> None:")));

        const QString ruby = gen(d, Lang::ruby);
        // The interface turns into a module that is included, as Ruby has single inheritance. The
        // visibility word is repeated before each of the two methods.
        QVERIFY(ruby.contains(QStringLiteral("class Hund < Tier\n  include Haustier\n  private\n  def bellen(arg)\n  end\n\n"
                                             "  private\n  def beissen\n  end\n\nend\n")));
        QVERIFY(ruby.contains(QStringLiteral("module Haustier\n  def streicheln\n    raise NotImplementedError\n  end\n\nend")));
        // Ruby has no abstract methods, so the body raises an error when called.
        QVERIFY(ruby.contains(QStringLiteral("  protected\n  def laut\n    raise NotImplementedError\n  end\n")));
    }

    void pythonInterfaceWithAttributesOnly()
    {
        ClassDiagramDocument d;
        d.title = QString();
        d.classes = {cls(QStringLiteral("i"), QStringLiteral("Zahlbar"), {attribute(QStringLiteral("betrag"), {})}, true)};
        QCOMPARE(gen(d, Lang::python), QStringLiteral("from abc import ABC, abstractmethod\n\nclass Zahlbar(ABC):\n"));
    }

    // A cycle has no valid supertypes-first order, so the sort must still end and must not lose a
    // class.
    void inheritanceCyclesGoLast()
    {
        ClassDiagramDocument d;
        d.title = QString();
        d.classes = {cls(QStringLiteral("a"), QStringLiteral("A")), cls(QStringLiteral("b"), QStringLiteral("B")),
                     cls(QStringLiteral("c"), QStringLiteral("C")), cls(QStringLiteral("d"), QStringLiteral("D"))};
        // A and B inherit from each other, and C hangs on A without being in the cycle itself.
        // None of the three ever has all its supertypes written, so D comes out first although it
        // is last in the document, and A, B, C follow in document order.
        d.relations = {rel(QStringLiteral("a"), QStringLiteral("b"), K::inheritance),
                       rel(QStringLiteral("b"), QStringLiteral("a"), K::inheritance),
                       rel(QStringLiteral("c"), QStringLiteral("a"), K::inheritance)};
        const QString java = gen(d, Lang::java);
        // Keeps the class headers alone, which start in the first column, so that one comparison
        // checks order and extends clauses together.
        QStringList headers;
        for (const QString &line : java.split(QLatin1Char('\n'))) {
            if (line.startsWith(QStringLiteral("public")))
                headers << line;
        }
        QCOMPARE(headers, (QStringList{QStringLiteral("public class D {"), QStringLiteral("public class A extends B {"),
                                       QStringLiteral("public class B extends A {"),
                                       QStringLiteral("public class C extends A {")}));
    }
};

// The moc include has to stay below the class, because the code generated for Q_OBJECT needs its
// full definition.
VELTARO_TEST_GUILESS_MAIN(TestClassCodeGenerator)
#include "tst_class_code_generator.moc"
