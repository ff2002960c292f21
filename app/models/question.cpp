/*
 * Reads and writes catalogue questions as JSON and handles the dates stored in them. One template
 * reads both JSON representations, so either overload of fromJson follows the same rules: small
 * helpers turn a missing field into an empty optional, and a counter, date, flag or list of the
 * wrong kind throws, which abandons the whole question. Dates pass through quizDateText() on the
 * way out and parseQuizDate() on the way in.
 */
#include "models/question.h"

#include "models/question_json.h"
#include "utils/json_util.h"
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

template <class Object>
std::optional<QString> optionalText(const Object &object, const char *key)
{
    if (const auto v = json_read::present(object, key))
        return json_read::textForm(*v);
    return std::nullopt;
}

// Absence and a wrong kind are kept apart: the first gives none, so the caller can choose a
// default, the second throws with the key in the message.
template <class Object>
std::optional<int> optionalCount(const Object &object, const char *key)
{
    const auto v = json_read::present(object, key);
    if (!v)
        return std::nullopt;
    if (const std::optional<int> n = json_read::wholeInt(*v))
        return n;
    throw QuestionFormatError(std::string("field \"") + key + "\" is not an integer");
}

template <class Object>
std::optional<QDateTime> optionalDate(const Object &object, const char *key)
{
    const auto v = json_read::present(object, key);
    if (!v)
        return std::nullopt;
    if (const std::optional<QString> text = json_read::string(*v)) {
        if (auto parsed = parseQuizDate(*text))
            return parsed;
    }
    throw QuestionFormatError(std::string("field \"") + key + "\" is not a date: " + json_read::dump(*v));
}

template <class Value>
Question readQuestion(const Value &value)
{
    if (!json_read::isObject(value))
        throw QuestionFormatError("question is not a JSON object");
    const auto &object = json_read::lookup(value);
    Question q;
    q.id = optionalText(object, "id").value_or(QString());
    q.frage = optionalText(object, "frage").value_or(QString());
    q.kategorie = optionalText(object, "kategorie").value_or(QString());
    q.unterkategorie = optionalText(object, "unterkategorie");
    if (const auto answers = json_read::present(object, "antworten")) {
        if (!json_read::isArray(*answers))
            throw QuestionFormatError("field \"antworten\" is not a list");
        q.antworten.reserve(static_cast<qsizetype>(json_read::size(*answers)));
        // The generic lambda selects the Answer::fromJson overload for the representation in use.
        // An exception from one answer leaves this function at once, so no half-read question is
        // returned.
        json_read::forEachElement(*answers, [&](const auto &answer) { q.antworten.append(Answer::fromJson(answer)); });
    }
    // The capitalised keys win over the lower-case spellings.
    q.loesung = optionalText(object, "Loesung");
    // The fallback tests for presence, not content: an empty "Loesung" still wins over a filled
    // "loesung".
    if (!q.loesung)
        q.loesung = optionalText(object, "loesung");
    std::optional<QString> exam = optionalText(object, "Pruefung");
    if (!exam)
        exam = optionalText(object, "pruefung");
    if (exam)
        q.pruefung = Question::normalizeExamPart(*exam);
    if (std::optional<QString> image = optionalText(object, "bild")) {
        // A blank name shows no image and is harmless; any other must stay a plain file name,
        // else the question is read without its image.
        const QString name = image->trimmed();
        // The test uses the trimmed name, while the text is stored as it was read. "netz.png" is
        // kept, "../netz.png" is dropped.
        if (name.isEmpty() || Question::isSafeImageName(name))
            q.bild = std::move(image);
    }
    // A missing answeredCount becomes 0, but correctAnswersCount and wrongAnswersCount stay empty,
    // so toJson() writes those back as null rather than as a zero that was not in the input.
    q.answeredCount = optionalCount(object, "answeredCount").value_or(0);
    q.lastAnswered = optionalDate(object, "lastAnswered");
    q.previouslyAnswered = optionalDate(object, "previouslyAnswered");
    q.correctAnswersCount = optionalCount(object, "correctAnswersCount");
    q.wrongAnswersCount = optionalCount(object, "wrongAnswersCount");
    if (const auto favorite = json_read::present(object, "isFavorite")) {
        if (!json_read::isBool(*favorite))
            throw QuestionFormatError("field \"isFavorite\" is not a flag");
        q.isFavorite = json_read::toBool(*favorite);
    }
    return q;
}

ordered_json orNull(const std::optional<QString> &value)
{
    return value ? ordered_json(*value) : ordered_json(nullptr);
}

ordered_json orNull(const std::optional<int> &value)
{
    return value ? ordered_json(*value) : ordered_json(nullptr);
}

ordered_json orNull(const std::optional<QDateTime> &value)
{
    return value ? ordered_json(quizDateText(*value)) : ordered_json(nullptr);
}

} // namespace

Question Question::fromJson(const ordered_json &object)
{
    return readQuestion(object);
}

Question Question::fromJson(const JsonTapeValue &object)
{
    return readQuestion(object);
}

ordered_json Question::toJson() const
{
    ordered_json answers = ordered_json::array();
    for (const Answer &answer : antworten)
        answers.push_back(answer.toJson());

    // ordered_json keeps insertion order, so the order of these assignments is the order in the
    // output. A solution read from "loesung" is written as "Loesung".
    ordered_json out = ordered_json::object();
    out["id"] = id;
    out["frage"] = frage;
    out["kategorie"] = kategorie;
    out["unterkategorie"] = orNull(unterkategorie);
    out["antworten"] = std::move(answers);
    out["Loesung"] = orNull(loesung);
    out["Pruefung"] = orNull(pruefung);
    out["bild"] = orNull(bild);
    out["answeredCount"] = answeredCount;
    out["lastAnswered"] = orNull(lastAnswered);
    out["previouslyAnswered"] = orNull(previouslyAnswered);
    out["correctAnswersCount"] = orNull(correctAnswersCount);
    out["wrongAnswersCount"] = orNull(wrongAnswersCount);
    out["isFavorite"] = isFavorite;
    return out;
}

QString Question::normalizeExamPart(const QString &value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.compare(QLatin1String("alle"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Alle");
    return trimmed;
}

bool Question::isSafeImageName(const QString &name)
{
    // Refuses ".." anywhere in the name, so "a..b.png" fails too.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1Char(':')) && !name.contains(QLatin1String(".."));
}

// A zoned time is converted to local time and its zone is lost: in a zone one hour ahead of UTC,
// "2024-03-05T14:07:09Z" is written as "2024-03-05T15:07:09.000".
QString quizDateText(const QDateTime &dateTime)
{
    return dateTime.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

namespace {

// Returns -1 at the first non-digit. The caller has to make sure that pos + count lies within the
// text; the counts used here are at most four, so the int cannot overflow.
int digitsAt(const QString &text, qsizetype pos, qsizetype count)
{
    int value = 0;
    for (qsizetype i = pos; i < pos + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The form the quiz writes, "yyyy-MM-ddTHH:mm:ss" with none or three fraction digits, read
// without the general parser, which costs several times more (the old statistics hold one
// date per question). Anything else is left to the general parser.
std::optional<QDateTime> parseCommonForm(const QString &text)
{
    // The length is tested first because at() needs a valid index; position 19 is looked at only
    // for the longer form.
    if ((text.size() != 19 && text.size() != 23) || text.at(4) != u'-' || text.at(7) != u'-'
        || (text.at(10) != u'T' && text.at(10) != u' ') || text.at(13) != u':' || text.at(16) != u':'
        || (text.size() == 23 && text.at(19) != u'.'))
        return std::nullopt;
    const int year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
    const int hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2), second = digitsAt(text, 17, 2);
    const int ms = text.size() == 23 ? digitsAt(text, 20, 3) : 0;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, ms);
    // A -1 for month, day or hour already makes QDate or QTime invalid, but QDate accepts negative
    // years, so the year needs its own test.
    if (year < 0 || ms < 0 || !date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

} // namespace

std::optional<QDateTime> parseQuizDate(const QString &text)
{
    if (std::optional<QDateTime> common = parseCommonForm(text))
        return common;
    // For example "2024-03-05" and "2024-03-05T14:07:09Z", with 10 and 20 characters, end up here.
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}
