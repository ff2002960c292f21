/*
 * Turns a learner's ECMAScript pattern into one the Qt engine reads the same way and judges it by
 * its effect on sample strings, not by comparing it with the solution. An answer is trimmed,
 * rewritten piece by piece, compiled, and then matched on a detached thread that the caller waits
 * for up to a limit. Failures come back as a reason word, with the offending sample where there is
 * one. Drawing and checking share one constant theme table: a question keeps the index of its
 * theme, and the check looks up the full sample lists through it.
 */
#include "modules/krypto/models/regex_exercise.h"

#include "utils/seeded_random.h"

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

// ECMAScript's white space, for \s: the engine's own class is ASCII only.
const QString kWsChars = QStringLiteral("\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}"
                                        "\\x{205F}\\x{3000}\\x{FEFF}");

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isHex(QChar c)
{
    return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The length of a valid quantifier "{n}", "{n,}" or "{n,m}" at i, else 0.
qsizetype bracedQuantifier(const QString &p, qsizetype i)
{
    qsizetype j = i + 1;
    const qsizetype digitsStart = j;
    while (j < p.size() && isDigit(p.at(j)))
        ++j;
    if (j == digitsStart)
        return 0;
    if (j < p.size() && p.at(j) == u',') {
        ++j;
        while (j < p.size() && isDigit(p.at(j)))
            ++j;
    }
    // The length counts both braces: for "{2,}" at i = 0, j stops at 3 and the result is 4.
    // Without a digit up front ("{}", "{,3}") or with something else before the "}" ("{3-16}") the
    // result is 0, and rewrite() turns the braces into plain characters.
    return j < p.size() && p.at(j) == u'}' ? j - i + 1 : 0;
}

// One escape at p[i] == '\\': appends its rewrite and returns the characters it took, or 0
// for an escape ECMAScript rejects.
qsizetype escape(const QString &p, qsizetype i, bool inClass, QString &out)
{
    if (i + 1 >= p.size())
        return 0;  // a trailing backslash
    const QChar c = p.at(i + 1);
    if (c == u's' || c == u'S') {
        if (inClass && c == u's')
            out += kWsChars;
        else if (c == u's')
            out += QStringLiteral("[") + kWsChars + u']';
        else if (inClass)
            out += QStringLiteral("\\S");
        else
            out += QStringLiteral("[^") + kWsChars + u']';
        return 2;
    }
    // Just one digit is taken here. For "\12" the "2" comes round as an ordinary character in the
    // caller's next step and lands right behind the "\1", so the text stays whole.
    if (QStringLiteral("dDwWbBnrtfv0123456789").contains(c)) {
        out += u'\\';
        out += c;
        return 2;
    }
    if (c == u'c' && i + 2 < p.size() && isLetter(p.at(i + 2))) {
        out += p.mid(i, 3);
        return 3;
    }
    // Needs two hex digits; with fewer, as in "\xZ1", control falls through to the letter rule
    // below and the result is a plain "x" followed by "Z1".
    if (c == u'x' && i + 3 < p.size() && isHex(p.at(i + 2)) && isHex(p.at(i + 3))) {
        out += p.mid(i, 4);
        return 4;
    }
    if (c == u'u' && i + 5 < p.size() && isHex(p.at(i + 2)) && isHex(p.at(i + 3)) && isHex(p.at(i + 4)) && isHex(p.at(i + 5))) {
        out += QStringLiteral("\\x{") + p.mid(i + 2, 4) + u'}';
        return 6;
    }
    if (c == u'k' && !inClass && i + 2 < p.size() && p.at(i + 2) == u'<') {
        const qsizetype end = p.indexOf(u'>', i + 3);
        if (end < 0)
            return 0;
        out += p.mid(i, end - i + 1);
        return end - i + 1;
    }
    // Any other letter stands for itself, as in the web-compatible grammar; the engine gives
    // some of them meanings of its own.
    if (isLetter(c)) {
        out += c;
        return 2;
    }
    out += u'\\';
    out += c;
    return 2;
}

// The pattern in the engine's syntax with ECMAScript's meaning, or none where ECMAScript
// reports a syntax error the engine would accept.
std::optional<QString> rewrite(const QString &p)
{
    QString out;
    // Whether what was just written can take a quantifier. It starts out false, so a pattern that
    // begins with "*" is rejected, and each branch below sets it for the next round.
    bool canRepeat = false;
    for (qsizetype i = 0; i < p.size();) {
        const QChar c = p.at(i);
        if (c == u'\\') {
            const qsizetype n = escape(p, i, false, out);
            if (n == 0)
                return std::nullopt;
            i += n;
            canRepeat = true;
            continue;
        }
        if (c == u'[') {
            // "[]" never matches and "[^]" matches anything; a "[" inside is a plain character.
            if (p.mid(i, 2) == u"[]") {
                out += QStringLiteral("(?!)");
                i += 2;
                canRepeat = true;
                continue;
            }
            if (p.mid(i, 3) == u"[^]") {
                out += QStringLiteral("[\\s\\S]");
                i += 3;
                canRepeat = true;
                continue;
            }
            out += u'[';
            // The class is copied by a loop of its own, because "*", "(", "$" and "." are ordinary
            // members here and must not meet the rules further down.
            qsizetype j = i + 1;
            if (j < p.size() && p.at(j) == u'^') {
                out += u'^';
                ++j;
            }
            bool closed = false;
            while (j < p.size()) {
                const QChar d = p.at(j);
                if (d == u']') {
                    closed = true;
                    ++j;
                    break;
                }
                if (d == u'\\') {
                    const qsizetype n = escape(p, j, true, out);
                    if (n == 0)
                        return std::nullopt;
                    j += n;
                    continue;
                }
                // Escaped so that the engine does not take "[:alpha:]" within a class for a named
                // character set.
                if (d == u'[')
                    out += QStringLiteral("\\[");
                else
                    out += d;
                ++j;
            }
            if (!closed)
                return std::nullopt;
            out += u']';
            i = j;
            canRepeat = true;
            continue;
        }
        if (c == u'(') {
            // The opener is copied as one piece, so that its "?" is not mistaken for a quantifier
            // in the next round. For "(?<y>" at i = 0 the ">" sits at 4 and opener becomes 5.
            // Lookbehinds are tested before names, since "(?<=a>" has a ">" to find as well. An
            // empty name, "(?<>", is refused.
            qsizetype opener = 1;
            if (p.mid(i, 2) == u"(?") {
                const QString head = p.mid(i, 4);
                if (head.startsWith(u"(?:") || head.startsWith(u"(?=") || head.startsWith(u"(?!"))
                    opener = 3;
                else if (head == u"(?<=" || head == u"(?<!")
                    opener = 4;
                else if (head.startsWith(u"(?<") && p.indexOf(u'>', i + 3) > i + 3)
                    opener = p.indexOf(u'>', i + 3) - i + 1;
                else
                    return std::nullopt;  // inline flags, atomic groups and the like
            }
            out += p.mid(i, opener);
            i += opener;
            // There is nothing to repeat right after an opener. This also turns away "(*", which
            // introduces special verbs in the engine.
            canRepeat = false;
            continue;
        }
        if (c == u'*' || c == u'+' || c == u'?' || (c == u'{' && bracedQuantifier(p, i) > 0)) {
            if (!canRepeat)
                return std::nullopt;
            const qsizetype n = c == u'{' ? bracedQuantifier(p, i) : 1;
            out += p.mid(i, n);
            i += n;
            // A "?" directly behind a quantifier makes it lazy and belongs to it, so "a+?" passes
            // while "a+?+" fails the test below.
            if (i < p.size() && p.at(i) == u'?') {
                out += u'?';
                ++i;
            }
            // A second quantifier (the engine's possessive "a++") has nothing to repeat.
            if (i < p.size() && (p.at(i) == u'*' || p.at(i) == u'+' || p.at(i) == u'?'
                                 || (p.at(i) == u'{' && bracedQuantifier(p, i) > 0)))
                return std::nullopt;
            canRepeat = false;
            continue;
        }
        if (c == u'{' || c == u'}') {
            // Not a quantifier: a plain brace.
            out += u'\\';
            out += c;
            ++i;
            canRepeat = true;
            continue;
        }
        if (c == u'$') {
            // Only the end of the text, not also before a final line feed.
            out += QStringLiteral("(?![\\s\\S])");
            ++i;
            canRepeat = false;
            continue;
        }
        if (c == u'.') {
            out += QStringLiteral("[^\\n\\r\\x{2028}\\x{2029}]");
            ++i;
            canRepeat = true;
            continue;
        }
        // A ")" is copied here too, which makes the finished group repeatable. Unbalanced
        // parentheses are not noticed at this point; the engine reports them when the result is
        // compiled.
        out += c;
        ++i;
        canRepeat = c != u'^' && c != u'|';
    }
    return out;
}

// Rows are filled by position, so a text moved within a row takes on another role. Starters and
// samples depend on each other: a starter has to fail on at least one sample, or handing it back
// unchanged would pass. The date starter with unescaped dots accepts "01-01-2024", the time
// starter with "2[0-4]" accepts "24:00", and the user name starter with "{3,12}" refuses the 14
// characters of "user_name_1234".
QList<RegexTheme> makeThemes()
{
    const auto list = [](std::initializer_list<const char *> items) {
        QStringList out;
        for (const char *s : items)
            out.append(QString::fromUtf8(s));
        return out;
    };
    return {
        {QStringLiteral("Postleitzahl"),
         QStringLiteral("Schreibe einen RegEx, der genau eine deutsche Postleitzahl matcht: genau 5 Ziffern, nichts davor oder danach."),
         QStringLiteral("^[0-9]{5}$"), list({"12345", "00000", "99999", "80331"}),
         list({"1234", "123456", "12a45", " 12345", "12345 "}), QStringLiteral("^[0-9]{}$"), QStringLiteral("^[0-9]{4}$"),
         QStringLiteral("^[0-9]{6}$")},
        {QStringLiteral("Hex-Farbe"),
         QStringLiteral("Schreibe einen RegEx für eine Hex-Farbe: „#“ gefolgt von genau 6 hexadezimalen Zeichen (0–9, a–f, A–F)."),
         QStringLiteral("^#[0-9a-fA-F]{6}$"), list({"#FF00AA", "#00ff00", "#AbCdEf", "#123456"}),
         list({"FF00AA", "#FFF", "#GG0000", "#12345", "#1234567", " #FF00AA"}), QStringLiteral("^#[0-9a-fA-F]{}$"),
         QStringLiteral("^#[0-9a-f]{6}$"), QStringLiteral("^#[0-9A-F]{5}$")},
        {QStringLiteral("Datum TT.MM.JJJJ"),
         QStringLiteral("Schreibe einen RegEx für ein Datum im Format TT.MM.JJJJ (Tag und Monat je 2 Ziffern, Jahr 4 Ziffern, "
                        "getrennt durch Punkte). Keine Datumsvalidierung nötig – nur das Format."),
         QStringLiteral("^[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}$"), list({"01.01.2024", "31.12.1999", "09.05.2001"}),
         list({"1.1.2024", "01-01-2024", "01.01.24", "01.01.2024 ", "2024.01.01"}),
         QStringLiteral("^[0-9]{2}\\.[0-9]{2}\\.[0-9]{}$"), QStringLiteral("^[0-9]{2}.[0-9]{2}.[0-9]{4}$"),
         QStringLiteral("^[0-9]{2}\\.[0-9]{2}\\.[0-9]{2}$")},
        {QStringLiteral("E-Mail (einfach)"),
         QStringLiteral("Schreibe einen einfachen E-Mail-RegEx: lokaler Teil (Buchstaben, Ziffern, Punkt, Unterstrich, "
                        "Bindestrich), dann „@“, dann Domain (Buchstaben/Ziffern/Bindestrich/Punkt), dann Punkt und TLD mit "
                        "mindestens 2 Buchstaben."),
         QStringLiteral("^[a-zA-Z0-9._-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"),
         list({"lena@example.com", "Anna.Schmidt@firma.de", "dev_ops-2@mail.server.net"}),
         list({"lena@", "@example.com", "lena example.com", "lena@example", "lena@example.c"}),
         QStringLiteral("^[a-zA-Z0-9._-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{}$"),
         QStringLiteral("^[a-zA-Z0-9._-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2}$"), QStringLiteral("^[a-z0-9._-]+@[a-z0-9.-]+\\.[a-z]{2,}$")},
        {QStringLiteral("Benutzername"),
         QStringLiteral("Schreibe einen RegEx für Benutzernamen: 3–16 Zeichen, nur Buchstaben (a–z, A–Z), Ziffern und "
                        "Unterstrich. Anfang und Ende der Zeichenkette beachten."),
         QStringLiteral("^[a-zA-Z0-9_]{3,16}$"), list({"max", "Tom_99", "user_name_1234", "ABC"}),
         list({"ab", "this_name_is_way_too_long", "user-name", " user", "max!"}), QStringLiteral("^[a-zA-Z0-9_]{3,}$"),
         QStringLiteral("^[a-zA-Z0-9_]{3,12}$"), QStringLiteral("^[a-zA-Z0-9_]{3-16}$")},
        {QStringLiteral("IPv4 (einfach)"),
         QStringLiteral("Schreibe einen einfachen IPv4-RegEx: vier Zahlengruppen aus 1–3 Ziffern, getrennt durch Punkte (keine "
                        "Bereichsprüfung 0–255)."),
         QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,3}){3}$"), list({"192.168.0.1", "10.0.0.1", "8.8.8.8", "255.255.255.255"}),
         list({"192.168.0", "192.168.0.1.1", "192.168.0.", "192.168.a.1", " 8.8.8.8", "192.168.0001.1"}),
         QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,3}){}$"), QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,3}){2}$"),
         QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,3}){4}$")},
        {QStringLiteral("Uhrzeit HH:MM"),
         QStringLiteral("Schreibe einen RegEx für eine 24h-Uhrzeit HH:MM – Stunden 00–23, Minuten 00–59 (zweistellig, mit "
                        "Doppelpunkt)."),
         QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"), list({"00:00", "09:30", "23:59", "12:05"}),
         list({"24:00", "12:60", "9:30", "12.30", "23:5"}), QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-]$"),
         QStringLiteral("^([01][0-9]|2[0-4]):[0-5][0-9]$"), QStringLiteral("^[0-9]{2}:[0-9]{2}$")},
    };
}

// Stops at the first wrong sample and reports it, so a pattern that fails both ways is described
// by a positive one. It runs on the worker thread and therefore touches nothing but its arguments.
RegexCheckResult runSamples(const QRegularExpression &regex, const QStringList &positives, const QStringList &negatives)
{
    for (const QString &s : positives) {
        if (!EcmaRegex::matchesWhole(regex, s))
            return {false, QStringLiteral("should_match"), s};
    }
    for (const QString &s : negatives) {
        if (EcmaRegex::matchesWhole(regex, s))
            return {false, QStringLiteral("should_not"), s};
    }
    return {true, {}, {}};
}

} // namespace

// The returned expression holds the rewritten text, not the learner's. Its pattern() must not be
// passed in here again: a "\x{A0}" from the first pass would lose its backslash and its braces
// would become plain characters.
std::optional<QRegularExpression> EcmaRegex::compile(const QString &pattern)
{
    const std::optional<QString> translated = rewrite(pattern);
    if (!translated)
        return std::nullopt;
    QRegularExpression regex(*translated);
    if (!regex.isValid())
        return std::nullopt;
    return regex;
}

// Makes anchors optional for the learner: "[0-9]{5}" passes on "12345" but fails on "123456",
// where the match covers 5 of 6 characters, and on " 12345", where it starts at 1. No second try
// is made for a longer match, so "a|ab" on "ab" finds "a" and gives false.
bool EcmaRegex::matchesWhole(const QRegularExpression &regex, const QString &sample)
{
    const QRegularExpressionMatch m = regex.match(sample);
    return m.hasMatch() && m.capturedStart() == 0 && m.capturedLength() == sample.size();
}

// The reference points into the static table and stays valid after the question is gone.
// themeIndex has to lie within that table.
const RegexTheme &RegexQuestion::theme() const
{
    return RegexExerciseGenerator::themes().at(themeIndex);
}

const QList<RegexTheme> &RegexExerciseGenerator::themes()
{
    static const QList<RegexTheme> themes = makeThemes();
    return themes;
}

// The sequence of draws is part of the result: theme, positives, negatives, and for medium one
// more to pick the starter. Swapping or adding a draw gives different questions for the same seed.
// Hard leaves the starter empty.
RegexQuestion RegexExerciseGenerator::generate(SeededRandom &random, RegexDifficulty difficulty)
{
    RegexQuestion q;
    q.themeIndex = int(random.nextInt(themes().size()));
    const RegexTheme &t = q.theme();
    // Copies, because shuffling works in place and the table has to keep its order.
    QStringList positives = t.positives, negatives = t.negatives;
    random.shuffle(positives);
    random.shuffle(negatives);
    switch (difficulty) {
    case RegexDifficulty::easy: q.starter = t.easyStarter; break;
    case RegexDifficulty::medium: q.starter = random.nextBool() ? t.mediumFirst : t.mediumSecond; break;
    case RegexDifficulty::hard: break;
    }
    q.solution = t.solution;
    q.positives = positives.mid(0, 3);
    q.negatives = negatives.mid(0, 3);
    return q;
}

// Tests against the theme's complete lists, not the three samples stored in the question, so the
// sample reported for a wrong answer may be one the question did not show. The stored solution
// plays no part.
RegexCheckResult RegexExerciseGenerator::check(const RegexQuestion &question, const QString &answer, int limitMs)
{
    return checkSamples(answer, question.theme().positives, question.theme().negatives, limitMs);
}

RegexCheckResult RegexExerciseGenerator::checkSamples(const QString &answer, const QStringList &positives,
                                                      const QStringList &negatives, int limitMs)
{
    const QString pattern = answer.trimmed();
    if (pattern.isEmpty())
        return {false, QStringLiteral("empty"), {}};
    // Compiled on the calling thread first, so that a syntax error is answered without starting a
    // worker.
    const std::optional<QRegularExpression> regex = EcmaRegex::compile(pattern);
    if (!regex)
        return {false, QStringLiteral("compile"), {}};
    // The worker owns copies of everything it reads: when it overruns it is left to finish on
    // its own (the engine's backtracking limit ends it) after the caller has moved on.
    auto task = std::make_shared<std::packaged_task<RegexCheckResult()>>(
        [source = regex->pattern(), positives, negatives] {
            // The source is already rewritten, hence the direct constructor and not
            // EcmaRegex::compile().
            return runSamples(QRegularExpression(source), positives, negatives);
        });
    std::future<RegexCheckResult> verdict = task->get_future();
    // The lambda's copy of the pointer keeps the task alive after this function has returned on a
    // timeout.
    std::thread([task] { (*task)(); }).detach();
    // A future from a packaged_task does not wait in its destructor, unlike one from std::async,
    // so the return below is immediate although the worker may still be busy.
    if (verdict.wait_for(std::chrono::milliseconds(limitMs)) != std::future_status::ready)
        return {false, QStringLiteral("timeout"), {}};
    return verdict.get();
}
