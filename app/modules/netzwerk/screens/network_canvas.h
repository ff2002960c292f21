#pragma once

#include "widgets/line_layer_item.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class NetworkBuilderScreenModel;

// The builder's cables with their interface badges, the cable being dragged and the dots of a
// run, as board lines, in drawing order.
QList<LineDrawing> networkCanvasLines(const NetworkBuilderScreenModel &builder);

// The layer under the device nodes: the lines above in the scene graph. It follows the
// builder's changed() and canvasChanged() signals; a moved device rebuilds only its cables.
class NetworkCanvasItem : public LineLayerItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NetworkBuilderScreenModel *builder READ builder WRITE setBuilder NOTIFY builderChanged)

public:
    explicit NetworkCanvasItem(QQuickItem *parent = nullptr);

    NetworkBuilderScreenModel *builder() const { return m_builder; }
    void setBuilder(NetworkBuilderScreenModel *builder);

Q_SIGNALS:
    void builderChanged();

private:
    void refresh();

    QPointer<NetworkBuilderScreenModel> m_builder;
    QMetaObject::Connection m_connection;
    QMetaObject::Connection m_moveConnection;
};
