/*
 * Tests, cleans, joins and cuts nickname texts by means of two fixed patterns, one for the
 * complete nickname and one for its base. The functions keep no state besides the patterns
 * compiled on first use. Typed text passes the format check before it is turned into a document
 * key.
 */
#include "services/accounts/nickname_format.h"

#include <QRegularExpression>

namespace {

const QRegularExpression &currentFormat()
{
    // The Unicode option widens \s to white space beyond ASCII, such as a no-break space; [0-9]
    // still takes ASCII digits only.
    static const QRegularExpression re(QStringLiteral("^[^#\\s]+#[0-9]{4}$"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

const QRegularExpression &validBase()
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-zÄÖÜäöüß][A-Za-zÄÖÜäöüß0-9]{2,19}$"));
    return re;
}

} // namespace

bool isCurrentNicknameFormat(const QString &text)
{
    return currentFormat().match(text.trimmed()).hasMatch();
}

std::optional<QString> sanitizeNicknameBase(const QString &text)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    QString base = text.trimmed();
    const qsizetype hash = base.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        base = base.left(hash).trimmed();
    // Inner gaps close up instead of failing: " Netz Azubi#4711" is cut to "Netz Azubi" and
    // becomes "NetzAzubi".
    base.remove(whiteSpace);
    if (!validBase().match(base).hasMatch())
        return std::nullopt;
    return base;
}

QString composeNickname(const QString &base, const QString &suffix)
{
    return base + QLatin1Char('#') + suffix;
}

QString nicknameBaseOf(const QString &nickname)
{
    const qsizetype hash = nickname.indexOf(QLatin1Char('#'));
    return hash < 0 ? nickname : nickname.left(hash);
}

QString nicknameKey(const QString &nickname)
{
    return nickname.toLower();
}

std::optional<QString> nicknameDocumentKey(const QString &typed)
{
    const QString name = typed.trimmed();
    if (!isCurrentNicknameFormat(name))
        return std::nullopt;
    // The format bars only "#" and white space from the base, so "a/b#1234" gets this far and is
    // refused here.
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control
            || c.category() == QChar::Other_Format)
            return std::nullopt;
    }
    return nicknameKey(name);
}

std::optional<QString> reservedNicknameSuffix(const QString &base)
{
    if (base.toLower() == QLatin1String("veltaro"))
        return QStringLiteral("0000");
    return std::nullopt;
}
