/*
 * Turns the JSON text of the scenario catalogue into checked ClassScenario values and keeps the
 * loaded result for the process. parse() first builds a JSON tree through PlaceTrackingParser,
 * then list() walks the two top-level lists and scenario() converts an entry with the small typed
 * readers above it. Each reader gets a `where` text that grows on the way down, and a value of the
 * wrong form ends in fail(), which throws, so no partly read catalogue leaves parse(). catalogue()
 * stores a result only after parse() has returned, in the one slot behind loaded(), which
 * resetForTests() empties.
 */
#include "modules/diagramme/models/class_scenarios.h"

#include "services/quiz_assets.h"

#include <QDebug>
#include <QSet>

#include <array>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;

const QString kAssetName = QStringLiteral("class_scenarios.json");

// Being [[noreturn]], it lets the readers use an iterator right after their check, and lets
// relationKind() end without a return value.
[[noreturn]] void fail(const QString &where, const QString &what)
{
    throw ClassScenarioError(QStringLiteral("%1: %2: %3").arg(kAssetName, where, what).toStdString());
}

// A missing key and an explicit null are treated alike: the default if there is one, else an
// error. A default does not excuse a wrong type, so "fromMult": 1 still fails although "fromMult"
// may be left out.
QString text(const ordered_json &j, const char *key, const QString &where, std::optional<QString> def = std::nullopt)
{
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        if (def)
            return *def;
        fail(where, QStringLiteral("\"%1\" is missing").arg(QLatin1String(key)));
    }
    if (!it->is_string())
        fail(where, QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key)));
    return QString::fromStdString(it->get<std::string>());
}

// Only a missing key means false; unlike in text(), an explicit null is an error here.
bool flag(const ordered_json &j, const char *key, const QString &where)
{
    const auto it = j.find(key);
    if (it == j.end())
        return false;
    if (!it->is_boolean())
        fail(where, QStringLiteral("\"%1\" is not true or false").arg(QLatin1String(key)));
    return it->get<bool>();
}

// Has no default, so both coordinates of a class must be given. Whole numbers are accepted too and
// become doubles.
double number(const ordered_json &j, const char *key, const QString &where)
{
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number())
        fail(where, QStringLiteral("\"%1\" is not a number").arg(QLatin1String(key)));
    return it->get<double>();
}

// Returns a reference into `j`, so the tree has to outlive its use. `optional` covers a missing
// key only; a null or any other value that is not a list fails.
const ordered_json &array(const ordered_json &j, const char *key, const QString &where, bool optional = false)
{
    // Static because a reference to it is returned; a local one would be gone by the time the
    // caller loops over it.
    static const ordered_json empty = ordered_json::array();
    const auto it = j.find(key);
    if (it == j.end() && optional)
        return empty;
    if (it == j.end() || !it->is_array())
        fail(where, QStringLiteral("\"%1\" is not a list").arg(QLatin1String(key)));
    return *it;
}

// One entry of a member or parameter list: [name] or [name, type] (and, for a method, a third
// item with its parameters).
QString item(const ordered_json &entry, std::size_t index, const QString &where, const QString &def)
{
    // The size check has to come first, as a const JSON array must not be indexed past its end. So
    // both ["name"] and ["name", null] take the default for item 1.
    if (index >= entry.size() || entry[index].is_null())
        return def;
    if (!entry[index].is_string())
        fail(where, QStringLiteral("item %1 is not a text").arg(index + 1));
    return QString::fromStdString(entry[index].get<std::string>());
}

// Scenario members follow one rule: attributes private, methods public, nothing abstract.
ClassMember attribute(const ordered_json &entry, const QString &where)
{
    if (!entry.is_array() || entry.empty() || entry.size() > 2)
        fail(where, QStringLiteral("an attribute is [name, type]"));
    ClassMember m;
    m.kind = ClassMemberKind::attribute;
    m.visibility = ClassVisibility::private_;
    m.name = item(entry, 0, where, {});
    m.type = item(entry, 1, where, QStringLiteral("String"));
    return m;
}

// ["run"] becomes a method run of type void without parameters, and ["add", "int", [["a", "int"]]]
// one with the parameter a: int. The third item may be left out, but if present it must be a list;
// null is refused.
ClassMember method(const ordered_json &entry, const QString &where)
{
    if (!entry.is_array() || entry.empty() || entry.size() > 3)
        fail(where, QStringLiteral("a method is [name, return type, parameters]"));
    ClassMember m;
    m.kind = ClassMemberKind::method;
    m.visibility = ClassVisibility::public_;
    m.name = item(entry, 0, where, {});
    m.type = item(entry, 1, where, QStringLiteral("void"));
    if (entry.size() == 3) {
        if (!entry[2].is_array())
            fail(where, QStringLiteral("the parameters are not a list"));
        for (const ordered_json &p : entry[2]) {
            if (!p.is_array() || p.size() != 2)
                fail(where, QStringLiteral("a parameter is [name, type]"));
            // Both items must be present, but either may be null, which gives an empty name or
            // type.
            m.parameters.append({item(p, 0, where, {}), item(p, 1, where, {})});
        }
    }
    return m;
}

// The name must equal the enumeration's value name exactly, including case. Only the kinds in this
// array are accepted, so a kind used in the file has to be listed here as well as in the
// enumeration.
ClassRelationKind relationKind(const QString &name, const QString &where)
{
    static constexpr std::array kinds = {ClassRelationKind::association, ClassRelationKind::aggregation,
                                         ClassRelationKind::composition, ClassRelationKind::inheritance,
                                         ClassRelationKind::dependency};
    for (ClassRelationKind kind : kinds) {
        if (classEnumName(kind) == name)
            return kind;
    }
    fail(where, QStringLiteral("unknown relation kind \"%1\"").arg(name));
}

ClassScenario scenario(const ordered_json &j, const QString &where)
{
    if (!j.is_object())
        fail(where, QStringLiteral("not an object"));
    ClassScenario s;
    s.document.title = text(j, "title", where);
    // From here on messages carry the title besides the position, for example: domain[2] "Shop".
    // The title is therefore read before everything else.
    const QString here = QStringLiteral("%1 \"%2\"").arg(where, s.document.title);
    if (s.document.title.trimmed().isEmpty())
        fail(here, QStringLiteral("the title is empty"));
    s.prompt = text(j, "prompt", here);

    // Filled completely by the class loop before the relations are read, so that an end can be
    // checked against every class whatever the order within the file's lists.
    QSet<QString> ids;
    for (const ordered_json &c : array(j, "classes", here)) {
        if (!c.is_object())
            fail(here, QStringLiteral("a class is not an object"));
        const QString id = text(c, "id", here);
        const QString at = QStringLiteral("%1, class %2").arg(here, id);
        if (ids.contains(id))
            fail(at, QStringLiteral("the id occurs twice"));
        ids.insert(id);
        QList<ClassMember> members;
        for (const ordered_json &a : array(c, "attributes", at, true))
            members.append(attribute(a, at));
        for (const ordered_json &m : array(c, "methods", at, true))
            members.append(method(m, at));
        // The member list is handed over even when it is empty: a class without members in the
        // file then stays empty instead of getting the constructor's default attribute.
        s.document.classes.append(UmlClass(id, text(c, "name", at), QPointF(number(c, "x", at), number(c, "y", at)),
                                           flag(c, "interface", at), flag(c, "abstract", at), members));
    }

    QSet<QString> relationIds;
    for (const ordered_json &r : array(j, "relations", here)) {
        if (!r.is_object())
            fail(here, QStringLiteral("a relation is not an object"));
        ClassRelation rel;
        rel.id = text(r, "id", here);
        const QString at = QStringLiteral("%1, relation %2").arg(here, rel.id);
        if (relationIds.contains(rel.id))
            fail(at, QStringLiteral("the id occurs twice"));
        relationIds.insert(rel.id);
        rel.fromId = text(r, "from", at);
        rel.toId = text(r, "to", at);
        // Later code looks classes up by these ids, so a relation with an unknown end is refused
        // here. Both ends may name the same class.
        if (!ids.contains(rel.fromId) || !ids.contains(rel.toId))
            fail(at, QStringLiteral("an end names no class of the scenario"));
        rel.kind = relationKind(text(r, "kind", at), at);
        rel.fromMult = text(r, "fromMult", at, QString());
        rel.toMult = text(r, "toMult", at, QString());
        rel.label = text(r, "label", at, QString());
        s.document.relations.append(rel);
    }
    // The drawn solution: multiplicities clear of the classes' member texts.
    placeClassMultiplicities(s.document);
    return s;
}

// Titles need to be unique only within one list, since the set is made anew for each call. The
// comparison is exact, so titles that differ in case or outer spaces count as different.
QList<ClassScenario> list(const ordered_json &root, const char *key)
{
    const QString name = QLatin1String(key);
    QList<ClassScenario> out;
    QSet<QString> titles;
    int index = 0;
    for (const ordered_json &entry : array(root, key, name)) {
        ClassScenario s = scenario(entry, QStringLiteral("%1[%2]").arg(name).arg(index++));
        if (titles.contains(s.title()))
            fail(name, QStringLiteral("the title \"%1\" occurs twice").arg(s.title()));
        titles.insert(s.title());
        out.append(std::move(s));
    }
    return out;
}

// Builds the tree as the library does and keeps the place it has reached, so that a value the
// parser refuses (a number beyond the range of a double) is reported with its entry.
class PlaceTrackingParser : public nlohmann::detail::json_sax_dom_parser<ordered_json> {
    using Base = nlohmann::detail::json_sax_dom_parser<ordered_json>;
    // One open object or list. `index` is the last value begun in a list, -1 before the first;
    // `key` is the last key read in an object.
    struct Frame {
        bool array = false;
        long index = -1;
        std::string key = {};
        std::string title = {};
    };
    std::vector<Frame> m_frames;

    // Must run before a new frame is pushed: the value that begins belongs to the list around it,
    // not to the one it opens. In an object nothing is counted, as key() already marks the place.
    void value()
    {
        if (!m_frames.empty() && m_frames.back().array)
            ++m_frames.back().index;
    }

public:
    using Base::Base;
    // Set by parse_error(): where reading stopped, and, only for a number out of range, what was
    // refused.
    QString place;
    QString refused;

    bool null() { value(); return Base::null(); }
    bool boolean(bool v) { value(); return Base::boolean(v); }
    bool number_integer(number_integer_t v) { value(); return Base::number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { value(); return Base::number_unsigned(v); }
    bool number_float(number_float_t v, const string_t &s) { value(); return Base::number_float(v, s); }
    bool string(string_t &v)
    {
        // Three open frames are the top object, one of its lists and the entry. A "title" deeper
        // down is not taken for the scenario's.
        value();
        // The title of a scenario: an entry of a list below the top.
        if (m_frames.size() == 3 && !m_frames.back().array && m_frames.back().key == "title")
            m_frames.back().title = v;
        return Base::string(v);
    }
    bool binary(binary_t &v) { value(); return Base::binary(v); }
    bool start_object(std::size_t n)
    {
        value();
        m_frames.push_back({});
        return Base::start_object(n);
    }
    bool start_array(std::size_t n)
    {
        value();
        m_frames.push_back({true});
        return Base::start_array(n);
    }
    bool key(string_t &k)
    {
        m_frames.back().key = k;
        return Base::key(k);
    }
    bool end_object()
    {
        m_frames.pop_back();
        return Base::end_object();
    }
    bool end_array()
    {
        m_frames.pop_back();
        return Base::end_array();
    }
    // Joins the open frames from the outside in. A number out of range in the key "x" of the first
    // class of the first domain entry, titled "Shop", gives: domain[0] "Shop", classes[0], "x".
    // The title appears only if it was read before the refused value.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string &token, const Exception &error)
    {
        // The refused value has not been counted yet: in a list it is the next entry.
        QStringList parts;
        for (std::size_t i = 0; i < m_frames.size(); ++i) {
            const Frame &f = m_frames[i];
            if (f.array) {
                // Only the innermost list needs the extra one. The lists further out counted their
                // entry when it was opened.
                const QString entry = QStringLiteral("[%1]").arg(f.index + (i + 1 == m_frames.size() ? 1 : 0));
                if (parts.isEmpty())
                    parts.append(entry);
                else
                    parts.last() += entry;
            } else if (i + 1 < m_frames.size() || !f.key.empty()) {
                // There is always a part to add to: a title is stored on the third frame only, and
                // the outermost frame has added its key or index by then.
                if (!f.title.empty())
                    parts.last() += QStringLiteral(" \"%1\"").arg(QString::fromStdString(f.title));
                const QString key = QString::fromStdString(f.key);
                parts.append(i + 1 == m_frames.size() ? QStringLiteral("\"%1\"").arg(key) : key);
            }
        }
        place = parts.join(QStringLiteral(", "));
        if (std::is_same_v<Exception, nlohmann::detail::out_of_range>)
            refused = QStringLiteral("the number %1 is out of range").arg(QString::fromStdString(token));
        // Marks the parser as errored. It does not throw, because parse() creates the parser with
        // exceptions turned off.
        Base::parse_error(position, token, error);
        return false;
    }
};

// The single slot shared by catalogue() and resetForTests(), created on first use and therefore
// independent of the order in which static objects are set up.
std::optional<ClassScenarioCatalogue> &loaded()
{
    static std::optional<ClassScenarioCatalogue> catalogue;
    return catalogue;
}

} // namespace

namespace ClassScenarios {

ClassScenarioCatalogue parse(const QByteArray &json)
{
    ordered_json root;
    // The derived type has to be passed to sax_parse(): the library's handlers are not virtual,
    // and through the base type no place would be tracked.
    PlaceTrackingParser parser(root, false);
    if (!ordered_json::sax_parse(json.constData(), json.constData() + json.size(), &parser) || parser.is_errored()) {
        if (!parser.refused.isEmpty())
            fail(parser.place, parser.refused);
        // The library's own message says where the text stops being JSON.
        try {
            // Parses the same bytes a second time, now with exceptions, only to obtain the
            // library's message; the tree is dropped.
            const ordered_json parsed = ordered_json::parse(json.constData(), json.constData() + json.size());
            (void)parsed;
        } catch (const ordered_json::exception &error) {
            fail(QStringLiteral("not JSON"), QString::fromUtf8(error.what()));
        }
        fail(QStringLiteral("not JSON"), parser.place);
    }
    if (!root.is_object())
        fail(QStringLiteral("top level"), QStringLiteral("not an object"));
    // Braced initialisers are evaluated from left to right, so with errors in both lists the one
    // in "domain" is reported.
    return {list(root, "domain"), list(root, "patterns")};
}

const ClassScenarioCatalogue &catalogue()
{
    if (!loaded()) {
        QByteArray bytes;
        try {
            // Only a failed read is translated here; errors from parse() already have the right
            // type and pass through.
            bytes = QuizAssets::read(kAssetName);
        } catch (const QuizAssetError &error) {
            throw ClassScenarioError(error.what());
        }
        // If parse() throws, the assignment does not happen and the slot stays empty, which is why
        // the next call tries again.
        loaded() = parse(bytes);
        qDebug().noquote() << QStringLiteral("ClassScenarios: loaded %1 domain and %2 pattern scenarios")
                                  .arg(loaded()->domain.size())
                                  .arg(loaded()->patterns.size());
    }
    return *loaded();
}

const QList<ClassScenario> &domain()
{
    return catalogue().domain;
}

const QList<ClassScenario> &patterns()
{
    return catalogue().patterns;
}

// References obtained earlier from catalogue(), domain() or patterns() dangle after this call and
// must be fetched again.
void resetForTests()
{
    loaded().reset();
}

} // namespace ClassScenarios
