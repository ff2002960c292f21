#pragma once

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class NetworkBuilderScreenModel;
class QPainter;

// The layer under the device nodes: cables with their interface badges and the cable being
// dragged. It repaints whenever the builder changes.
class NetworkCanvasItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NetworkBuilderScreenModel *builder READ builder WRITE setBuilder NOTIFY builderChanged)

public:
    explicit NetworkCanvasItem(QQuickItem *parent = nullptr);

    NetworkBuilderScreenModel *builder() const { return m_builder; }
    void setBuilder(NetworkBuilderScreenModel *builder);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void builderChanged();

private:
    QPointer<NetworkBuilderScreenModel> m_builder;
    QMetaObject::Connection m_connection;
    QMetaObject::Connection m_moveConnection;
};
