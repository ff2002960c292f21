#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

// The arithmetic of HorizontalSplitView: the left pane's share of the width beside the
// handle, set from the initial share once and moved by drags on the handle.
class HorizontalSplitModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(qreal initialLeftShare MEMBER m_initialLeftShare NOTIFY layoutChanged)
    Q_PROPERTY(qreal minimumLeftShare MEMBER m_minimumLeftShare NOTIFY layoutChanged)
    Q_PROPERTY(qreal maximumLeftShare MEMBER m_maximumLeftShare NOTIFY layoutChanged)
    Q_PROPERTY(qreal handleWidth MEMBER m_handleWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal totalWidth MEMBER m_totalWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal leftFraction READ leftFraction NOTIFY layoutChanged)
    Q_PROPERTY(qreal leftWidth READ leftWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal rightX READ rightX NOTIFY layoutChanged)
    Q_PROPERTY(qreal rightWidth READ rightWidth NOTIFY layoutChanged)

public:
    explicit HorizontalSplitModel(QObject *parent = nullptr) : QObject(parent) {}

    // A share held between the limits (the upper one wins should they cross).
    static qreal clampShare(qreal share, qreal minimum, qreal maximum);
    // The width the two panes share: the total less the handle, but at least 1.
    static qreal availableWidth(qreal totalWidth, qreal handleWidth);
    static qreal leftPaneWidth(qreal share, qreal minimum, qreal maximum, qreal available);
    static qreal shareAfterDrag(qreal share, qreal dx, qreal minimum, qreal maximum, qreal available);

    qreal leftFraction() const { return m_leftFraction; }
    qreal leftWidth() const;
    qreal rightX() const { return leftWidth() + m_handleWidth; }
    qreal rightWidth() const;

    // Starts from the initial share (called once the QML properties are set).
    void start();
    Q_INVOKABLE void dragBy(qreal dx);

    void classBegin() override {}
    void componentComplete() override { start(); }

Q_SIGNALS:
    void layoutChanged();

private:
    qreal m_initialLeftShare = 0.5;
    qreal m_minimumLeftShare = 0.2;
    qreal m_maximumLeftShare = 0.8;
    qreal m_handleWidth = 12;
    qreal m_totalWidth = 0;
    qreal m_leftFraction = 0.5;
};
