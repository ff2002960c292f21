/*
 * Reads the English and Spanish course texts into one process-wide State and answers lookups from
 * it. ensureLoaded() fills the two tables; overlay() and chapterSubtitle() only read them, and
 * give no overlay or the German subtitle when an entry is absent, so they can be called before
 * loading. A file that fails is stored as an empty entry, counts as loaded and is not tried again
 * until resetForTests().
 */
#include "modules/console/services/console_course_i18n.h"

#include "services/quiz_assets.h"
#include "utils/json_util.h"

#include <QDebug>

#include <stdexcept>
#include <nlohmann/json.hpp>

// GCC 12 flags coroutine frames that hold file-local types; a frame never leaves this file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsubobject-linkage"

namespace {

using json::ordered_json;

struct State {
    QHash<QString, QHash<QString, ConsoleCourseI18n::TaskOverlay>> tasks;            // "cmd:en" -> id -> overlay
    QHash<QString, QHash<QString, QHash<QString, QString>>> chapters;               // language -> course -> chapter -> text
    bool loading = false;
    std::function<QByteArray(const QString &)> reader;
};

State &state()
{
    static State s;
    return s;
}

QByteArray readFile(const QString &name)
{
    // A reader set by resetForTests() takes the place of the asset folder for every file.
    return state().reader ? state().reader(name) : QuizAssets::read(name);
}

ordered_json parseFile(const QString &name)
{
    // A failed parse becomes an exception, so loadAll() handles it in the same catch as a failed
    // read or a wrong top-level shape.
    const auto parsed = json::parse(readFile(name));
    if (!parsed)
        throw std::runtime_error("invalid JSON");
    return *parsed;
}

// Strings as they are; other values in their JSON text.
QString textOf(const ordered_json &value)
{
    return value.is_string() ? json::toQString(value) : json::toQString(value.dump());
}

// None only when the key is absent; a value that is not a string, such as 5, comes back as the
// text "5".
std::optional<QString> field(const ordered_json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    return textOf(*it);
}

void loadAll()
{
    State &s = state();
    for (const char *course : {"linux", "cmd", "git"}) {
        for (const char *language : {"en", "es"}) {
            const QString key = QString::fromLatin1(course) + u':' + QString::fromLatin1(language);
            // Entries already stored are skipped, so a load that broke off continues with what is
            // left.
            if (s.tasks.contains(key))
                continue;
            QHash<QString, ConsoleCourseI18n::TaskOverlay> overlays;
            // The try block covers a single file, so a broken one costs only its own course and
            // language.
            try {
                const ordered_json list = parseFile(QStringLiteral("%1_%2.json").arg(course, language));
                if (!list.is_array())
                    throw std::runtime_error("not a list");
                for (const ordered_json &element : list) {
                    if (!element.is_object())
                        continue;
                    const QString id = field(element, "id").value_or(QString());
                    // An overlay can only be found by its id, so an element without one is
                    // dropped. If an id occurs twice, the later element wins.
                    if (id.isEmpty())
                        continue;
                    overlays.insert(id, {field(element, "title").value_or(QString()), field(element, "prompt").value_or(QString()),
                                         field(element, "explanation").value_or(QString()), field(element, "hint")});
                }
                qDebug().noquote() << QStringLiteral("ConsoleCourseI18n: loaded %1 %2/%3 task overlays").arg(overlays.size()).arg(course, language);
            } catch (const std::exception &e) {
                qDebug().noquote() << QStringLiteral("ConsoleCourseI18n: no %1/%2 overlay (%3)").arg(course, language, QString::fromUtf8(e.what()));
                // Drops what was read before the error, so a file counts as a whole or not at all.
                overlays.clear();
            }
            // Stored even when empty, because ensureLoaded() counts the entries; a missing file
            // would otherwise make each call read again.
            s.tasks.insert(key, overlays);
        }
    }
    for (const char *language : {"en", "es"}) {
        const QString code = QString::fromLatin1(language);
        if (s.chapters.contains(code))
            continue;
        QHash<QString, QHash<QString, QString>> courses;
        try {
            const ordered_json object = parseFile(QStringLiteral("console_chapters_%1.json").arg(code));
            if (!object.is_object())
                throw std::runtime_error("not an object");
            for (const auto &[course, chapters] : object.items()) {
                // A course whose value is not an object is skipped alone; the other courses in the
                // file still load.
                if (!chapters.is_object())
                    continue;
                QHash<QString, QString> texts;
                for (const auto &[chapter, text] : chapters.items())
                    texts.insert(json::toQString(chapter), textOf(text));
                courses.insert(json::toQString(course), texts);
            }
        } catch (const std::exception &e) {
            qDebug().noquote() << QStringLiteral("ConsoleCourseI18n: no chapters %1 (%2)").arg(code, QString::fromUtf8(e.what()));
            courses.clear();
        }
        s.chapters.insert(code, courses);
    }
}

} // namespace

QCoro::Task<void> ConsoleCourseI18n::ensureLoaded()
{
    State &s = state();
    // Three courses times two languages make 6 task entries, plus one chapter entry for each of
    // the 2 languages. These numbers must change together with the lists in loadAll().
    if (s.loading || (s.tasks.size() == 6 && s.chapters.size() == 2))
        co_return;
    s.loading = true;
    try {
        loadAll();
    } catch (...) {
        // Without this, a failed load would leave the flag set and every later call would return
        // at once.
        s.loading = false;
        throw;
    }
    s.loading = false;
}

std::optional<ConsoleCourseI18n::TaskOverlay> ConsoleCourseI18n::overlay(const QString &courseKey, const QString &languageCode,
                                                                          const QString &id)
{
    if (languageCode == u"de")
        return std::nullopt;
    // The key is built as in loadAll(), for example "git:es". A language that was not loaded finds
    // nothing here.
    const auto course = state().tasks.constFind(courseKey + u':' + languageCode);
    if (course == state().tasks.cend())
        return std::nullopt;
    const auto found = course->constFind(id);
    if (found == course->cend() || found->title.isEmpty())
        return std::nullopt;
    return *found;
}

// Falls back to the German subtitle at each level: no such language, no such course in it, or no
// such chapter in the course.
QString ConsoleCourseI18n::chapterSubtitle(const QString &chapterName, const QString &courseKey, const QString &germanSubtitle,
                                           const QString &languageCode)
{
    if (languageCode == u"de")
        return germanSubtitle;
    const auto language = state().chapters.constFind(languageCode);
    if (language == state().chapters.cend())
        return germanSubtitle;
    const auto course = language->constFind(courseKey);
    if (course == language->cend())
        return germanSubtitle;
    return course->value(chapterName, germanSubtitle);
}

void ConsoleCourseI18n::resetForTests(std::function<QByteArray(const QString &)> reader)
{
    // A new State also clears the tables and the loading flag, so the next ensureLoaded() reads
    // all eight files. The reader must be set afterwards, as this assignment wipes it.
    state() = State{};
    state().reader = std::move(reader);
}

#pragma GCC diagnostic pop
