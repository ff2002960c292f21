/*
 * Filters the abbreviation catalogue by the search text and turns the matching topics into nested
 * maps in the active language. No result is cached: the counter during a search and the topic list
 * each run visible() again, so they agree for the same text and language. A new search text and a
 * language change both raise the single changed signal that every property here uses. Which topics
 * are open is kept by id in m_expanded, independent of the search.
 */
#include "it_abbreviations_screen.h"

#include "providers/app_l10n.h"
#include "widgets/screen_support.h"

#include <QClipboard>
#include <QGuiApplication>

ItAbbreviationsScreenModel::ItAbbreviationsScreenModel(QObject *parent) : QObject(parent)
{
    connect(AppL10n::instance(), &AppL10n::changed, this, &ItAbbreviationsScreenModel::changed);
}

void ItAbbreviationsScreenModel::setSearchText(const QString &text)
{
    // Writing the same text again stops here, which spares a rebuild of the list and ends the echo
    // of a two-way binding.
    if (text == m_search)
        return;
    m_search = text;
    Q_EMIT changed();
}

QList<ItAbbreviationTopic> ItAbbreviationsScreenModel::visible() const
{
    const QString l = AppL10n::instance()->language();
    // The titles are handed over as functions bound to the current language, so the catalogue's
    // search works with the wording the page shows. Both capture l by reference, so they must not
    // be kept beyond this call.
    return ItAbbreviationsCatalog::search(
        m_search, [&](const ItAbbreviationTopic &t) { return ItAbbreviationTopicL10n::localizedTitle(t, l); },
        [&](const ItAbbreviationTopic &t) { return ItAbbreviationTopicL10n::localizedSubtitle(t, l); });
}

QString ItAbbreviationsScreenModel::counter() const
{
    // A search of only spaces does not count as searching, so the bare total is shown. Otherwise
    // the number gets a word, as in "12 hits".
    if (!searching())
        return QString::number(ItAbbreviationsCatalog::totalCount());
    return QString::number(ItAbbreviationsCatalog::countOf(visible()))
           + LocalizedText{" Treffer", " hits", " resultados"}.in(AppL10n::instance()->language());
}

QString ItAbbreviationsScreenModel::noResultsText() const
{
    return LocalizedText{"Keine Treffer für „" + m_search + "“", "No results for “" + m_search + "”",
                         "Sin resultados para “" + m_search + "”"}
        .in(AppL10n::instance()->language());
}

QVariantList ItAbbreviationsScreenModel::topics() const
{
    const QString l = AppL10n::instance()->language();
    const bool search = searching();
    QVariantList list;
    for (const ItAbbreviationTopic &topic : visible()) {
        QVariantList entries;
        for (const ItAbbreviation &e : topic.entries) {
            entries.append(QVariantMap{{QStringLiteral("abbreviation"), e.abbreviation},
                                       {QStringLiteral("expansion"), e.expansion},
                                       {QStringLiteral("note"), e.note}});
        }
        // During a search every listed topic reports itself expanded, whatever m_expanded holds. A
        // topic "net" then has the stateKey "net_s", and once the search is cleared it is "net"
        // again with its stored state.
        list.append(QVariantMap{
            {QStringLiteral("id"), topic.id},
            // Expansion while searching and while browsing are kept apart.
            {QStringLiteral("stateKey"), search ? topic.id + QStringLiteral("_s") : topic.id},
            {QStringLiteral("title"), ItAbbreviationTopicL10n::localizedTitle(topic, l)},
            {QStringLiteral("subtitle"), ItAbbreviationTopicL10n::localizedSubtitle(topic, l)},
            {QStringLiteral("count"), int(topic.entries.size())},
            {QStringLiteral("expanded"), search || m_expanded.contains(topic.id)},
            {QStringLiteral("entries"), entries},
        });
    }
    return list;
}

void ItAbbreviationsScreenModel::setExpanded(const QString &id, bool expanded)
{
    // No signal is raised, so opening a topic does not rebuild the whole list. The set is read the
    // next time topics() runs, for example after a language change.
    if (expanded)
        m_expanded.insert(id);
    else
        m_expanded.remove(id);
}

QString ItAbbreviationsScreenModel::copyText(const QString &abbreviation, const QString &expansion)
{
    return abbreviation + QStringLiteral(" = ") + expansion;
}

void ItAbbreviationsScreenModel::copy(const QString &abbreviation, const QString &expansion)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(copyText(abbreviation, expansion));
    ScreenSupport::toast(LocalizedText{"Kopiert", "Copied", "Copiado"});
}
