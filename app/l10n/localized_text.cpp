/*
 * Compares the code exactly, so "ES" or "en-US" gives German.
 */
#include "l10n/localized_text.h"

QString LocalizedText::in(const QString &language) const
{
    if (language == u"es")
        return es;
    if (language == u"en")
        return en;
    return de;
}
