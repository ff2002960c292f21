/*
 * Reads a stored task snapshot into typed fields, so that its keys and older storage forms are
 * dealt with in one place. read() first settles the kind of the task, going from the stored names
 * to the id and then to the title, and derives the diagram flag from the result. It then copies
 * the remaining entries: prompt and expected text through scalarText, which drops lists and maps,
 * and most other texts through textForm, which keeps them as JSON. Flags and optionals preserve
 * whether an entry was stored at all. Answer options go through optionOf, which handles their
 * different forms.
 */
#include "modules/instructor/models/instructor_task_snapshot.h"

#include "services/synced_store.h"
#include "utils/json_util.h"

#include <cmath>
#include <nlohmann/json.hpp>

using K = InstructorGeneratedKind;
using veltaro::cloud::Map;
using veltaro::cloud::Value;
using veltaro::cloud::valueOf;

namespace {

// Older exams stored neither "gk" nor "diagramKind": their diagram and markup tasks are
// known by the words of their title.
std::optional<K> kindFromTitle(const QString &title)
{
    // The tests below run on the lowered title and the first match wins, so their order matters:
    // "BPMN Sequenz" gives umlSequence, because "sequenz" is tested before "bpmn".
    const QString t = title.toLower();
    const auto any = [&t](std::initializer_list<const char16_t *> words) {
        for (const char16_t *w : words) {
            if (t.contains(QString::fromUtf16(w)))
                return true;
        }
        return false;
    };
    if (any({u"klassendiagramm", u"class diagram"}))
        return K::umlClass;
    if (any({u"use-case", u"usecase", u"anwendungsfall"}))
        return K::umlUseCase;
    if (any({u"sequenz", u"sequence"}))
        return K::umlSequence;
    if (any({u"bpmn"}))
        return K::bpmn;
    if (any({u"epk", u"prozesskette"}))
        return K::epk;
    if (any({u"aktivität", u"aktivitaet", u"activity"}))
        return K::umlActivity;
    if (any({u"zustand", u"state"}))
        return K::umlState;
    if (any({u"er-diagramm", u"er diagram"}) || t.startsWith(u"er-") || t == u"er")
        return K::erDiagram;
    if (any({u"datenbankmodell", u"relational", u"rel model", u"db-modell", u"db modell"}))
        return K::relModel;
    // "xml" and "json" must be the whole title or its first word: "XML Adressbuch" matches,
    // "Aufgabe XML" does not.
    if (t == u"xml" || t.startsWith(u"xml "))
        return K::markupXml;
    if (t == u"json" || t.startsWith(u"json "))
        return K::markupJson;
    if (any({u"regex", u"regulärer ausdruck"}))
        return K::regex;
    return std::nullopt;
}

bool isDiagramKind(const std::optional<K> &kind)
{
    // An absent kind is mapped to K::raid only to reach the default branch; if raid were ever
    // listed among the cases, tasks without a kind would count as diagrams.
    switch (kind.value_or(K::raid)) {
    case K::umlClass: case K::umlUseCase: case K::umlSequence: case K::umlActivity: case K::bpmn:
    case K::epk: case K::umlState: case K::erDiagram: case K::relModel:
        return true;
    default:
        return false;
    }
}

// Kind names count only when stored as text.
QString nameText(const Value &value)
{
    return value.isString() ? value.toString() : QString();
}

// A JSON string gives its bare content, without quotes or escapes, and null gives empty text;
// numbers, lists and objects stay compact JSON.
QString jsonText(const nlohmann::ordered_json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get_ref<const std::string &>());
    if (value.is_null())
        return {};
    return QString::fromUtf8(json::dumpCompact(value));
}

// Only a map can set correct and marked; the other forms leave both false, and form tells the
// consumer which case it has. An entry that is neither a map nor text still yields an option, so
// the positions in "antworten" are kept.
InstructorTaskSnapshot::Option optionOf(const Value &entry)
{
    using Form = InstructorTaskSnapshot::Option::Form;
    InstructorTaskSnapshot::Option option;
    if (entry.isMap()) {
        const Map &map = entry.toMap();
        option.text = InstructorTaskSnapshot::textForm(valueOf(map, QStringLiteral("text")));
        option.correct = valueOf(map, QStringLiteral("korrekt")).toBool();
        option.marked = option.correct || valueOf(map, QStringLiteral("correct")).toBool();
        return option;
    }
    option.form = entry.isString() ? Form::text : Form::other;
    if (!entry.isString())
        return option;
    // Older choice tasks stored each option as JSON text.
    const QString text = entry.toString();
    const std::optional<nlohmann::ordered_json> parsed = json::parse(text.toUtf8());
    // Only a JSON object is unpacked. An option such as "42" also parses as JSON, but it is a
    // number and therefore stays the option's text as it is.
    if (parsed && parsed->is_object()) {
        const auto it = parsed->find("text");
        option.text = it == parsed->end() ? QString() : jsonText(*it);
    } else {
        option.text = text;
    }
    return option;
}

} // namespace

QString InstructorTaskSnapshot::scalarText(const Value &value)
{
    if (value.isString())
        return value.toString();
    if (value.isInt())
        return QString::number(value.toInt());
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

QString InstructorTaskSnapshot::textForm(const Value &value)
{
    if (value.isString())
        return value.toString();
    if (value.isNull())
        return {};
    return jsonText(SyncedStoreBase::jsonFromCloud(value));
}

InstructorTaskSnapshot InstructorTaskSnapshot::read(const Map &s, const QString &id, const QString &title,
                                                    InstructorDifficulty taskDifficulty)
{
    InstructorTaskSnapshot out;
    const auto at = [&s](const char *key) -> const Value & { return valueOf(s, QString::fromLatin1(key)); };

    const Value &gk = at("gk");
    const Value &diagramKind = at("diagramKind");
    out.hasGk = !gk.isNull();
    out.gkText = textForm(gk);
    out.hasDiagramKind = !diagramKind.isNull();
    out.diagramKindName = textForm(diagramKind);
    // Only a stored text can name a kind, yet gkText and hasGk above record a value of any other
    // kind too.
    out.namedKind = instructorGeneratedKindFromName(nameText(gk));
    const std::optional<K> namedDiagram = instructorGeneratedKindFromName(nameText(diagramKind));
    out.generatedKind = out.namedKind ? out.namedKind : namedDiagram;
    if (!out.generatedKind)
        out.generatedKind = instructorGeneratedKindFromNameOrId(id);
    if (!out.generatedKind)
        out.generatedKind = kindFromTitle(title);
    // namedDiagram is tested as well because "gk" takes precedence: with "gk" naming regex and
    // "diagramKind" naming umlClass, generatedKind is regex but diagram is still true.
    out.diagram = isDiagramKind(out.generatedKind) || isDiagramKind(namedDiagram);

    const Value &seed = at("seed");
    // A fractional seed is cut towards zero, 7.9 to 7 and -7.9 to -7. The isfinite test keeps NaN
    // and infinity away from the cast to int, which has no defined result for them.
    if (seed.isInt())
        out.seed = int(seed.toInt());
    else if (seed.isDouble() && std::isfinite(seed.toDouble()))
        out.seed = int(std::trunc(seed.toDouble()));
    out.difficulty = instructorDifficultyFromName(nameText(at("difficulty"))).value_or(taskDifficulty);

    out.prompt = scalarText(at("prompt"));
    // Not the same as a non-empty prompt: a stored empty text, list or map sets hasPrompt while
    // prompt stays empty.
    out.hasPrompt = !at("prompt").isNull();
    const Value &expected = at("expected");
    out.expected = scalarText(expected);
    out.hasExpected = !expected.isNull();
    if (const Value &doc = at("expectedJson"); doc.isMap())
        out.expectedJson = doc.toMap();
    if (const Value &doc = at("startJson"); doc.isMap())
        out.startJson = doc.toMap();
    const Value &scenario = at("scenarioTitle");
    out.scenarioTitle = textForm(scenario);
    out.hasScenarioTitle = !scenario.isNull();

    // Keeps a stored empty text apart from an absent entry: the first gives an optional holding
    // "", the second gives none.
    const auto optionalText = [&at](const char *key) -> std::optional<QString> {
        const Value &value = at(key);
        return value.isNull() ? std::nullopt : std::optional(textForm(value));
    };
    out.question = optionalText("frage");
    out.mode = textForm(at("mode"));
    const Value &answers = at("antworten");
    // Lets consumers tell an empty list of options from an entry that is no list; options is empty
    // in the first case too.
    out.optionsListed = answers.isArray();
    for (const Value &entry : answers.toArray())
        out.options.append(optionOf(entry));

    out.description = optionalText("description");
    out.story = optionalText("story");
    out.code = optionalText("code");
    out.expectedOutput = at("expectedOutput").toStringList();

    out.hsTemplate = textForm(at("hsTemplate"));
    out.firm = textForm(at("firm"));
    // targetPoints and hsNumber stay stored values instead of text, so their kind is not lost and
    // the consumer decides how to read it.
    out.targetPoints = at("targetPoints");
    out.hsNumber = at("hsNumber");
    out.hsPartCode = textForm(at("hsPartCode"));
    out.hsPartLabel = textForm(at("hsPartLabel"));
    out.hsIntro = textForm(at("hsIntro"));
    return out;
}
