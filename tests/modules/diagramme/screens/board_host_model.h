#pragma once

#include "utils/vel_edit_history.h"

#include <QObject>
#include <QPointF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <nlohmann/json.hpp>

// A minimal editor document on the board: boxes and labelled links, changed only through
// one edit step that first takes an undo snapshot, as the real editors do.
class BoardHostModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList boxes READ boxes NOTIFY changed)
    Q_PROPERTY(QVariantList links READ links NOTIFY changed)
    Q_PROPERTY(QString selectedLink READ selectedLink NOTIFY changed)
    Q_PROPERTY(int undoCount READ undoCount NOTIFY changed)
    Q_PROPERTY(int tapCount MEMBER m_tapCount NOTIFY changed)

public:
    explicit BoardHostModel(QObject *parent = nullptr);

    QVariantList boxes() const;
    QVariantList links() const;
    QString selectedLink() const { return m_selectedLink; }
    int undoCount() const { return m_history.undoCount(); }

    Q_INVOKABLE void addBox(const QVariant &kind, QPointF at);
    Q_INVOKABLE void tapLink(const QString &id);
    Q_INVOKABLE void selectLink(const QString &id);
    Q_INVOKABLE void beginLabelDrag();
    Q_INVOKABLE void moveLabel(const QString &id, qreal t, int side);
    // Where a link's label sits between its ends, as an editor places it.
    Q_INVOKABLE static QPointF labelPlace(QPointF start, QPointF end, qreal t, int side);
    Q_INVOKABLE void deleteSelection();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();

Q_SIGNALS:
    void changed();

private:
    nlohmann::ordered_json m_doc;
    VelEditHistory m_history;
    QString m_selectedLink;
    int m_tapCount = 0;
    int m_nextId = 1;
};
