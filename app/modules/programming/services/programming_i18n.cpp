/*
 * Keeps translated texts by language and task id in one process-wide store and merges them into
 * German tasks. ensureLoaded fills the store from the assets through parseOverlays and overlayOf;
 * localize looks a task up and builds a translated copy, taking texts from the overlay or falling
 * back to the German ones. ensureLoaded or setOverlays has to come first, since localize loads
 * nothing itself and returns the task unchanged when the store has no entry for it.
 */
#include "services/programming_i18n.h"

#include "services/quiz_assets.h"

#include <QDebug>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {

QHash<QString, QHash<QString, ProgrammingI18n::Overlay>> &store()
{
    static QHash<QString, QHash<QString, ProgrammingI18n::Overlay>> overlays;
    return overlays;
}

// A new language needs an entry here, and also a column in Weekday and a case in the two functions
// that read it, since those know only "en" and "es".
const QList<QPair<QString, QString>> &languageAssets()
{
    static const QList<QPair<QString, QString>> assets{{QStringLiteral("en"), QStringLiteral("programming_en.json")},
                                                       {QStringLiteral("es"), QStringLiteral("programming_es.json")}};
    return assets;
}

// The text form of a JSON value: strings as they are, null as "null", anything else as JSON.
QString textForm(const Json &value)
{
    // dump() would put quotes around a string and escape it.
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

std::optional<QString> member(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    return textForm(*it);
}

QString memberOrEmpty(const Json &object, const char *key)
{
    return member(object, key).value_or(QString());
}

ProgrammingI18n::Overlay overlayOf(const Json &entry)
{
    ProgrammingI18n::Overlay overlay;
    overlay.title = memberOrEmpty(entry, "title");
    overlay.description = memberOrEmpty(entry, "description");
    overlay.methodsIntro = member(entry, "methodsIntro");
    overlay.exampleOutput = memberOrEmpty(entry, "exampleOutput");
    if (const auto methods = entry.find("methods"); methods != entry.end() && methods->is_array()) {
        for (const Json &method : *methods) {
            if (method.is_object())
                overlay.methods.append({memberOrEmpty(method, "signature"), memberOrEmpty(method, "description")});
        }
    }
    if (const auto pairs = entry.find("replacements"); pairs != entry.end() && pairs->is_array()) {
        for (const Json &pair : *pairs) {
            if (!pair.is_array() || pair.size() < 2)
                continue;
            // Null becomes an empty text here, not the "null" of textForm. An empty "from" is
            // dropped because QString::replace would insert "to" around every character; an empty
            // "to" stays and deletes the text it replaces.
            const QString from = pair[0].is_null() ? QString() : textForm(pair[0]);
            const QString to = pair[1].is_null() ? QString() : textForm(pair[1]);
            if (!from.isEmpty())
                overlay.replacements.append({from, to});
        }
    }
    if (const auto blocks = entry.find("pseudocodeBlocks"); blocks != entry.end() && blocks->is_object()) {
        for (auto it = blocks->begin(); it != blocks->end(); ++it)
            overlay.pseudocodeBlocks.insert(QString::fromStdString(it.key()), textForm(it.value()));
    }
    if (const auto tests = entry.find("unitTests"); tests != entry.end() && tests->is_array()) {
        for (const Json &test : *tests) {
            if (!test.is_object())
                continue;
            // Both lists grow together, as localize matches them to the task's tests by position.
            overlay.testLabels.append(memberOrEmpty(test, "label"));
            overlay.testExpected.append(member(test, "expected"));
        }
    }
    return overlay;
}

struct Weekday {
    const char16_t *de;
    const char16_t *en;
    const char16_t *es;
};

constexpr Weekday weekdays[] = {
    {u"Montag", u"Monday", u"Lunes"},         {u"Dienstag", u"Tuesday", u"Martes"},
    {u"Mittwoch", u"Wednesday", u"Miércoles"}, {u"Donnerstag", u"Thursday", u"Jueves"},
    {u"Freitag", u"Friday", u"Viernes"},       {u"Samstag", u"Saturday", u"Sábado"},
    {u"Sonntag", u"Sunday", u"Domingo"},
};

// Pairs run in list order on the result so far: with A to B and then B to C, an A ends as C. A
// longer phrase therefore has to stand before a shorter one it contains.
QString replaced(QString text, const QList<QPair<QString, QString>> &replacements)
{
    for (const auto &[from, to] : replacements)
        text.replace(from, to);
    return text;
}

// Replaces the names wherever they occur in the text, whereas weekdayName needs the whole text to
// be a name.
QString withWeekdays(QString text, const QString &language)
{
    if (language != QLatin1String("en") && language != QLatin1String("es"))
        return text;
    for (const Weekday &day : weekdays)
        text.replace(QString::fromUtf16(day.de), QString::fromUtf16(language == QLatin1String("en") ? day.en : day.es));
    return text;
}

} // namespace

namespace ProgrammingI18n {

QHash<QString, Overlay> parseOverlays(const QByteArray &json)
{
    // A syntax error throws an exception derived from std::exception, which ensureLoaded catches.
    const Json document = Json::parse(json.constData(), json.constData() + json.size());
    if (!document.is_array())
        throw std::runtime_error("not a JSON array");
    QHash<QString, Overlay> overlays;
    for (const Json &entry : document) {
        if (!entry.is_object())
            continue;
        const QString id = memberOrEmpty(entry, "id");
        // An entry without an id is dropped; of two with the same id the later one wins.
        if (!id.isEmpty())
            overlays.insert(id, overlayOf(entry));
    }
    return overlays;
}

void ensureLoaded()
{
    for (const auto &[language, asset] : languageAssets()) {
        if (store().contains(language))
            continue;
        try {
            const auto overlays = parseOverlays(QuizAssets::read(asset));
            store().insert(language, overlays);
            qDebug().noquote() << QStringLiteral("ProgrammingI18n: loaded %1 %2 overlays").arg(overlays.size()).arg(language);
        } catch (const std::exception &error) {
            // The empty map marks the language as tried, so contains() above skips it next time
            // and localize finds no entry in it.
            store().insert(language, {});
            qDebug().noquote() << QStringLiteral("ProgrammingI18n: no %1 overlay (%2) – using German")
                                      .arg(language, QString::fromUtf8(error.what()));
        }
    }
}

QString weekdayName(const QString &germanName, const QString &languageCode)
{
    if (languageCode != QLatin1String("en") && languageCode != QLatin1String("es"))
        return germanName;
    for (const Weekday &day : weekdays) {
        if (germanName == QString::fromUtf16(day.de))
            return QString::fromUtf16(languageCode == QLatin1String("en") ? day.en : day.es);
    }
    return germanName;
}

ProgrammingTask localize(const ProgrammingTask &task, const QString &languageCode)
{
    if (languageCode == QLatin1String("de"))
        return task;
    const auto language = store().constFind(languageCode);
    if (language == store().constEnd())
        return task;
    const auto found = language->constFind(task.id);
    // A title is required: an overlay without one is ignored as a whole.
    if (found == language->constEnd() || found->title.isEmpty())
        return task;
    const Overlay &o = *found;
    const auto &r = o.replacements;

    // Filled field by field, so a field added to ProgrammingTask has to be copied here too, or
    // translated tasks lose it.
    ProgrammingTask t;
    t.id = task.id;
    t.title = o.title;
    for (auto it = task.starters.cbegin(); it != task.starters.cend(); ++it)
        t.starters.insert(it.key(), {replaced(it->code, r), replaced(it->functionName, r)});
    for (qsizetype j = 0; j < task.unitTests.size(); ++j) {
        const UnitTestCase &german = task.unitTests.at(j);
        UnitTestCase test{{}, german.input, german.expected};
        // value() gives an empty text past the end, so an overlay may list fewer labels than the
        // task has tests.
        const QString label = o.testLabels.value(j);
        test.label = !label.isEmpty() ? label : withWeekdays(replaced(german.label, r), languageCode);
        const std::optional<QString> expected = j < o.testExpected.size() ? o.testExpected.at(j) : std::nullopt;
        // Without a translation only a German text value is looked up as a weekday; numbers and
        // truth values stay as they are.
        if (expected && !expected->isEmpty())
            test.expected = *expected;
        else if (german.expected.typeId() == QMetaType::QString)
            test.expected = weekdayName(german.expected.toString(), languageCode);
        t.unitTests.append(test);
    }
    // All or nothing: one translated method replaces the whole German list, and the same holds for
    // the pseudocode blocks below.
    if (!o.methods.isEmpty()) {
        t.methods = o.methods;
    } else {
        for (const ProgrammingApiMethod &m : task.methods)
            t.methods.append({replaced(m.signature, r), replaced(m.description, r)});
    }
    if (!o.pseudocodeBlocks.isEmpty()) {
        t.pseudocodeBlocks = o.pseudocodeBlocks;
    } else {
        for (auto it = task.pseudocodeBlocks.cbegin(); it != task.pseudocodeBlocks.cend(); ++it)
            t.pseudocodeBlocks.insert(it.key(), replaced(it.value(), r));
    }
    // The fallback is the German text as it stands, without replacements.
    t.description = !o.description.isEmpty() ? o.description : task.description;
    if (o.methodsIntro && !o.methodsIntro->isEmpty())
        t.methodsIntro = o.methodsIntro;
    else if (task.methodsIntro)
        t.methodsIntro = replaced(*task.methodsIntro, r);
    t.exampleOutput = !o.exampleOutput.isEmpty() ? o.exampleOutput : replaced(task.exampleOutput, r);
    t.track = task.track;
    t.difficulty = task.difficulty;
    t.pseudocodeSolution = task.pseudocodeSolution;
    return t;
}

void resetForTests()
{
    // An empty store makes the next ensureLoaded read the assets again.
    store().clear();
}

void setOverlays(const QString &languageCode, QHash<QString, Overlay> overlays)
{
    // The inserted entry also keeps ensureLoaded from reading that language's asset.
    store().insert(languageCode, std::move(overlays));
}

} // namespace ProgrammingI18n
