/*
 * Assembles complete C#, PHP and Java programs from the code fragments of a TaskDef. build()
 * combines the frames with the starter bodies to make the task a learner receives, while
 * solutions() sends the solution bodies and solution helpers through the same frames. Both
 * therefore share signature, given helpers and layout, and differ only in the body and the added
 * members. All functions work on their arguments alone and keep no state.
 */
#include "data/catalog_builder.h"

namespace CatalogBuilder {

namespace {

// Shifts a block of code to the right and makes it end in exactly one line break if it had one or
// none. With four blanks, "a\n\nb" becomes "    a\n\n    b\n". Empty text stays empty, so an empty
// body adds no line to the frame.
QString indented(const QString &text, int blanks)
{
    if (text.isEmpty())
        return {};
    const QString pad(blanks, QLatin1Char(' '));
    QStringList lines = text.split(QLatin1Char('\n'));
    // Text ending in a line break splits into a last empty piece; without dropping it, the break
    // added at the end would produce an extra blank line. Just one piece is dropped, so further
    // blank lines at the end are kept.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        // Blank lines get no padding, which keeps trailing blanks out of the programs.
        if (!line.isEmpty())
            line.prepend(pad);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

QString examples(const QList<QPair<QString, QString>> &pairs)
{
    QStringList blocks;
    for (const auto &[in, out] : pairs)
        blocks << u"Eingabe: "_s + in + u"\nAusgabe: "_s + out;
    // The separator goes only between pairs, so the text has no blank line at its end, and an
    // empty list gives an empty string.
    return blocks.join(u"\n\n"_s);
}

// Expects the return line without a line break and adds it: "return false;" gives the placeholder
// line followed by "return false;", each ended by a break. One helper serves all three languages
// because each of them accepts // comments.
QString todo(const QString &returnLine)
{
    return u"// Hier dein Code\n"_s + (returnLine.isEmpty() ? QString() : returnLine + QLatin1Char('\n'));
}

// Every value is stored as a 64-bit integer variant, whereas list() keeps the type of each literal
// as written.
QVariantList ints(std::initializer_list<qint64> values)
{
    QVariantList list;
    for (qint64 v : values)
        list << v;
    return list;
}

QVariantList texts(const QStringList &values)
{
    QVariantList list;
    for (const QString &v : values)
        list << v;
    return list;
}

// The class body is indented by four blanks and the method body by eight. Given helpers come
// first, then the extra members, each block followed by a blank line, and the method comes last.
// With an empty head, the break before "public class" leaves one blank line after "using System;".
QString csharpProgram(const LanguageCode &code, const QString &body, const QString &extraMembers)
{
    QString text = u"using System;\n"_s + code.head + u"\npublic class Loesung\n{\n"_s;
    if (!code.helpers.isEmpty())
        text += indented(code.helpers, 4) + QLatin1Char('\n');
    if (!extraMembers.isEmpty())
        text += indented(extraMembers, 4) + QLatin1Char('\n');
    text += u"    "_s + code.signature + u"\n    {\n"_s + indented(body, 8) + u"    }\n}\n"_s;
    return text;
}

// PHP needs no class, so members and the function stand at the top level. Indenting by 0 blanks is
// still useful here: it gives each block its single closing line break, so that the one added
// after it makes a blank line. code.head is not read in this frame.
QString phpProgram(const LanguageCode &code, const QString &body, const QString &extraMembers)
{
    QString text = u"<?php\n\n"_s;
    if (!code.helpers.isEmpty())
        text += indented(code.helpers, 0) + QLatin1Char('\n');
    if (!extraMembers.isEmpty())
        text += indented(extraMembers, 0) + QLatin1Char('\n');
    text += code.signature + u"\n{\n"_s + indented(body, 4) + u"}\n"_s;
    return text;
}

// Same order of members as in C#, but opening braces stay on the line they belong to. The head is
// placed before the class, and without one the program starts directly with the class line.
QString javaProgram(const LanguageCode &code, const QString &body, const QString &extraMembers)
{
    QString text = code.head.isEmpty() ? QString() : code.head + QLatin1Char('\n');
    text += u"public class Loesung {\n"_s;
    if (!code.helpers.isEmpty())
        text += indented(code.helpers, 4) + QLatin1Char('\n');
    if (!extraMembers.isEmpty())
        text += indented(extraMembers, 4) + QLatin1Char('\n');
    text += u"    "_s + code.signature + u" {\n"_s + indented(body, 8) + u"    }\n}\n"_s;
    return text;
}

// Copies the texts and tests and frames the starters. The model programs are not put into the
// task; they come only from solutions().
ProgrammingTask build(const TaskDef &def)
{
    ProgrammingTask task;
    task.id = def.id;
    task.title = def.title;
    task.description = def.description;
    task.methodsIntro = def.methodsIntro;
    task.methods = def.methods;
    task.exampleOutput = def.exampleOutput;
    task.track = def.track;
    task.difficulty = def.difficulty;
    task.unitTests = def.tests;
    // The third argument is left out for all three starters, so solutionHelpers never show up in
    // them, while the given helpers do. The function name is stored beside the program text and
    // has to match the one in the signature.
    task.starters.insert(CodeLanguage::csharp, {csharpProgram(def.csharp, def.csharp.starterBody), def.csharp.functionName});
    task.starters.insert(CodeLanguage::php, {phpProgram(def.php, def.php.starterBody), def.php.functionName});
    task.starters.insert(CodeLanguage::java, {javaProgram(def.java, def.java.starterBody), def.java.functionName});
    // One list feeds two fields: the order of the ids is the expected solution, and the map gives
    // the line for each id. Ids therefore have to be distinct within a task. Reordering the
    // entries of a TaskDef changes the correct answer.
    for (const auto &[id, line] : def.pseudocode) {
        task.pseudocodeSolution << id;
        task.pseudocodeBlocks.insert(id, line);
    }
    return task;
}

// Takes the same TaskDef as build(), so signature and given helpers match the starter. The
// solution helpers are passed as extra members and land between the given helpers and the method.
QHash<CodeLanguage, QString> solutions(const TaskDef &def)
{
    return {{CodeLanguage::csharp, csharpProgram(def.csharp, def.csharp.solutionBody, def.csharp.solutionHelpers)},
            {CodeLanguage::php, phpProgram(def.php, def.php.solutionBody, def.php.solutionHelpers)},
            {CodeLanguage::java, javaProgram(def.java, def.java.solutionBody, def.java.solutionHelpers)}};
}

} // namespace CatalogBuilder
