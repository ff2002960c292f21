/*
 * Turns a class diagram into source text for C#, Java, PHP, Python or Ruby.
 * ClassCodeGenerator::generate builds a Ctx for the one call; its constructor indexes classes and
 * relations and sorts supertypes ahead of subtypes, and Ctx::generate then writes a preamble, an
 * optional title comment and one block per class. The free functions at the top turn diagram text
 * into identifiers and type names, and the emitters share them so that a class is spelled alike
 * wherever it is mentioned. Relations feed two places: inheritance and realization go into the
 * class header, while association, aggregation and composition become fields through assocs. The
 * indexes hold pointers into the document, so it has to stay alive and unchanged during the call.
 */
#include "modules/diagramme/services/class_code_generator.h"

#include "modules/diagramme/models/diagram_text_patterns.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

using Lang = ClassCodeLanguage;

// Words of a name, ASCII only: anything but A-Z, a-z and 0-9 separates, as does a lower-case
// letter followed by a capital. Umlauts therefore split words and vanish.
QStringList words(const QString &text)
{
    // A finished word is flushed when a separator or a new capital arrives, and once more after
    // the loop. Runs of capitals and digits do not split: "orderItem" gives order and item,
    // "HTTPServer" the single word httpserver, "Item2Go" the single word item2go.
    QStringList out;
    QString word;
    auto isLower = [](char16_t u) { return u >= 'a' && u <= 'z'; };
    auto isUpper = [](char16_t u) { return u >= 'A' && u <= 'Z'; };
    char16_t previous = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool alnum = isLower(u) || isUpper(u) || (u >= '0' && u <= '9');
        if (!alnum || (isUpper(u) && isLower(previous))) {
            if (!word.isEmpty())
                out << word.toLower();
            word.clear();
        }
        // Runs after the flush, so the capital that ended one word becomes the first letter of the
        // next, while a separator is dropped.
        if (alnum)
            word += c;
        // A separator resets the memory to 0, so a capital behind it does not trigger a second
        // split.
        previous = alnum ? u : 0;
    }
    if (!word.isEmpty())
        out << word.toLower();
    return out;
}

// Joins the words with a capital each: "order_item" and "order item" both give OrderItem. The
// result is empty when the text holds no ASCII letter or digit, and callers that need an
// identifier have to supply their own fallback.
QString pascal(const QString &text)
{
    QString out;
    for (const QString &w : words(text))
        out += w.left(1).toUpper() + w.mid(1);
    return out;
}

// Like pascal with a small first letter, "Unit price" giving unitPrice. Never empty: text without
// usable characters becomes "value".
QString camel(const QString &text)
{
    const QString p = pascal(text);
    return p.isEmpty() ? QStringLiteral("value") : p.left(1).toLower() + p.mid(1);
}

// Joins the lower-case words with underscores, "unitPrice" giving unit_price. Underscores at
// either end of the text are separators and vanish, which memberName relies on when it adds its
// own.
QString snake(const QString &text)
{
    const QStringList w = words(text);
    return w.isEmpty() ? QStringLiteral("value") : w.join(QLatin1Char('_'));
}

// Class name for text that may be empty or hold nothing usable. The Ctx constructor applies the
// same "Unnamed" fallback when it fills m_names, so both have to change together.
QString typeIdent(const QString &text)
{
    const QString p = pascal(text);
    return p.isEmpty() ? QStringLiteral("Unnamed") : p;
}

// Names an association field in the casing of the language: order_item, OrderItem or orderItem.
// Attributes and methods go through Ctx::memberName instead, which follows the same casing, and a
// new language needs a branch in both.
QString memberIdent(const QString &text, Lang lang, bool plural = false)
{
    QString id;
    switch (lang) {
    case Lang::python:
    case Lang::ruby:
        id = snake(text);
        break;
    case Lang::csharp:
        id = pascal(text);
        break;
    case Lang::java:
    case Lang::php:
        id = camel(text);
        break;
    }
    // Reached for C#, where pascal may return nothing; snake and camel already fall back to
    // "value".
    if (id.isEmpty())
        id = QStringLiteral("item");
    // A plain "s" marks a to-many field: "Order" gives orders in Java, while "Address" stays
    // address because it already ends in one.
    if (plural && !id.endsWith(QLatin1Char('s')))
        id += QLatin1Char('s');
    return id;
}

// Cuts white space at the end only. Leading blanks must survive, since the emitted blocks carry
// their indentation there.
QString rightTrimmed(QString s)
{
    qsizetype end = s.size();
    while (end > 0 && s[end - 1].isSpace())
        --end;
    s.truncate(end);
    return s;
}

// The inner type of "List<X>" (any case) or "X[]", when the type is a list.
std::optional<QString> listInner(const QString &type)
{
    // Compiled once and kept. The group is greedy and reaches to the last closing bracket, so
    // "List<List<int>>" yields "List<int>" and "int[][]" yields "int[]"; mapType peels off the
    // next layer by calling itself. A blank before ">" stays in the group, and mapType trims it.
    static const QRegularExpression generic = diagram_patterns::ecma(QStringLiteral("^List\\s*<\\s*(.+)\\s*>$"), true);
    static const QRegularExpression array = diagram_patterns::ecma(QStringLiteral("^(.+)\\[\\]$"));
    // Both forms end in ">" or "]": most types are settled without running a pattern.
    if (!type.endsWith(QLatin1Char('>')) && !type.endsWith(QLatin1Char(']')))
        return std::nullopt;
    QRegularExpressionMatch m = generic.match(type);
    if (m.hasMatch())
        return m.captured(1);
    m = array.match(type);
    if (m.hasMatch())
        return m.captured(1);
    return std::nullopt;
}

// Translates a type as typed in the diagram into the target language. An empty type gives the
// fallback, which differs by use: "void" for return types, "object" or "Object" for attributes and
// parameters, and an empty string where the language can leave the type out.
QString mapType(const QString &given, Lang lang, const QString &fallback)
{
    const QString type = given.trimmed();
    if (type.isEmpty())
        return fallback;
    if (const auto inner = listInner(type)) {
        // The inner type is shorter than the outer one, so the recursion ends. In Java
        // "List<String[]>" goes to "String[]", then to "String", and comes back as
        // List<List<String>>; Python makes it list[list[str]], and PHP keeps just array because
        // its type declarations cannot name an element type.
        const QString x = mapType(*inner, lang, fallback);
        switch (lang) {
        case Lang::csharp:
        case Lang::java:
            return QStringLiteral("List<") + x + QLatin1Char('>');
        case Lang::python:
            return QStringLiteral("list[") + x + QLatin1Char(']');
        case Lang::php:
            return QStringLiteral("array");
        case Lang::ruby:
            return QString();
        }
    }
    // Known names match in any case, but the lower-case copy serves the comparison only; an
    // unknown name is returned from the original text with its capitals.
    const QString t = type.toLower();
    auto in = [&t](std::initializer_list<const char *> names) {
        for (const char *n : names) {
            if (t == QLatin1String(n))
                return true;
        }
        return false;
    };
    const bool python = lang == Lang::python;
    if (in({"void", "none", "nil", "null", "unit"}))
        return python ? QStringLiteral("None") : QStringLiteral("void");
    if (in({"int", "integer", "long", "int32", "int64"}))
        return lang == Lang::java && t == QLatin1String("long") ? QStringLiteral("long") : QStringLiteral("int");
    if (in({"string", "str", "text"})) {
        if (lang == Lang::java)
            return QStringLiteral("String");
        return python ? QStringLiteral("str") : QStringLiteral("string");
    }
    if (in({"bool", "boolean"}))
        return lang == Lang::java ? QStringLiteral("boolean") : QStringLiteral("bool");
    if (in({"float", "double", "number", "decimal"})) {
        // C# and Java have both widths, so "float" stays float and the other three names become
        // double. PHP and Python know a single float type.
        if (lang == Lang::csharp || lang == Lang::java)
            return t == QLatin1String("float") ? QStringLiteral("float") : QStringLiteral("double");
        return QStringLiteral("float");
    }
    if (in({"object", "any", "dynamic"})) {
        if (lang == Lang::java)
            return QStringLiteral("Object");
        return lang == Lang::php ? QStringLiteral("mixed") : QStringLiteral("object");
    }
    // A class name with a blank, such as "Order item", turns into OrderItem, the identifier
    // typeName gives that class. Python takes this path for each unknown type. In the other
    // languages a name without blanks passes through as written, so a qualified "a.b.C" keeps its
    // dots.
    if (python || type.contains(QLatin1Char(' ')))
        return pascal(type);
    return type;
}

// Start value of an attribute in __init__, chosen from the diagram's own type text and not from
// mapType's result. "text" gives '', "List<int>" gives [], and whatever is not listed, a class
// name for instance, starts as None.
QString pyDefault(const QString &type)
{
    const QString t = type.trimmed().toLower();
    if (t.isEmpty())
        return QStringLiteral("None");
    if (t == QLatin1String("int") || t == QLatin1String("integer") || t == QLatin1String("long"))
        return QStringLiteral("0");
    if (t == QLatin1String("string") || t == QLatin1String("str") || t == QLatin1String("text"))
        return QStringLiteral("''");
    if (t == QLatin1String("bool") || t == QLatin1String("boolean"))
        return QStringLiteral("False");
    if (t == QLatin1String("float") || t == QLatin1String("double") || t == QLatin1String("number"))
        return QStringLiteral("0.0");
    if (listInner(type))
        return QStringLiteral("[]");
    return QStringLiteral("None");
}

// The relation kinds that become fields. assocs and needsJavaList both ask here, which keeps the
// Java imports in step with the to-many fields that need them.
bool isRelationField(ClassRelationKind k)
{
    return k == ClassRelationKind::association || k == ClassRelationKind::aggregation ||
           k == ClassRelationKind::composition;
}

// An association field ready to print. The target points into the document and is never null,
// because assocs drops relations whose target is unknown; ident is already in the language's
// casing and made distinct from the other association fields of the class.
struct Assoc {
    const UmlClass *target;
    QString ident;
    bool many;
};

// One run for one document and one language. After construction nothing changes but the name
// caches, so the emitters can be called in any order.
class Ctx {
public:
    Ctx(const ClassDiagramDocument &doc, Lang lang) : m_doc(doc), m_lang(lang)
    {
        // The addresses stored here are those of the list elements in the document itself, which
        // is why the loop has to bind by reference. When two classes share an id, relations
        // resolve to the first, while the second still gets a block of its own through m_ordered.
        for (const UmlClass &c : doc.classes) {
            const QString p = pascal(c.name);
            m_names.insert(c.id, p.isEmpty() ? QStringLiteral("Unnamed") : p);
            if (!m_byId.contains(c.id))
                m_byId.insert(c.id, &c);
        }
        // Grouping by source id saves a scan of all relations for each class. Ids are not checked
        // here: a relation from an unknown class is never looked up, and one to an unknown class
        // is dropped when its target is resolved.
        for (const ClassRelation &r : doc.relations)
            m_outgoing[r.fromId].append(&r);
        m_ordered = topo();
    }

    // Returns an empty string without classes, not a lone preamble. Otherwise the blank line
    // behind the last block is trimmed and a single newline ends the text.
    QString generate() const
    {
        if (m_doc.classes.isEmpty())
            return {};
        QStringList lines;
        // What has to stand ahead of the first class: PHP needs its opening tag before any code,
        // C# gets its usings unconditionally, and Java and Python import only when the document
        // calls for it. Ruby needs nothing.
        switch (m_lang) {
        case Lang::php:
            lines << QStringLiteral("<?php") << QString();
            break;
        case Lang::csharp:
            lines << QStringLiteral("using System;") << QStringLiteral("using System.Collections.Generic;") << QString();
            break;
        case Lang::java:
            if (needsJavaList())
                lines << QStringLiteral("import java.util.ArrayList;") << QStringLiteral("import java.util.List;")
                      << QString();
            break;
        case Lang::python:
            if (needsAbc())
                lines << QStringLiteral("from abc import ABC, abstractmethod") << QString();
            break;
        case Lang::ruby:
            break;
        }
        const QString title = m_doc.title.trimmed();
        if (!title.isEmpty())
            lines << comment(QStringLiteral("Generated from: ") + title) << QString();
        for (const UmlClass *c : m_ordered)
            lines << emitClass(*c) << QString();
        return rightTrimmed(lines.join(QLatin1Char('\n'))) + QLatin1Char('\n');
    }

private:
    QString comment(const QString &text) const
    {
        const bool hash = m_lang == Lang::python || m_lang == Lang::ruby;
        return (hash ? QStringLiteral("# ") : QStringLiteral("// ")) + text;
    }

    // A to-many association field prints as List with a new ArrayList, so one such relation is
    // enough to bring in both imports.
    bool needsJavaList() const
    {
        for (const ClassRelation &r : m_doc.relations) {
            if (isRelationField(r.kind) && ClassCodeGenerator::isMany(r.toMult))
                return true;
        }
        return false;
    }

    // python writes ABC and @abstractmethod for interfaces and abstract classes. isAbsClass also
    // reports a class whose only abstract part is a method, so the decorator is not used without
    // its import.
    bool needsAbc() const
    {
        for (const UmlClass &c : m_doc.classes) {
            if (c.isInterface || isAbsClass(c))
                return true;
        }
        return false;
    }

    // Orders classes so that supertypes precede their subtypes, because Python and Ruby evaluate
    // the base class when they reach the class line. It counts the open supertypes of each class
    // and releases a class when the count hits 0. With Dog, Animal, Cat in the document and Dog
    // inheriting from Animal, the queue starts as Animal, Cat, and Dog follows once Animal is out.
    QList<const UmlClass *> topo() const
    {
        const qsizetype n = m_doc.classes.size();
        QHash<QString, qsizetype> index;
        // Walks backwards so that the first class of a repeated id is written last and stays, in
        // agreement with m_byId.
        for (qsizetype i = n - 1; i >= 0; --i)
            index.insert(m_doc.classes[i].id, i);
        QList<QList<qsizetype>> subtypes(n);
        QList<int> incoming(n, 0);
        for (const ClassRelation &r : m_doc.relations) {
            if (r.kind != ClassRelationKind::inheritance && r.kind != ClassRelationKind::realization)
                continue;
            // A relation with an unknown end must not be counted: nothing would ever bring the
            // count back to 0, and the subtype would land among the leftovers.
            if (!index.contains(r.fromId) || !index.contains(r.toId))
                continue;
            const qsizetype from = index.value(r.fromId), to = index.value(r.toId);
            // A relation drawn twice adds two entries here and two to the count, so the two still
            // cancel out.
            subtypes[to].append(from);
            ++incoming[from];
        }
        QList<qsizetype> queue;
        for (qsizetype i = 0; i < n; ++i) {
            if (incoming[i] == 0)
                queue.append(i);
        }
        QList<bool> done(n, false);
        QList<const UmlClass *> out;
        // The queue grows while it is being read, hence an index and a fresh size check each round
        // instead of iterators, which an append could invalidate.
        for (qsizetype q = 0; q < queue.size(); ++q) {
            const qsizetype i = queue[q];
            done[i] = true;
            out.append(&m_doc.classes[i]);
            for (qsizetype sub : subtypes[i]) {
                if (--incoming[sub] == 0)
                    queue.append(sub);
            }
        }
        // Classes in an inheritance cycle, and those below one, never reach a count of 0. They are
        // appended in document order so that no class is lost.
        for (qsizetype i = 0; i < n; ++i) {
            if (!done[i])
                out.append(&m_doc.classes[i]);
        }
        return out;
    }

    // Null for an unknown id, which callers have to check.
    const UmlClass *classById(const QString &id) const { return m_byId.value(id); }

    // The class header, the supertypes and the association fields all take the name from here, so
    // they agree on the spelling.
    QString typeName(const UmlClass &c) const
    {
        const auto it = m_names.constFind(c.id);
        return it != m_names.constEnd() ? *it : typeIdent(c.name);
    }

    // Member and parameter names repeat across classes: each is converted once per call.
    QString cached(QHash<QString, QString> &cache, const QString &text, QString (*convert)(const QString &)) const
    {
        const auto it = cache.constFind(text);
        if (it != cache.constEnd())
            return *it;
        const QString value = convert(text);
        cache.insert(text, value);
        return value;
    }
    QString camelOf(const QString &text) const { return cached(m_camel, text, camel); }
    QString pascalOf(const QString &text) const { return cached(m_pascal, text, pascal); }
    QString snakeOf(const QString &text) const { return cached(m_snake, text, snake); }

    // The first inheritance relation to a known class that is no interface, in document order, or
    // null. Further base classes are left out of the code in all five languages; an inheritance
    // arrow to an interface is picked up by interfaces instead.
    const UmlClass *superClass(const UmlClass &c) const
    {
        for (const ClassRelation *r : m_outgoing.value(c.id)) {
            if (r->kind != ClassRelationKind::inheritance)
                continue;
            const UmlClass *target = classById(r->toId);
            if (target && !target->isInterface)
                return target;
        }
        return nullptr;
    }

    // Targets of a realization count whether or not they are marked as interfaces, while targets
    // of an inheritance count only when they are. An interface reached by both arrows is listed
    // once, because Java, C# and PHP reject a repeated one.
    QList<const UmlClass *> interfaces(const UmlClass &c) const
    {
        QList<const UmlClass *> out;
        for (const ClassRelation *r : m_outgoing.value(c.id)) {
            const UmlClass *target = classById(r->toId);
            if (!target)
                continue;
            const bool counts = r->kind == ClassRelationKind::realization ||
                                (r->kind == ClassRelationKind::inheritance && target->isInterface);
            if (counts && !out.contains(target))
                out.append(target);
        }
        return out;
    }

    // One abstract method makes the whole class abstract even when the class itself is not marked
    // so, as Java, C# and PHP do not accept an abstract method in a concrete class. Interfaces
    // answer false and are handled separately by the callers.
    static bool isAbsClass(const UmlClass &c)
    {
        if (c.isInterface)
            return false;
        if (c.isAbstract)
            return true;
        for (const ClassMember &m : c.members) {
            if (m.isMethod() && m.isAbstract)
                return true;
        }
        return false;
    }

    static QString kindWord(const UmlClass &c)
    {
        if (c.isInterface)
            return QStringLiteral("interface");
        return isAbsClass(c) ? QStringLiteral("abstract class") : QStringLiteral("class");
    }

    // The association fields of a class in relation order. A label is used as the field name
    // without a plural; otherwise the target's name serves, with an "s" when there can be many.
    // Interfaces get none.
    QList<Assoc> assocs(const UmlClass &c) const
    {
        QList<Assoc> out;
        if (c.isInterface)
            return out;
        // Names are compared in lower case because the casing changes on output: an attribute
        // "owner" and a field Owner would otherwise meet as the same C# property.
        QSet<QString> reserved;
        for (const ClassMember &a : c.attributes())
            reserved.insert(a.name.trimmed().toLower());
        for (const ClassRelation *r : m_outgoing.value(c.id)) {
            if (!isRelationField(r->kind))
                continue;
            const UmlClass *target = classById(r->toId);
            if (!target)
                continue;
            const bool many = ClassCodeGenerator::isMany(r->toMult);
            const QString label = r->label.trimmed();
            QString ident = label.isEmpty() ? memberIdent(target->name, m_lang, many) : memberIdent(label, m_lang);
            // The way out of a clash is the singular target name with a number, whatever the first
            // choice was. Two unlabelled to-many relations to Item give items and then item2 in
            // Java, and a third gives item3. Each taken name joins the set, so the search also
            // avoids fields created earlier.
            for (int n = 2; reserved.contains(ident.toLower()); ++n)
                ident = memberIdent(target->name, m_lang) + QString::number(n);
            reserved.insert(ident.toLower());
            out.append({target, ident, many});
        }
        return out;
    }

    // Name of an attribute or method in the casing of the language, through the caches.
    QString memberName(const ClassMember &m) const
    {
        switch (m_lang) {
        case Lang::java:
        case Lang::php:
            return camelOf(m.name);
        case Lang::csharp:
            return pascalOf(m.name);
        case Lang::ruby:
            return snakeOf(m.name);
        case Lang::python: {
            QString name = snakeOf(m.name);
            // Python marks non-public members by convention with one underscore. Since snake drops
            // underscores from the diagram text, a private "_count" arrives as count and becomes
            // _count again, while package visibility adds none.
            const bool hidden = m.visibility == ClassVisibility::private_ || m.visibility == ClassVisibility::protected_;
            if (hidden && !name.startsWith(QLatin1Char('_')))
                name.prepend(QLatin1Char('_'));
            return name;
        }
        }
        return m.name;
    }

    // Parameters are camel case in C# too, unlike its members. A parameter with a type but no name
    // is called arg.
    QString paramName(const MethodParameter &p) const
    {
        const QString name = p.name.trimmed().isEmpty() ? QStringLiteral("arg") : p.name;
        return m_lang == Lang::python || m_lang == Lang::ruby ? snakeOf(name) : camelOf(name);
    }

    // Drops rows in which both name and type are blank; a row with just one of them is kept, and
    // paramName or the type fallback fills the gap.
    static QList<MethodParameter> usedParams(const ClassMember &m)
    {
        QList<MethodParameter> out;
        for (const MethodParameter &p : m.parameters) {
            if (!p.name.trimmed().isEmpty() || !p.type.trimmed().isEmpty())
                out.append(p);
        }
        return out;
    }

    // The parameter list without its parentheses, in the order each language wants. "unit price"
    // of type "double" becomes double unitPrice in Java, float $unitPrice in PHP, unit_price:
    // float in Python and plain unit_price in Ruby. An untyped parameter gets Object or object in
    // Java and C#, and no type at all in PHP and Python.
    QString params(const ClassMember &m) const
    {
        QStringList out;
        for (const MethodParameter &p : usedParams(m)) {
            switch (m_lang) {
            case Lang::java:
                out << mapType(p.type, m_lang, QStringLiteral("Object")) + QLatin1Char(' ') + paramName(p);
                break;
            case Lang::csharp:
                out << mapType(p.type, m_lang, QStringLiteral("object")) + QLatin1Char(' ') + paramName(p);
                break;
            case Lang::php: {
                const QString t = mapType(p.type, m_lang, QString());
                out << (t.isEmpty() ? QString() : t + QLatin1Char(' ')) + QLatin1Char('$') + paramName(p);
                break;
            }
            case Lang::python: {
                QString s = paramName(p);
                if (!p.type.trimmed().isEmpty())
                    s += QStringLiteral(": ") + mapType(p.type, m_lang, QString());
                out << s;
                break;
            }
            case Lang::ruby:
                out << paramName(p);
                break;
            }
        }
        return out.join(QStringLiteral(", "));
    }

    QString names(const QList<const UmlClass *> &classes) const
    {
        QStringList out;
        for (const UmlClass *c : classes)
            out << typeName(*c);
        return out.join(QStringLiteral(", "));
    }

    // A block comes back without a trailing newline; generate adds the separating blank line.
    QString emitClass(const UmlClass &c) const
    {
        switch (m_lang) {
        case Lang::java:
            return java(c);
        case Lang::csharp:
            return csharp(c);
        case Lang::php:
            return php(c);
        case Lang::python:
            return python(c);
        case Lang::ruby:
            return ruby(c);
        }
        return {};
    }

    // "extends A implements B, C" as Java and PHP write it, with a leading space.
    QString javaSupertypes(const UmlClass &c) const
    {
        // An interface takes its parent interfaces with "extends", a class with "implements", and
        // the superclass has to come first in both languages.
        QString out;
        if (const UmlClass *s = superClass(c))
            out += QStringLiteral(" extends ") + typeName(*s);
        const QList<const UmlClass *> ifaces = interfaces(c);
        if (!ifaces.isEmpty())
            out += (c.isInterface ? QStringLiteral(" extends ") : QStringLiteral(" implements ")) + names(ifaces);
        return out;
    }

    // The emitters add a blank line after members, so trailing white space is cut first and the
    // brace follows the last member directly. A class without members closes right under its
    // header.
    static QString closeBraced(const QStringList &lines)
    {
        return rightTrimmed(lines.join(QLatin1Char('\n'))) + QStringLiteral("\n}");
    }

    QString java(const UmlClass &c) const
    {
        static const QString I = QStringLiteral("    ");
        QStringList l{QStringLiteral("public ") + kindWord(c) + QLatin1Char(' ') + typeName(c) + javaSupertypes(c) +
                      QStringLiteral(" {")};
        auto ret = [this](const ClassMember &m) { return mapType(m.type, m_lang, QStringLiteral("void")); };
        // Interface methods carry no visibility because Java makes them public by default.
        // Attributes are not written, since a Java interface can hold constants only.
        if (c.isInterface) {
            for (const ClassMember &m : c.methods())
                l << I + ret(m) + QLatin1Char(' ') + memberName(m) + QLatin1Char('(') + params(m) + QStringLiteral(");");
            return closeBraced(l);
        }
        auto vis = [](ClassVisibility v) {
            switch (v) {
            case ClassVisibility::public_:
                return QStringLiteral("public ");
            case ClassVisibility::private_:
                return QStringLiteral("private ");
            case ClassVisibility::protected_:
                return QStringLiteral("protected ");
            // Java has no keyword for package visibility; leaving the modifier out is what selects
            // it.
            case ClassVisibility::package_:
                return QString();
            }
            return QString();
        };
        const QList<ClassMember> attributes = c.attributes(), methods = c.methods();
        const QList<Assoc> fields = assocs(c);
        for (const ClassMember &a : attributes)
            l << I + vis(a.visibility) + mapType(a.type, m_lang, QStringLiteral("Object")) + QLatin1Char(' ') +
                     memberName(a) + QLatin1Char(';');
        // Association fields are public whatever the diagram shows. A to-many field starts with an
        // empty list and can be added to at once, while a to-one field starts as null by Java's
        // rules.
        for (const Assoc &f : fields) {
            const QString t = typeName(*f.target);
            if (f.many)
                l << QStringLiteral("    public List<") + t + QStringLiteral("> ") + f.ident +
                         QStringLiteral(" = new ArrayList<>();");
            else
                l << QStringLiteral("    public ") + t + QLatin1Char(' ') + f.ident + QLatin1Char(';');
        }
        if (!attributes.isEmpty() || !fields.isEmpty() || !methods.isEmpty())
            l << QString();
        for (const ClassMember &m : methods) {
            const QString sig = ret(m) + QLatin1Char(' ') + memberName(m) + QLatin1Char('(') + params(m);
            // An abstract method ends in a semicolon and may not have a body; the others get an
            // empty one.
            if (m.isAbstract) {
                l << I + vis(m.visibility) + QStringLiteral("abstract ") + sig + QStringLiteral(");");
            } else {
                l << I + vis(m.visibility) + sig + QStringLiteral(") {") << QStringLiteral("    }");
            }
            l << QString();
        }
        return closeBraced(l);
    }

    QString csharp(const UmlClass &c) const
    {
        static const QString I = QStringLiteral("    ");
        // C# uses one list for both kinds of supertype and requires the base class ahead of the
        // interfaces, so superClass has to be asked first.
        QStringList supers;
        if (const UmlClass *s = superClass(c))
            supers << typeName(*s);
        for (const UmlClass *i : interfaces(c))
            supers << typeName(*i);
        QStringList l{QStringLiteral("public ") + kindWord(c) + QLatin1Char(' ') + typeName(c) +
                          (supers.isEmpty() ? QString() : QStringLiteral(" : ") + supers.join(QStringLiteral(", "))),
                      QStringLiteral("{")};
        // The two fallbacks differ on purpose of use: an attribute needs some type and gets
        // object, a method without a type returns void.
        auto type = [this](const ClassMember &m) { return mapType(m.type, m_lang, QStringLiteral("object")); };
        auto ret = [this](const ClassMember &m) { return mapType(m.type, m_lang, QStringLiteral("void")); };
        const QList<ClassMember> attributes = c.attributes(), methods = c.methods();
        // Unlike in Java and PHP, the attributes of an interface are kept here, because a C#
        // interface can declare properties.
        if (c.isInterface) {
            for (const ClassMember &a : attributes)
                l << I + type(a) + QLatin1Char(' ') + memberName(a) + QStringLiteral(" { get; set; }");
            for (const ClassMember &m : methods)
                l << I + ret(m) + QLatin1Char(' ') + memberName(m) + QLatin1Char('(') + params(m) + QStringLiteral(");");
            return closeBraced(l);
        }
        auto vis = [](ClassVisibility v) {
            switch (v) {
            case ClassVisibility::public_:
                return QStringLiteral("public ");
            case ClassVisibility::private_:
                return QStringLiteral("private ");
            case ClassVisibility::protected_:
                return QStringLiteral("protected ");
            // The nearest C# counterpart to package visibility is internal, which covers the
            // assembly.
            case ClassVisibility::package_:
                return QStringLiteral("internal ");
            }
            return QString();
        };
        const QList<Assoc> fields = assocs(c);
        for (const ClassMember &a : attributes)
            l << I + vis(a.visibility) + type(a) + QLatin1Char(' ') + memberName(a) + QStringLiteral(" { get; set; }");
        // The list initializer spares a to-many property from starting as null; a to-one property
        // has none and starts as null.
        for (const Assoc &f : fields) {
            const QString t = typeName(*f.target);
            if (f.many)
                l << QStringLiteral("    public List<") + t + QStringLiteral("> ") + f.ident +
                         QStringLiteral(" { get; set; } = new List<") + t + QStringLiteral(">();");
            else
                l << QStringLiteral("    public ") + t + QLatin1Char(' ') + f.ident + QStringLiteral(" { get; set; }");
        }
        if (!attributes.isEmpty() || !fields.isEmpty())
            l << QString();
        for (const ClassMember &m : methods) {
            const QString sig = ret(m) + QLatin1Char(' ') + memberName(m) + QLatin1Char('(') + params(m);
            if (m.isAbstract)
                l << I + vis(m.visibility) + QStringLiteral("abstract ") + sig + QStringLiteral(");");
            else
                l << I + vis(m.visibility) + sig + QLatin1Char(')') << QStringLiteral("    {") << QStringLiteral("    }");
            l << QString();
        }
        return closeBraced(l);
    }

    // Shares the supertypes text with Java, but PHP classes take no "public" in front.
    QString php(const UmlClass &c) const
    {
        static const QString I = QStringLiteral("    ");
        QStringList l{kindWord(c) + QLatin1Char(' ') + typeName(c) + javaSupertypes(c), QStringLiteral("{")};
        auto vis = [](ClassVisibility v) {
            switch (v) {
            case ClassVisibility::public_:
                return QStringLiteral("public ");
            case ClassVisibility::private_:
                return QStringLiteral("private ");
            case ClassVisibility::protected_:
            // PHP has no package level, so such members become protected.
            case ClassVisibility::package_:
                return QStringLiteral("protected ");
            }
            return QString();
        };
        auto ret = [this](const ClassMember &m) { return mapType(m.type, m_lang, QStringLiteral("void")); };
        const QList<ClassMember> attributes = c.attributes(), methods = c.methods();
        if (!c.isInterface) {
            const QList<Assoc> fields = assocs(c);
            for (const ClassMember &a : attributes) {
                // An attribute without a type prints without one, as in "private $name;", so the
                // blank belongs to the type and is added only with it.
                const QString t = mapType(a.type, m_lang, QString());
                l << I + vis(a.visibility) + (t.isEmpty() ? QString() : t + QLatin1Char(' ')) + QLatin1Char('$') +
                         memberName(a) + QLatin1Char(';');
            }
            for (const Assoc &f : fields) {
                // A typed PHP property without a default is uninitialized and cannot be read. The
                // to-one field therefore starts as null, which in turn requires the "?" in front
                // of its type.
                if (f.many)
                    l << QStringLiteral("    public array $") + f.ident + QStringLiteral(" = [];");
                else
                    l << QStringLiteral("    public ?") + typeName(*f.target) + QStringLiteral(" $") + f.ident +
                             QStringLiteral(" = null;");
            }
            if (!attributes.isEmpty() || !fields.isEmpty() || !methods.isEmpty())
                l << QString();
        }
        for (const ClassMember &m : methods) {
            // The return type follows the parameters: "add" with an "int" named "n" and no return
            // type gives function add(int $n): void. The modifiers are put in front below,
            // depending on the kind of method.
            const QString sig = QStringLiteral("function ") + memberName(m) + QLatin1Char('(') + params(m) +
                                QStringLiteral("): ") + ret(m);
            if (c.isInterface)
                l << I + QStringLiteral("public ") + sig + QLatin1Char(';');
            else if (m.isAbstract)
                l << QStringLiteral("    abstract ") + vis(m.visibility) + sig + QLatin1Char(';');
            else
                l << I + vis(m.visibility) + sig << QStringLiteral("    {") << QStringLiteral("    }") << QString();
        }
        return closeBraced(l);
    }

    QString python(const UmlClass &c) const
    {
        // Python accepts several bases, so superclass and interfaces share one list with the
        // superclass first, which also puts it first in method lookup. ABC is added just when the
        // diagram supplies no base.
        QStringList bases;
        if (const UmlClass *s = superClass(c))
            bases << typeName(*s);
        for (const UmlClass *i : interfaces(c))
            bases << typeName(*i);
        if ((c.isInterface || isAbsClass(c)) && bases.isEmpty())
            bases << QStringLiteral("ABC");
        QStringList l{QStringLiteral("class ") + typeName(c) +
                      (bases.isEmpty() ? QString() : QLatin1Char('(') + bases.join(QStringLiteral(", ")) + QLatin1Char(')')) +
                      QLatin1Char(':')};
        const QList<ClassMember> attributes = c.attributes(), methods = c.methods();
        const QList<Assoc> fields = assocs(c);
        // A Python class body cannot be empty, so a class without attributes, methods and
        // association fields gets pass.
        if (attributes.isEmpty() && methods.isEmpty() && (c.isInterface || fields.isEmpty())) {
            l << QStringLiteral("    pass");
            return l.join(QLatin1Char('\n'));
        }
        if (!c.isInterface && (!attributes.isEmpty() || !fields.isEmpty())) {
            l << QStringLiteral("    def __init__(self):");
            for (const ClassMember &a : attributes)
                l << QStringLiteral("        self.") + memberName(a) + QStringLiteral(" = ") + pyDefault(a.type);
            // The fields carry no annotation, so the target class is noted in a comment: a to-many
            // relation to Item gives self.items = []  # Item. Lists are created inside __init__ so
            // that each instance owns its own.
            for (const Assoc &f : fields)
                l << QStringLiteral("        self.") + f.ident +
                         (f.many ? QStringLiteral(" = []  # ") : QStringLiteral(" = None  # ")) + typeName(*f.target);
            l << QString();
        }
        for (const ClassMember &m : methods) {
            if (c.isInterface || m.isAbstract)
                l << QStringLiteral("    @abstractmethod");
            // self has to lead the list, and the joined parameters follow as one entry; an empty
            // text is skipped, or the signature would end in a stray comma.
            QStringList ps{QStringLiteral("self")};
            if (const QString p = params(m); !p.isEmpty())
                ps << p;
            QString def = QStringLiteral("    def ") + memberName(m) + QLatin1Char('(') + ps.join(QStringLiteral(", ")) +
                          QLatin1Char(')');
            // Without a stated return type the arrow is left out, whereas "void" is stated and
            // gives -> None.
            if (!m.type.trimmed().isEmpty())
                def += QStringLiteral(" -> ") + mapType(m.type, m_lang, QString());
            l << def + QLatin1Char(':') << QStringLiteral("        ...") << QString();
        }
        // No brace closes the block, so the blank line behind the last method is cut here to leave
        // one blank line between classes.
        return rightTrimmed(l.join(QLatin1Char('\n')));
    }

    // Ruby declares no types, so neither parameter nor return types appear, and parentheses are
    // written only around actual parameters.
    QString ruby(const UmlClass &c) const
    {
        auto def = [this](const ClassMember &m) -> QString {
            const QString p = params(m);
            return QStringLiteral("  def ") + memberName(m) + (p.isEmpty() ? QString() : QLatin1Char('(') + p + QLatin1Char(')'));
        };
        QStringList l;
        // Ruby has no interfaces: one becomes a module that classes include, and its methods raise
        // until a class defines its own.
        if (c.isInterface) {
            l << QStringLiteral("module ") + typeName(c);
            for (const ClassMember &m : c.methods())
                l << def(m) << QStringLiteral("    raise NotImplementedError") << QStringLiteral("  end") << QString();
            l << QStringLiteral("end");
            return l.join(QLatin1Char('\n'));
        }
        // Ruby allows a single superclass after "<"; the modules follow as include lines inside
        // the body.
        const UmlClass *s = superClass(c);
        l << QStringLiteral("class ") + typeName(c) + (s ? QStringLiteral(" < ") + typeName(*s) : QString());
        for (const UmlClass *i : interfaces(c))
            l << QStringLiteral("  include ") + typeName(*i);
        const QList<ClassMember> attributes = c.attributes();
        const QList<Assoc> fields = assocs(c);
        if (!attributes.isEmpty()) {
            QStringList symbols;
            for (const ClassMember &a : attributes)
                symbols << QLatin1Char(':') + memberName(a);
            l << QStringLiteral("  attr_accessor ") + symbols.join(QStringLiteral(", "));
        }
        // An accessor carries neither type nor start value, so to-one and to-many fields differ at
        // most in the plural "s" of the name.
        for (const Assoc &f : fields)
            l << QStringLiteral("  attr_accessor :") + f.ident;
        if (!attributes.isEmpty() || !fields.isEmpty())
            l << QString();
        for (const ClassMember &m : c.methods()) {
            if (m.visibility == ClassVisibility::private_)
                l << QStringLiteral("  private");
            else if (m.visibility == ClassVisibility::protected_)
                l << QStringLiteral("  protected");
            l << def(m);
            // Ruby has no abstract keyword, so the method exists and raises when it is called
            // without an override.
            if (m.isAbstract)
                l << QStringLiteral("    raise NotImplementedError");
            l << QStringLiteral("  end") << QString();
        }
        l << QStringLiteral("end");
        return l.join(QLatin1Char('\n'));
    }

    // A reference, not a copy: the pointers in the indexes below lead into this document.
    const ClassDiagramDocument &m_doc;
    Lang m_lang;
    QHash<QString, QString> m_names;
    QHash<QString, const UmlClass *> m_byId;                  // the first class of each id
    QHash<QString, QList<const ClassRelation *>> m_outgoing;  // relations by from id, in order
    // All classes in output order, supertypes first, each listed once.
    QList<const UmlClass *> m_ordered;
    // Mutable because the const emitters fill them on first use. One cache per casing is needed,
    // as the key is the diagram text alone.
    mutable QHash<QString, QString> m_camel, m_pascal, m_snake;
};

} // namespace

// The temporary Ctx lives until the full expression ends, well within the lifetime of the document
// it refers to.
QString ClassCodeGenerator::generate(const ClassDiagramDocument &document, ClassCodeLanguage language)
{
    return Ctx(document, language).generate();
}

// Tells whether a multiplicity allows more than one: "0..*", "1..n", "N", "2..5" and "3" do, "1"
// and "0..1" do not. Empty text and text that cannot be read count as single.
bool ClassCodeGenerator::isMany(const QString &multiplicity)
{
    static const QRegularExpression range = diagram_patterns::ecma(QStringLiteral("(\\d+)\\s*\\.\\.\\s*(\\d+)"));
    const QString m = multiplicity.trimmed().toLower();
    if (m.isEmpty())
        return false;
    if (m.contains(QLatin1Char('*')) || m == QLatin1String("n") || m.endsWith(QLatin1String("..n")))
        return true;
    const QRegularExpressionMatch match = range.match(m);
    bool ok = false;
    // The upper bound decides, so "0..1" is judged by its 1 and "2..5" by its 5; without a range
    // the whole text is taken as the number. Words, and numbers too large for 64 bits, leave ok
    // false and give a single field.
    const qlonglong upper = (match.hasMatch() ? match.captured(2) : m).toLongLong(&ok);
    return ok && upper > 1;
}
