#pragma once

#include "modules/tools/models/it_abbreviations.h"

#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The abbreviation list: the search over the catalogue, the expanded topics and copying.
class ItAbbreviationsScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    Q_PROPERTY(bool searching READ searching NOTIFY changed)
    Q_PROPERTY(QString counter READ counter NOTIFY changed)
    Q_PROPERTY(QString noResultsText READ noResultsText NOTIFY changed)
    // [{id, stateKey, title, subtitle, count, expanded, entries: [{abbreviation, expansion, note}]}]
    Q_PROPERTY(QVariantList topics READ topics NOTIFY changed)

public:
    explicit ItAbbreviationsScreenModel(QObject *parent = nullptr);

    QString searchText() const { return m_search; }
    void setSearchText(const QString &text);
    bool searching() const { return !m_search.trimmed().isEmpty(); }
    QString counter() const;
    QString noResultsText() const;
    QVariantList topics() const;

    Q_INVOKABLE void setExpanded(const QString &id, bool expanded);
    // Puts "abbreviation = long form" on the clipboard and says so.
    Q_INVOKABLE void copy(const QString &abbreviation, const QString &expansion);
    static QString copyText(const QString &abbreviation, const QString &expansion);

Q_SIGNALS:
    void changed();

private:
    QList<ItAbbreviationTopic> visible() const;

    QString m_search;
    QSet<QString> m_expanded;
};
