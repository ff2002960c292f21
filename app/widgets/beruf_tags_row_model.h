#pragma once

#include "models/beruf_tag.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// Tags cross into QML by their enumeration names ("alle", "teil1", "fisi", "ae", "fidp").
namespace BerufTagNames {

QString name(BerufTag tag);
std::optional<BerufTag> fromName(const QString &name);
QStringList names(const QList<BerufTag> &tags);
// Unknown names are dropped.
QList<BerufTag> fromNames(const QStringList &names);

} // namespace BerufTagNames

// The chips of one tile: label and colour per tag, in the enumeration order.
class BerufTagsRowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList tags READ tags WRITE setTags NOTIFY tagsChanged)
    Q_PROPERTY(QVariantList chips READ chips NOTIFY tagsChanged)

public:
    explicit BerufTagsRowModel(QObject *parent = nullptr);

    QStringList tags() const { return m_tags; }
    void setTags(const QStringList &tags);
    // [{label, color}]
    QVariantList chips() const;

Q_SIGNALS:
    void tagsChanged();

private:
    QStringList m_tags;
};
